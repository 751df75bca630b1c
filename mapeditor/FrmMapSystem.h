#pragma once
// The editor's child window that shows the selected system as the game's
// 13 by 13 sector grid over its background picture: the objects of each
// sector, warp destination and planet names, starting points and the
// selected sector, which a click or the arrow keys choose.
#include <cstdint>
#include <string>

#include "MapChildWindow.h"
#include "platform/Canvas.h"

namespace Map_Editor {

class TFrm_Map_System : public TMap_Child_Window {
public:
  static constexpr int32_t Sector_Size = 36;
  static constexpr int32_t Client_Size = 468;

  explicit TFrm_Map_System(QWidget* Owner = nullptr);

  // Redraws the window from the map.
  void Redraw();
  // How often it was told to, for tests.
  int32_t Redraw_Count() const { return Redraw_Calls; }
  void Load_Background(const std::string& File_Name);
  static TPoint Sector_Origin(int32_t Sector);
  // The window as last drawn.
  const TBitmap& Picture() const { return Drawn; }

  void FormMouseDown(int32_t X, int32_t Y);
  // False when the key is not one of the window's.
  bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift);

protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  void Draw_System(TCanvas& Canvas, int32_t System);
  void Draw_Sector_Objects(TCanvas& Canvas, int32_t System, int32_t Sector);
  void Draw_Grid(TCanvas& Canvas);
  void Draw_Labels(TCanvas& Canvas, int32_t System);

  int32_t Redraw_Calls = 0;
  bool Redrawing = false;
  TBitmap Background;
  std::string Background_Name;
  TBitmap Drawn;
};

}  // namespace Map_Editor
