#pragma once
// The options of the current game: what the new-game setup screen chose
// (galaxy shape, starting conditions, computer players, rule switches, play
// style and network connection), saved in every game and setup file and read
// by the rules of every subsystem. They also keep seven checksums of the rule
// data in use when the game began, so that a player whose data files differ
// is refused.
//
// The master password is never kept in the clear: the setup file goes to
// every player. The options hold a salted hash of the password in the form
// sign-in compares it (blanks trimmed, lower-cased), or an empty text for
// "no password"; the stream carries the hash in the place of the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TStream_Writer;
class TStream_Reader;

// --- passwords ------------------------------------------------------------------

// The text as sign-in compares it: blanks (and control characters) trimmed
// at both ends, ASCII letters lower-cased.
std::string Normalise_Password(const std::string& Text);
// A salted hash of the normalised text; an empty text for a text that
// normalises to empty ("no password"). Slow by design: never call it in a
// loop. Raises Exception when hashing fails (out of memory).
std::string Hash_Password(const std::string& Text);
// Whether Text matches a stored Hash: an empty hash matches exactly the texts
// that normalise to empty; any other hash matches through the hash check.
bool Verify_Password(const std::string& Hash, const std::string& Text);
// Whether Value has the prefix of a stored hash (else it is a clear text, as
// files from before hashing hold).
bool Is_Password_Hash(const std::string& Value);
// Whether Value is a well-formed stored hash whose cost this program is
// willing to verify (a hash from a file could ask for any amount of work).
bool Is_Acceptable_Password_Hash(const std::string& Value);
// The stored form of a password read from a file: a hash as it stands
// (EReadError with Error_Text when it is not acceptable), an old clear text
// hashed.
std::string Stored_Password_From_File(const std::string& Value, const std::string& Error_Text);

// The cost of new hashes: the library's interactive limits unless changed.
// Tests and fuzz targets lower them to the minimum to stay quick; hashes of
// any accepted cost verify whatever the setting.
void Set_Password_Hash_Limits(unsigned long long Ops_Limit, size_t Mem_Limit);
void Use_Minimum_Password_Hash_Limits();
void Use_Interactive_Password_Hash_Limits();

// The master password new game options start with: a setting, "quadle"
// until the settings change it. An empty setting means no master password.
// The value the setting has until settings.txt gives "Default Master Password".
inline constexpr const char* Default_Master_Password_Text = "quadle";
const std::string& Get_Default_Master_Password();
void Set_Default_Master_Password(const std::string& Text);

// --- game options -----------------------------------------------------------------

class TGame_Options {
public:
  // The defaults of every option; the allowed tech areas empty.
  TGame_Options();
  TGame_Options(const TGame_Options&) = delete;
  TGame_Options& operator=(const TGame_Options&) = delete;

  // Back to the defaults, as a fresh instance.
  void Reset();
  // Every field: the options, the allowed tech areas line by line, the
  // master password's hash and the seven checksums.
  void Assign(const TGame_Options& Other);

  // Always the current form.
  void Write_To_Stream(TStream_Writer& Writer) const;
  // The same for a snapshot kept in memory to be put back: fresh options
  // write no password there rather than hash the default only for it, and
  // the snapshot keeps Master_Password_State to put back after reading.
  void Write_Snapshot_To_Stream(TStream_Writer& Writer) const;
  struct TMaster_Password_State {
    std::string Hash;
    bool Default_Pending = false;
    std::string Default_Text;
  };
  TMaster_Password_State Master_Password_State() const { return {Master_Password, Default_Pending, Default_Text}; }
  void Restore_Master_Password_State(const TMaster_Password_State& State);
  // With the version gates against File_Version. A bad stream raises
  // EReadError and leaves the options as they were.
  void Read_From_Stream(TStream_Reader& Reader);

  // Save_Folder with a final "\" when it is set and that folder exists, else
  // the savegame folder of the path settings.
  std::string Get_Save_Game_Folder() const;
  // True when tech area Tech_Area cannot be removed or its name is in
  // Allowed_Tech_Areas (compared without regard to case). A number outside
  // the table raises the table's error.
  bool Tech_Area_Allowed(int32_t Tech_Area) const;
  // 2000, 3000, 5000 for New_Player_Racial_Points 2, 3, 4; else 0.
  uint16_t Get_Racial_Points() const;
  // 1, 3, 5, 10 for Starting_Planets 1..4; else 0.
  int32_t Get_Starting_Planet_Count() const;
  // 5000, 20000, 100000 for Starting_Resources 1..3; else 0.
  int32_t Get_Starting_Resources() const;
  // 1, 2, 3, 5 for Computer_Bonus 1..4; else 0.
  double Get_Computer_Bonus_Multiplier() const;
  // 1, 1.5, 2, 3 for Computer_Bonus 1..4; else 0.
  double Get_Computer_Bonus_Rate() const;
  // Over the allowed tech areas: the sum of their start levels
  // (New_Player_Tech_Level 1), raise levels (2) or maximum levels (3).
  int32_t Get_Starting_Tech_Total() const;
  // Asked, Autosave_Turns set and Game_Date a multiple of it.
  bool Is_Autosave_Turn(bool Asked) const;
  // The larger of the planet size Home_Planet_Value stands for (Bad 2,
  // Average 3, Good 4, else 0) and the smallest planet size the sector types
  // offer for that atmosphere and surface (99 when none does, also for a
  // pair outside the atmospheres 1..5 and surfaces 1..3).
  uint8_t Home_Planet_Value_Level(uint8_t Atmosphere, uint8_t Surface) const;
  // Connection is TCP/IP host or player.
  bool Is_Tcp_Ip_Game() const;
  // The seven checksums from the rule data now loaded.
  void Compute_Data_Checksums();
  // Whether the rule data now loaded is what the game began with; always
  // true for files from before the checksums were saved.
  bool Data_Files_Match() const;

  // The master password. Set_Master_Password stores the hash of the text (an
  // empty or blank text: no password); Get_Master_Password gives the stored
  // hash or the empty text, never the password itself.
  void Set_Master_Password(const std::string& Text);
  const std::string& Get_Master_Password() const;
  bool Has_Master_Password() const;
  // Whether Text, normalised as sign-in does, is the master password; with
  // no password, exactly the texts that normalise to empty.
  bool Check_Master_Password(const std::string& Text) const;

  // Data checksums of the rule data the game began with.
  int32_t Components_Checksum = 0;
  int32_t Facilities_Checksum = 0;
  int32_t Vehicle_Sizes_Checksum = 0;
  int32_t Planet_Sizes_Checksum = 0;
  int32_t Tech_Areas_Checksum = 0;
  int32_t Comp_Enhancements_Checksum = 0;
  int32_t Racial_Traits_Checksum = 0;

  // The options, in stream order. Codes of option lists count from 1.
  uint16_t Quadrant_Type = 1;          // number of the quadrant type
  uint8_t Quadrant_Size = 2;           // 1 Small, 2 Medium, 3 Large
  bool All_Warp_Points_Connected = true;
  bool No_Warp_Points = false;
  bool Warp_Points_Anywhere = false;
  bool All_Systems_Seen = false;
  bool Omnipresent_View = false;
  bool Finite_Resources = false;
  bool Same_Size_Home_Planets = true;
  uint8_t Event_Frequency = 2;         // 1 None, 2 Low, 3 Medium, 4 High
  uint8_t Max_Event_Severity = 2;      // 1 Low, 2 Medium, 3 High
  uint8_t Technology_Cost = 2;         // 1 Low, 2 Medium, 3 High
  std::vector<std::string> Allowed_Tech_Areas;  // names of the tech areas in play
  uint8_t Starting_Resources = 2;      // 1 Low, 2 Medium, 3 High
  uint8_t Home_Planet_Value = 2;       // 1 Bad, 2 Average, 3 Good
  uint8_t Starting_Planets = 1;        // 1 "1", 2 "3", 3 "5", 4 "10"
  bool Start_In_Same_System = false;
  bool Evenly_Distributed = true;
  uint8_t Score_Display = 2;           // 1 own, 2 allied, 3 all players
  uint8_t New_Player_Tech_Level = 1;   // 1 Low, 2 Medium, 3 High
  uint8_t New_Player_Racial_Points = 2;  // 1 None, 2 Low, 3 Medium, 4 High
  bool Random_Computer_Empires = true;
  bool Random_Neutral_Empires = true;
  uint8_t Computer_Player_Count = 2;   // 1 Low, 2 Medium, 3 High
  uint8_t Computer_Difficulty = 2;     // 1 Low, 2 Medium, 3 High
  uint8_t Computer_Bonus = 1;          // 1 None, 2 Low, 3 Medium, 4 High
  // (Master_Password is private: it only ever holds a hash.)
  uint16_t Max_Units_Per_Player = 2000;  // in space, per player
  uint16_t Max_Ships_Per_Player = 200;
  bool Cheat_Codes_Allowed = true;
  bool Team_Mode = false;              // all computer players against all human players
  bool No_Tactical_Combat = false;
  bool Spare_Flag_1 = false;
  bool Spare_Flag_2 = false;
  bool Complete_Tech_Tree = false;
  bool Allow_Gifts = true;
  bool Allow_Tech_Trades = true;
  bool Allow_Surrender = true;
  bool Allow_Intel_Projects = true;
  bool No_Ruins = false;
  bool Breathable_Only = false;
  bool Home_Type_Only = false;
  bool Save_Map_In_Game = false;
  uint8_t Play_Style = 1;              // 1 Hotseat, 2 Different Machines
  std::string Game_File_Name;
  std::string Save_Folder;
  uint8_t Connection = 1;              // 1 manual file moving, 2 TCP/IP host, 3 TCP/IP player
  uint8_t Autosave_Turns = 0;          // 0 none, else every 1, 2, 3, 5 or 10 turns
  bool Turn_Based_Movement = true;
  bool Simultaneous_Movement = false;
  int32_t Combat_Count = 0;            // combats recorded in the game so far
  int32_t Game_Id = 0;                 // drawn once by the host
  int32_t Turn_Id = 0;                 // drawn anew for every turn the host writes
  uint32_t Reserved_Value = 0;         // read and not used

private:
  void Write(TStream_Writer& Writer, bool Hash_Default) const;

private:
  // The salted hash, or empty for no password. Fresh options stand for the
  // default password's text as it was when they were made (Default_Text) and
  // hash it only when the hash is first asked for: hashing is slow, and a
  // loaded game's options replace them unread.
  mutable std::string Master_Password;
  mutable bool Default_Pending = false;
  std::string Default_Text;
};

// The one instance for the run, created with the defaults on first use. It
// also makes loading the tech areas refill its allowed list.
TGame_Options& Game_Options();
// The instance back to the defaults (new games, tests).
void Reset_Game_Options();
