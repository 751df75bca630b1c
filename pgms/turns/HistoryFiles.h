#pragma once
// The running history of each human empire, kept outside the game file in
// three text files of the history folder (P is the player number):
//   "plr_" P "_stats.txt"   a score line per visible empire, every turn
//   "plr_" P "_events.txt"  a line per treaty, war, destruction or contact
//   "plr_" P "_log.txt"     the empire log as text, written anew each turn
// The history folder holds one game at a time: saving a game copies the
// files beside the save as "<game>_plr_...", loading copies them back. Each
// run of the program works in a folder of its own below it, so two games run
// from one program folder at once keep apart.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "empires/VictoryConditions.h"

inline constexpr int32_t History_Turn_Slots = 50;
// Directory entries looked at in one folder.
inline constexpr size_t Max_History_Folder_Entries = 5000;

// [empire 1..20][slot 1..History_Turn_Slots]; index 0 unused. A slot of an
// empire the player could not see that turn has Player 0.
using THistory_Stats_Table = std::array<std::array<Score_Record, History_Turn_Slots + 1>, 21>;

// The lines of an events file, in file order.
struct THistory_Events {
  std::vector<int32_t> Stardates;
  std::vector<uint8_t> Other_Empires;
  std::vector<std::string> Texts;
  std::vector<uint8_t> Reserved_1;  // always 0
  std::vector<uint8_t> Reserved_2;  // always 0
};

std::string History_Stats_File(uint8_t Player);
std::string History_Events_File(uint8_t Player);
std::string History_Log_File(uint8_t Player);

// The writers of the end of an empire's turn, in this order. The first two
// raise EWriteError when their file cannot be written; the log's errors
// are ignored. Before appending, the first two drop what the file holds of
// this turn or a later one (left by a turn that was rolled back).
void Append_History_Stats(uint8_t Player);
void Append_History_Events(uint8_t Player);
void Append_History_Log(uint8_t Player);

// The turns of the player's stats file, oldest first, at most the last
// History_Turn_Slots turns; nothing when there is no file.
void Read_History_Stats(uint8_t Player, THistory_Stats_Table& Table, int32_t& Turn_Count);
// Every line of the player's events file; emptied first.
void Read_History_Events(uint8_t Player, THistory_Events& Events);

// Whether a lower-cased file name is one of the history folder's files
// ("plr_" ... ".txt"), as a save's history copies are named after them.
bool Is_History_File_Name(const std::string& Lower_Name);
// Copies every history file beside the save (Save_Copy_File names them),
// after removing the copies the save's name held: a save carries exactly
// the history of the game saved. Single failures are ignored.
void Save_History_Files(const std::string& Save_Name);
// Empties the history folder and copies back the ".txt" files whose names
// begin with "<game>_plr_".
void Load_History_Files(const std::string& Save_Name);
void Clear_History_Folder();
// Drops from the history folder what lies past the turn of Date, for a game
// that goes on from that turn with a history written up to a later one:
// the score lines dated after it, the event lines the turns after it wrote
// (dated from Date on), and with Drop_Logs the log texts, which are always
// those of the last turn played.
void Trim_History_To_Turn(int32_t Date, bool Drop_Logs);
// The name of this run's own folder below the history folder ("run_" + the
// process id), and its removal when the run ends, with the folders of runs
// that no longer exist (killed ones).
std::string Run_History_Folder_Name();
void Remove_Run_History_Folder();
// For a new game.
void Clear_History();

// The line formats, for the writers and their tests.
std::string History_Stats_Line(const Score_Record& Record);
std::string History_Event_Line(int32_t Stardate, uint8_t Other_Empire, const std::string& Text);
