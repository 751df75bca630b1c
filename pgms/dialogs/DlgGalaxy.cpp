/*
 * Draws the galaxy map into a bitmap and lets the mouse hover over and click on its systems. Mouse
 * moves are turned into the nearest system, and a change of that system refreshes the notes label
 * and repaints the whole map with the overlay of the selected view. A click opens the notes
 * editor, or in pick mode stores the system and closes, so the caller reads the result after the
 * modal run. Pick mode has to be set before the dialog is shown, as it replaces the view buttons
 * and the hint text. The two display switches are kept in the current player's options.
 */
#include "dialogs/DlgGalaxy.h"

#include <QLabel>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/DlgNotes.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "foundation/Globals.h"
#include "galaxy/SystemList.h"
#include "interface/DialogPainting.h"
#include "interface/DlgBaseSelectionList.h"
#include "interface/FrmTactical.h"
#include "interface/GalaxyMap.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqList.h"
#include "reports/ReportDrawing.h"

namespace {

// Null when the current player has no empire in play or that empire has no options, so callers
// test the result and treat the switches as off.
TEmpire_Options* Galaxy_Player_Options() {
  TEmpire* Empire = Empires().In_Play(Current_Player);
  return Empire ? Empire->Options.get() : nullptr;
}

}  // namespace

TDlg_Galaxy::TDlg_Galaxy(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Galaxy Map");
  const TEmpire_Options* Options = Galaxy_Player_Options();
  // Ids here are not row numbers: row 1 carries View_Presence, which is 2, and row 2 carries
  // View_Avoid, which is 1. The painting code compares the selected tab with these ids, so rows
  // can be moved without touching it.
  Set_Button(1, View_Presence, "Presence", false, true, false, true);
  Set_Button(2, View_Avoid, "Avoid", false, true, false, false);
  Set_Button(3, View_Ally_Claimed, "Ally Claimed", false, true, false, false);
  Set_Button(4, View_Enemy_Claimed, "Enemy Claimed", false, true, false, false);
  Set_Button(5, View_Spaceports, "Spaceports", false, true, false, false);
  Set_Button(6, View_Resupply_Depots, "Resupply Depots", false, true, false, false);
  Set_Button(11, Id_Goto_System, "Goto System", false, false, false, false);
  Set_Button(13, Id_Show_Names, "Show Names", false, false, true, Options && Options->Galaxy_Show_Names);

  pnt_Galaxy_Map = new TOrqPaintBox(this);
  pnt_Galaxy_Map->setGeometry(Map_Left, Map_Top, Map_Width, Map_Height);
  // Without tracking, Qt reports moves only while a button is held, and hovering would do nothing.
  pnt_Galaxy_Map->setMouseTracking(true);
  pnt_Galaxy_Map->OnPaint = [this](QObject*) { Paint_Map(); };
  pnt_Galaxy_Map->OnMouseMove = [this](QObject*, TShiftState, int32_t X, int32_t Y) { Map_Mouse_Move(X, Y); };
  pnt_Galaxy_Map->OnMouseDown = [this](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) {
    Map_Mouse_Down(Button, X, Y);
  };

  // With the map ending at 42 + 376 = 418, the label starts at 438, which leaves room for the hint
  // line painted between them.
  lbl_notes = new QLabel(this);
  lbl_notes->setGeometry(Map_Left, Map_Top + Map_Height + 20, Map_Width, 25);
  lbl_notes->setWordWrap(true);
  lbl_notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  TFont Small;
  Set_Small_Font(Small);
  Set_Label_Font(lbl_notes, Small);
  setMouseTracking(true);
}

TDlg_Galaxy::~TDlg_Galaxy() = default;

// A one-way switch: nothing here turns pick mode off again. Rows 1 to 6 are blanked and their ids
// set to 0, and the distance switch and Cancel are added, since both exist only in this mode.
void TDlg_Galaxy::Set_Pick_Mode(uint8_t New_Origin_System) {
  Pick_Mode = true;
  Origin_System = New_Origin_System;
  for (int32_t Row = 1; Row <= 6; ++Row) Set_Button(Row, 0, "", true, false, false, false);
  const TEmpire_Options* Options = Galaxy_Player_Options();
  Set_Button(12, Id_Show_Distances, "Show Distances", false, false, true, Options && Options->Galaxy_Show_Distances);
  Set_Button(14, Id_Cancel, "Cancel", false, false, false, false);
  lbl_notes->setText("All distances shown in light years from system highlighted with pointer.");
  Paint_Buttons();
  update();
}

TEmpire_Flags TDlg_Galaxy::Claim_Empires(int32_t View) {
  TEmpire_Flags Chosen{};
  const TEmpire* Player = Empires().In_Play(Current_Player);
  for (int32_t I = 1; I <= Empire_Count && I <= Max_Empires; ++I) {
    const bool Self = I == Current_Player;
    const TEmpire_Politics* Politics = Player ? Player->Politics.get() : nullptr;
    if (!Self && !(Politics && Politics->Is_Known_Empire(I))) continue;
    bool Take = false;
    if (View == View_Ally_Claimed) Take = Self || (Politics && Politics->Has_Treaty(I));
    if (View == View_Enemy_Claimed) Take = !Self && Politics && Politics->Is_Enemy(I);
    Chosen[static_cast<size_t>(I - 1)] = Take;
  }
  return Chosen;
}

// Everything is composed in a local bitmap and copied to the box in one step at the end, so a
// half-drawn map is not seen. The order matters: base map first, overlay on top of it, frame last.
void TDlg_Galaxy::Paint_Map() {
  TBitmap Map(Map_Width, Map_Height);
  TCanvas& C = Map.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, Map_Width, Map_Height});
  const TRect Clip{0, 0, Map_Width, Map_Height};
  const bool Names = Get_Button_Down(Id_Show_Names);
  const int32_t View = Get_Selected_Tab();
  // The presence view is the only one drawn non-plain, which is why it needs no overlay case in
  // the switch below.
  const bool Plain = Pick_Mode || View != View_Presence;
  const uint8_t Current = Pick_Mode ? Origin_System : 0;
  const uint8_t Marked = Pick_Mode ? Origin_System : 0;
  Draw_Galaxy_Map(C, Map_Width, Map_Height, 0, 0, Clip, true, false, true, Plain, Hovered_System, Current, Marked,
                  Colours::Yellow, Names, Current_Player);
  if (Pick_Mode) {
    if (Get_Button_Down(Id_Show_Distances))
      Draw_Galaxy_Distances(C, Map_Width, Map_Height, 0, 0, Clip, Hovered_System);
  } else {
    switch (View) {
      case View_Avoid: Draw_Avoided_Systems(C, Map_Width, Map_Height, 0, 0, Clip, Current_Player); break;
      case View_Ally_Claimed:
      case View_Enemy_Claimed:
        Draw_Galaxy_Markers(C, Map_Width, Map_Height, 0, 0, Clip, Current_Player, Claim_Empires(View));
        break;
      case View_Spaceports:
        Draw_Colony_Statistic_Markers(C, Map_Width, Map_Height, 0, 0, Clip, Current_Player, 17);
        break;
      case View_Resupply_Depots:
        Draw_Colony_Statistic_Markers(C, Map_Width, Map_Height, 0, 0, Clip, Current_Player, 19);
        break;
      default: break;
    }
  }
  Draw_Line_Rect(C, TRect{0, 0, Map_Width, Map_Height});
  // A box not yet shown has had no resize event: its image is sized here.
  TBitmap& Box = pnt_Galaxy_Map->Backing();
  if (Box.Width() != Map_Width || Box.Height() != Map_Height) Box.Set_Size(Map_Width, Map_Height);
  pnt_Galaxy_Map->Canvas().Draw(0, 0, Map);
}

// System 0 means none: the highlight goes, but the notes of the last system stay in the label. In
// pick mode the label is left alone because it holds the instruction about distances.
void TDlg_Galaxy::Set_Hovered_System(uint8_t System) {
  Hovered_System = System;
  if (!Pick_Mode && System != 0)
    if (const TSystem* Here = System_List().Get_System(System))
      lbl_notes->setText(QString::fromStdString(Here->Get_Notes(Current_Player)));
  pnt_Galaxy_Map->update();
  Paint_Map();
}

// A map cell is 8 pixels, so position (100, 50) becomes cell (12, 6). The map is redrawn only when
// the nearest system changes, not on each mouse move.
void TDlg_Galaxy::Map_Mouse_Move(int32_t X, int32_t Y) {
  const uint8_t Nearest = System_List().Find_Nearest_System(X / 8, Y / 8);
  if (Nearest != Hovered_System) Set_Hovered_System(Nearest);
}

// Moving from the map to a button does not come here, since Qt sends no leave event to a parent
// when the mouse enters its child. The highlight goes when the mouse leaves the dialog itself.
void TDlg_Galaxy::leaveEvent(QEvent* Event) {
  Set_Hovered_System(0);
  TDlg_Base_Main::leaveEvent(Event);
}

void TDlg_Galaxy::Map_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y) {
  if (Button != TMouse_Button::Left) return;
  const uint8_t Nearest = System_List().Find_Nearest_System(X / 8, Y / 8);
  if (Nearest == 0) return;
  if (Pick_Mode) {
    // Stored before closing, because the caller reads it afterwards. It stays 0 if the dialog is
    // cancelled, which tells the caller that nothing was picked.
    Picked_System = Nearest;
    close();
    return;
  }
  {
    TDlg_Notes Notes(this);
    Notes.Set_System(Nearest);
    Notes.Show_Modal();
  }
  // Called after the editor has gone, even if the system was already hovered, so that the label
  // reads the notes again and shows what was just edited.
  Set_Hovered_System(Nearest);
}

// Offers only systems the current player has explored, sorted by name. The selection list returns
// text, so the name is looked up again to get the system number; an empty text or no match leaves
// the main map and this dialog as they are.
void TDlg_Galaxy::Goto_System() {
  std::vector<std::string> Names;
  for (int32_t S = 1; S <= System_List().Count(); ++S)
    if (TSystem* Here = System_List().Get_System(S); Here && Here->Is_Explored_By(Current_Player))
      Names.push_back(Here->Name);
  std::sort(Names.begin(), Names.end());
  std::string Picked;
  {
    TDlg_Select_List Select(this);
    Select.Set_Items(Names, "Select System", "System Name");
    Select.Show_Modal();
    Picked = Select.Get_Selected_Text();
  }
  if (Picked.empty()) return;
  uint8_t Found = 0;
  for (int32_t S = 1; S <= System_List().Count(); ++S)
    if (const TSystem* Here = System_List().Get_System(S); Here && Here->Name == Picked) Found = static_cast<uint8_t>(S);
  if (Found == 0) return;
  // The globals are set even if there is no tactical form to switch over.
  Current_System = Found;
  Current_Sector = 170;
  if (Frm_Tactical) Frm_Tactical->Select_System(Found);
  close();
}

void TDlg_Galaxy::Button_Clicked(int32_t Id) {
  if (Id == Id_Goto_System) {
    Goto_System();
    return;
  }
  // Repaints first, as a view or switch button has already changed what the map must show. The
  // switch states are then written to the options, from which the next dialog takes them; Cancel
  // returns before that.
  Paint_Map();
  if (Id == Id_Cancel) {
    close();
    return;
  }
  if (TEmpire_Options* Options = Galaxy_Player_Options()) {
    Options->Galaxy_Show_Names = Get_Button_Down(Id_Show_Names);
    // The distance button exists only in pick mode, so in normal mode its state must not overwrite
    // the stored option.
    if (Pick_Mode) Options->Galaxy_Show_Distances = Get_Button_Down(Id_Show_Distances);
  }
}

void TDlg_Galaxy::Paint_Contents() {
  TCanvas& C = Canvas();
  C.Brush.Style = TBrush_Style::Clear;
  Set_Small_Font(C.Font);
  C.Font.Colour = Report_Colours::Label;
  const std::string Hint = Pick_Mode ? "(click on a system to select it as the destination)"
                                     : "(click on a system to set its player notes)";
  // Right-aligned to the map edge at 22 + 544 = 566: a hint 200 pixels wide starts at 366.
  C.Text_Out(Map_Left + Map_Width - C.Text_Width(Hint), Map_Top + Map_Height + 2, Hint);
}

void Show_Galaxy_Dialog(QWidget* Owner) {
  TDlg_Galaxy Dialog(Owner);
  Dialog.Show_Modal();
}
