/*
 * Tracks which of an empire's space objects have construction queues, runs empire-wide edits and
 * counts over those queues, and keeps the empire's named queue templates and type names. The
 * holder list stores ids, not pointers, so each operation looks its objects up again and passes
 * over those that are gone or no longer have a queue. Refresh rebuilds the list from the star
 * systems, and holds can postpone it to the end of a batch. Names enter the type lists through
 * Add_Name, whether they come from a stream, a data file or the built-in tables, so the rules on
 * blank, repeated and surplus names sit in one place.
 */
#include "empires/EmpireQueueTypes.h"

#include <algorithm>

#include <iostream>

#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"

namespace {
// Counts are stored in one byte. A larger count would wrap in the cast: 256 names would be
// announced as 0 while their text still followed in the stream.
constexpr int32_t Byte_Count_Limit = 255;
}  // namespace

// --- the empire's queue holders -------------------------------------------------------

uint8_t TEmpire_Construction_Queues::Get_Player() const { return Empire ? Empire->Player : 0; }

void TEmpire_Construction_Queues::Refresh() {
  // Under a hold the old list stays as it is; only the wish to refill is recorded, however many
  // times it is asked for.
  if (Refresh_Holds > 0) {
    Refresh_Due = true;
    return;
  }
  // The request is cleared before the rebuild, so a later release does not repeat work already
  // done.
  Refresh_Due = false;
  Queue_Objects.Clear();
  // The holders as the systems list them (TSystem_List::Get_Empire_Queue_Holders),
  // system by system; every empire refreshes twice a turn, so the ships of
  // other owners are passed over by the owner they reported, unread.
  const uint8_t Player = Get_Player();
  // The list was emptied above, so an empire out of play ends with no holders instead of keeping
  // stale ones.
  if (!Is_Empire_In_Play(Player)) return;
  TWordList Ids;
  std::vector<TSpace_Object*> Candidates;
  for (int32_t S = 1; S <= System_List().Count(); ++S) {
    const TSystem* System = System_List().Get_System(S);
    System->Get_Object_Ids(Ids);
    Space_Object_List().Get_Empire_Candidates(Ids, Player, true, Candidates);
    // The candidates are only a first cut. Place, owner and queue are each confirmed on the object
    // itself before its id is listed.
    for (const TSpace_Object* X : Candidates)
      if (X->Is_In_System(System->Index) && Table_Owner(X->Get_Owner()) == Player && X->Has_Construction_Queue())
        Queue_Objects.Add(X->Id);
  }
}

// Holds nest. With two holds on and a refresh asked for, the first release goes from 2 to 1 and
// does nothing; the second reaches 0 and refills once. The count must drop before Refresh is
// called, or Refresh would only postpone itself again. A release without a hold leaves the count
// at 0.
void TEmpire_Construction_Queues::Release_Refresh() {
  if (Refresh_Holds > 0) --Refresh_Holds;
  if (Refresh_Holds == 0 && Refresh_Due) Refresh();
}

// Shared walk behind most of the queue operations. It does not check the owner, and a visitor must
// not refresh the list, because that clears Queue_Objects under the running loop.
template <class Visit>
void TEmpire_Construction_Queues::For_Each_Queue(Visit&& Visit_Queue) const {
  for (int32_t I = 1; I <= Queue_Objects.Count(); ++I) {
    TSpace_Object* Object = Space_Object_List().Get_Object(Queue_Objects.Get(I));
    if (Object == nullptr || !Object->Has_Construction_Queue()) continue;
    if (TConstruction_Queue* Queue = Object->Get_Construction_Queue()) Visit_Queue(*Object, *Queue);
  }
}

// Clear_Waypoint writes 0 for no waypoint, so asking for waypoint 0 lists the queues that have
// none.
void TEmpire_Construction_Queues::Get_Objects_With_Waypoint(TWordList& List, uint8_t Waypoint) const {
  List.Clear();
  For_Each_Queue([&](TSpace_Object& Object, TConstruction_Queue& Queue) {
    if (Queue.Move_To_Waypoint == Waypoint) List.Add(Object.Id);
  });
}

void TEmpire_Construction_Queues::Clear_Waypoint(uint8_t Waypoint) {
  For_Each_Queue([&](TSpace_Object&, TConstruction_Queue& Queue) {
    if (Queue.Move_To_Waypoint == Waypoint) Queue.Move_To_Waypoint = 0;
  });
}

uint16_t TEmpire_Construction_Queues::Count_Queued_Bases() const {
  uint32_t Count = 0;
  For_Each_Queue([&](TSpace_Object&, TConstruction_Queue& Queue) {
    Count += static_cast<uint32_t>(Queue.Count_Queued_Bases());
  });
  return static_cast<uint16_t>(Count);
}

bool TEmpire_Construction_Queues::Has_Design_Queued(uint16_t Design_Id) const {
  bool Found = false;
  // The walk cannot stop early, but once Found is true the short circuit spares the remaining
  // queues the search.
  For_Each_Queue([&](TSpace_Object&, TConstruction_Queue& Queue) { Found = Found || Queue.Has_Design_Item(Design_Id); });
  return Found;
}

void TEmpire_Construction_Queues::Count_By_Design_Type(TDesign_Type_Counts& Counts) const {
  Counts.fill(0);
  For_Each_Queue([&](TSpace_Object&, TConstruction_Queue& Queue) {
    TDesign_Type_Counts Own;
    Queue.Count_By_Design_Type(Own);
    // Design types count from 1, so slot 0 keeps the zero from the fill.
    for (size_t Type = 1; Type < Counts.size(); ++Type) Counts[Type] = static_cast<uint16_t>(Counts[Type] + Own[Type]);
  });
}

// Works in two steps per object: first it queues upgrades for facilities already standing, then it
// rewrites facility items still waiting in the queue. Only the first step adds to Spent; the
// rewriting is not charged.
void TEmpire_Construction_Queues::Queue_Facility_Upgrades(const TResource_Amounts& Budget) {
  if (Empire == nullptr) return;
  const TEmpire_Research& Research = *Empire->Research;
  int64_t Spent[3] = {0, 0, 0};
  for (int32_t I = 1; I <= Queue_Objects.Count(); ++I) {
    // The budget is compared before each object, not before each item, and spending exactly the
    // budget still lets the next object through. Once one resource is over, the remaining objects
    // are passed over, including their queued facilities.
    if (Spent[0] > Budget[0] || Spent[1] > Budget[1] || Spent[2] > Budget[2]) continue;
    TSpace_Object* Object = Space_Object_List().Get_Object(Queue_Objects.Get(I));
    if (Object == nullptr || Object->Get_Owner() != Get_Player()) continue;
    TConstruction_Queue* Queue = Object->Has_Construction_Queue() ? Object->Get_Construction_Queue() : nullptr;
    if (Object->Has_Facility_List() && Object->Get_Facilities() != nullptr) {
      const TFacility_Storage_List& Facilities = *Object->Get_Facilities();
      for (int32_t P = 1; P <= Facilities.Get_Count(); ++P) {
        const uint16_t Upgrade = Research.Get_Facility_Upgrade(Facilities.Get_Item(P)->Get_Facility_Id());
        const int32_t Upgradable = Upgrade != 0 ? Facilities.Count_Upgradable(Upgrade) : 0;
        if (Upgradable <= 0) continue;
        // Marked even when the object has no queue to take the upgrade.
        Object->Changed = true;
        if (Queue == nullptr) continue;
        std::string Message;
        const int32_t Before = Queue->Get_Count();
        // The quantity is a 16-bit value, so it is capped first: 70000 would otherwise wrap to
        // 4464.
        Queue->Add_Item(Queue_Item_Upgrade, Upgrade, static_cast<uint16_t>(std::min(Upgradable, 65535)), Message);
        // An unchanged count means the item was not added. Without this test the cost of whatever
        // item stood last would be charged, or position 0 read in an empty queue.
        if (Queue->Get_Count() == Before) continue;
        const TResource_Amounts Cost = Queue->Get_Item(Queue->Get_Count())->Get_Cost();
        for (size_t R = 0; R < 3; ++R) Spent[R] += Cost[R];
      }
    }
    if (Queue == nullptr) continue;
    for (int32_t P = 1; P <= Queue->Get_Count(); ++P) {
      TConstruction_Queue_Item& Item = *Queue->Get_Item(P);
      // Upgrade items added just above have another kind, so this pass leaves them alone.
      if (Item.Kind != Queue_Item_Facility) continue;
      const uint16_t Upgrade = Research.Get_Facility_Upgrade(Item.Item_Id);
      if (Upgrade == 0) continue;
      Item.Item_Id = Upgrade;
      Object->Changed = true;
    }
  }
}

void TEmpire_Construction_Queues::Replace_Designs(const TWordList& Old_Ids, const TWordList& New_Ids) {
  For_Each_Queue([&](TSpace_Object&, TConstruction_Queue& Queue) {
    // Runs from the end because Delete_Item shifts later items down: removing item 3 of 5 moves
    // only items 4 and 5, which were already visited. Each item is mapped once, so with 5 to 7 and
    // 7 to 9 in the lists, an item of design 5 ends as 7, not 9.
    for (int32_t P = Queue.Get_Count(); P >= 1; --P) {
      TConstruction_Queue_Item& Item = *Queue.Get_Item(P);
      if (Item.Kind != Queue_Item_Vehicle) continue;
      const int32_t C = Old_Ids.Index_Of(Item.Item_Id);
      if (C < 1) continue;
      // A New_Ids list shorter than Old_Ids counts as 0 for the missing entries, which deletes the
      // item.
      const uint16_t New_Id = C <= New_Ids.Count() ? New_Ids.Get(C) : 0;
      if (New_Id != 0)
        Item.Item_Id = New_Id;
      else
        Queue.Delete_Item(P);
    }
  });
}

// --- type names -----------------------------------------------------------------------

const std::string& TEmpire_Type_Names::Get_Name(int32_t Position) const {
  // A temporary list is made only to raise its range error. The indexing below relies on that call
  // not returning.
  if (Position < 1 || Position > Get_Count()) TWordList().Error();
  return Names[static_cast<size_t>(Position - 1)];
}

// Later names move down by one, so a position remembered from before the call may then mean
// another name.
void TEmpire_Type_Names::Delete_Name(int32_t Position) {
  if (Position < 1 || Position > Get_Count()) TWordList().Error();
  Names.erase(Names.begin() + (Position - 1));
}

// Refuses silently; a caller that must know whether the name went in has to compare Get_Count
// before and after.
void TEmpire_Type_Names::Add_Name(const std::string& Name) {
  if (Name.empty() || Get_Count() >= Max_Count) return;
  for (const std::string& Present : Names)
    if (Same_Text(Present, Name)) return;
  Names.push_back(Name);
}

bool TEmpire_Type_Names::Write_To_Stream(TStream_Writer& Writer) const {
  const int32_t Count = std::min(Get_Count(), Byte_Count_Limit);
  Write_Byte(Writer, static_cast<uint8_t>(Count));
  for (int32_t I = 0; I < Count; ++I) Write_String(Writer, Names[static_cast<size_t>(I)]);
  return true;
}

bool TEmpire_Type_Names::Read_From_Stream(TStream_Reader& Reader) {
  const uint8_t Count = Read_Byte(Reader);
  Names.clear();
  // Each string is read before Add_Name judges it, so a refused name still leaves the stream at
  // the right place. Five stored names with one repeat give a list of four.
  for (int32_t I = 0; I < Count; ++I) Add_Name(Read_String(Reader));
  return true;
}

// Hides the base method, which is not virtual: reading through a TEmpire_Type_Names reference
// would skip the two added names. Names already present are not added twice.
bool TEmpire_Design_Types::Read_From_Stream(TStream_Reader& Reader) {
  TEmpire_Type_Names::Read_From_Stream(Reader);
  if (!File_Version_At_Least("1.51")) {
    Add_Name(Design_Type_Name(37));
    Add_Name(Design_Type_Name(38));
  }
  return true;
}

namespace {

// A default-types file that is missing or names nothing would leave the
// empire without types (a colony then has no type to take): the built-in
// names stand in, and the log says why.
template <class Loader_Class>
void Load_Default_Names(TEmpire_Type_Names& Types, const std::string& File_Name,
                        std::string (*Built_In_Name)(int32_t), int32_t Built_In_Count) {
  // The loader does not write to Types directly but to the list of the empire registered under
  // this player number. The count can only rise here if Types is that very list, so the empire
  // must be registered before its defaults are loaded.
  const int32_t Before = Types.Get_Count();
  {
    Loader_Class Loader(File_Name, Types.Get_Empire() ? Types.Get_Empire()->Player : 0);
    Loader.Load();
  }
  if (Types.Get_Count() > Before) return;
  std::clog << "No type names read from \"" << File_Name << "\": the built-in names are used.\n";
  for (int32_t Type = 1; Type <= Built_In_Count; ++Type) Types.Add_Name(Built_In_Name(Type));
}

}  // namespace

// The bound 9, the table's length and the count passed by TEmpire_Colony_Types::Load_Defaults must
// change together.
std::string Built_In_Colony_Type_Name(int32_t Type) {
  static const char* const Names[] = {"Homeworld",         "Mining Colony",         "Farming Colony",
                                      "Refining Colony",   "Resupply Base",         "Research Compound",
                                      "Intelligence Compound", "Construction Yard", "Military Installation"};
  return Type >= 1 && Type <= 9 ? Names[Type - 1] : "";
}

void TEmpire_Design_Types::Load_Defaults() {
  Load_Default_Names<TEmpire_Design_Types_Data_File_Loader>(
      *this, Rule_Data_File_Path(&TPath_Settings::Get_Default_Design_Types_File, "DefaultDesignTypes.txt"),
      Design_Type_Name, Design_Type_Count);
}

void TEmpire_Colony_Types::Load_Defaults() {
  Load_Default_Names<TEmpire_Colony_Types_Data_File_Loader>(
      *this, Rule_Data_File_Path(&TPath_Settings::Get_Default_Colony_Types_File, "DefaultColonyTypes.txt"),
      Built_In_Colony_Type_Name, 9);
}

// --- queue templates ---------------------------------------------------------------------

void TEmpire_Queue_Types::Check_Position(int32_t Position) const {
  // Guards the direct indexing in the template methods, again by letting a temporary list raise
  // the range error.
  if (Position < 1 || Position > Get_Count()) TWordList().Error();
}

const std::string& TEmpire_Queue_Types::Get_Name(int32_t Position) const {
  Check_Position(Position);
  return Names[static_cast<size_t>(Position - 1)];
}

// Hands out the stored queue itself, even from a const object, so edits change the template. The
// reference survives added templates, since each queue has its own allocation, but not the
// deletion of its template.
TConstruction_Queue& TEmpire_Queue_Types::Get_Queue(int32_t Position) const {
  Check_Position(Position);
  return *Queues[static_cast<size_t>(Position - 1)];
}

void TEmpire_Queue_Types::Add_Template(const std::string& Name, const TConstruction_Queue& Queue) {
  if (Name.empty() || Get_Count() >= Max_Templates) return;
  for (const std::string& Present : Names)
    if (Same_Text(Present, Name)) return;
  // The copy is finished before either list grows, so a failure while copying leaves names and
  // queues in step.
  auto Copy = std::make_unique<TConstruction_Queue>();
  Copy->Assign(Queue);
  Names.push_back(Name);
  Queues.push_back(std::move(Copy));
}

void TEmpire_Queue_Types::Delete_Template(int32_t Position) {
  Check_Position(Position);
  // Both lists lose the same index; otherwise every later name would point at its neighbor's
  // queue.
  Names.erase(Names.begin() + (Position - 1));
  Queues.erase(Queues.begin() + (Position - 1));
}

void TEmpire_Queue_Types::Clear() {
  while (Get_Count() > 0) Delete_Template(1);
}

void TEmpire_Queue_Types::Assign(const TEmpire_Queue_Types& Other) {
  // Without this test, Clear would empty the source too. The copying below gives each template its
  // own queue, shared with Other in no way.
  if (&Other == this) return;
  Clear();
  for (int32_t P = 1; P <= Other.Get_Count(); ++P) Add_Template(Other.Get_Name(P), Other.Get_Queue(P));
}

bool TEmpire_Queue_Types::Write_To_Stream(TStream_Writer& Writer) const {
  // Needs no cap, since Add_Template stops at 255 and a stream cannot announce more than that.
  Write_Byte(Writer, static_cast<uint8_t>(Get_Count()));
  for (int32_t P = 1; P <= Get_Count(); ++P) {
    Write_String(Writer, Get_Name(P));
    Get_Queue(P).Write_To_Stream(Writer);
  }
  return true;
}

bool TEmpire_Queue_Types::Read_From_Stream(TStream_Reader& Reader) {
  const uint8_t Count = Read_Byte(Reader);
  // Everything is gathered in locals, so a read that throws halfway leaves the present templates
  // untouched. Stored names are taken as they stand, without the tests of Add_Template.
  std::vector<std::string> Read_Names;
  std::vector<std::unique_ptr<TConstruction_Queue>> Read_Queues;
  for (int32_t I = 0; I < Count; ++I) {
    Read_Names.push_back(Read_String(Reader));
    Read_Queues.push_back(std::make_unique<TConstruction_Queue>());
    Read_Queues.back()->Read_From_Stream(Reader);
  }
  Names = std::move(Read_Names);
  Queues = std::move(Read_Queues);
  return true;
}

int32_t Find_Design_Type(const std::string& Name) {
  int32_t Found = 0;
  // Does not stop at a hit, so the highest matching type wins. Letter case counts here, unlike in
  // Add_Name.
  for (int32_t Type = 1; Type <= 39; ++Type)
    if (Design_Type_Name(Type) == Name) Found = Type;
  return Found;
}

// --- default-name loaders -----------------------------------------------------------------

TEmpire_Design_Types_Data_File_Loader::TEmpire_Design_Types_Data_File_Loader(const std::string& File_Name,
                                                                             uint8_t Receiver)
    : TData_File_Loader(File_Name), Player(Receiver) {}

// A record without a name is skipped, not treated as an error. Blank or repeated names therefore
// never reach the fallback test in Load_Default_Names as a higher count.
void TEmpire_Design_Types_Data_File_Loader::Read_Record(int32_t) {
  std::string Name;
  if (!Get_Optional_Field("Name", Name) || Name.empty()) return;
  if (TEmpire* Empire = Empires()[Player]) Empire->Design_Types->Add_Name(Name);
}

TEmpire_Colony_Types_Data_File_Loader::TEmpire_Colony_Types_Data_File_Loader(const std::string& File_Name,
                                                                             uint8_t Receiver)
    : TData_File_Loader(File_Name), Player(Receiver) {}

// Same path as the design-type loader, but into the empire's colony types.
void TEmpire_Colony_Types_Data_File_Loader::Read_Record(int32_t) {
  std::string Name;
  if (!Get_Optional_Field("Name", Name) || Name.empty()) return;
  if (TEmpire* Empire = Empires()[Player]) Empire->Colony_Types->Add_Name(Name);
}
