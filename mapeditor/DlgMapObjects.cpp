/*
 * Adds or edits one stellar object of the selected system through a family of dialogs that share a
 * base. The base holds position, picture and abilities and runs OK in a fixed order: validate,
 * store, accept, then a last hook. The derived dialogs add their own fields and supply the steps
 * that show, check and store them. Set_Add_Mode or Set_Edit_Object has to be called first, as it
 * decides whether storing adds an object or changes one. Selected_System and Selected_Sector are
 * shared with the rest of the editor: they give the place of a new object, and storing moves the
 * selected sector along.
 */
#include "DlgMapObjects.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <functional>

#include "DlgMapChoices.h"
#include "FrmMapMain.h"
#include "MapAbilities.h"
#include "foundation/Globals.h"
#include "foundation/PlanetSizes.h"
#include "foundation/SectorTypes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"
#include "platform/QtBridge.h"
#include "interface/DialogPainting.h"

namespace Map_Editor {

namespace {

// The 36 x 36 picture of the chosen sector type on black, in a bevel.
class TPicture_Box : public QFrame {
public:
  // Takes a function instead of a number, so each repaint asks the dialog for its present picture.
  // The 38 pixels are the 36 of the picture plus a bevel of 1 on each side.
  TPicture_Box(QWidget* Owner, std::function<int32_t()> Picture) : QFrame(Owner), Picture(std::move(Picture)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFixedSize(38, 38);
  }

protected:
  void paintEvent(QPaintEvent* Event) override {  // pnt_picPaint
    TBitmap Drawn(36, 36);
    Drawn.Canvas().Brush = TBrush{Colours::Black, TBrush_Style::Solid};
    Drawn.Canvas().Fill_Rect(TRect{0, 0, 36, 36});
    // Without a chosen picture (0 or below) the box stays black.
    if (Picture() > 0) Draw_Sector_Type_Picture(Picture(), &Drawn.Canvas(), 0, 0, true);
    QPainter Painter(this);
    Painter.drawImage(1, 1, Bitmap_Image(Drawn));
    // Qt allows one active painter on a widget, so this one must end before QFrame opens its own
    // to draw the bevel.
    Painter.end();
    QFrame::paintEvent(Event);
  }

private:
  std::function<int32_t()> Picture;
};

// May be null when no system is selected; the two helpers below then fall back to an empty name
// and numeral 1.
TSystem* Selected_System_Record() { return System_List().Get_System(Selected_System); }

std::string Selected_System_Name() {
  const TSystem* System = Selected_System_Record();
  return System ? System->Name : std::string();
}

int32_t Next_Planet_Numeral() {
  const TSystem* System = Selected_System_Record();
  return System ? System->Get_Next_Planet_Numeral() : 1;
}

// The whole trimmed text must be a number: " 1.2 " gives 1.2, while "1.2x" and a blank text give
// Otherwise.
double Number_Or(const QString& Text, double Otherwise) {
  bool Ok = false;
  const double Value = Text.trimmed().toDouble(&Ok);
  return Ok ? Value : Otherwise;
}

// Whole number in 0..12.
bool In_Grid(int32_t Value) { return Value >= 0 && Value <= 12; }

}  // namespace

// --- the family --------------------------------------------------------------------------------------

TDlg_Map_Object::TDlg_Map_Object(QWidget* Owner, const TObject_Dialog_Layout& Layout) : QDialog(Owner) {
  setObjectName(Layout.Form_Name);
  setWindowTitle(Layout.Caption);
  setFixedSize(Layout.Width, Layout.Height);
  Center_On_Screen(this);
  edt_xpos = Add_Edit("Position", Layout.Position_Top, 41, "0");
  (new QLabel("X", this))->move(158, Layout.Position_Top + 4);
  edt_ypos = new QLineEdit("0", this);
  edt_ypos->setGeometry(168, Layout.Position_Top, 41, 21);
  Add_Label("Picture", Layout.Picture_Top);
  pnt_pic = new TPicture_Box(this, [this] { return Picture; });
  pnt_pic->move(112, Layout.Picture_Top);
  btn_select_pic = new QPushButton("&Select...", this);
  btn_select_pic->setGeometry(156, Layout.Picture_Top + 6, 75, 25);
  Abilities_Group = new TAbility_Group(this, Abilities, false, Layout.Ability_Owner_Kind);
  Abilities_Group->move(Layout.Group_Left, Layout.Group_Top);
  btn_ok = new QPushButton("&OK", this);
  btn_ok->setGeometry(Layout.Buttons_Left, Layout.Buttons_Top, 101, 33);
  btn_ok->setDefault(true);
  btn_cancel = new QPushButton("Cancel", this);
  btn_cancel->setGeometry(Layout.Buttons_Left + 100, Layout.Buttons_Top, 101, 33);
  connect(btn_select_pic, &QPushButton::clicked, this, [this] { btn_select_picClick(); });
  connect(btn_ok, &QPushButton::clicked, this, [this] { btn_okClick(); });
  connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Every label ends at x 110, just left of the controls at 112, and starts 4 above its row so that
// two lines fit.
void TDlg_Map_Object::Add_Label(const char* Caption, int32_t Top) {
  // Long captions take a second line rather than run under the control.
  auto* Label = new QLabel(Caption, this);
  Label->setWordWrap(true);
  Label->setGeometry(8, Top - 4, 102, 30);
}

QLineEdit* TDlg_Map_Object::Add_Edit(const char* Caption, int32_t Top, int32_t Width, const char* Text) {
  Add_Label(Caption, Top);
  auto* Edit = new QLineEdit(Text, this);
  Edit->setGeometry(112, Top, Width, 21);
  return Edit;
}

QComboBox* TDlg_Map_Object::Add_List(const char* Caption, int32_t Top) {
  Add_Label(Caption, Top);
  auto* List = new QComboBox(this);
  List->setGeometry(112, Top, 161, 21);
  return List;
}

// Returns false in every case, so a Validate can warn, move the focus and refuse in one statement.
bool TDlg_Map_Object::Fail(const char* Text, QWidget* Focus) {
  Show_Warning(Text, "Validation Warning");
  Focus->setFocus();
  return false;
}

// Converts the texts with the same call and the same fallback of 0 as Store_Object, so the values
// checked are the values stored.
bool TDlg_Map_Object::Position_Valid() const {
  return In_Grid(Integer_Or(edt_xpos->text(), 0)) && In_Grid(Integer_Or(edt_ypos->text(), 0));
}

// Proposes the sector selected on the map as the new object's position; the user can still change
// it.
void TDlg_Map_Object::Set_Add_Mode() {
  Add_Mode = true;
  edt_xpos->setText(QString::number(Sector_X(Selected_Sector)));
  edt_ypos->setText(QString::number(Sector_Y(Selected_Sector)));
}

// The picture is taken over here because the Show_Object versions leave it alone. If the id finds
// no object, the fields keep what the constructor gave them.
void TDlg_Map_Object::Set_Edit_Object(uint16_t Id) {
  Add_Mode = false;
  Object_Id = Id;
  const TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  if (Object == nullptr) return;
  Picture = Object->Get_Sector_Type_Index();
  Show_Object(*Object);
}

// Shows what every kind has in common; the derived versions fill their own fields and then call
// this one.
void TDlg_Map_Object::Show_Object(const TSpace_Object& Object) {
  edt_xpos->setText(QString::number(Sector_X(Object.Sector)));
  edt_ypos->setText(QString::number(Sector_Y(Object.Sector)));
  Abilities.Assign(Object.Inherent_Abilities);
  // The group was built over Abilities, so it has to be refilled once that list has been replaced.
  Abilities_Group->Refill();
}

// Whatever the picker answers replaces Picture. When it closes without a choice that is -1: the
// box turns black and Validate refuses until a picture is picked.
void TDlg_Map_Object::Choose_Picture(int32_t Kind, int32_t Surface, int32_t Size, int32_t Atmosphere) {
  TDlg_Map_Picture Dialog(this);
  Dialog.Fill(Kind, Surface, Size, Atmosphere);
  Dialog.exec();
  Picture = Dialog.Get_Picture();
  pnt_pic->update();
}

// Does nothing in the base, since the filters depend on the kind; each kind opens the picker
// itself through Choose_Picture.
void TDlg_Map_Object::btn_select_picClick() {}

// A failed check leaves the dialog open with nothing stored. After_Store runs once accept has
// hidden the dialog, so a message from it appears only for an object that is already in the list.
void TDlg_Map_Object::btn_okClick() {
  if (!Validate()) return;
  Store_Object();
  accept();
  After_Store();
}

// Builds the result in a scratch object and copies it over in one step, so the listed object is
// never half changed by the field setters. Edited is null in add mode and also when the id finds
// no object; both cases end in Add_Object, which supplies the new id.
void TDlg_Map_Object::Store_Object() {
  TSpace_Object_List& Objects = Space_Object_List();
  TSpace_Object* Edited = Add_Mode ? nullptr : Objects.Get_Object(Object_Id);
  // The edited object's own class takes the edit.
  std::unique_ptr<TSpace_Object> Scratch = Edited ? Edited->New_Instance() : New_Object();
  // Starts from the object's present state, so what the dialog has no field for is carried through
  // the edit.
  if (Edited) Scratch->Assign(*Edited, Object_Id);
  if (Frm_Map_Main) Frm_Map_Main->Set_Modified();
  const int32_t Sector = Sector_Index(Integer_Or(edt_xpos->text(), 0), Integer_Or(edt_ypos->text(), 0));
  // Validate has kept both coordinates in 0..12, which makes 13 x 13 = 169 sectors, so the index
  // fits in a byte. The next object added will start from this sector.
  Selected_Sector = static_cast<uint8_t>(Sector);
  Scratch->Set_Location(Selected_System, static_cast<uint8_t>(Sector));
  Store_Fields(*Scratch);
  // Comes after Store_Fields, so the list shown in the dialog is the one that stays, whatever the
  // setters did to the abilities.
  Scratch->Inherent_Abilities.Assign(Abilities);
  if (Edited)
    Edited->Assign(*Scratch, Object_Id);
  else
    Object_Id = Objects.Add_Object(*Scratch);
  // Runs for an added and an edited object alike, and only after the object list holds the final
  // state.
  System_List().Update_All_Systems();
}

// --- planets and asteroid fields ------------------------------------------------------------------------

namespace {

// After the size come the tops of the position and picture rows, then the corners of the ability
// group and of the buttons. The picture row at 124 fills the gap the planet dialog leaves between
// Size at 100 and Conditions at 164.
constexpr TObject_Dialog_Layout Planet_Layout{"Dlg_Map_Planet", "Edit Planet", 399, 478, 28, 124, 8, 272, 188, 436,
                                              Ability_Owner_Planet};
// Picture, abilities and buttons sit 4 lower than for a planet, to match the Shift of 4 that the
// asteroid dialog passes; name and position stay put. Change one and the other must follow.
constexpr TObject_Dialog_Layout Asteroids_Layout{"Dlg_Map_Asteroids", "Edit Asteroids", 399, 474, 28, 128, 8, 276,
                                                 188, 440, Ability_Owner_Planet};

}  // namespace

// Kind 1 is a planet, laid out without a shift.
TDlg_Map_Planet::TDlg_Map_Planet(QWidget* Owner) : TDlg_Map_Planet(Owner, Planet_Layout, 1, 0) {}

// Shared by planets and asteroid fields. Kind selects the sizes offered and the pictures listed,
// and Shift moves every row below the position.
TDlg_Map_Planet::TDlg_Map_Planet(QWidget* Owner, const TObject_Dialog_Layout& Layout, int32_t Kind, int32_t Shift)
    : TDlg_Map_Object(Owner, Layout), Kind(Kind) {
  edt_name = Add_Edit("Name", 4, 277);
  cmb_planet_type = Add_List("Planet Type", 52 + Shift);
  cmb_atmosphere = Add_List("Atmosphere", 76 + Shift);
  cmb_size = Add_List("Size", 100 + Shift);
  edt_conditions = Add_Edit("Conditions", 164 + Shift, 161, "1.0");
  auto* Range_Note = new QLabel("(Value from 0.0 - 1.5)", this);
  // Two lines beside the field, ending above the next row's "%".
  Range_Note->setGeometry(278, 164 + Shift - 4, 116, 30);
  Range_Note->setWordWrap(true);
  edt_min_value = Add_Edit("Mineral Value", 188 + Shift, 161, "100");
  edt_org_value = Add_Edit("Organic Value", 212 + Shift, 161, "100");
  edt_rad_value = Add_Edit("Radioactive Value", 236 + Shift, 161, "100");
  for (QLineEdit* Value : {edt_min_value, edt_org_value, edt_rad_value})
    (new QLabel("%", this))->move(280, Value->y() + 4);
  // Surfaces and atmospheres are added in number order from 1, so a row plus one is the number.
  for (int32_t Surface = 1; Surface <= 3; ++Surface) cmb_planet_type->addItem(To_QString(Get_Surface_Name(Surface)));
  for (int32_t Atmosphere = 1; Atmosphere <= 5; ++Atmosphere)
    cmb_atmosphere->addItem(To_QString(Get_Atmosphere_Name(Atmosphere)));
  // Only sizes of this kind are listed, so here a row says nothing about the size number: if sizes
  // 4 and 5 were the only ones to match, row 0 would be size 4. That is why the size is looked up
  // by its name later on.
  for (int32_t Size = 1; Size <= Planet_Size_Count(); ++Size)
    if (Planet_Sizes[Size].Physical_Type == Kind) cmb_size->addItem(To_QString(Planet_Sizes[Size].Name));
  // An empty list gets row -1, which Validate refuses.
  for (QComboBox* List : {cmb_planet_type, cmb_atmosphere, cmb_size}) List->setCurrentIndex(List->count() > 0 ? 0 : -1);
}

// Proposes the system's name with the next free numeral: system "Sol" with numeral 3 gives "Sol
// III".
void TDlg_Map_Planet::Set_Add_Mode() {
  TDlg_Map_Object::Set_Add_Mode();
  edt_name->setText(To_QString(Selected_System_Name() + " " + Roman_Numeral(Next_Planet_Numeral())));
}

void TDlg_Map_Planet::Show_Object(const TSpace_Object& Object) {
  edt_name->setText(To_QString(Object.Get_Name()));
  // The lists are matched by name. A name that is not listed gives row -1, and Validate then asks
  // for a choice.
  cmb_planet_type->setCurrentIndex(cmb_planet_type->findText(To_QString(Get_Surface_Name(Object.Get_Surface()))));
  cmb_atmosphere->setCurrentIndex(cmb_atmosphere->findText(To_QString(Get_Atmosphere_Name(Object.Get_Atmosphere()))));
  // The range is tested before the size table is indexed; a size outside it leaves the list
  // without a choice.
  const int32_t Size = Object.Get_Planet_Size();
  cmb_size->setCurrentIndex(
      Size >= 1 && Size <= Planet_Size_Count() ? cmb_size->findText(To_QString(Planet_Sizes[Size].Name)) : -1);
  edt_conditions->setText(QString::number(Object.Get_Conditions()));
  edt_min_value->setText(QString::number(Object.Get_Resource_Value(1)));
  edt_org_value->setText(QString::number(Object.Get_Resource_Value(2)));
  edt_rad_value->setText(QString::number(Object.Get_Resource_Value(3)));
  TDlg_Map_Object::Show_Object(Object);
}

// The picker is filtered by all three lists, so each needs a choice before it can open.
void TDlg_Map_Planet::btn_select_picClick() {
  if (cmb_planet_type->currentIndex() < 0) {
    Show_Warning("You must select a planet type first.", "Selection Warning");
    cmb_planet_type->setFocus();
    return;
  }
  if (cmb_atmosphere->currentIndex() < 0) {
    Show_Warning("You must select an atmosphere type first.", "Selection Warning");
    cmb_atmosphere->setFocus();
    return;
  }
  // Finds the size number from name and kind, as the row cannot give it; 0 means no match and also
  // covers a list without a choice.
  const uint8_t Size = Find_Planet_Size(From_QString(cmb_size->currentText()), static_cast<uint8_t>(Kind));
  if (Size == 0) {
    Show_Warning("You must select a planet size first.", "Selection Warning");
    return;
  }
  // All three filters are above 0 here, so only pictures that match surface, size and atmosphere
  // are offered. Size goes before atmosphere in this call, unlike the order on screen.
  Choose_Picture(Kind, cmb_planet_type->currentIndex() + 1, Size, cmb_atmosphere->currentIndex() + 1);
}

// Stops at the first failure and puts the focus on that control. The number fields are only
// refused when blank; for other text that is no number Store_Fields has fallbacks.
bool TDlg_Map_Planet::Validate() {
  if (edt_name->text().isEmpty()) return Fail("Invalid planet name.", edt_name);
  if (cmb_planet_type->currentIndex() < 0) return Fail("Invalid planet type.", cmb_planet_type);
  if (cmb_atmosphere->currentIndex() < 0) return Fail("Invalid atmosphere.", cmb_atmosphere);
  if (cmb_size->currentIndex() < 0) return Fail("Invalid planet size.", cmb_size);
  if (Picture < 0) return Fail("Invalid picture.", btn_select_pic);
  if (edt_conditions->text().isEmpty()) return Fail("Invalid conditions.", edt_conditions);
  if (edt_min_value->text().isEmpty()) return Fail("Invalid mineral value.", edt_min_value);
  if (edt_org_value->text().isEmpty()) return Fail("Invalid organic value.", edt_org_value);
  if (edt_rad_value->text().isEmpty()) return Fail("Invalid radioactive value.", edt_rad_value);
  if (!Position_Valid()) return Fail("Invalid position value.", edt_xpos);
  return true;
}

// The asteroid dialog uses this too: an asteroid field is also a TPlanet and differs by its
// picture's sector type.
std::unique_ptr<TSpace_Object> TDlg_Map_Planet::New_Object() const { return std::make_unique<TPlanet>(); }

void TDlg_Map_Planet::Store_Fields(TSpace_Object& Scratch) {
  // Mineral, organic, radioactive: the same order as resources 1, 2 and 3 in Show_Object. Keep the
  // two in step.
  const TResource_Amounts Values{Integer_Or(edt_min_value->text(), 100), Integer_Or(edt_org_value->text(), 100),
                                 Integer_Or(edt_rad_value->text(), 100)};
  // Surface, atmosphere and size follow from the picture.
  Scratch.Set_Planet(static_cast<uint16_t>(Picture), From_QString(edt_name->text()), Values,
                     Number_Or(edt_conditions->text(), 1.0));
}

// Kind 2 with a Shift of 4. The name is proposed here and not in Set_Add_Mode, for example "Sol
// Asteroid Belt II"; an edit replaces it in Show_Object.
TDlg_Map_Asteroids::TDlg_Map_Asteroids(QWidget* Owner) : TDlg_Map_Planet(Owner, Asteroids_Layout, 2, 4) {
  edt_name->setText(To_QString(Selected_System_Name() + " Asteroid Belt " + Roman_Numeral(Next_Planet_Numeral())));
}

// Calls the base directly and passes over the planet version, which would replace the belt name
// with a planet name.
void TDlg_Map_Asteroids::Set_Add_Mode() { TDlg_Map_Object::Set_Add_Mode(); }

// --- stars ------------------------------------------------------------------------------------------------

TDlg_Map_Star::TDlg_Map_Star(QWidget* Owner)
    : TDlg_Map_Object(Owner, {"Dlg_Map_Star", "Edit Star", 399, 312, 28, 60, 4, 104, 184, 268, Ability_Owner_Star}) {
  edt_name = Add_Edit("Name", 4, 277);
  // A proposal for a new star; Show_Object overwrites it when an existing star is edited.
  edt_name->setText(To_QString(Selected_System_Name() + " Star"));
}

void TDlg_Map_Star::Show_Object(const TSpace_Object& Object) {
  edt_name->setText(To_QString(Object.Get_Name()));
  TDlg_Map_Object::Show_Object(Object);
}

// Lists the pictures of the member Kind; the zeros switch off surface, size and atmosphere.
void TDlg_Map_Star::btn_select_picClick() { Choose_Picture(Kind, 0, 0, 0); }

bool TDlg_Map_Star::Validate() {
  if (edt_name->text().isEmpty()) return Fail("Invalid star name.", edt_name);
  if (Picture < 0) return Fail("Invalid picture.", btn_select_pic);
  if (!Position_Valid()) return Fail("Invalid position value.", edt_xpos);
  return true;
}

std::unique_ptr<TSpace_Object> TDlg_Map_Star::New_Object() const { return std::make_unique<TStar>(); }

void TDlg_Map_Star::Store_Fields(TSpace_Object& Scratch) {
  // Validate has refused a Picture below 0, so the cast to an unsigned number keeps its value.
  Scratch.Set_Star(static_cast<uint16_t>(Picture), From_QString(edt_name->text()));
}

// --- storms ---------------------------------------------------------------------------------------------------

TDlg_Map_Storm::TDlg_Map_Storm(QWidget* Owner)
    : TDlg_Map_Object(Owner, {"Dlg_Map_Storm", "Edit Storm", 399, 290, 8, 40, 4, 84, 184, 248, Ability_Owner_Storm}) {}

// 3 is the storm kind, in the same numbering as the list of TDlg_Map_Type.
void TDlg_Map_Storm::btn_select_picClick() { Choose_Picture(3, 0, 0, 0); }

// This dialog has no name field, so picture and position are all there is to check.
bool TDlg_Map_Storm::Validate() {
  if (Picture < 0) return Fail("Invalid picture.", btn_select_pic);
  if (!Position_Valid()) return Fail("Invalid position value.", edt_xpos);
  return true;
}

std::unique_ptr<TSpace_Object> TDlg_Map_Storm::New_Object() const { return std::make_unique<TStorm>(); }

void TDlg_Map_Storm::Store_Fields(TSpace_Object& Scratch) { Scratch.Set_Storm(static_cast<uint16_t>(Picture)); }

// --- warp points -------------------------------------------------------------------------------------------------

TDlg_Map_WarpPoint::TDlg_Map_WarpPoint(QWidget* Owner)
    : TDlg_Map_Object(Owner, {"Dlg_Map_WarpPoint", "Edit Warp Point", 399, 347, 8, 36, 8, 140, 188, 304,
                              Ability_Owner_Warp_Point}) {
  // One row for each system in list order, so row 0 is system 1; Show_Object and Store_Fields both
  // rely on this.
  cmb_dest_sys = Add_List("Destination System", 80);
  const TSystem_List& Systems = System_List();
  for (int32_t N = 1; N <= Systems.Count(); ++N) cmb_dest_sys->addItem(To_QString(Systems.Get_System(N)->Name));
  // Qt selects the first item added to an empty combo box. Clearing that after the loop forces the
  // user to choose a destination.
  cmb_dest_sys->setCurrentIndex(-1);
  edt_dest_coord_x = Add_Edit("Destination Coord.", 108, 49);
  (new QLabel("X", this))->move(168, 112);
  edt_dest_coord_y = new QLineEdit(this);
  edt_dest_coord_y->setGeometry(180, 108, 49, 21);
}

void TDlg_Map_WarpPoint::Show_Object(const TSpace_Object& Object) {
  // Entries stand in system order: two systems may share a name.
  cmb_dest_sys->setCurrentIndex(static_cast<int>(Object.Get_Destination_System()) - 1);
  edt_dest_coord_x->setText(QString::number(Sector_X(Object.Get_Destination_Sector())));
  edt_dest_coord_y->setText(QString::number(Sector_Y(Object.Get_Destination_Sector())));
  TDlg_Map_Object::Show_Object(Object);
}

void TDlg_Map_WarpPoint::btn_select_picClick() { Choose_Picture(5, 0, 0, 0); }

bool TDlg_Map_WarpPoint::Validate() {
  if (Picture < 0) return Fail("Invalid picture.", btn_select_pic);
  if (cmb_dest_sys->currentIndex() < 0) return Fail("Invalid destination system.", cmb_dest_sys);
  // Blank coordinates are refused before the range test below, where the fallback of 0 would let
  // them pass as a real coordinate.
  if (edt_dest_coord_x->text().isEmpty()) return Fail("Invalid destination coordinates.", edt_dest_coord_x);
  if (edt_dest_coord_y->text().isEmpty()) return Fail("Invalid destination coordinates.", edt_dest_coord_y);
  if (!Position_Valid()) return Fail("Invalid position value.", edt_xpos);
  if (!In_Grid(Integer_Or(edt_dest_coord_x->text(), 0)) || !In_Grid(Integer_Or(edt_dest_coord_y->text(), 0)))
    return Fail("Invalid destination coordinate.", edt_dest_coord_x);
  return true;
}

std::unique_ptr<TSpace_Object> TDlg_Map_WarpPoint::New_Object() const { return std::make_unique<TWarp_Point>(); }

void TDlg_Map_WarpPoint::Store_Fields(TSpace_Object& Scratch) {
  // Packs the two coordinates into one sector number, which Show_Object splits again with Sector_X
  // and Sector_Y.
  const int32_t Sector = Sector_Index(Integer_Or(edt_dest_coord_x->text(), 0), Integer_Or(edt_dest_coord_y->text(), 0));
  Scratch.Set_Warp_Point(static_cast<uint16_t>(Picture), static_cast<uint8_t>(cmb_dest_sys->currentIndex() + 1),
                         static_cast<uint8_t>(Sector));
}

// Only this end of the link has been stored, so the user is reminded of the other one after each
// successful OK, edits included.
void TDlg_Map_WarpPoint::After_Store() {
  Show_Warning("You must create a reciprocal warp point to this one in the destination system.", "Note");
}

}  // namespace Map_Editor
