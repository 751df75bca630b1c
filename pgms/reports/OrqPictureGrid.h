#pragma once
// What the component, facility and cargo grids share: 36-pixel picture
// cells filled row by row from a first shown item, the panel's arrows that
// move it by one item, and an optional pair of scroll buttons beside the
// grid that move it by one row of cells.
#include <cstdint>
#include <memory>

#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqBitmapGridPanel.h"

class TOrq_Picture_Grid : public TOrqBitmapGridPanel {
public:
  explicit TOrq_Picture_Grid(QWidget* Owner = nullptr);
  ~TOrq_Picture_Grid() override;

  // The scroll buttons as a sibling of the grid at (Left, Top), 64 x 34,
  // hidden until the items do not fit.
  void Create_Scroll_Buttons(int32_t Left, int32_t Top);
  static int32_t Get_Scroll_Buttons_Height() { return 34; }
  // Null until Create_Scroll_Buttons.
  TOrqBitmapButtonPanel* Get_Scroll_Buttons() const { return Scroll_Buttons.get(); }
  // Only while the scroll buttons show: a page (one row of cells) back or
  // forward when that button is enabled.
  void Scroll_Page(bool Back, bool Forward);
  // First shown := N, held within 1..items - cells + 1.
  void Set_First_Cell(int32_t N);
  // Shows the last page.
  void Fit_Scroll_Position();
  // Shown, the cells are laid out again; hidden, the scroll buttons hide too.
  void Set_Shown(bool Flag);
  int32_t Get_First_Shown() const { return First_Shown; }

protected:
  // The number of items in the list now.
  virtual int32_t Item_Count() const = 0;
  // What a cell showing item N holds (the cargo grid maps items to entries).
  virtual int32_t Cell_Id_Of_Item(int32_t N) const { return N; }
  // Every cell to 0.
  void Clear_Cells();
  // Empties every cell, fills them from the first shown item (held so the
  // rest of the list still fills the cells) and sets arrows and buttons.
  void Lay_Out();
  // Lays out and repaints the grid and its buttons.
  void Lay_Out_And_Repaint();
  // The cell (1-based) showing item N under the current layout; false when
  // it is off screen.
  bool Cell_Of_Item(int32_t N, int32_t& Col, int32_t& Row) const;
  int32_t Cell_Count() const { return GetPanelButtonWidth() * GetPanelButtonHeight(); }
  void resizeEvent(QResizeEvent* Event) override;

  int32_t First_Shown = 1;
  // The layout holds the first shown item within the list (the facility
  // and cargo grids, reused for the next object of their kind).
  bool Hold_First_Shown = false;
  int32_t Laid_Out_Count = 0;  // items at the last layout
  bool Busy = false;  // guards the loading calls against nested calls

private:
  void Scroll_Button_Down();
  std::unique_ptr<TOrqBitmapButtonPanel> Scroll_Buttons;
};
