#pragma once
// A star system: one node of the galaxy, a named place on the galaxy grid
// whose 13 x 13 sectors hold the space objects of the registry.
//
// The system stores little of its own: name, position, type description and
// pictures, its own abilities, and per empire an explored bit, a claim bit
// and the player's notes. Everything else is derived from the objects and
// kept in tables that are a cache: the ids of the objects inside, the warp
// points among them, each empire's detection per sensor kind (shared between
// partners), the sight obscuration of each sector, each empire's maintenance
// percent and long-range scanner, and which owners' objects each empire can
// see. Update rebuilds them in full; every change that moves, creates,
// removes, captures, cloaks or decloaks an object must be followed by Update
// of the systems concerned, because a stale table gives stale answers.
//
// Colonies, the system list, the empires and their politics are asked
// directly.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Abilities.h"
#include "foundation/Lists.h"
#include "galaxy/SpaceObject.h"

class TStream_Writer;
class TStream_Reader;
class TPlanet_Owner;
class TSpace_Object;
class TSpace_Object_Range;
class TSpace_Object_Place_Range;

// Sectors per system.
inline constexpr int32_t System_Sector_Count = 169;

// One flag per empire: entry o - 1 stands for empire o (1..20).
using TEmpire_Flags = std::array<bool, Max_Empires>;

class TSystem {
public:
  // Empty texts, numbers 0, Empires_Can_Start_In true, other flags false,
  // empty lists, derived tables cleared, System_Obscuration 1 in every kind;
  // then the derived tables are built from the global registry.
  TSystem();
  ~TSystem();
  TSystem(const TSystem&) = delete;
  TSystem& operator=(const TSystem&) = delete;

  // --- stored fields -------------------------------------------------------------------
  std::string Name;
  uint8_t Index = 0;  // 1-based number in the system list; System of every object in it
  uint8_t Column = 0;  // on the galaxy grid
  uint8_t Row = 0;
  std::string Description;  // the system type's text shown to the player
  uint8_t Physical_Type = 0;  // 1 Normal, 2 Nebulae, 3 Black Hole; 0 until set
  bool Empires_Can_Start_In = true;
  bool Mask_Background_Objs = false;
  bool Non_Tiled_Center_Pic = false;
  std::string Background_Bitmap;
  TAbilities_Inherent Inherent_Abilities;  // in force for the whole system; owner: this system
  TBitList Explored_By;  // bit e - 1: empire e has explored the system
  TBitList Claimed_By;   // bit e - 1: empire e claims it
  std::array<std::string, Max_Empires + 1> Notes;  // [1..20], each empire's own notes
  // The current player edited its claim or notes: a player-update stream
  // carries exactly the changed systems.
  bool Changed = false;

  // --- stored data -----------------------------------------------------------------------
  void Set_Position(uint8_t New_Index, uint8_t New_Column, uint8_t New_Row);
  void Set_Name(const std::string& New_Name);
  // Also refreshes System_Obscuration.
  void Set_Type(const std::string& New_Description, uint8_t New_Physical_Type, bool Can_Start_In,
                bool Mask_Background, bool Non_Tiled_Picture, const std::string& Background_Picture);
  // The bit lists grow to Empire bits when shorter (new bits clear).
  void Set_Explored_By(uint8_t Empire, bool Value);
  // True for empire 0 (any viewer).
  bool Is_Explored_By(uint8_t Empire);
  void Set_Claimed_By(uint8_t Empire, bool Value);
  bool Is_Claimed_By(uint8_t Empire);
  // Empires outside 1..20 have no notes: nothing is stored, "" comes back.
  void Set_Notes(uint8_t Empire, const std::string& Text);
  std::string Get_Notes(uint8_t Empire) const;

  // Full form, map-only form (Map_Only) or the current player's update
  // (Player_Update; written only when Changed is set). Raises EWriteError
  // for a player update without a current player 1..20.
  bool Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const;
  // Reads the form the writer wrote, older file versions included. Raises
  // EReadError on a damaged record and then leaves the system as it was;
  // the values are taken only when the whole record was read. Every read
  // ends with Refresh_System_Obscuration.
  bool Read_From_Stream(TStream_Reader& Reader, bool Map_Only, bool Player_Update);

  // --- derived tables ----------------------------------------------------------------------
  // Object_Ids from the registry; unless Object_List_Only, every other
  // derived table too (System_Obscuration excepted).
  void Recalculate(bool Object_List_Only);
  void Update() { Recalculate(false); }
  // The update after objects that stay in this system moved from one of its
  // sectors to another and nothing else about them changed: the object
  // list, warp points, detection, maintenance and scanners stay as they
  // are; the two sectors' obscuration and who sees whom are built anew.
  void Update_After_Move(uint8_t From_Sector, uint8_t To_Sector);
  // Update with the object list already gathered (ids of the objects in this
  // system, registry order): the system list's one pass over the registry.
  void Update_With_Objects(TWordList&& Ids);
  // Only the object list: for callers that just launched units into space.
  void Update_Object_List() { Recalculate(true); }
  // System_Obscuration from the system's own abilities, never below 1.
  void Refresh_System_Obscuration();

  // Empire 1..20; any other gives zeros.
  void Get_Empire_Detection(uint8_t Empire, TSensor_Levels& Levels) const;
  // Per kind the larger of the sector's and the system-wide obscuration; a
  // sector outside 0..168 gives the system-wide levels.
  void Get_Sector_Obscuration(uint8_t Sector, TSensor_Levels& Levels) const;
  // 100 and false for empire 0 or above Empire_Count.
  int32_t Get_Maintenance_Percent(uint8_t Empire) const;
  bool Has_Long_Range_Scanner(uint8_t Empire) const;
  void Get_Present_Empires(TEmpire_Flags& Flags, bool Detection_Only) const;
  void Get_Sector_Owners(uint8_t Sector, bool Detection_Only, TEmpire_Flags& Flags) const;
  // Viewer 0 takes the union over all empires; gives the number of flags set.
  int32_t Get_Visible_Empires(TEmpire_Flags& Flags, uint8_t Viewer) const;

  // --- warp points and position ---------------------------------------------------------------
  // N is 1-based. A warp point whose destination lies outside the systems
  // counts as leading nowhere: destination 0, and no system is reached by it.
  int32_t Get_Warp_Point_Count() const;
  uint16_t Get_Warp_Point_Id(int32_t N) const;
  uint8_t Get_Warp_Destination(int32_t N) const;
  uint8_t Get_Warp_Point_Sector(int32_t N) const;
  bool Has_Warp_Point_To(uint8_t To_System) const;
  // The last matching warp point in list order; 170 when none.
  uint8_t Get_Warp_Point_Sector_To(uint8_t To_System) const;
  // The last matching warp point at the sector; 0 when none.
  uint16_t Find_Warp_Point_To(uint8_t To_System, uint8_t At_Sector) const;
  bool Has_Warp_Point_At(uint8_t At_Sector) const;
  // Grid distance rounded to the nearest integer; 9999 (unknown) when the
  // other system does not exist.
  int32_t Get_Distance_To(uint8_t Other) const;
  int32_t Get_Scaled_Distance_To(uint8_t Other) const;
  // Heading_Angle from this system to the other; 0 when it does not exist.
  int32_t Get_Heading_To(uint8_t Other) const;

  // --- object queries (lists are emptied first, ids in registry order) ------------------------
  void Get_Object_Ids(TWordList& Ids) const;
  void Get_Objects_In_Sector(uint8_t Sector, TWordList& Ids) const;
  int32_t Count_Objects_In_Sector(uint8_t Sector) const;
  // The first solid planet at the sector; none when there is none.
  TSpace_Object* Get_Planet_At(uint8_t Sector) const;
  bool Has_Planet_At(uint8_t Sector) const;
  void Get_Planets(TWordList& Ids, bool Solid_Only) const;
  void Get_Planets_In_Sector(uint8_t Sector, bool Solid_Only, TWordList& Ids) const;
  bool Has_Star() const;
  int32_t Count_Stars() const;
  void Get_Stars(TWordList& Ids) const;
  uint16_t Find_Asteroids_Or_Storm_At(uint8_t Sector) const;
  void Get_Mine_Fields_In_Sector(uint8_t Sector, TWordList& Ids) const;
  bool Has_Empire_Object(uint8_t Empire, bool With_Detection) const;
  void Get_Empire_Objects(uint8_t Empire, TWordList& Ids) const;
  void Get_Empire_Objects_In_Sector(uint8_t Sector, uint8_t Empire, TWordList& Ids) const;
  void Get_Empire_Unit_Groups_In_Sector(uint8_t Sector, uint8_t Empire, TWordList& Ids) const;
  void Get_Empire_Bases_In_Sector(uint8_t Sector, uint8_t Empire, bool Include_Cloaked, TWordList& Ids) const;
  void Get_Empire_Vehicles_In_System(uint8_t Empire, TWordList& Ids) const;
  void Get_Empire_Queue_Holders(uint8_t Empire, TWordList& Ids) const;
  void Get_Order_Takers_In_Sector(uint8_t Sector, uint8_t Empire, TWordList& Ids, bool Include_Fleet_Members,
                                  bool Include_Cloaked) const;
  void Get_Empire_Colonies(uint8_t Empire, TWordList& Ids) const;
  void Get_Colonies_In_Sector(uint8_t Sector, TWordList& Ids) const;
  bool Has_Colony_Of(uint8_t Empire) const;
  int32_t Count_Colonies_Of(uint8_t Empire) const;
  void Get_Colony_Owners(TEmpire_Flags& Flags) const;
  int32_t Get_Max_Population_At(uint8_t Empire, uint8_t Sector) const;
  // The sector of the first colony with the largest defence strength above
  // 0; 170 when there is none.
  uint8_t Get_Strongest_Colony_Sector(uint8_t Empire) const;
  bool Has_Space_Yard_At(uint8_t Empire, uint8_t Sector) const;
  bool Has_Spaceport(uint8_t Empire) const;
  // One above the largest roman numeral 1..30 ending a planet name here.
  int32_t Get_Next_Planet_Numeral() const;

  // --- sight, hostility and contact ----------------------------------------------------------------
  // Stellar objects need only detection, everything else visibility; with
  // One_Per_Fleet each of the viewer's own fleets is listed once.
  void Get_Visible_Objects_In_Sector(uint8_t Sector, uint8_t Empire, bool One_Per_Fleet, TWordList& Ids) const;
  int32_t Count_Visible_Objects_In_Sector(uint8_t Sector, uint8_t Empire, bool One_Per_Fleet) const;
  double Get_Visible_Foreign_Strength(uint8_t Sector, uint8_t Empire) const;
  // A truth value despite the name: some visible enemy object is there.
  bool Count_Hostile_Objects_At(uint8_t Sector, uint8_t Empire, bool Armed_Only) const;
  // The same answer from a walk over the sector's objects, not from the
  // registry's summary of its armed ones.
  bool Walk_Hostile_Objects_At(uint8_t Sector, uint8_t Empire, bool Armed_Only) const;
  bool Has_Hostile_Presence(uint8_t Empire, bool Seen_Only) const;
  bool Combat_Possible_At(uint8_t Sector) const;
  bool Group_Is_Seen_By_Enemy_At(uint8_t Sector, const TEmpire_Flags& Group) const;
  bool Group_Sees_Enemy_At(uint8_t Sector, const TEmpire_Flags& Group) const;
  bool Group_Detects_Enemy_At(uint8_t Sector, const TEmpire_Flags& Group) const;
  // Empires that see each other here, have never met and whose colonies are
  // connected over warp points meet: treaty None, and a log entry.
  void Check_First_Contact();

private:
  // Sector obscuration per sensor kind, entries 1..5.
  using TSector_Levels = std::array<uint8_t, Sensor_Kind_Count + 1>;

  // The system's objects still in the registry, in list order.
  TSpace_Object_Range Objects() const;
  // The objects present at one of its sectors, in registry order.
  TSpace_Object_Place_Range Objects_At(uint8_t Sector) const;
  TSpace_Object* Warp_Point(int32_t N) const;
  bool Group_Sees_Or_Detects(uint8_t Sector, const TEmpire_Flags& Group, bool Detect) const;
  void Grow_Bits(TBitList& Bits, uint8_t Empire);
  // Every table but the object list, from Object_Ids: the warp points at
  // once (a change drops kept routes), the sight tables when next read.
  // From_Registry: Object_Ids were just taken from the registry's cells of
  // this system.
  void Rebuild_Tables(bool From_Registry);
  // Detection, sector obscuration, maintenance, scanners and who sees whom
  // are costly and read far less often than objects move, so an update only
  // marks them stale and the first reader of each builds it: detection in
  // one cheap pass, obscuration one sector at a time from that sector's
  // objects, maintenance and scanners, and who sees whom.
  void Refresh_Detection() const;
  void Refresh_Sector_Obscuration(uint8_t Sector) const;
  void Refresh_Ratings() const;
  void Refresh_Visibility() const;
  // Refresh_Visibility by asking every object, for a system the links do
  // not lead to or when everything is in view.
  void Walk_Visibility() const;
  // The system list holds this system under its Index: the objects' sight
  // tests then read this system's tables.
  bool Is_Listed() const;
  void Refresh_Sight_Tables() const;

  // Detection as counted from the objects before partners share it: per
  // owner and sensor kind the best level among the ships counted and how
  // many of them hold it; the cells counted, ascending (Asked_Anew set for
  // objects that do not report their changes, read at every build); and
  // what the count stands on: while no cell was cleared or refilled and no
  // ship's owner or sensors changed, a new object list changes the count
  // only by the cells that came and went.
  struct TDetection_Count {
    static constexpr uint32_t Asked_Anew = 0x10000;
    bool Valid = false;
    const TSpace_Object_List* Registry = nullptr;
    int32_t Cells_In_Registry = 0;
    uint32_t Last_Generation = 0;
    uint64_t Sight_Changes = 0;  // the registry's Get_Sight_Changes
    std::array<TSensor_Levels, Max_Empires + 1> Best{};
    std::array<std::array<uint16_t, Sensor_Kind_Count + 1>, Max_Empires + 1> Holders{};
    std::vector<uint32_t> Cells;
  };
  // Counts every object of the list anew.
  void Count_Detection() const;
  // Brings the count to the present list by the cells that came and went;
  // false when only counting anew gives the answer.
  bool Count_Detection_Changes() const;

  // --- derived tables ---
  TWordList Object_Ids;
  TWordList Warp_Point_Ids;
  // Id, sector and destination of each warp point at the last rebuild: a
  // change opens or closes a route.
  std::vector<uint32_t> Warp_Routes;
  // The sight tables (mutable: a cache that readers fill).
  mutable bool Detection_Stale = false;
  mutable TDetection_Count Counted;
  mutable bool Ratings_Stale = false;
  mutable bool Visibility_Stale = false;
  mutable std::bitset<System_Sector_Count> Obscuration_Stale;
  mutable std::array<TSensor_Levels, Max_Empires + 1> Detection{};  // [1..20][1..5]
  mutable std::array<uint32_t, Max_Empires + 1> Visibility_Mask{};   // [1..20]; bit o: owner o seen
  mutable std::array<TSector_Levels, System_Sector_Count> Sector_Obscuration{};  // [0..168][1..5]
  TSensor_Levels System_Obscuration{};                                // [1..5]
  mutable std::array<int32_t, Max_Empires + 1> Maintenance_Percent{};  // [1..20]
  mutable std::array<bool, Max_Empires + 1> Long_Range_Scanner{};      // [1..20]
};

