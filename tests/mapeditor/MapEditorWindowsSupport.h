#pragma once
// Driving the editor's three windows and their dialogs as a user does:
// clicks on galaxy cells and sectors, the buttons of the toolbars, and
// dialogs filled in once they show.
#include <QLineEdit>

#include "DlgMapChoices.h"
#include "DlgMapObjects.h"
#include "DlgMapSystem.h"
#include "MapAbilities.h"
#include "MapEditorTestSupport.h"
#include "foundation/SectorTypes.h"
#include "interface/GameSetupTestSupport.h"

namespace Map_Editor_Test {

inline TFrm_Map_Galaxy& Galaxy() { return *Frm_Map_Main->Galaxy_Window(); }
inline TFrm_Map_System& System_Window() { return *Frm_Map_Main->System_Window(); }
inline TFrm_Map_Ship_List& Object_List() { return *Frm_Map_Main->Ship_List_Window(); }

inline QPoint Cell_Centre(int32_t Column, int32_t Row) {
  const int32_t Cw = Galaxy().Map_Width() / 68, Ch = Galaxy().Map_Height() / 47;
  return QPoint(Galaxy().Map_Left() + Cw * Column + Cw / 2, Galaxy().Map_Top() + Ch * Row + Ch / 2);
}

inline void Click_Cell(int32_t Column, int32_t Row) {
  const QPoint At = Cell_Centre(Column, Row);
  Setup_Test::Click(&Galaxy(), At.x(), At.y());
}

inline void Click_Sector(int32_t Sector) {
  Setup_Test::Click(&System_Window(), 36 * Sector_X(Sector) + 18, 36 * Sector_Y(Sector) + 18);
}

inline void Key_With(QWidget* Target, int Key_Code, Qt::KeyboardModifiers Shift) {
  QKeyEvent Event(QEvent::KeyPress, Key_Code, Shift);
  QCoreApplication::sendEvent(Target, &Event);
}

// Act runs on the dialog of type T once it shows; the dialog is closed
// with Cancel afterwards when Act left it open.
template <typename T, typename F>
void When(F Act) {
  Ui_Test::When_Showing<T>([Act](T* Dialog) {
    Act(*Dialog);
    if (Dialog->isVisible()) Dialog->reject();
  });
}

// The system dialog of Add at the cell: the name typed, OK.
inline void Add_System(int32_t Column, int32_t Row, const std::string& Name) {
  Click_Cell(Column, Row);
  When<TDlg_Map_System>([Name](TDlg_Map_System& Dialog) {
    Dialog.cmb_name->setEditText(QString::fromStdString(Name));
    Click(Dialog.btn_ok);
  });
  Click(Galaxy().btn_add);
}

// The first picture of the picture dialog, once it shows.
inline void Take_First_Picture() {
  When<TDlg_Map_Picture>([](TDlg_Map_Picture& Dialog) {
    Dialog.lst_pictures->setCurrentRow(0);
    Click(Dialog.btn_ok);
  });
}

// Object list Add: the kind (1..6) chosen, then Fill on the kind's dialog.
template <typename T, typename F>
void Add_Object(int32_t Kind, F Fill) {
  When<TDlg_Map_Type>([Kind](TDlg_Map_Type& Dialog) {
    Dialog.lst_types->setCurrentRow(Kind - 1);
    Click(Dialog.btn_ok);
  });
  When<T>(Fill);
  Click(Object_List().btn_add);
}

// A star with the first star picture in the selected sector.
inline void Add_Star() {
  Add_Object<TDlg_Map_Star>(4, [](TDlg_Map_Star& Dialog) {
    Take_First_Picture();
    Click(Dialog.btn_select_pic);
    Click(Dialog.btn_ok);
  });
}

// A warp point in the selected sector to the destination.
inline void Add_Warp_Point(int32_t Destination, int32_t Column, int32_t Row) {
  Add_Object<TDlg_Map_WarpPoint>(5, [=](TDlg_Map_WarpPoint& Dialog) {
    Take_First_Picture();
    Click(Dialog.btn_select_pic);
    Dialog.cmb_dest_sys->setCurrentIndex(Destination - 1);
    Dialog.edt_dest_coord_x->setText(QString::number(Column));
    Dialog.edt_dest_coord_y->setText(QString::number(Row));
    Click(Dialog.btn_ok);
  });
}

// A planet with the first picture of the dialog's first type, atmosphere
// and size that has one.
template <typename F>
void Add_Planet(F More) {
  Add_Object<TDlg_Map_Planet>(1, [More](TDlg_Map_Planet& Dialog) {
    // The first combination some sector type pictures.
    for (int32_t Size = 0; Size < Dialog.cmb_size->count(); ++Size) {
      for (int32_t Atmosphere = 0; Atmosphere < 5; ++Atmosphere) {
        for (int32_t Surface = 0; Surface < 3; ++Surface) {
          if (Dialog.Get_Picture() > 0) break;
          Dialog.cmb_planet_type->setCurrentIndex(Surface);
          Dialog.cmb_atmosphere->setCurrentIndex(Atmosphere);
          Dialog.cmb_size->setCurrentIndex(Size);
          Take_First_Picture();
          Click(Dialog.btn_select_pic);
        }
      }
    }
    More(Dialog);
    Click(Dialog.btn_ok);
  });
}
inline void Add_Planet() {
  Add_Planet([](TDlg_Map_Planet&) {});
}

// The texts of the boxes seen, in order.
inline std::vector<std::string> Texts(const TScripted_Boxes& Boxes) {
  std::vector<std::string> Result;
  for (const TStandard_Box& Box : Boxes.Seen) Result.push_back(Box.Text);
  return Result;
}

}  // namespace Map_Editor_Test
