// Any bytes as the datagrams a player's window hears from its host
// (FuzzNetWindows.h): the window, made offscreen, acts on each message as
// it stands while connecting (a password asked for), connected, or waiting
// for its turn after a reconnect, and comes through whatever the lines say,
// the host's key checked against the one kept for the game. The first byte
// chooses the stand; the window hears only its host, so a datagram's
// sender is not used.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzNetWindows.h"
#include "foundation/GameSettings.h"
#include "setup/DlgTcpIpPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  fuzz_net_windows::Start_Input();
  TGame_Settings& S = *Game_Settings;
  S.Player_Host_Address = "127.0.0.1";
  S.Player_Name = "Alice";
  const int32_t Stands[] = {3, 4, 8};
  {
    TDlg_TCPIP_Player Player;
    Player.Set_State(Stands[Data[0] % 3]);
    for (const auto& Datagram : fuzz_net_windows::Datagrams(Data, Size, 1)) Player.Handle_Host_Message(Datagram.second);
    fuzz_net_windows::Settle();
  }
  return 0;
}
