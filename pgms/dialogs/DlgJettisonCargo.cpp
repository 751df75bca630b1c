/*
 * Splits a vehicle's cargo between two sides, each held as a pair of parallel word lists: cargo
 * item numbers and amounts. Set_Object has to follow construction; it fills the present side and
 * empties the other. A left click then runs Move_Item, which shifts an amount between the pairs
 * and rebuilds both list controls from them. The vehicle's cargo is consulted for names, amounts
 * and drawing, while the choice lives in the word lists until Get_Jettison copies it out.
 */
#include "dialogs/DlgJettisonCargo.h"

#include <QKeyEvent>

#include <string>

#include "dialogs/TwoListLayout.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/OrqListVariants.h"


TDlg_Jettison_Cargo::TDlg_Jettison_Cargo(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Jettison Cargo");
  // The four Move entries serve as tabs: Button_Clicked ignores their ids, and Move_Item asks
  // which one is selected when a row is clicked.
  Set_Button(1, Move_One_Id, "Move One", false, true, false, false);
  Set_Button(2, Move_Five_Id, "Move Five", false, true, false, false);
  Set_Button(3, Move_Ten_Id, "Move Ten", false, true, false, false);
  Set_Button(4, Move_All_Id, "Move All", false, true, false, true);
  Set_Button(13, Ok_Id, "OK", false, false, false, false);
  Set_Button(14, Cancel_Id, "Cancel", false, false, false, false);
  Present_List = Make_List(Two_Lists::Left_X, Two_Lists::Left_Width, true);
  Jettison_List = Make_List(Two_Lists::Right_X, Two_Lists::Right_Width, false);
}

TOrqStringList* TDlg_Jettison_Cargo::Make_List(int32_t Left, int32_t Width, bool Present) {
  auto* List = new TOrqStringList(this);
  List->setGeometry(Left, Two_Lists::Top, Width, Two_Lists::Height);
  List->Hover_Highlight = true;
  List->Show_Icons = false;
  List->Text_Indent = 36;
  List->Min_Row_Height = 36;
  // Clicked rows count from 0 and word lists from 1, hence the + 1. The right click checks the row
  // itself; the left click leaves that to Move_Item.
  List->On_Line_Click = [this, Present](int32_t Row, TMouse_Button Button) {
    const TWordList& Items = Present ? Present_Items : Jettison_Items;
    TCargo* Cargo = Vehicle ? Vehicle->Get_Cargo() : nullptr;
    if (Button == TMouse_Button::Left) {
      Move_Item(Present, Row);
    } else if (Button == TMouse_Button::Right && Cargo && Row >= 0 && Row < Items.Count()) {
      Cargo->Show_Item_In_Control(nullptr, Items.Get(Row + 1));
    }
  };
  // Unlike the click's row, Index already counts from 1 and is used as it is.
  List->On_Draw_Extra = [this, Present](TCanvas& C, int32_t, int32_t, int32_t Index, bool Hovered) {
    const TWordList& Items = Present ? Present_Items : Jettison_Items;
    if (TCargo* Cargo = Vehicle ? Vehicle->Get_Cargo() : nullptr; Cargo && Index >= 1 && Index <= Items.Count())
      Cargo->Draw_Item(&C, 0, 0, Hovered, Items.Get(Index));
  };
  return List;
}

// Clears all four lists first, so a second call carries nothing over from the previous vehicle. An
// object that is not found, or has no cargo, leaves both sides empty.
void TDlg_Jettison_Cargo::Set_Object(uint16_t Object_Id) {
  Vehicle = Space_Object_List().Get_Object(Object_Id);
  Present_Items.Clear();
  Present_Amounts.Clear();
  Jettison_Items.Clear();
  Jettison_Amounts.Clear();
  if (TCargo* Cargo = Vehicle ? Vehicle->Get_Cargo() : nullptr) {
    for (int32_t N = 1; N <= Cargo->Get_Item_Count(); ++N) {
      // The stored item is its position in the cargo, from 1, which is also what the name and
      // drawing calls take. It therefore holds only while the cargo keeps its order.
      Present_Items.Add(static_cast<uint16_t>(N));
      Present_Amounts.Add(static_cast<uint16_t>(Cargo->Get_Item_Amount(N)));
    }
  }
  Refresh_Lists();
}

// Replaces what the caller's lists held; after Cancel both come back empty.
void TDlg_Jettison_Cargo::Get_Jettison(TWordList& Items, TWordList& Amounts) const {
  Items.Assign(Jettison_Items);
  Amounts.Assign(Jettison_Amounts);
}

// Adds the lines in the order of the word lists. That order must match, because a clicked row is
// used as an index into them.
void TDlg_Jettison_Cargo::Refresh_Lists() {
  TCargo* Cargo = Vehicle ? Vehicle->Get_Cargo() : nullptr;
  const auto Fill = [Cargo](TOrqStringList& List, const TWordList& Items, const TWordList& Amounts) {
    List.Clear();
    for (int32_t N = 1; N <= Items.Count(); ++N)
      List.Add_Line((Cargo ? Cargo->Get_Item_Name(Items.Get(N)) : std::string()) + " x " +
                    std::to_string(Amounts.Get(N)));
    List.Update_List();
  };
  Fill(*Present_List, Present_Items, Present_Amounts);
  Fill(*Jettison_List, Jettison_Items, Jettison_Amounts);
}

// The four references choose source and destination once, so the same steps serve both directions.
void TDlg_Jettison_Cargo::Move_Item(bool From_Present, int32_t Row) {
  TWordList& From_Items = From_Present ? Present_Items : Jettison_Items;
  TWordList& From_Amounts = From_Present ? Present_Amounts : Jettison_Amounts;
  TWordList& To_Items = From_Present ? Jettison_Items : Present_Items;
  TWordList& To_Amounts = From_Present ? Jettison_Amounts : Present_Amounts;
  if (Row < 0 || Row >= From_Items.Count()) return;
  // Item and amount are copied out before the entry may be deleted below.
  const uint16_t Item = From_Items.Get(Row + 1);
  const int32_t Amount = From_Amounts.Get(Row + 1);
  const int32_t Tab = Get_Selected_Tab();
  // Step 0 stands for the whole amount; a tab other than Five, Ten or All moves one.
  const int32_t Step = Tab == Move_Five_Id ? 5 : Tab == Move_Ten_Id ? 10 : Tab == Move_All_Id ? 0 : 1;
  // Never moves more than is there. With 7 present and Move Five, the first click moves 5 and
  // leaves 2; the second moves those 2 and removes the row.
  const int32_t Moved = Step == 0 || Amount < Step ? Amount : Step;
  if (Amount - Moved > 0) {
    From_Amounts.Put(Row + 1, static_cast<uint16_t>(Amount - Moved));
  } else {
    // Item and amount go together, or the pair of lists would no longer line up.
    From_Items.Delete(Row + 1);
    From_Amounts.Delete(Row + 1);
  }
  // Looks for the item on the other side, so that it has one row there however many clicks it
  // took. An item that is not found goes to the end, so one moved back may not regain its old
  // place.
  int32_t Same = 0;
  for (int32_t N = 1; N <= To_Items.Count(); ++N)
    if (To_Items.Get(N) == Item) Same = N;
  if (Same > 0) {
    // The two sides together hold the amount the item started with, so this sum cannot outgrow the
    // 16 bits it came from.
    To_Amounts.Put(Same, static_cast<uint16_t>(To_Amounts.Get(Same) + Moved));
  } else {
    To_Items.Add(Item);
    To_Amounts.Add(static_cast<uint16_t>(Moved));
  }
  Refresh_Lists();
}

void TDlg_Jettison_Cargo::Button_Clicked(int32_t Id) {
  if (Id == Ok_Id) {
    close();
  } else if (Id == Cancel_Id) {
    // An emptied choice is how the caller learns of a cancel; OK closes with the lists untouched.
    Jettison_Items.Clear();
    Jettison_Amounts.Clear();
    close();
  }
}

void TDlg_Jettison_Cargo::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) {
    Button_Clicked(Cancel_Id);
    return;
  }
  TDlg_Base_Main::keyPressEvent(Event);
}

void TDlg_Jettison_Cargo::Paint_Contents() {
  Two_Lists::Paint_Labels(Canvas(), "Cargo Present", "Cargo To Be Jettisoned",
                          "(click item to add to jettison list)", "(click item to remove it from jettison list)");
}
