#pragma once
// The registry of space objects: it owns every object of a game and gives
// each its id, the 1-based number of its cell. Everything else refers to
// objects by id. Besides storage it answers the empire-wide queries and runs
// the bulk actions that the turn phases, ministers and reports need, and it
// writes and reads the saved forms of the whole object population.
//
// Ids are reused: a removed object is cleared and stays in its cell until
// the next addition takes the cell. Each cell carries a generation number
// that changes whenever the cell is cleared or refilled, so a holder of a
// TSpace_Object_Handle can tell that its id now names another object.
//
// Every query that fills a word list empties it first (unless it says
// otherwise) and appends ids in registry order. "Empire E's objects" are
// those whose Get_Owner is E, used or not.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "combat/CombatServices.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject.h"

class TWordList;
class TStream_Writer;
class TStream_Reader;

// Ids are 16-bit and 0 means none, so at most this many cells.
inline constexpr int32_t Max_Space_Objects = 65535;

// An id with the generation its cell had when the handle was taken.
struct TSpace_Object_Handle {
  uint16_t Id = 0;
  uint32_t Generation = 0;  // 0: the null handle
  bool Is_Null() const { return Id == 0; }
  bool operator==(const TSpace_Object_Handle&) const = default;
};

// The iterator of the registry's walks: each step moves the position on
// until the range's Skip finds an object to yield there, or the end.
template <class TRange, class TPosition>
class TObject_Walk {
public:
  TObject_Walk(const TRange& Range, TPosition Position) : Range(&Range), Position(Position) {
    Current = Range.Skip(this->Position);
  }
  TSpace_Object* operator*() const { return Current; }
  TObject_Walk& operator++() {
    ++Position;
    Current = Range->Skip(Position);
    return *this;
  }
  bool operator!=(const TObject_Walk& Other) const { return Position != Other.Position; }

private:
  const TRange* Range;
  TPosition Position;
  TSpace_Object* Current = nullptr;
};

// A walk over the registry's objects (see TSpace_Object_List::Objects);
// never yields none. Adding objects during the walk is not allowed.
class TSpace_Object_Range {
public:
  using TIterator = TObject_Walk<TSpace_Object_Range, int32_t>;
  TSpace_Object_Range(const TSpace_Object_List& Registry, const TWordList* Ids);
  TIterator begin() const { return TIterator(*this, 1); }
  TIterator end() const { return TIterator(*this, Last + 1); }
  // The object at Position or the first after it (Position moves there);
  // none past the end.
  TSpace_Object* Skip(int32_t& Position) const;

private:
  const TSpace_Object_List* Registry;
  const TWordList* Ids;  // none: every cell
  int32_t Last;
};

// The objects present at one sector of one system, in registry order: a
// walk of that place's cells. Nothing may move while it is walked.
class TSpace_Object_Place_Range {
public:
  using TIterator = TObject_Walk<TSpace_Object_Place_Range, size_t>;
  TSpace_Object_Place_Range(const TSpace_Object_List& Registry, uint8_t System, uint8_t Sector);
  TIterator begin() const { return TIterator(*this, 0); }
  TIterator end() const { return TIterator(*this, Cells->size()); }
  TSpace_Object* Skip(size_t& Position) const;

private:
  const TSpace_Object_List* Registry;
  const std::vector<uint16_t>* Cells;
  uint8_t System;
  uint8_t Sector;
};

// What the hostile test of a sector needs of its objects, kept by the
// registry until something at that sector moves, comes, goes or reports a
// change of owner, mothballing or concealment.
struct TSector_Sight_Summary {
  uint64_t Version = 0;  // the sector's change count it was taken at
  // Bit O: owner O (1..20) has an armed, unmothballed object here that
  // reports its sight changes; Least_Concealment[O] holds, per sensor kind,
  // the lowest concealment among those objects.
  uint32_t Armed_Owners = 0;
  std::array<TSensor_Levels, Max_Empires + 1> Least_Concealment{};
  // Reporting objects here that do not count the sector's obscuration, in
  // registry order: asked each time (those that do not report at all are
  // in the registry's Other_Cells_At, or never have an owner).
  std::vector<uint16_t> Unsummed;
};

// Five point kinds: minerals, organics, radioactives, research,
// intelligence (entries 1..5; entry 0 is not used).
using TPoint_Amounts = std::array<int32_t, 6>;

class TSpace_Object_List {
public:
  TSpace_Object_List();
  ~TSpace_Object_List();
  TSpace_Object_List(const TSpace_Object_List&) = delete;
  TSpace_Object_List& operator=(const TSpace_Object_List&) = delete;

  // --- storage ------------------------------------------------------------------------
  // Frees every object and cell.
  void Clear();
  // The object in cell Id; none for 0 or beyond Count.
  TSpace_Object* Get_Object(uint16_t Id) const;
  // Cells, used and unused.
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  // The objects of every cell in id order, used and unused, or of the cells
  // an id list names (ids naming no cell are skipped): the one way to walk
  // them, for (TSpace_Object* X : Registry.Objects ()). The objects stay
  // changeable through a const registry, as Get_Object gives them.
  TSpace_Object_Range Objects() const;
  TSpace_Object_Range Objects(const TWordList& Ids) const;

  void Set_Owner_Lookup(TOwner_Lookup Lookup) { Owner_Lookup = std::move(Lookup); }
  void Clear_Owner_Lookup() { Owner_Lookup = nullptr; }
  void Get_Owner_Lookup(TOwner_Lookup& Lookup) const { Lookup = Owner_Lookup; }
  bool Has_Owner_Lookup() const { return static_cast<bool>(Owner_Lookup); }
  // The empire record of an owner number through the lookup (none when no
  // lookup is set).
  TEmpire* Look_Up_Owner(uint8_t Owner) const;

  // A new cell at the end holding a copy of the object (its id is the new
  // Count); gives the new cell's 0-based position, or -1 when all ids are
  // taken.
  int32_t Append_Copy(const TSpace_Object& Object);
  // Stores a copy of the object in the first unused cell, or a new one;
  // gives its id, or 0 when every id is taken (nothing added). Unless
  // No_Refresh, the object's system is refreshed. The first unused cell is
  // found among the cells the registry knows to be unused (those Remove_Object
  // cleared, and those that held an unused object when filled or read), so
  // an addition costs no walk over the used cells: objects leave play only
  // through Remove_Object.
  uint16_t Add_Object(const TSpace_Object& Object, bool No_Refresh = false);
  // Takes the object out of play: it leaves its fleet, is cleared and stays
  // in its cell for reuse. Ids 0 and beyond Count are ignored. Its system is
  // not refreshed.
  void Remove_Object(uint16_t Id);

  // --- handles ------------------------------------------------------------------------
  // The handle of the object in cell Id; the null handle for 0 or beyond Count.
  TSpace_Object_Handle Get_Handle(uint16_t Id) const;
  // The object the handle was taken for, or none when the cell was cleared
  // or refilled since (or the registry cleared or read).
  TSpace_Object* Get_Object(const TSpace_Object_Handle& Handle) const;
  bool Is_Current(const TSpace_Object_Handle& Handle) const { return Get_Object(Handle) != nullptr; }
  // Inline: the systems' sight tables ask it of each of their objects
  // whenever they are built.
  uint32_t Get_Generation(uint16_t Id) const {
    return Id == 0 || size_t{Id} > Items.size() ? 0 : Items[Id - 1u].Generation;
  }

  // --- streams ------------------------------------------------------------------------
  // Full, map-only or player-update form; true when every object's record
  // was written.
  bool Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const;
  // Reads the full (or map-only) form into fresh objects, or a player
  // update into copies of the objects it names, and puts them in place only
  // when the whole read succeeded: a failed read leaves the registry as it
  // was and gives false. A successful read ends with the refresh of every
  // star system. The middle argument is not used.
  bool Read_From_Stream(TStream_Reader& Reader, bool Unused, bool Player_Update);
  // What made the last read fail ("object 12: ..."); empty after a good read.
  const std::string& Get_Read_Error() const { return Read_Error; }
  // Player's own objects a player update names, by id.
  using TStaged_Objects = std::map<uint16_t, std::unique_ptr<TSpace_Object>>;
  // Reads the object records of a player update: a record of one of
  // Player's objects is read over a copy of it (kept in Staged), any other
  // record is read and dropped. A bad record raises EReadError naming the
  // entry ("entry 3: ..."); the registry is not changed.
  void Read_Player_Update(TStream_Reader& Reader, uint8_t Player, TStaged_Objects& Staged) const;

  // --- queries ------------------------------------------------------------------------
  bool Name_Exists(const std::string& Name) const;
  void Get_Objects_In_System(TWordList& Ids, uint8_t System) const;
  // The objects present at the sector of the system, in registry order.
  void Get_Objects_At(TWordList& Ids, uint8_t System, uint8_t Sector) const;
  TSpace_Object_Place_Range Objects_At(uint8_t System, uint8_t Sector) const;
  // The cells whose object is placed at the sector of the system, lowest
  // first, present or not (callers ask Is_At). Valid until an object moves.
  const std::vector<uint16_t>& Cells_At(uint8_t System, uint8_t Sector) const;
  // The owner of the cell's object as it last reported it, for objects that
  // report their sight changes (a change of owner among them); otherwise
  // Unknown_Owner: ask the object.
  static constexpr uint8_t Unknown_Owner = 255;
  uint8_t Get_Reported_Owner(uint16_t Id) const {
    return Id >= 1 && Id <= Cell_Owner.size() ? Cell_Owner[Id - 1u] : Unknown_Owner;
  }
  // What else the registry keeps of an object that reports its sight
  // changes, as it last reported it: the sector summaries and the star
  // systems' sight tables read this and the owner in place of asking the
  // object.
  struct TReported_Sight {
    enum : uint8_t { Reports = 1, Armed = 2, Own_Concealment_Only = 4, Detects = 8 };
    // Reports: the object reports its sight changes (the rest holds);
    // Armed: a combatant not mothballed; Own_Concealment_Only: does not take
    // its sector's concealment (Uses_Sector_Concealment false); Detects:
    // Has_Detection.
    uint8_t Flags = 0;
    TSensor_Levels Detection{};    // Get_Detection per kind
    TSensor_Levels Concealment{};  // Get_Concealment, not potential, per kind
    bool Has(uint8_t Flag) const { return (Flags & Flag) != 0; }
    bool operator==(const TReported_Sight&) const = default;
    // The record of an object that reports, as it stands now.
    static TReported_Sight Of(const TSpace_Object& Object);
  };
  // The record of the cell's object; none for an object that does not
  // report its sight changes: ask it.
  const TReported_Sight* Get_Reported_Sight(uint16_t Id) const {
    if (Id < 1 || Id > Cell_Sight.size()) return nullptr;
    const TReported_Sight& Sight = Cell_Sight[Id - 1u];
    return Sight.Has(TReported_Sight::Reports) ? &Sight : nullptr;
  }
  // Grows whenever a reported owner, detection or whether an object detects
  // changes: counts of detection taken from the records while it stood
  // still hold for every cell.
  uint64_t Get_Sight_Changes() const { return Sight_Change_Counter; }
  // The cells at the sector whose objects neither report their sight changes
  // nor are warp points (planets and colonies among them), lowest first.
  // Valid until an object moves.
  const std::vector<uint16_t>& Other_Cells_At(uint8_t System, uint8_t Sector) const;
  // The cells of the warp points in the system (which never have an owner),
  // lowest first. Valid until an object moves.
  const std::vector<uint16_t>& Warp_Point_Cells_In(uint8_t System) const { return System_Warp_Point_Cells[System]; }
  // Whether an object that reports its sight changes stands at the sector
  // with its own sector damage (as it last reported it) other than 0.
  bool Has_Reported_Sector_Damage_At(uint8_t System, uint8_t Sector) const {
    return !Damaging_At.empty() && Damaging_At[static_cast<size_t>(System) << 8 | Sector] != 0;
  }
  // The cells at the sector whose objects do not report their sight changes
  // (Other_Cells_At and the warp points there), lowest first.
  void Get_Unreported_Cells_At(uint8_t System, uint8_t Sector, std::vector<uint16_t>& Cells) const;
  // Whether another object of Owner that can take orders may stand with
  // the object in cell Id with a first order of head Head (TOrders_List::
  // Head_Of): false only when none does.
  bool May_Have_Like_Minded(uint16_t Id, uint8_t Owner, uint64_t Head) const;
  // The summary of the objects present at the sector, taken again only
  // after something there changed. Valid until the next change.
  const TSector_Sight_Summary& Get_Sight_Summary(uint8_t System, uint8_t Sector) const;
  void Get_Empire_Order_Holders(uint8_t Empire, TWordList& Ids) const;
  void Get_Empire_Order_Takers_With_Ability(uint8_t Empire, TWordList& Ids, int32_t Ability_Type) const;
  uint16_t Find_Empire_Object_Of_Type(uint8_t Empire, uint8_t Type_Code) const;
  void Get_Empire_Repair_Objects(uint8_t Empire, TWordList& Ids) const;
  void Get_Empire_Cloaked_Queue_Holders(uint8_t Empire, TWordList& Ids) const;
  void Get_Movable_Objects(TWordList& Ids, uint8_t Day) const;
  void Get_Owned_Order_Takers(TWordList& Ids) const;
  void Get_Owned_Colonies(TWordList& Ids) const;
  void Get_Stars(TWordList& Ids) const;
  void Get_Warp_Points(TWordList& Ids) const;
  void Get_Empire_Order_Takers(uint8_t Empire, TWordList& Ids) const;
  void Get_Empire_Damaged_Order_Takers(uint8_t Empire, TWordList& Ids) const;
  // The empire's objects in registry order, from one walk that takes a
  // ship's owner from what it reported and asks only the other kinds, so a
  // per-empire pass reads no other empire's ships.
  void Get_Empire_Objects(uint8_t Empire, std::vector<TSpace_Object*>& Found) const;
  // The objects of an id list (a system's object list, say) that may be
  // Empire's, in list order: the other kinds always, ships only With_Ships
  // and only those that reported Empire as their owner; the rest are passed
  // over unread. Callers still test what they need of each.
  void Get_Empire_Candidates(const TWordList& Ids, uint8_t Empire, bool With_Ships,
                             std::vector<TSpace_Object*>& Found) const;
  // The same candidates handed to Visit one by one, with no list built (the
  // colony figures ask this of every system many times a turn). Visit must
  // not change the id list or what the objects reported.
  template <class TIds, class TVisit>
  void Walk_Empire_Candidates(const TIds& Ids, uint8_t Empire, bool With_Ships, TVisit&& Visit) const {
    for (int32_t I = 1; I <= Ids.Count(); ++I) {
      const uint16_t Id = Ids.Get(I);
      const uint8_t Reported = Get_Reported_Owner(Id);
      if (Reported != Unknown_Owner && (!With_Ships || Reported != Empire)) continue;
      if (TSpace_Object* Object = Get_Object(Id)) Visit(Object);
    }
  }
  void Get_Empire_Maintenance(uint8_t Empire, TResource_Amounts& Amounts) const;
  void Get_Empire_Maintenance_Without_Colony_Ships(uint8_t Empire, TResource_Amounts& Amounts) const;
  // Both sums from one walk: each object's cost builds its ability list.
  void Get_Empire_Maintenance_Both(uint8_t Empire, TResource_Amounts& All,
                                   TResource_Amounts& Without_Colony_Ships) const;
  int32_t Count_Empire_Ships(uint8_t Empire) const;
  int32_t Count_Empire_Units_In_Space(uint8_t Empire) const;
  int32_t Count_Bases_At(uint8_t Empire, uint8_t System, uint8_t Sector, bool Count_Them) const;
  void Count_Empire_Design_Types(uint8_t Empire, bool Cargo_Only, TDesign_Type_Counts& Counts) const;
  // Units[1..8] by vehicle type; Sizes gets one entry per vehicle size plus
  // a last one counting colonies.
  void Count_Empire_Vehicles(uint8_t Empire, TVehicle_Type_Counts& Units, TWordList& Sizes) const;
  int32_t Count_Objects_Of_Design(uint16_t Design_Id) const;
  // Appends the name of every object built to the design.
  void Get_Object_Names_Of_Design(uint16_t Design_Id, std::vector<std::string>& Names) const;
  bool Is_Design_In_Use_By_Units(uint16_t Design_Id) const;
  bool Empire_Has_Order_Taker(uint8_t Empire) const;
  // Ids is not emptied: an id is appended once per matching order.
  void Find_Objects_With_Order(TWordList& Ids, uint8_t Empire, uint8_t Op, uint8_t Target_System,
                               uint8_t Target_Sector, uint16_t Target_Id) const;
  int32_t Count_Units_At(uint8_t Empire, uint8_t System, uint8_t Sector, uint8_t Type_Code) const;
  // With Apply the miners deplete the planets and spend supply.
  void Get_Empire_Remote_Mining(uint8_t Empire, bool Apply, TResource_Amounts& Amounts);
  void Get_Empire_Generated_Points(uint8_t Empire, TPoint_Amounts& Points) const;
  // Both from one walk, as the two give them one after the other: mining
  // changes no ability the points are read from.
  void Get_Empire_Mining_And_Points(uint8_t Empire, bool Apply, TResource_Amounts& Amounts, TPoint_Amounts& Points);

  // --- bulk actions ---------------------------------------------------------------------
  void Restore_Empire_Movement(uint8_t Empire);
  void Restore_All_Movement();
  void Try_Move_Step_All(uint8_t Phases);
  void Clear_All_Movement_Fractions();
  void Drop_Leading_Seek_Orders();
  void Remove_Invalid_Target_Orders();
  void Set_All_Orders_Done(bool Done);
  void Resupply_Empire_At_Sectors(uint8_t Empire);
  void Use_Empire_Cloak_Supply(uint8_t Empire);
  void Destroy_Empire_Drones_Out_Of_Supply(uint8_t Empire);
  void Remove_Empire_Objects(uint8_t Empire);
  void Release_Fleet_Members(uint8_t Empire, uint16_t Fleet_Id, bool Update_Fleets, bool Clear_Orders);
  void Set_Empire_Minister_Control(uint8_t Empire, bool On);
  void Store_Empire_Previous_Locations(uint8_t Empire);
  void Clear_All_Changed();
  void Remap_Retrofit_Designs(const TWordList& Old_Ids, const TWordList& New_Ids);

private:
  struct TCell {
    std::unique_ptr<TSpace_Object> Object;
    uint32_t Generation = 0;
  };

  uint32_t Next_Generation();
  // Keeps the per-system and per-sector indexes up to date for the cell's
  // object as it is now; the object calls it whenever its place changes.
  friend class TSpace_Object;
  void Note_Place(uint16_t Id);
  void Clear_Place_Index();
  // Counts a change at the place (system * 256 + sector): summaries taken
  // before it are not used again.
  void Note_Place_Change(uint16_t Place);
  // The object in the cell reports that its owner, sensors, concealment,
  // mothballing or sector damage may have changed.
  void Note_Sight_Change(uint16_t Id);
  // Keeps what the registry holds of the cell's object's reports as it is
  // now: Cell_Owner, Cell_Sight and Cell_Damaging. False when nothing a sector's
  // summary reads of it changed (its detection is no part of that).
  bool Note_Reported_State(uint16_t Id);
  // Keeps Cell_Key for the cell's object as it is now.
  void Note_First_Order(uint16_t Id);
  // Keeps Unused_Cells and the per-system index up to date for the cell's
  // object as it is now.
  void Note_Cell(uint16_t Id);
  void Note_All_Cells();
  bool Read_Full(TStream_Reader& Reader);
  void Read_Update_Record(TStream_Reader& Reader, uint8_t Player, bool Has_Type_Bytes, TStaged_Objects& Staged) const;

  TOwner_Lookup Owner_Lookup;
  std::vector<TCell> Items;  // Items[i - 1] is cell i
  // Ids of cells whose object was unused when last looked at, lowest first.
  // An entry whose object came back into use is dropped when met.
  std::set<uint16_t> Unused_Cells;
  // The cells whose object is in each system (0 included), and at each
  // sector of each system (indexed by system * 256 + sector), lowest first,
  // so a query by place walks its cells in registry order without a scan.
  // Cell_Place[i - 1] is the place (system * 256 + sector) cell i is filed
  // under.
  std::array<std::vector<uint16_t>, 256> System_Cells;
  std::vector<std::vector<uint16_t>> Sector_Cells;
  std::vector<uint16_t> Cell_Place;
  // The cells of objects that do not report their sight changes, by place as
  // Sector_Cells, but those of warp points by system.
  // Cell_Kind[i - 1] says which of the two holds cell i, if either.
  enum : uint8_t { Kind_Reporting = 0, Kind_Other = 1, Kind_Warp_Point = 2 };
  std::vector<std::vector<uint16_t>> Sector_Other_Cells;
  std::array<std::vector<uint16_t>, 256> System_Warp_Point_Cells;
  std::vector<uint8_t> Cell_Kind;
  // What cell i's object last reported, in two vectors (walks by owner read
  // only the first): Cell_Owner[i - 1] (Get_Reported_Owner) and
  // Cell_Sight[i - 1] (Get_Reported_Sight; a default record for an object
  // that does not report).
  std::vector<uint8_t> Cell_Owner;
  std::vector<TReported_Sight> Cell_Sight;
  uint64_t Sight_Change_Counter = 0;
  // Cell_Damaging[i - 1] is 1 when cell i holds a reporting object whose own
  // sector damage was not 0 when it last reported; Damaging_At counts them
  // by place (see Has_Reported_Sector_Damage_At).
  std::vector<uint8_t> Cell_Damaging;
  std::vector<uint32_t> Damaging_At;
  // Cell_Key[i - 1]: for a reporting object owned by an empire with orders,
  // its first order's head and its owner (First_Key); else 0. Cells_By_Key
  // holds the cells of each key but 0, in no order.
  std::vector<uint64_t> Cell_Key;
  std::unordered_map<uint64_t, std::vector<uint16_t>> Cells_By_Key;
  // Change counts per place, from one counter that only grows, so a
  // summary's version never comes back; the summaries, by place slot.
  std::vector<uint64_t> Place_Version;
  uint64_t Place_Change_Counter = 0;
  mutable std::vector<uint32_t> Summary_Slot;  // by place; 0 = none yet
  mutable std::deque<TSector_Sight_Summary> Summaries;  // a deque: summaries stay put
  uint32_t Generation_Counter = 0;
  std::string Read_Error;
  int32_t Reading_Record = 0;  // the record being read, 0 before the first

  // --- system sight support ---------------------------------------------------------------
public:
  // The last generation given to a cell: it moves on whenever any cell is
  // cleared or refilled.
  uint32_t Last_Generation() const { return Generation_Counter; }
};

// Inline: every walk over the registry asks it once per object.
inline TSpace_Object* TSpace_Object_List::Get_Object(uint16_t Id) const {
  if (Id == 0 || Id > Count()) return nullptr;
  return Items[Id - 1u].Object.get();
}

// The owner's log entry for a drone group that ran out of supply and is
// destroyed; nothing for an owner outside 1..Empire_Count.
void Log_Drone_Out_Of_Supply(const TSpace_Object& Object);

// The global registry of the game.
TSpace_Object_List& Space_Object_List();
// Empties the global registry and drops its owner lookup (new game, tests).
void Reset_Space_Object_List();

// Adds one object to an empire's vehicle counts as Count_Empire_Vehicles
// counts it (callers leave out other owners and mothballed objects): a unit
// group's units by type, a vehicle's hull (Sizes entry Size_Count + 1 for
// anything without one) and the units in its cargo.
void Add_To_Vehicle_Counts(TSpace_Object& Object, int32_t Size_Count, TVehicle_Type_Counts& Units, TWordList& Sizes);

// One empire's maintenance added object by object, as
// Get_Empire_Maintenance_Both sums it: all of it, and without colony ships.
// Ships whose abilities are their design's cost the same in one system, so
// each design is asked once a system: keep one for a single walk over the
// objects, in which no design, hull or system changes.
class TEmpire_Maintenance_Sum {
public:
  explicit TEmpire_Maintenance_Sum(uint8_t Empire) : Empire(Empire) {}
  // Adds the object when the empire owns it; returns what it added (its
  // maintenance cost, or nothing for another owner's object).
  TResource_Amounts Add(TSpace_Object& Object);

  TResource_Amounts All{};
  TResource_Amounts Without_Colony_Ships{};

private:
  TResource_Amounts Cost_Of(TSpace_Object& Object);

  uint8_t Empire;
  std::unordered_map<uint32_t, TResource_Amounts> Known;  // by design and system
};
