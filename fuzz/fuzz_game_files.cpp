// Any bytes as one of the game's files, read by its own reader. The first
// byte picks the reader (game, orders, empire, map, game setup) and whether a
// valid scramble header, the version text and, for an orders file, the
// fields that tie it to this turn come before the rest. A bad file must be
// reported and leave the game as it was; nothing may crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FuzzScramble.h"
#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "turns/GameFiles.h"

namespace {

const TFuzz_Header& Header() {
  static const TFuzz_Header File_Header = Make_Fuzz_Header(20261214u);
  return File_Header;
}

// A folder of this process's own, removed when the run ends (kept on the
// heap: the exit handler runs after function-local statics are gone).
const std::string& Folder() {
  static const std::string* const Path = [] {
    const std::filesystem::path Where =
        std::filesystem::temp_directory_path() / ("orq_fuzz_game_files_" + std::to_string(getpid()));
    std::filesystem::create_directories(Where);
    auto* Text = new std::string(Where.string() + "/");
    std::atexit([] {
      std::error_code Ignored;
      std::filesystem::remove_all(Folder(), Ignored);
    });
    return Text;
  }();
  return *Path;
}

// Two empires in a galaxy of two systems, player 1 at the host.
void Small_World() {
  Reset_All_Globals();
  Reset_Space_Object_List();
  Reset_System_List();
  Reset_Empires();
  Reset_Game_Options();
  No_Dialogs = true;
  if (!Path_Settings) {
    Program_Folder = Folder();
    Path_Settings = std::make_unique<TPath_Settings>();
  }
  for (int32_t S = 1; S <= 2; ++S) System_List().Append_System();
  Empire_Count = 2;
  Empires().Create(1);
  Empires().Create(2);
  Game_Date = 24000;
  Current_Player = 1;
}

std::vector<uint8_t> Head(uint8_t Kind) {
  Select_Header_Table(Header());
  TStream_Writer Writer;
  Write_Scramble_Header(Writer);
  Write_String(Writer, Current_File_Version);
  if (Kind == 1) {
    Write_Longint(Writer, Game_Date);
    Write_Integer(Writer, 1);
    Write_Integer(Writer, Game_Options().Game_Id);
    Write_Integer(Writer, Game_Options().Turn_Id);
    Write_Integer(Writer, 1);
    Write_Integer(Writer, Current_Player);
    Write_Integer(Writer, 1);
  }
  End_Scramble_Write(Writer);
  Select_Header_Table(Header());
  return Writer.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t Kind = static_cast<uint8_t>(Data[0] % 5);
  // Old files hold clear-text passwords that reading hashes: at the
  // interactive cost that hashing took over half of every input's time.
  Use_Minimum_Password_Hash_Limits();
  Small_World();
  std::vector<uint8_t> Bytes;
  if (Data[0] & 0x80) {
    Bytes = Head(Kind);
  } else {
    Reset_Scramble_State();
  }
  Bytes.insert(Bytes.end(), Data + 1, Data + Size);
  const std::string Path = Folder() + "input.dat";
  {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
  }

  bool Read = false;
  switch (Kind) {
    case 0: {
      // A player reads only the head of a saved game the host's turn would replace.
      int32_t Game_Id = 0;
      (void)Read_Saved_Game_Id(Path, Game_Id);
      Read = Load_Game(Path, false, true, false, true, false);
      break;
    }
    case 1: {
      bool Go_On = false;
      Read = Load_Player_Changes_File(Path, Go_On, true);
      break;
    }
    case 2: {
      TEmpire Empire;
      Read = Load_Empire(Empire, Path, 1, true);
      break;
    }
    case 3: Read = Load_Map(Path); break;
    default: Read = Load_Game_Setup(Path); break;
  }
  (void)Read;
  if (World_Busy) std::abort();  // every way out of a read clears it
  return 0;
}
