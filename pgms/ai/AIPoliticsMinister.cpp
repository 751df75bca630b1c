/*
 * Runs an empire's diplomacy for a turn: it claims systems, turns log events and the other side's
 * colonies and ships into anger, then sends messages according to that anger.
 * Run_Politics_Minister drives the steps, and their order matters: claims feed the anger, and
 * anger toward all known empires is settled before the first message goes out. The log scan fills
 * a summary that the anger update reads for one empire after another. Decisions mix anger levels
 * from the loaded scripts with dice, team rules and the minister's political lists, whose entries
 * are used up when acted on. A message for which no words are found is not sent.
 */
#include "ai/AIPoliticsMinister.h"

#include <algorithm>
#include <vector>

#include "ai/AIBargaining.h"
#include "ai/AIPoliticsScripts.h"
#include "ai/AIScripts.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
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

// Numbers passed to the anger script's Get_Value, so they must match the places of those values in
// the script.
enum : int32_t {
  Anger_Per_Attack_Location = 1,
  Anger_Per_No_Treaty_Ship = 2,
  Anger_Per_Ally_Ship = 3,
  Anger_Per_Enemy_Ship = 4,
  Anger_Minimum = 5,
  Anger_Regular_Decrease = 6,
  Anger_Mega_Evil_Empire = 7,
};

// Fixed amounts, unlike the values above, which the script supplies. The team amount is applied
// again on each update.
constexpr int32_t Team_Anger = 20;
constexpr int32_t Stop_Hostilities_Anger = 20;
constexpr uint8_t Log_Category_Galaxy_Event = 22;


// Anger counts times a script value, kept within what Add_Anger takes.
int32_t Times(int32_t Value, int32_t Count) { return Clamp_To_Int32(int64_t{Value} * Count); }

// Takes one entry of Value off the list; false when it holds none.
bool Take_From_List(TbyteList& List, uint8_t Value) {
  // Index_Of counts from 1, so anything below that means absent. Taking the entry out makes it
  // work as a request that is met once.
  if (List.Index_Of(Value) < 1) return false;
  List.Remove(Value);
  return true;
}

// Lets callers read settings without a null test when none are loaded.
const TAI_Settings& Settings_Or_Defaults() {
  static const TAI_Settings Defaults;
  const TAI_Settings* Settings = AI_Settings();
  return Settings ? *Settings : Defaults;
}

// The systems each empire holds a colony in, read once per run.
std::vector<TEmpire_Flags> Colony_Owners_By_System() {
  // One slot more than there are systems, so that the system number is the index and slot 0 stays
  // empty.
  const int32_t Count = System_List().Count();
  std::vector<TEmpire_Flags> Owners(static_cast<size_t>(std::max(Count, 0)) + 1);
  for (int32_t S = 1; S <= Count; ++S) System_List().Get_System(S)->Get_Colony_Owners(Owners[static_cast<size_t>(S)]);
  return Owners;
}

// Players count from 1 but the flags from 0; the range test keeps player 0 from reading before the
// start.
bool Holds_Colony(const TEmpire_Flags& Flags, uint8_t Player) {
  return Player >= 1 && Player <= Max_Empires && Flags[static_cast<size_t>(Player - 1)];
}

// Sends the message with its words; false, and nothing sent, when the
// script had no line for it.
bool Send_Worded(TPolitics_Message_Values& Message, const std::string& Text) {
  if (Text.empty()) return false;
  Send_Politics_Message(Message, Text);
  return true;
}

// Without a script the text stays empty, and Send_Worded then sends nothing.
void Compose_Script_Text(TPolitics_Message_Values& Message, const TPolitics_Message_Values* Replied_To,
                         std::string& Text) {
  Text.clear();
  if (const TAI_Script* Script = AI_Script()) Script->Compose_Message_Text(Message, Replied_To, Text);
}

// Zero means that there is no such empire, so it must not match an Other of 0.
bool Is_Mega_Evil(const TMinisters& M, uint8_t Other) { return M.Mega_Evil_Empire != 0 && M.Mega_Evil_Empire == Other; }

// The war and treaty-breaking decision: Kind_Floor is the treaty at or
// below which there is nothing to break (War for a declaration).
bool Should_Turn_On(uint8_t Player, uint8_t Other, uint8_t Kind_Floor, int32_t List_Number, bool War) {
  // The tests run from firm rules to chance: nothing left to break, then teams, then a waiting
  // request, then dice and anger. A team ally is spared whatever the anger, and a team enemy is
  // turned on without a roll.
  TEmpire* Empire = Empires().In_Play(Player);
  const TAI_Political_Decisions* Decisions = AI_Political_Decisions();
  if (!Empire || !Decisions) return false;
  const TEmpire_Politics& Politics = *Empire->Politics;
  TMinisters& M = *Empire->Ministers;
  if (Politics.Get_Treaty(Other) <= Kind_Floor) return false;
  if (Politics.Is_Team_Ally(Other)) return false;
  if (Politics.Is_Team_Enemy(Other)) return true;
  // Asking uses the entry up when it is there, so this is more than a plain test.
  if (Take_From_List(M.Political_Lists[static_cast<size_t>(List_Number)], Other)) return true;
  // Outside team mode half of the calls end here, so even great anger may take several turns to
  // show.
  if (!Game_Options().Team_Mode && Random_Range(1, 100) > 50) return false;
  const int32_t Level =
      War ? Decisions->Declare_War_Anger_Level(Player, Other) : Decisions->Break_Treaty_Anger_Level(Player, Other);
  return M.Anger[Other] >= Level;
}

}  // namespace

// --- the run ------------------------------------------------------------------------------

void Run_Politics_Minister(uint8_t Player) {
  TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire) return;
  TMinisters& M = *Empire->Ministers;
  // Loaded before anything else because the anger update and the decisions read these scripts.
  // Each empire may name its own files, so the load belongs to the player's run.
  Load_AI_Anger(M.Get_Anger_File());
  Load_AI_Politics(M.Get_Politics_File());
  if (M.Changes_Forbidden()) return;
  // Must come before the anger update, which asks whether the other side's colonies lie in systems
  // claimed here.
  Claim_Systems(Player);
  Apply_AI_Restrictions();
  TPolitics_Turn_Summary Summary;
  Scan_Log_For_Politics(Player, Summary);
  // A loop of its own, so that the anger toward every known empire is complete before diplomacy
  // begins with the first.
  for (int32_t P = 1; P <= Empire_Count; ++P)
    if (Empire->Politics->Is_Known_Empire(P)) Update_Anger_Toward(Player, static_cast<uint8_t>(P), Summary);
  for (int32_t P = 1; P <= Empire_Count; ++P)
    if (Empire->Politics->Is_Known_Empire(P)) Conduct_Diplomacy_With(Player, static_cast<uint8_t>(P));
  // The scan counts unread entries, so marking them at the end keeps the next run from counting
  // them again. In an empire that the computer does not control they stay unread.
  if (Empire->Computer_Controlled) Empire->Log->Mark_All_Read();
}

// Claims the home system, systems with an own colony, and systems with a warp point leading
// straight to such a colony. With a colony in system 5, system 9 is claimed if it has a warp point
// to 5; system 12, linked only to 9, is not, because the link is tested against colonies and not
// claims.
void Claim_Systems(uint8_t Player) {
  TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire) return;
  const std::vector<TEmpire_Flags> Owners = Colony_Owners_By_System();
  std::vector<bool> Computer_Home(Owners.size(), false);
  // Home systems of computer empires are not claimed merely for lying next door; an own colony
  // there still makes the claim.
  for (int32_t P = 1; P <= Empire_Count; ++P)
    if (const TEmpire* Other = Empires().In_Play(static_cast<uint8_t>(P));
        Other && Other->Computer_Controlled && Other->Home_System < Computer_Home.size())
      Computer_Home[Other->Home_System] = true;
  const TbyteList& Leave = Empire->Ministers->Political_Lists[Political_List_Leave_System];
  for (int32_t S = 1; S < static_cast<int32_t>(Owners.size()); ++S) {
    TSystem& System = *System_List().Get_System(S);
    bool Claim = S == Empire->Home_System || Holds_Colony(Owners[static_cast<size_t>(S)], Player);
    // Neutral empires never claim neighbours. The leave list blocks neighbours too, but not the
    // home system or a system with an own colony.
    if (!Claim && !Empire->Neutral && !Computer_Home[static_cast<size_t>(S)] &&
        Leave.Index_Of(static_cast<uint8_t>(S)) < 1) {
      for (int32_t W = 1; W <= System.Get_Warp_Point_Count() && !Claim; ++W) {
        // The range test drops warp points without a usable destination before the table is read.
        const uint8_t To = System.Get_Warp_Destination(W);
        Claim = To >= 1 && To < Owners.size() && Holds_Colony(Owners[To], Player);
      }
    }
    // Written for false as well, so a claim ends once its reason is gone.
    System.Set_Claimed_By(Player, Claim);
  }
}

void Apply_AI_Restrictions() {}

// --- anger --------------------------------------------------------------------------------

void Scan_Log_For_Politics(uint8_t Player, TPolitics_Turn_Summary& Summary) {
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire) return;
  // Read once here and kept in the summary, since the anger update needs it for each known empire.
  Summary.Colony_Owners = Colony_Owners_By_System();
  const TEmpire_Log_Entry_List& Log = *Empire->Log;
  // Gives null for the player itself and for numbers outside the empire range, so log entries
  // about nobody are not counted.
  auto Record_Of = [&](uint8_t Other) -> TPolitics_Turn_Record* {
    return Other >= 1 && Other <= Max_Empires && Other != Player ? &Summary.Empires[Other] : nullptr;
  };
  // Goes from the newest entry to the oldest, which allows the early stop at the end of the loop.
  for (int32_t Position = Log.Get_Count(); Position >= 1; --Position) {
    const TLog_Entry& Entry = *Log.Get_Entry(Position);
    if (Entry.Read_Date == 0) {
      const uint8_t Category = Entry.Category;
      const bool Counted = Category >= 1 && Category <= Politics_Log_Category_Count;
      if (TPolitics_Turn_Record* Record = Record_Of(Entry.Other_Player); Record && Counted) {
        ++Record->Category_Counts[Category];
        // Galaxy events are counted a second time by kind of effect, since the script gives those
        // kinds an anger of their own.
        if (Category == Log_Category_Galaxy_Event && Entry.Effect_Kind >= 1 &&
            Entry.Effect_Kind <= Politics_Intel_Effect_Count)
          ++Record->Intel_Effect_Counts[Entry.Effect_Kind];
      }
      const TPolitics_Message_Values* Message = Entry.Get_Politics_Message();
      if (Category == Log_Category_Politics_Message && Message) {
        // Overwritten on the way back: the oldest message of a sender stands.
        if (TPolitics_Turn_Record* Record = Record_Of(Message->Sender)) {
          Record->Message_Position = Position;
          // Set by treaty proposals alone, so it may come from a different message than the
          // remembered position. If a sender's newest message is a proposal and an older one is
          // not, the position moves to the older one and the treaty stays.
          if (Message->Message_Type == 2 || Message->Message_Type == 5) Record->Proposed_Treaty = Message->Treaty;
        }
      }
      // One combat can involve several empires, so each enemy that took part gets the entry
      // counted under its own record.
      if (const TCombat_Message_Values* Report = Entry.Get_Combat_Report(); Report && Entry.Is_Combat_Entry())
        for (int32_t I = 1; I <= Max_Empires; ++I)
          if (TPolitics_Turn_Record* Record = Record_Of(static_cast<uint8_t>(I));
              Record && Report->Get_Took_Part(static_cast<uint8_t>(I)) && Empire->Politics->Is_Enemy(I))
            ++Record->Category_Counts[Category];
    }
    // Relies on the log being in date order. Entries exactly one date step old are still within
    // the scan.
    if (Entry.Date < Game_Date - Game_Date_Step) break;
  }
}

void Update_Anger_Toward(uint8_t Player, uint8_t Other, const TPolitics_Turn_Summary& Summary) {
  TEmpire* Empire = Empires().In_Play(Player);
  const TAI_Anger* Script = AI_Anger();
  if (!Empire || !Script || Other < 1 || Other > Max_Empires) return;
  TMinisters& M = *Empire->Ministers;
  const TEmpire_Politics& Politics = *Empire->Politics;
  const TPolitics_Turn_Record& Record = Summary.Empires[Other];

  // A script value of 3 for a category seen four times adds 12. Times clamps the product so that a
  // long log cannot overflow.
  for (int32_t C = 1; C <= Politics_Log_Category_Count; ++C)
    if (const int32_t N = Record.Category_Counts[static_cast<size_t>(C)]; N > 0)
      M.Add_Anger(Other, Times(Script->Get_Event_Anger(C), N));
  // Effect kinds are counted only along with galaxy events, so without those the inner loop would
  // find nothing.
  if (Record.Category_Counts[Log_Category_Galaxy_Event] > 0)
    for (int32_t T = 1; T <= Politics_Intel_Effect_Count; ++T)
      if (const int32_t N = Record.Intel_Effect_Counts[static_cast<size_t>(T)]; N > 0)
        M.Add_Anger(Other, Times(Script->Get_Intel_Effect_Anger(T), N));
  // Charges the one remembered message of this sender, however many arrived.
  if (Record.Message_Position > 0)
    if (const TLog_Entry* Entry = Empire->Log->Get_Entry(Record.Message_Position))
      if (const TPolitics_Message_Values* Message = Entry->Get_Politics_Message())
        M.Add_Anger(Other, Script->Get_Receive_Anger(Message->Message_Type));
  // Added with the sign it has in the script; nothing is negated here, so a negative value is what
  // makes anger fade.
  M.Add_Anger(Other, Script->Get_Value(Anger_Regular_Decrease));
  if (Is_Mega_Evil(M, Other)) M.Add_Anger(Other, Script->Get_Value(Anger_Mega_Evil_Empire));
  if (Politics.Is_Team_Ally(Other))
    M.Add_Anger(Other, -Team_Anger);
  else if (Politics.Is_Team_Enemy(Other))
    M.Add_Anger(Other, Team_Anger);
  // Works once: the entry leaves the list as the anger drops.
  if (Take_From_List(M.Political_Lists[Political_List_Stop_Hostilities], Other))
    M.Add_Anger(Other, -Stop_Hostilities_Anger);

  // Attack locations: its colonies we could live on, and its colonies in
  // or near what we claim.
  const TAI_Working_Lists* Lists = AI_Working_Lists();
  // Lists gathered for another player are not used. The colonies and sightings they hold then
  // count for nothing, while the system scan further down still runs.
  if (Lists && Lists->Player != Player) Lists = nullptr;
  // Weighs the reasons to attack: 1 for a colony we could settle, 3 for a system of theirs that we
  // claim, 10 for the nearby case.
  int32_t E = 0;
  if (Lists)
    for (int32_t I = 1; I <= Lists->AI_Enemy_Colonies.Count(); ++I) {
      const TAI_Enemy_Location_Entry& Location = *Lists->AI_Enemy_Colonies.Get_Entry(I);
      if (Location.Owner != Other) continue;
      const TSpace_Object* Planet = Space_Object_List().Get_Object(Location.Object_Id);
      // Atmosphere 1 is "None".
      if (Planet && Planet->Get_Atmosphere() > 1 &&
          Empire->Can_Colonize(static_cast<uint8_t>(Planet->Get_Surface()),
                               static_cast<uint8_t>(Planet->Get_Atmosphere())))
        ++E;
    }
  // The nearby case counts only while there is no strong enemy to deal with first.
  const bool No_Strong_Enemy = Politics.Count_Strong_Enemies() == 0;
  // The table has the extra slot 0, hence the minus one. An unfilled summary gives -1 and the loop
  // is skipped.
  const int32_t Systems =
      std::min<int32_t>(System_List().Count(), static_cast<int32_t>(Summary.Colony_Owners.size()) - 1);
  for (int32_t S = 1; S <= Systems; ++S) {
    if (!Holds_Colony(Summary.Colony_Owners[static_cast<size_t>(S)], Other)) continue;
    if (System_List().Get_System(S)->Is_Claimed_By(Player))
      E += 3;
    else if (No_Strong_Enemy && TMinisters::Claimed_Within_Jumps(Other, static_cast<uint8_t>(S), 2))
      E += 10;
  }
  // Treaty partners and enemies each have a switch that drops this reason and a percentage that
  // scales it; other empires keep the full weight. Two colonies to settle and one claimed system
  // make 5, and at 50 percent that is 2.5, cut to 2.
  if (E > 0) {
    const TAI_Settings& Settings = Settings_Or_Defaults();
    const bool Partner = Politics.Has_Treaty(Other);
    const bool Enemy = Politics.Is_Enemy(Other);
    if ((Partner && !Settings.Angry_Over_Allied_Colonizable_Planets) ||
        (Enemy && !Settings.Angry_Over_Enemy_Colonizable_Planets))
      E = 0;
    if (Partner)
      E = Truncate_To_Int(static_cast<double>(Settings.Allied_Planets_Attack_Percent) / 100 * E);
    else if (Enemy)
      E = Truncate_To_Int(static_cast<double>(Settings.Enemy_Planets_Attack_Percent) / 100 * E);
    if (E > 0) M.Add_Anger(Other, Times(E, Script->Get_Value(Anger_Per_Attack_Location)));
  }

  // Its ships seen in our systems.
  int32_t G = 0;
  // Adds up the sightings of each entry, so one entry may weigh more than 1.
  if (Lists)
    for (int32_t I = 1; I <= Lists->AI_Enemy_Sightings.Count(); ++I)
      if (const TAI_Enemy_Location_Entry& Sighting = *Lists->AI_Enemy_Sightings.Get_Entry(I); Sighting.Owner == Other)
        G += Sighting.Sightings;
  if (G > 0) {
    // Stays 0 for a relation that none of the three tests covers, and the ships then cause no
    // anger.
    int32_t H = 0;
    if (Politics.Get_Treaty(Other) == Treaty_None)
      H = Script->Get_Value(Anger_Per_No_Treaty_Ship);
    else if (Politics.Has_Treaty(Other))
      H = Script->Get_Value(Anger_Per_Ally_Ship);
    else if (Politics.Is_Enemy(Other))
      H = Script->Get_Value(Anger_Per_Enemy_Ship);
    M.Add_Anger(Other, Times(G, H));
  }
  // Comes last so that the script's minimum applies to the sum of all changes above.
  M.Raise_Anger(Other, Script->Get_Value(Anger_Minimum));
}

// --- decisions ----------------------------------------------------------------------------

uint8_t Choose_Message_Tone(uint8_t Player, uint8_t Other) {
  const TEmpire* Empire = Empires().In_Play(Player);
  const TAI_Political_Decisions* Decisions = AI_Political_Decisions();
  if (!Empire || !Decisions || Other < 1 || Other > Max_Empires) return Tone_Neutral;
  // With limits of 50 and 150, a ratio of 50 gives the demanding tone, 51 to 149 the neutral one,
  // and 150 the pleading one. The demanding limit is tested first and wins should the two overlap.
  const int32_t R = Empire->Ministers->Score_Ratios[Other];
  if (R <= Decisions->Demanding_Tone_Percent) return Tone_Demanding;
  if (R < Decisions->Pleading_Tone_Percent) return Tone_Neutral;
  return Tone_Pleading;
}

bool Should_Declare_War(uint8_t Player, uint8_t Other) {
  // The floor is Treaty_War, so a relation without any treaty can still be turned into war.
  return Should_Turn_On(Player, Other, Treaty_War, Political_List_Declare_War, true);
}

bool Should_Break_Treaty(uint8_t Player, uint8_t Other) {
  // The floor is Treaty_None, so there must be a treaty to break.
  return Should_Turn_On(Player, Other, Treaty_None, Political_List_Break_Treaty, false);
}

// Rolls no dice itself. Being subjugated rules out every treaty, even with a team ally, because
// that test comes first.
bool Will_Accept_Treaty(uint8_t Player, uint8_t Other, int32_t Treaty) {
  const TEmpire* Empire = Empires().In_Play(Player);
  const TAI_Political_Decisions* Decisions = AI_Political_Decisions();
  if (!Empire || !Decisions || Other < 1 || Other > Max_Empires) return false;
  const TEmpire_Politics& Politics = *Empire->Politics;
  const TMinisters& M = *Empire->Ministers;
  if (Politics.Is_Subjugated()) return false;
  if (Politics.Is_Team_Ally(Other)) return true;
  if (Politics.Is_Team_Enemy(Other)) return false;
  // A treaty above the allowed height, a war too recent, or the mega evil empire is refused before
  // anger is looked at.
  if (Treaty > Decisions->Highest_Allowed_Treaty ||
      M.Turns_Since_War[Other] < Decisions->Turns_Since_War_Before_Friendly_Treaty || Is_Mega_Evil(M, Other))
    return false;
  return M.Anger[Other] < Decisions->Accept_Treaty_Anger_Level(Player, Other, Treaty);
}

bool Choose_Counter_Treaty(uint8_t Player, uint8_t Other, uint8_t& Treaty) {
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire || Empire->Politics->Is_Team_Enemy(Other)) return false;
  // Offers one step less than was proposed, but not below non-aggression. Treaty is overwritten
  // even when the answer is false, so callers may use it only on true.
  Treaty = static_cast<uint8_t>(std::max<int32_t>(Treaty - 1, Treaty_Non_Aggression));
  // One chance in four, rolled before the lower treaty is weighed.
  const bool Lucky = Random_Range(1, 4) == 1;
  return Lucky && Will_Accept_Treaty(Player, Other, Treaty);
}

bool Choose_Treaty_Proposal(uint8_t Player, uint8_t Other, uint8_t& Treaty) {
  TEmpire* Empire = Empires().In_Play(Player);
  const TEmpire* Them = Empires().In_Play(Other);
  const TAI_Political_Decisions* Decisions = AI_Political_Decisions();
  if (!Empire || !Them || !Decisions) return false;
  const TEmpire_Politics& Politics = *Empire->Politics;
  TMinisters& M = *Empire->Ministers;
  const bool Team_Mode = Game_Options().Team_Mode;
  int32_t Chance = Decisions->Propose_Chance_Percent;
  // A common threat elsewhere triples the readiness: 30 becomes 90, and 40 becomes 120, which no
  // roll up to 100 can beat.
  if (M.Mega_Evil_Empire != 0 && M.Mega_Evil_Empire != Other) Chance *= 3;

  const bool Subjugated = Politics.Is_Subjugated();
  bool Willing = false;
  if (Subjugated) {
    // A recent war rules out a proposal only if the two are not both computer empires, there is no
    // team mode and no mega evil empire exists.
    Willing = false;
  } else if (M.Turns_Since_War[Other] < Decisions->Turns_Since_War_Before_Friendly_Treaty &&
             !(Empire->Computer_Controlled && Them->Computer_Controlled) && !Team_Mode && M.Mega_Evil_Empire == 0) {
    Willing = false;
  } else {
    // A chance of 30 is unlucky on rolls of 31 to 100. Team mode ignores the roll.
    const bool Unlucky = Chance < Random_Range(1, 100);
    Willing = !(Unlucky && !Team_Mode);
  }

  // The 50 stands when the dice have already said no. It still matters, since a team ally or a
  // peace request can reverse that below, and the choice of treaty then works with it.
  int32_t Threshold = 50;
  if (Willing) Threshold = Decisions->Propose_Treaty_Anger_Level(Player, Other);
  // Anger equal to the threshold still passes. The coin toss applies to anger above 70 that is
  // within the threshold, so it needs a threshold over 70.
  if (M.Anger[Other] > Threshold)
    Willing = false;
  else if (M.Anger[Other] > 70 && Random_Range(1, 2) == 1)
    Willing = false;

  // Overrides all that was decided so far. A peace request is left in its list while the empire is
  // subjugated, because the entry is taken only when that test passes.
  if (Politics.Is_Team_Ally(Other))
    Willing = true;
  else if (Politics.Is_Team_Enemy(Other))
    Willing = false;
  else if (!Subjugated && Take_From_List(M.Political_Lists[Political_List_Make_Peace], Other))
    Willing = true;

  if (!Willing) return false;
  const int32_t Kind = Decisions->Choose_Treaty_To_Propose(Player, Other, Threshold);
  // Zero or less means that nothing suits, and proposing the treaty already in force would be
  // pointless.
  if (Kind <= 0 || Kind > Treaty_Partnership || Kind == Politics.Get_Treaty(Other)) return false;
  Treaty = static_cast<uint8_t>(Kind);
  return true;
}

// --- messages -----------------------------------------------------------------------------

void Compose_War_Declaration_Text(uint8_t Player, uint8_t Other, TPolitics_Message_Values& Message, std::string& Text) {
  Text.clear();
  const TEmpire* Empire = Empires().In_Play(Player);
  const TAI_Script* Script = AI_Script();
  if (!Empire || !Script) return;
  // Falls back to the ordinary script text when no special phrases are loaded.
  if (Is_Mega_Evil(*Empire->Ministers, Other) && !Script->Mega_Evil_Declarations.empty()) {
    TAI_Script::Pick_Phrase(Script->Mega_Evil_Declarations, Message, Text);
    return;
  }
  Script->Compose_Message_Text(Message, nullptr, Text);
}

// Tries war, breaking a treaty, proposing one, then a demand or request. The first that is decided
// on ends the search, even if no words are found and false is returned.
bool Make_Diplomatic_Initiative(uint8_t Player, uint8_t Other) {
  TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire) return false;
  TPolitics_Message_Values Message;
  std::string Text;
  const uint8_t Tone = Choose_Message_Tone(Player, Other);
  if (Should_Declare_War(Player, Other)) {
    Message.Set_Header(7, Player, Other, Tone);
    Compose_War_Declaration_Text(Player, Other, Message, Text);
    // Set whether or not the declaration finds words, so the anger is at its highest for later
    // decisions.
    Empire->Ministers->Anger[Other] = Max_Anger;
    return Send_Worded(Message, Text);
  }
  if (Should_Break_Treaty(Player, Other)) {
    Message.Set_Header(6, Player, Other, Tone);
    Compose_Script_Text(Message, nullptr, Text);
    return Send_Worded(Message, Text);
  }
  uint8_t Treaty = 0;
  // A team ally can get a proposal past the subjugation test inside the choice, so it is tested
  // again here.
  if (Choose_Treaty_Proposal(Player, Other, Treaty) && !Empire->Politics->Is_Subjugated()) {
    Message.Set_Header(2, Player, Other, Tone);
    Message.Set_Treaty(Treaty);
    Compose_Script_Text(Message, nullptr, Text);
    return Send_Worded(Message, Text);
  }
  // One chance in four, so that quiet turns stay common.
  if (Random_Range(1, 4) == 1) return Make_Demand_Or_Request(Player, Other);
  return false;
}

bool Reply_To_Last_Message(uint8_t Player, uint8_t Other) {
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire) return false;
  const TPolitics_Message_Values* Found =
      Empire->Log->Find_Politics_Message(Other, false, Game_Options().Simultaneous_Movement);
  // False tells Conduct_Diplomacy_With that nothing was answered, which may lead to a message on
  // our own initiative.
  if (!Found) return false;
  // Our own replies may add to our log: work on a copy.
  TPolitics_Message_Values Last;
  Last.Assign(*Found);
  TPolitics_Message_Values Reply;
  // Type 0 is a placeholder; the branches below set the real type once the answer is known.
  Reply.Set_Header(0, Player, Other, Choose_Message_Tone(Player, Other));
  std::string Text;
  switch (Last.Message_Type) {
    case 2:
    case 5: {
      if (Empire->Politics->Is_Subjugated()) return false;
      const uint8_t Proposed = Last.Treaty;
      // Starts as the proposed treaty because Choose_Counter_Treaty lowers it in place.
      uint8_t Counter = Proposed;
      // Tries to accept (3), then to make a counter-offer (5), and otherwise refuses (4).
      // Accepting and refusing repeat the proposed treaty, while the counter-offer carries the
      // lowered one.
      if (Will_Accept_Treaty(Player, Other, Proposed)) {
        Reply.Set_Message_Type(3);
        Reply.Set_Treaty(Proposed);
      } else if (Choose_Counter_Treaty(Player, Other, Counter)) {
        Reply.Set_Message_Type(5);
        Reply.Set_Treaty(Counter);
      } else {
        Reply.Set_Message_Type(4);
        Reply.Set_Treaty(Proposed);
      }
      Compose_Script_Text(Reply, &Last, Text);
      break;
    }
    // These types ask for no decision here, so they get a reply in words alone, sent as type 1.
    case 3:
    case 4:
    case 6:
    case 7:
    case 9:
    case 10:
    case 13:
    case 14:
    case 16:
    case 17:
    case 35:
    case 36:
    case 37:
    case 38:
      Reply.Set_Message_Type(1);
      Compose_AI_Reply_Text(Reply, Last, Text);
      break;
    default:
      // Any other type goes to the bargaining code, which fills the reply and its text; when it
      // declines, nothing is sent.
      if (!Answer_Bargaining_Message(Player, Last, Reply, Text)) return false;
      break;
  }
  return Send_Worded(Reply, Text);
}

void Conduct_Diplomacy_With(uint8_t Player, uint8_t Other) {
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire) return;
  bool Sent = false;
  // The coin is tossed first, so half of the time the hostile decisions are not asked at all and
  // the last message is answered.
  if (Random_Range(1, 2) == 1 && (Should_Declare_War(Player, Other) || Should_Break_Treaty(Player, Other)))
    Sent = Make_Diplomatic_Initiative(Player, Other);
  else
    Sent = Reply_To_Last_Message(Player, Other);
  // With simultaneous movement, a message from Other that this search finds holds back an
  // initiative even though no reply went out. The reply search passes true as the last argument in
  // that mode, so the two need not find the same message.
  const bool Handled =
      Game_Options().Simultaneous_Movement && Empire->Log->Find_Politics_Message(Other, false, false) != nullptr;
  if (!Sent && !Handled) Make_Diplomatic_Initiative(Player, Other);
}
