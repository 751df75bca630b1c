/*
 * Lets the player pick, add and delete named types kept in the empire. The base class runs the
 * form and the list, while each subclass supplies the count, name, add and delete operations for
 * its own kind of type. List rows hold positions rather than names, so Load_Items must run after
 * each change. The subclass operations use the player's empire without a check, so the base
 * methods test Player_Empire before calling them.
 */
#include "dialogs/DlgTypeSelect.h"

#include "empires/Empire.h"
#include "empires/EmpireQueueTypes.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/ControlFactories.h"
#include "interface/DlgSimpleInput.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "interface/OrqTextButtons.h"

// --- the shared layout ----------------------------------------------------------------

TDlg_Type_Select_Base::TDlg_Type_Select_Base(QWidget* Owner, const std::string& Add_Prompt, bool Header_Clickable)
    : TDlg_Base_Pick_List(Owner), Prompt(Add_Prompt), Clickable_Header(Header_Clickable) {}

TDlg_Type_Select_Base::~TDlg_Type_Select_Base() { Type_Buttons = nullptr; }

void TDlg_Type_Select_Base::Create_Type_Dialog(const std::string& Dialog_Title) {
  // Must come first, since the lines below resize and place things by the Cancel button and the
  // list.
  Create_Dialog();
  constexpr int32_t Extra_Height = 40;
  // The 40 extra pixels hold the 10 pixel gap below the list and the 30 pixel button panel; Cancel
  // moves down by the same amount.
  Set_Client_Size(Client_Width(), Client_Height() + Extra_Height);
  Cancel_Button->move(Cancel_Button->x(), Cancel_Button->y() + Extra_Height);
  const int32_t Half = List->width() / 2;
  Create_Text_Buttons(this, Type_Buttons, List->width(), 30, 2, 1, Half, 30, List->x(),
                      List->y() + List->height() + 10);
  Type_Buttons->Set_Button_Id(1, 1, Add_Type_Id);
  Type_Buttons->Set_Button_Caption(1, 1, "Add Type");
  Type_Buttons->Set_Button_Id(2, 1, Delete_Type_Id);
  Type_Buttons->Set_Button_Caption(2, 1, "Delete Type");
  Type_Buttons->OnButtonClicked = [this](int32_t Id) { Type_Button_Click(Id); };
  Set_Title(Dialog_Title);
  Load_Items();
}

// Null when the current player is not in play. It is asked for anew each time, so no pointer to an
// empire is kept.
TEmpire* TDlg_Type_Select_Base::Player_Empire() {
  return Is_Empire_In_Play(Current_Player) ? Empires().Get(Current_Player) : nullptr;
}

void TDlg_Type_Select_Base::Type_Button_Click(int32_t Id) {
  if (Id == Add_Type_Id) {
    std::string Name;
    // A cancelled prompt adds nothing.
    if (Input_Text(this, Prompt, Name, "")) Add_Type_Named(Name);
  } else if (Id == Delete_Type_Id) {
    // Nothing is deleted yet; the drag ends in Item_Dropped, which deletes the item it is given.
    List->Start_Drag();
  }
}

// Ignores an empty name and one already in the list, without a message. The comparison is exact,
// so names differing only in case can both exist.
void TDlg_Type_Select_Base::Add_Type_Named(const std::string& Name) {
  if (!Player_Empire() || Name.empty()) return;
  for (int32_t N = 1; N <= Type_Count(); ++N)
    if (Type_Name(N) == Name) return;
  Add_Type(Name);
  Load_Items();
}

void TDlg_Type_Select_Base::Item_Dropped(int32_t Item) {
  // Positions run from 1 to Type_Count, so a drop outside the entries changes nothing.
  if (!Player_Empire() || Item < 1 || Item > Type_Count()) return;
  Delete_Type(Item);
  Load_Items();
}

std::string TDlg_Type_Select_Base::Selected_Name() const {
  // The range test also covers having no selection, and a position beyond the end of the list
  // gives an empty name.
  const int32_t Item = Get_Selected_Item();
  if (!Player_Empire()) return std::string();
  return Item >= 1 && Item <= Type_Count() ? Type_Name(Item) : std::string();
}

// Fills the rows with the positions 1 to Type_Count, or leaves them empty without a player in
// play. The refresh runs either way, so old rows disappear too.
void TDlg_Type_Select_Base::Load_Items() {
  Items.Clear();
  if (Player_Empire())
    for (int32_t N = 1; N <= Type_Count(); ++N) Items.Add(static_cast<uint16_t>(N));
  Refresh_List();
}

void TDlg_Type_Select_Base::Setup_Columns() {
  Header->CanBeClicked = Clickable_Header;
  Header->Set_Column(1, 1, "Name", 1000, 0);
}

void TDlg_Type_Select_Base::Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X,
                                             bool) {
  const int32_t Position = Items.Get(Row);
  // The position is checked against the current count at each draw, because Type_Name has no range
  // check of its own here.
  if (Column_Id == 1 && Player_Empire() && Position >= 1 && Position <= Type_Count())
    Row_Bitmap.Canvas().Text_Out(X, 0, Type_Name(Position));
}

// --- queue types ----------------------------------------------------------------------

TDlg_Queue_Type_Create::TDlg_Queue_Type_Create(QWidget* Owner)
    : TDlg_Type_Select_Base(Owner, "Queue Type Name", true) {
  Create_Type_Dialog("Select Queue Type");
}

int32_t TDlg_Queue_Type_Create::Type_Count() const { return Player_Empire()->Queue_Types->Get_Count(); }

std::string TDlg_Queue_Type_Create::Type_Name(int32_t Position) const {
  return Player_Empire()->Queue_Types->Get_Name(Position);
}

// Saves the construction queue of the object given to Set_Queue_Object, which must be called
// before a type can be added. With id 0, an object that is gone or one without a queue, nothing is
// added and the list reloads unchanged.
void TDlg_Queue_Type_Create::Add_Type(const std::string& Name) {
  TSpace_Object* Object = Queue_Object ? Space_Object_List().Get_Object(Queue_Object) : nullptr;
  const TConstruction_Queue* Queue = Object ? Object->Get_Construction_Queue() : nullptr;
  if (Queue) Player_Empire()->Queue_Types->Add_Template(Name, *Queue);
}

void TDlg_Queue_Type_Create::Delete_Type(int32_t Position) { Player_Empire()->Queue_Types->Delete_Template(Position); }

// --- colony types ---------------------------------------------------------------------

TDlg_Colony_Type_Select::TDlg_Colony_Type_Select(QWidget* Owner)
    : TDlg_Type_Select_Base(Owner, "Colony Type Name", false) {
  Create_Type_Dialog("Select Colony Type");
}

int32_t TDlg_Colony_Type_Select::Type_Count() const { return Player_Empire()->Colony_Types->Get_Count(); }

std::string TDlg_Colony_Type_Select::Type_Name(int32_t Position) const {
  return Player_Empire()->Colony_Types->Get_Name(Position);
}

// A colony type is just a name, so unlike a queue type it needs no object to be set first.
void TDlg_Colony_Type_Select::Add_Type(const std::string& Name) { Player_Empire()->Colony_Types->Add_Name(Name); }

void TDlg_Colony_Type_Select::Delete_Type(int32_t Position) { Player_Empire()->Colony_Types->Delete_Name(Position); }

// --- design types ---------------------------------------------------------------------

TDlg_Vehicle_Design_Type_Select::TDlg_Vehicle_Design_Type_Select(QWidget* Owner)
    : TDlg_Type_Select_Base(Owner, "Design Type Name", false) {
  Create_Type_Dialog("Select Design Type");
}

int32_t TDlg_Vehicle_Design_Type_Select::Type_Count() const { return Player_Empire()->Design_Types->Get_Count(); }

std::string TDlg_Vehicle_Design_Type_Select::Type_Name(int32_t Position) const {
  return Player_Empire()->Design_Types->Get_Name(Position);
}

void TDlg_Vehicle_Design_Type_Select::Add_Type(const std::string& Name) {
  Player_Empire()->Design_Types->Add_Name(Name);
}

// Position counts from 1 as in the list; Item_Dropped has already checked it and the player.
void TDlg_Vehicle_Design_Type_Select::Delete_Type(int32_t Position) {
  Player_Empire()->Design_Types->Delete_Name(Position);
}
