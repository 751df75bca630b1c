#pragma once
// The files the game keeps its state in: saved games (.gam), player changes
// files (.plr), empire files (.emp), maps (.map) and the game setup file the
// network host hands its players. Each is the scramble header, the version
// text, then the records of the classes in a fixed order.
//
// Saving goes through a temporary file that replaces the old one only when
// complete. Loading never leaves a half-read world: what a file replaces is
// kept aside first and put back when the read fails part-way.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "turns/GameFileNames.h"

class TEmpire;
class TStream_Reader;

// Names a failed operation reports ("Unable to load map " + quoted name + ".").
inline constexpr const char* Save_Error_Title = "Save Error";
inline constexpr const char* Load_Error_Title = "Load Error";
// The question asked about an orders file that cannot be merged.
inline constexpr const char* Player_File_Error_Title = "Player File Error";

// --- saved games ---------------------------------------------------------------------------

// The summary at the head of a saved game, readable without unscrambling.
std::string Game_Summary_Text();

// Name receives the lower-cased name of the file written. False when nothing
// was written (an empty name, or a failure, reported in a "Save Error" box).
bool Save_Game(bool Per_Player_Save, bool Autosave, std::string& Name, bool Copy_History);
// Reads the whole game; a failed read puts the running game back as it was.
// Quiet suppresses the error box. Unless quiet or No_Resume, a good load
// resumes the game (Resume_Game).
bool Load_Game(const std::string& Name, bool Refresh_Views, bool Quiet, bool Copy_History, bool No_Resume,
               bool Ask_Tcp_Ip);

// The history files (and, when replays are kept, the combat replays) saved
// beside a game file are copied into place: what Load_Game does with Copy
// History, for callers that check a password before anything is written.
void Copy_Game_History(const std::string& Name);

// Flags the last good Load_Game read from its file (fields 12 and 17).
bool Loaded_Game_Was_Autosave();
bool Loaded_Game_Was_Per_Player_Save();

// --- the files a saved turn carries beside it ------------------------------------------------
// A saved game carries beside it the history copies and combat replays of
// its game (Save_Game with Copy_History), and a game's turn file also the
// turn's movement log and combat file. These are the files kept with a turn
// and brought back with it: every keeper and loader of a turn asks here.
enum class TTurn_File_Kind : uint8_t { History_Copy, Replay_Copy, Movement_Log, Combat_File };
struct TTurn_File {
  TTurn_File_Kind Kind = TTurn_File_Kind::History_Copy;
  // A copy's own name in the history or replay folder ("plr_1_stats.txt",
  // lower case); empty for the movement log and the combat file.
  std::string Own_Name;
};
// Where File lies beside the save Save_Name: a copy under the save's copy
// prefix; the movement log and combat file of the game's turn file as the
// game names them, those of any other save after its copy base
// ("rift_24004.gam" -> "rift_24004_Log.trn").
std::string Turn_File_Path(const std::string& Save_Name, const TTurn_File& File);
// The files beside Save_Name that are its turn's, found on disk.
std::vector<TTurn_File> Saved_Turn_Files(const std::string& Save_Name);

// --- player changes files ---------------------------------------------------------------------

// Current_Player's orders for a simultaneous turn: the changed systems and
// objects, the empire without its header, the changed designs.
bool Save_Player_Changes_File(const std::string& Name);

// The head of a saved game, before the game itself: the summary (files
// from "0.47" on), three flags, the empire count, the current player, the
// date, the version text, the per-player flag and each empire's three
// names. Read as File_Version says the file was written.
struct TGame_File_Head {
  bool Autosave = false;
  uint8_t Empire_Count = 0;
  int32_t Date = 0;
  bool Per_Player = false;
};
TGame_File_Head Read_Game_File_Head(TStream_Reader& Reader);
// The game's first fields into the globals: Empire_Count, Game_Date,
// Turn_Counter (files from "0.52" on; an older one leaves it as it is) and
// the version text, dropped.
void Read_Game_State_Head(TStream_Reader& Reader);

// The id of the game a saved game holds, from the head of the file alone
// (the summary, names and options at its start); false when there is no
// file or it is no saved game this build reads. The globals the head is
// read into are put back.
bool Read_Saved_Game_Id(const std::string& File, int32_t& Game_Id);

// Whether two names of game files, each found as Load_Game finds it, are
// one file on disk (false when either is missing).
bool Same_Game_File(const std::string& Name, const std::string& Other);

// What ties a player changes file to one turn of one game. Player is the
// spare field (0 in files of other writers).
struct TPlayer_Changes_Header {
  int32_t Date = 0;
  int32_t Game_Id = 0;
  int32_t Turn_Id = 0;
  int32_t Player = 0;
};
// The fields after the version text; older files lack some (the date then
// counts as Game_Date, the ids as 0).
TPlayer_Changes_Header Read_Player_Changes_Header(TStream_Reader& Reader);

// The turn an orders file must be for: its date and the host's ids of the
// game and of the turn.
struct TTurn_Ids {
  int32_t Date = 0;
  int32_t Game_Id = 0;
  int32_t Turn_Id = 0;
};
// The turn of the game loaded now.
TTurn_Ids Loaded_Turn_Ids();
// The turn a saved game holds, from the head of the file alone, as
// Read_Saved_Game_Id reads it.
bool Read_Saved_Turn_Ids(const std::string& File, TTurn_Ids& Turn);

// Why the file cannot be merged into this turn (date, turn, then game, then a
// file made by another player than Current_Player), or an empty text when it
// can. Name is shown without its folder.
std::string Player_Changes_Refusal(const TPlayer_Changes_Header& Header, const std::string& Name);
// The same check for the orders of Player for Turn, as one sentence without
// the question: why the file is not his orders for that turn, or empty.
std::string Player_Changes_Mismatch(const TPlayer_Changes_Header& Header, const std::string& Name, int32_t Player,
                                    const TTurn_Ids& Turn);
// The check made on an orders file on disk from its head alone, quietly and
// with nothing of the game changed (a host asks it of a file as it
// arrives), the file named as Shown_Name. Readable is false, and the text
// empty, when the head cannot be read.
std::string Player_Changes_File_Mismatch(const std::string& Name, const std::string& Shown_Name, int32_t Player,
                                        const TTurn_Ids& Turn, bool& Readable);

// Merges Current_Player's orders file into the game. The whole file is read
// into staging first; the game changes only after a complete, valid read, and
// then only in what a player may change during his turn (the host keeps its
// own values for everything else and checks the player's transfers against
// its own totals). A refused or unreadable file gives false; an unreadable
// one is reported ("Unable to load empire ..."). Go_On tells the caller
// whether to go on with the turn without the file: asked about a refused
// file in a "Player File Error" box unless quiet or same-machine play.
bool Load_Player_Changes_File(const std::string& Name, bool& Go_On, bool Quiet);

// --- empire files ---------------------------------------------------------------------------

// The empire without its game state, and its designs or a word 0.
bool Save_Empire(const TEmpire& Empire, const std::string& Name, bool With_Designs);
// Fills the caller's empire in place, only after its record was read whole;
// with designs, they become those of Player.
bool Load_Empire(TEmpire& Empire, const std::string& Name, uint8_t Player, bool With_Designs);

// --- maps and the game setup file ---------------------------------------------------------

bool Save_Map(const std::string& Name);
bool Load_Map(const std::string& Name);

bool Save_Game_Setup(const std::string& Name);
bool Load_Game_Setup(const std::string& Name);

// Why the last failed operation failed ("registry: object 12: ..."), for the
// log and tests; empty after a success.
const std::string& Last_Game_File_Error();
