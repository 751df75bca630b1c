/*
 * Lists the objects in the selected sector and starts adding, editing and deleting them. Each row
 * stores only an object number as its text; painting and commands look the object up again through
 * that number. Buttons, double clicks and Ctrl shortcuts end in the same btn_ methods, which
 * change the map, then refill this list and redraw the system and galaxy windows. The place shown
 * comes from the shared Selected_System and Selected_Sector, so whoever changes these must call
 * Refresh_List.
 */
#include "FrmMapShipList.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "DlgMapChoices.h"
#include "DlgMapObjects.h"
#include "FrmMapGalaxy.h"
#include "FrmMapMain.h"
#include "FrmMapSystem.h"
#include "MapItemPainting.h"
#include "foundation/Globals.h"
#include "foundation/SectorTypes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "interface/InterfaceFonts.h"
#include "platform/QtBridge.h"

namespace Map_Editor {

TFrm_Map_Ship_List::TFrm_Map_Ship_List(QWidget* Owner)
    : TMap_Child_Window(Owner, "Frm_Map_Ship_List", "Space Object List") {
  Toolbar = Make_Toolbar(
      btn_add, btn_edit, btn_delete, [this] { btn_addClick(); }, [this] { btn_editClick(); },
      [this] { btn_deleteClick(); });
  lst_ships = new QListWidget(this);
  // Called to paint a row. The text is the object number, so "12" draws object 12 with its name to
  // the right of the picture. A number whose object is gone or unused draws nothing, which covers
  // rows painted before the next refill.
  Make_Picture_List(lst_ships, [](TCanvas& Canvas, const QString& Text, bool Selected) {
    TSpace_Object* Object = Space_Object_List().Get_Object(static_cast<uint16_t>(Text.toInt()));
    if (Object == nullptr || Object->Is_Unused()) return;
    Object->Draw(&Canvas, 0, 0, true, 0, false, Current_Player, Selected);
    Set_Medium_Font(Canvas.Font);
    Canvas.Font.Colour = Colours::White;
    Canvas.Brush.Style = TBrush_Style::Clear;
    Canvas.Text_Out(40, 0, Object->Get_Name());
  });
  connect(lst_ships, &QListWidget::itemDoubleClicked, this, [this] { btn_editClick(); });
  // Key preview: the window sees the list's keys first.
  lst_ships->installEventFilter(this);
}

void TFrm_Map_Ship_List::resizeEvent(QResizeEvent* Event) {
  TMap_Child_Window::resizeEvent(Event);
  Toolbar->setGeometry(0, 0, width(), Toolbar_Height);
  // Below 33 pixels of window height the list would get a negative size; a height of 20 gives -13
  // and is raised to 0.
  lst_ships->setGeometry(0, Toolbar_Height, width(), std::max(height() - Toolbar_Height, 0));
}

// Object numbers start at 1, and unused entries among them are skipped. Each refill selects the
// first row, so an earlier choice of row is not kept.
void TFrm_Map_Ship_List::Refresh_List() {
  ++Refresh_List_Calls;
  lst_ships->clear();
  const TSpace_Object_List& Objects = Space_Object_List();
  for (int32_t Id = 1; Id <= Objects.Count(); ++Id) {
    const TSpace_Object* Object = Objects.Get_Object(static_cast<uint16_t>(Id));
    if (Object == nullptr || Object->Is_Unused()) continue;
    if (Object->System == Selected_System && Object->Sector == Selected_Sector) lst_ships->addItem(QString::number(Id));
  }
  if (lst_ships->count() > 0) lst_ships->setCurrentRow(0);
  lst_ships->viewport()->update();
}

// Looks the object up again instead of relying on the row, so that callers can use a nonzero
// result without testing for null.
uint16_t TFrm_Map_Ship_List::Selected_Object() const {
  const QListWidgetItem* Item = lst_ships->currentItem();
  if (Item == nullptr) return 0;
  const auto Id = static_cast<uint16_t>(Item->text().toInt());
  const TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  return Object && !Object->Is_Unused() ? Id : 0;
}

// Also called by the system window, so the shortcuts work from there too. True means the key was
// one of the three, even when the command then found nothing to do.
bool TFrm_Map_Ship_List::Handle_Key(int Key, Qt::KeyboardModifiers Shift) {
  if (!(Shift & Qt::ControlModifier)) return false;
  switch (Key) {
    case Qt::Key_A: btn_addClick(); return true;
    case Qt::Key_E: btn_editClick(); return true;
    case Qt::Key_D: btn_deleteClick(); return true;
    default: return false;
  }
}

void TFrm_Map_Ship_List::Redraw_System() {
  if (Frm_Map_Main && Frm_Map_Main->System_Window()) Frm_Map_Main->System_Window()->Redraw();
}

void TFrm_Map_Ship_List::Redraw_Map_Views() {
  Redraw_System();
  // A warp point added or pointed elsewhere is a link of the galaxy window.
  if (Frm_Map_Main && Frm_Map_Main->Galaxy_Window()) Frm_Map_Main->Galaxy_Window()->Redraw();
}

// Runs the dialog to its end. An Object_Id of 0 means a new object, which works because object
// numbers start at 1. A Kind outside 1 to 6, such as the initial -1 in btn_addClick, opens
// nothing.
void TFrm_Map_Ship_List::Open_Dialog(int32_t Kind, uint16_t Object_Id) {
  std::unique_ptr<TDlg_Map_Object> Dialog;
  switch (Kind) {
    case 1: Dialog = std::make_unique<TDlg_Map_Planet>(this); break;
    case 2: Dialog = std::make_unique<TDlg_Map_Asteroids>(this); break;
    case 3: Dialog = std::make_unique<TDlg_Map_Storm>(this); break;
    case 4:
    case 6: {
      auto Star = std::make_unique<TDlg_Map_Star>(this);
      // Kinds 4 and 6 share a dialog. Set_Destroyed is called through the star type, before the
      // pointer is moved to the base type.
      if (Kind == 6) Star->Set_Destroyed();
      Dialog = std::move(Star);
      break;
    }
    case 5: Dialog = std::make_unique<TDlg_Map_WarpPoint>(this); break;
    default: return;
  }
  if (Object_Id == 0)
    Dialog->Set_Add_Mode();
  else
    Dialog->Set_Edit_Object(Object_Id);
  Dialog->exec();
}

void TFrm_Map_Ship_List::btn_addClick() {
  if (Selected_Sector == No_Sector) {
    Show_Warning("You must select a section of the system map to add the space object to.", "System Warning");
    return;
  }
  int32_t Kind = -1;
  {
    TDlg_Map_Type Dialog(this);
    Dialog.exec();
    Kind = Dialog.Get_Kind();
  }
  Open_Dialog(Kind, 0);
  Redraw_Map_Views();
  Refresh_List();
}

void TFrm_Map_Ship_List::btn_editClick() {
  // An empty selection skips the dialog, yet the views and the list are still refreshed.
  if (const uint16_t Id = Selected_Object(); Id != 0) {
    const TSector_Type* Type = Get_Sector_Type(Space_Object_List().Get_Object(Id)->Get_Sector_Type_Index());
    // Comets and objects without a sector type open nothing.
    if (Type != nullptr && Type->Physical_Type >= 1 && Type->Physical_Type <= 6) Open_Dialog(Type->Physical_Type, Id);
  }
  Redraw_Map_Views();
  Refresh_List();
}

void TFrm_Map_Ship_List::btn_deleteClick() {
  const uint16_t Id = Selected_Object();
  if (Id == 0) return;
  if (Frm_Map_Main) Frm_Map_Main->Set_Modified();
  // Read before the removal, because Update_System needs the number once the object is no longer
  // there to ask.
  const uint8_t System = Space_Object_List().Get_Object(Id)->System;
  Space_Object_List().Remove_Object(Id);
  // Runs after the removal so that the system is brought up to date without the object.
  System_List().Update_System(System);
  Refresh_List();
  Redraw_Map_Views();
}

// Covers keys that reach the window itself; those typed in the list come through eventFilter.
void TFrm_Map_Ship_List::keyPressEvent(QKeyEvent* Event) {
  if (!Handle_Key(Event->key(), Event->modifiers())) TMap_Child_Window::keyPressEvent(Event);
}

bool TFrm_Map_Ship_List::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    auto* Key = static_cast<QKeyEvent*>(Event);
    // True keeps a handled shortcut from also reaching the list, while the arrow keys still move
    // its selection.
    if (Handle_Key(Key->key(), Key->modifiers())) return true;
  }
  return TMap_Child_Window::eventFilter(Watched, Event);
}

}  // namespace Map_Editor
