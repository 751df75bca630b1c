/*
 * Keeps diplomatic messages with their two item packages, and works out which messages an empire
 * may send, what they need and what a package is worth. A package holds its items in four parallel
 * lists, so each change has to touch all four at the same position. Get_Reply_Message_Types
 * derives the choices from the latest logged message of the other empire;
 * Validate_Politics_Message then has the user fill in the chosen type and drops the packages that
 * type does not use. Get_Package_Candidates supplies ids for packages, and the names stored with
 * items let later checks notice that an id now means something else.
 */
#include "empires/PoliticsMessageValues.h"

#include <algorithm>

#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireResearch.h"
#include "empires/SelectionCandidates.h"
#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/Rounding.h"
#include "foundation/Sorting.h"
#include "foundation/TechAreas.h"
#include "galaxy/Cargo.h"
#include "galaxy/ShipCosts.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"

namespace {

// Numbers below 1 mean "no system" and give null without asking the list, so callers can pass an
// unset target of 0 and test only the result.
TSystem* System_Of(int32_t Number) { return Number >= 1 ? System_List().Get_System(Number) : nullptr; }
// The range is tested before the cast because a wider id would wrap: 65537 would become 1 and find
// an unrelated object.
TSpace_Object* Object_Of(int32_t Id) {
  return Id >= 1 && Id <= 65535 ? Space_Object_List().Get_Object(static_cast<uint16_t>(Id)) : nullptr;
}
const TTech_Area* Tech_Area_Of(int32_t Area) { return Tech_Areas.Find(Area); }

// The name helpers here turn a missing thing into an empty text, so callers that build texts need
// no null check of their own.
std::string System_Name(int32_t Number) {
  const TSystem* System = System_Of(Number);
  return System ? System->Name : std::string();
}
std::string Object_Name(int32_t Id) {
  const TSpace_Object* Object = Object_Of(Id);
  return Object ? Object->Get_Name() : std::string();
}
std::string Tech_Area_Name(int32_t Area) {
  const TTech_Area* Tech = Tech_Area_Of(Area);
  return Tech ? Tech->Name : std::string();
}
std::string Empire_Name(int32_t Player) {
  const TEmpire* Empire = Empires().Get(Player);
  return Empire ? Empire->Get_Name() : std::string();
}

}  // namespace

// Relies on the order of the enum: the "Any" kinds must stay one unbroken run, 10 to 15. Resource
// (3) is the only specific kind with an amount.
bool Is_Amount_Item_Kind(uint8_t Kind) { return Kind == Item_Resource || (Kind >= Item_Any_Planet && Kind <= Item_Any_Comm_Channel); }

void TMessage_Package::Clear() {
  Item_Names.clear();
  Item_Kinds.Clear();
  Item_Ids.Clear();
  Item_Amounts.Clear();
}

// Packages cannot be copied by construction or assignment (both are deleted), so this is the way
// to duplicate one. The earlier content is replaced, unlike reading from a stream, which appends.
void TMessage_Package::Assign(const TMessage_Package& Source) {
  Item_Names = Source.Item_Names;
  Item_Kinds.Assign(Source.Item_Kinds);
  Item_Ids.Assign(Source.Item_Ids);
  Item_Amounts.Assign(Source.Item_Amounts);
}

// The result refers into Item_Names, so it must not be held across an add or a removal. The kind
// lookup comes first because indexing the vector does no bounds check itself.
const std::string& TMessage_Package::Get_Item_Name(int32_t Position) const {
  Item_Kinds.Get(static_cast<uint16_t>(Position));  // the list's error for a bad position
  return Item_Names[static_cast<size_t>(Position - 1)];
}

uint8_t TMessage_Package::Get_Item_Kind(int32_t Position) const {
  return Item_Kinds.Get(static_cast<uint16_t>(Position));
}

uint16_t TMessage_Package::Get_Item_Id(int32_t Position) const { return Item_Ids.Get(Position); }

uint8_t TMessage_Package::Get_Item_Amount(int32_t Position) const {
  return Item_Amounts.Get(static_cast<uint16_t>(Position));
}

// The one place where the lists grow, each by one entry, which keeps their positions aligned. It
// neither merges nor limits amounts; Add_Item does that before calling, while the stream reader
// passes on the stored values as they are.
void TMessage_Package::Append_Item(const std::string& Name, uint8_t Kind, uint16_t Id, uint8_t Amount) {
  Item_Names.push_back(Name);
  Item_Kinds.Add(Kind);
  Item_Ids.Add(Id);
  Item_Amounts.Add(Amount);
}

// The count is a 16-bit word, so a package survives a round trip only up to 65535 items. The field
// order here is what Read_From_Stream expects.
bool TMessage_Package::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Word(Writer, static_cast<uint16_t>(Get_Count()));
  for (int32_t I = 1; I <= Get_Count(); ++I) {
    Write_String(Writer, Item_Names[static_cast<size_t>(I - 1)]);
    Write_Byte(Writer, Get_Item_Kind(I));
    Write_Word(Writer, Get_Item_Id(I));
    Write_Byte(Writer, Get_Item_Amount(I));
  }
  return true;
}

bool TMessage_Package::Read_From_Stream(TStream_Reader& Reader) {
  const uint16_t Count = Read_Word(Reader);
  // Kind, id and amount take at least a byte each.
  Reader.Check_Count(Count, 3);
  // Older files have no name field at all, so reading one would consume the kind byte and shift
  // everything after it. The empty name used instead makes Is_Item_Available accept the item, as
  // there is nothing to compare.
  const bool Has_Names = File_Version_At_Least("1.22");
  for (uint16_t I = 0; I < Count; ++I) {
    std::string Name = Has_Names ? Read_String(Reader) : std::string();
    const uint8_t Kind = Read_Byte(Reader);
    const uint16_t Id = Read_Word(Reader);
    const uint8_t Amount = Read_Byte(Reader);
    Append_Item(Name, Kind, Id, Amount);
  }
  return true;
}

void TPolitics_Message_Values::Clear() {
  Message_Type = Sender = Receiver = Tone = Treaty = Target_Empire = Target_System = 0;
  Target_Object = 0;
  Offered.Clear();
  Requested.Clear();
}

void TPolitics_Message_Values::Assign(const TPolitics_Message_Values& Source) {
  Message_Type = Source.Message_Type;
  Sender = Source.Sender;
  Receiver = Source.Receiver;
  Tone = Source.Tone;
  Treaty = Source.Treaty;
  Target_Empire = Source.Target_Empire;
  Target_System = Source.Target_System;
  Target_Object = Source.Target_Object;
  Offered.Assign(Source.Offered);
  Requested.Assign(Source.Requested);
}

// Sets only these four fields. Treaty, targets and packages keep what they held, so reusing a
// message for something new needs Clear first.
void TPolitics_Message_Values::Set_Header(uint8_t Type, uint8_t From, uint8_t To, uint8_t Message_Tone) {
  Message_Type = Type;
  Sender = From;
  Receiver = To;
  Tone = Message_Tone;
}

bool TPolitics_Message_Values::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Byte(Writer, Message_Type);
  Write_Byte(Writer, Sender);
  Write_Byte(Writer, Receiver);
  Write_Byte(Writer, Tone);
  Write_Byte(Writer, Treaty);
  Write_Byte(Writer, Target_Empire);
  // The target system is a byte in memory but takes a word in the stream; the reader has to
  // consume both bytes or the target object would be misread.
  Write_Word(Writer, Target_System);
  Write_Word(Writer, Target_Object);
  Offered.Write_To_Stream(Writer);
  Requested.Write_To_Stream(Writer);
  return true;
}

bool TPolitics_Message_Values::Read_From_Stream(TStream_Reader& Reader) {
  Message_Type = Read_Byte(Reader);
  Sender = Read_Byte(Reader);
  Receiver = Read_Byte(Reader);
  Tone = Read_Byte(Reader);
  Treaty = Read_Byte(Reader);
  Target_Empire = Read_Byte(Reader);
  Target_System = static_cast<uint8_t>(Read_Word(Reader) & 0xFF);
  Target_Object = Read_Word(Reader);
  // The plain fields above are overwritten, but both packages add to what they already hold, so a
  // message that is not fresh would end up with old and new items together.
  Offered.Read_From_Stream(Reader);
  Requested.Read_From_Stream(Reader);
  return true;
}

// --- package items ----------------------------------------------------------------------

void TMessage_Package::Add_Item(const std::string& Name, uint8_t Kind, uint16_t Id, int32_t Amount) {
  // For single things the amount passed in is ignored and stored as 0. There is no search for
  // duplicates, so adding the same ship twice gives two items.
  if (!Is_Amount_Item_Kind(Kind)) {
    Append_Item(Name, Kind, Id, 0);
    return;
  }
  // A negative amount counts as 0; then neither loop runs and the package stays unchanged.
  int32_t Rest = std::max<int32_t>(Amount, 0);
  // Fills existing items before making new ones. With one matching item at 200 and 400 to add, it
  // takes 50 and reaches 250; the remaining 350 become new items of 250 and 100.
  for (int32_t I = 1; I <= Get_Count() && Rest > 0; ++I) {
    if (Get_Item_Kind(I) != Kind || Get_Item_Id(I) != Id) continue;
    const int32_t Held = Get_Item_Amount(I);
    const int32_t Taken = std::min(Rest, Max_Item_Amount - Held);
    // Skips items that are already full. An item read from a stream may hold more than the limit,
    // up to 255, which makes Taken negative; without this test the item would shrink and Rest
    // would grow.
    if (Taken <= 0) continue;
    Item_Amounts.Put(static_cast<uint16_t>(I), static_cast<uint8_t>(Held + Taken));
    Rest -= Taken;
  }
  // The amount is a byte: a larger rest goes into several items.
  while (Rest > 0) {
    const int32_t Part = std::min(Rest, Max_Item_Amount);
    Append_Item(Name, Kind, Id, static_cast<uint8_t>(Part));
    Rest -= Part;
  }
}

void TMessage_Package::Remove_Amount(int32_t Position, int32_t Amount) {
  const uint8_t Kind = Get_Item_Kind(Position);  // the list's error for a bad position
  const int32_t Held = Get_Item_Amount(Position);
  // The comparison is strict, so using up the exact amount removes the item instead of leaving one
  // of 0. Taking 2 from 5 leaves 3; taking 5 from 5 goes on to the removal below.
  if (Is_Amount_Item_Kind(Kind) && Held > Amount) {
    Item_Amounts.Put(static_cast<uint16_t>(Position), static_cast<uint8_t>(Held - Amount));
    return;
  }
  // The same position is dropped from all four lists, and later items move down by one. A caller
  // that removes items while walking the package must allow for that, for instance by going from
  // the end.
  Item_Names.erase(Item_Names.begin() + (Position - 1));
  Item_Kinds.Delete(static_cast<uint16_t>(Position));
  Item_Ids.Delete(static_cast<uint16_t>(Position));
  Item_Amounts.Delete(static_cast<uint16_t>(Position));
}

bool TMessage_Package::Has_Any_Items() const {
  for (int32_t I = 1; I <= Get_Count(); ++I)
    if (Get_Item_Kind(I) >= Item_Any_Planet && Get_Item_Kind(I) <= Item_Any_Comm_Channel) return true;
  return false;
}

bool TMessage_Package::Is_Item_Available(int32_t Position) const {
  const std::string& Name = Get_Item_Name(Position);
  // Without a stored name there is no way to tell whether the id was reused, so the item counts as
  // available.
  if (Name.empty()) return true;
  const uint16_t Id = Get_Item_Id(Position);
  switch (Get_Item_Kind(Position)) {
    case Item_System:
    case Item_Star_Chart: {
      // A renamed system also fails this test: the match is on the current name, not on identity.
      const TSystem* System = System_Of(Id);
      return System && System->Name == Name;
    }
    case Item_Technology: {
      const TTech_Area* Area = Tech_Area_Of(Id);
      return Area && Area->Name == Name;
    }
    case Item_Planet:
    case Item_Ship:
    case Item_Unit: {
      // Ids are reused: a new object under the id bears another name.
      const TSpace_Object* Object = Object_Of(Id);
      return Object && Object->Get_Name() == Name;
    }
    // Resources, treaties, comm channels and the "Any" kinds do not become unavailable, whatever
    // name they carry.
    default: return true;
  }
}

std::string TMessage_Package::Get_Item_Text(int32_t Position) const {
  const uint8_t Kind = Get_Item_Kind(Position);
  const uint16_t Id = Get_Item_Id(Position);
  // A byte amount is promoted to int here, so the text shows a number and not a character.
  const std::string Amount = std::to_string(Get_Item_Amount(Position));
  // Checked before the names are looked up, since a reused id would otherwise show the new
  // object's name as if it were the item agreed on. Kinds without such a text fall through to the
  // second switch.
  if (!Is_Item_Available(Position)) {
    switch (Kind) {
      case Item_System:
      case Item_Star_Chart: return "(Unavailable System)";
      case Item_Planet: return "(Unavailable Planet)";
      case Item_Technology: return "(Unavailable Technology Area)";
      case Item_Ship: return "(Unavailable Ship)";
      case Item_Unit: return "(Unavailable Cargo Ship)";
      default: break;
    }
  }
  switch (Kind) {
    case Item_System:
    case Item_Star_Chart: return System_Name(Id);
    case Item_Planet:
    case Item_Ship:
    case Item_Unit: return Object_Name(Id);
    // Resource amounts count thousands, which the appended zeros make visible: an amount of 5
    // reads as 5000. Can_Give uses the same scale.
    case Item_Resource: return Resource_Type_Name(Id) + " - " + Amount + "000";
    case Item_Technology: return Tech_Area_Name(Id);
    case Item_Treaty: return Get_Treaty_Name(Id);
    case Item_Comm_Channel: return Empire_Name(Id);
    case Item_Any_Planet: return "Any Planet - " + Amount;
    case Item_Any_Technology: return "Any Tech Area - " + Amount;
    case Item_Any_Ship: return "Any Ship - " + Amount;
    case Item_Any_Unit: return "Any Unit Transport - " + Amount;
    case Item_Any_Star_Chart: return "Any Starchart - " + Amount;
    case Item_Any_Comm_Channel: return "Any Comm Channel - " + Amount;
    default: return "";
  }
}

std::string TMessage_Package::Get_Item_Kind_Text(int32_t Position) const {
  return Get_Package_Item_Kind_Name(Get_Item_Kind(Position));
}

void TMessage_Package::Show_Item_Details(TControl* Owner, int32_t Position) const {
  if (!Is_Item_Available(Position)) {
    Show_Ok_Message("Item Unavailable", "This item has been rendered unavailable.");
    return;
  }
  const uint16_t Id = Get_Item_Id(Position);
  switch (Get_Item_Kind(Position)) {
    case Item_System:
    // The report takes a byte, so a larger id is held at 255; a plain cast would turn 257 into 1
    // and show a different system.
    case Item_Star_Chart: Show_System_Report(Owner, static_cast<uint8_t>(std::min<int32_t>(Id, 255))); break;
    case Item_Planet:
    case Item_Ship:
    case Item_Unit: Show_Object_Report(Owner, Id, Current_Player); break;
    case Item_Technology: Show_Tech_Area_Report(Owner, Id, 0); break;
    case Item_Treaty: Show_Treaty_Report(Owner, Id); break;
    case Item_Comm_Channel: Show_Race_Report(Owner, static_cast<uint8_t>(std::min<int32_t>(Id, 255)), Current_Player); break;
    // Resources and the "Any" kinds have no report, so the request is silently ignored.
    default: break;
  }
}

// Answers false at the first item Player cannot give, and true for an empty package. Only the
// present state is looked at, so an answer given when a message is composed may no longer hold
// later.
bool TMessage_Package::Can_Give(uint8_t Player) const {
  try {
    const TEmpire* Giver = Empires().Get(Player);
    for (int32_t I = 1; I <= Get_Count(); ++I) {
      const uint16_t Id = Get_Item_Id(I);
      bool Ok = true;
      switch (Get_Item_Kind(I)) {
        case Item_System: {
          TSystem* System = System_Of(Id);
          // A claim is what counts for giving a system away, whereas a star chart below only needs
          // the system to be explored by Player.
          Ok = System && System->Is_Claimed_By(Player);
          break;
        }
        case Item_Planet:
        case Item_Ship:
        case Item_Unit: {
          const TSpace_Object* Object = Object_Of(Id);
          Ok = Object && Object->Get_Owner() == Player;
          break;
        }
        case Item_Resource:
          // The id is checked first because it indexes the stored amounts directly. The amount is
          // in thousands: an item of 250 needs at least 250000 in store.
          Ok = Giver && Id >= 1 && Id <= 3 &&
               int64_t{Giver->Stored_Amounts[Id]} >= int64_t{Get_Item_Amount(I)} * 1000;
          break;
        case Item_Technology:
          // The giver must have reached at least level 1 in an area it can research; whether the
          // other side can use the area is left to Item_Value.
          Ok = Giver && Giver->Research->Is_Area_Researchable(Id) && Giver->Research->Get_Tech_Level(Id) > 0;
          break;
        case Item_Star_Chart: {
          TSystem* System = System_Of(Id);
          Ok = System && System->Is_Explored_By(Player);
          break;
        }
        case Item_Comm_Channel: Ok = Giver && Giver->Politics->Is_Known_Empire(Id); break;
        // Treaties and the "Any" kinds name nothing that Player could hold, so they do not fail
        // the check.
        default: break;
      }
      if (!Ok) return false;
    }
    return true;
  } catch (const std::exception&) {
    // An error during a lookup counts as "cannot give", so one bad item makes the whole package
    // ungivable instead of breaking off the caller.
    return false;
  }
}

namespace {

// 100 x the sum of three amounts.
int64_t Hundred_Times_Sum(const TResource_Amounts& Amounts) {
  // Widening the first amount makes the whole sum 64-bit; three large 32-bit amounts could
  // otherwise overflow before the multiplication.
  return 100 * (int64_t{Amounts[0]} + Amounts[1] + Amounts[2]);
}

// Prices one item from Receiver's point of view. Things that are gone or of no use to the receiver
// mostly come out as 0, so they add nothing to the total.
int64_t Item_Value(const TMessage_Package& Package, int32_t Position, uint8_t Giver, uint8_t Receiver) {
  const uint16_t Id = Package.Get_Item_Id(Position);
  const TEmpire* Taker = Empires().Get(Receiver);
  switch (Package.Get_Item_Kind(Position)) {
    case Item_System: {
      TSystem* System = System_Of(Id);
      // A system that Giver does not claim is worth nothing, even when it holds good planets.
      if (!System || !System->Is_Claimed_By(Giver)) return 0;
      TPlanet_Statistics Planets;
      Get_Planet_Statistics(*System, Receiver, Planets);
      // Planets are counted by what Receiver can colonize, so the same system may differ in value
      // between empires: 3 such planets give 300000.
      return int64_t{100000} * Planets.Colonizable_Count;
    }
    case Item_Planet: {
      TSpace_Object* Planet = Object_Of(Id);
      return Planet ? Truncate_To_Int(Planet->Get_Total_Resource_Value() / 100000) : 0;
    }
    case Item_Resource: return Package.Get_Item_Amount(Position);
    case Item_Technology: {
      const TEmpire* From = Empires().Get(Giver);
      const TTech_Area* Area = Tech_Area_Of(Id);
      // The area counts only if the receiver may research it, has it available and is behind the
      // giver. Equal levels already give 0.
      if (!Taker || !From || !Area || !Taker->Research->Is_Area_Researchable(Id) ||
          From->Research->Get_Tech_Level(Id) <= Taker->Research->Get_Tech_Level(Id) ||
          !Taker->Research->Is_Area_Available(Id))
        return 0;
      // Prices just the receiver's next level, however far ahead the giver is. With the receiver
      // at level 3 and a level cost of 500 that is (3 + 1) * 500 = 2000.
      return (int64_t{Taker->Research->Get_Tech_Level(Id)} + 1) * Area->Level_Cost;
    }
    case Item_Ship: {
      TSpace_Object* Ship = Object_Of(Id);
      // Mothballed and unused ships are given no value, although Can_Give lets their owner hand
      // them over.
      if (!Ship || Ship->Is_Mothballed() || Ship->Is_Unused()) return 0;
      TResource_Amounts Amounts = Get_Ship_Scrap_Value(*Ship);
      // Unarmed ships count for a quarter. Each amount is divided separately and rounded down
      // before the sum, so amounts of 7, 7 and 7 become 1, 1 and 1.
      if (Ship->Get_Weapon_Count() == 0)
        for (int32_t& Amount : Amounts) Amount /= 4;
      return Hundred_Times_Sum(Amounts);
    }
    case Item_Unit: {
      TSpace_Object* Holder = Object_Of(Id);
      // The id names the ship or planet that carries the units, so the value comes from its cargo
      // and not from the holder itself. Each step may be missing, and then the item is worth 0.
      TCargo* Cargo = Holder ? Holder->Get_Cargo() : nullptr;
      const TUnit_List* Units = Cargo ? Cargo->Get_Units() : nullptr;
      if (!Units) return 0;
      TResource_Amounts Amounts{0, 0, 0};
      // The cost is worked out for the holder's present owner and at the scrap return percentage
      // of the game settings, in line with the scrap value used for ships.
      Units->Get_Cost(Holder->Get_Owner(), Current_Game_Settings().Scrap_Ship_Percent_Returned, Amounts);
      return Hundred_Times_Sum(Amounts);
    }
    case Item_Star_Chart: {
      TSystem* System = System_Of(Id);
      return System && System->Is_Explored_By(Receiver) ? 0 : 20000;
    }
    // The value grows with the treaty's number, 3 giving 300000, so the numbering of treaties also
    // serves as their ranking here.
    case Item_Treaty: return int64_t{Id} * 100000;
    case Item_Comm_Channel: return 50000;
    default: return 0;
  }
}

}  // namespace

int32_t TMessage_Package::Get_Package_Value(uint8_t Giver, uint8_t Receiver) const {
  // Summed in 64 bits and clamped only at the end, so a package of very valuable items stays at
  // the 32-bit maximum instead of turning negative.
  int64_t Total = 0;
  try {
    for (int32_t I = 1; I <= Get_Count(); ++I)
      if (Is_Item_Available(I)) Total += Item_Value(*this, I, Giver, Receiver);
  } catch (const std::exception&) {
    // What was gathered so far stands.
  }
  return Clamp_To_Int32(Total);
}

// --- message fields ------------------------------------------------------------------------

void TPolitics_Message_Values::Copy_Targets(const TPolitics_Message_Values& Source) {
  // Header fields and packages are left alone, so a reply can take over what a message was about
  // without taking over its sender or items.
  Treaty = Source.Treaty;
  Target_Empire = Source.Target_Empire;
  Target_System = Source.Target_System;
  Target_Object = Source.Target_Object;
}

// Uses the same list the composer offers, so type 20 is a demand only while the game options allow
// surrender. Positions in the list start at 1; a lower result means not found.
bool TPolitics_Message_Values::Is_Demand() const {
  TbyteList Demands;
  Get_Demand_Types(Demands);
  return Demands.Index_Of(Message_Type) >= 1;
}

// Accepting a treaty (3) also carries a treaty kind in the same field, but that is no proposal and
// gives 0 here.
uint8_t TPolitics_Message_Values::Get_Proposed_Treaty() const {
  return Message_Type == 2 || Message_Type == 5 ? Treaty : 0;
}

uint8_t TPolitics_Message_Values::Get_Package_Offer_Type() const {
  return Message_Type == 8 || Message_Type == 11 || Message_Type == 12 || Message_Type == 15 ? Message_Type : 0;
}

// For these two types the wanted items lie in Offered, not in Requested, because Validate_By_Type
// edits that package for them.
uint8_t TPolitics_Message_Values::Get_Demand_Request_Type() const {
  return Message_Type == 18 || Message_Type == 19 ? Message_Type : 0;
}

// --- tables ------------------------------------------------------------------------------------

std::string Get_Message_Type_Name(int32_t Type) {
  // The position in this table is the message type itself, starting at 1, so entries must not be
  // reordered or inserted in the middle: the bare numbers in the switches below and in saved
  // messages depend on it.
  static const char* const Names[Message_Type_Count] = {
      "General Message", "Propose Treaty", "Accept Treaty", "Refuse Treaty", "Offer Counter Treaty Proposal",
      "Break Treaty", "Declare War", "Propose Trade", "Accept Trade", "Refuse Trade",
      "Offer Counter Trade Proposal", "Give Gift", "Accept Gift", "Refuse Gift", "Offer Tribute",
      "Accept Tribute", "Refuse Tribute", "Want a gift", "Want a tribute", "Demand your surrender",
      "Remove your ships from system", "Remove your colonies from system", "Leave planet",
      "Stop hostile actions against empire", "Break treaty with empire", "Declare war on empire",
      "Make peace with empire", "Support us against another empire", "Attack empire in system", "Attack planet",
      "Stop espionage activities", "Stop sabotage activities", "Stop attacks in system", "Demand / Request / Warn",
      "Surrender", "Grant independence to colony", "Accept Demand/Request", "Refuse Demand/Request"};
  return Type >= 1 && Type <= Message_Type_Count ? Names[Type - 1] : "";
}

std::string Get_Package_Item_Kind_Name(int32_t Kind) {
  // Kinds 10 to 15 repeat the names of the specific kinds, so this text alone does not tell a
  // planet from "any planet"; the item text does. Their order differs from kinds 1 to 9.
  static const char* const Names[15] = {"System",     "Planet",     "Resource", "Technology",   "Ship",
                                        "Unit",       "Star Chart", "Treaty",   "Comm Channel", "Planet",
                                        "Technology", "Ship",       "Unit",     "Star Chart",   "Comm Channel"};
  return Kind >= 1 && Kind <= 15 ? Names[Kind - 1] : "";
}

// Is_Item_Available later compares the stored name with the same lookups, so both have to draw
// names from the same source. Otherwise items would look unavailable as soon as they were added.
std::string Get_Package_Item_Name(int32_t Kind, int32_t Id) {
  switch (Kind) {
    case Item_System:
    case Item_Star_Chart: return System_Name(Id);
    case Item_Planet:
    case Item_Ship:
    case Item_Unit: return Object_Name(Id);
    case Item_Resource: return Resource_Type_Name(Id);
    case Item_Technology: return Tech_Area_Name(Id);
    case Item_Treaty: return Get_Treaty_Name(Id);
    case Item_Comm_Channel: return Empire_Name(Id);
    case Item_Any_Planet: return "Any Planet";
    case Item_Any_Technology: return "Any Tech Area";
    case Item_Any_Ship: return "Any Ship";
    case Item_Any_Unit: return "Any Unit Transport";
    case Item_Any_Star_Chart: return "Any Starchart";
    case Item_Any_Comm_Channel: return "Any Comm Channel";
    default: return "";
  }
}

// --- composing messages ----------------------------------------------------------------------

void Get_Demand_Types(TbyteList& Types) {
  Types.Clear();
  Types.Add(18);
  Types.Add(19);
  // Leaving out 20 affects more than the choice list: Is_Demand then also stops treating such a
  // message as a demand.
  if (Game_Options().Allow_Surrender) Types.Add(20);
  for (uint8_t Type = 21; Type <= 33; ++Type) Types.Add(Type);
}

namespace {

// The latest message from Other in Empire's log; none without one.
const TPolitics_Message_Values* Latest_Message_From(uint8_t Empire, uint8_t Other) {
  const TEmpire* Own = Empires().Get(Empire);
  return Own ? Own->Log->Find_Politics_Message(Other, false, false) : nullptr;
}

// An empire that does not exist counts as not subjugated.
bool Is_Subjugated(uint8_t Player) {
  const TEmpire* Empire = Empires().Get(Player);
  return Empire && Empire->Politics->Is_Subjugated();
}

// A missing message matches no type, so callers can pass the latest message without checking it
// for null.
bool Is_Type(const TPolitics_Message_Values* Message, std::initializer_list<uint8_t> Types) {
  return Message && std::find(Types.begin(), Types.end(), Message->Message_Type) != Types.end();
}

}  // namespace

void Get_Reply_Message_Types(uint8_t Empire, uint8_t Other, TbyteList& Types) {
  Types.Clear();
  const TEmpire* Own = Empires().Get(Empire);
  const TPolitics_Message_Values* Last = Latest_Message_From(Empire, Other);
  // The types are added in rising order. Only the latest message from Other opens the accept,
  // refuse and counter replies, so a newer message of another type takes those replies away again.
  Types.Add(1);
  // Subjugation removes only the proposal here. Accepting (3) and countering (5) can still be
  // listed below, and Validate_By_Type turns them down with a message.
  if (!Is_Subjugated(Empire)) Types.Add(2);
  if (Is_Type(Last, {2, 5})) {
    Types.Add(3);
    Types.Add(4);
    Types.Add(5);
  }
  if (Own && Own->Politics->Has_Treaty(Other)) Types.Add(6);
  // Declaring war is left out only when the two are already at war; if Empire cannot be found it
  // stays in the list.
  if (!Own || Own->Politics->Get_Treaty(Other) != Treaty_War) Types.Add(7);
  Types.Add(8);
  if (Is_Type(Last, {8, 11})) {
    Types.Add(9);
    Types.Add(10);
    Types.Add(11);
  }
  if (Game_Options().Allow_Gifts) {
    Types.Add(12);
    // Gifts and tributes have no counter offer, unlike treaties and trades, so a received one adds
    // just accept and refuse.
    if (Is_Type(Last, {12})) {
      Types.Add(13);
      Types.Add(14);
    }
    Types.Add(15);
    if (Is_Type(Last, {15})) {
      Types.Add(16);
      Types.Add(17);
    }
  }
  // This one entry stands for the whole group of demands; the individual types 18 to 33 are not
  // listed here but come from Get_Demand_Types.
  Types.Add(34);
  if (Game_Options().Allow_Surrender) Types.Add(35);
  if (Last && Last->Is_Demand()) {
    Types.Add(37);
    Types.Add(38);
  }
}

namespace {

// Reduces every "nothing picked" answer, negative ones included, to 0, so callers have a single
// value to test.
int32_t Pick(int32_t Picked) { return Picked >= 1 ? Picked : 0; }

// The dialog edits both packages of the message in place and returns nothing, so the outcome is
// judged from what they hold afterwards.
bool Validate_Trade(TControl* Dialog, TPolitics_Message_Values& Message, bool& Composed) {
  Edit_Trade(Dialog, Message.Requested, Message.Offered, Message.Receiver);
  // Only the requested side may hold "Any" items, as the other empire can fill those in. The
  // sender has to name exactly what it gives.
  if (Message.Offered.Has_Any_Items()) {
    Show_Ok_Message("Warning", "You cannot offer a trade that includes unspecified \"Any\" items.");
    return false;
  }
  if (Message.Requested.Get_Count() == 0 || Message.Offered.Get_Count() == 0) return false;
  // Set only when the trade passes. After a rejected counter offer it stays as it was, so a first
  // attempt starts again from the received packages.
  Composed = true;
  return true;
}

bool Validate_By_Type(TControl* Dialog, TPolitics_Message_Values& Message, bool& Composed) {
  const uint8_t S = Message.Sender;
  const uint8_t R = Message.Receiver;
  // The sender here is the one replying, so this is the latest message it received from the
  // receiver.
  const TPolitics_Message_Values* Last = Latest_Message_From(S, R);
  switch (Message.Message_Type) {
    case 2:
    case 5: {
      if (Is_Subjugated(S)) {
        Show_Ok_Message("Propose Treaty", "Subjugated races cannot propose treaties.");
        return false;
      }
      const int32_t Treaty = Pick(Select_Treaty(Dialog));
      if (Treaty == 0) return false;
      Message.Treaty = static_cast<uint8_t>(Treaty);
      return true;
    }
    case 3:
      // An acceptance has no picker: the treaty kind is taken from the message being answered, so
      // that the reply itself says what was accepted.
      if (Last) Message.Treaty = Last->Treaty;
      if (Is_Subjugated(S)) {
        Show_Ok_Message("Accept Treaty", "Subjugated races cannot accept treaties.");
        return false;
      }
      return true;
    case 9:
      // What the other side requested is what the sender would have to give. While that holds
      // "Any" items it is not settled which ones, so a counter offer must come first.
      if (!Last || Last->Requested.Has_Any_Items()) {
        Show_Ok_Message("Warning",
                        "You cannot accept a trade until you counter offer with all of the \"Any\" items filled in.");
        return false;
      }
      return true;
    case 11:
      // On the first pass the packages trade places: if the other empire offered a ship for a
      // planet, the counter starts by requesting the ship and offering the planet. Once composed,
      // this is skipped, because it would overwrite the user's own changes.
      if (Last && !Composed) {
        Message.Requested.Clear();
        Message.Requested.Assign(Last->Offered);
        Message.Offered.Clear();
        Message.Offered.Assign(Last->Requested);
      }
      return Validate_Trade(Dialog, Message, Composed);
    case 8: return Validate_Trade(Dialog, Message, Composed);
    case 12:
    case 15:
      // The last argument makes the dialog offer the sender's own items. The demands 18 and 19
      // below pass false, since they ask for things the receiver has.
      Edit_Package(Dialog, Message.Offered, Message.Message_Type == 12 ? "Gift" : "Tribute", R, true);
      return Message.Offered.Get_Count() > 0;
    case 18:
    case 19:
      Edit_Package(Dialog, Message.Offered, Message.Message_Type == 18 ? "Gift" : "Tribute", R, false);
      return Message.Offered.Get_Count() > 0;
    case 21:
    case 22:
    case 33: {
      const int32_t System = Pick(Select_System(Dialog, S, false));
      // The field is a byte, so a larger number is refused; cast, 256 would become 0 and mean no
      // target at all.
      if (System == 0 || System > 255) return false;
      Message.Target_System = static_cast<uint8_t>(System);
      return true;
    }
    case 23: {
      const int32_t Planet = Pick(Select_Seen_Planet(Dialog, S, R, false));
      if (Planet == 0 || Planet > 65535) return false;
      Message.Target_Object = static_cast<uint16_t>(Planet);
      return true;
    }
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29: {
      const int32_t Empire = Pick(Select_Empire(Dialog, S, R, false));
      if (Empire == 0 || Empire > Max_Empires) return false;
      Message.Target_Empire = static_cast<uint8_t>(Empire);
      // Only type 29 needs a system besides the empire. If that second pick is cancelled the
      // message is not valid, but the empire chosen just before stays set.
      if (Message.Message_Type != 29) return true;
      const int32_t System = Pick(Select_System(Dialog, S, false));
      if (System == 0 || System > 255) return false;
      Message.Target_System = static_cast<uint8_t>(System);
      return true;
    }
    case 30:
    case 36: {
      // An attack request chooses among planets known to the sender, while granting independence
      // (36) chooses among its own.
      const int32_t Planet =
          Pick(Message.Message_Type == 30 ? Select_Known_Planet(Dialog, S, false)
                                          : Select_Own_Planet(Dialog, S, false));
      if (Planet == 0 || Planet > 65535) return false;
      Message.Target_Object = static_cast<uint16_t>(Planet);
      return true;
    }
    // The remaining types need no input here, so they can be sent as they stand.
    default: return true;
  }
}

}  // namespace

bool Validate_Politics_Message(TControl* Dialog, TPolitics_Message_Values& Message, bool& Composed) {
  // The packages are tidied after the check and even when it fails, so items from a type chosen
  // earlier do not travel with the message. A trade that is changed to a general message (1) loses
  // both packages.
  const bool Result = Validate_By_Type(Dialog, Message, Composed);
  const uint8_t Type = Message.Message_Type;
  // An accepted trade (9) also ends up with empty packages; its terms have to be taken from the
  // message it answers.
  if (Type != 8 && Type != 11) Message.Requested.Clear();
  if (Type != 8 && Type != 11 && Type != 12 && Type != 15 && Type != 18 && Type != 19) Message.Offered.Clear();
  return Result;
}

void Get_Package_Candidates(uint8_t Empire, uint8_t Other, TWordList& Ids, uint8_t Kind, bool Own, bool Add_Any) {
  Ids.Clear();
  const TEmpire* E = Empires().Get(Empire);
  // For an unknown empire the list is returned empty, without even the "Any" entry.
  if (!E) return;
  const uint8_t Holder = Own ? Empire : Other;
  bool Offers_Any = true;
  // Items of the other empire are listed only if Empire can see them, so the choice does not
  // reveal hidden ships or colonies.
  auto Seen_By_E = [&](uint16_t Id) {
    const TSpace_Object* Object = Object_Of(Id);
    return Object && Object->Is_Visible_To(Empire);
  };
  switch (Kind) {
    case Item_System:
    case Item_Star_Chart:
      // Both kinds list what Empire has explored; Own and Other make no difference to which
      // systems appear.
      for (int32_t S = 1; S <= System_List().Count(); ++S)
        if (System_Of(S)->Is_Explored_By(Empire)) Ids.Add(static_cast<uint16_t>(S));
      Sort_Systems_By_Name(Ids);
      // There is an "Any" kind for star charts but none for systems, so only the former may get
      // the extra entry.
      Offers_Any = Kind == Item_Star_Chart;
      break;
    case Item_Planet: {
      TWordList Colonies;
      System_List().Get_Empire_Colonies(Holder, Colonies);
      for (int32_t I = 1; I <= Colonies.Count(); ++I)
        if (Own || Seen_By_E(Colonies.Get(I))) Ids.Add(Colonies.Get(I));
      Sort_Object_Ids_By_Name(Ids);
      break;
    }
    case Item_Resource:
      for (uint16_t K = 1; K <= 3; ++K) Ids.Add(K);
      Offers_Any = false;
      break;
    case Item_Technology:
      // For its own items Empire needs at least level 1. When asking the other side, the test is
      // whether Empire can research the area; the other's actual levels are not consulted.
      for (int32_t A = 1; A <= Tech_Area_Count(); ++A)
        if (Own ? E->Research->Get_Tech_Level(A) > 0 : E->Research->Is_Area_Researchable(A))
          Ids.Add(static_cast<uint16_t>(A));
      Sort_Tech_Areas_By_Name(Ids);
      break;
    case Item_Ship:
    case Item_Unit: {
      TWordList Vehicles;
      System_List().Get_Empire_Vehicles(Holder, Vehicles);
      // Colonies can carry units in their cargo too, so for unit items they are searched along
      // with the vehicles.
      if (Kind == Item_Unit) {
        TWordList Colonies;
        System_List().Get_Empire_Colonies(Holder, Colonies);
        for (int32_t I = 1; I <= Colonies.Count(); ++I) Vehicles.Add(Colonies.Get(I));
      }
      for (int32_t I = 1; I <= Vehicles.Count(); ++I) {
        const uint16_t Id = Vehicles.Get(I);
        TSpace_Object* Object = Object_Of(Id);
        if (!Object || Object->Is_Unit_Group()) continue;
        if (!Own && !Seen_By_E(Id)) continue;
        // Own holders must really have units aboard. For the other empire's holders this test is
        // not made, so an empty one may be listed.
        if (Kind == Item_Unit && Own) {
          const TCargo* Cargo = Object->Get_Cargo();
          if (!Cargo || Cargo->Get_Unit_Quantity() <= 0) continue;
        }
        Ids.Add(Id);
      }
      Sort_Object_Ids_By_Name(Ids);
      break;
    }
    case Item_Treaty:
      // Besides the two placeholder kinds, the treaty already in force with Other is left out, as
      // proposing it would change nothing.
      for (uint16_t T = 1; T <= 11; ++T)
        if (T != Treaty_Unknown && T != Treaty_None && T != E->Politics->Get_Treaty(Other)) Ids.Add(T);
      Offers_Any = false;
      break;
    case Item_Comm_Channel: {
      TbyteList Known;
      E->Politics->Get_Known_Empires(Known);
      // Contact with oneself or with the partner in the exchange would give nothing new, so both
      // are left out.
      for (int32_t I = 1; I <= Known.Count(); ++I)
        if (Known.Get(static_cast<uint16_t>(I)) != Empire && Known.Get(static_cast<uint16_t>(I)) != Other)
          Ids.Add(Known.Get(static_cast<uint16_t>(I)));
      break;
    }
    // The "Any" kinds and unknown kinds have no candidates of their own; the list stays empty.
    default: return;
  }
  // Inserted after the sorting because the sorts order ids by the names of real things and this
  // one names none. It is added even when nothing else was found, so Empire can ask for a kind
  // without seeing any example.
  if (Offers_Any && !Own && Add_Any) Ids.Insert(1, Any_Item_Candidate);
}

// --- the dialogs -------------------------------------------------------------------------------

TPolitics_Dialog_Links TPolitics_Dialog_Links::Quiet() {
  // Each link gets a do-nothing function because calling an empty std::function throws. With
  // these, validation judges the packages exactly as they were passed in, so a trade prepared in
  // code can still pass.
  TPolitics_Dialog_Links Links;
  Links.Select_Package = [](TControl*, TMessage_Package&, const std::string&, uint8_t, bool) {};
  Links.Select_Trade = [](TControl*, TMessage_Package&, TMessage_Package&, uint8_t, bool) {};
  Links.Show_Package_Report = [](TControl*, const TMessage_Package&) {};
  return Links;
}

void Edit_Package(TControl* Owner, TMessage_Package& Package, const std::string& Title, uint8_t Other, bool Own) {
  // The dialog changes the package itself and reports nothing back, so a cancelled edit can be
  // told only from the package's content.
  Link_Of(&TPolitics_Dialog_Links::Select_Package)(Owner, Package, Title, Other, Own);
}

void Edit_Trade(TControl* Owner, TMessage_Package& Requested, TMessage_Package& Offered, uint8_t Other) {
  Link_Of(&TPolitics_Dialog_Links::Select_Trade)(Owner, Requested, Offered, Other, false);
}

void Show_Message_Package(TControl* Owner, uint8_t Other, const TPolitics_Message_Values* Message) {
  if (!Message) return;
  // Only trades and counter trades use both packages, so they alone need the two-sided dialog. The
  // other types go to the report with Offered, which for wanted gifts and tributes holds the items
  // asked for.
  if (Message->Message_Type == 8 || Message->Message_Type == 11) {
    // Shown only: the dialog works on copies.
    TMessage_Package Requested;
    TMessage_Package Offered;
    Requested.Assign(Message->Requested);
    Offered.Assign(Message->Offered);
    Link_Of(&TPolitics_Dialog_Links::Select_Trade)(Owner, Requested, Offered, Other, true);
    return;
  }
  Link_Of(&TPolitics_Dialog_Links::Show_Package_Report)(Owner, Message->Offered);
}
