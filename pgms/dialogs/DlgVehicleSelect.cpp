/*
 * Lets the player pick a vehicle type, a hull or a stored design name. The type and hull pickers
 * fill Items with ids that the current player's research allows and then call Refresh_List. Their
 * drawing and mouse methods turn a row back into an id through Items, where rows count from 1. The
 * name picker is a plain form with its own list: it loads the lines of a text file into Names,
 * counts rows from 0, and closes once a name is copied into Chosen_Name.
 */
#include "dialogs/DlgVehicleSelect.h"

#include <QKeyEvent>

#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/VehicleSizes.h"
#include "interface/ControlFactories.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "platform/Files.h"

namespace {

constexpr TColour VehicleSelect_Label_Colour = 0xFF9F7D;
constexpr TColour VehicleSelect_Mineral_Colour = 0xCC6546;

// Null when the current player has no empire in play; the pickers then show an empty list.
const TEmpire_Research* VehicleSelect_Player_Research() {
  return Is_Empire_In_Play(Current_Player) ? Empires().Get(Current_Player)->Research.get() : nullptr;
}

}  // namespace

// --- vehicle type ---------------------------------------------------------------------

TDlg_Vehicle_Type_Select::TDlg_Vehicle_Type_Select(QWidget* Owner) : TDlg_Base_Pick_List(Owner) {
  // Called here rather than left to the base constructor, because virtual calls reach this class's
  // overrides only once its own constructor runs.
  Create_Dialog();
  Set_Title("Select Vehicle Type");
  Load_Items();
}

// Tries the hulls of each type in turn and stops at the first one the research allows, so a type
// is listed once, in ascending order. If hulls 3 and 7 are both of type 2 and allowed, hull 3 adds
// type 2 and hull 7 is not looked at.
void TDlg_Vehicle_Type_Select::Load_Items() {
  Items.Clear();
  if (const TEmpire_Research* Research = VehicleSelect_Player_Research()) {
    for (int32_t Type = 1; Type <= Vehicle_Type_Count; ++Type) {
      for (int32_t Size = 1; Size <= Vehicle_Size_Count(); ++Size) {
        const TVehicle_Size& Hull = Vehicle_Sizes[Size];
        if (Hull.Vehicle_Type == Type && Research->Meets_Requirements(Hull.Requirements)) {
          Items.Add(static_cast<uint16_t>(Type));
          break;
        }
      }
    }
  }
  Refresh_List();
}

void TDlg_Vehicle_Type_Select::Setup_Columns() {
  Header->CanBeClicked = false;
  Header->Set_Column(1, 1, "Name", 1000, 0);
}

void TDlg_Vehicle_Type_Select::Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X,
                                                bool) {
  if (Column_Id == 1) Row_Bitmap.Canvas().Text_Out(X, 0, Get_Vehicle_Type_Name(Items.Get(Row)));
}

// --- vehicle size ---------------------------------------------------------------------

TDlg_Vehicle_Size_Select::TDlg_Vehicle_Size_Select(QWidget* Owner) : TDlg_Base_Pick_List(Owner) {
  // Must come first, since the layout below is worked out from List and Cancel_Button. The items
  // are not loaded here because the vehicle type is not known until Set_Vehicle_Type.
  Create_Dialog();
  Set_Title("Select Vehicle Size");
  Abilities_List = new TOrqStringList(this);
  // The 26 pixels above the box leave room for the caption that Paint_Extra draws 16 pixels over
  // it.
  Abilities_List->setGeometry(List->x(), List->y() + List->height() + 26, List->width(), 70);
  const int32_t Abilities_Bottom = Abilities_List->y() + Abilities_List->height();
  Cancel_Button->move(Cancel_Button->x(), Abilities_Bottom + 10);
  // Grows the form to fit the added box, with 10 pixels above and below the button. With the box
  // ending at 600 and a button 30 high, the button covers 610 to 640 and the client height becomes
  // 650. The changed size is why the form is centred again.
  Set_Client_Size(Client_Width(), Abilities_Bottom + Cancel_Button->height() + 20);
  Center_On_Screen(this);
}

// The box is a child widget that Qt deletes with the dialog, so only the pointer is dropped.
TDlg_Vehicle_Size_Select::~TDlg_Vehicle_Size_Select() { Abilities_List = nullptr; }

// This is only the starting size; the constructor sets the final height once the abilities box is
// placed.
void TDlg_Vehicle_Size_Select::Get_Dialog_Size(int32_t& Width, int32_t& Height) {
  Width = 420;
  Height = 520;
}

// Has to be called before the dialog is shown, as this is what fills the list. A later call
// replaces the items.
void TDlg_Vehicle_Size_Select::Set_Vehicle_Type(uint8_t Type) {
  Vehicle_Type = Type;
  Load_Items();
}

// Applies the same research test as the type picker, so a type offered there has at least one hull
// here while the research is unchanged.
void TDlg_Vehicle_Size_Select::Load_Items() {
  Items.Clear();
  if (const TEmpire_Research* Research = VehicleSelect_Player_Research())
    for (int32_t Size = 1; Size <= Vehicle_Size_Count(); ++Size) {
      const TVehicle_Size& Hull = Vehicle_Sizes[Size];
      if (Hull.Vehicle_Type == Vehicle_Type && Research->Meets_Requirements(Hull.Requirements))
        Items.Add(static_cast<uint16_t>(Size));
    }
  Refresh_List();
}

void TDlg_Vehicle_Size_Select::Setup_Columns() {
  Header->CanBeClicked = false;
  Header->Set_Column(1, 1, "Pic", 44, 0);
  Header->Set_Column(2, 2, "Name", 130, 0);
  Header->Set_Column(3, 3, "Size", 50, 0);
  Header->Set_Column(4, 4, "Cost", 50, 1);
  Header->Set_Column(5, 5, "Cost", 50, 2);
  // The columns before this one take 324 pixels of the 420 wide dialog, so a width of 1000 makes
  // the last one run past the right edge.
  Header->Set_Column(6, 6, "Cost", 1000, 3);
}

void TDlg_Vehicle_Size_Select::Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X,
                                                bool) {
  const int32_t Size = Items.Get(Row);
  // Keeps a bad id from indexing outside Vehicle_Sizes.
  if (Size < 1 || Size > Vehicle_Size_Count()) return;
  const TVehicle_Size& Hull = Vehicle_Sizes[Size];
  TCanvas& C = Row_Bitmap.Canvas();
  TResource_Amounts Cost{};
  switch (Column_Id) {
    case 1: Hull.Draw_Picture(&C, X, 0, 0, true, Current_Player); break;
    // Wraps at 130, the width of the Name column, so a long name does not run into the Size
    // column.
    case 2: Draw_Wrapped_Text(C, Hull.Name, Bounds(X, 0, 130, Row_Bitmap.Height())); break;
    case 3: C.Text_Out(X, 0, Tonnage_Text(Hull.Get_Tonnage())); break;
    case 4:
    case 5:
    case 6: {
      Hull.Cost.Get_Amounts(Cost);
      static const TColour Kind_Colours[] = {VehicleSelect_Mineral_Colour, Colours::Green, Colours::Red};
      // Columns 4 to 6 map to indexes 0 to 2 of both the colours and the amounts: column 5 draws
      // Cost[1] in green.
      C.Font.Colour = Kind_Colours[Column_Id - 4];
      C.Text_Out(X, 0, std::to_string(Cost[static_cast<size_t>(Column_Id - 4)]));
      break;
    }
    default: break;
  }
}

void TDlg_Vehicle_Size_Select::Item_Right_Click(int32_t Row) {
  Launch::Show_Vehicle_Size_Report(this, Items.Get(Row));
}

// Refills the abilities only when the mouse reaches another row, not on each move within one.
// Last_Row starts at 0, which is no row, so the first row hovered is handled too.
void TDlg_Vehicle_Size_Select::Item_Mouse_Over(int32_t Row) {
  if (Row == Last_Row) return;
  Last_Row = Row;
  // Cleared before the id is checked, so a row without a valid hull does not keep the abilities of
  // the previous one.
  Abilities_List->Clear();
  const int32_t Size = Items.Get(Row);
  if (Size < 1 || Size > Vehicle_Size_Count()) return;
  std::vector<std::string> Descriptions;
  Vehicle_Sizes[Size].Abilities.Get_Descriptions(Descriptions);
  Abilities_List->Set_Lines(Descriptions);
  Abilities_List->Update_List();
}

void TDlg_Vehicle_Size_Select::Paint_Extra() {
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = VehicleSelect_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(Abilities_List->x(), Abilities_List->y() - 16, "Abilities");
}

// --- design name ----------------------------------------------------------------------

TDlg_Vehicle_Design_Name_Select::TDlg_Vehicle_Design_Name_Select(QWidget* Owner) : TForm(Owner) {
  // Set first because the positions below are computed from the client size.
  Set_Client_Size(427, 394);
  Setup_Dialog_Form(this);
  Chosen_Name.clear();
  constexpr int32_t Button_Height = 30;
  // The button is 407 wide and starts at 354, so it ends 10 pixels above the bottom edge of 394.
  Create_Text_Buttons(this, Cancel_Button, Client_Width() - 20, Button_Height, 1, 1, Client_Width() - 20,
                      Button_Height, 10, Client_Height() - 40);
  Cancel_Button->Set_Button_Id(1, 1, 1);
  Cancel_Button->Set_Button_Caption(1, 1, "Cancel");
  Cancel_Button->OnButtonClicked = [this](int32_t Id) {
    if (Id == 1) close();
  };
  Name_List = new TOrqList(this);
  // The list runs from 46 to 338 (394 - 46 - 30 - 26 = 292 high), which leaves 16 pixels above the
  // button.
  Name_List->setGeometry(10, 46, Client_Width() - 20, Client_Height() - 46 - Button_Height - 26);
  Name_List->Set_Row_Height(17);
  Name_List->Set_On_Draw_Cell(
      [this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) { Draw_Name_Row(Row, Rect); });
  Name_List->Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) {
    Name_Mouse_Down(Button, X, Y);
  });
  // Created after the list because it takes its width and place from it, sitting in the 20 pixels
  // directly above.
  Create_Header(this, Name_Header, Name_List->width(), 20, 1, Name_List->x(), Name_List->y() - 20);
  Name_Header->ShowBottomBorder = false;
  Name_Header->CanBeClicked = false;
  Name_Header->Set_Column(1, 1, "Design Name", 1000, 0);
  // Comes last, as it sets the row count of Name_List.
  Load_Names();
}

TDlg_Vehicle_Design_Name_Select::~TDlg_Vehicle_Design_Name_Select() {
  Cancel_Button = nullptr;
  Name_List = nullptr;
  Name_Header = nullptr;
}

// An empire without a names file gives an empty list and no message; a file that can't be read, or
// missing path settings, gives the message.
void TDlg_Vehicle_Design_Name_Select::Load_Names() {
  Names.clear();
  const TEmpire* Empire = Is_Empire_In_Play(Current_Player) ? Empires().Get(Current_Player) : nullptr;
  if (Empire && !Empire->Design_Name_File.empty()) {
    const std::string& File = Empire->Design_Name_File;
    // The name comes from a saved game or empire file: anything but a plain
    // name reads as a file that is not there.
    const bool Read = Is_Plain_Name(File) && Path_Settings &&
                      Read_Text_Lines(Path_Settings->Get_Design_Names_Folder() + File, Names);
    if (!Read) Message_Boxes::Show_Ok_Message("Load Error", "Unable to open your design names file: " + File + ".");
  }
  // Set on failure too, so the row count agrees with Names.
  Name_List->Set_Count_Reset(static_cast<int32_t>(Names.size()));
}

// Composes the row in a scratch bitmap and copies it to the list in one draw. A row past the end
// of Names is painted plain black, and so is the hovered row's background when the game bitmaps
// are not loaded.
void TDlg_Vehicle_Design_Name_Select::Draw_Name_Row(int32_t Row, const TRect& Rect) {
  TBitmap Scratch(Rect.Width(), Rect.Height());
  TCanvas& C = Scratch.Canvas();
  const bool Valid = Row >= 0 && Row < static_cast<int32_t>(Names.size());
  if (Valid && Row == Name_List->Get_Row_Over() && Game_Bitmaps) {
    C.Draw(0, 0, Game_Bitmaps->Row_Grid);
  } else {
    C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
    C.Fill_Rect(TRect{0, 0, Rect.Width(), Rect.Height()});
  }
  if (Valid) {
    Set_Medium_Font(C.Font);
    C.Brush.Style = TBrush_Style::Clear;
    C.Text_Out(0, 0, Names[static_cast<size_t>(Row)]);
  }
  Name_List->Get_Canvas().Draw(Rect.Left, Rect.Top, Scratch);
}

// Presses with another button or outside the names do nothing, and the dialog stays open. The name
// is copied, so it can still be read after closing.
void TDlg_Vehicle_Design_Name_Select::Name_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y) {
  const int32_t Row = Name_List->Row_At(X, Y);
  if (Button != TMouse_Button::Left || Row < 0 || Row >= static_cast<int32_t>(Names.size())) return;
  Chosen_Name = Names[static_cast<size_t>(Row)];
  close();
}

void TDlg_Vehicle_Design_Name_Select::Paint() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, Client_Width(), Client_Height()});
  Draw_Dialog_Frame(C, Client_Width(), Client_Height());
  Set_Button_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(10, 10, "Design Name");
}

// Escape acts like Cancel: Chosen_Name is left alone, so the caller gets back the name it set
// before.
void TDlg_Vehicle_Design_Name_Select::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape)
    close();
  else
    TForm::keyPressEvent(Event);
}
