// Any bytes as a combat log file. Every record must read whole or read as
// false, never crash; reopening the file for appending must keep exactly the
// records that read whole (a cut or corrupt tail goes); pruning must never
// raise. The first byte is also the game date of the prune, relative to the
// first combats of the seeds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "combat/CombtLog.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"

namespace {

// One scratch file for the process, removed at exit.
const std::string& Scratch_File() {
  static const std::string Path = [] {
    std::string Pattern = "/tmp/orq-fuzz-combat-log-XXXXXX";
    const int Fd = ::mkstemp(Pattern.data());
    if (Fd < 0) std::abort();
    ::close(Fd);
    std::atexit([] { ::unlink(Scratch_File().c_str()); });
    return Pattern;
  }();
  return Path;
}

void Put_File(const uint8_t* Data, size_t Size) {
  std::ofstream Out(Scratch_File(), std::ios::binary | std::ios::trunc);
  Out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
}

// Whole records from the start of the file.
int32_t Count_Records() {
  TCombat_Log Log;
  Log.Open_For_Reading(Scratch_File());
  TCombat_Record Record;
  int32_t Count = 0;
  while (Log.Read_Record(Record)) {
    if (Record.Record_Type < Combat_Record_Start || Record.Record_Type > Combat_Record_Turn) std::abort();
    if ((Record.Units != nullptr) != (Record.Record_Type == Combat_Record_Unit_List)) std::abort();
    ++Count;
  }
  if (Record.Record_Type != 0) std::abort();  // a failed read leaves a cleared record
  return Count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (!Game_Settings) Game_Settings = std::make_unique<TGame_Settings>();
  Game_Settings->Create_Combat_Replay = true;
  Game_Options().Turn_Based_Movement = true;
  Game_Options().Simultaneous_Movement = false;
  Reset_Scramble_State();

  Put_File(Data, Size);
  const int32_t Read = Count_Records();
  {
    TCombat_Log Log;
    Log.Open_For_Writing(Scratch_File());
  }
  if (Count_Records() != Read) std::abort();
  // Nothing may follow the whole records any more: a new record appended
  // now reads back right after them.
  {
    TCombat_Log Log;
    Log.Open_For_Writing(Scratch_File());
    Log.Write_Combat_End(1);
  }
  if (Count_Records() != Read + 1) std::abort();

  Game_Date = 24000 + (Size > 0 ? Data[0] % 8 : 0);
  TCombat_Log Log;
  Log.Prune_Old_Combats(Scratch_File());
  Count_Records();
  if (Scramble_State().Active_Table) std::abort();  // the log's table never stays active
  return 0;
}
