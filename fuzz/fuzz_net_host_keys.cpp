// Any bytes as the host's key file and as the key a player keeps for a
// game: the host's key loads only when the file holds a key pair whose
// halves belong together, else it is an error naming the file and the key
// stays the run's own; a kept key reads only as a well-formed public key
// with no game id or one a game can have, and the keys kept for a host's
// address only as well-formed entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzNetWindows.h"
#include "foundation/GameOptions.h"
#include "platform/Files.h"
#include "setup/TcpIpFunctions.h"

namespace {

constexpr const char* Fuzz_Game_Base = "rift";

void Fuzz_Write(const std::string& File, const uint8_t* Data, size_t Size) {
  std::ofstream Out(Disk_Path(File), std::ios::binary | std::ios::trunc);
  Out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
}

bool Fuzz_Is_Key_Hex(const std::string& Hex) {
  if (Hex.size() != 64) return false;
  for (char Ch : Hex)
    if (!((Ch >= '0' && Ch <= '9') || (Ch >= 'a' && Ch <= 'f'))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  Game_Options().Save_Folder = fuzz_net_windows::Run_Folder();
  const std::string Run_Key = Host_Public_Key_Hex();

  const std::string Key_File = Host_Key_File_Name(Fuzz_Game_Base);
  Fuzz_Write(Key_File, Data, Size);
  std::string Error;
  const bool Loaded = Load_Or_Make_Host_Key(Key_File, Error);
  if (Loaded != Error.empty() || !Fuzz_Is_Key_Hex(Host_Public_Key_Hex())) std::abort();
  if (!Loaded && (Host_Public_Key_Hex() != Run_Key || Error.find(Shown_Path(Key_File)) == std::string::npos))
    std::abort();
  Reset_Host_Key();

  Fuzz_Write(Kept_Host_Key_File_Name(Fuzz_Game_Base), Data, Size);
  std::string Kept;
  int32_t Game_Id = -1;
  const TKept_Key Found = Find_Kept_Host_Key(Fuzz_Game_Base, Kept, Game_Id);
  if (Found == TKept_Key::Kept && (!Fuzz_Is_Key_Hex(Kept) || Game_Id < 0 || Game_Id > 999999999)) std::abort();
  if (Found != TKept_Key::Kept && Game_Id != 0) std::abort();

  Fuzz_Write(Address_Host_Keys_File_Name("127.0.0.1"), Data, Size);
  std::vector<TAddress_Host_Key> Keys;
  const TKept_Key Read = Read_Address_Host_Keys("127.0.0.1", Keys);
  if ((Read == TKept_Key::Kept) == Keys.empty() || Keys.size() > Max_Address_Host_Keys) std::abort();
  for (const TAddress_Host_Key& Entry : Keys)
    if (!Fuzz_Is_Key_Hex(Entry.Key_Hex) || !Is_Plain_Name(Entry.Game_Base)) std::abort();
  return 0;
}
