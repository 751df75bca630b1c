/*
 * Two modal pickers that hand back a number through a getter once they close. Each result starts
 * at -1 and is set only in the OK handler, so Cancel leaves -1 for the caller to test. A double
 * click on a row clicks OK and takes the same path. The kind list is filled at once, but the
 * picture list stays empty until Fill is called, which has to happen before the dialog is shown.
 */
#include "DlgMapChoices.h"

#include <QListWidget>
#include <QPushButton>

#include "MapItemPainting.h"
#include "foundation/Globals.h"
#include "foundation/SectorTypes.h"
#include "platform/QtBridge.h"
#include "interface/DialogPainting.h"

namespace Map_Editor {

TDlg_Map_Type::TDlg_Map_Type(QWidget* Owner) : QDialog(Owner) {
  setObjectName("Dlg_Map_Type");
  setWindowTitle("Select Type");
  setFixedSize(217, 222);
  Center_On_Screen(this);
  lst_types = new QListWidget(this);
  lst_types->setGeometry(8, 8, 201, 165);
  lst_types->setStyleSheet("QListWidget { background: black; color: white; }");
  for (int32_t Kind_Number = 1; Kind_Number <= 6; ++Kind_Number)
    lst_types->addItem(To_QString(Stellar_Object_Kind_Name(Kind_Number)));
  lst_types->setCurrentRow(0);
  btn_ok = new QPushButton("&OK", this);
  btn_ok->setGeometry(8, 181, 97, 33);
  btn_ok->setDefault(true);
  btn_cancel = new QPushButton("Cancel", this);
  btn_cancel->setGeometry(112, 181, 97, 33);
  connect(btn_ok, &QPushButton::clicked, this, [this] {
    // The rows were added in kind order from 1, so row 3 is kind 4, Star.
    Kind = lst_types->currentRow() + 1;
    accept();
  });
  connect(lst_types, &QListWidget::itemDoubleClicked, btn_ok, &QPushButton::click);
  connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TDlg_Map_Picture::TDlg_Map_Picture(QWidget* Owner) : QDialog(Owner) {
  setObjectName("Dlg_Map_Picture");
  setWindowTitle("Select Picture");
  setFixedSize(219, 452);
  Center_On_Screen(this);
  lst_pictures = new QListWidget(this);
  lst_pictures->setGeometry(8, 8, 201, 397);
  // Each item's text is a sector type number; the painter turns it back into a number to find the
  // picture, and draws nothing when no type answers to it.
  Make_Picture_List(lst_pictures, [](TCanvas& Canvas, const QString& Text, bool) {
    if (const TSector_Type* Type = Get_Sector_Type(Text.toInt())) Type->Draw_Picture(&Canvas, 0, 0, true);
  });
  btn_ok = new QPushButton("&OK", this);
  btn_ok->setGeometry(8, 411, 97, 33);
  btn_ok->setDefault(true);
  btn_cancel = new QPushButton("Cancel", this);
  btn_cancel->setGeometry(112, 411, 97, 33);
  connect(btn_ok, &QPushButton::clicked, this, [this] {
    // An item can be current without being selected; then Picture stays -1 although the dialog is
    // accepted.
    if (QListWidgetItem* Item = lst_pictures->currentItem(); Item && Item->isSelected()) Picture = Item->text().toInt();
    accept();
  });
  connect(lst_pictures, &QListWidget::itemDoubleClicked, btn_ok, &QPushButton::click);
  connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDlg_Map_Picture::Fill(int32_t Kind, int32_t Surface, int32_t Size, int32_t Atmosphere) {
  lst_pictures->clear();
  for (int32_t Number = 1; Number <= Sector_Type_Count(); ++Number) {
    const TSector_Type* Type = Get_Sector_Type(Number);
    if (Type == nullptr || Type->Physical_Type != Kind) continue;
    // Kinds without planet details answer every detail as 0.
    const TSector_Type_Planet_Details* Details = Type->Planet_Details.get();
    const int32_t Its_Surface = Details ? Details->Surface : 0;
    const int32_t Its_Atmosphere = Details ? Details->Atmosphere : 0;
    const int32_t Its_Size = Details ? Details->Planet_Size_Number : 0;
    // A filter of 0 lets everything pass: kind 5 with three zeros lists every warp point type,
    // while surface 2 drops all types whose surface is not 2, those without details included.
    if (Surface >= 1 && Its_Surface != Surface) continue;
    if (Atmosphere > 0 && Its_Atmosphere != Atmosphere) continue;
    if (Size > 0 && Its_Size != Size) continue;
    lst_pictures->addItem(QString::number(Number));
  }
}

}  // namespace Map_Editor
