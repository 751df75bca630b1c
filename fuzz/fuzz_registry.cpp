// Any bytes after a valid scramble header, read as a saved registry of space
// objects. The first input byte picks the form and the file version: bit 0
// a player update, bits 1-2 the version, bit 3 a registry that already holds
// objects (for the player update to read into), bit 4 the current player.
// A bad stream must end in false with the registry unchanged, nothing else;
// a registry that was read must write, read and write again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzScramble.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/SpaceObject_UnitGroup.h"
#include "galaxy/SystemList.h"

namespace {

const TFuzz_Header& Header() {
  static const TFuzz_Header File_Header = Make_Fuzz_Header(12345);
  return File_Header;
}

// The registry in its full form under the fixed header; empty when an
// object could not be written.
std::vector<uint8_t> Write_Full() {
  Select_Header_Table(Header());
  TStream_Writer Writer;
  Write_Scramble_Header(Writer);
  const bool Written = Space_Object_List().Write_To_Stream(Writer, false, false);
  End_Scramble_Write(Writer);
  return Written ? Writer.Bytes() : std::vector<uint8_t>();
}

// What was read is written in the current form, read into an empty
// registry and written again: the bytes must not change.
void Check_Round_Trip() {
  File_Version = Current_File_Version;
  const std::vector<uint8_t> First = Write_Full();
  if (First.empty()) return;
  Reset_Space_Object_List();
  Select_Header_Table(Header());
  TStream_Reader Reader(First.data(), First.size());
  Read_Scramble_Header(Reader);
  if (!Space_Object_List().Read_From_Stream(Reader, false, false)) std::abort();
  End_Scramble_Read(Reader);
  if (Write_Full() != First) std::abort();
}

void Fill_Registry() {
  TSpace_Object_List& Registry = Space_Object_List();
  TPlanet Planet;
  Planet.Set_Location(1, 5);
  Registry.Add_Object(Planet, true);
  TShip Ship;
  Ship.Set_Location(2, 100);
  Registry.Add_Object(Ship, true);
  TMine_Field Mines;
  Registry.Append_Copy(Mines);
  TDrone_Group Drones;
  Drones.Set_Location(20, 168);
  Registry.Add_Object(Drones, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  static const char* const Versions[] = {"0.40", "1.02", "1.95", "1.95"};
  const uint8_t Options = Data[0];
  Reset_All_Globals();
  Reset_Space_Object_List();
  // Objects may lie in systems 1..20.
  static const bool Systems_Made = [] {
    for (int32_t S = 1; S <= 20; ++S) System_List().Append_System();
    return true;
  }();
  (void)Systems_Made;
  File_Version = Versions[(Options >> 1) & 3];
  Current_Player = (Options & 16) ? 1 : 0;
  if (Options & 8) Fill_Registry();
  const int32_t Count_Before = Space_Object_List().Count();

  std::vector<uint8_t> Stream = Header().Bytes;
  Stream.insert(Stream.end(), Data + 1, Data + Size);
  Select_Header_Table(Header());
  TStream_Reader Reader(Stream.data(), Stream.size());
  bool Read = false;
  try {
    Read_Scramble_Header(Reader);
    Read = Space_Object_List().Read_From_Stream(Reader, false, (Options & 1) != 0);
    if (!Read && Space_Object_List().Count() != Count_Before) std::abort();
    End_Scramble_Read(Reader);
  } catch (const EReadError&) {
  }
  if (Read) Check_Round_Trip();
  Reset_Space_Object_List();
  Reset_Scramble_State();
  return 0;
}
