#pragma once
// The game's one main window: a borderless black window over the whole
// screen with the status bar, the command area, the system view (the 13 x 13
// sectors of the current system), the galaxy view and the side panel. Every
// position comes from the screen layout of the game settings.
//
// Both views are composed off-screen and copied to the window in one step;
// a single sector is restored from the background picture and copied alone.
// While the program closes or the world is rebuilt (Program_Closing,
// World_Busy) nothing draws, and the views refuse re-entry while message
// pumping inside a long operation runs.
//
// Other parts reach the window through Frm_Tactical, the engine's main-window
// hooks, and the five window messages below.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/Lists.h"
#include "interface/SkinnedDrawGrid.h"
#include "interface/TacticalCommands.h"
#include "platform/Forms.h"
#include "setup/TcpIpFunctions.h"

class TOrqBitmapButtonPanel;
class TOrqBitmapGridPanel;
class TOrqList;
class TDatagram_Socket;
class TPhase_Replay;
class TStream_Client;
class TStream_Server;
class TReceived_File;

// The window's own messages.
enum : uint32_t {
  Msg_Redraw_Views = 0xA6EF,      // the side panel's objects, then both views
  Msg_Show_Report = 0xA6F0,       // WParam: object id; its report
  Msg_Select_Object = 0xA6F1,     // WParam: object id; its system and sector become current
  Msg_Hotkey = 0xA6F2,            // WParam: key code, LParam: shift index 1..7
  Msg_Update_Commands = 0xA6F3,   // the order buttons' enabled states
};

// Ids of the corner buttons.
enum : int32_t {
  Corner_Minimise = 1,
  Corner_Scenario_Text = 3,
};

// Command ids the turn keeps enabled.
enum : int32_t {
  Command_Game_Menu = 1,
  Command_End_Turn = 12,
};

class TFrm_Tactical : public TForm {
public:
  // FormCreate: the world objects and music exist afterwards; the window
  // stays hidden until a game is shown.
  explicit TFrm_Tactical(QWidget* Owner = nullptr);
  // FormDestroy.
  ~TFrm_Tactical() override;

  void Setup_Screen();
  void Create_World();
  void Shut_Down_View();
  void Set_Caption();

  // A game is in the window (its options exist): set by the code that starts
  // or loads one.
  bool Has_Game() const { return Game_Present; }
  void Set_Has_Game(bool Value) { Game_Present = Value; }

  // The engine shows the window once it has started or loaded a game, and
  // hides it between turns: a shown window has a game.
  void Set_Window_Visible(bool Visible);
  // The busy cursor over the window during long work, else the game's own.
  void Set_Wait_Cursor(bool Wait);

  bool Is_Map_Hidden() const;
  void Set_Map_Hidden(bool Value);
  void Set_Show_Player_Turn(bool Value) { Show_Player_Turn = Value; }
  void Set_Show_Host_Prompt(bool Value) { Show_Host_Prompt = Value; }

  void Draw_Frame();
  void Draw_System_View();
  void Draw_Galaxy_View();
  void Redraw_Sector(uint8_t Sector);
  void Select_System(uint8_t System);
  // The background picture of the system view (".bmp" added when missing);
  // loaded only when the name changes.
  void Load_Background(const std::string& Name);
  const std::string& Get_Background_Name() const { return Background_Name; }

  TBitmap* Get_Background_Bitmap() { return &Background_Bitmap; }
  TBitmap* Get_System_View_Bitmap() { return &System_View_Bitmap; }

  int32_t System_View_Left() const;
  int32_t System_View_Top() const;
  int32_t System_View_Width() const;
  int32_t System_View_Height() const;
  int32_t Galaxy_View_Left() const;
  int32_t Galaxy_View_Top() const;
  int32_t Galaxy_View_Width() const;
  int32_t Galaxy_View_Height() const;

  void Setup_Corner_Buttons();
  void Enable_Command_Panels();
  void Disable_Command_Panels();
  void Disable_Commands_For_Turn();

  // The hint stays over the system view until replaced: each redraw of the
  // view draws it again.
  void Show_Button_Hint(const std::string& Line1, const std::string& Line2);
  void Show_Coordinate_Strip(const std::string& Text);

  void Close_Without_Asking();

  // --- commands and keys ---
  // Refused while another command runs unless forced (the in-game menu's
  // follow-ups).
  void Do_Command(int32_t Code, bool Force);
  void Key_To_Hotkey(int32_t Key, uint8_t Flags);
  void Do_Hotkey(int32_t Code);
  void Command_Button_Click();
  void Cycle_Button_Click();
  void Show_Command_Button_Hint();
  // The engine's End Turn with the network windows after it.
  void End_Turn(bool First);
  void End_Turn_Command();
  void Start_New_Game(bool New_Galaxy, bool No_First_Turn);
  void New_Game_Command();
  void Return_To_Start_Menu();
  void Load_Game_Command();
  void Save_Game_Command();
  void Delete_Game_Command();
  void Save_Map_Command();
  void Save_Empire_Command();
  void Empire_Status_Command();
  void Planets_Command();
  void Designs_Command();
  void Players_Command();
  void Game_Menu_Command();
  void Quit_Command();
  bool FormCloseQuery();
  // The virtual key code of a platform key; 0 for none the table knows.
  static int32_t Virtual_Key_Of(int32_t Qt_Key);

  // --- the movement replay (orders 53-56, Ctrl+P, Ctrl+O, Ctrl+I, Ctrl+U) ---
  // A stepped replay waiting between keys is abandoned and the present
  // game loaded back.
  void End_Replay();
  // The views, side panel, command panels and status line drawn again for
  // the present game once a replay has loaded it back.
  void Show_Present_Turn();
  void Replay_Play();
  void Replay_Start_Stepped();
  void Replay_Step();
  void Replay_All_Ships();
  // A replay is running its days (messages pumped): commands, orders and
  // keys do nothing meanwhile.
  bool Is_Replay_Busy() const { return Replay_Busy; }

  // --- network events ---
  // The three components live as long as the window; the network windows
  // set their ports and install their handlers.
  TStream_Server& Get_Stream_Server() { return *NMStrmServ; }
  TStream_Client& Get_Stream_Client() { return *NMStrm; }
  TDatagram_Socket& Get_Datagram_Socket() { return *NMUDP; }
  void Clear_Net_Events();
  void Set_Net_Event_Table(const TNet_Event_Table& Table);
  const TNet_Event_Table& Get_Net_Events() const { return Net_Events; }
  // Each passes its event to its entry; an empty entry leaves the event to
  // the window itself (orders files and chat during a network game).
  void NMStrmConnect(TNet_Sender Sender);
  void NMStrmConnectionFailed(TNet_Sender Sender);
  void NMStrmDisconnect(TNet_Sender Sender);
  void NMStrmHostResolved(TNet_Sender Sender);
  void NMStrmInvalidHost(bool& Handled);
  void NMStrmMessageSent(TNet_Sender Sender);
  void NMStrmPacketRecvd(TNet_Sender Sender);
  void NMStrmPacketSent(TNet_Sender Sender);
  void NMStrmStatus(const std::string& Status);
  void NMStrmServClientContact(TNet_Sender Sender);
  void NMStrmServConnect(TNet_Sender Sender);
  void NMStrmServConnectionFailed(TNet_Sender Sender);
  void NMStrmServDisconnect(TNet_Sender Sender);
  void NMStrmServHostResolved(TNet_Sender Sender);
  void NMStrmServInvalidHost(bool& Handled);
  void NMStrmServMSG(const std::string& Source, const std::string& Peer, TReceived_File& Stream);
  void NMStrmServStatus(const std::string& Status);
  void NMStrmServPacketRecvd(TNet_Sender Sender);
  void NMUDPBufferInvalid(bool& Handled, std::string& Buffer, int32_t Length);
  void NMUDPDataReceived(int32_t Bytes, const std::string& From);
  void NMUDPDataSend(TNet_Sender Sender);
  void NMUDPInvalidHost(bool& Handled);
  void NMUDPStatus(const std::string& Status);
  void NMUDPStreamInvalid(bool& Handled, std::string& Stream);

  // --- mouse, selection and the side panel ---
  // The sector of the grid under a window point; 170 for none.
  uint8_t Sector_At(int32_t X, int32_t Y) const;
  bool On_System_View(int32_t X, int32_t Y) const;
  bool On_Galaxy_View(int32_t X, int32_t Y) const;
  void Form_Mouse_Move(TShiftState Shift, int32_t X, int32_t Y);
  void Form_Mouse_Down(TMouse_Button Button, TShiftState Shift, int32_t X, int32_t Y);
  void System_View_Click(TMouse_Button Button, int32_t X, int32_t Y);
  void Update_Coordinate_Text(int32_t X, int32_t Y);
  void Refresh_Coordinate_Strip(bool Keep);
  void Galaxy_View_Hover(int32_t X, int32_t Y);
  void Clear_Hovered_System();
  void Galaxy_View_Click(TMouse_Button Button);
  void Select_Sector(uint8_t Sector);
  void Create_Sector_List();
  void Refresh_Sector_Objects();
  void Build_Sector_List();
  void Repaint_Sector_List();
  void Draw_Sector_List_Row(const TRect& Rect, int32_t Row);
  void Sector_List_Mouse_Down(TMouse_Button Button, TShiftState Shift);
  TOrqList* Get_Sector_List() { return Sector_List; }
  const TWordList& Get_Sector_Object_Ids() const { return Sector_Object_Ids; }
  void Mark_Object(uint16_t Id);
  void Unmark_Object(uint16_t Id);
  bool Is_Marked(uint16_t Id) const;
  void Mark_All_Own();
  void Clear_Marks();
  bool Has_Marked_Objects() const { return Marked_Objects.Count() > 0; }
  const TWordList& Get_Marked_Objects() const { return Marked_Objects; }
  uint16_t First_Marked_Object() const;
  void Set_Enables_For_Marked();
  void Refresh_Report_Panel();
  void Refresh_Report_Orders();
  void Go_To_Fleet(uint8_t Empire, int32_t Fleet_Number);
  void Mouse_Wheel(int32_t Wheel_Delta);
  // Marks and panel after an order given to marked objects.
  void Refresh_After_Marked_Order();

  // --- orders ---
  void Run_Tactical_Command(uint8_t Type, int32_t Value);
  // Shows the selected sector again when the object reported has left it.
  void Keep_Side_Panel_On_Selection();
  void Deliver_Target(uint8_t Sector);
  void Place_Location(uint8_t Sector);
  void Set_Command_Enables(const TOrder_Enables& Flags);
  void Set_Command_Enables_Quiet(const TOrder_Enables& Flags);
  void Update_Command_Buttons();
  void Fill_Order_Grid();
  void Order_Arrow_Down(bool Left, bool Right);
  void Order_Button_Down(TMouse_Button Button, int32_t Id);
  void Show_Order_Button_Hint();
  TOrqBitmapGridPanel* Get_Order_Buttons() { return Order_Buttons; }
  int32_t Order_First_Position = 1;
  int32_t Order_Columns = 20;
  int32_t Order_Rows = 2;

  TOrqBitmapButtonPanel* Get_Corner_Buttons() { return Corner_Buttons; }
  TOrqBitmapButtonPanel* Get_Command_Buttons() { return Command_Buttons; }
  TOrqBitmapButtonPanel* Get_Cycle_Buttons() { return Cycle_Buttons; }
  uint8_t Get_Hovered_System() const { return Hovered_System; }
  bool Is_Turn_Running() const { return Turn_Running; }
  // Closed once: a close before the message loop runs (a refused hand-over
  // while a game loads) must still end the program.
  bool Is_Closed() const { return Closed; }

  // The fields other parts of the window set.
  bool No_Close_Question = false;
  bool Turn_Running = false;
  bool Command_Running = false;
  bool Mouse_Busy = false;
  bool Order_Running = false;
  bool List_Building = false;
  bool Enables_Updating = false;
  bool Report_Refreshing = false;
  bool Replay_Busy = false;
  std::string Hint_Text;
  uint8_t List_System = 0;
  uint8_t List_Sector = 170;

protected:
  void Paint() override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void Window_Message(TWindow_Message& Message) override;
  bool Close_Query() override;
  // The main window's close ends the message loop.
  void Form_Close() override;

private:
  void Corner_Button_Down(int32_t Id);
  void Draw_Centred_Line(TBitmap& Bitmap, const std::string& Text);
  void Install_Window_Hooks();
  void Remove_Window_Hooks();
  bool Closed = false;
  bool Add_Marks(uint16_t Id);
  void Create_Order_Grid();
  void Draw_Order_Cell(TCanvas& Canvas, const TRect& Rect, int32_t State, int32_t Id);
  void Setup_Command_Buttons();
  void Create_Net_Components();
  void Run_Whole_Replay(const std::function<void(TPhase_Replay&)>& Run);

  bool Map_Hidden = false;
  bool Show_Player_Turn = false;
  bool Show_Host_Prompt = false;
  bool View_Drawing = false;
  bool Game_Present = false;
  TBitmap System_View_Bitmap;
  TBitmap Background_Bitmap;
  std::string Background_Name;
  std::string Hint_Line1, Hint_Line2;
  void Draw_Button_Hint();
  uint8_t Hovered_System = 0;
  // Children of the window: freed with it or in FormDestroy.
  TOrqBitmapButtonPanel* Corner_Buttons = nullptr;
  TOrqBitmapButtonPanel* Command_Buttons = nullptr;
  TOrqBitmapButtonPanel* Cycle_Buttons = nullptr;
  TOrqBitmapGridPanel* Order_Buttons = nullptr;
  TOrqList* Sector_List = nullptr;
  TWordList Sector_Object_Ids;
  TWordList Marked_Objects;
  int32_t Sector_List_Row = -1;  // the list row under the last mouse press
  // Covers the screen while a new game replaces the old.
  TForm* Cover_Form = nullptr;
  TBitmap Cycle_Bitmap;  // "nextprev.bmp"
  std::unique_ptr<TStream_Server> NMStrmServ;
  std::unique_ptr<TStream_Client> NMStrm;
  std::unique_ptr<TDatagram_Socket> NMUDP;
  TNet_Event_Table Net_Events;
};

// Holds a busy flag on for a scope (re-entry guards of the window's parts).
struct TFlag_On {
  bool& Flag;
  explicit TFlag_On(bool& F) : Flag(F) { Flag = true; }
  ~TFlag_On() { Flag = false; }
  TFlag_On(const TFlag_On&) = delete;
  TFlag_On& operator=(const TFlag_On&) = delete;
};

// The one main window; null before start-up makes it and after it is freed.
extern TFrm_Tactical* Frm_Tactical;
