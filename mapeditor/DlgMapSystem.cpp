/*
 * Runs the form that adds a star system or changes an existing one. After construction the caller
 * picks a mode: Set_Add_Position readies the form for a new system at a cell, Set_Edit_System
 * fills it from a stored one. The widgets and the Abilities member hold the edits until OK, when
 * btn_okClick runs Validate and then Store_System; Cancel leaves the system list alone. Add_Mode
 * decides whether storing appends a system first and whether a change of physical type resets the
 * mask flag.
 */
#include "DlgMapSystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "FrmMapMain.h"
#include "MapAbilities.h"
#include "foundation/Exception.h"
#include "foundation/PathSettings.h"
#include "foundation/SystemTypes.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"
#include "platform/Files.h"
#include "platform/QtBridge.h"
#include "interface/DialogPainting.h"

namespace Map_Editor {

TDlg_Map_System::TDlg_Map_System(QWidget* Owner) : QDialog(Owner) {
  setObjectName("Dlg_Map_System");
  setWindowTitle("Edit System");
  setFixedSize(401, 438);
  Center_On_Screen(this);
  // Labels stand left of their controls (which start at x 84); a long one
  // takes a second line rather than run under its control.
  const auto Label = [this](const char* Caption, int32_t Top) {
    auto* Text = new QLabel(Caption, this);
    Text->setWordWrap(true);
    Text->setGeometry(8, Top - 4, 74, 30);
  };
  const auto Edit = [this](int32_t Left, int32_t Top, int32_t Width, const char* Text = "") {
    auto* Result = new QLineEdit(Text, this);
    Result->setGeometry(Left, Top, Width, 21);
    return Result;
  };
  Label("Name", 4);
  cmb_name = new QComboBox(this);
  cmb_name->setEditable(true);
  // A name typed by hand stays in the edit field and does not become an entry of the drop-down
  // list.
  cmb_name->setInsertPolicy(QComboBox::NoInsert);
  cmb_name->setGeometry(84, 4, 161, 21);
  Label("Description", 28);
  edt_description = Edit(84, 28, 301);
  Label("Position", 52);
  edt_xpos = Edit(84, 52, 41, "0");
  (new QLabel("X", this))->move(130, 56);
  edt_ypos = Edit(140, 52, 41, "0");
  Label("Physical Type", 76);
  cmb_physical_type = new QComboBox(this);
  cmb_physical_type->setGeometry(84, 76, 161, 21);
  chk_mask_background_objects = new QCheckBox("Mask Background Objects", this);
  chk_mask_background_objects->move(84, 104);
  chk_center_picture = new QCheckBox("Non-Tiled Center Picture", this);
  chk_center_picture->move(84, 132);
  chk_empire_can_start_in = new QCheckBox("Empire Can Start In System", this);
  chk_empire_can_start_in->move(84, 156);
  auto* Background_Label = new QLabel("Background Bitmap Name", this);
  Background_Label->setGeometry(8, 176, 200, 14);
  edt_background_bitmap = Edit(84, 192, 157, "starmap.bmp");
  Abilities_Group = new TAbility_Group(this, Abilities, true, 0);
  Abilities_Group->move(8, 232);
  btn_ok = new QPushButton("&OK", this);
  btn_ok->setGeometry(188, 396, 101, 33);
  btn_ok->setDefault(true);
  btn_cancel = new QPushButton("Cancel", this);
  btn_cancel->setGeometry(288, 396, 101, 33);
  connect(btn_ok, &QPushButton::clicked, this, [this] { btn_okClick(); });
  connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);

  // The names file's names no system uses yet, in any letter case.
  std::vector<std::string> Names;
  // Without path settings no file is read, and the list stays empty; a name can still be typed.
  if (Path_Settings) Read_Text_Lines(Rule_Data_File_Path(&TPath_Settings::Get_System_Names_File, "SystemNames.txt"), Names);
  const TSystem_List& Systems = System_List();
  for (const std::string& Name : Names) {
    const QString Candidate = To_QString(Name);
    bool Used = false;
    for (int32_t N = 1; N <= Systems.Count() && !Used; ++N)
      Used = Candidate.compare(To_QString(Systems.Get_System(N)->Name), Qt::CaseInsensitive) == 0;
    if (!Used) cmb_name->addItem(Candidate);
  }
  // Qt selects the first entry added to an empty list, so without this reset a new system would
  // open with that name already filled in.
  cmb_name->setCurrentIndex(-1);
  cmb_name->setEditText("");
  // Row order carries the type number: row 0 is type 1 and row 2 is type 3. Take_Type_Defaults and
  // Store_System rely on this when they add 1 to the index.
  for (int32_t Type = 1; Type <= 3; ++Type) cmb_physical_type->addItem(To_QString(Get_System_Physical_Type_Name(Type)));
  cmb_physical_type->setCurrentIndex(0);

  // Connected after the list is filled, so filling it does not run the handler. In edit mode the
  // handler does nothing, and the flag shown stays as it was.
  connect(cmb_physical_type, &QComboBox::currentIndexChanged, this, [this] {
    if (Add_Mode) Take_Type_Defaults();
  });
}

// With no row chosen the index is -1, so Kind is 0 and the check returns before the arrays are
// read. A kind without a known system type leaves the check box as it is.
void TDlg_Map_System::Take_Type_Defaults() {
  const int32_t Kind = cmb_physical_type->currentIndex() + 1;
  if (Kind < 1 || Kind > 3 || !Type_Known[static_cast<size_t>(Kind)]) return;
  chk_mask_background_objects->setChecked(Type_Masks[static_cast<size_t>(Kind)]);
}

void TDlg_Map_System::Set_Add_Position(int32_t New_Column, int32_t New_Row) {
  Add_Mode = true;
  // A new system looks like the generator's systems of its kind: the system
  // types are read for this, and let go again as the generator does.
  Load_System_Types();
  for (int32_t N = 1; N <= System_Types.Count(); ++N) {
    const TSystem_Type* Type = System_Types.Find(N);
    // Type_Masks and Type_Known have four slots with slot 0 unused, so a type outside 1 to 3 must
    // not reach the indexing below.
    if (Type == nullptr || Type->System_Physical_Type < 1 || Type->System_Physical_Type > 3) continue;
    const size_t Kind = Type->System_Physical_Type;
    // The first system type of a kind wins. If types 4 and 9 both have physical type 2, the flag
    // of type 4 is kept.
    if (Type_Known[Kind]) continue;
    Type_Known[Kind] = true;
    Type_Masks[Kind] = Type->Mask_Background_Objs;
  }
  // The flags are already in the dialog's own arrays, so later changes of type need no system
  // types loaded.
  Clear_System_Types();
  // Needed here because the row was preselected before the flags were known, so no change signal
  // will bring them in.
  Take_Type_Defaults();

  Column = New_Column;
  Row = New_Row;
  edt_xpos->setText(QString::number(Column));
  edt_ypos->setText(QString::number(Row));
}

void TDlg_Map_System::Set_Edit_System(int32_t System) {
  // Cleared before Show_System, whose change of the type row would otherwise run the add mode
  // defaults.
  Add_Mode = false;
  System_Number = System;
  Show_System();
}

void TDlg_Map_System::Show_System() {
  const TSystem* System = System_List().Get_System(System_Number);
  if (System == nullptr) return;
  Column = System->Column;
  Row = System->Row;
  cmb_name->setEditText(To_QString(System->Name));
  edt_description->setText(To_QString(System->Description));
  // A type name that is not in the list gives row -1, which Validate refuses until a type is
  // chosen.
  cmb_physical_type->setCurrentIndex(
      cmb_physical_type->findText(To_QString(Get_System_Physical_Type_Name(System->Physical_Type))));
  chk_mask_background_objects->setChecked(System->Mask_Background_Objs);
  chk_center_picture->setChecked(System->Non_Tiled_Center_Pic);
  chk_empire_can_start_in->setChecked(System->Empires_Can_Start_In);
  edt_background_bitmap->setText(To_QString(System->Background_Bitmap));
  edt_xpos->setText(QString::number(Column));
  edt_ypos->setText(QString::number(Row));
  Abilities.Assign(System->Inherent_Abilities);
  // The group shows the newly assigned abilities only once it is refilled.
  Abilities_Group->Refill();
}

// Checks run in order and stop at the first failure, which warns and moves the focus.
bool TDlg_Map_System::Validate() {
  const auto Fail = [](const char* Text, QWidget* Focus) {
    Show_Warning(Text, "Validation Warning");
    Focus->setFocus();
    return false;
  };
  if (cmb_name->currentText().isEmpty()) return Fail("Invalid system name.", cmb_name);
  if (cmb_physical_type->currentIndex() < 0) return Fail("Invalid physical type.", cmb_physical_type);
  if (edt_background_bitmap->text().isEmpty()) return Fail("Invalid background bitmap name.", edt_background_bitmap);
  const int32_t X = Integer_Or(edt_xpos->text(), 0), Y = Integer_Or(edt_ypos->text(), 0);
  // The limits are those of the galaxy map, 68 columns by 47 rows counted from 0. They also keep
  // both numbers within the uint8_t casts in Store_System.
  if (X < 0 || X > 67 || Y < 0 || Y > 46) return Fail("Invalid position value.", edt_xpos);
  return true;
}

bool TDlg_Map_System::Store_System() {
  TSystem_List& Systems = System_List();
  if (Add_Mode) {
    try {
      // The new number goes into System_Number, so adding and editing share the code below. A
      // failed append returns false, and the dialog stays open with its input.
      System_Number = Systems.Append_System();
    } catch (const Exception& Error) {
      Show_Warning(Error.what(), "Validation Warning");
      return false;
    }
  }
  // Marked only after a successful append, so a refused add does not count as a change.
  if (Frm_Map_Main) Frm_Map_Main->Set_Modified();
  TSystem* System = Systems.Get_System(System_Number);
  if (System == nullptr) return true;
  System->Set_Position(static_cast<uint8_t>(System_Number), static_cast<uint8_t>(Integer_Or(edt_xpos->text(), 0)),
                       static_cast<uint8_t>(Integer_Or(edt_ypos->text(), 0)));
  System->Set_Name(From_QString(cmb_name->currentText()));
  // Validate has ruled out row -1, so the stored type is 1 to 3.
  System->Set_Type(From_QString(edt_description->text()), static_cast<uint8_t>(cmb_physical_type->currentIndex() + 1),
                   chk_empire_can_start_in->isChecked(), chk_mask_background_objects->isChecked(),
                   chk_center_picture->isChecked(), From_QString(edt_background_bitmap->text()));
  System->Inherent_Abilities.Assign(Abilities);
  return true;
}

void TDlg_Map_System::btn_okClick() {
  if (!Validate()) return;
  if (Store_System()) accept();
}

}  // namespace Map_Editor
