#include "interface/FrmTactical.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>

#include "dialogs/DlgNextPlayer.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "foundation/Scenarios.h"
#include "foundation/DataFileGroups.h"
#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/Rounding.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "interface/DialogPainting.h"
#include "interface/EllipsisText.h"
#include "interface/GalaxyMap.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/MainCommands.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/OrqList.h"
#include "interface/ReportOverlay.h"
#include "interface/SystemMap.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "platform/QtBridge.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "reports/DlgLog.h"
#include "setup/DlgScenarioDisplay.h"
#include "source_music/GameMusic.h"
#include "turns/EndTurn.h"

TFrm_Tactical* Frm_Tactical = nullptr;

namespace {

// Colours of the status bar.
constexpr TColour Date_Label_Colour = 0xFF9F7D;
constexpr TColour Resource_Colours[4] = {0, 0xCC6446, Colours::Green, Colours::Red};
// Where the emperor's name starts, and the least room between two texts.
constexpr int32_t Emperor_X = 220;
constexpr int32_t Status_Gap = 10;

TGame_Settings& Layout() {
  if (!Game_Settings) throw Exception("The screen layout is not set up.");
  return *Game_Settings;
}

bool Drawing_Stopped() { return Program_Closing || World_Busy; }

TWordList Word_List_Of(const std::vector<uint16_t>& Ids) {
  TWordList List;
  for (const uint16_t Id : Ids) List.Add(Id);
  return List;
}

TEmpire* Current_Empire() {
  return Is_Empire_In_Play(Current_Player) ? Empires()[Current_Player] : nullptr;
}

}  // namespace

// --- creation and destruction -----------------------------------------------------------------

TFrm_Tactical::TFrm_Tactical(QWidget* Owner) : TForm(Owner) {
  setCursor(Game_Cursor(998));
  setFocusPolicy(Qt::StrongFocus);
  Music::Create_Music(this);
  Create_World();
  Set_Caption();
  Hovered_System = 0;
  Background_Name.clear();
  Hint_Text.clear();
  Create_Path_Lists();
  Create_Net_Components();
  Clear_Net_Events();
  Frm_Tactical = this;
  Install_Window_Hooks();
}

TFrm_Tactical::~TFrm_Tactical() {
  // Marked closing first: the messages pumped below must not draw into
  // bitmaps that are being freed.
  Program_Closing = true;
  Music::Free_Music();
  Remove_Window_Hooks();
  Close_Object_Overlay();
  Reset_Object_Overlay();
  System_View_Bitmap.Clear(0, 0);
  Background_Bitmap.Clear(0, 0);
  Pump_Messages();
  for (TOrqBitmapButtonPanel* Panel : {Corner_Buttons, Command_Buttons, Cycle_Buttons}) delete Panel;
  delete Order_Buttons;
  delete Sector_List;
  Corner_Buttons = Command_Buttons = Cycle_Buttons = nullptr;
  Order_Buttons = nullptr;
  Sector_List = nullptr;
  Free_Path_Lists();
  Shut_Down_View();
  if (Frm_Tactical == this) Frm_Tactical = nullptr;
}

void TFrm_Tactical::Create_World() {
  Program_Closing = false;
  World_Busy = false;
  Reset_System_List();
  Reset_Space_Object_List();
  Reset_Game_Options();
  Game_Settings = std::make_unique<TGame_Settings>();
  Game_Bitmaps = std::make_unique<TGame_Bitmaps>();
  Game_Present = false;
}

void TFrm_Tactical::Shut_Down_View() {
  Program_Closing = true;
  for (TOrqBitmapButtonPanel* Panel : {Corner_Buttons, Command_Buttons, Cycle_Buttons})
    if (Panel) Panel->ShutDown = true;
  if (Order_Buttons) Order_Buttons->ShutDown = true;
  Free_All_Data_Files();
  Reset_System_List();
  Reset_Space_Object_List();
  Reset_Game_Options();
  Game_Bitmaps.reset();
  Game_Settings.reset();
  Reset_Empires();
  Game_Present = false;
}

void TFrm_Tactical::Set_Caption() { setWindowTitle("Korvane"); }

void TFrm_Tactical::Setup_Screen() {
  Setup_Corner_Buttons();
  // The command and next/previous buttons and the order grid take their
  // places now; their pictures and commands come with the commands.
  const TGame_Settings& S = Layout();
  Command_Buttons = new TOrqBitmapButtonPanel(this);
  Command_Buttons->ButtonPixelWidth = 34;
  Command_Buttons->ButtonPixelHeight = 34;
  Command_Buttons->SetPanelButtonWidth(6);
  Command_Buttons->SetPanelButtonHeight(2);
  for (int32_t Id = 1; Id <= 12; ++Id) Command_Buttons->Set_Button_Id((Id - 1) % 6 + 1, (Id - 1) / 6 + 1, Id);
  Command_Buttons->setGeometry(S.Command_Bar_Left + 2, S.Command_Bar_Top + 2, 6 * 34, 2 * 34);
  Cycle_Buttons = new TOrqBitmapButtonPanel(this);
  Cycle_Buttons->ButtonPixelWidth = 24;
  Cycle_Buttons->ButtonPixelHeight = 24;
  Cycle_Buttons->SetPanelButtonWidth(2);
  Cycle_Buttons->SetPanelButtonHeight(3);
  for (int32_t Id = 1; Id <= 6; ++Id) Cycle_Buttons->Set_Button_Id((Id - 1) % 2 + 1, (Id - 1) / 2 + 1, Id);
  Cycle_Buttons->setGeometry(S.Command_Bar_Left + S.Command_Bar_Width - 48, S.Command_Bar_Top, 2 * 24, 3 * 24);
  Setup_Command_Buttons();
  Create_Order_Grid();
  Create_Sector_List();
  Enable_Command_Panels();
}

void TFrm_Tactical::Setup_Corner_Buttons() {
  const int32_t N = Scenario_Active ? 2 : 1;
  if (!Corner_Buttons) {
    Corner_Buttons = new TOrqBitmapButtonPanel(this);
    Corner_Buttons->OnMouseDown = [this](TMouse_Button Button, int32_t, int32_t) {
      if (Button == TMouse_Button::Left && Corner_Buttons) Corner_Button_Down(Corner_Buttons->DownButton());
    };
  }
  Corner_Buttons->SourceBitmap = Game_Bitmaps ? &Game_Bitmaps->Close : nullptr;
  Corner_Buttons->ButtonPixelWidth = 20;
  Corner_Buttons->ButtonPixelHeight = 20;
  Corner_Buttons->RowNormal = 1;
  Corner_Buttons->RowOver = 2;
  Corner_Buttons->RowClicked = 3;
  Corner_Buttons->RowDisabled = 0;
  Corner_Buttons->SetPanelButtonWidth(N);
  Corner_Buttons->SetPanelButtonHeight(1);
  if (Scenario_Active) {
    Corner_Buttons->Set_Button_Id(1, 1, Corner_Scenario_Text);
    Corner_Buttons->Set_Button_Id(2, 1, Corner_Minimise);
  } else {
    Corner_Buttons->Set_Button_Id(1, 1, Corner_Minimise);
  }
  const TGame_Settings& S = Layout();
  Corner_Buttons->setGeometry(S.Status_Line_Left + S.Status_Line_Width - 20 * N - 2, S.Status_Line_Top + 2, 20 * N,
                              20);
  Corner_Buttons->update();
}

void TFrm_Tactical::Corner_Button_Down(int32_t Id) {
  if (Id == Corner_Minimise) {
    showMinimized();
  } else if (Id == Corner_Scenario_Text) {
    Show_Current_Scenario_Text();
  }
}

// --- layout ---------------------------------------------------------------------------------------

int32_t TFrm_Tactical::System_View_Left() const { return Layout().System_View_Left; }
int32_t TFrm_Tactical::System_View_Top() const { return Layout().System_View_Top; }
int32_t TFrm_Tactical::System_View_Width() const { return Layout().System_View_Width; }
int32_t TFrm_Tactical::System_View_Height() const { return Layout().System_View_Height; }
int32_t TFrm_Tactical::Galaxy_View_Left() const { return Layout().Galaxy_View_Left; }
int32_t TFrm_Tactical::Galaxy_View_Top() const { return Layout().Galaxy_View_Top; }
int32_t TFrm_Tactical::Galaxy_View_Width() const { return Layout().Galaxy_View_Width; }
int32_t TFrm_Tactical::Galaxy_View_Height() const { return Layout().Galaxy_View_Height; }

// --- map hiding and panels ----------------------------------------------------------------------

bool TFrm_Tactical::Is_Map_Hidden() const {
  if (!Game_Present) return true;
  if (Game_Options().Simultaneous_Movement && Current_Player == 0) return true;
  return Map_Hidden;
}

void TFrm_Tactical::Set_Window_Visible(bool Visible) {
  if (!Visible) {
    hide();
    return;
  }
  Game_Present = true;
  show();
  Draw_Main_Screen_Parts(Canvas());
  // What was drawn while no game was present is redrawn with it.
  Set_Map_Hidden(Map_Hidden);
}

void TFrm_Tactical::Set_Wait_Cursor(bool Wait) { setCursor(Wait ? QCursor(Qt::WaitCursor) : Game_Cursor(998)); }

void TFrm_Tactical::Set_Map_Hidden(bool Value) {
  Map_Hidden = Value;
  Draw_Frame();
  Draw_System_View();
  Draw_Galaxy_View();
  Enable_Command_Panels();
  Refresh_Sector_Objects();
}

namespace {
void Set_All_Disabled(TOrqBitmapButtonPanel* Panel, bool Disabled, int32_t Except1 = -1, int32_t Except2 = -1) {
  if (!Panel) return;
  for (int32_t C = 1; C <= Panel->GetPanelButtonWidth(); ++C)
    for (int32_t R = 1; R <= Panel->GetPanelButtonHeight(); ++R) {
      const int32_t Id = Panel->Get_Button_Id(C, R);
      Panel->Set_Button_Disabled(C, R, Disabled && Id != Except1 && Id != Except2);
    }
}
}  // namespace

void TFrm_Tactical::Enable_Command_Panels() {
  Clear_Order_Enables();
  // Without a game there is nothing to command either.
  const bool Disabled = Map_Hidden || !Game_Present;
  Set_All_Disabled(Command_Buttons, Disabled);
  Set_All_Disabled(Cycle_Buttons, Disabled);
  if (Command_Buttons) Command_Buttons->update();
  if (Cycle_Buttons) Cycle_Buttons->update();
}

void TFrm_Tactical::Disable_Command_Panels() {
  Clear_Order_Enables();
  Set_All_Disabled(Command_Buttons, true);
  Set_All_Disabled(Cycle_Buttons, true);
  if (Command_Buttons) Command_Buttons->update();
  if (Cycle_Buttons) Cycle_Buttons->update();
}

void TFrm_Tactical::Disable_Commands_For_Turn() {
  Set_All_Disabled(Command_Buttons, true, Command_Game_Menu, Command_End_Turn);
  if (Command_Buttons) Command_Buttons->Paint();
}

// --- drawing ----------------------------------------------------------------------------------------

void TFrm_Tactical::Paint() {
  if (Program_Closing) return;
  Draw_Main_Screen_Parts(Canvas());
  Draw_Frame();
  Draw_System_View();
  Draw_Galaxy_View();
}

void TFrm_Tactical::Draw_Frame() {
  if (Drawing_Stopped() || !Game_Settings) return;
  const TGame_Settings& S = *Game_Settings;
  const int32_t Corner_Width = Corner_Buttons ? Corner_Buttons->width() : 0;
  TBitmap Bar(S.Status_Line_Width - Corner_Width - 2, S.Status_Line_Height);
  TCanvas& C = Bar.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, Bar.Width(), Bar.Height()));
  C.Brush.Style = TBrush_Style::Clear;
  const auto Date_At = [&C](int32_t X) {
    C.Font.Colour = Date_Label_Colour;
    C.Text_Out(X, 4, "Game Date  ");
    Set_Medium_Font(C.Font);
    C.Text_Out(C.Pen_Pos.X, 4, Tenths_Text(Game_Date));
  };
  Set_Medium_Font(C.Font);
  if (Game_Present && Game_Options().Simultaneous_Movement && Current_Player == 0) {
    C.Text_Out(36, 4, "Host");
    Date_At(400);
  } else if (!Is_Map_Hidden()) {
    TEmpire* Empire = Current_Empire();
    const int32_t Date_X = S.Large_Screen ? 410 : 390;
    if (Empire) {
      ::Draw_Empire_Flag(C, 4, 3, Current_Player, true);
      // Long names end short of what follows them, marked as cut.
      C.Text_Out(36, 4, Ellipsis_Text(C, Empire->Get_Name(), Emperor_X - Status_Gap - 36));
      C.Text_Out(Emperor_X, 4, Ellipsis_Text(C, Empire->Get_Emperor_Name(), Date_X - Status_Gap - Emperor_X));
    }
    Date_At(Date_X);
    if (Empire) {
      int32_t X1 = S.Large_Screen ? 650 : 570;
      for (int32_t Kind = 1; Kind <= 3; ++Kind) {
        Set_Medium_Font(C.Font);
        C.Font.Colour = Resource_Colours[Kind];
        const std::string Amount = std::to_string(Empire->Stored_Amounts[Kind]);
        C.Text_Out(X1 - 2 - C.Text_Width(Amount), 4, Amount);
        Draw_Kind_Icon(C, Kind, X1, 4);
        X1 += 70;
      }
    }
  }
  Canvas().Draw(S.Status_Line_Left, S.Status_Line_Top, Bar);
  if (Corner_Buttons) Corner_Buttons->update();
}

void TFrm_Tactical::Draw_Centred_Line(TBitmap& Bitmap, const std::string& Text) {
  TCanvas& C = Bitmap.Canvas();
  Set_Button_Font(C.Font);
  C.Font.Height = 24;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(Bitmap.Width() / 2 - C.Text_Width(Text) / 2, Bitmap.Height() / 3, Text);
}

void TFrm_Tactical::Draw_System_View() {
  if (Drawing_Stopped() || View_Drawing || !Game_Settings) return;
  View_Drawing = true;
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = false; }
  } Done{View_Drawing};
  const TGame_Settings& S = *Game_Settings;
  if (System_View_Bitmap.Height() != S.System_View_Height)
    System_View_Bitmap.Set_Size(S.System_View_Width, S.System_View_Height);
  TCanvas& C = System_View_Bitmap.Canvas();
  TSystem* System = Current_System == 0 ? nullptr : System_List().Get_System(Current_System);
  if (Is_Map_Hidden() || !System) {
    C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
    C.Fill_Rect(Bounds(0, 0, System_View_Bitmap.Width(), System_View_Bitmap.Height()));
    if (Show_Player_Turn) {
      Draw_Centred_Line(System_View_Bitmap, "Player " + std::to_string(Current_Player) + " taking turn...");
    } else if (Game_Present && Game_Options().Simultaneous_Movement && Current_Player == 0 && Show_Host_Prompt) {
      Draw_Centred_Line(System_View_Bitmap, "Host - Press End Turn to process turn.");
    }
  } else {
    const bool Explored = Current_Player == 0 || System->Is_Explored_By(Current_Player);
    Load_Background(Explored ? System->Background_Bitmap : std::string("starmap.bmp"));
    C.Reset();
    C.Copy_Rect(Bounds(0, 0, System_View_Bitmap.Width(), System_View_Bitmap.Height()), Background_Bitmap.Canvas(),
                Bounds(0, 0, Background_Bitmap.Width(), Background_Bitmap.Height()));
    if (Explored) {
      Draw_System_Contents(C, Current_System, true, true, true);
    } else {
      Draw_Centred_Line(System_View_Bitmap, "Unexplored");
    }
  }
  Canvas().Draw(S.System_View_Left, S.System_View_Top, System_View_Bitmap);
  if (!Hint_Line1.empty() || !Hint_Line2.empty()) Draw_Button_Hint();
}

void TFrm_Tactical::Load_Background(const std::string& Name) {
  std::string File = Name;
  if (Lower_Case(File).find(".bmp") == std::string::npos) File += ".bmp";
  if (File == Background_Name) return;
  // The name is taken before loading: a picture that fails is reported once,
  // not again on every redraw the message box itself causes.
  Background_Name = File;
  const std::string Folder = Game_Settings ? Game_Settings->Systems_Folder : std::string();
  std::string Path = Folder + File;
  bool Loaded = false;
  if (Is_Name_Below_Folder(File)) {
    if (Path_Settings) Path_Settings->Resolve_File(Path);
    Loaded = Background_Bitmap.Load_From_File(Path);
  }
  if (Loaded) return;
  // The view keeps the picture it had; black when there was none.
  if (Background_Bitmap.Empty() && Game_Settings)
    Background_Bitmap.Clear(Game_Settings->System_View_Width, Game_Settings->System_View_Height);
  Show_Message_Box("Load Error", "Unable to load bitmap " + Slash_Path(Folder + File) + ".", Message_Kind_Error);
}

void TFrm_Tactical::Redraw_Sector(uint8_t Sector) {
  if (Drawing_Stopped() || Sector > 168 || !Game_Settings || View_Drawing) return;
  if (Is_Map_Hidden() || Current_System == 0 || System_View_Bitmap.Empty()) return;
  const TRect Cell = Sector_Cell(Sector);
  TCanvas& C = System_View_Bitmap.Canvas();
  C.Copy_Rect(Cell, Background_Bitmap.Canvas(), Cell);
  Draw_Sector_Contents(C, Current_System, Sector, true, true, true);
  const TGame_Settings& S = *Game_Settings;
  Canvas().Copy_Rect(Bounds(S.System_View_Left + Cell.Left, S.System_View_Top + Cell.Top, Cell.Width(), Cell.Height()),
                     C, Cell);
  if (!Hint_Line1.empty() || !Hint_Line2.empty()) Draw_Button_Hint();
}

void TFrm_Tactical::Draw_Galaxy_View() {
  if (Drawing_Stopped() || View_Drawing || !Game_Settings) return;
  const TGame_Settings& S = *Game_Settings;
  TBitmap View(S.Galaxy_View_Width, S.Galaxy_View_Height);  // black
  if (!Is_Map_Hidden()) {
    TCanvas& C = View.Canvas();
    C.Reset();
    const TEmpire* Empire = Current_Empire();
    const bool Grid = Empire ? Empire->Options->Show_Grid_Lines : true;
    const bool Warps = Empire ? Empire->Options->Show_Warp_Lines : true;
    Draw_Galaxy_Map(C, S.Galaxy_Map_Width, S.Galaxy_Map_Height, S.Galaxy_Map_Offset_X, S.Galaxy_Map_Offset_Y,
                    Bounds(0, 0, View.Width(), View.Height()), Grid, false, Warps, false, Hovered_System,
                    Current_System, 0, Colours::Black, false, Current_Player);
  }
  Canvas().Draw(S.Galaxy_View_Left, S.Galaxy_View_Top, View);
}

void TFrm_Tactical::Select_System(uint8_t System) {
  Current_System = System;
  Current_Sector = 170;
  Draw_Galaxy_View();
  Draw_System_View();
  // The side panel leaves what the last system held for the report of the
  // system now in view.
  Refresh_Sector_Objects();
  if (!Is_Map_Hidden() && System >= 1 && System <= System_List().Count()) {
    Set_Overlay_Object_Id(0);
    Show_System_Overlay();
  }
}

void TFrm_Tactical::Show_Button_Hint(const std::string& Line1, const std::string& Line2) {
  Hint_Line1 = Line1;
  Hint_Line2 = Line2;
  Draw_Button_Hint();
}

void TFrm_Tactical::Draw_Button_Hint() {
  if (!Game_Settings) return;
  const std::string& Line1 = Hint_Line1;
  const std::string& Line2 = Hint_Line2;
  const TGame_Settings& S = *Game_Settings;
  const int32_t X = static_cast<int32_t>(Round_To_Int(S.System_View_Width / 2.0)) - 150;
  TBitmap Strip(300, 30);
  TCanvas& C = Strip.Canvas();
  C.Copy_Rect(Bounds(0, 0, 300, 30), System_View_Bitmap.Canvas(), Bounds(X, 10, 300, 30));
  C.Brush.Style = TBrush_Style::Clear;
  Set_Button_Font(C.Font);
  C.Text_Out(150 - C.Text_Width(Line1) / 2, 0, Line1);
  Set_Small_Font(C.Font);
  C.Text_Out(150 - C.Text_Width(Line2) / 2, 18, Line2);
  Canvas().Draw(S.System_View_Left + X, S.System_View_Top + 10, Strip);
}

void TFrm_Tactical::Show_Coordinate_Strip(const std::string& Text) {
  if (!Game_Settings) return;
  const TGame_Settings& S = *Game_Settings;
  const int32_t Y = S.System_View_Height - 20;
  TBitmap Strip(300, 20);
  TCanvas& C = Strip.Canvas();
  C.Copy_Rect(Bounds(0, 0, 300, 20), System_View_Bitmap.Canvas(), Bounds(10, Y, 300, 20));
  C.Brush.Style = TBrush_Style::Clear;
  Set_Small_Font(C.Font);
  C.Text_Out(0, 0, Text);
  Canvas().Draw(S.System_View_Left + 10, S.System_View_Top + Y, Strip);
}

// --- messages and closing -----------------------------------------------------------------------

void TFrm_Tactical::Window_Message(TWindow_Message& Message) {
  const auto Id = static_cast<uint16_t>(Message.WParam);
  const bool Known_Object = Message.WParam > 0 && Message.WParam <= 0xFFFF &&
                            Space_Object_List().Get_Object(Id) != nullptr;
  switch (Message.Message) {
    case Msg_Redraw_Views:
      Refresh_Sector_Objects();
      Draw_System_View();
      Draw_Galaxy_View();
      break;
    case Msg_Show_Report:
      if (Known_Object) Show_Object_Report(nullptr, Id, Current_Player);
      break;
    case Msg_Select_Object: {
      if (!Known_Object) break;
      const TSpace_Object& Object = *Space_Object_List().Get_Object(Id);
      if (Object.System == 0) break;
      Current_System = Object.System;
      Current_Sector = Object.Sector;
      Hovered_System = Object.System;
      Draw_System_View();
      Draw_Galaxy_View();
      Show_Object_Overlay(Id);
      break;
    }
    case Msg_Hotkey:
      Key_To_Hotkey(static_cast<int32_t>(Message.WParam), Shift_Index_Flag(static_cast<int32_t>(Message.LParam)));
      break;
    case Msg_Update_Commands:
      Update_Command_Buttons();
      break;
    default:
      break;
  }
}

bool TFrm_Tactical::Close_Query() { return FormCloseQuery(); }

void TFrm_Tactical::Form_Close() {
  Closed = true;
  QCoreApplication::quit();
}

void TFrm_Tactical::Close_Without_Asking() {
  No_Close_Question = true;
  close();
}

// --- hooks ------------------------------------------------------------------------------------------

namespace {
// The log waits while a scenario page the turn's start brought up is being
// read, so that it never hides the page; any other window it opens over as
// it always did.
void Open_Log_When_Free() {
  if (!Frm_Tactical || !Frm_Tactical->isVisible() || !Frm_Tactical->Has_Game()) return;
  if (dynamic_cast<TDlg_Scenario_Display*>(QApplication::activeModalWidget())) {
    QTimer::singleShot(20, Frm_Tactical, Open_Log_When_Free);
    return;
  }
  Show_Empire_Log(Frm_Tactical);
}
}  // namespace

void TFrm_Tactical::Install_Window_Hooks() {
  TInterface_Hooks& H = Interface_Hooks();
  H.Draw_Frame = [] { if (Frm_Tactical) Frm_Tactical->Draw_Frame(); };
  H.Draw_Galaxy_View = [] { if (Frm_Tactical) Frm_Tactical->Draw_Galaxy_View(); };
  H.Draw_System_View = [] { if (Frm_Tactical) Frm_Tactical->Draw_System_View(); };
  H.Redraw_Sector = [](uint8_t Sector) { if (Frm_Tactical) Frm_Tactical->Redraw_Sector(Sector); };
  H.Refresh_Sector_Objects = [] { if (Frm_Tactical) Frm_Tactical->Refresh_Sector_Objects(); };
  H.Refresh_Report_Panel = [] { if (Frm_Tactical) Frm_Tactical->Refresh_Report_Panel(); };
  // Opened once the turn's start has run to its end and the window shows
  // (a hot-seat player signs in first).
  H.Open_Empire_Log = [] {
    if (Frm_Tactical) QTimer::singleShot(0, Frm_Tactical, Open_Log_When_Free);
  };
  H.Select_Object = [](uint16_t Id) { if (Frm_Tactical) Post_Window_Message(Frm_Tactical, Msg_Select_Object, Id); };
  H.Get_Selected_Objects = [](std::vector<uint16_t>& Ids) {
    Ids.clear();
    if (!Frm_Tactical) return;
    const TWordList& Marked = Frm_Tactical->Get_Marked_Objects();
    for (int32_t I = 1; I <= Marked.Count(); ++I) Ids.push_back(Marked.Get(I));
  };
  H.Set_Map_Hidden = [](bool Hidden) { if (Frm_Tactical) Frm_Tactical->Set_Map_Hidden(Hidden); };
  H.Set_Show_Player_Turn = [](bool Show) { if (Frm_Tactical) Frm_Tactical->Set_Show_Player_Turn(Show); };
  H.Set_Show_Host_Prompt = [](bool Show) { if (Frm_Tactical) Frm_Tactical->Set_Show_Host_Prompt(Show); };
  H.Setup_Corner_Buttons = [] { if (Frm_Tactical) Frm_Tactical->Setup_Corner_Buttons(); };
  H.Set_Host_Buttons = [] { if (Frm_Tactical) Frm_Tactical->Disable_Commands_For_Turn(); };
  H.Animate_Turn = [](const std::vector<uint16_t>& Ids, int32_t Heading) {
    const TSpace_Object* First = Ids.empty() ? nullptr : Space_Object_List().Get_Object(Ids.front());
    if (!Frm_Tactical || !First || First->System != Current_System) return;
    Animate_Turn(Word_List_Of(Ids), First->Sector, First->Get_Facing(), Angle_To_Direction(Heading));
  };
  H.Animate_Move = [](const std::vector<uint16_t>& Ids, uint8_t System, uint8_t From, uint8_t To) {
    if (Frm_Tactical && System == Current_System) Animate_Move(Word_List_Of(Ids), System, From, To);
  };
  // No warp animation: the view is drawn anew.
  H.Animate_Warp = [](const std::vector<uint16_t>&, uint16_t) { if (Frm_Tactical) Frm_Tactical->Draw_System_View(); };
  H.Animate_Mine_Explosion = [](uint8_t Sector) { if (Frm_Tactical) Animate_Explosion(false, Sector); };
  H.Update_Turn_Music = [] { Music::Update_Turn_Music(); };
  H.Play_Background_Music_Now = [] { Music::Play_Background_Music_Now(); };
  H.Return_To_Start_Menu = [] { if (Frm_Tactical) Frm_Tactical->Return_To_Start_Menu(); };

  TEnd_Turn_Display& E = End_Turn_Display();
  E.Set_Main_Window_Visible = [](bool Visible) { if (Frm_Tactical) Frm_Tactical->Set_Window_Visible(Visible); };
  E.Set_Wait_Cursor = [](bool Wait) { if (Frm_Tactical) Frm_Tactical->Set_Wait_Cursor(Wait); };
  E.Close_Main_Window = [] { if (Frm_Tactical) Frm_Tactical->Close_Without_Asking(); };
  E.Show_Next_Player = [](uint8_t Player) { return Show_Next_Player(Player); };

}

void TFrm_Tactical::Remove_Window_Hooks() {
  const TInterface_Hooks Quiet = [] {
    TScoped_Interface_Hooks Keep;
    Reset_Interface_Hooks();
    return Interface_Hooks();
  }();
  TInterface_Hooks& H = Interface_Hooks();
  H.Draw_Frame = Quiet.Draw_Frame;
  H.Draw_Galaxy_View = Quiet.Draw_Galaxy_View;
  H.Draw_System_View = Quiet.Draw_System_View;
  H.Redraw_Sector = Quiet.Redraw_Sector;
  H.Refresh_Sector_Objects = Quiet.Refresh_Sector_Objects;
  H.Refresh_Report_Panel = Quiet.Refresh_Report_Panel;
  H.Open_Empire_Log = Quiet.Open_Empire_Log;
  H.Select_Object = Quiet.Select_Object;
  H.Get_Selected_Objects = Quiet.Get_Selected_Objects;
  H.Set_Map_Hidden = Quiet.Set_Map_Hidden;
  H.Set_Show_Player_Turn = Quiet.Set_Show_Player_Turn;
  H.Set_Show_Host_Prompt = Quiet.Set_Show_Host_Prompt;
  H.Setup_Corner_Buttons = Quiet.Setup_Corner_Buttons;
  H.Set_Host_Buttons = Quiet.Set_Host_Buttons;
  H.Animate_Turn = Quiet.Animate_Turn;
  H.Animate_Move = Quiet.Animate_Move;
  H.Animate_Warp = Quiet.Animate_Warp;
  H.Animate_Mine_Explosion = Quiet.Animate_Mine_Explosion;
  H.Update_Turn_Music = Quiet.Update_Turn_Music;
  H.Play_Background_Music_Now = Quiet.Play_Background_Music_Now;
  H.Return_To_Start_Menu = Quiet.Return_To_Start_Menu;
  const TEnd_Turn_Display Quiet_Turn = TEnd_Turn_Display::Quiet();
  TEnd_Turn_Display& E = End_Turn_Display();
  E.Set_Main_Window_Visible = Quiet_Turn.Set_Main_Window_Visible;
  E.Set_Wait_Cursor = Quiet_Turn.Set_Wait_Cursor;
  E.Close_Main_Window = Quiet_Turn.Close_Main_Window;
  E.Show_Next_Player = Quiet_Turn.Show_Next_Player;
}
