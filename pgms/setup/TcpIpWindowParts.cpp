/*
 * Builds the common base of the two network windows on top of network components that belong to
 * the main window. A derived window first makes its controls with Create_Chat and Create_Buttons,
 * since the later methods use those pointers unchecked. Open_Ports then starts listening through
 * the main window's sockets and Read_Message takes datagrams from them. Enter reaches
 * Send_Chat_Message, which the derived window supplies, either through the window's own key
 * handler or through a filter on the chat box. Whether the chat shows is kept only in the hidden
 * state of its controls, which switching, painting and the Enter key all consult.
 */
#include "setup/TcpIpWindowParts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <memory>

#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/FrmTactical.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "platform/Canvas.h"
#include "platform/Network.h"
#include "setup/DlgGameSetup.h"

// Handlers are grouped by signature. An entry added to TNet_Event_Table needs a line here too:
// left empty, its event would go to the main window while a network window is open.
TNet_Event_Table Window_Net_Event_Table() {
  TNet_Event_Table Events;
  const auto Nothing = [](TNet_Sender) {};
  const auto Nothing_Handled = [](bool&) {};
  const auto Nothing_Status = [](const std::string&) {};
  Events.NMStrmConnect = Events.NMStrmConnectionFailed = Events.NMStrmDisconnect = Nothing;
  Events.NMStrmHostResolved = Events.NMStrmMessageSent = Events.NMStrmPacketRecvd = Nothing;
  Events.NMStrmPacketSent = Events.NMStrmServClientContact = Events.NMStrmServPacketRecvd = Nothing;
  Events.NMStrmServConnect = Events.NMStrmServConnectionFailed = Events.NMStrmServDisconnect = Nothing;
  Events.NMStrmServHostResolved = Events.NMUDPDataSend = Nothing;
  Events.NMStrmInvalidHost = Events.NMStrmServInvalidHost = Events.NMUDPInvalidHost = Nothing_Handled;
  Events.NMStrmStatus = Events.NMStrmServStatus = Events.NMUDPStatus = Nothing_Status;
  Events.NMStrmServMSG = [](const std::string&, const std::string&, TReceived_File&) {};
  Events.NMUDPDataReceived = [](int32_t, const std::string&) {};
  Events.NMUDPBufferInvalid = [](bool&, std::string&, int32_t) {};
  Events.NMUDPStreamInvalid = [](bool&, std::string&) {};
  return Events;
}

namespace {
// Restores the program and brings the window to the front when the person
// is elsewhere.
void Bring_Window_Forward(QWidget& Window) {
  // No active window means that another program has the focus, so the top-level window is first
  // restored from a minimized state and raised.
  if (QApplication::activeWindow() == nullptr && Window.window()->isVisible()) {
    Window.window()->showNormal();
    Window.window()->raise();
  }
  // Separate from the step above: this window can also lie behind another window of the same
  // program.
  if (Window.isVisible() && !Window.isActiveWindow()) {
    Window.raise();
    Window.activateWindow();
    Window.setFocus();
  }
}

// A key press of Enter (either key).
bool Is_Enter_Press(const QEvent& Event) {
  // The type is tested first because the cast below is valid only for key events.
  if (Event.type() != QEvent::KeyPress) return false;
  const int Key = static_cast<const QKeyEvent&>(Event).key();
  return Key == Qt::Key_Return || Key == Qt::Key_Enter;
}

}  // namespace

std::string Current_Game_Base() { return Network_Game_Base(Game_Options().Game_File_Name); }

std::string Network_Temp_Folder() {
  return Path_Settings ? Path_Settings->Get_Temp_Folder() : Program_Folder + "temp\\";
}

std::string Network_Setup_File() {
  return Path_Settings ? Path_Settings->Get_Game_Setup_File() : Network_Temp_Folder() + "GameSetup.dat";
}

// --- the frame of both windows ------------------------------------------------------------------------

namespace {
constexpr TColour Parts_Label_Colour = 0xFF9F7D;
}

TTcp_Ip_Window::TTcp_Ip_Window(QWidget* Owner, TFrm_Tactical* Main_Window, const char* Window_Title, int32_t Width,
                               int32_t Height)
    : TForm(Owner), Main(Main_Window), Caption_Text(Window_Title) {
  if (!Game_Settings) Game_Settings = std::make_unique<TGame_Settings>();
  setWindowTitle(Caption_Text);
  Set_Client_Size(Width, Height);
  Setup_Dialog_Form(this);
}

TTcp_Ip_Window::~TTcp_Ip_Window() {
  // The table holds handlers of this window: they go with it, unless the
  // turn it hands over already put the main window's own back.
  if (Main != nullptr && !Play_Flag) Main->Clear_Net_Events();
}

// The box starts 110 further right than the view and is 110 narrower, so their right edges meet:
// with Width 500 both end at 510.
void TTcp_Ip_Window::Create_Chat(int32_t Width) {
  Chat_View = new TOrqStringList(this);
  Chat_View->setGeometry(10, 50, Width, 240);
  // One line a row, as the chat is read.
  Chat_View->Fixed_Row_Height = 16;
  Chat_View->Set_Row_Height(16);
  Chat_View->Show_Icons = false;
  Chat_View->hide();
  Create_Edit_Box(this, Chat_Edit, 120, 300, Width - 110, 20, "");
  Chat_Edit->hide();
  // The filter sits on the inner line edit, which has the focus while a person types and so gets
  // Enter before the window does.
  Chat_Edit->Edit()->installEventFilter(this);
}

// Rebuilds the whole view from the log, so lines the log has dropped vanish here too. Scrolling
// comes after the rows are in, to leave the newest line in sight.
void TTcp_Ip_Window::Refill_Chat(const std::vector<std::string>& Chat) {
  Chat_View->Clear();
  for (const std::string& Line : Chat) Chat_View->Add_Line(Line);
  Chat_View->Update_List();
  Chat_View->Scroll_To_Bottom();
  Chat_View->update();
}

bool TTcp_Ip_Window::Switch_Chat(int32_t Chat_Id, const std::vector<QWidget*>& Covered) {
  // isHidden tells the control's own state even while the window itself is not on screen, where
  // isVisible would be false either way.
  const bool Show = Chat_View->isHidden();
  Chat_View->setVisible(Show);
  Chat_Edit->setVisible(Show);
  for (QWidget* Control : Covered) Control->setVisible(!Show);
  if (Show) Chat_Edit->Edit()->setFocus();
  for (const TButton_Place& B : Placed_Buttons)
    if (B.Id == Chat_Id) Buttons->Set_Button_Caption(B.Column, B.Row, Show ? "Hide Chat" : "Chat");
  // The chat's labels are painted on the window rather than being controls, so they change only
  // with a repaint.
  update();
  return Show;
}

void TTcp_Ip_Window::Create_Buttons(std::vector<TButton_Place> Places, int32_t Width, int32_t Top) {
  Placed_Buttons = std::move(Places);
  int32_t Rows = 0;
  // Rows count from 1, so the highest row number is also the row count: buttons in rows 1 to 4
  // give a panel 120 high.
  for (const TButton_Place& B : Placed_Buttons) Rows = std::max(Rows, B.Row);
  Create_Text_Buttons(this, Buttons, Width, Rows * 30, 2, Rows, Width / 2, 30, 10, Top);
  for (const TButton_Place& B : Placed_Buttons) {
    Buttons->Set_Button_Id(B.Column, B.Row, B.Id);
    Buttons->Set_Button_Caption(B.Column, B.Row, B.Caption);
  }
}

// Buttons below row Rows keep their state, even when their id is in Enabled. With Rows 2, a button
// in row 3 is not touched.
void TTcp_Ip_Window::Enable_Buttons(int32_t Rows, const std::vector<int32_t>& Enabled) {
  for (const TButton_Place& B : Placed_Buttons)
    if (B.Row <= Rows)
      Buttons->Set_Button_Disabled(B.Column, B.Row, std::find(Enabled.begin(), Enabled.end(), B.Id) == Enabled.end());
}

void TTcp_Ip_Window::Play(const std::string& Sound) {
  Sounds_Played.push_back(Sound);
  Play_Sound(Sound, true);
}

// Each call brings the window forward, but the sound plays only on the first one until Leave
// clears the flag.
void TTcp_Ip_Window::Arrive() {
  Bring_Window_Forward(*this);
  if (Arrived) return;
  Arrived = true;
  Play("destsun.wav");
}

// A port in use gets the fixed explanation, whatever Reason holds. Otherwise Reason is shown, or a
// stock phrase when it is empty: "Port 6716 cannot be opened: the system refused it."
std::string Port_Failure_Text(const TPort_Failure& Failure) {
  const std::string Port = "Port " + std::to_string(Failure.Port) + " cannot be opened: ";
  if (Failure.In_Use)
    return Port + "another program on this machine holds it (another orq among them). Each player of a network "
                  "game needs a machine of his own.";
  return Port + (Failure.Reason.empty() ? std::string("the system refused it.") : Failure.Reason);
}

bool TTcp_Ip_Window::Open_Ports(const std::string& Address) {
  // Without a main window there are no sockets to open, and this fails without a message box.
  if (Main == nullptr) return Listening = false;
  const std::vector<TPort_Failure> Failed =
      Open_Network_Ports(Main->Get_Datagram_Socket(), Game_Datagram_Port(), Main->Get_Stream_Server(),
                         Game_Stream_Port(), Address);
  // Set before the message box appears, so Ports_Open already gives the new result while the box
  // is up.
  Listening = Failed.empty();
  if (Listening) return true;
  std::string Text;
  for (const TPort_Failure& Failure : Failed) {
    if (!Text.empty()) Text += '\n';
    Text += Port_Failure_Text(Failure);
  }
  Show_Ok_Message("Network Port", Text);
  return false;
}

bool TTcp_Ip_Window::Read_Message(int32_t Bytes, std::vector<std::string>& Lines) {
  return Main != nullptr && Receive_UDP_Message(Main->Get_Datagram_Socket(), Bytes, Lines);
}

bool TTcp_Ip_Window::Paint_Title_And_Chat() {
  TCanvas& C = Canvas();
  Paint_Framed_Dialog(*this);
  Set_Button_Font(C.Font);
  C.Text_Out(10, 10, Caption_Text);
  // Font, colour and clear brush are set before the early return, so a caller that goes on
  // painting finds them whether or not the chat shows.
  Set_Medium_Font(C.Font);
  C.Font.Colour = Parts_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  if (Chat_View->isHidden()) return false;
  C.Text_Out(10, 30, "Messages");
  C.Text_Out(10, 300, "Send Message");
  return true;
}

void TTcp_Ip_Window::FormKeyDown(int32_t Key) {
  if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && !Chat_Edit->isHidden()) Send_Chat_Message();
}

// The base class handler is not called, so keys other than Enter do nothing here.
void TTcp_Ip_Window::keyPressEvent(QKeyEvent* Event) { FormKeyDown(Event->key()); }

bool TTcp_Ip_Window::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == Chat_Edit->Edit() && Is_Enter_Press(*Event)) {
    FormKeyDown(static_cast<QKeyEvent*>(Event)->key());
    // Reporting Enter as handled stops it here. Passed on, it could travel from the line edit up
    // to keyPressEvent and send the line a second time.
    return true;
  }
  return TForm::eventFilter(Watched, Event);
}
