/*
 * Shows each empire's ships, units and planets in a combat while the computer fights it for every
 * side. The constructor takes a first count and builds the row list from it. Run_Combat then plays
 * turn after turn, recounts the pieces of the current combat list and redraws the rows, the turn
 * number and the map. Losses are not reported by the engine: they are the difference between the
 * first count and the latest one. Offer_Combat_Type may first swap the buttons for a choice, and
 * the caller reads the answer from Tactical_Chosen.
 */
#include "interface/CombatStrategic.h"

#include <algorithm>

#include "combat/CmbtList.h"
#include "combat/CombatEngine.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"
#include "interface/CombatTactical.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqList.h"
#include "platform/EventLoop.h"

namespace {
constexpr TColour Strategic_Label_Colour = 0xFF9D7D;
constexpr TColour Strategic_Frame_Colour = 0xC77E64;
constexpr int32_t Strategic_List_Left = 15;

// Null when there is no current combat, so callers test the result before using it.
TCombat_List* Combat() { return Current_Combat_List(); }

// Gives 0 for design id 0 or an unknown design. Sizes start at 1, so the range checks of the
// callers drop such pieces.
uint16_t Size_Of_Design(uint16_t Design_Id) {
  const TVehicle_Design* Design = Design_Id ? Vehicle_Designs.Get_Design(Design_Id) : nullptr;
  return Design ? Design->Get_Vehicle_Size_Number() : 0;
}
}  // namespace

TDlg_Strategic_Combat::TDlg_Strategic_Combat(QWidget* Owner) : TCombat_Dialog(Owner) {
  setWindowTitle("Strategic Combat");
  Set_Title("Strategic Combat");
  Set_Button(13, 1, "Begin", false, false, false, false);
  Set_Button(14, 2, "Close", true, false, false, false);
  // Sizes must be set before the tables are allocated and before Fill_Forces_List, since it fixes
  // the row length used by every index. Column 0 of each empire's row stays unused.
  Sizes = Vehicle_Size_Count();
  Initial_Count.assign(static_cast<size_t>(21 * (Sizes + 1)), 0);
  Lost_Count = Initial_Count;
  const TRect Map = Mini_Map_Rect();
  Forces_List = new TOrqList(this);
  Forces_List->setGeometry(Strategic_List_Left, 55, Map.Left - 10 - Strategic_List_Left, 400);
  Forces_List->Set_Row_Height(18);
  Forces_List->Set_On_Draw_Cell(
      [this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) { Draw_Row(Row, Rect); });
  Fill_Forces_List();
}

TDlg_Strategic_Combat::~TDlg_Strategic_Combat() = default;

TRect TDlg_Strategic_Combat::Mini_Map_Rect() const { return Bounds(354, 55, 218, 191); }

// Flat index without a range check; callers test empire and size first. With Sizes = 10, empire 2
// and size 3 give 2 * 11 + 3 = 25.
int32_t& TDlg_Strategic_Combat::At(std::vector<int32_t>& Table, uint8_t Empire, int32_t Size) const {
  return Table[static_cast<size_t>(Empire * (Sizes + 1) + Size)];
}

int32_t TDlg_Strategic_Combat::Initial(uint8_t Empire, int32_t Size) const {
  if (Empire > Max_Empires || Size < 1 || Size > Sizes) return 0;
  return Initial_Count[static_cast<size_t>(Empire * (Sizes + 1) + Size)];
}

int32_t TDlg_Strategic_Combat::Lost(uint8_t Empire, int32_t Size) const {
  if (Empire > Max_Empires || Size < 1 || Size > Sizes) return 0;
  return Lost_Count[static_cast<size_t>(Empire * (Sizes + 1) + Size)];
}

// Where tactical combat is off, Begin and Close simply stay. Otherwise the same two button places
// get ids 3 and 4, which Button_Clicked handles.
void TDlg_Strategic_Combat::Offer_Combat_Type() {
  if (Game_Options().No_Tactical_Combat) return;
  Set_Title("Select Combat Type");
  Set_Button(13, 3, "Strategic", false, false, false, false);
  Set_Button(14, 4, "Tactical", false, false, false, false);
  update();
}

// Counts what is on the board now. A piece counts once under its own design's size, and a unit
// group also adds the remaining number of each of its unit entries. Pieces without an owner are
// left out; without a combat all counts are 0.
void TDlg_Strategic_Combat::Current_Counts(std::vector<int32_t>& Counts) const {
  Counts.assign(Initial_Count.size(), 0);
  const TCombat_List* List = Combat();
  if (!List) return;
  for (const auto& Piece : List->Pieces) {
    if (Piece->Owner == 0 || Piece->Owner > Max_Empires) continue;
    const uint16_t Size = Size_Of_Design(Piece->Get_Design_Id());
    if (Size >= 1 && Size <= Sizes) ++At(Counts, Piece->Owner, Size);
    TSpace_Object* Object = Piece->Space_Object;
    const TUnit_List* Units = Object && Object->Is_Unit_Group() ? Object->Get_Units() : nullptr;
    for (int32_t I = 1; Units && I <= Units->Count(); ++I) {
      const TUnit* Unit = Units->Get_Unit(I);
      const uint16_t Unit_Size = Size_Of_Design(Unit->Get_Design_Id());
      if (Unit_Size >= 1 && Unit_Size <= Sizes) At(Counts, Piece->Owner, Unit_Size) += Unit->Get_Remaining();
    }
  }
}

// With Reset, the present forces become the baseline and losses return to 0. Without it, the
// baseline is kept and compared with the present forces, so a reset has to come first.
void TDlg_Strategic_Combat::Count_Forces(bool Reset) {
  std::vector<int32_t> Counts;
  Current_Counts(Counts);
  const TCombat_List* List = Combat();
  if (Reset) {
    Initial_Count = Counts;
    std::fill(Lost_Count.begin(), Lost_Count.end(), 0);
    for (auto& Names : Planet_Names) Names.clear();
    for (auto& Present : Planet_Present) Present.clear();
    if (!List) return;
    for (const auto& Piece : List->Pieces) {
      if (Piece->Kind != Piece_Planet || Piece->Owner == 0 || Piece->Owner > Max_Empires) continue;
      auto& Names = Planet_Names[Piece->Owner];
      // Planets beyond the first Max_Planets of an empire get no name here and therefore no row.
      if (static_cast<int32_t>(Names.size()) >= Max_Planets) continue;
      Names.push_back(Piece->Get_Name());
      Planet_Present[Piece->Owner].push_back(true);
    }
    return;
  }
  for (uint8_t Empire = 1; Empire <= Max_Empires; ++Empire)
    for (size_t I = 0; I < Planet_Names[Empire].size(); ++I) {
      // A planet is matched by owner and name, so one that has changed hands counts as lost to its
      // former owner.
      bool Present = false;
      if (List)
        for (const auto& Piece : List->Pieces)
          if (Piece->Owner == Empire && Piece->Get_Name() == Planet_Names[Empire][I]) Present = true;
      Planet_Present[Empire][I] = Present;
    }
  for (size_t I = 0; I < Counts.size(); ++I) {
    // Pieces joining during the combat (launched units) count from then on.
    Initial_Count[I] = std::max(Initial_Count[I], Counts[I]);
    // If 6 units are launched where there were none, the initial count rises from 0 to 6 with 0
    // lost; when 4 are left, 2 are lost.
    Lost_Count[I] = Initial_Count[I] - Counts[I];
  }
}

// Resets the counts, so calling it during a combat would discard the losses so far. An empire with
// neither ships, units nor planets gets no rows.
void TDlg_Strategic_Combat::Fill_Forces_List() {
  Count_Forces(true);
  Row_Empire.Clear();
  Row_Hull.Clear();
  Row_Planet.Clear();
  for (uint8_t Empire = 1; Empire <= Max_Empires; ++Empire) {
    bool Any = !Planet_Names[Empire].empty();
    for (int32_t Size = 1; Size <= Sizes && !Any; ++Size) Any = Initial(Empire, Size) >= 1;
    if (!Any) continue;
    // The three lists grow together, one entry per row. Hull 0 with planet 0 is the empire's
    // heading, a hull above 0 is a vehicle size, and a planet above 0 is a 1-based index into its
    // names. Sizes 2 and 5 plus one planet give (0,0), (2,0), (5,0), (0,1).
    const auto Row = [&](uint16_t Hull, uint8_t Planet) {
      Row_Empire.Add(Empire);
      Row_Hull.Add(Hull);
      Row_Planet.Add(Planet);
    };
    Row(0, 0);
    for (int32_t Size = 1; Size <= Sizes; ++Size)
      if (Initial(Empire, Size) >= 1) Row(static_cast<uint16_t>(Size), 0);
    for (size_t I = 0; I < Planet_Names[Empire].size(); ++I) Row(0, static_cast<uint8_t>(I + 1));
  }
  Forces_List->Set_Count_Reset(Row_Empire.Count());
}

void TDlg_Strategic_Combat::Draw_Row(int32_t Row, const TRect& Rect) {
  // Grid rows count from 0, the row lists from 1.
  const int32_t I = Row + 1;
  if (I < 1 || I > Row_Empire.Count()) return;
  // The row is composed off screen and copied in one go, which also replaces the old numbers.
  TBitmap Picture(Rect.Width(), Rect.Height());
  TCanvas& C = Picture.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Font.Colour = Colours::White;
  const uint8_t Empire = Row_Empire.Get(I);
  const uint16_t Hull = Row_Hull.Get(I);
  const uint8_t Planet = Row_Planet.Get(I);
  const TCombat_List* List = Combat();
  if (Hull == 0 && Planet == 0) {
    if (List) {
      List->Draw_Owner_Flag(&C, 0, 0, Empire, false);
      // Set again so that the name does not depend on the brush the flag drawing leaves behind.
      C.Brush.Style = TBrush_Style::Clear;
      C.Text_Out(30, 0, List->Get_Empire_Name(Empire));
    }
  } else if (Hull != 0) {
    const TVehicle_Size* Size = Vehicle_Sizes.Find(Hull);
    C.Text_Out(38, 0, Size ? Size->Name : std::string());
    C.Text_Out(220, 0, std::to_string(Initial(Empire, Hull) - Lost(Empire, Hull)));
    C.Text_Out(270, 0, std::to_string(Lost(Empire, Hull)));
  } else if (Planet <= Planet_Names[Empire].size()) {
    const bool Present = Planet_Present[Empire][Planet - 1];
    C.Text_Out(38, 0, Planet_Names[Empire][Planet - 1]);
    C.Text_Out(220, 0, Present ? "1" : "0");
    C.Text_Out(270, 0, Present ? "0" : "1");
  }
  Forces_List->Get_Canvas().Draw(Rect.Left, Rect.Top, Picture);
}

void TDlg_Strategic_Combat::Draw_Mini_Map() {
  const TRect Map = Mini_Map_Rect();
  Draw_Combat_Mini_Map(Canvas(), Map.Left, Map.Top, Map.Width(), Map.Height(), false, TRect{});
  update(Map.Left, Map.Top, Map.Width(), Map.Height());
}

void TDlg_Strategic_Combat::Draw_Combat_Turn() {
  if (!Running) return;
  const TCombat_List* List = Combat();
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  // The text is drawn without a background, so the old number must be erased first. The area is
  // 145 by 18 pixels, the same as is shown at the end.
  C.Fill_Rect(TRect{630, 10, 775, 28});
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Font.Colour = Strategic_Label_Colour;
  const std::string Label = "Combat Turn    ";
  C.Text_Out(630, 10, Label);
  C.Font.Colour = Colours::White;
  C.Text_Out(630 + C.Text_Width(Label), 10, std::to_string(List ? List->Combat_Turn : 0));
  Show_Area(630, 10, 145, 18);
}

void TDlg_Strategic_Combat::Paint_Parts() {
  TCanvas& C = Canvas();
  const TCombat_List* List = Combat();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  const auto Pair = [&C](int32_t X, const std::string& Label, const std::string& Value) {
    C.Font.Colour = Strategic_Label_Colour;
    C.Text_Out(X, 10, Label);
    C.Font.Colour = Colours::White;
    C.Text_Out(X + C.Text_Width(Label), 10, Value);
  };
  const TSystem* System = List ? System_List().Get_System(List->Combat_System) : nullptr;
  Pair(270, "System  ", System ? System->Name : std::string());
  Pair(460, "Coordinates ", List ? Sector_Position_Text(List->Combat_Sector) : std::string());
  Draw_Combat_Turn();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Font.Colour = Strategic_Label_Colour;
  C.Text_Out(Strategic_List_Left, 38, "Combat Forces");
  C.Text_Out(Strategic_List_Left + 220, 38, "Current");
  C.Text_Out(Strategic_List_Left + 270, 38, "Lost");
  const TRect Map = Mini_Map_Rect();
  C.Pen = TPen{Strategic_Frame_Colour, 1, TPen_Style::Solid};
  C.Brush.Style = TBrush_Style::Clear;
  // One pixel outside the map on each side, so that the map drawn next does not cover the frame.
  C.Rectangle(TRect{Map.Left - 1, Map.Top - 1, Map.Right + 1, Map.Bottom + 1});
  Draw_Combat_Mini_Map(C, Map.Left, Map.Top, Map.Width(), Map.Height(), false, TRect{});
}

void TDlg_Strategic_Combat::Button_Clicked(int32_t Id) {
  // Run_Combat pumps messages, so a click can arrive in the middle of a combat; this keeps it from
  // starting a second run or closing the window.
  if (Running) return;
  switch (Id) {
    case 1: Run_Combat(); break;
    case 2: close(); break;
    case 3:
      Set_Title("Strategic Combat");
      // Restores Close in place of Tactical before the run, because Run_Combat enables that button
      // again at the end.
      Set_Button(14, 2, "Close", true, false, false, false);
      update();
      Run_Combat();
      break;
    case 4:
      // Must be set before close, as Close_Query lets an undecided combat go only for this choice.
      Choice = 1;
      close();
      break;
    default: break;
  }
}

// Refuses to close while a combat is still undecided, unless tactical combat was chosen or there
// is no combat.
bool TDlg_Strategic_Combat::Close_Query() {
  const TCombat_List* List = Combat();
  return Choice == 1 || !List || Combat_Is_Over(*List);
}

// Returns only when the combat is over. At least one turn is played, since the end is tested after
// each turn.
void TDlg_Strategic_Combat::Run_Combat() {
  TCombat_List* List = Combat();
  if (!List) return;
  Running = true;
  Set_Button_Disabled(13, true);
  Set_Button_Disabled(14, true);
  Paint_Buttons();
  TCombat_Hooks Hooks;
  // Lets the map follow the moves within a turn, while the counts change only between turns.
  Hooks.Hook_Before_Move = [this](uint16_t) { Draw_Mini_Map(); };
  // Has to precede the first turn, as this window offers no way to give orders.
  List->Set_Computer_Control_All(true);
  do {
    Run_Combat_Turn(Hooks);
    Count_Forces(false);
    Draw_Combat_Turn();
    // The rows are drawn by the list's inner grid: a paint of the list
    // itself would leave them as they were first drawn.
    Forces_List->Repaint_List();
    Draw_Mini_Map();
    // The loop holds the thread, so pending paints and input are handled here, once per turn.
    Pump_Messages();
  } while (!Combat_Is_Over(*List));
  Finish_Combat(*List);
  // Only the second button comes back; the first stays disabled, so the finished combat cannot be
  // started again from it.
  Set_Button_Disabled(14, false);
  Paint_Buttons();
  Running = false;
}
