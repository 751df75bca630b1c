/*
 * Decides and words a computer empire's diplomacy. Answer_Bargaining_Message switches on the
 * numeric message type, asks a willingness routine, sets the reply's type and packages, and then
 * has the speech script word the result. Make_Demand_Or_Request works the other way: it looks for
 * a grievance or an opportunity and sends a message of its own. Willingness rests on shared
 * tables, the script's decisions and the Score_Ratios and Anger of the empire's ministers, which
 * must be filled beforehand. Random draws are mixed in, so the same message can get different
 * answers.
 */
#include "ai/AIBargaining.h"

#include "ai/AIPoliticsMinister.h"
#include "ai/AIPoliticsScripts.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireIntelligence.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/PoliticsMessageExecution.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"

namespace {


// False also when Player is not in play, so callers that negate the result then treat Other as a
// friend.
bool Is_Enemy_Of(uint8_t Player, uint8_t Other) {
  const TEmpire* Empire = Empires().In_Play(Player);
  return Empire && Empire->Politics->Is_Enemy(Other);
}

// The tables are indexed by empire number from 1, so the range test must come before the read. An
// unknown empire scores 0, which fails any rule with a positive Score_Percent.
int32_t Score_Ratio(uint8_t Player, uint8_t Other) {
  const TEmpire* Empire = Empires().In_Play(Player);
  return Empire && Other >= 1 && Other <= Max_Empires ? Empire->Ministers->Score_Ratios[Other] : 0;
}

// The fallback of 0 works the opposite way to the one in Score_Ratio: anger is tested against a
// maximum, so an unknown empire passes any limit of 0 or more.
int32_t Anger_Toward(uint8_t Player, uint8_t Other) {
  const TEmpire* Empire = Empires().In_Play(Player);
  return Empire && Other >= 1 && Other <= Max_Empires ? Empire->Ministers->Anger[Other] : 0;
}

// Guards the rule lookups in Demand_Accepted and AI_May_Send_Message_Type, which take a type from
// their caller. Answer_Request and Will_Surrender pass fixed types and do without it.
bool Is_Ruled_Type(int32_t Type) { return Type >= First_Ruled_Message_Type && Type <= Last_Ruled_Message_Type; }

// The concrete kind an "Any" item stands for; 0 for the other kinds.
uint8_t Concrete_Kind(uint8_t Kind) {
  switch (Kind) {
    case Item_Any_Planet: return Item_Planet;
    case Item_Any_Technology: return Item_Technology;
    case Item_Any_Ship: return Item_Ship;
    case Item_Any_Unit: return Item_Unit;
    case Item_Any_Star_Chart: return Item_Star_Chart;
    case Item_Any_Comm_Channel: return Item_Comm_Channel;
    default: return 0;
  }
}

// One of the things of Kind Player may give Receiver, drawn at random; 0
// when there is none.
uint16_t Random_Candidate(uint8_t Player, uint8_t Receiver, uint8_t Kind) {
  TWordList Ids;
  Get_Package_Candidates(Player, Receiver, Ids, Kind, true, false);
  // Id 0 is the "nothing to give" mark that callers test for. The list counts from 1, so the draw
  // below runs from 1 to Count and needs at least one entry.
  if (Ids.Count() == 0) return 0;
  return Ids.Get(Random_Range(1, Ids.Count()));
}

// Looks the name up from the kind and id, because the name in the request belongs to the "Any"
// item and not to the thing drawn for it.
void Add_Named_Item(TMessage_Package& Package, uint8_t Kind, uint16_t Id, int32_t Amount) {
  Package.Add_Item(Get_Package_Item_Name(Kind, Id), Kind, Id, Amount);
}

// Whether the sender's side (friend or enemy) passes the accept rule at the
// score ratio; the other team never does, our own team always.
bool Demand_Accepted(uint8_t Player, uint8_t Other, int32_t Type) {
  const TEmpire* Empire = Empires().In_Play(Player);
  const TAI_Political_Decisions* Decisions = AI_Political_Decisions();
  if (!Empire || !Decisions || !Is_Ruled_Type(Type)) return false;
  // The team tests come before the rule, so neither the score nor the friend and enemy flags can
  // overturn them.
  if (Empire->Politics->Is_Team_Ally(Other)) return true;
  if (Empire->Politics->Is_Team_Enemy(Other)) return false;
  const TAI_Message_Rule& Rule = Decisions->Get_Accept_Rule(Type);
  const bool Enemy = Empire->Politics->Is_Enemy(Other);
  // With Score_Percent 150 and only the Enemy flag set, an enemy at 150 is obeyed, an enemy at 149
  // is refused, and a friend is refused at any score.
  return Score_Ratio(Player, Other) >= Rule.Score_Percent && ((Rule.Enemy && Enemy) || (Rule.Friend && !Enemy));
}

// Common body of the gift and tribute requests. The score, the anger and the side flag must all
// pass before a package is built. Reply stays untouched on an unwilling refusal. If the build
// finds nothing to give, Reply.Offered is left empty and the header unchanged. A team ally gets no
// shortcut here and is judged by the same rule as other friends.
bool Answer_Request(uint8_t Player, uint8_t Other, const TPolitics_Message_Values& Message,
                    TPolitics_Message_Values& Reply, uint8_t Tone, bool Tribute) {
  const TEmpire* Empire = Empires().In_Play(Player);
  const TAI_Political_Decisions* Decisions = AI_Political_Decisions();
  if (!Empire || !Decisions || Empire->Politics->Is_Team_Enemy(Other)) return false;
  // The rule is looked up by the type of the request, 18 or 19, and not by the type of the reply,
  // which becomes 12 or 15 below.
  const TAI_Message_Rule& Rule = Decisions->Get_Accept_Rule(Tribute ? 19 : 18);
  const bool Friend = !Empire->Politics->Is_Enemy(Other);
  const int32_t Max_Anger_To_Give =
      Tribute ? (Friend ? Decisions->Tribute_Max_Anger_Friend : Decisions->Tribute_Max_Anger_Enemy)
              : (Friend ? Decisions->Gift_Max_Anger_Friend : Decisions->Gift_Max_Anger_Enemy);
  // For example, with Score_Percent 120 and a maximum anger of 30, an empire at ratio 130 and
  // anger 30 passes if the flag for its side is set; at anger 31 it is refused.
  const bool Willing = Score_Ratio(Player, Other) >= Rule.Score_Percent &&
                       Anger_Toward(Player, Other) <= Max_Anger_To_Give && (Friend ? Rule.Friend : Rule.Enemy);
  if (!Willing) return false;
  if (!Build_Gift_Package(Player, Other, Reply.Offered, Message, Tribute)) return false;
  // The header is set only once there is something to give, so the caller can still turn a false
  // result into a plain reply of type 1.
  Reply.Set_Header(Tribute ? 15 : 12, Player, Other, Tone);
  return true;
}

// The words of a trade refused because we cannot pay for it.
const char* const Cannot_Afford_Texts[] = {"We do not have the items you request.",
                                           "We cannot afford the items you wish to trade.",
                                           "This trade is beyond our means."};

}  // namespace

// --- texts --------------------------------------------------------------------------------

void Compose_AI_Message_Text(TPolitics_Message_Values& Reply, const TPolitics_Message_Values& Message,
                             std::string& Text) {
  // Clearing first means that without a loaded script the text is empty, which senders take as a
  // sign to send nothing.
  Text.clear();
  if (const TAI_Script* Script = AI_Script()) Script->Compose_Message_Text(Reply, &Message, Text);
}

void Compose_AI_Request_Text(TPolitics_Message_Values& Reply, std::string& Text) {
  Text.clear();
  // A null message tells the script that these words open a conversation and answer nothing.
  if (const TAI_Script* Script = AI_Script()) Script->Compose_Message_Text(Reply, nullptr, Text);
}

void Compose_AI_Reply_Text(TPolitics_Message_Values& Reply, const TPolitics_Message_Values& Message,
                           std::string& Text) {
  Text.clear();
  // The friend flag is taken from Reply's own sender and receiver, so the header must be filled in
  // before this call.
  if (const TAI_Script* Script = AI_Script())
    Script->Compose_Reply_Text(Reply, Message, !Is_Enemy_Of(Reply.Sender, Reply.Receiver), Text);
}

// --- answers ------------------------------------------------------------------------------

bool Answer_Bargaining_Message(uint8_t Player, const TPolitics_Message_Values& Message, TPolitics_Message_Values& Reply,
                               std::string& Text) {
  Text.clear();
  const uint8_t Other = Message.Sender;
  // Kept for the gift and tribute answers, which write the whole header of Reply again and must
  // hand the caller's tone back to it.
  const uint8_t Tone = Reply.Tone;
  switch (Message.Message_Type) {
    case 8:
    // Type 11 is also what a counter-offer is sent as, so a counter-offer is weighed just like a
    // first offer and may be countered in turn.
    case 11:
      // Means are checked before worth. This refusal takes one of the fixed texts, so it has words
      // even when no speech script is loaded.
      if (!Can_Give_Requested_Items(Player, Message)) {
        Reply.Set_Message_Type(10);
        // The draw of 1 to 3 becomes index 0 to 2; its upper bound must follow the length of
        // Cannot_Afford_Texts.
        Text = Cannot_Afford_Texts[Random_Range(1, 3) - 1];
        return true;
      }
      // The order matters: Will_Accept_Trade refuses a request with "Any" items, while
      // Make_Counter_Trade handles only such requests. A request naming definite items is
      // therefore either accepted (9) or refused (10), never countered.
      if (Will_Accept_Trade(Player, Message))
        Reply.Set_Message_Type(9);
      else if (Make_Counter_Trade(Player, Message, Reply))
        Reply.Set_Message_Type(11);
      else
        Reply.Set_Message_Type(10);
      Compose_AI_Message_Text(Reply, Message, Text);
      return true;
    case 12:
      Reply.Set_Message_Type(Will_Accept_Gift(Player, Message, false) ? 13 : 14);
      Compose_AI_Message_Text(Reply, Message, Text);
      return true;
    case 15:
      Reply.Set_Message_Type(Will_Accept_Gift(Player, Message, true) ? 16 : 17);
      Compose_AI_Message_Text(Reply, Message, Text);
      return true;
    case 18:
    case 19: {
      const bool Given = Message.Message_Type == 18 ? Answer_Gift_Request(Player, Other, Message, Reply, Tone)
                                                    : Answer_Tribute_Request(Player, Other, Message, Reply, Tone);
      // When something is given, Reply already carries type 12 or 15 and its package; only the
      // words are left to add.
      if (Given) {
        Compose_AI_Message_Text(Reply, Message, Text);
      } else {
        Reply.Set_Message_Type(1);
        Compose_AI_Reply_Text(Reply, Message, Text);
      }
      return true;
    }
    case 20:
      // With surrender switched off the demand gets no answer at all: Text stays empty and Reply
      // unchanged.
      if (!Game_Options().Allow_Surrender) return false;
      if (Will_Surrender(Player, Other)) {
        Reply.Set_Message_Type(35);
        Compose_AI_Message_Text(Reply, Message, Text);
      } else {
        Reply.Set_Message_Type(1);
        Compose_AI_Reply_Text(Reply, Message, Text);
      }
      return true;
    default:
      if (Message.Message_Type < 21 || Message.Message_Type > 33) return false;
      // Type 1 is a provisional value. Reply_To_Demand replaces it with 37 or 38 only for types in
      // the demand list, and the others go out as a plain message.
      Reply.Set_Message_Type(1);
      Reply_To_Demand(Player, Reply, Message, Text);
      // Deeds follow only from an acceptance, so a refusal or a plain reply leaves the political
      // lists and intelligence projects alone.
      if (Reply.Message_Type == 37) Carry_Out_Accepted_Demand(Player, Other, Message);
      return true;
  }
}

// --- trades -------------------------------------------------------------------------------

bool Can_Give_Requested_Items(uint8_t Player, const TPolitics_Message_Values& Message) {
  return Message.Requested.Can_Give(Player);
}

// For a treaty item the id is the treaty number. A package without treaties passes, an empty one
// included.
bool Package_Treaties_Acceptable(uint8_t Player, uint8_t Other, const TMessage_Package& Package) {
  for (int32_t I = 1; I <= Package.Get_Count(); ++I)
    if (Package.Get_Item_Kind(I) == Item_Treaty && !Will_Accept_Treaty(Player, Other, Package.Get_Item_Id(I)))
      return false;
  return true;
}

bool Will_Accept_Trade(uint8_t Player, const TPolitics_Message_Values& Message) {
  const TAI_Political_Decisions* Decisions = AI_Political_Decisions();
  // "Any" items must first be turned into definite things, as Make_Counter_Trade does, before the
  // trade can be weighed.
  if (!Decisions || Message.Requested.Has_Any_Items()) return false;
  const uint8_t Other = Message.Sender;
  const int32_t Percent =
      Is_Enemy_Of(Player, Other) ? Decisions->Trade_Accept_Percent_Enemy : Decisions->Trade_Accept_Percent_Friend;
  // Each package is valued in the direction it would travel: theirs from Other to Player, ours
  // from Player to Other.
  const int64_t Received = Message.Offered.Get_Package_Value(Other, Player);
  const int64_t Given = Message.Requested.Get_Package_Value(Player, Other);
  // The bar is cut to a whole number. At 95 percent, giving 30 asks for 28.5, so 28 is enough and
  // 27 is refused.
  if (Received < Truncate_To_Int(static_cast<double>(Percent) / 100 * static_cast<double>(Given))) return false;
  // Treaties are checked on both sides, since a treaty binds us whether it was offered or
  // requested; a good price does not make up for an unwanted one.
  return Package_Treaties_Acceptable(Player, Other, Message.Requested) &&
         Package_Treaties_Acceptable(Player, Other, Message.Offered);
}

bool Make_Counter_Trade(uint8_t Player, const TPolitics_Message_Values& Message, TPolitics_Message_Values& Reply) {
  if (!Message.Requested.Has_Any_Items()) return false;
  const uint8_t Other = Message.Sender;
  // Works on a copy that keeps the original sender, so Will_Accept_Trade judges the changed trade
  // from the same side as the first one.
  TPolitics_Message_Values Changed;
  Changed.Assign(Message);
  Changed.Requested.Clear();
  for (int32_t I = 1; I <= Message.Requested.Get_Count(); ++I) {
    const uint8_t Kind = Message.Requested.Get_Item_Kind(I);
    if (const uint8_t Concrete = Concrete_Kind(Kind); Concrete != 0) {
      const uint16_t Id = Random_Candidate(Player, Other, Concrete);
      // One "Any" item that cannot be filled ends the whole counter-offer, before Reply has been
      // touched.
      if (Id == 0) return false;
      Add_Named_Item(Changed.Requested, Concrete, Id, Message.Requested.Get_Item_Amount(I));
    } else {
      Changed.Requested.Add_Item(Message.Requested.Get_Item_Name(I), Kind, Message.Requested.Get_Item_Id(I),
                                 Message.Requested.Get_Item_Amount(I));
    }
  }
  // A draw of 3 or 4 out of 4 drops the idea, so at most half of the acceptable changed trades are
  // offered back.
  if (Random_Range(1, 4) >= 3 || !Will_Accept_Trade(Player, Changed)) return false;
  // The sides swap because the reply travels the other way: what was asked of us is now Offered,
  // and what they offered is now Requested.
  Reply.Offered.Clear();
  Reply.Offered.Assign(Changed.Requested);
  Reply.Requested.Clear();
  Reply.Requested.Assign(Message.Offered);
  return true;
}

// --- gifts and tributes -------------------------------------------------------------------

bool Will_Accept_Gift(uint8_t Player, const TPolitics_Message_Values& Message, bool Tribute) {
  const TEmpire* Empire = Empires().In_Play(Player);
  const TAI_Political_Decisions* Decisions = AI_Political_Decisions();
  if (!Empire || !Decisions) return false;
  const uint8_t Other = Message.Sender;
  bool Accepted = false;
  if (Empire->Politics->Is_Team_Ally(Other))
    Accepted = true;
  else if (Empire->Politics->Is_Team_Enemy(Other))
    Accepted = false;
  else
    Accepted = Anger_Toward(Player, Other) <=
               (Tribute ? Decisions->Tribute_Max_Anger_To_Accept : Decisions->Gift_Max_Anger_To_Accept);
  // Treaties in the package are screened even for a team ally, so a gift cannot bring in one that
  // Will_Accept_Treaty turns down.
  return Accepted && Package_Treaties_Acceptable(Player, Other, Message.Offered);
}

bool Answer_Gift_Request(uint8_t Player, uint8_t Other, const TPolitics_Message_Values& Message,
                         TPolitics_Message_Values& Reply, uint8_t Tone) {
  return Answer_Request(Player, Other, Message, Reply, Tone, false);
}

bool Answer_Tribute_Request(uint8_t Player, uint8_t Other, const TPolitics_Message_Values& Message,
                            TPolitics_Message_Values& Reply, uint8_t Tone) {
  return Answer_Request(Player, Other, Message, Reply, Tone, true);
}

bool Build_Gift_Package(uint8_t Player, uint8_t Receiver, TMessage_Package& Package,
                        const TPolitics_Message_Values& Message, bool Tribute) {
  const TAI_Political_Decisions* Decisions = AI_Political_Decisions();
  // Cleared before the first exit, so a false result leaves an empty package and no remains of
  // earlier contents.
  Package.Clear();
  if (!Decisions) return false;
  const bool Friend = !Is_Enemy_Of(Player, Receiver);
  const int32_t Base = Tribute ? (Friend ? Decisions->Tribute_Base_Friend : Decisions->Tribute_Base_Enemy)
                               : (Friend ? Decisions->Gift_Base_Friend : Decisions->Gift_Base_Enemy);
  const int32_t Per = Tribute ? (Friend ? Decisions->Tribute_Per_Percent_Friend : Decisions->Tribute_Per_Percent_Enemy)
                              : (Friend ? Decisions->Gift_Per_Percent_Friend : Decisions->Gift_Per_Percent_Enemy);
  const int32_t R = Score_Ratio(Player, Receiver);
  int64_t Limit = Base;
  if (R > 100) Limit = int64_t{Base} + int64_t{R} * Per - 100;

  TMessage_Package Gift;
  int64_t Value = Gift.Get_Package_Value(Player, Receiver);
  // A request lists the wanted items under Offered, not under Requested.
  const TMessage_Package& Wanted = Message.Offered;
  for (int32_t I = 1; I <= Wanted.Get_Count() && Value < Limit; ++I) {
    const uint8_t Kind = Wanted.Get_Item_Kind(I);
    const int32_t Amount = Wanted.Get_Item_Amount(I);
    // An amount of 0 or 1 means one taking; larger amounts are handed out one unit at a time so
    // that the limit can stop them partway.
    const int32_t Takings = Amount >= 2 ? Amount : 1;
    // The limit is tested before each taking, so the last one may pass it. With a limit of 1000
    // and things worth 600 each, the value goes from 0 to 600 to 1200, and two are given.
    for (int32_t N = 1; N <= Takings && Value < Limit; ++N) {
      if (const uint8_t Concrete = Concrete_Kind(Kind); Concrete != 0) {
        const uint16_t Id = Random_Candidate(Player, Receiver, Concrete);
        // Finding no candidate is no failure here, unlike in a counter-offer: the taking is
        // skipped and the remaining items are still tried.
        if (Id != 0) Add_Named_Item(Gift, Concrete, Id, 1);
      } else {
        Gift.Add_Item(Wanted.Get_Item_Name(I), Kind, Wanted.Get_Item_Id(I), 1);
      }
      Value = Gift.Get_Package_Value(Player, Receiver);
    }
  }
  Package.Assign(Gift);
  return Package.Get_Count() > 0;
}

// --- demands ------------------------------------------------------------------------------

void Reply_To_Demand(uint8_t Player, TPolitics_Message_Values& Reply, const TPolitics_Message_Values& Message,
                     std::string& Text) {
  const bool Accepted = Demand_Accepted(Player, Message.Sender, Message.Message_Type);
  TbyteList Demands;
  Get_Demand_Types(Demands);
  // The list counts from 1, so a position of 1 or more means found. The type has to be settled
  // before the words are composed, because the script is handed Reply.
  if (Demands.Index_Of(Message.Message_Type) >= 1) Reply.Set_Message_Type(Accepted ? 37 : 38);
  Compose_AI_Reply_Text(Reply, Message, Text);
}

void Carry_Out_Accepted_Demand(uint8_t Player, uint8_t Other, const TPolitics_Message_Values& Message) {
  TEmpire* Empire = Empires().In_Play(Player);
  // The coin is tossed after the acceptance has been worded, so the other empire is told yes
  // whether or not anything follows.
  if (!Empire || Random_Range(1, 2) != 1) return;
  auto& Lists = Empire->Ministers->Political_Lists;
  switch (Message.Message_Type) {
    case 21:
    case 22:
      // A demand that names no system adds nothing, which keeps 0 out of the list.
      if (Message.Target_System != 0) Lists[Political_List_Leave_System].Add(Message.Target_System);
      break;
    case 23:
      // This type names an object instead of a system, so its system is looked up first; an object
      // that is gone or is in no system is ignored.
      if (const TSpace_Object* Planet = Space_Object_List().Get_Object(Message.Target_Object);
          Planet && Planet->System != 0)
        Lists[Political_List_Leave_System].Add(Planet->System);
      break;
    case 24: Lists[Political_List_Stop_Hostilities].Add(Message.Target_Empire); break;
    case 25: Lists[Political_List_Break_Treaty].Add(Message.Target_Empire); break;
    case 26:
    case 28: Lists[Political_List_Declare_War].Add(Message.Target_Empire); break;
    case 27: Lists[Political_List_Make_Peace].Add(Message.Target_Empire); break;
    case 31:
    // Other is the empire that made the demand, not the message's target.
    case 32: Empire->Intelligence->Remove_Projects_Against(Other); break;
    // Types 29, 30 and 33 end up here: they can be accepted in words but change nothing in this
    // routine.
    default: break;
  }
}

bool Will_Surrender(uint8_t Player, uint8_t Other) {
  const TEmpire* Empire = Empires().In_Play(Player);
  const TAI_Political_Decisions* Decisions = AI_Political_Decisions();
  // Surrender is decided here only for a computer-controlled empire; one led by a human refuses
  // whatever its score ratio.
  if (!Empire || !Decisions || !Empire->Computer_Controlled || Empire->Politics->Is_Team_Enemy(Other)) return false;
  const TAI_Message_Rule& Rule = Decisions->Get_Accept_Rule(20);
  const bool Enemy = Empire->Politics->Is_Enemy(Other);
  bool Accepted = Score_Ratio(Player, Other) >= Rule.Score_Percent && (Rule.Friend || Enemy);
  // Together the two steps let the flags choose the side: Enemy alone admits enemies, Friend alone
  // admits non-enemies, both admit either, and neither admits nobody.
  if (!Rule.Enemy) Accepted = Accepted && !Enemy;
  return Accepted;
}

bool AI_May_Send_Message_Type(uint8_t Player, uint8_t Other, int32_t Message_Type) {
  const TAI_Political_Decisions* Decisions = AI_Political_Decisions();
  if (!Decisions || !Is_Ruled_Type(Message_Type)) return false;
  const TAI_Message_Rule& Rule = Decisions->Get_Send_Rule(Message_Type);
  const bool Enemy = Is_Enemy_Of(Player, Other);
  // The flags select sides as in Will_Surrender, but no score is asked for: sending depends on the
  // side alone.
  return Rule.Enemy ? Rule.Friend || Enemy : Rule.Friend && !Enemy;
}

// Tries its reasons in a fixed order, and the first to set Type wins, since each later step runs
// only while Type is 0. The random draws keep an empire from raising the same matter each time. At
// most one message goes out per call.
bool Make_Demand_Or_Request(uint8_t Player, uint8_t Other) {
  TEmpire* Empire = Empires().In_Play(Player);
  const TEmpire* Them = Empires().In_Play(Other);
  if (!Empire || !Them) return false;
  const TEmpire_Politics& Politics = *Empire->Politics;
  const TEmpire_Log_Entry_List& Log = *Empire->Log;
  // Treaties are compared by number below, so the steps rely on closer treaties having higher
  // values.
  const uint8_t Treaty = Politics.Get_Treaty(Other);
  uint8_t Type = 0;
  uint8_t Target_Empire = 0;
  uint8_t Target_System = 0;

  // 1. What they did to us last: a lost defence, spies, saboteurs.
  for (int32_t Position = Log.Get_Count(); Position >= 1 && Type == 0; --Position) {
    const TLog_Entry& Entry = *Log.Get_Entry(Position);
    // The walk goes from the end of the log backwards and passes over entries with a read date, so
    // a matter already marked as read is not raised here again.
    if (Entry.Read_Date != 0) continue;
    // A combat entry names the empires that took part in its report.
    const TCombat_Message_Values* Report = Entry.Get_Combat_Report();
    const bool Names_Them = Entry.Other_Player == Other || (Report && Report->Get_Took_Part(Other));
    if (!Names_Them) continue;
    // An entry of another category leaves Type at 0, and the walk goes on to the entry before it.
    if (Entry.Category == Log_Category_Other_Combat_Lost)
      Type = 33;
    else if (Entry.Category == 16)
      Type = 31;
    else if (Entry.Category == 18)
      Type = 32;
  }

  // 2, 3. Their ships or colonies in a system we claim.
  const TAI_Working_Lists* Lists = AI_Working_Lists();
  // The working lists are shared and may still hold another empire's data; without our own, both
  // sighting walks find nothing.
  if (Lists && Lists->Player != Player) Lists = nullptr;
  auto Walk_Sightings = [&](bool Colonies) {
    if (!Lists) return;
    for (int32_t I = 1; I <= Lists->AI_Enemy_Sightings.Count() && Type == 0; ++I) {
      const TAI_Enemy_Location_Entry& Sighting = *Lists->AI_Enemy_Sightings.Get_Entry(I);
      // Each sighting of Other is considered with a chance of one in three, so the system
      // complained about varies.
      if (Sighting.Owner != Other || Random_Range(1, 3) != 1) continue;
      TSystem* System = System_List().Get_System(Sighting.System);
      if (!System || !System->Is_Explored_By(Player) || !System->Is_Claimed_By(Player)) continue;
      const int32_t Held = System->Count_Colonies_Of(Other);
      // The colony count separates the two walks: with one colony or none only the first can
      // complain (type 21), with two or more only the second (type 22).
      if (Colonies ? Held > 1 : Held <= 1) {
        Type = Colonies ? 22 : 21;
        Target_System = Sighting.System;
      }
    }
  };
  if (Type == 0 && Random_Range(1, 5) == 1) Walk_Sightings(false);
  if (Type == 0 && Random_Range(1, 5) == 1) Walk_Sightings(true);

  // 4. Turn a close partner against our enemies.
  if (Type == 0 && Treaty > Treaty_Protectorate && Random_Range(1, 5) == 1)
    for (int32_t I = 1; I <= Empire_Count && Type == 0; ++I) {
      const uint8_t Third = static_cast<uint8_t>(I);
      if (Third == Player || Third == Other || !Empires().In_Play(Third)) continue;
      if (Them->Politics->Get_Treaty(I) > Treaty_Protectorate && Politics.Get_Treaty(I) <= Treaty_Non_Intercourse) {
        // Type 26 asks for war and needs both a closer treaty with Other and our own war with the
        // third empire; otherwise type 25 asks only that their treaty be broken.
        // Carry_Out_Accepted_Demand acts on the same two types.
        Type = Treaty > Treaty_Trade_And_Research && Politics.Get_Treaty(I) == Treaty_War ? 26 : 25;
        Target_Empire = Third;
      }
    }
  // 5. Make peace with an ally of ours.
  if (Type == 0 && Treaty > Treaty_Trade_And_Research && Random_Range(1, 5) == 1)
    for (int32_t I = 1; I <= Empire_Count && Type == 0; ++I) {
      const uint8_t Third = static_cast<uint8_t>(I);
      if (Third == Player || Third == Other || !Empires().In_Play(Third)) continue;
      // Here the third empire is our close partner and Other is at war with it, so type 27 asks
      // Other to make peace.
      if (Them->Politics->Get_Treaty(I) == Treaty_War && Politics.Get_Treaty(I) > Treaty_Trade_And_Research) {
        Type = 27;
        Target_Empire = Third;
      }
    }
  // 6. Strike who beat our defence.
  if (Type == 0 && Treaty > Treaty_Trade_And_Research && Random_Range(1, 5) == 1) {
    uint8_t System = 0;
    uint8_t Enemy = 0;
    // System and Enemy are filled in by the search and count only when it succeeds. A loss to
    // Other itself is left out, as Other cannot be asked to strike itself.
    if (Log.Find_Lost_Combat(Player, System, Enemy) && Enemy != Player && Enemy != Other) {
      Type = 29;
      Target_Empire = Enemy;
      Target_System = System;
    }
  }
  // 7. What the script would not send.
  if (Type != 0 && !AI_May_Send_Message_Type(Player, Other, Type)) {
    // The targets are cleared with the type, or a later choice of type 20 or 1 would carry the
    // empire or system of the dropped demand. Those two are chosen after this check and do not
    // pass through it.
    Type = 0;
    Target_Empire = 0;
    Target_System = 0;
  }
  // 8. A beaten enemy is asked to give up.
  if (Type == 0 && Treaty == Treaty_War && Random_Range(1, 3) == 1 && Log.Count_Won_Combats_With(Other) > 1) Type = 20;
  // 9. A word among friends.
  if (Type == 0 && Treaty > Treaty_Protectorate && Random_Range(1, 10) == 1) Type = 1;

  if (Type == 0) return false;
  TPolitics_Message_Values Message;
  Message.Set_Header(Type, Player, Other, Tone_Neutral);
  Message.Set_Target_Empire(Target_Empire);
  Message.Set_Target_System(Target_System);
  std::string Text;
  Compose_AI_Request_Text(Message, Text);
  // Without words nothing is sent, and the caller learns that no message went out.
  if (Text.empty()) return false;
  Send_Politics_Message(Message, Text);
  return true;
}
