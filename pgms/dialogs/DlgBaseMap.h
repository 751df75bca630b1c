#pragma once
// The base of the full-size dialogs that show the whole galaxy as a small
// map beside a list of objects: the map is drawn at 4 pixels per galaxy
// cell with the system under the mouse circled in aqua and, when the
// subclass names one through Get_Map_Marker, a marked system circled in the
// subclass's colour. Picking an object in such a list selects it in the
// main window and closes the dialog (Goto_Object_And_Close).
//
// The hovered system is shared by the map and the list of the heir
// (TDlg_Base_Map_List): hovering a row circles the row's system. The map is
// repainted only when the hovered system or the marker changes, so moving
// inside one system's neighbourhood costs nothing.
#include <cstdint>
#include <functional>

#include "interface/DlgBaseMain.h"
#include "interface/OrqList.h"
#include "platform/Canvas.h"

class TDlg_Base_Map : public TDlg_Base_Main {
public:
  static constexpr int32_t Map_Left = 303;
  static constexpr int32_t Map_Top = 38;
  static constexpr int32_t Map_Width = 272;
  static constexpr int32_t Map_Height = 190;
  static constexpr int32_t Cell_Pixels = 4;

  explicit TDlg_Base_Map(QWidget* Owner);
  ~TDlg_Base_Map() override;

  // Circles System (0: none) unless it and the marker are what the map
  // shows already.
  void Set_Hovered_System(uint8_t System);
  // Selects the object in the main window (its system and sector become
  // current), then closes the dialog.
  void Goto_Object_And_Close(uint16_t Object_Id);
  // The mouse left the form or one of its controls: nothing is hovered.
  void Mouse_Leave();
  void Paint_Map();

  // The galaxy cell under a point of the map.
  static void Grid_Cell_At(int32_t X, int32_t Y, int32_t& Column, int32_t& Row);
  // The map's mouse-move event.
  void Map_Mouse_Move(int32_t X, int32_t Y);

  uint8_t Get_Hovered_System() const { return Hovered_System; }
  uint16_t Get_Hovered_Item() const { return Hovered_Item; }
  uint8_t Get_Last_Marker_System() const { return Last_Marker_System; }
  // How often the map was drawn: the cost the hover rules keep down.
  int32_t Get_Map_Paint_Count() const { return Map_Paint_Count; }
  TOrqPaintBox& Get_Galaxy_Map() const { return *pnt_Galaxy_Map; }

protected:
  // The system to circle besides the hovered one, and its colour; the
  // base marks none (system 0).
  virtual void Get_Map_Marker(uint8_t& System, TColour& Colour) {
    System = 0;
    Colour = 0;
  }

  void leaveEvent(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

  TOrqPaintBox* pnt_Galaxy_Map = nullptr;
  uint8_t Hovered_System = 0;
  uint16_t Hovered_Item = 0;
  uint8_t Last_Marker_System = 0;

private:
  int32_t Map_Paint_Count = 0;
};

// A galaxy map of its own size that a dialog's player clicks systems on:
// the system nearest the mouse is the hovered one (0 once the mouse has
// left), a change of it draws the map again, and a press reports the
// nearest system. The owner draws the galaxy and its markers between the
// black ground and the frame.
class TGalaxy_Click_Map : public TOrqPaintBox {
public:
  TGalaxy_Click_Map(QWidget* Parent, const TRect& Bounds, int32_t Cell_Size);

  // Draws the galaxy, the hovered system given, on the black picture.
  std::function<void(TCanvas& Canvas, const TRect& Whole, uint8_t Hovered)> On_Draw;
  // A press on the map, with the system nearest the point (never 0).
  std::function<void(uint8_t System)> On_Pick;

  // The system nearest the galaxy cell under a point; 0 in an empty galaxy.
  uint8_t System_At(int32_t X, int32_t Y) const;
  void Mouse_Move(int32_t X, int32_t Y);
  void Mouse_Leave();
  void Mouse_Down(int32_t X, int32_t Y);
  // The map's whole picture, as Redraw shows it.
  void Draw_Picture(TBitmap& Picture) const;
  void Redraw();
  uint8_t Get_Hovered() const { return Hovered; }

protected:
  void leaveEvent(QEvent* Event) override;

private:
  int32_t Cell_Size;
  uint8_t Hovered = 0;
};
