// Any bytes as the datagrams a host's window hears (FuzzNetWindows.h): the
// window, made offscreen with a table of two players, acts on each message
// as it stands before the game (gathering players, or their empire files)
// or while a game goes on, and comes through whatever the lines say.
// The first byte chooses the stand.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzNetWindows.h"
#include "foundation/GameSettings.h"
#include "setup/DlgTcpIpHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  fuzz_net_windows::Start_Input();
  TDlg_TcpIp_Host::Forget_Password_Failures();
  TGame_Settings& S = *Game_Settings;
  const int32_t Stands[] = {1, 3, 7};
  S.Host_State = Stands[Data[0] % 3];
  if (S.Host_State == 7) fuzz_net_windows::Make_Empires({"Alice", "Bob"});
  S.Session_Empire_Names = {"(None)", "(None)", "Hostia"};
  S.Session_Player_Names = {"Alice", "Bob", "[Host]"};
  S.Session_Addresses = {"127.0.0.2", "127.0.0.3", ""};
  S.Session_Statuses = {"Connected", "", ""};
  {
    TDlg_TcpIp_Host Host;
    for (const auto& [From, Lines] : fuzz_net_windows::Datagrams(Data, Size, 1)) Host.Handle_Player_Message(Lines, From);
    fuzz_net_windows::Settle();
  }
  return 0;
}
