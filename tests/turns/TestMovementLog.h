#pragma once
// The movement log of one test, in a temporary file: open while the object
// lives; Records closes it and reads back what was written.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Globals.h"
#include "turns/PhaseLog.h"
#include "platform/TempFolder.h"

class TTest_Movement_Log {
public:
  TTest_Movement_Log() {
    Phase_Log = std::make_unique<TPhase_Log>();
    Phase_Log->Open_For_Writing(Folder.Path() + "Test_Log.trn");
  }
  ~TTest_Movement_Log() { Phase_Log.reset(); }
  TTest_Movement_Log(const TTest_Movement_Log&) = delete;
  TTest_Movement_Log& operator=(const TTest_Movement_Log&) = delete;

  // Ends the log; later producers write nothing.
  std::vector<TPhase_Log_Record> Records() {
    Phase_Log.reset();
    std::vector<TPhase_Log_Record> Read;
    const int32_t Saved_Date = Game_Date;
    Game_Date -= 1;  // the log carries the date of the turn it recorded
    TPhase_Log Reader;
    EXPECT_TRUE(Reader.Open_For_Reading(Folder.Path() + "Test_Log.trn"));
    TPhase_Log_Record Record;
    while (Reader.Read_Record(Record)) Read.push_back(Record);
    Game_Date = Saved_Date;
    return Read;
  }

private:
  TTemp_Folder Folder;
};
