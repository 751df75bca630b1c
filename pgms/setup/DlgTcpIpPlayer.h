#pragma once
// A player's window of a TCP/IP game: it connects to the host, receives the
// game setup, creates and sends the player's empire, waits for each turn's
// files, starts the turn in the main window and, after the player's End
// Turn, sends the orders file back. Its state and chat live in the game
// settings, so the window is made again after each turn and goes on.
//
// Only the host speaks to it: a message or file that does not come from
// the host's address is dropped. Its sockets bind the source address, so
// the host sees the player where the player says it is.
#include <QTimer>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "setup/TcpIpWindowParts.h"

class TFrm_Tactical;
class TOrqComboBox;

class TDlg_TCPIP_Player : public TTcp_Ip_Window {
public:
  static constexpr int32_t Width = 650;
  static constexpr int32_t Height = 450;
  // Ticks of the reply watch before the error shows on the next one.
  static constexpr int32_t Reply_Ticks = 6;
  enum : int32_t {
    Id_Connect = 1,
    Id_Chat = 2,
    Id_Create_Empire = 3,
    Id_Play_Turn = 4,
    Id_Minimize = 5,
    Id_Quit = 6
  };

  explicit TDlg_TCPIP_Player(QWidget* Owner = nullptr, TFrm_Tactical* Main = nullptr);
  ~TDlg_TCPIP_Player() override;

  void Start_Session() { Set_State(2); }

  static std::string Get_State_Name(int32_t State);
  static std::vector<int32_t> Enabled_Buttons(int32_t State);
  void Set_State(int32_t State);
  int32_t Get_State() const;

  void Button_Click(int32_t Id);
  void Connect_To_Host();
  void Handle_Host_Message(const std::vector<std::string>& Lines);
  void Receive_Message(int32_t Bytes, const std::string& From);
  void Receive_File(const std::string& Name, const std::string& Peer, TReceived_File& Stream);
  void Connection_Failed();
  void Show_Receive_Progress();
  // One tick of the reply watch's timer.
  void Timer_MsgTimer();
  bool Reply_Watch_Armed() const { return Watch_Armed; }
  void Send_Chat_Message() override;
  // A pick from the source address list (empty: no pick).
  void Select_Source_Address(const std::string& Pick);

  // Puts a text first in a list of ten remembered entries (1..10) unless it
  // is one of them already; the tenth drops out.
  static void Remember(std::array<std::string, 11>& Entries, const std::string& Text);

  const std::string& Get_Source_Address() const { return Source_Address; }
  const std::string& Get_Progress_Text() const { return Progress_Text; }
  TOrqComboBox* Get_Source_Box() const { return Source_Box; }
  TOrqComboBox* Get_Host_Box() const { return Host_Box; }
  TOrqComboBox* Get_Name_Box() const { return Name_Box; }
  TOrqEditBox* Get_Password_Box() const { return Password_Box; }

protected:
  void Paint() override;

private:
  void Attach_Network();
  void Bind_Sockets();
  void Paint_Status(TCanvas& C);
  void Refill_Chat_View();
  void Arm_Reply_Watch(const std::string& Title, const std::string& Text, int32_t Fallback);
  void Disarm_Reply_Watch();
  void Store_Boxes_In_Settings();
  void Send_Message_To_Host(const std::vector<std::string>& Message);
  bool Send_File_To_Host(const std::string& File, const std::string& Kind);
  void Send_Connect();
  void Send_Empire_File();
  void Send_Orders_File();
  void Create_Empire();
  void Play_Turn();
  void Quit_Game();
  void Toggle_Chat();

  std::string Source_Address;
  // The person chose the source address (else the one reaching the host is used).
  bool Source_Picked = false;
  bool Receive_Progress = false;
  std::string Expected_File;
  std::string Progress_Text;
  bool Watch_Armed = false;
  int32_t Watch_Ticks = 0;
  std::string Watch_Title;
  std::string Watch_Text;
  int32_t Watch_Fallback = 0;

  QTimer Timer_Msg;
  TOrqComboBox* Source_Box = nullptr;
  TOrqComboBox* Host_Box = nullptr;
  TOrqComboBox* Name_Box = nullptr;
  TOrqEditBox* Password_Box = nullptr;
};

// The player window, shown modal: a new session (Start true) or after the
// player's End Turn. Play receives Play_Chosen; true when he chose to quit.
bool Run_Tcp_Ip_Player(QWidget* Owner, bool Start, bool& Play);
