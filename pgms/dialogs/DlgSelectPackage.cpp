/*
 * Edits a caller's message package through two lists, the candidates of the open tab's kind on the
 * left and the package's own items on the right. A tab click refills the left list; a left click
 * there adds to the package, a left click on the right takes away, and the right list is then
 * rebuilt. The tab's id doubles as the item kind, so Kind() steers row heights, drawing, reports
 * and the amount per click. Setup has to run before the lists are of use: without a package
 * pointer, clicks on items do nothing.
 */
#include "dialogs/DlgSelectPackage.h"

#include "dialogs/DlgSelectTrade.h"
#include "empires/Empire.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/CombatWindows.h"
#include "interface/DialogLaunchers.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqListVariants.h"
#include "interface/SkinnedDrawGrid.h"
#include "reports/DlgEmpireTables.h"

namespace {

constexpr TColour Label_Colour = 0xFF9F7D;

// The row height of each tab's item list (by kind 1..9).
int32_t Row_Height_Of(uint8_t Kind) {
  // Objects need room for their picture and comm channels for a flag; the other kinds are a single
  // line of text.
  switch (Kind) {
    case Item_Planet:
    case Item_Ship:
    case Item_Unit: return 36;
    case Item_Comm_Channel: return 18;
    default: return 14;
  }
}

// The Any kind that stands for a request of Kind.
uint8_t Any_Kind_Of(uint8_t Kind) {
  // Systems, resources and treaties have no Any kind and give 0.
  switch (Kind) {
    case Item_Planet: return Item_Any_Planet;
    case Item_Technology: return Item_Any_Technology;
    case Item_Ship: return Item_Any_Ship;
    case Item_Unit: return Item_Any_Unit;
    case Item_Star_Chart: return Item_Any_Star_Chart;
    case Item_Comm_Channel: return Item_Any_Comm_Channel;
    default: return 0;
  }
}

// The clear brush keeps text from painting a box behind itself. Draw_Candidate calls this again
// after a picture or flag, since those are drawn on the same canvas and may leave other settings
// there.
void White_Text(TCanvas& C) {
  Set_Medium_Font(C.Font);
  C.Font.Colour = Colours::White;
  C.Brush.Style = TBrush_Style::Clear;
}

}  // namespace

TDlg_Select_Package::TDlg_Select_Package(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Select Package");
  static const char* const Tabs[9] = {"Systems", "Planets",     "Resources", "Technology",   "Ships",
                                      "Units",   "Star Charts", "Treaty",    "Comm Channels"};
  // Rows and ids count from 1, the captions from 0: row 4 takes Tabs[3], "Technology", and is the
  // one tab the game options can disable.
  for (int32_t Row = 1; Row <= 9; ++Row) {
    const bool Disabled = Row == Technology_Id && !Game_Options().Allow_Tech_Trades;
    Set_Button(Row, Row, Tabs[Row - 1], Disabled, true, false, Row == Systems_Id);
  }
  // Both multipliers begin disabled because the dialog opens on Systems; Button_Clicked enables
  // them for Resources.
  Set_Button(11, Times_Ten_Id, "x10000", true, false, true, false);
  Set_Button(12, Times_Hundred_Id, "x100000", true, false, true, false);
  Set_Button(13, Clear_Id, "Clear Package", false, false, false, false);

  Item_List = new TOrqGroupList(this);
  Item_List->setGeometry(17, 57, 272, 390);
  Item_List->Heading_Height = 17;
  Item_List->Hover_All = true;
  Item_List->Set_On_Draw_Item([this](TBitmap& Bitmap, int32_t Index, bool) { Draw_Candidate(Bitmap, Index); });
  Item_List->Set_On_Item_Mouse_Down(
      [this](int32_t Index, TMouse_Button Button, TShiftState Shift) { Item_Mouse_Down(Index, Button, Shift); });

  Package_List = new TOrqGroupList(this);
  Package_List->setGeometry(296, 57, 278, 390);
  Package_List->Heading_Height = 17;
  // The handler is installed before Setup has supplied a package, hence the null test.
  Package_List->Set_On_Draw_Item([this](TBitmap& Bitmap, int32_t Position, bool) {
    if (Package) Draw_Package_Item(Bitmap, *Package, Position);
  });
  Package_List->Set_On_Item_Mouse_Down([this](int32_t Position, TMouse_Button Button, TShiftState Shift) {
    Package_Mouse_Down(Position, Button, Shift);
  });
}

void TDlg_Select_Package::Setup(TMessage_Package& Shown, const std::string& Text, bool Own, uint8_t Other_Player) {
  // Only the address is kept, so the package must outlive the dialog. Clicks change it at once;
  // there is no copy to go back to.
  Package = &Shown;
  Caption = Text;
  Giving = Own;
  Other = Other_Player;
  // Needs Giving and Other, which are stored just above.
  Fill_Item_List();
  Fill_Package_List();
}

uint8_t TDlg_Select_Package::Kind() const {
  const int32_t Tab = Get_Selected_Tab();
  // A selected tab outside 1..9 counts as Systems, so the switches on the kind get a real one.
  return Tab >= Systems_Id && Tab <= Comm_Channels_Id ? static_cast<uint8_t>(Tab) : uint8_t{Item_System};
}

void TDlg_Select_Package::Button_Clicked(int32_t Id) {
  if (Id >= Systems_Id && Id <= Comm_Channels_Id) {
    // The multipliers keep their state while disabled.
    Set_Button_Disabled(Times_Ten_Id, Id != Resources_Id);
    Set_Button_Disabled(Times_Hundred_Id, Id != Resources_Id);
    Fill_Item_List();
  } else if (Id == Times_Ten_Id) {
    // The multipliers exclude each other: pressing one releases the other. Releasing the pressed
    // one leaves both up, and Resource_Step falls back to 1, or 10 with Shift.
    if (Get_Button_Down(Times_Ten_Id)) Set_Button_Down(Times_Hundred_Id, false);
  } else if (Id == Times_Hundred_Id) {
    if (Get_Button_Down(Times_Hundred_Id)) Set_Button_Down(Times_Ten_Id, false);
  } else if (Id == Clear_Id) {
    if (Package) Package->Clear();
    Fill_Package_List();
  }
  Paint_Buttons();
}

void TDlg_Select_Package::Fill_Item_List() {
  Item_List->Clear();
  const uint8_t K = Kind();
  Item_List->Item_Height = Row_Height_Of(K);
  Item_List->Add_Heading(Get_Package_Item_Kind_Name(K));
  Get_Package_Candidates(Current_Player, Other, Candidates, K, Giving, true);
  // Rows carry the candidate's place in the list: object ids may reach the
  // heading ids of the list.
  for (int32_t I = 1; I <= Candidates.Count(); ++I) Item_List->Add_Item(I);
  Item_List->Update_List();
}

void TDlg_Select_Package::Fill_Package_List() {
  // The :: is needed: the member of the same name hides the shared function that groups the items
  // by kind.
  if (Package) ::Fill_Package_List(*Package_List, *Package);
}

void TDlg_Select_Package::Draw_Candidate(TBitmap& Bitmap, int32_t Index) const {
  // Index is a place in Candidates, counted from 1, not an object id.
  if (Index < 1 || Index > Candidates.Count()) return;
  TCanvas& C = Bitmap.Canvas();
  White_Text(C);
  const uint8_t K = Kind();
  const uint16_t Id = Candidates.Get(Index);
  const bool Any = Id == Any_Item_Candidate;
  // The Any entry is named through its own kind with id 1: on the Planets tab that is
  // Item_Any_Planet, 1. Its candidate number is not an object or empire id and must not be looked
  // up as one.
  const std::string Name = Get_Package_Item_Name(Any ? Any_Kind_Of(K) : K, Any ? 1 : Id);
  switch (K) {
    case Item_Planet:
    case Item_Ship:
    case Item_Unit:
      // With no object, as for the Any entry, the picture is left out and the name keeps its
      // position.
      if (TSpace_Object* Object = Any ? nullptr : Space_Object_List().Get_Object(Id))
        Object->Draw(&C, 10, 0, true, 0, false, Current_Player, false);
      White_Text(C);
      C.Text_Out(51, 10, Name);
      break;
    case Item_Comm_Channel:
      if (const TEmpire* Empire = Any ? nullptr : Empires().Get(Id)) Empire->Draw_Flag(&C, 10, 0, true);
      White_Text(C);
      C.Text_Out(41, 2, Name);
      break;
    default: C.Text_Out(10, -2, Name); break;
  }
}

int32_t TDlg_Select_Package::Resource_Step(bool Shift) const {
  // A pressed multiplier beats Shift: with x100000 down a click counts 100 whether or not Shift is
  // held.
  if (Get_Button_Down(Times_Ten_Id)) return 10;
  if (Get_Button_Down(Times_Hundred_Id)) return 100;
  return Shift ? 10 : 1;
}

void TDlg_Select_Package::Item_Mouse_Down(int32_t Index, TMouse_Button Button, TShiftState Shift) {
  if (!Package || Index < 1 || Index > Candidates.Count()) return;
  const uint8_t K = Kind();
  const uint16_t Id = Candidates.Get(Index);
  if (Button == TMouse_Button::Right) {
    // The Any entry stands for no particular item, so it has no report.
    if (Id == Any_Item_Candidate) return;
    switch (K) {
      case Item_System:
      // A star chart's id is used as a system id here, so both kinds share one report.
      case Item_Star_Chart: Launch::Show_System_Report(this, static_cast<uint8_t>(Id)); break;
      case Item_Planet:
      case Item_Ship:
      case Item_Unit:
        if (TSpace_Object* Object = Space_Object_List().Get_Object(Id))
          Launch::Show_Object_Report(this, *Object, true, 0, 0, 0);
        break;
      case Item_Technology: Launch::Show_Tech_Area_Report(this, Id, 0); break;
      case Item_Treaty: Launch::Show_Treaty_Report(this, Id); break;
      case Item_Comm_Channel: Launch::Show_Race_Report(this, static_cast<uint8_t>(Id), Current_Player); break;
      default: break;
    }
    return;
  }
  if (Button != TMouse_Button::Left) return;
  if (Id == Any_Item_Candidate) {
    const uint8_t Any_Kind = Any_Kind_Of(K);
    // The kind alone carries the request; the id and the amount are both a fixed 1.
    Package->Add_Item(Get_Package_Item_Name(Any_Kind, 1), Any_Kind, 1, 1);
  } else if (K == Item_Resource) {
    Package->Add_Item(Get_Package_Item_Name(K, Id), K, Id, Resource_Step(Shift.Shift));
  } else {
    Package->Add_Item(Get_Package_Item_Name(K, Id), K, Id, 1);
  }
  // The candidates stay as they are, so the same row can be clicked again.
  Fill_Package_List();
}

void TDlg_Select_Package::Package_Mouse_Down(int32_t Position, TMouse_Button Button, TShiftState Shift) {
  // Position is the item's place in the package, not its line on screen, which differs once items
  // are grouped under headings.
  if (!Package || Position < 1 || Position > Package->Get_Count()) return;
  if (Button == TMouse_Button::Right) {
    Package->Show_Item_Details(As_Owner(this), Position);
    return;
  }
  if (Button != TMouse_Button::Left) return;
  // Multipliers count on the Resources tab only.
  const int32_t Step = Kind() == Item_Resource ? Resource_Step(Shift.Shift) : 1;
  Package->Remove_Amount(Position, Step);
  Fill_Package_List();
}

void TDlg_Select_Package::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(17, 40, "Item");
  C.Text_Out(296, 40, "Package");
  Set_Small_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  // Both hints sit at y 449, 2 pixels below the lists; the second is right-aligned to 574, the
  // package list's right edge.
  C.Text_Out(17, 57 + 390 + 2, "(click item to add it to package)");
  Text_Right(C, 296 + 278, 57 + 390 + 2, "(click item to remove it from package)");
}
