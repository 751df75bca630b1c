/*
 * Keeps space objects in cells numbered from 1, where an object's id is its cell's position, and
 * answers queries about them by walking the cells or by using tables filed by sector, owner and
 * first order. Adding, removing or reading an object ends in Note_Cell, which brings those tables
 * up to date; the smaller Note_ functions do the same for a single kind of change. Place has to be
 * noted first, because the sight and order tables look up where a cell is filed. Removal empties
 * an object in its cell, so other ids stay put, and each cell carries a generation number that
 * tells an old handle from a current one.
 */
#include "galaxy/SpaceObjectList.h"

#include <algorithm>
#include <map>

#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/PlanetOwner.h"
#include "foundation/AbilityAggregators.h"
#include "foundation/Exception.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"

namespace {

// The smallest full record: the registry's type byte, then the record's
// own type byte, id, system and sector.
constexpr int64_t Min_Full_Record_Bytes = 6;
// The smallest player-update entry: an id (the record may be empty).
constexpr int64_t Min_Update_Record_Bytes = 2;

// The order list of the object's colony, if it has one.
TOrders_List* Colony_Orders_Of(TSpace_Object& Object) {
  TPlanet_Owner* Colony = Object.Get_Planet_Owner();
  return Colony ? Colony->Orders.get() : nullptr;
}

void Add_Amounts(TResource_Amounts& Total, const TResource_Amounts& Amounts) {
  for (size_t R = 0; R < Total.size(); ++R) Add_To(Total[R], Amounts[R]);
}

// Entry 0 of Points is left alone, as the kinds run from 1 to 5. A missing ability set, or one
// that generates nothing, adds nothing.
void Add_Generated_Points(TAbilities_Base* Abilities, TPoint_Amounts& Points) {
  if (!Abilities || !Abilities->Has_Generate_Points()) return;
  for (int32_t Kind = 1; Kind <= 5; ++Kind) Add_To(Points[Kind], Abilities->Get_Generate_Points(Kind));
}

}  // namespace

TSpace_Object_List::TSpace_Object_List() = default;

TSpace_Object_List::~TSpace_Object_List() { Clear(); }

// --- storage -------------------------------------------------------------------------------------

void TSpace_Object_List::Clear() {
  // Neither the generation counter nor the place versions are reset here. A handle taken before
  // the clear therefore does not match an object that is later put in a cell with the same id.
  Items.clear();
  Unused_Cells.clear();
  Clear_Place_Index();
}

namespace {

// The system is the high byte and the sector the low byte, so system 3, sector 20 gives 3 * 256 +
// 20 = 788. The tables with 256 * 256 entries are indexed by this number, and shifting it right by
// 8 gives the system back.
uint16_t Place_Of(const TSpace_Object& Object) { return static_cast<uint16_t>(Object.System << 8 | Object.Sector); }

// Keeps the list in ascending order: a highest id is appended, another one is put before the first
// larger id, so 7 goes into {2, 5, 9} ahead of 9. The id must not be in the list yet, because a
// duplicate would be inserted as well.
void File_Cell(std::vector<uint16_t>& Cells, uint16_t Id) {
  if (Cells.empty() || Cells.back() < Id)
    Cells.push_back(Id);
  else
    Cells.insert(std::lower_bound(Cells.begin(), Cells.end(), Id), Id);
}

// The binary search relies on the order that File_Cell keeps. An id that is not in the list
// changes nothing.
void Unfile_Cell(std::vector<uint16_t>& Cells, uint16_t Id) {
  const auto At = std::lower_bound(Cells.begin(), Cells.end(), Id);
  if (At != Cells.end() && *At == Id) Cells.erase(At);
}

}  // namespace

// Empties what is known about the cells but leaves Place_Version and its counter running, so later
// changes still get numbers above the earlier ones. The sector tables keep their 65536 buckets and
// only the buckets are emptied.
void TSpace_Object_List::Clear_Place_Index() {
  for (std::vector<uint16_t>& Cells : System_Cells) Cells.clear();
  for (std::vector<uint16_t>& Cells : Sector_Cells) Cells.clear();
  for (std::vector<uint16_t>& Cells : Sector_Other_Cells) Cells.clear();
  for (std::vector<uint16_t>& Cells : System_Warp_Point_Cells) Cells.clear();
  Cell_Place.clear();
  Cell_Kind.clear();
  Cell_Owner.clear();
  Cell_Sight.clear();
  // The kept owners and detection levels have just been dropped, which counts as a change for
  // anyone comparing this counter.
  ++Sight_Change_Counter;
  Cell_Damaging.clear();
  Damaging_At.clear();
  Cell_Key.clear();
  Cells_By_Key.clear();
  Summary_Slot.clear();
  Summaries.clear();
}

// Stamps a sector with a new number from a counter shared by all sectors. Get_Sight_Summary
// compares the stamp with the one in its stored summary to see whether that is still good.
void TSpace_Object_List::Note_Place_Change(uint16_t Place) {
  // One entry for each possible 16-bit place, made on first use, so no index can fall outside it.
  if (Place_Version.empty()) Place_Version.resize(size_t{256} * 256);
  Place_Version[Place] = ++Place_Change_Counter;
}

// For an object that stays where it is but may have a new owner, sensors, concealment or armament.
// An id that was never placed is ignored. A change in detection alone stops at the second check:
// it moves the sight counter, but the sector's stamp stays.
void TSpace_Object_List::Note_Sight_Change(uint16_t Id) {
  if (Id < 1 || Id > Cell_Place.size()) return;
  if (!Note_Reported_State(Id)) return;
  Note_Place_Change(Cell_Place[Id - 1u]);
  Note_First_Order(Id);  // the owner is part of its key
}

// Compares what the object reports now with what was kept for its cell, stores the new state and
// returns true if the sector's summary is affected. The cell must already be placed, because the
// damage count is found through Cell_Place.
bool TSpace_Object_List::Note_Reported_State(uint16_t Id) {
  using TSight = TReported_Sight;
  TSpace_Object& Object = *Items[Id - 1u].Object;
  const bool Reports = Object.Reports_Sight_Changes();
  // An object that does not report its changes is kept as unknown with a blank sight. Readers of
  // the tables must then ask the object itself, since the kept state could go stale unnoticed.
  const uint8_t Owner = Reports ? Object.Get_Owner() : Unknown_Owner;
  const TSight Now = Reports ? TSight::Of(Object) : TSight{};
  const uint8_t Damaging = Reports && Object.Get_Own_Sector_Damage() != 0 ? 1 : 0;
  if (Cell_Owner.size() < Id) Cell_Owner.resize(Id, Unknown_Owner);
  if (Cell_Sight.size() < Id) Cell_Sight.resize(Id);
  if (Cell_Damaging.size() < Id) Cell_Damaging.resize(Id, 0);
  if (Damaging_At.empty()) Damaging_At.resize(size_t{256} * 256);
  // The references are taken only after the resizing above, which can move the storage they point
  // into.
  uint8_t& Kept_Owner = Cell_Owner[Id - 1u];
  TSight& Kept = Cell_Sight[Id - 1u];
  uint8_t& Kept_Damaging = Cell_Damaging[Id - 1u];
  if (Owner == Kept_Owner && Now == Kept && Damaging == Kept_Damaging) return false;
  // This counter follows owners and detection only. A change in concealment or armament leaves it
  // alone and shows up in the sector's stamp instead.
  if (Owner != Kept_Owner || Now.Has(TSight::Detects) != Kept.Has(TSight::Detects) || Now.Detection != Kept.Detection)
    ++Sight_Change_Counter;
  // Detection is no part of a sector's summary.
  const bool Summary_Changed = Owner != Kept_Owner || ((Now.Flags ^ Kept.Flags) & ~TSight::Detects) != 0 ||
                               Now.Concealment != Kept.Concealment || Damaging != Kept_Damaging;
  Kept_Owner = Owner;
  Kept = Now;
  // Damaging_At holds the number of damaging objects in a sector. It moves only when this object's
  // flag flips, so repeated calls do not count the object twice.
  if (Kept_Damaging != Damaging) {
    uint32_t& Count = Damaging_At[Cell_Place[Id - 1u]];
    Count = Damaging != 0 ? Count + 1 : Count - 1;
    Kept_Damaging = Damaging;
  }
  return Summary_Changed;
}

// Takes a snapshot of the facts about sight, so that later readers need not call the object.
TSpace_Object_List::TReported_Sight TSpace_Object_List::TReported_Sight::Of(const TSpace_Object& Object) {
  TReported_Sight Sight;
  // This flag sets the snapshot of a reporting object apart from the blank one kept for the
  // others, even when all its levels are 0.
  Sight.Flags = Reports;
  // A mothballed combatant does not count as armed, so it stays out of the owner's least
  // concealment in the sector summary.
  if (Object.Is_Combatant() && !Object.Is_Mothballed()) Sight.Flags |= Armed;
  if (!Object.Uses_Sector_Concealment()) Sight.Flags |= Own_Concealment_Only;
  if (Object.Has_Detection()) Sight.Flags |= Detects;
  // Sensor kinds count from 1; entry 0 of both level arrays is not set here.
  for (uint8_t Kind = 1; Kind <= Sensor_Kind_Count; ++Kind) {
    Sight.Detection[Kind] = Object.Get_Detection(Kind);
    Sight.Concealment[Kind] = Object.Get_Concealment(Kind, false);
  }
  return Sight;
}

namespace {

// Puts the owner into bits 40 to 47 above the order head, so head 0x12 of owner 3 becomes
// 0x30000000012. The head must leave those bits free, or the orders of different owners could
// share a key.
uint64_t First_Key(uint64_t Head, uint8_t Owner) { return Head | uint64_t{Owner} << 40; }

}  // namespace

// Files the cell under its owner and first order, so that objects about to do the same thing are
// found without walking the sector. It has to run again whenever the first order or the owner
// changes.
void TSpace_Object_List::Note_First_Order(uint16_t Id) {
  if (Id < 1 || Id > Cell_Place.size()) return;
  TSpace_Object& Object = *Items[Id - 1u].Object;
  const uint8_t Owner = Object.Get_Owner();
  const TOrders_List* Orders = Object.Reports_Sight_Changes() && Owner >= 1 && Owner <= Max_Empires
                                   ? Object.Get_Orders()
                                   : nullptr;
  // Key 0 means not filed. It is used for objects that do not report, for owners outside 1 to
  // Max_Empires, and for a missing order list or one whose first order head is 0.
  const uint64_t Key = Orders != nullptr && Orders->First_Order_Head() != 0
                           ? First_Key(Orders->First_Order_Head(), Owner)
                           : 0;
  if (Cell_Key.size() < Id) Cell_Key.resize(Id, 0);
  uint64_t& Kept = Cell_Key[Id - 1u];
  if (Kept == Key) return;
  // A kept key other than 0 means that the cell is in that bucket, which is why the result of the
  // find is used unchecked. A bucket that becomes empty is removed, so keys no longer in use do
  // not pile up.
  if (Kept != 0) {
    std::vector<uint16_t>& Cells = Cells_By_Key[Kept];
    Cells.erase(std::find(Cells.begin(), Cells.end(), Id));
    if (Cells.empty()) Cells_By_Key.erase(Kept);
  }
  if (Key != 0) Cells_By_Key[Key].push_back(Id);
  Kept = Key;
}

// A quick test before a costlier search: false means that no other object of this owner in the
// sector can share the first order, true only that one might. Invalid ids and owners give true, so
// that the caller looks for itself.
bool TSpace_Object_List::May_Have_Like_Minded(uint16_t Id, uint8_t Owner, uint64_t Head) const {
  if (Id < 1 || Id > Cell_Place.size() || Owner < 1 || Owner > Max_Empires) return true;
  const uint16_t Place = Cell_Place[Id - 1u];
  // Reporting objects by their kept first order and owner...
  const auto Found = Cells_By_Key.find(First_Key(Head, Owner));
  if (Found != Cells_By_Key.end())
    for (const uint16_t Cell : Found->second)
      if (Cell != Id && Cell_Place[Cell - 1u] == Place) return true;
  // ... the others asked (warp points take no orders).
  for (const uint16_t Cell : Other_Cells_At(static_cast<uint8_t>(Place >> 8), static_cast<uint8_t>(Place & 255))) {
    // The orders of these objects are not compared, only owner and ability to take orders. This
    // can give a true without a real match, but does not miss one.
    const TSpace_Object* X = Get_Object(Cell);
    if (Cell != Id && X != nullptr && X->Get_Owner() == Owner && X->Can_Take_Orders()) return true;
  }
  return false;
}

// Files the cell under the object's present place and kind, and takes it out of where it was filed
// before. The old place comes from Cell_Place, so this works after the object's own fields have
// already changed.
void TSpace_Object_List::Note_Place(uint16_t Id) {
  const TSpace_Object& Object = *Items[Id - 1u].Object;
  const uint16_t Now = Place_Of(Object);
  // Reporting is tested first, so a warp point that reports its changes is filed as reporting and
  // does not appear in the warp point list.
  const uint8_t Kind = Object.Reports_Sight_Changes() ? Kind_Reporting
                       : Object.Is_Warp_Point()       ? Kind_Warp_Point
                                                      : Kind_Other;
  // Both sector tables are sized together, so checking one of them is enough.
  if (Sector_Cells.empty()) {
    Sector_Cells.resize(size_t{256} * 256);
    Sector_Other_Cells.resize(size_t{256} * 256);
  }
  // The stamp moves even if the object turns out to be filed correctly already, since the cell may
  // hold a different object than before.
  Note_Place_Change(Now);
  // New cells must be noted in ascending order without gaps. A skipped id would get this place in
  // Cell_Place without being in any bucket. The new id is the highest so far, so appending it
  // keeps the buckets sorted.
  if (Cell_Place.size() < Id) {
    // A new last cell: it goes at the end of its buckets.
    Cell_Place.resize(Id, Now);
    Cell_Kind.resize(Id, Kind);
    System_Cells[Now >> 8].push_back(Id);
    Sector_Cells[Now].push_back(Id);
    if (Kind == Kind_Other) Sector_Other_Cells[Now].push_back(Id);
    if (Kind == Kind_Warp_Point) System_Warp_Point_Cells[Now >> 8].push_back(Id);
    return;
  }
  uint16_t& Filed = Cell_Place[Id - 1u];
  uint8_t& Filed_Kind = Cell_Kind[Id - 1u];
  if (Filed == Now && Filed_Kind == Kind) return;
  if (Filed != Now) {
    // The sector that was left has changed as well, so its stamp must move too or its summary
    // would still include the object.
    Note_Place_Change(Filed);
    // The damage count moves along with the object. Note_Reported_State later adjusts the count at
    // the new place, so leaving it at the old one would put both sectors out of step.
    if (Id <= Cell_Damaging.size() && Cell_Damaging[Id - 1u] != 0) {
      --Damaging_At[Filed];
      ++Damaging_At[Now];
    }
    // A move within one system leaves the system's list as it is. From place 788 to 800, for
    // example, the high byte stays 3 and only the sector buckets change.
    if (Filed >> 8 != Now >> 8) {
      Unfile_Cell(System_Cells[Filed >> 8], Id);
      File_Cell(System_Cells[Now >> 8], Id);
    }
    Unfile_Cell(Sector_Cells[Filed], Id);
    File_Cell(Sector_Cells[Now], Id);
  }
  // The kind lists are left by the old kind and place and entered by the new ones. This has to
  // come before Filed and Filed_Kind are overwritten below, as both are references into the
  // tables.
  if (Filed_Kind == Kind_Other) Unfile_Cell(Sector_Other_Cells[Filed], Id);
  if (Filed_Kind == Kind_Warp_Point) Unfile_Cell(System_Warp_Point_Cells[Filed >> 8], Id);
  if (Kind == Kind_Other) File_Cell(Sector_Other_Cells[Now], Id);
  if (Kind == Kind_Warp_Point) File_Cell(System_Warp_Point_Cells[Now >> 8], Id);
  Filed = Now;
  Filed_Kind = Kind;
}

// Brings all tables up to date for one cell, after its object was put in, replaced, cleared or
// assigned to. Note_Place comes first because the two calls after it use the cell's filed place.
void TSpace_Object_List::Note_Cell(uint16_t Id) {
  TSpace_Object& Object = *Items[Id - 1u].Object;
  Object.Registry = this;
  Object.Registry_Cell = Id;
  Note_Place(Id);
  Note_Reported_State(Id);
  Note_First_Order(Id);
  // Unused_Cells is a set of ids that Add_Object can take again. Entries are corrected here, so
  // calling this twice for the same cell does no harm.
  if (Object.Is_Unused())
    Unused_Cells.insert(Id);
  else
    Unused_Cells.erase(Id);
}

// Rebuilds the tables from nothing. Going up from 1 gives Note_Place its new cells in the order it
// needs.
void TSpace_Object_List::Note_All_Cells() {
  Unused_Cells.clear();
  Clear_Place_Index();
  for (int32_t I = 1; I <= Count(); ++I) Note_Cell(static_cast<uint16_t>(I));
}

TSpace_Object_Range TSpace_Object_List::Objects() const { return TSpace_Object_Range(*this, nullptr); }
TSpace_Object_Range TSpace_Object_List::Objects(const TWordList& Ids) const { return TSpace_Object_Range(*this, &Ids); }

// The last position is fixed when the range is made, so objects appended during a walk are not
// visited. A list of ids is kept by pointer and must outlive the range.
TSpace_Object_Range::TSpace_Object_Range(const TSpace_Object_List& Registry, const TWordList* Ids)
    : Registry(&Registry), Ids(Ids), Last(Ids != nullptr ? Ids->Count() : Registry.Count()) {}

// Moves Position to the next entry that has an object and leaves it there, so the caller must step
// past it before asking again. Entries for which the registry finds no object are passed over.
TSpace_Object* TSpace_Object_Range::Skip(int32_t& Position) const {
  for (; Position <= Last; ++Position) {
    const auto Id = static_cast<uint16_t>(Ids != nullptr ? Ids->Get(Position) : Position);
    if (TSpace_Object* Found = Registry->Get_Object(Id)) return Found;
  }
  return nullptr;
}

// Without a lookup function there is no owner to be found, and the result is null.
TEmpire* TSpace_Object_List::Look_Up_Owner(uint8_t Owner) const {
  return Owner_Lookup ? Owner_Lookup(Owner) : nullptr;
}

uint32_t TSpace_Object_List::Next_Generation() {
  // 0 marks the null handle; a wrap past it starts at 1 again.
  if (++Generation_Counter == 0) Generation_Counter = 1;
  return Generation_Counter;
}

// Appends a copy and returns its index counted from 0, one less than its id, or -1 when the
// registry is full. The caller's object is not taken over.
int32_t TSpace_Object_List::Append_Copy(const TSpace_Object& Object) {
  if (Count() >= Max_Space_Objects) return -1;
  std::unique_ptr<TSpace_Object> Copy = Object.New_Instance();
  const auto Id = static_cast<uint16_t>(Count() + 1);
  Copy->Assign(Object, Id);
  Items.push_back(TCell{std::move(Copy), Next_Generation()});
  Note_Cell(Id);
  return Count() - 1;
}

// Stores a copy of the object in a free cell or a new one, and returns its id, or 0 if there is no
// room. With unused cells {4, 9} and the object in 4 back in play, 4 is dropped from the set and
// the copy goes into 9.
uint16_t TSpace_Object_List::Add_Object(const TSpace_Object& Object, bool No_Refresh) {
  // The lowest known unused cell; entries whose object was put back into
  // play since are dropped on the way.
  uint16_t Id = 0;
  while (Id == 0 && !Unused_Cells.empty()) {
    const uint16_t Candidate = *Unused_Cells.begin();
    if (Items[Candidate - 1u].Object->Is_Unused())
      Id = Candidate;
    else
      Unused_Cells.erase(Unused_Cells.begin());
  }
  if (Id != 0) {
    std::unique_ptr<TSpace_Object> Copy = Object.New_Instance();
    Copy->Assign(Object, Id);
    TCell& Cell = Items[Id - 1u];
    // The cleared object that was in the cell is destroyed here, so a plain pointer to it is no
    // longer valid. The new generation below makes handles to it fail as well.
    Cell.Object = std::move(Copy);
    Cell.Generation = Next_Generation();
    Cell.Object->Update_Derived();
  } else {
    if (Append_Copy(Object) < 0) return 0;  // every id is taken
    Id = static_cast<uint16_t>(Count());
    Items.back().Object->Update_Derived();
  }
  // Noted after Update_Derived, so that the tables hold the values it leaves behind. For an
  // appended cell this is the second call, as Append_Copy has already noted it once.
  Note_Cell(Id);
  if (!No_Refresh && Object.System != 0) System_List().Update_System(Object.System);
  return Id;
}

// Clears the object but keeps it in its cell, so no id shifts and Count() stays the same. The
// system list is not updated here; a caller that needs this does it afterwards, as
// Remove_Empire_Objects does.
void TSpace_Object_List::Remove_Object(uint16_t Id) {
  TSpace_Object* Object = Get_Object(Id);
  if (!Object) return;
  // Fetched before Clear, since a cleared object can no longer be relied on to name its owner. The
  // queues are refreshed at the end, when the object is already out of play.
  TEmpire* Empire = Object->Get_Owner_Empire();
  // The object leaves its fleet while its fields are still intact, with the fleets updated and its
  // orders cleared.
  Object->Set_Fleet(0, true, true);
  Object->Clear();
  // Handles given out for the removed object stop matching at once, not only when the cell is used
  // again.
  Items[Id - 1u].Generation = Next_Generation();
  Note_Cell(Id);
  if (Empire) Empire->Construction_Queues->Refresh();
}

// --- handles -----------------------------------------------------------------------------------------

TSpace_Object_Handle TSpace_Object_List::Get_Handle(uint16_t Id) const {
  // An id outside the registry gives the null handle, which Get_Object turns into a null pointer.
  if (Id == 0 || Id > Count()) return {};
  return {Id, Items[Id - 1u].Generation};
}

// The generation must match as well as the id. A handle with id 7 and generation 12 gives null
// once cell 7 has moved on to generation 30, even though an object is there.
TSpace_Object* TSpace_Object_List::Get_Object(const TSpace_Object_Handle& Handle) const {
  if (Handle.Is_Null() || Handle.Id > Count()) return nullptr;
  const TCell& Cell = Items[Handle.Id - 1u];
  return Cell.Generation == Handle.Generation ? Cell.Object.get() : nullptr;
}

// --- streams --------------------------------------------------------------------------------------------

bool TSpace_Object_List::Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const {
  bool Result = true;
  if (Player_Update) {
    // The changed objects are gathered first because their number is written ahead of the entries.
    std::vector<const TSpace_Object*> Changed;
    for (const TCell& Cell : Items)
      if (Cell.Object->Get_Owner() == Current_Player && Cell.Object->Changed) Changed.push_back(Cell.Object.get());
    Write_Word(Writer, static_cast<uint16_t>(Changed.size()));
    for (const TSpace_Object* Object : Changed) {
      // The entries pick out single objects, so each needs its id in front. In the full format the
      // registry writes no id, because the position of a record decides it.
      Write_Word(Writer, Object->Id);
      Write_Byte(Writer, Object->Get_Object_Type());
      // A failed record makes the result false but does not stop the loop; the remaining records
      // are still attempted.
      if (!Object->Write_To_Stream(Writer, false, true)) Result = false;
    }
    return Result;
  }
  // The count has to come first, so the objects are walked twice with the same filter. If the two
  // conditions differed, the reader would stop early or run past the last record.
  int32_t Written = 0;
  for (TSpace_Object* Object : Objects())
    if (!Map_Only || Is_Map_Feature(*Object)) ++Written;
  Write_Word(Writer, static_cast<uint16_t>(Written));
  for (TSpace_Object* Object : Objects()) {
    // Read_Full numbers records by position, so if only ids 1, 4 and 9 are written, they are read
    // back as 1, 2 and 3.
    if (Map_Only && !Is_Map_Feature(*Object)) continue;
    Write_Byte(Writer, Object->Get_Object_Type());
    if (!Object->Write_To_Stream(Writer, Map_Only, false)) Result = false;
  }
  return Result;
}

// Reads either a full registry or one player's update, and reports failure through the result and
// Read_Error instead of letting an Exception out. The second argument is not used.
bool TSpace_Object_List::Read_From_Stream(TStream_Reader& Reader, bool, bool Player_Update) {
  Read_Error.clear();
  // It stays 0 during a player update, whose messages name the entry themselves. A full read
  // counts it up, so the handler below can say which object failed.
  Reading_Record = 0;
  bool Result;
  try {
    if (Player_Update) {
      // The live objects stay where they are (and keep their generation):
      // they take the fields read.
      TStaged_Objects Staged;
      // The whole update is read into copies before a live object is touched, so a bad entry
      // halfway leaves the registry as it was.
      Read_Player_Update(Reader, Current_Player, Staged);
      for (auto& [Id, Copy] : Staged) {
        // An id gets into Staged only if a live object was found for it, so the lookup does not
        // give null here.
        Get_Object(Id)->Assign(*Copy, Id);
        // The fields read may include a new place, owner or order, so the cell has to be filed
        // again.
        Note_Cell(Id);
      }
      Result = true;
    } else {
      Result = Read_Full(Reader);
    }
  } catch (const Exception& Error) {
    Read_Error = Reading_Record > 0 ? "object " + std::to_string(Reading_Record) + ": " + Error.Message()
                                    : Error.Message();
    Result = false;
  }
  // The systems are updated only after a successful read, when the new objects are in their cells
  // and the tables are in order.
  if (Result) System_List().Update_All_Systems();
  return Result;
}

// Any bad record ends the read: reading on after it would shift every later
// id or take the rest of the stream for garbage.
bool TSpace_Object_List::Read_Full(TStream_Reader& Reader) {
  const uint16_t Record_Count = Read_Word(Reader);
  // The count is checked before memory is reserved for it. A count of 1000, for instance, calls
  // for at least 6000 bytes of records.
  Reader.Check_Count(Record_Count, Min_Full_Record_Bytes);
  std::vector<TCell> Fresh;
  Fresh.reserve(Record_Count);
  for (int32_t N = 1; N <= Record_Count; ++N) {
    Reading_Record = N;
    const uint8_t Type_Code = Read_Byte(Reader);
    std::unique_ptr<TSpace_Object> Read = Create_Space_Object(Type_Code);
    if (!Read) {
      Read_Error = "object " + std::to_string(N) + ": unknown type " + std::to_string(Type_Code);
      return false;
    }
    if (!Read->Read_From_Stream(Reader, false)) {
      Read_Error = "object " + std::to_string(N) + " of type " + std::to_string(Type_Code) + " could not be read";
      return false;
    }
    // The cell gets a copy, as every addition does: its id is its position.
    std::unique_ptr<TSpace_Object> Copy = Read->New_Instance();
    Copy->Assign(*Read, static_cast<uint16_t>(N));
    // Generation 0 only fills the field for now. Real numbers are given out after the swap, so a
    // failed read uses none up.
    Fresh.push_back(TCell{std::move(Copy), 0});
  }
  // Only now, with all records read, are the old objects replaced; an earlier return or exception
  // leaves them untouched. After the swap, Fresh holds the old objects and destroys them when the
  // function ends.
  Items.swap(Fresh);
  // The old objects must not reach this registry while they are being destroyed, as their cell
  // numbers now belong to the new ones.
  for (TCell& Cell : Fresh) Cell.Object->Registry = nullptr;  // out of the registry now
  for (TCell& Cell : Items) Cell.Generation = Next_Generation();
  Note_All_Cells();
  return true;
}

// Changes nothing in the registry; the results go into Staged. A failed entry is thrown again with
// its number, for example "entry 3: object 12 does not exist".
void TSpace_Object_List::Read_Player_Update(TStream_Reader& Reader, uint8_t Player, TStaged_Objects& Staged) const {
  const uint16_t Record_Count = Read_Word(Reader);
  Reader.Check_Count(Record_Count, Min_Update_Record_Bytes);
  const bool Has_Type_Bytes = File_Version_At_Least("0.41");
  for (int32_t N = 1; N <= Record_Count; ++N) {
    try {
      Read_Update_Record(Reader, Player, Has_Type_Bytes, Staged);
    } catch (const Exception& Error) {
      throw EReadError("entry " + std::to_string(N) + ": " + Error.Message());
    }
  }
}

void TSpace_Object_List::Read_Update_Record(TStream_Reader& Reader, uint8_t Player, bool Has_Type_Bytes,
                                            TStaged_Objects& Staged) const {
  const uint16_t Id = Read_Word(Reader);
  TSpace_Object* Live = Get_Object(Id);
  // Files before version 0.41 have no type byte here, so the type comes from the live object. If
  // there is none, the layout of the record is unknown and reading cannot go on.
  uint8_t Type_Code;
  if (Has_Type_Bytes)
    Type_Code = Read_Byte(Reader);
  else if (Live)
    Type_Code = Live->Get_Object_Type();
  else
    throw EReadError("object " + std::to_string(Id) + " does not exist");
  // An entry for an object that is missing or belongs to someone else must still be read to get
  // past its bytes. It goes into an object that is thrown away at the end.
  std::unique_ptr<TSpace_Object> Discard;
  TSpace_Object* Target;
  if (Live && Live->Get_Owner() == Player) {
    // The player's own object cannot change its type through an update, since the fields are read
    // into a copy of the live one.
    if (Type_Code != Live->Get_Object_Type())
      throw EReadError("object " + std::to_string(Id) + " is not of type " + std::to_string(Type_Code));
    // A second entry for the same id finds the copy made by the first and builds on it. A new copy
    // starts with the live fields, so whatever the record leaves out keeps its value.
    std::unique_ptr<TSpace_Object>& Copy = Staged[Id];
    if (!Copy) {
      Copy = Live->New_Instance();
      Copy->Assign(*Live, Id);
    }
    Target = Copy.get();
  } else {
    Discard = Create_Space_Object(Type_Code);
    if (!Discard) throw EReadError("unknown type " + std::to_string(Type_Code));
    Target = Discard.get();
  }
  if (!Target->Read_From_Stream(Reader, true))
    throw EReadError("object " + std::to_string(Id) + " could not be read");
}

// --- queries -------------------------------------------------------------------------------------------------

bool TSpace_Object_List::Name_Exists(const std::string& Name) const {
  for (TSpace_Object* Object : Objects())
    if (Object->Get_Name() == Name) return true;
  return false;
}

void TSpace_Object_List::Get_Objects_In_System(TWordList& Ids, uint8_t System) const {
  // The index is exact (every move passes Note_Place) and a cell's object
  // carries the cell's id, so the cells are the answer: no object is read.
  Ids.Clear();
  for (uint16_t Cell : System_Cells[System]) Ids.Add(Cell);
}

void TSpace_Object_List::Get_Objects_At(TWordList& Ids, uint8_t System, uint8_t Sector) const {
  Ids.Clear();
  for (const TSpace_Object* Object : Objects_At(System, Sector)) Ids.Add(Object->Id);
}

TSpace_Object_Place_Range TSpace_Object_List::Objects_At(uint8_t System, uint8_t Sector) const {
  return TSpace_Object_Place_Range(*this, System, Sector);
}

// The range points at the sector's own list of cells and does not copy it. If the object at
// position 0 of {3, 5, 8} moves away during a walk, 8 slides to position 1 and 5 is passed over,
// so collect the ids first when objects may move.
TSpace_Object_Place_Range::TSpace_Object_Place_Range(const TSpace_Object_List& Registry, uint8_t System,
                                                     uint8_t Sector)
    : Registry(&Registry), Cells(&Registry.Cells_At(System, Sector)), System(System), Sector(Sector) {}

TSpace_Object* TSpace_Object_Place_Range::Skip(size_t& Position) const {
  for (; Position < Cells->size(); ++Position) {
    TSpace_Object* Found = Registry->Get_Object((*Cells)[Position]);
    // The object's own location is compared again, so a cell whose object is no longer in the
    // sector is skipped.
    if (Found != nullptr && Found->Is_At(System, Sector)) return Found;
  }
  return nullptr;
}

// The tables do not exist until the first object is placed. The shared empty list gives callers a
// valid reference even then.
const std::vector<uint16_t>& TSpace_Object_List::Cells_At(uint8_t System, uint8_t Sector) const {
  static const std::vector<uint16_t> None;
  if (Sector_Cells.empty()) return None;
  return Sector_Cells[static_cast<size_t>(System) << 8 | Sector];
}

const std::vector<uint16_t>& TSpace_Object_List::Other_Cells_At(uint8_t System, uint8_t Sector) const {
  static const std::vector<uint16_t> None;
  if (Sector_Other_Cells.empty()) return None;
  return Sector_Other_Cells[static_cast<size_t>(System) << 8 | Sector];
}

// Gathers the cells in a sector whose objects do not report their changes, so that a caller can
// ask them directly. Warp points are listed by system, so those in other sectors are filtered out
// by place.
void TSpace_Object_List::Get_Unreported_Cells_At(uint8_t System, uint8_t Sector, std::vector<uint16_t>& Cells) const {
  Cells = Other_Cells_At(System, Sector);
  const uint16_t Place = static_cast<uint16_t>(System << 8 | Sector);
  bool Added = false;
  for (const uint16_t Id : System_Warp_Point_Cells[System])
    if (Cell_Place[Id - 1u] == Place) {
      Cells.push_back(Id);
      Added = true;
    }
  // Warp points were added behind the others, so {4, 9} with warp point 6 stands as {4, 9, 6} and
  // needs sorting to give {4, 6, 9}.
  if (Added) std::sort(Cells.begin(), Cells.end());
}

// Returns the stored summary of a sector and sums it anew only if the sector's stamp has moved
// since. Objects that do not report are not included; Get_Unreported_Cells_At lists those.
const TSector_Sight_Summary& TSpace_Object_List::Get_Sight_Summary(uint8_t System, uint8_t Sector) const {
  static const TSector_Sight_Summary Empty;
  const size_t Place = static_cast<size_t>(System) << 8 | Sector;
  if (Place_Version.empty()) return Empty;  // nothing was ever placed
  if (Summary_Slot.empty()) Summary_Slot.resize(size_t{256} * 256);
  // Slots hold the summary's position plus 1, so 0 can mean that there is none yet. Only sectors
  // that someone asks about take up a summary.
  if (Summary_Slot[Place] == 0) {
    Summaries.emplace_back();
    Summary_Slot[Place] = static_cast<uint32_t>(Summaries.size());
  }
  TSector_Sight_Summary& Summary = Summaries[Summary_Slot[Place] - 1u];
  if (Summary.Version == Place_Version[Place]) return Summary;
  Summary.Version = Place_Version[Place];
  // Least_Concealment is not reset along with this. A row in it counts only if its owner's bit is
  // set here, and the row is filled afresh when the bit is first set.
  Summary.Armed_Owners = 0;
  Summary.Unsummed.clear();
  // Taken from what the reporting objects here last reported, kept by
  // cell: sectors that just changed are summed anew often, and their
  // crowds of ships are not read.
  for (const uint16_t Cell : Cells_At(System, Sector)) {
    if (Cell_Kind[Cell - 1u] != Kind_Reporting) continue;  // in Other_Cells_At, or a warp point
    const TReported_Sight& Sight = Cell_Sight[Cell - 1u];
    // These objects do not use the sector's concealment, so one figure per owner cannot stand for
    // them. They are listed for the caller to look at one by one.
    if (Sight.Has(TReported_Sight::Own_Concealment_Only)) {
      Summary.Unsummed.push_back(Cell);
      continue;
    }
    const uint8_t Owner = Table_Owner(Cell_Owner[Cell - 1u]);
    if (Owner == 0 || !Sight.Has(TReported_Sight::Armed)) continue;
    TSensor_Levels& Least = Summary.Least_Concealment[Owner];
    if ((Summary.Armed_Owners & 1u << Owner) == 0) {
      Summary.Armed_Owners |= 1u << Owner;
      // Starts from 255 so that the first object's levels replace it. Two armed ships with
      // concealment 3 and 1 against the same sensor kind leave 1.
      Least.fill(255);
    }
    for (uint8_t Kind = 1; Kind <= Sensor_Kind_Count; ++Kind) Least[Kind] = std::min(Least[Kind], Sight.Concealment[Kind]);
  }
  return Summary;
}

void TSpace_Object_List::Get_Empire_Order_Holders(uint8_t Empire, TWordList& Ids) const {
  Ids.Clear();
  std::vector<TSpace_Object*> Own;
  Get_Empire_Objects(Empire, Own);
  for (TSpace_Object* Each : Own) {
    TSpace_Object& Object = *Each;
    // A planet that takes no orders itself still counts if its colony has an order list.
    if (Object.Can_Take_Orders() || Colony_Orders_Of(Object)) Ids.Add(Object.Id);
  }
}

void TSpace_Object_List::Get_Empire_Order_Takers_With_Ability(uint8_t Empire, TWordList& Ids,
                                                               int32_t Ability_Type) const {
  Ids.Clear();
  std::vector<TSpace_Object*> Own;
  Get_Empire_Objects(Empire, Own);
  for (TSpace_Object* Each : Own) {
    TSpace_Object& Object = *Each;
    if (!Object.Can_Take_Orders()) continue;
    const TAbilities_Base* Abilities = Object.Get_Abilities();
    if (Abilities && Abilities->Has_Ability(Ability_Type)) Ids.Add(Object.Id);
  }
}

// Returns the match with the lowest id, or 0 if the empire has none.
uint16_t TSpace_Object_List::Find_Empire_Object_Of_Type(uint8_t Empire, uint8_t Type_Code) const {
  for (TSpace_Object* Object : Objects())
    if (Object->Get_Owner() == Empire && Object->Get_Object_Type() == Type_Code) return Object->Id;
  return 0;
}

void TSpace_Object_List::Get_Empire_Repair_Objects(uint8_t Empire, TWordList& Ids) const {
  Ids.Clear();
  std::vector<TSpace_Object*> Own;
  Get_Empire_Objects(Empire, Own);
  for (TSpace_Object* Each : Own) {
    TSpace_Object& Object = *Each;
    TAbilities_Base* Abilities = nullptr;
    TPlanet_Owner* Colony = Object.Is_Colonized() ? Object.Get_Planet_Owner() : nullptr;
    // A colony's own abilities take the place of the planet's here. The object's abilities are
    // used only when there is no colony.
    Abilities = Colony ? Colony->Abilities.get() : Object.Get_Abilities();
    if (Abilities && Abilities->Get_Component_Repair() > 0) Ids.Add(Object.Id);
  }
}

void TSpace_Object_List::Get_Empire_Cloaked_Queue_Holders(uint8_t Empire, TWordList& Ids) const {
  Ids.Clear();
  std::vector<TSpace_Object*> Own;
  Get_Empire_Objects(Empire, Own);
  for (TSpace_Object* Each : Own) {
    TSpace_Object& Object = *Each;
    if (Object.Get_Construction_Queue() && Object.Is_Cloaked()) Ids.Add(Object.Id);
  }
}

void TSpace_Object_List::Get_Movable_Objects(TWordList& Ids, uint8_t Day) const {
  Ids.Clear();
  for (TSpace_Object* Object : Objects())
    if (Object->Can_Move(Day)) Ids.Add(Object->Id);
}

void TSpace_Object_List::Get_Owned_Order_Takers(TWordList& Ids) const {
  Ids.Clear();
  for (TSpace_Object* Object : Objects())
    if (Object->Get_Owner() != 0 && Object->Can_Take_Orders()) Ids.Add(Object->Id);
}

void TSpace_Object_List::Get_Owned_Colonies(TWordList& Ids) const {
  Ids.Clear();
  for (TSpace_Object* Object : Objects())
    if (Object->Get_Owner() != 0 && Object->Is_Colonized()) Ids.Add(Object->Id);
}

void TSpace_Object_List::Get_Stars(TWordList& Ids) const {
  Ids.Clear();
  for (TSpace_Object* Object : Objects())
    if (Object->Get_Object_Type() == Object_Type_Star) Ids.Add(Object->Id);
}

void TSpace_Object_List::Get_Warp_Points(TWordList& Ids) const {
  Ids.Clear();
  for (TSpace_Object* Object : Objects())
    if (Object->Get_Object_Type() == Object_Type_Warp_Point) Ids.Add(Object->Id);
}

void TSpace_Object_List::Get_Empire_Order_Takers(uint8_t Empire, TWordList& Ids) const {
  Ids.Clear();
  std::vector<TSpace_Object*> Own;
  Get_Empire_Objects(Empire, Own);
  for (TSpace_Object* Object : Own)
    if (Object->Can_Take_Orders()) Ids.Add(Object->Id);
}

void TSpace_Object_List::Get_Empire_Damaged_Order_Takers(uint8_t Empire, TWordList& Ids) const {
  Ids.Clear();
  std::vector<TSpace_Object*> Own;
  Get_Empire_Objects(Empire, Own);
  for (TSpace_Object* Each : Own) {
    const TSpace_Object& Object = *Each;
    if (Object.Can_Take_Orders() && Object.Get_Damaged_Component_Count() > 0)
      Ids.Add(Object.Id);
  }
}

// Collects the empire's objects in id order. The kept owner rules out most foreign cells without
// reading the object; cells with an unknown owner are asked. The result is a list of plain
// pointers, good as long as the objects stay in their cells.
void TSpace_Object_List::Get_Empire_Objects(uint8_t Empire, std::vector<TSpace_Object*>& Found) const {
  Found.clear();
  const auto Last = static_cast<uint16_t>(Count());
  // With 65535 objects the 16-bit id would wrap to 0 after the last one and still be below Last,
  // so the test for 0 ends the loop.
  for (uint16_t Id = 1; Id <= Last && Id != 0; ++Id) {
    const uint8_t Reported = Get_Reported_Owner(Id);
    if (Reported != Unknown_Owner && Reported != Empire) continue;
    TSpace_Object* Object = Items[Id - 1u].Object.get();
    // The object itself has the last word on its owner, whatever the table says.
    if (Object != nullptr && Object->Get_Owner() == Empire) Found.push_back(Object);
  }
}

void TSpace_Object_List::Get_Empire_Candidates(const TWordList& Ids, uint8_t Empire, bool With_Ships,
                                               std::vector<TSpace_Object*>& Found) const {
  Found.clear();
  Walk_Empire_Candidates(Ids, Empire, With_Ships, [&](TSpace_Object* Object) { Found.push_back(Object); });
}

void TSpace_Object_List::Get_Empire_Maintenance(uint8_t Empire, TResource_Amounts& Amounts) const {
  TResource_Amounts Without{};
  Get_Empire_Maintenance_Both(Empire, Amounts, Without);
}

void TSpace_Object_List::Get_Empire_Maintenance_Without_Colony_Ships(uint8_t Empire,
                                                                    TResource_Amounts& Amounts) const {
  TResource_Amounts All{};
  Get_Empire_Maintenance_Both(Empire, All, Amounts);
}

// Works out both totals in one walk. The two functions above each call this and drop the total
// they do not need.
void TSpace_Object_List::Get_Empire_Maintenance_Both(uint8_t Empire, TResource_Amounts& All,
                                                     TResource_Amounts& Without_Colony_Ships) const {
  // This needs a name so that it lives until the function returns. An unnamed temporary would be
  // gone before the walk begins.
  const TShip_Ability_Memo Memo;
  TEmpire_Maintenance_Sum Sum(Empire);
  std::vector<TSpace_Object*> Own;
  Get_Empire_Objects(Empire, Own);
  for (TSpace_Object* Object : Own) Sum.Add(*Object);
  All = Sum.All;
  Without_Colony_Ships = Sum.Without_Colony_Ships;
}

// Objects with design abilities share one cost per design and system, so a crowd of equal ships is
// worked out once. The cost must not depend on anything else about such an object while the sum is
// in use.
TResource_Amounts TEmpire_Maintenance_Sum::Cost_Of(TSpace_Object& Object) {
  if (!Has_Design_Abilities(Object)) return Object.Get_Maintenance_Cost();
  // Design 5 in system 3 gives 5 * 256 + 3 = 1283. The empire is not part of the key because one
  // sum serves one empire.
  const uint32_t Key = uint32_t{Object.Get_Design_Id()} << 8 | Object.System;
  const auto Found = Known.find(Key);
  if (Found != Known.end()) return Found->second;
  const TResource_Amounts Cost = Object.Get_Maintenance_Cost();
  Known.emplace(Key, Cost);
  return Cost;
}

// Returns what the object costs, or zeros without touching the totals if it belongs to another
// empire.
TResource_Amounts TEmpire_Maintenance_Sum::Add(TSpace_Object& Object) {
  if (Object.Get_Owner() != Empire) return TResource_Amounts{};
  const TResource_Amounts Cost = Cost_Of(Object);
  Add_Amounts(All, Cost);
  const TVehicle_Size* Size = Object.Get_Vehicle_Size();
  // Only a hull that requires a percentage of colony modules is left out of the second total. An
  // object without a vehicle size goes into both.
  if (Size == nullptr || Size->Size_Requirements.Pct_Colony_Mods <= 0) Add_Amounts(Without_Colony_Ships, Cost);
  return Cost;
}

int32_t TSpace_Object_List::Count_Empire_Ships(uint8_t Empire) const {
  int32_t Result = 0;
  std::vector<TSpace_Object*> Own;
  Get_Empire_Objects(Empire, Own);
  for (TSpace_Object* Each : Own) {
    const TSpace_Object& Object = *Each;
    if (Object.Can_Have_Construction() && Object.Counts_As_Ship()) ++Result;
  }
  return Result;
}

int32_t TSpace_Object_List::Count_Empire_Units_In_Space(uint8_t Empire) const {
  int32_t Result = 0;
  for (TSpace_Object* Each : Objects()) {
    TSpace_Object& Object = *Each;
    if (Object.Get_Owner() != Empire || !Object.Is_Unit_Group()) continue;
    if (const TUnit_List* Units = Object.Get_Units()) Add_To(Result, Units->Get_Unit_Count());
  }
  return Result;
}

int32_t TSpace_Object_List::Count_Bases_At(uint8_t Empire, uint8_t System, uint8_t Sector, bool Count_Them) const {
  if (!Count_Them) return 0;
  int32_t Result = 0;
  for (TSpace_Object* Each : Objects()) {
    const TSpace_Object& Object = *Each;
    if (Object.Get_Owner() != Empire || !Object.Is_At(System, Sector) || !Object.Counts_As_Ship()) continue;
    const TVehicle_Size* Size = Object.Get_Vehicle_Size();
    // Counts as a base if it cannot take orders, or if its hull is marked as one. The first test
    // covers objects without a vehicle size.
    if (!Object.Can_Take_Orders() || (Size && Size->Is_Base())) ++Result;
  }
  return Result;
}

void TSpace_Object_List::Count_Empire_Design_Types(uint8_t Empire, bool Cargo_Only,
                                                  TDesign_Type_Counts& Counts) const {
  Counts.fill(0);
  // Each unit list is counted into a zeroed array of its own and then added, so the totals from
  // earlier objects are kept whatever the list does with the array. Totals are 16 bits wide and
  // wrap past 65535.
  auto Add_Units = [&Counts](const TUnit_List& Units) {
    TDesign_Type_Counts Of_List{};
    Units.Count_By_Design_Type(Of_List);
    for (int32_t T = 1; T <= Design_Type_Count; ++T) Counts[T] = static_cast<uint16_t>(Counts[T] + Of_List[T]);
  };
  for (TSpace_Object* Each : Objects()) {
    TSpace_Object& Object = *Each;
    if (Object.Get_Owner() != Empire) continue;
    const uint16_t Type = Object.Get_Design_Type_Id();
    if (!Cargo_Only && Type > 0) {
      // A unit group counts by the units in it, not as one object. For other objects, a type above
      // Design_Type_Count is ignored, as it has no entry in the table.
      if (Object.Is_Unit_Group()) {
        if (const TUnit_List* Units = Object.Get_Units()) Add_Units(*Units);
      } else if (Type <= Design_Type_Count) {
        Counts[Type] = static_cast<uint16_t>(Counts[Type] + 1);
      }
    }
    // Carried units are counted in both modes; Cargo_Only leaves out just the objects themselves.
    TCargo* Cargo = Object.Get_Cargo();
    if (const TUnit_List* Units = Cargo ? Cargo->Get_Units() : nullptr) Add_Units(*Units);
  }
}

void TSpace_Object_List::Count_Empire_Vehicles(uint8_t Empire, TVehicle_Type_Counts& Units, TWordList& Sizes) const {
  Units.fill(0);
  Sizes.Clear();
  const int32_t Size_Count = Vehicle_Size_Count();
  // One entry for each vehicle size plus one at the end for objects that fit none. With 12 sizes,
  // entry 13 is the extra one.
  Sizes.Init_Zeros(Size_Count + 1);
  std::vector<TSpace_Object*> Own;
  Get_Empire_Objects(Empire, Own);
  for (TSpace_Object* Each : Own)
    if (!Each->Is_Mothballed()) Add_To_Vehicle_Counts(*Each, Size_Count, Units, Sizes);
}

// An object goes down exactly one of three paths: a unit group adds its units, an order taker with
// a hull adds to its size and its carried units by type, and the rest go into the extra last
// entry. Sizes must already have Size_Count + 1 entries.
void Add_To_Vehicle_Counts(TSpace_Object& Object, int32_t Size_Count, TVehicle_Type_Counts& Units, TWordList& Sizes) {
  const TUnit_List* Group_Units = Object.Is_Unit_Group() ? Object.Get_Units() : nullptr;
  const TVehicle_Size* Size = Object.Get_Vehicle_Size();
  if (Group_Units) {
    Group_Units->Add_Quantities_By_Type(Units);
  } else if (Object.Can_Take_Orders() && Size) {
    const int32_t Size_Id = Size->Id;
    Sizes.Put(Size_Id, static_cast<uint16_t>(Sizes.Get(Size_Id) + 1));
    TCargo* Cargo = Object.Get_Cargo();
    if (const TUnit_List* Carried = Cargo ? Cargo->Get_Units() : nullptr) Carried->Add_Quantities_By_Type(Units);
  } else {
    Sizes.Put(Size_Count + 1, static_cast<uint16_t>(Sizes.Get(Size_Count + 1) + 1));
  }
}

int32_t TSpace_Object_List::Count_Objects_Of_Design(uint16_t Design_Id) const {
  int32_t Result = 0;
  for (TSpace_Object* Object : Objects())
    if (Object->Get_Design_Id() == Design_Id) ++Result;
  return Result;
}

// Names are added behind those already in the list, which is not cleared first.
void TSpace_Object_List::Get_Object_Names_Of_Design(uint16_t Design_Id, std::vector<std::string>& Names) const {
  for (TSpace_Object* Object : Objects())
    if (Object->Get_Design_Id() == Design_Id) Names.push_back(Object->Get_Name());
}

// Units of a design can be in three places: the cargo of a ship or colony, the troops invading a
// colony, and a unit group in space. All three are looked at before the answer is no.
bool TSpace_Object_List::Is_Design_In_Use_By_Units(uint16_t Design_Id) const {
  for (TSpace_Object* Each : Objects()) {
    TSpace_Object& Object = *Each;
    if (Object.Is_Ship_Or_Colony()) {
      TCargo* Cargo = Object.Get_Cargo();
      const TUnit_List* Units = Cargo ? Cargo->Get_Units() : nullptr;
      if (Units && Units->Has_Design(Design_Id)) return true;
    }
    if (TPlanet_Owner* Colony = Object.Get_Planet_Owner()) {
      const TUnit_List* Units = Colony->Invading_Units.get();
      if (Units && Units->Has_Design(Design_Id)) return true;
    }
    if (Object.Is_Unit_Group()) {
      const TUnit_List* Units = Object.Get_Units();
      if (Units && Units->Has_Design(Design_Id)) return true;
    }
  }
  return false;
}

bool TSpace_Object_List::Empire_Has_Order_Taker(uint8_t Empire) const {
  for (TSpace_Object* Object : Objects())
    if (Object->Get_Owner() == Empire && Object->Can_Take_Orders()) return true;
  return false;
}

// Target_System 0 matches orders for any place, and Target_Id 0 any target. Ids is not cleared,
// and an object is added once for each order that matches, not once in all.
void TSpace_Object_List::Find_Objects_With_Order(TWordList& Ids, uint8_t Empire, uint8_t Op, uint8_t Target_System,
                                                 uint8_t Target_Sector, uint16_t Target_Id) const {
  for (TSpace_Object* Each : Objects()) {
    TSpace_Object& Object = *Each;
    if (Object.Get_Owner() != Empire || !Object.Can_Take_Orders()) continue;
    const TOrders_List* Orders = Object.Get_Orders();
    if (!Orders) continue;
    for (int32_t Position = 1; Position <= Orders->Count(); ++Position) {
      const TOrder& Order = *Orders->Get_Order(static_cast<uint16_t>(Position));
      if (Order.Op != Op) continue;
      if (Target_System != 0 && (Order.Target_System != Target_System || Order.Target_Sector != Target_Sector))
        continue;
      if (Target_Id != 0 && Order.Param_Word != Target_Id) continue;
      Ids.Add(Object.Id);
    }
  }
}

int32_t TSpace_Object_List::Count_Units_At(uint8_t Empire, uint8_t System, uint8_t Sector, uint8_t Type_Code) const {
  int32_t Result = 0;
  for (TSpace_Object* Each : Objects()) {
    TSpace_Object& Object = *Each;
    if (Object.Get_Owner() != Empire || !Object.Is_At(System, Sector) || Object.Get_Object_Type() != Type_Code)
      continue;
    if (const TUnit_List* Units = Object.Get_Units()) Add_To(Result, Units->Get_Unit_Count());
  }
  return Result;
}

namespace {

// One walk's remote mining: each sector is mined once, by the first of the
// empire's miners there.
class TRemote_Mining_Walk {
public:
  void Add(TSpace_Object& Object, bool Apply, TResource_Amounts& Amounts) {
    const TAbilities_Base* Abilities = Object.Get_Abilities();
    // Objects that cannot mine leave before the sector is marked, so they do not take the turn of
    // a real miner.
    if (!Abilities || !Abilities->Has_Remote_Resource_Generation()) return;
    // The two lists run in step: the same position in both gives one visited place.
    for (int32_t I = 1; I <= Visited_Systems.Count(); ++I)
      if (Visited_Systems.Get(I) == Object.System && Visited_Sectors.Get(I) == Object.Sector) return;
    Visited_Systems.Add(Object.System);
    Visited_Sectors.Add(Object.Sector);
    // The yield goes into its own zeroed array, so the object's mining does not see the total so
    // far. The sector stays marked even if nothing was mined.
    TResource_Amounts Mined{};
    Object.Mine_Remote_Resources(Apply, Mined);
    Add_Amounts(Amounts, Mined);
  }

private:
  TWordList Visited_Systems;
  TWordList Visited_Sectors;
};

// The points an object and its colony generate.
void Add_Object_Generated_Points(TSpace_Object& Object, TPoint_Amounts& Points) {
  // The object's own points and those of its colony are added together; one does not replace the
  // other.
  Add_Generated_Points(Object.Get_Abilities(), Points);
  if (Object.Is_Colonized())
    if (TPlanet_Owner* Colony = Object.Get_Planet_Owner()) Add_Generated_Points(Colony->Abilities.get(), Points);
}

}  // namespace

// With several miners in a sector, the one with the lowest id does the mining, since the objects
// come in id order. Apply is passed on to each miner, and Amounts starts again from zero.
void TSpace_Object_List::Get_Empire_Remote_Mining(uint8_t Empire, bool Apply, TResource_Amounts& Amounts) {
  const TShip_Ability_Memo Memo;
  Amounts.fill(0);
  TRemote_Mining_Walk Mining;
  std::vector<TSpace_Object*> Own;
  Get_Empire_Objects(Empire, Own);
  for (TSpace_Object* Object : Own) Mining.Add(*Object, Apply, Amounts);
}

void TSpace_Object_List::Get_Empire_Generated_Points(uint8_t Empire, TPoint_Amounts& Points) const {
  const TShip_Ability_Memo Memo;
  Points.fill(0);
  std::vector<TSpace_Object*> Own;
  Get_Empire_Objects(Empire, Own);
  for (TSpace_Object* Object : Own) Add_Object_Generated_Points(*Object, Points);
}

// Does the work of the two functions above in a single walk, for callers that need both. A new
// rule for mining or points belongs in the shared helpers, so that all three stay in step.
void TSpace_Object_List::Get_Empire_Mining_And_Points(uint8_t Empire, bool Apply, TResource_Amounts& Amounts,
                                                      TPoint_Amounts& Points) {
  const TShip_Ability_Memo Memo;
  Amounts.fill(0);
  Points.fill(0);
  TRemote_Mining_Walk Mining;
  std::vector<TSpace_Object*> Own;
  Get_Empire_Objects(Empire, Own);
  for (TSpace_Object* Object : Own) {
    Mining.Add(*Object, Apply, Amounts);
    Add_Object_Generated_Points(*Object, Points);
  }
}

// --- bulk actions ---------------------------------------------------------------------------------------------------

void TSpace_Object_List::Restore_Empire_Movement(uint8_t Empire) {
  for (TSpace_Object* Object : Objects())
    if (Object->Get_Owner() == Empire) Object->Restore_Movement();
}

void TSpace_Object_List::Restore_All_Movement() {
  for (TSpace_Object* Object : Objects()) Object->Restore_Movement();
}

void TSpace_Object_List::Try_Move_Step_All(uint8_t Phases) {
  for (TSpace_Object* Object : Objects())
    if (!Object->Is_Unused()) Object->Try_Move_Step(Phases);
}

void TSpace_Object_List::Clear_All_Movement_Fractions() {
  for (TSpace_Object* Object : Objects()) Object->Clear_Movement_Fraction();
}

void TSpace_Object_List::Drop_Leading_Seek_Orders() {
  for (TSpace_Object* Object : Objects()) {
    if (!Object->Can_Take_Orders()) continue;
    if (TOrders_List* Orders = Object->Get_Orders()) Orders->Remove_Leading_Seek();
  }
}

void TSpace_Object_List::Remove_Invalid_Target_Orders() {
  // Run every day, while seek-after orders are rare: queues without one
  // have nothing to remove.
  if (TOrders_List::Seek_After_Total() == 0) return;
  for (TSpace_Object* Each : Objects()) {
    TSpace_Object& Object = *Each;
    if (!Object.Can_Take_Orders()) continue;
    TOrders_List* Orders = Object.Get_Orders();
    // The total only shows that such an order exists somewhere. The count of each queue then
    // spares those that have none.
    if (Orders != nullptr && Orders->Seek_After_Count() > 0)
      Orders->Remove_Invalid_Target_Orders(Object.Get_Owner(), Object.Get_Object_Type() == Object_Type_Drone_Group);
  }
}

void TSpace_Object_List::Set_All_Orders_Done(bool Done) {
  for (TSpace_Object* Each : Objects()) {
    TSpace_Object& Object = *Each;
    TOrders_List* Orders = Object.Can_Take_Orders() ? Object.Get_Orders() : nullptr;
    // An object that takes no orders, or has no list, is tried through its colony, so colony
    // queues are marked too.
    if (!Orders) Orders = Colony_Orders_Of(Object);
    if (Orders) Orders->Set_Done(Done);
  }
}

void TSpace_Object_List::Resupply_Empire_At_Sectors(uint8_t Empire) {
  for (TSpace_Object* Object : Objects())
    if (Object->Get_Owner() == Empire) Object->Resupply_At_Sector();
}

void TSpace_Object_List::Use_Empire_Cloak_Supply(uint8_t Empire) {
  for (TSpace_Object* Object : Objects())
    if (Object->Get_Owner() == Empire) Object->Use_Cloak_Supply();
}

// Adds an entry to the owner's log, or does nothing if the owner number is not that of an existing
// empire. Call it before the object is removed, because name and place are read from it.
void Log_Drone_Out_Of_Supply(const TSpace_Object& Object) {
  const uint8_t Empire = Object.Get_Owner();
  TEmpire* Owner = Empire >= 1 && Empire <= Empire_Count ? Empires()[Empire] : nullptr;
  if (!Owner) return;
  const std::string Name = Object.Get_Name();
  Owner->Log->Add_Entry(Empire, Object.System, Object.Sector, Name + " Destroyed",
                        "Supply Minister: " + Name + " at " + Sector_Coordinates_Text(Object.Sector) + " of the " +
                            System_List().Get_System_Name(Object.System) +
                            " has run out of supply and has been destroyed, sire. ",
                        1, 12, false, 0, 24, 7, 0, 0);
}

void TSpace_Object_List::Destroy_Empire_Drones_Out_Of_Supply(uint8_t Empire) {
  // A removal clears its own cell only, and adds no object: the empire's
  // objects can be listed before the first one goes.
  std::vector<TSpace_Object*> Own;
  Get_Empire_Objects(Empire, Own);
  for (TSpace_Object* Each : Own) {
    TSpace_Object& Object = *Each;
    // Tested again at each object's turn, because the list was made before the first removal. The
    // pointers stay valid meanwhile, since removal clears an object without destroying it.
    if (Object.Get_Owner() != Empire || !Object.Is_Drone_Out_Of_Supply()) continue;
    Log_Drone_Out_Of_Supply(Object);
    Space_Object_List().Remove_Object(Object.Id);
  }
}

void TSpace_Object_List::Remove_Empire_Objects(uint8_t Empire) {
  // Going up by position is fine while removing, because removal does not shorten the list.
  for (int32_t I = 1; I <= Count(); ++I) {
    TSpace_Object& Object = *Items[static_cast<size_t>(I - 1)].Object;
    if (Object.Get_Owner() != Empire) continue;
    // Saved before the removal clears the object. System 0 has nothing to update.
    const uint8_t Was_In = Object.System;
    Remove_Object(Object.Id);
    if (Was_In != 0) System_List().Update_System(Was_In);
  }
}

void TSpace_Object_List::Release_Fleet_Members(uint8_t Empire, uint16_t Fleet_Id, bool Update_Fleets,
                                               bool Clear_Orders) {
  for (TSpace_Object* Object : Objects())
    if (Object->Get_Owner() == Empire && Object->Get_Fleet_Id() == Fleet_Id)
      Object->Set_Fleet(0, Update_Fleets, Clear_Orders);
}

void TSpace_Object_List::Set_Empire_Minister_Control(uint8_t Empire, bool On) {
  for (TSpace_Object* Object : Objects())
    if (Object->Get_Owner() == Empire) Object->Set_Minister_Control(On);
}

void TSpace_Object_List::Store_Empire_Previous_Locations(uint8_t Empire) {
  // The current place is stored as the previous one, so this has to run before the objects move.
  for (TSpace_Object* Object : Objects())
    if (Object->Get_Owner() == Empire) Object->Set_Previous_Location(Object->System, Object->Sector);
}

void TSpace_Object_List::Clear_All_Changed() {
  for (TSpace_Object* Object : Objects()) Object->Clear_Changed();
}

// Changes the design in retrofit orders by matching positions in the two lists. With old ids {4,
// 7} and new ids {10, 0}, an order for design 4 becomes one for 10 and an order for 7 is deleted.
// Designs that are not listed stay as they are.
void TSpace_Object_List::Remap_Retrofit_Designs(const TWordList& Old_Ids, const TWordList& New_Ids) {
  constexpr uint8_t Retrofit_Op = 52;
  for (TSpace_Object* Each : Objects()) {
    TSpace_Object& Object = *Each;
    TOrders_List* Orders = Object.Get_Orders();
    // The colony's orders are used only when the object has none of its own.
    if (!Orders || Orders->Count() == 0) {
      Orders = Colony_Orders_Of(Object);
      if (Orders && Orders->Count() == 0) Orders = nullptr;
    }
    if (!Orders) continue;
    int32_t Position = 1;
    // The count is read again on each pass, as deleting an order shortens the list.
    while (Position <= Orders->Count()) {
      TOrder& Order = *Orders->Get_Order(static_cast<uint16_t>(Position));
      if (Order.Op == Retrofit_Op) {
        const int32_t Found = Old_Ids.Index_Of(Order.Param_Word);
        if (Found > 0) {
          const uint16_t New_Id = New_Ids.Get(Found);
          if (New_Id == 0) {
            Orders->Delete_Order(static_cast<uint16_t>(Position));
            continue;  // the order now at this position is examined next
          }
          Order.Param_Word = New_Id;
        }
      }
      ++Position;
    }
  }
}

// --- the global registry --------------------------------------------------------------------------------------------------

TSpace_Object_List& Space_Object_List() {
  // Created on the first call and shared by all callers from then on.
  static TSpace_Object_List Registry;
  return Registry;
}

// Clear leaves the owner lookup in place, so it is dropped separately here.
void Reset_Space_Object_List() {
  Space_Object_List().Clear();
  Space_Object_List().Clear_Owner_Lookup();
}
