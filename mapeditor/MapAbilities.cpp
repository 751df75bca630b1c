/*
 * Decides which ability types an owner may carry and lets the user add, edit and delete the
 * abilities of a list. A group's button calls one of the free functions, which takes the current
 * row, runs the modal dialog, writes the accepted record back into the list and fills the widget
 * anew. List rows count from 0 and records from 1, so row N always stands for record N + 1, which
 * holds only while the widget is refilled after each change. The dialog works on its own copy of a
 * record, so the caller's list stays as it was unless OK succeeds.
 */
#include "MapAbilities.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

#include <initializer_list>
#include <utility>

#include "FrmMapMain.h"
#include "MapEditorHooks.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "platform/Files.h"
#include "platform/QtBridge.h"
#include "interface/DialogPainting.h"
#include "platform/StandardDialogs.h"

namespace Map_Editor {

namespace {

// Inclusive ranges of type numbers.
using TRanges = std::initializer_list<std::pair<int32_t, int32_t>>;

// Both ends count: {2, 5} accepts 2 and 5 but not 6. An empty set of ranges accepts nothing.
bool In_Ranges(int32_t Type, TRanges Ranges) {
  for (const auto& [First, Last] : Ranges)
    if (Type >= First && Type <= Last) return true;
  return false;
}

// The sector effects every stellar object may carry.
constexpr std::pair<int32_t, int32_t> Sector_Effects{7, 10};

QPushButton* Button(QWidget* Parent, const char* Caption, int32_t Left, int32_t Top, int32_t Width = 101,
                    int32_t Height = 33) {
  auto* Result = new QPushButton(Caption, Parent);
  Result->setGeometry(Left, Top, Width, Height);
  return Result;
}

}  // namespace

// Spaces around the number are ignored, so " 42 " gives 42. An empty text, "4.5" or a number
// beyond 32 bits gives Otherwise.
int32_t Integer_Or(const QString& Text, int32_t Otherwise) {
  bool Ok = false;
  const int32_t Value = Text.trimmed().toInt(&Ok);
  return Ok ? Value : Otherwise;
}

bool System_Ability_Kind_Allowed(int32_t Ability_Type) {
  return In_Ranges(Ability_Type, {Sector_Effects, {108, 110}, {133, 135}, {139, 140}});
}

// An owner kind outside the four gives false for every type, which leaves the dialog's list of
// kinds empty.
bool Ability_Kind_Allowed(int32_t Owner_Kind, int32_t Ability_Type) {
  switch (Owner_Kind) {
    case Ability_Owner_Star: return In_Ranges(Ability_Type, {{6, 6}, Sector_Effects});
    case Ability_Owner_Warp_Point: return In_Ranges(Ability_Type, {{2, 5}, Sector_Effects});
    case Ability_Owner_Storm: return In_Ranges(Ability_Type, {Sector_Effects});
    case Ability_Owner_Planet:
      return In_Ranges(Ability_Type, {Sector_Effects, {12, 19}, {25, 26}, {30, 30}, {35, 36}, {42, 42}, {44, 45},
                                      {64, 78}, {81, 88}, {115, 118}, {122, 123}, {129, 129}, {132, 132},
                                      {141, 142}});
    default: return false;
  }
}

// Records are added in their own order, with no sorting or skipping, because the edit and delete
// functions turn a row straight into a record number. Clearing also drops the current row.
void Fill_Ability_List(const TAbilities_Inherent& Abilities, QListWidget* List) {
  List->clear();
  for (int32_t N = 1; N <= Abilities.Record_Count(); ++N) {
    const TAbility_Record& Record = Abilities.Record(N);
    List->addItem(To_QString(Get_Ability_Type_Name(Record.Ability_Type) + ": " + Record.Description));
  }
}

// The limit is tested before the dialog opens: with 19 records one more can be added, with 20 the
// user gets the warning and no dialog.
void Add_Ability_By_Dialog(TAbilities_Inherent& Abilities, QListWidget* List, QWidget* Owner, bool System,
                           int32_t Owner_Kind) {
  // The saved records of the game's data files hold 20.
  if (Abilities.Record_Count() >= Max_Editor_Abilities) {
    Show_Warning("An object can hold at most 20 abilities.", "Validation Warning");
    return;
  }
  TDlg_Map_Abilities Dialog(Owner);
  Dialog.Fill_Kinds(Owner_Kind, System);
  Dialog.exec();
  TAbility_Record Record;
  // The result of exec() is not needed: Get_Ability gives false after Cancel or a closed window,
  // and the list is then left alone.
  if (!Dialog.Get_Ability(Record)) return;
  Abilities.Add_Ability(Record.Ability_Type, Record.Description, Record.Value_1, Record.Value_2);
  Fill_Ability_List(Abilities, List);
}

void Edit_Ability_By_Dialog(TAbilities_Inherent& Abilities, QListWidget* List, QWidget* Owner, bool System,
                            int32_t Owner_Kind) {
  const int32_t Row = List->currentRow();
  // The current row is -1 when none is chosen; the upper test keeps a row without a record from
  // being used.
  if (Row < 0 || Row >= Abilities.Record_Count()) return;
  TDlg_Map_Abilities Dialog(Owner);
  // The kinds must be filled before Set_Ability, which looks for the record's type name among
  // them; filling them afterwards would clear that selection.
  Dialog.Fill_Kinds(Owner_Kind, System);
  Dialog.Set_Ability(Abilities.Record(Row + 1));
  Dialog.exec();
  TAbility_Record Record;
  if (!Dialog.Get_Ability(Record)) return;
  Abilities.Set_Ability(Row + 1, Record.Ability_Type, Record.Description, Record.Value_1, Record.Value_2);
  Fill_Ability_List(Abilities, List);
}

// Deletes at once, without asking. Later records must be listed again because their numbers may
// have moved, hence the refill.
void Delete_Selected_Ability(TAbilities_Inherent& Abilities, QListWidget* List, QWidget*) {
  const int32_t Row = List->currentRow();
  if (Row < 0 || Row >= Abilities.Record_Count()) return;
  Abilities.Delete_Ability(Row + 1);
  Fill_Ability_List(Abilities, List);
}

// --- the ability dialog ---------------------------------------------------------------------

TDlg_Map_Abilities::TDlg_Map_Abilities(QWidget* Owner) : QDialog(Owner) {
  setObjectName("Dlg_Map_Abilities");
  setWindowTitle("Abilities");
  setFixedSize(383, 178);
  Center_On_Screen(this);
  // Makes one labelled line and gives back its edit. The label sits 4 pixels lower to line up with
  // the text: for Top 28 the label is at 32 and the edit at 28.
  const auto Field = [this](const char* Caption, int32_t Top, int32_t Width) {
    (new QLabel(Caption, this))->move(8, Top + 4);
    auto* Edit = new QLineEdit(this);
    Edit->setGeometry(84, Top, Width, 21);
    return Edit;
  };
  (new QLabel("Name", this))->move(8, 8);
  cmb_type = new QComboBox(this);
  cmb_type->setEditable(true);
  // Text typed into the box never becomes an entry of its own, so the entries remain the ones
  // Fill_Kinds allowed.
  cmb_type->setInsertPolicy(QComboBox::NoInsert);
  cmb_type->setGeometry(84, 4, 293, 21);
  edt_description = Field("Description", 28, 293);
  edt_value1 = Field("Value 1", 52, 91);
  edt_value2 = Field("Value 2", 76, 91);
  auto* Note = new QLabel("(The meanings of the Value 1 and Value 2 fields are listed in the Abilities.txt file)", this);
  Note->setGeometry(84, 100, 293, 30);
  Note->setWordWrap(true);
  btn_view = Button(this, "&View Abilities.txt", 6, 136);
  btn_ok = Button(this, "&OK", 174, 136);
  btn_ok->setDefault(true);
  btn_cancel = Button(this, "Cancel", 274, 136);
  // Only btn_okClick can set Ok; Cancel goes straight to reject() and leaves it false.
  connect(btn_view, &QPushButton::clicked, this, [this] { btn_viewClick(); });
  connect(btn_ok, &QPushButton::clicked, this, [this] { btn_okClick(); });
  connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// With System true the owner kind is ignored and the system's own set of types applies.
void TDlg_Map_Abilities::Fill_Kinds(int32_t Owner_Kind, bool System) {
  cmb_type->clear();
  for (int32_t Type = 1; Type <= Max_Ability_Type; ++Type) {
    const bool Allowed = System ? System_Ability_Kind_Allowed(Type) : Ability_Kind_Allowed(Owner_Kind, Type);
    if (Allowed) cmb_type->addItem(To_QString(Get_Ability_Type_Name(Type)));
  }
  // A combo box selects the first entry added to an empty list by itself. Taking that back makes
  // the user choose a type, as Validate refuses index -1.
  cmb_type->setCurrentIndex(-1);
}

// Call it after Fill_Kinds. A type missing from the entries leaves index -1, so OK is refused
// until another type is picked.
void TDlg_Map_Abilities::Set_Ability(const TAbility_Record& Record) {
  Ability = Record;
  Show_Ability();
}

void TDlg_Map_Abilities::Show_Ability() {
  // A type this owner may not hold shows no selection.
  cmb_type->setCurrentIndex(cmb_type->findText(To_QString(Get_Ability_Type_Name(Ability.Ability_Type)),
                                               Qt::MatchExactly | Qt::MatchCaseSensitive));
  edt_description->setText(To_QString(Ability.Description));
  edt_value1->setText(QString::number(Ability.Value_1));
  edt_value2->setText(QString::number(Ability.Value_2));
}

// Without an accepted OK, Record is not touched.
bool TDlg_Map_Abilities::Get_Ability(TAbility_Record& Record) const {
  if (!Ok) return false;
  Record = Ability;
  return true;
}

bool TDlg_Map_Abilities::Validate() {
  if (cmb_type->currentIndex() < 0) {
    Show_Warning("Invalid ability type.", "Validation Warning");
    cmb_type->setFocus();
    return false;
  }
  return true;
}

// Ability is replaced only after both values have been read, so a bad second value leaves the
// earlier record whole. Needs a selected type, which Validate has checked.
bool TDlg_Map_Abilities::Store_Ability() {
  const std::string Name = From_QString(cmb_type->itemText(cmb_type->currentIndex()));
  uint16_t Type = 0;
  // The entries carry only names, and their positions are not type numbers because refused types
  // were skipped. The number is therefore found again by name.
  for (int32_t N = 1; N <= Max_Ability_Type; ++N)
    if (Get_Ability_Type_Name(N) == Name) Type = static_cast<uint16_t>(N);
  int32_t Values[2] = {0, 0};
  QLineEdit* Fields[2] = {edt_value1, edt_value2};
  for (int32_t I = 0; I < 2; ++I) {
    // A blank value counts as 0, and the field shows that too. Other text must be a whole 32-bit
    // number: "-5" passes, "1.5" and "2147483648" do not.
    if (Fields[I]->text().trimmed().isEmpty()) Fields[I]->setText("0");
    bool Is_Integer = false;
    Values[I] = Fields[I]->text().trimmed().toInt(&Is_Integer);
    if (!Is_Integer) {
      Show_Standard_Message(Box_Owner(), TStandard_Box_Kind::Error, "Error",
                            From_QString("'" + Fields[I]->text() + "' is not a valid integer value."));
      return false;
    }
  }
  Ability = TAbility_Record{Type, From_QString(edt_description->text()), Values[0], Values[1]};
  return true;
}

void TDlg_Map_Abilities::btn_okClick() {
  // Validate comes first, since Store_Ability reads the selected entry. If either fails the dialog
  // stays open with what was typed.
  if (!Validate() || !Store_Ability()) return;
  Ok = true;
  accept();
}

void TDlg_Map_Abilities::btn_viewClick() {
  TDlg_Map_View_File Viewer(this);
  Viewer.exec();
}

// --- the viewer ------------------------------------------------------------------------------------

TDlg_Map_View_File::TDlg_Map_View_File(QWidget* Owner) : QDialog(Owner) {
  setObjectName("Dlg_Map_View_File");
  setWindowTitle("View Abilities.txt");
  // The memo, panel and button are made before the window gets its size, because resizeEvent lays
  // out all three through these pointers.
  Memo = new QPlainTextEdit(this);
  Memo->setReadOnly(true);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Bottom_Panel = new QWidget(this);
  btn_close = Button(Bottom_Panel, "Close", 0, 8);
  connect(btn_close, &QPushButton::clicked, this, &QDialog::accept);
  resize(650, 492);
  Center_On_Screen(this);
  // The mod's own list when it has one.
  std::string Path = (Path_Settings ? Path_Settings->Get_Folder("data\\") : Program_Folder + "data\\") + "abilities.txt";
  if (Path_Settings) Path_Settings->Resolve_File(Path);
  std::string Content;
  // When the file cannot be read, the error box appears during construction and the viewer then
  // still opens, with an empty memo.
  if (Read_Text_File(Path, Content))
    Memo->setPlainText(To_QString(Content));
  else
    Show_Standard_Message(Box_Owner(), TStandard_Box_Kind::Error, "Error", std::string("Cannot open file \"") + Path + "\".");
}

// The panel keeps 49 pixels at the bottom and the memo takes the rest. At 650 by 492 the memo is
// 443 high, and the 101-pixel button starts at (650 - 101) / 2 = 274.
void TDlg_Map_View_File::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  const int32_t Panel_Height = 49;
  Memo->setGeometry(0, 0, width(), height() - Panel_Height);
  Bottom_Panel->setGeometry(0, height() - Panel_Height, width(), Panel_Height);
  btn_close->move((width() - btn_close->width()) / 2, btn_close->y());
}

// --- the group ----------------------------------------------------------------------------------------------

TAbility_Group::TAbility_Group(QWidget* Owner, TAbilities_Inherent& Abilities, bool System, int32_t Owner_Kind)
    : QGroupBox("Abilities", Owner), Abilities(Abilities), System(System), Owner_Kind(Owner_Kind) {
  // The group keeps a reference to the ability list, not a copy, so the list must outlive it. The
  // list widget starts empty until Refill is called.
  resize(381, 149);
  lst_abilities = new QListWidget(this);
  lst_abilities->setGeometry(8, 20, 273, 121);
  btn_ability_add = Button(this, "&Add...", 292, 20, 81, 25);
  btn_ability_edit = Button(this, "&Edit...", 292, 52, 81, 25);
  btn_ability_delete = Button(this, "&Delete", 292, 84, 81, 25);
  // The parameters of this constructor have the same names as the members, so this-> is needed to
  // reach the members when the button is clicked.
  connect(btn_ability_add, &QPushButton::clicked, this,
          [this] { Add_Ability_By_Dialog(this->Abilities, lst_abilities, window(), this->System, this->Owner_Kind); });
  connect(btn_ability_edit, &QPushButton::clicked, this,
          [this] { Edit_Ability_By_Dialog(this->Abilities, lst_abilities, window(), this->System, this->Owner_Kind); });
  connect(btn_ability_delete, &QPushButton::clicked, this,
          [this] { Delete_Selected_Ability(this->Abilities, lst_abilities, window()); });
}

// Needed whenever the ability list changes by other means than the three buttons, which refill the
// widget themselves.
void TAbility_Group::Refill() { Fill_Ability_List(Abilities, lst_abilities); }

}  // namespace Map_Editor
