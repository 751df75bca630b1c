#pragma once
// The movement replay: last turn's game is loaded over the present one and
// the movement log's records are applied to it day by day while the system
// view animates the moves; the present game, saved first to the temp
// folder, is loaded back at the end and on every other way out.
#include <cstdint>
#include <memory>
#include <string>

#include "turns/PhaseLog.h"

class TPhase_Replay {
public:
  TPhase_Replay();
  ~TPhase_Replay();
  TPhase_Replay(const TPhase_Replay&) = delete;
  TPhase_Replay& operator=(const TPhase_Replay&) = delete;

  // Saves the present game (once per replay) and loads last turn's; false,
  // after telling the player, when there is none or it does not load.
  bool Load_Last_Turn(std::string& Path, bool Quiet);
  // Last turn's game at day 0 with the log open; with Play_All every day
  // is replayed and the present game comes back. False when nothing was
  // started.
  bool Start(bool Play_All);
  // One day; false once the log is exhausted and the present game is back.
  bool Step();
  // One day without moving the view or reloading at the end; false once
  // the log is exhausted.
  bool Step_Following();
  // Every ship of the player that moved, one after another, the view
  // following it.
  void Play_All_Ships();
  void Restore_Current_Turn();
  void Apply_Record(const TPhase_Log_Record& Record);
  bool Is_Running() const { return Running; }
  uint8_t Get_Day() const { return Day; }
  std::string Get_Day_Text() const;
  bool Is_Current_Saved() const { return Current_Saved; }

  // The files of the replay: the present game's copy, last turn's game in
  // the temp folder and in the save-game folder, and the movement log.
  static std::string Current_Turn_File();
  static std::string Temp_Last_Turn_File();
  static std::string Saved_Last_Turn_File();
  static std::string Log_File();

private:
  // Reads records until every record of Day is applied; true when one was.
  bool Apply_Day();
  // The present game loaded back (quietly, views not redrawn).
  void Load_Current_Quietly();

  bool Running = false;
  uint8_t Day = 0;
  TPhase_Log_Record Pending;
  std::unique_ptr<TPhase_Log> Log;
  bool Step_Busy = false;
  bool Current_Saved = false;
};

// The replay the main window keeps between keys; none when no replay runs.
extern std::unique_ptr<TPhase_Replay> Phase_Replay;

// The day caption of the system view while a replay world is shown; empty
// otherwise.
std::string Movement_Replay_Text();
