#pragma once
// What the TCP/IP host and player windows share: their event table's
// do-nothing entries, coming forward when a turn needs the person, the
// chat view and its box with the Enter key, the button panel, the sounds,
// the game setup screen over its background, and the names of the files
// both ends use.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "setup/TcpIpFunctions.h"

class QEvent;
class QKeyEvent;
class QWidget;
class TBitmap;
class TCanvas;
class TFrm_Tactical;
class TOrqEditBox;
class TOrqStringList;
class TOrqTextButtons;
struct TPort_Failure;

// Every entry set to a handler that does nothing, so that while a window is
// open the main window's own handling is off; the window then sets its own.
TNet_Event_Table Window_Net_Event_Table();

// The game name's plain file-name part, as every network file name uses it.
std::string Current_Game_Base();
std::string Network_Temp_Folder();
std::string Network_Setup_File();

// The frame of both windows: the main window whose network components they
// borrow, the button panel, the chat view and box, and the sounds played.
class TTcp_Ip_Window : public TForm {
public:
  struct TButton_Place {
    int32_t Column;
    int32_t Row;
    int32_t Id;
    const char* Caption;
  };

  ~TTcp_Ip_Window() override;

  // The person chose to play his turn in the main window, or to quit.
  bool Play_Chosen() const { return Play_Flag; }
  bool Quit_Chosen() const { return Quit_Flag; }
  TOrqTextButtons* Get_Buttons() const { return Buttons; }
  TOrqStringList* Get_Chat_View() const { return Chat_View; }
  TOrqEditBox* Get_Chat_Edit() const { return Chat_Edit; }
  // Both of the game's ports listen for this window.
  bool Ports_Open() const { return Listening; }
  // Every sound the window played, in order (for the checks of a stay).
  const std::vector<std::string>& Sounds() const { return Sounds_Played; }

  // The chat line typed into the box, to the other end.
  virtual void Send_Chat_Message() = 0;
  void FormKeyDown(int32_t Key);

protected:
  // Sized to Width by Height before it is centred, so the whole window
  // lands on the screen.
  TTcp_Ip_Window(QWidget* Owner, TFrm_Tactical* Main, const char* Title, int32_t Width, int32_t Height);

  // The chat view (left 10, top 50, Width by 240, rows of 16) and the box
  // under it, both hidden; the box sends its line on Enter.
  void Create_Chat(int32_t Width);
  void Refill_Chat(const std::vector<std::string>& Chat);
  // Shows the chat over the Covered controls, or hides it again; the
  // button Chat_Id says which it does next. True when the chat now shows.
  bool Switch_Chat(int32_t Chat_Id, const std::vector<QWidget*>& Covered);
  // Two columns of buttons 30 high, Width wide, at (10, Top).
  void Create_Buttons(std::vector<TButton_Place> Places, int32_t Width, int32_t Top);
  // Of the buttons in rows 1 to Rows, only the Enabled ids work.
  void Enable_Buttons(int32_t Rows, const std::vector<int32_t>& Enabled);
  void Play(const std::string& Sound);
  // The window comes forward and sounds once per stay in the state that
  // needs the person; Leave ends the stay.
  void Arrive();
  void Leave() { Arrived = false; }
  // Opens the game's datagram and stream ports on the address (empty: every
  // address) for the main window's components. A port that will not open
  // is said at once in a message box, and neither then listens. True when
  // both are open.
  bool Open_Ports(const std::string& Address);
  // A datagram waiting on the main window's socket, as lines.
  bool Read_Message(int32_t Bytes, std::vector<std::string>& Lines);
  // The title, and the chat's labels while it shows; true when it shows.
  bool Paint_Title_And_Chat();

  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

  TFrm_Tactical* Main;
  TOrqStringList* Chat_View = nullptr;
  TOrqEditBox* Chat_Edit = nullptr;
  TOrqTextButtons* Buttons = nullptr;
  bool Play_Flag = false;
  bool Quit_Flag = false;

private:
  const char* Caption_Text;
  std::vector<TButton_Place> Placed_Buttons;
  std::vector<std::string> Sounds_Played;
  bool Arrived = false;
  bool Listening = false;
};

// What a window says of a port it could not open.
std::string Port_Failure_Text(const TPort_Failure& Failure);
