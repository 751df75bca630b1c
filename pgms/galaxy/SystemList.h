#pragma once
// The star systems of the game under their numbers 1..Count (at most 255,
// the count is saved as a byte; 0 means no system), and the galaxy-wide
// questions: names for new systems, which system lies at or near a grid
// point, moves between two places through the warp network, warp jumps
// between two systems, the nearest colony, space yard or repair object, the
// connection of two empires' colonies and lost contact. It also carries the
// start positions a map defines for players.
//
// Distances are king's moves on a system's 13 x 13 grid plus one move per
// warp jump; 9999 means unreachable or unknown in every distance result.
//
// Travel distances are asked once per candidate by every nearest search, so
// the list keeps the answers; the kept answers are dropped whenever a warp
// point opens or closes or what an empire has explored changes (see
// Invalidate_Routes).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/Lists.h"
#include "galaxy/StarSystem.h"

class TStream_Writer;
class TStream_Reader;

// Every distance result for "unreachable or unknown".
inline constexpr uint16_t Unreachable_Distance = 9999;
// Get_Jump_Count for a target the warp network does not reach.
inline constexpr int32_t Unreached_Jump_Count = 999;
// The count is saved as a byte.
inline constexpr int32_t Max_Systems = 255;

// A player's claim and notes on one system, as his update gives them.
struct TSystem_Player_Update {
  uint8_t System = 0;
  bool Claimed = false;
  std::string Notes;
};

// A number that changes whenever anything the warp network is read from
// may have changed: a warp point's place or destination, a warp point made
// or destroyed, the systems' lists of warp points, the list of systems. A
// reader of the network that kept this number knows it need not look again.
uint64_t Warp_Network_Version();
void Note_Warp_Network_Change();

class TSystem_List {
public:
  TSystem_List();
  ~TSystem_List();
  TSystem_List(const TSystem_List&) = delete;
  TSystem_List& operator=(const TSystem_List&) = delete;

  // --- storage ---------------------------------------------------------------------------
  // Frees every system; the start positions stay.
  void Clear();
  int32_t Count() const { return static_cast<int32_t>(Systems.size()); }
  // None when N is 0 or above Count.
  TSystem* Get_System(int32_t N) const;
  // Clear, then N systems, system i at (i, 0, 0), then Assign_System_Names.
  void Create_Systems(uint8_t N);
  // A new system numbered Count + 1 at (0, 0), appended; gives its number.
  int32_t Append_System();
  // Frees system N and closes the gap: every later system takes its new
  // place as its number. Nothing for 0 or a number past Count. Objects and
  // start positions are the caller's to renumber.
  void Delete_System(int32_t N);
  // Frees and removes every system after the first N.
  void Delete_Systems_From(int32_t N);
  // Rebuilds every system's derived tables in one pass over the registry.
  void Update_All_Systems();
  // Rebuilds system N's tables; nothing for a number naming no system.
  void Update_System(int32_t N) const;
  // "" for a number naming no system.
  std::string Get_System_Name(int32_t N) const;
  // For a number naming no system, only empire 0 has explored it.
  bool Is_Explored_By(int32_t N, uint8_t Empire) const;
  // The first solid planet at the sector; none for a system outside
  // 1..Count or a sector of 169 or more.
  TSpace_Object* Get_Planet_At(uint8_t System, uint8_t Sector) const;
  // Draws names from the system names file for systems 1..Count.
  void Assign_System_Names();
  // The last system in list order at the grid point; 0 when none.
  uint8_t Find_System_At(int32_t Column, int32_t Row) const;
  // The first system with the smallest rounded grid distance; 1 for an empty list.
  uint8_t Find_Nearest_System(int32_t Column, int32_t Row) const;
  // System 0 reveals every system; nothing for an empire outside 1..Empire_Count.
  void Reveal_Systems(uint8_t System, uint8_t Empire);
  void Clear_All_Changed();

  // --- per-empire collections (Ids emptied first unless said otherwise) ----------------------
  void Get_Empire_Colonies(uint8_t Empire, TWordList& Ids) const;
  // Appends; only systems the empire has explored.
  void Get_Explored_Planets(uint8_t Empire, bool Solid_Only, TWordList& Ids) const;
  void Get_Detected_Planets(uint8_t Empire, bool Solid_Only, TWordList& Ids) const;
  void Get_Empire_Vehicles(uint8_t Empire, TWordList& Ids) const;
  void Get_Empire_Queue_Holders(uint8_t Empire, TWordList& Ids) const;
  bool Has_Populated_Colony(uint8_t Empire) const;

  // --- geometry and routes -----------------------------------------------------------------
  // King's moves between two sectors; sector 170 counts as row 13, column 1.
  // Inline: route searches ask it for every link they weigh.
  static int32_t Get_Sector_Distance(uint8_t A, uint8_t B) {
    const int32_t Row_A = A / 13;
    const int32_t Column_A = A - 13 * Row_A;
    const int32_t Row_B = B / 13;
    const int32_t Column_B = B - 13 * Row_B;
    const int32_t Columns = Column_A > Column_B ? Column_A - Column_B : Column_B - Column_A;
    const int32_t Rows = Row_A > Row_B ? Row_A - Row_B : Row_B - Row_A;
    return Columns > Rows ? Columns : Rows;
  }
  // The larger of Count and the setting "Maximum Number Of Systems".
  int32_t Get_Search_Depth() const;
  // Fewest moves from the start place to the target place; 9999 when none.
  uint16_t Get_Travel_Distance(uint8_t Target_System, uint8_t Target_Sector, uint8_t Start_System,
                               uint8_t Start_Sector, bool Explored_Only, uint8_t Empire);
  // Jumps + 2 (2 for the same system); 999 unreachable; 9999 for a bad number.
  int32_t Get_Jump_Count(uint8_t From_System, uint8_t To_System) const;
  bool Find_Nearest_Unexplored_Warp_Point(uint8_t Empire, uint8_t From_System, uint8_t From_Sector,
                                          uint8_t& Out_System, uint8_t& Out_Sector, uint16_t& Out_Warp_Point,
                                          bool Explored_Only);
  bool Find_Nearest_Resupply(uint8_t Empire, uint8_t From_System, uint8_t From_Sector, uint8_t& Out_System,
                             uint8_t& Out_Sector, bool Explored_Only, bool Avoid_Hostile);
  bool Find_Nearest_Space_Yard(uint8_t Empire, uint8_t From_System, uint8_t From_Sector, uint8_t& Out_System,
                               uint8_t& Out_Sector, uint8_t& Out_Speed, bool Explored_Only);
  bool Find_Nearest_Repair_Object(uint8_t Empire, uint8_t From_System, uint8_t From_Sector, uint8_t& Out_System,
                                  uint8_t& Out_Sector, bool Explored_Only);
  // Drops every kept travel distance. Called when a warp point opens or
  // closes, a system's exploration changes, or systems are created, removed
  // or read.
  void Invalidate_Routes();

  // --- empires ---------------------------------------------------------------------------------
  bool Empires_Connected(uint8_t A, uint8_t B) const;
  void Check_Lost_Contact();

  // --- start positions ---------------------------------------------------------------------------
  TWordList Player_Start_Systems;
  TWordList Player_Start_Sectors;
  TbyteList Player_Start_Players;
  TWordList Open_Start_Systems;
  TWordList Open_Start_Sectors;

  // --- streams -------------------------------------------------------------------------------------
  bool Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const;
  // Reads into fresh systems and takes them only when the whole read
  // succeeded; a damaged record, a system whose Index is not its place, or an
  // update naming no system raises EReadError and leaves the list as it was.
  bool Read_From_Stream(TStream_Reader& Reader, bool Map_Only, bool Player_Update);
  // What made the last read fail ("system 3: ..."); empty after a good read.
  const std::string& Get_Read_Error() const { return Read_Error; }
  // The system records of a player update: Player's claim and notes on each
  // system named. A record naming no system raises EReadError; nothing is
  // changed.
  std::vector<TSystem_Player_Update> Read_Player_Update(TStream_Reader& Reader, uint8_t Player) const;
  void Apply_Player_Update(uint8_t Player, const std::vector<TSystem_Player_Update>& Updates);

private:
  // N systems, system i at (i, 0, 0), unnamed.
  static std::vector<std::unique_ptr<TSystem>> New_Systems(int32_t N);
  // Names from the names file; with Show_Errors a missing file is reported.
  void Draw_System_Names(bool Show_Errors);
  bool Read_Full(TStream_Reader& Reader, bool Map_Only);
  static void Check_Start_Position(const std::string& What, int32_t Entry, uint16_t System, uint16_t Sector,
                                   int32_t Systems_Read);
  // Marks every system reachable over warp points from a colony of the empire.
  void Flood_From_Colonies(uint8_t Empire, std::vector<bool>& Reached) const;
  uint16_t Search_Travel_Distance(uint8_t Target_System, uint8_t Target_Sector, uint8_t Start_System,
                                  uint8_t Start_Sector, bool Explored_Only, uint8_t Empire) const;
  void Remove_Repeated_Start_Positions();

  std::vector<std::unique_ptr<TSystem>> Systems;  // Systems[p - 1] has Index p
  std::unordered_map<uint64_t, uint16_t> Route_Cache;
  std::string Read_Error;
};

// The global system list of the game.
TSystem_List& System_List();
// Empties the global list, its start positions and its kept routes (new game, tests).
void Reset_System_List();
