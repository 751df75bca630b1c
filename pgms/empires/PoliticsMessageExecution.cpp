/*
 * Carries out diplomatic messages between empires. Process_Politics_Message is the centre: direct
 * sends and queued deliveries both reach it, it changes treaties, hands over goods or performs a
 * surrender, and it writes the message into the receiver's log. Acceptances are matched against an
 * earlier offer found in the logs, so the logs serve as the record of what was proposed and what
 * was already answered. Package items are checked one by one just before they are handed over.
 * Queued messages pass Check_Queued_Message first, and refusals go to a bounded list shared by the
 * functions at the end.
 */
#include "empires/PoliticsMessageExecution.h"

#include <deque>

#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireHappiness.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/EmpireResearch.h"
#include "empires/PlanetOwner.h"
#include "empires/PoliticsMessageValues.h"
#include "empires/StoredAmounts.h"
#include "foundation/GameOptions.h"
#include "foundation/HappinessTypes.h"
#include "foundation/Globals.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"

namespace {

// Sector given to log entries that point to no single sector. A star chart entry still names its
// system but uses this for the sector.
constexpr uint8_t No_Sector = 170;

TEmpire* Empire_Of(int32_t Player) { return Empires().Get(Player); }

// An unknown player gives an empty name, so the log texts can be built without checking the empire
// first.
std::string Name_Of(int32_t Player) {
  const TEmpire* Empire = Empire_Of(Player);
  return Empire ? Empire->Get_Name() : std::string();
}

// Only the lower bound is tested here. For package items the upper bound is tested by
// Is_Sound_Item.
TSystem* System_Of(int32_t Number) { return Number >= 1 ? System_List().Get_System(Number) : nullptr; }

// A politics entry (group 5) in the log of To.
void Log_To(uint8_t To, uint8_t System, uint8_t Sector, const std::string& Title, const std::string& Text,
            uint8_t Link_Kind, uint16_t Subject, uint8_t Other, uint8_t Category) {
  // A missing empire gets no entry, which lets callers log to both sides without checks of their
  // own.
  TEmpire* Empire = Empire_Of(To);
  if (!Empire) return;
  Empire->Log->Add_Entry(To, System, Sector, Title, Text, Link_Kind, Subject, false, Other, Category,
                         Log_Group_Politics, 0, 0);
}

// The closing words and full stop are added here, so Text is passed without end punctuation. Texts
// that end differently, such as the technology entries, are written out in full by their callers.
std::string Minister(const std::string& Text) { return "Political Minister: " + Text + ", sire."; }

bool Is_Treaty_Kind(int32_t Kind) { return Kind >= Treaty_War && Kind <= Treaty_Partnership; }

// The system becomes known to Player, its tables are rebuilt and first
// contacts checked.
void Reveal_And_Update(uint8_t System_Number, uint8_t Player) {
  if (TSystem* System = System_Of(System_Number)) {
    // The explored mark is set before the update and the contact check. Surrender splits the same
    // steps: it marks systems while it walks the objects and updates them all once afterwards.
    System->Set_Explored_By(Player, true);
    System->Update();
    System->Check_First_Contact();
  }
}

void Clear_Queue_Of(TSpace_Object& Object) {
  if (!Object.Has_Construction_Queue()) return;
  if (TConstruction_Queue* Queue = Object.Get_Construction_Queue()) Queue->Clear();
}

// Callers that change an object's owner clear its queue first and then call this for both the old
// and the new owner.
void Refresh_Queues(uint8_t Player) {
  if (TEmpire* Empire = Empire_Of(Player)) Empire->Construction_Queues->Refresh();
}

// The plague ends only if the new owner's race cannot get it; otherwise the colony keeps its
// plague level through the change of hands.
void Cure_Plague_For(TPlanet_Owner& Colony, uint8_t New_Owner) {
  const TEmpire* Empire = Empire_Of(New_Owner);
  if (Colony.Plague_Level > 0 && Empire && !Empire->Race_Traits->Can_Get_Plague()) Colony.Cure_Plague(0, false);
}

// --- offers ------------------------------------------------------------------------------

// The offer an acceptance from S answers: the latest message from R in the
// host's copy of S's log (S's own log when no orders file replaced it).
// None when there is none or it was accepted already.
// The message type that accepts the offer; 0 for a message nobody accepts.
uint8_t Acceptance_Of(const TPolitics_Message_Values& Offer) {
  // These pairs must agree with the ones tested in Accept_Package_Offer and with the cases of
  // Process_Politics_Message. For example, an offer of type 12 is answered by 13, and a message
  // that proposes a treaty by 3.
  switch (Offer.Message_Type) {
    case 8:
    case 11: return 9;
    case 12: return 13;
    case 15: return 16;
    default: return Offer.Get_Proposed_Treaty() != 0 ? 3 : 0;
  }
}

// Whether the taker accepted the offer already: the offerer's log holds the
// acceptance (of the same treaty for a proposal), dated after the offer, or
// on its date in turn-based play when the offerer moved first. Read from the logs, this holds after a save and
// reload, which the entry's own flag does not survive.
bool Offer_Accepted_Before(const TLog_Entry& Offer, uint8_t Offerer, uint8_t Taker) {
  const TEmpire* Empire = Empire_Of(Offerer);
  const TPolitics_Message_Values* Offered = Offer.Get_Politics_Message();
  const uint8_t Acceptance = Offered ? Acceptance_Of(*Offered) : 0;
  if (!Empire || !Empire->Log || Acceptance == 0) return false;
  // Players move in number order in turn-based play. If empire 2 offers and empire 5 accepts on
  // the same date, the acceptance came later and counts. If 5 offers and 2 has an acceptance of
  // that date, 2 wrote it before the offer existed, so it answered something older.
  const bool Same_Day_Counts = !Game_Options().Simultaneous_Movement && Offerer < Taker;
  for (int32_t I = 1; I <= Empire->Log->Get_Count(); ++I) {
    const TLog_Entry& Entry = *Empire->Log->Get_Entry(I);
    const TPolitics_Message_Values* Message = Entry.Get_Politics_Message();
    // Type 3 is shared by all treaty proposals, so the treaty itself must match too; otherwise
    // accepting one treaty would make a proposal of another look answered.
    if (Entry.Category != Log_Category_Politics_Message || !Message || Message->Sender != Taker ||
        Message->Message_Type != Acceptance || (Acceptance == 3 && Message->Treaty != Offered->Treaty))
      continue;
    if (Entry.Date > Offer.Date || (Entry.Date == Offer.Date && Same_Day_Counts)) return true;
  }
  return false;
}

// The result points at the entry inside the log, so the callers can mark Offer_Taken on the entry
// itself. Null covers three cases: no log entry, an entry already marked, and an acceptance found
// in the offerer's log.
TLog_Entry* Find_Offer(const TEmpire& S, uint8_t R, bool Queued) {
  const TEmpire_Log_Entry_List* Log = S.Politics->Get_Host_Log();
  if (!Log) Log = S.Log.get();
  // A computer standing in for S answers the message its politics minister
  // replied to: the latest one from R, of the last turn in simultaneous
  // play. Dates advance before the empires' turns, so the exact cutoff date
  // would find one a turn older, and no acceptance of a computer player
  // would ever hold (or an older offer would be taken).
  const bool Stand_In = S.Politics->Computer_Stand_In && !Queued;
  TLog_Entry* Entry = Stand_In ? Log->Find_Politics_Entry(R, false, Game_Options().Simultaneous_Movement)
                               : Log->Find_Politics_Entry(R, S.Politics->Computer_Stand_In, Queued);
  // The host delivers a queued acceptance within the turn it reads it (the
  // flag holds there); an empire's own machine may have saved in between.
  if (!Entry || Entry->Offer_Taken || (!Queued && Offer_Accepted_Before(*Entry, R, S.Player))) return nullptr;
  return Entry;
}

// In turn-based play items move at once. In simultaneous play they move when the queued copy is
// delivered or when a computer stands in for S; a player's direct send leaves them in place.
bool Items_Move_Here(const TEmpire& S, bool Queued) {
  return !Game_Options().Simultaneous_Movement || Queued || S.Politics->Computer_Stand_In;
}

// Accept Treaty: only a proposal of the same treaty from R, and not while S
// is subjugated. True when the treaty was enacted.
bool Accept_Treaty(const TPolitics_Message_Values& M, TEmpire& S, bool Queued) {
  if (S.Politics->Is_Subjugated()) return false;
  TLog_Entry* Entry = Find_Offer(S, M.Receiver, Queued);
  const TPolitics_Message_Values* Offer = Entry ? Entry->Get_Politics_Message() : nullptr;
  // The accepted treaty must be the one proposed. An acceptance naming a different treaty changes
  // nothing, and the offer stays open.
  if (!Offer || Offer->Get_Proposed_Treaty() == 0 || Offer->Treaty != M.Treaty) return false;
  Entry->Offer_Taken = true;
  // The receiver of the acceptance is the empire that made the offer, and it is passed as the
  // second side. For a subjugation the accepting empire therefore becomes the subject, which
  // matches the later call of End_Treaties_Of_Subjugated.
  Enact_Treaty(M.Sender, M.Receiver, M.Treaty);
  return true;
}

void Accept_Package_Offer(const TPolitics_Message_Values& M, TEmpire& S, bool Queued) {
  TLog_Entry* Entry = Find_Offer(S, M.Receiver, Queued);
  // When items do not move here, the function leaves before Offer_Taken is set, so the offer
  // remains open for the delivery that does move them.
  if (!Entry || !Entry->Get_Politics_Message() || !Items_Move_Here(S, Queued)) return;
  TPolitics_Message_Values Offer;
  // The transfers below write to the empires' logs, so they work from a copy of the offer and not
  // from the message held by the log entry.
  Offer.Assign(*Entry->Get_Politics_Message());
  // The answer must fit the kind of offer: 9 for 8 or 11, 13 for 12, 16 for 15. Any other pairing
  // leaves the offer untouched.
  const bool Trade = M.Message_Type == 9 && (Offer.Message_Type == 8 || Offer.Message_Type == 11);
  const bool Gift = M.Message_Type == 13 && Offer.Message_Type == 12;
  const bool Tribute = M.Message_Type == 16 && Offer.Message_Type == 15;
  if (!Trade && !Gift && !Tribute) return;
  Entry->Offer_Taken = true;
  // Directions follow the offer, not the acceptance. If empire 2 sent offer type 8 to empire 4 and
  // 4 answers with 9, Offered goes from 2 to 4 and Requested from 4 to 2. Gifts and tributes move
  // Offered alone.
  Transfer_Package_Items(Offer.Offered, Offer.Sender, Offer.Receiver);
  if (Trade) Transfer_Package_Items(Offer.Requested, Offer.Receiver, Offer.Sender);
}

// S accepted to be subjugated by R: S's other treaties end.
void End_Treaties_Of_Subjugated(uint8_t S, uint8_t R) {
  TEmpire* Subject = Empire_Of(S);
  if (!Subject) return;
  for (int32_t I = 1; I <= Empire_Count; ++I) {
    // R is left out because its new treaty with S has just been enacted. Relations at or below
    // Treaty_None are kept as they are, so nothing is reported as lost where there was no treaty.
    TEmpire* Other = Empire_Of(I);
    if (I == S || I == R || !Other || Other->Eliminated || !Subject->Politics->Is_Known_Empire(I) ||
        Subject->Politics->Get_Treaty(I) <= Treaty_None)
      continue;
    // Both sides are changed together, since each empire stores its own view of the relation.
    Subject->Politics->Set_Treaty(I, Treaty_None, false);
    Other->Politics->Set_Treaty(S, Treaty_None, false);
    Log_To(static_cast<uint8_t>(I), 0, No_Sector, Name_Of(S) + " Subjugated",
           Minister("The " + Name_Of(S) + " has been subjugated by the " + Name_Of(R)), Log_Link_Politics, 0, S, 43);
    Log_To(S, 0, No_Sector, Name_Of(I) + " Treaty Lost",
           Minister("Because of our recent subjugation to the " + Name_Of(R) + ", our treaty with the " + Name_Of(I) +
                    " has been lost"),
           Log_Link_Politics, 0, static_cast<uint8_t>(I), 43);
  }
}

// S hands everything over to R.
void Surrender(uint8_t S, uint8_t R) {
  TEmpire* Giver = Empire_Of(S);
  TEmpire* Taker = Empire_Of(R);
  if (!Giver || !Taker) return;
  TSpace_Object_List& Objects = Space_Object_List();
  for (TSpace_Object* Object : Objects.Objects()) {
    // Ownership is read from the object, so everything S holds is covered, with or without a
    // colony on it.
    if (!Object || Object->Is_Unused() || Object->Get_Owner() != S) continue;
    Object->Set_Owner(R);
    Clear_Queue_Of(*Object);
    if (TSystem* System = System_Of(Object->System)) System->Set_Explored_By(R, true);
    if (TPlanet_Owner* Colony = Object->Get_Planet_Owner()) {
      Colony->Set_Owner(R);
      Cure_Plague_For(*Colony, R);
      // If R was itself invading this colony, its landed units would now be fighting their own
      // side. They join the colony's cargo first, and then the invasion is cleared; the other
      // order would lose them.
      if (Colony->Invading_Player == R) {
        if (Colony->Invading_Units && Colony->Cargo) Colony->Cargo->Add_Units_From(*Colony->Invading_Units);
        Colony->Clear_Units();
      }
    }
  }
  // This pass waits until every object has changed owner, so the system tables and contact checks
  // see the final state and not a half-finished one.
  for (int32_t N = 1; N <= System_List().Count(); ++N) {
    TSystem* System = System_Of(N);
    System->Update();
    System->Check_First_Contact();
  }
  Refresh_Queues(S);
  Refresh_Queues(R);
  for (int32_t Kind = 1; Kind <= 3; ++Kind) {
    // The amount is added to R before S's store is set to zero, as the value is read from that
    // store. Kind is used directly as the index, so slot 0 is not touched.
    Add_Stored_Amount(*Taker, Kind, Giver->Stored_Amounts[static_cast<size_t>(Kind)]);
    Giver->Stored_Amounts[static_cast<size_t>(Kind)] = 0;
  }
  for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N) {
    TVehicle_Design* Design = Vehicle_Designs.Get_Design(N);
    // Designs owned by S pass on whether or not they are buildable. Designs S merely knows pass on
    // only if they are buildable.
    if (Design && (Design->Get_Owner() == S || (Design->Get_Known_Since(S) >= 1 && Design->Is_Buildable())))
      Design->Set_Known_Since(R, Game_Date);
  }
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area) {
    // An area counts only if S is strictly ahead and both empires have it available. With S at
    // level 5 and R at 3 the area is advanced by one call; at equal levels it is skipped without a
    // log entry.
    if (Giver->Research->Get_Tech_Level(Area) <= Taker->Research->Get_Tech_Level(Area) ||
        !Giver->Research->Is_Area_Available(Area) || !Giver->Research->Is_Area_Researchable(Area) ||
        !Taker->Research->Is_Area_Available(Area))
      continue;
    TResearch_Advances Advances;
    Taker->Research->Advance_Area(Advances, static_cast<uint16_t>(Area));
    Log_To(R, 0, No_Sector, "Technology Received",
           "Political Minister: The " + Name_Of(S) + " has transfered technical data covering the area of " +
               Tech_Areas[Area].Name + " to us, sire. ",
           Log_Link_Research, 2, S, 33);
    Taker->Research->Log_Tech_Advances(Advances, false);
  }
  for (int32_t I = 1; I <= Empire_Count; ++I) {
    const TEmpire* Other = Empire_Of(I);
    if (I == S || I == R || !Other || Other->Eliminated) continue;
    // Third empires hear of the surrender if either party knows them; an empire unknown to both is
    // told nothing.
    if (!Giver->Politics->Is_Known_Empire(I) && !Taker->Politics->Is_Known_Empire(I)) continue;
    Log_To(static_cast<uint8_t>(I), 0, No_Sector, Name_Of(S) + " Surrendered",
           Minister("The " + Name_Of(S) + " has completely surrendered to the " + Name_Of(R)), Log_Link_Politics, 0, S,
           43);
  }
}

// --- package items ------------------------------------------------------------------------

// The designs of the units a cargo holds become known to Player.
void Learn_Unit_Designs(TCargo* Cargo, uint8_t Player) {
  // A null cargo or one without units is skipped, so callers may pass whatever the object has.
  if (const TUnit_List* Units = Cargo ? Cargo->Get_Units() : nullptr) Units->Update_Design_Statistics(Player, Game_Date);
}

void Transfer_Planet(uint16_t Id, uint8_t G, uint8_t V) {
  TSpace_Object* Planet = Space_Object_List().Get_Object(Id);
  TPlanet_Owner* Colony = Planet ? Planet->Get_Planet_Owner() : nullptr;
  // Is_Sound_Item does not examine planets, so the ownership test stands here. It also handles a
  // planet listed twice: after the first transfer the owner is no longer G and the second entry
  // does nothing.
  if (!Colony || Planet->Get_Owner() != G) return;
  Colony->Set_Owner(V);
  Learn_Unit_Designs(Colony->Cargo.get(), V);
  Reveal_And_Update(Planet->System, V);
  if (Planet->Has_Construction_Queue()) {
    Clear_Queue_Of(*Planet);
    Refresh_Queues(G);
    Refresh_Queues(V);
  }
  Cure_Plague_For(*Colony, V);
  const std::string Name = Planet->Get_Name();
  Log_To(V, Planet->System, Planet->Sector, "Planet Received",
         Minister("Planet " + Name + " has been transfered to our control from the " + Name_Of(G)), Log_Link_Map, 2, G,
         33);
  Log_To(G, Planet->System, Planet->Sector, "Planet Transfered",
         Minister("Planet " + Name + " has been transfered to the control of the " + Name_Of(V)), Log_Link_Map, 1, G,
         32);
}

void Transfer_Resource(int32_t Kind, int32_t Amount, uint8_t G, uint8_t V) {
  TEmpire* Giver = Empire_Of(G);
  TEmpire* Taker = Empire_Of(V);
  if (!Giver || !Taker) return;
  // Held is a reference into the giver's store, so the subtraction below changes the store itself.
  int32_t& Held = Giver->Stored_Amounts[static_cast<size_t>(Kind)];
  // Item amounts count in thousands, and the giver pays no more than it has. Amount 5 with 3200
  // held moves min(3200, 5000) = 3200; with 9000 held it moves 5000. A negative store gives 0.
  const int32_t N = std::max(0, std::min(Held, Amount * 1000));
  Held -= N;
  Add_Stored_Amount(*Taker, Kind, N);
  const std::string Resource = Resource_Type_Name(Kind);
  Log_To(V, 0, No_Sector, "Resources Received",
         Minister("We have received " + std::to_string(N) + " " + Resource + " from the " + Name_Of(G)),
         Log_Link_Politics, 2, G, 33);
  Log_To(G, 0, No_Sector, "Resources Transfered",
         Minister("We have transfered " + std::to_string(N) + " " + Resource + " to the " + Name_Of(V)),
         Log_Link_Politics, 1, V, 32);
}

void Transfer_Technology(int32_t Area, uint8_t G, uint8_t V) {
  TEmpire* Giver = Empire_Of(G);
  TEmpire* Taker = Empire_Of(V);
  if (!Giver || !Taker) return;
  // Both answers are taken before Advance_Area runs, because the advance may change the taker's
  // level and the final test must still reflect the state before it.
  const bool Understood = Taker->Research->Is_Area_Researchable(Area);
  const bool Ahead = Giver->Research->Get_Tech_Level(Area) > Taker->Research->Get_Tech_Level(Area);
  std::string Suffix;
  TResearch_Advances Advances;
  // Not understanding the area takes precedence over being no further ahead, so the taker reads
  // one reason at most. In both cases the technology is reported as received but nothing advances.
  if (!Understood) {
    Suffix = "However, our scientists have been unable to understand it. It is useless to us, sire.";
  } else if (!Ahead) {
    Suffix = "However, this technology is no more advanced than our own. It is useless to us, sire.";
  } else {
    Taker->Research->Advance_Area(Advances, static_cast<uint16_t>(Area));
  }
  const std::string Name = Tech_Areas[Area].Name;
  Log_To(V, 0, No_Sector, "Technology Received",
         "Political Minister: The " + Name_Of(G) + " has transfered technical data covering the area of " + Name +
             " to us, sire. " + Suffix,
         Log_Link_Research, 2, G, 33);
  Log_To(G, 0, No_Sector, "Technology Transfered",
         Minister("The " + Name_Of(V) + " has successfully received our technical data covering the area of " + Name),
         Log_Link_Research, 2, 0, 33);
  // The advances are logged after the entry that says where the technology came from, so the
  // taker's log reads in that order. Surrender does the same.
  if (Understood && Ahead) Taker->Research->Log_Tech_Advances(Advances, false);
}

void Transfer_Vehicle(uint16_t Id, uint8_t G, uint8_t V) {
  TSpace_Object* Vehicle = Space_Object_List().Get_Object(Id);
  // The owner is tested again at the moment of transfer, so a vehicle that is no longer G's is
  // left alone.
  if (!Vehicle || Vehicle->Is_Unused() || Vehicle->Get_Owner() != G) return;
  Vehicle->Set_Owner(V);
  // A design number outside the design list teaches nothing.
  if (Vehicle->Get_Design_Id() != 0)
    if (TVehicle_Design* Design = Vehicle_Designs.Get_Design(Vehicle->Get_Design_Id())) {
      // The new owner learns the vehicle's design as of today, and below also the designs of the
      // units it carries.
      Design->Set_Known_Since(V, Game_Date);
      Design->Get_Statistics().Add_Removed(1);
    }
  Learn_Unit_Designs(Vehicle->Get_Cargo(), V);
  Reveal_And_Update(Vehicle->System, V);
  if (Vehicle->Has_Construction_Queue()) {
    Clear_Queue_Of(*Vehicle);
    Refresh_Queues(G);
    Refresh_Queues(V);
  }
  const std::string Name = Vehicle->Get_Name();
  Log_To(V, Vehicle->System, Vehicle->Sector, "Vehicle Received",
         Minister("The " + Name + " has been transfered to our control from the " + Name_Of(G)), Log_Link_Map, 2, G,
         33);
  Log_To(G, Vehicle->System, Vehicle->Sector, "Vehicle Transfered",
         Minister("The " + Name + " has been transfered to the control of the " + Name_Of(V)), Log_Link_Map, 1, G, 32);
}

void Transfer_Star_Chart(int32_t Number, uint8_t G, uint8_t V) {
  TSystem* System = System_Of(Number);
  if (!System) return;
  // Only the explored mark for V changes. The giver keeps its own knowledge of the system.
  System->Set_Explored_By(V, true);
  Log_To(V, static_cast<uint8_t>(Number), No_Sector, "Starcharts Received",
         Minister("We have received charts for the " + System->Name + " system from the " + Name_Of(G)), Log_Link_Map,
         2, G, 33);
}

void Transfer_Treaty(int32_t Kind, uint8_t G, uint8_t V) {
  // The package's receiver is the second side, so in a Subjugation or Protectorate handed over
  // this way V becomes the dominant empire and G the dependent one.
  Enact_Treaty(G, V, static_cast<uint8_t>(Kind));
  const std::string Treaty = Get_Treaty_Name(Kind);
  Log_To(V, 0, No_Sector, "Treaty Enacted", Minister("We have entered into a " + Treaty + " with the " + Name_Of(G)),
         Log_Link_Politics, 0, G, 34);
  Log_To(G, 0, No_Sector, "Treaty Enacted", Minister("We have entered into a " + Treaty + " with the " + Name_Of(V)),
         Log_Link_Politics, 0, V, 34);
}

void Transfer_Comm_Channel(int32_t E, uint8_t G, uint8_t V) {
  TEmpire* Taker = Empire_Of(V);
  TEmpire* Third = Empire_Of(E);
  // This applies only while V's relation to E is still unknown. An existing treaty or war is
  // therefore not reset to None by a channel item.
  if (!Taker || !Third || Taker->Politics->Get_Treaty(E) != Treaty_Unknown) return;
  // Contact works both ways: E also gets a relation with V and is told about it, although it took
  // no part in the deal.
  Taker->Politics->Set_Treaty(E, Treaty_None, false);
  Third->Politics->Set_Treaty(V, Treaty_None, false);
  Log_To(V, 0, No_Sector, "Comm Channels Received",
         Minister("We have received the communication channels for the " + Name_Of(E) + " from the " + Name_Of(G)),
         Log_Link_Politics, 2, G, 33);
  Log_To(static_cast<uint8_t>(E), 0, No_Sector, "Comm Channels Opened",
         Minister("The " + Name_Of(V) + " has opened a communication channel with us"), Log_Link_Politics, 0, V, 33);
}

// The giver's vehicle an item names: a ship or base (any ship object) for a
// ship item; a ship or a colony for a unit transport.
bool Is_Givers_Vehicle(uint8_t Kind, uint16_t Id, uint8_t G) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  if (!Object || Object->Is_Unused() || Object->Get_Owner() != G) return false;
  if (Object->Get_Object_Type() == Object_Type_Ship) return true;
  // A colony is accepted as the carrier for unit items alone; a ship item must name a ship object.
  return Kind == Item_Unit && Object->Get_Planet_Owner() != nullptr;
}

// Whether an item's id and amount fit its kind; a wrong item is skipped.
bool Is_Sound_Item(uint8_t Kind, uint16_t Id, uint8_t Amount, uint8_t G, uint8_t V) {
  switch (Kind) {
    case Item_Ship:
    case Item_Unit: return Is_Givers_Vehicle(Kind, Id, G);
    case Item_System:
    case Item_Star_Chart: return Id >= 1 && Id <= System_List().Count();
    // Amount matters for resources only, where 0 is refused. Ids 1 to 3 are the valid resource
    // kinds and index the stores directly, so this test guards the array access in
    // Transfer_Resource.
    case Item_Resource: return Id >= 1 && Id <= 3 && Amount >= 1;
    case Item_Technology: return Id >= 1 && Id <= Tech_Area_Count();
    // Unknown and None are no treaty one can hand over.
    case Item_Treaty: return Is_Treaty_Kind(Id) && Id != Treaty_Unknown && Id != Treaty_None;
    case Item_Comm_Channel: {
      const TEmpire* Giver = Empire_Of(G);
      // The third empire must differ from both parties, and the giver must know it, as it cannot
      // pass on a contact it lacks.
      return Id != G && Id != V && Giver && Giver->Politics->Is_Known_Empire(Id);
    }
    // Planets end up here and are checked in Transfer_Planet. Kinds without a case also pass, but
    // the switch in Transfer_Package_Items then ignores them.
    default: return true;
  }
}

// The list is created on first use and lives until the program ends. Recording, reading and
// clearing all work on this one list.
std::deque<std::string>& Refusals() {
  static std::deque<std::string> List;
  return List;
}

}  // namespace

void Enact_Treaty(uint8_t First, uint8_t Second, uint8_t Kind) {
  TEmpire* A = Empire_Of(First);
  TEmpire* B = Empire_Of(Second);
  // Kinds outside the treaty table would be stored as relations nothing understands.
  if (!Is_Treaty_Kind(Kind) || !A || !B) return;
  A->Politics->Set_Treaty(Second, Kind, false);
  // The flag is set on the second side alone, and only for the two unequal treaties, so the two
  // empires' records show which of them dominates.
  B->Politics->Set_Treaty(First, Kind, Kind == Treaty_Subjugation || Kind == Treaty_Protectorate);
  // Each side may react with a different event, chosen by the second argument. An event of 0 means
  // that side's happiness gets no entry.
  if (const uint8_t Event = Treaty_Happiness_Event(Kind, false); Event > 0) A->Happiness->Add_Event(Event, 1, 0, 0);
  if (const uint8_t Event = Treaty_Happiness_Event(Kind, true); Event > 0) B->Happiness->Add_Event(Event, 1, 0, 0);
}

void Transfer_Package_Items(const TMessage_Package& Package, uint8_t Giver, uint8_t Receiver) {
  // An exception ends this package and goes no further. In a trade the package going the other way
  // is still processed by the caller.
  try {
    for (int32_t I = 1; I <= Package.Get_Count(); ++I) {
      const uint8_t Kind = Package.Get_Item_Kind(I);
      const uint16_t Id = Package.Get_Item_Id(I);
      const uint8_t Amount = Package.Get_Item_Amount(I);
      // The check runs just before each item is handled, not once for the whole package, so it
      // sees the effects of earlier items. A ship listed twice fails here the second time.
      if (!Is_Sound_Item(Kind, Id, Amount, Giver, Receiver)) continue;
      switch (Kind) {
        case Item_System:
          // A system item moves the claim on the system and nothing else; planets and ships in it
          // keep their owners.
          System_Of(Id)->Set_Claimed_By(Giver, false);
          System_Of(Id)->Set_Claimed_By(Receiver, true);
          break;
        case Item_Planet: Transfer_Planet(Id, Giver, Receiver); break;
        case Item_Resource: Transfer_Resource(Id, Amount, Giver, Receiver); break;
        case Item_Technology: Transfer_Technology(Id, Giver, Receiver); break;
        case Item_Ship:
        case Item_Unit: Transfer_Vehicle(Id, Giver, Receiver); break;
        case Item_Star_Chart: Transfer_Star_Chart(Id, Giver, Receiver); break;
        case Item_Treaty: Transfer_Treaty(Id, Giver, Receiver); break;
        case Item_Comm_Channel: Transfer_Comm_Channel(Id, Giver, Receiver); break;
        default: break;
      }
    }
  } catch (const std::exception&) {
    // The items handed over so far stay handed over.
  }
}

namespace {
bool Host_Turn_Flag = false;
}  // namespace

// The former state is remembered so that scopes can nest. When an inner scope ends inside an outer
// one the flag returns to true, and it becomes false only when the outermost scope ends.
THost_Turn_Scope::THost_Turn_Scope() : Was_Running(Host_Turn_Flag) { Host_Turn_Flag = true; }
THost_Turn_Scope::~THost_Turn_Scope() { Host_Turn_Flag = Was_Running; }
bool Host_Turn_Running() { return Host_Turn_Flag; }

void Process_Politics_Message(const TPolitics_Message_Values& M, const std::string& Text, bool Queued) {
  const uint8_t S = M.Sender;
  const uint8_t R = M.Receiver;
  TEmpire* Sender = Empire_Of(S);
  TEmpire* Receiver = Empire_Of(R);
  if (!Sender || !Receiver) return;
  // The copy is queued before the message takes effect, and whether or not it will have any effect
  // on this machine.
  if (!Queued && Game_Options().Simultaneous_Movement && !Host_Turn_Running()) Sender->Politics->Queue_Message(M, Text);
  // The result is kept because the other treaties are ended only after the message itself has been
  // logged.
  bool Subjugation_Accepted = false;
  switch (M.Message_Type) {
    // Accept_Treaty must stay on the left: it enacts every kind of treaty, and the comparison only
    // filters the result. With the operands swapped, acceptances of other treaties would be
    // skipped.
    case 3: Subjugation_Accepted = Accept_Treaty(M, *Sender, Queued) && M.Treaty == Treaty_Subjugation; break;
    case 6:
      // Types 6 and 7 are one-sided: they need no offer and no answer, and they set the relation
      // on both sides at once.
      Sender->Politics->Set_Treaty(R, Treaty_None, false);
      Receiver->Politics->Set_Treaty(S, Treaty_None, false);
      break;
    case 7:
      Sender->Politics->Set_Treaty(R, Treaty_War, false);
      Receiver->Politics->Set_Treaty(S, Treaty_War, false);
      break;
    case 9:
    case 13:
    case 16: Accept_Package_Offer(M, *Sender, Queued); break;
    // Other types change nothing here; apart from type 35 below, their whole effect is the entry
    // in the receiver's log.
    default: break;
  }
  std::string Entry_Text = "Message from the " + Sender->Get_Name() + ": \r\n";
  if (!Text.empty()) Entry_Text += "\"" + Text + "\"";
  // This entry is what Offer_Accepted_Before later looks for in the offerer's log. It is added
  // after the acceptance was carried out, so an acceptance does not find itself and count as a
  // repeat.
  Receiver->Log->Add_Politics_Entry(R, M.Target_System, "Message", Entry_Text, M);
  if (Subjugation_Accepted) End_Treaties_Of_Subjugated(S, R);
  // The surrender comes last, after the receiver has the message in its log. Without the game
  // option the message is still delivered, but nothing changes hands.
  if (M.Message_Type == 35 && Game_Options().Allow_Surrender) Surrender(S, R);
}

void Send_Politics_Message(const TPolitics_Message_Values& Message, const std::string& Text) {
  Process_Politics_Message(Message, Text, false);
}

std::string Check_Queued_Message(uint8_t File_Owner, const TPolitics_Message_Values& Message) {
  // The file's owner must itself be in play; the later tests rely on its politics record.
  const TEmpire* Owner = Is_Empire_In_Play(File_Owner) ? Empire_Of(File_Owner) : nullptr;
  if (!Owner) return "no empire holds the orders file";
  // The sender's treaties and goods are what a message acts on, so an orders file may speak for
  // its own empire alone.
  if (Message.Sender != File_Owner) return "the sender is not the empire of the orders file";
  if (Message.Message_Type < 1 || Message.Message_Type > Message_Type_Count) return "unknown message type";
  if (!Is_Empire_In_Play(Message.Receiver) || !Owner->Politics->Is_Known_Empire(Message.Receiver))
    return "the receiver is not a living empire the sender knows";
  return "";
}

void Deliver_Queued_Politics_Message_From(uint8_t File_Owner, const TPolitics_Message_Values& Message,
                                          const std::string& Text) {
  // The check and its reason come from one call: an empty text means carry on, and any other text
  // ends up in the refusal entry.
  const std::string Fault = Check_Queued_Message(File_Owner, Message);
  if (Fault.empty()) {
    Process_Politics_Message(Message, Text, true);
    return;
  }
  std::deque<std::string>& List = Refusals();
  List.push_back("Orders of empire " + std::to_string(File_Owner) + ": message of type " +
                 std::to_string(Message.Message_Type) + " from " + std::to_string(Message.Sender) + " to " +
                 std::to_string(Message.Receiver) + " dropped: " + Fault);
  // Trimming after the addition keeps the newest entry: the 201st pushes out the oldest and 200
  // remain.
  if (List.size() > Max_Refusals_Kept) List.pop_front();
}

void Deliver_Queued_Politics_Message(const TPolitics_Message_Values& Message, const std::string& Text) {
  Deliver_Queued_Politics_Message_From(Current_Player, Message, Text);
}

// Callers get the live list, not a snapshot, so later refusals and a clear show through the
// reference.
const std::deque<std::string>& Refused_Queued_Messages() { return Refusals(); }

void Clear_Refused_Queued_Messages() { Refusals().clear(); }
