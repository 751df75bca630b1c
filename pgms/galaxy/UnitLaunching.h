#pragma once
// Launching units from a cargo into unit groups in space, and recovering
// fighters and satellites back into a carrier's cargo. Launches are limited
// by the units an empire may have in space, by the mines and satellites it
// may keep in one sector, by each launcher's launch rates per turn (kept in
// the launch records, saved with the game and emptied at the end of every
// turn) and, in combat, by a per-round budget the caller owns.
#include <cstdint>

class TSpace_Object_List;
class TStream_Writer;
class TStream_Reader;
class TWordList;

// Combat's per-round limits; order execution passes one not in use.
// Launching adds to the launched field of a kind and never lets it pass the
// kind's max field.
struct Launch_Budget {
  bool In_Use = false;
  uint16_t Fighters_Launched = 0;
  uint16_t Fighters_Max = 0;
  uint16_t Satellites_Launched = 0;
  uint16_t Satellites_Max = 0;
  uint16_t Mines_Launched = 0;
  uint16_t Mines_Max = 0;
  uint16_t Drones_Launched = 0;
  uint16_t Drones_Max = 0;
};

// --- launch records ------------------------------------------------------------------------------

// Makes the three empty lists (with the data files) and frees them.
void Create_Launch_Records();
void Free_Launch_Records();
// Empties the lists: every launcher starts the next turn with its full rates.
void Clear_Launch_Records();
// Record count (word), then per record object id (word), vehicle type (byte),
// units launched (word).
void Write_Launch_Records(TStream_Writer& Writer);
// Empties the lists first; files before "1.17" hold no records. The lists
// change only when every record was read; false on a bad record.
bool Read_Launch_Records(TStream_Reader& Reader);
// The object's count for the vehicle type grows by N (held at 65535); a new
// record when there is none.
void Add_Launched(uint16_t Object_Id, uint8_t Vehicle_Type, int32_t N);
// 0 when there is no record.
int32_t Get_Launched(uint16_t Object_Id, uint8_t Vehicle_Type);
// Number of records.
int32_t Count_Launch_Records();

// --- launching and recovering -----------------------------------------------------------------------

// Units launched from the entry at Position of the object's cargo unit list
// (Amount 0: as many as the limits allow). Id_List, when given, is where a
// group to join is looked for and where new group ids are appended.
// Warned is shared by the calls of one batch: one refusal per batch.
// Units_In_Space: what the owner already has in space.
int32_t Launch_Cargo_Units(uint16_t Object_Id, int32_t Position, int32_t Amount, TSpace_Object_List& Registry,
                           TWordList* Id_List, uint8_t System, uint8_t Sector, int32_t Cargo_Kind_Filter, bool Show,
                           Launch_Budget& Budget, bool No_Refresh, bool Combat, bool& Warned,
                           int32_t Units_In_Space);
// Every entry of the object's cargo; the total launched.
int32_t Launch_All_Cargo_Units(uint16_t Object_Id, TSpace_Object_List& Registry, TWordList* Id_List, uint8_t System,
                               uint8_t Sector, int32_t Cargo_Kind_Filter, bool Show, Launch_Budget& Budget,
                               bool Combat);
// Units of the entry at Position of the group taken into the carrier's
// cargo (Limit 0: no limit). A group left empty is removed (and its id
// deleted from Id_List).
int32_t Recover_Group_Units(uint16_t Group_Id, int32_t Position, uint16_t Carrier_Id, int32_t Limit,
                            TSpace_Object_List& Registry, TWordList* Id_List, uint8_t System, uint8_t Sector,
                            int32_t Cargo_Kind_Filter, bool Show, bool Combat, bool& Warned);
int32_t Recover_All_Group_Units(uint16_t Group_Id, uint16_t Carrier_Id, TSpace_Object_List& Registry,
                                TWordList* Id_List, uint8_t System, uint8_t Sector, int32_t Cargo_Kind_Filter,
                                bool Show, bool Combat);
