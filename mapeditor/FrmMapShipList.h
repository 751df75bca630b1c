#pragma once
// The editor's child window that lists the stellar objects of the selected
// sector of the selected system, each with its picture and name, and adds,
// edits and deletes them.
#include <cstdint>

#include "MapChildWindow.h"

class QListWidget;
class QPushButton;

namespace Map_Editor {

class TFrm_Map_Ship_List : public TMap_Child_Window {
public:
  static constexpr int32_t Toolbar_Height = 33;

  explicit TFrm_Map_Ship_List(QWidget* Owner = nullptr);

  // Refills the window from the map.
  void Refresh_List();
  // How often it was told to, for tests.
  int32_t Refresh_List_Count() const { return Refresh_List_Calls; }
  // Ctrl+A adds, Ctrl+E edits, Ctrl+D deletes; false for any other key.
  bool Handle_Key(int Key, Qt::KeyboardModifiers Shift);

  void btn_addClick();
  void btn_editClick();
  void btn_deleteClick();

  QPushButton* btn_add = nullptr;
  QPushButton* btn_edit = nullptr;
  QPushButton* btn_delete = nullptr;
  QListWidget* lst_ships = nullptr;

protected:
  void resizeEvent(QResizeEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  // The object of the selected row; 0 when none.
  uint16_t Selected_Object() const;
  // Opens the dialog of the kind (1..6), in add mode or for the object.
  void Open_Dialog(int32_t Kind, uint16_t Object_Id);
  void Redraw_System();
  // The system and galaxy windows, after a change of the map.
  void Redraw_Map_Views();

  int32_t Refresh_List_Calls = 0;
  QWidget* Toolbar = nullptr;
};

}  // namespace Map_Editor
