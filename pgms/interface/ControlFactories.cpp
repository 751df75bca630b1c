/*
 * Builds the skinned controls: each function creates one as a child of Owner, sets its geometry
 * and hands it back through a reference parameter. The Qt parent deletes the control, so callers
 * must not keep the pointer longer than Owner lives. Whatever the variable held before is
 * overwritten.
 */
#include "interface/ControlFactories.h"

#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqHeader.h"
#include "interface/OrqTextButtons.h"

void Create_Bitmap_Button_Panel(QWidget* Owner, TOrqBitmapButtonPanel*& Panel, int32_t Width, int32_t Height,
                                int32_t Columns, int32_t Rows, int32_t Button_Pixel_Width,
                                int32_t Button_Pixel_Height, int32_t Left, int32_t Top) {
  Panel = new TOrqBitmapButtonPanel(Owner);
  Panel->setGeometry(Left, Top, Width, Height);
  // Despite their names these two setters take the number of buttons across and down; the size of
  // one button in pixels goes into the fields below.
  Panel->SetPanelButtonWidth(Columns);
  Panel->SetPanelButtonHeight(Rows);
  Panel->ButtonPixelWidth = Button_Pixel_Width;
  Panel->ButtonPixelHeight = Button_Pixel_Height;
  // Drawn by the owner, from no source picture.
  Panel->OwnerDrawn = true;
  // All button states share row 0, as there is no picture with separate rows for them.
  Panel->RowNormal = 0;
  Panel->RowOver = 0;
  Panel->RowClicked = 0;
  Panel->RowDisabled = 0;
}

void Create_Header(QWidget* Owner, TOrqHeader*& Header, int32_t Width, int32_t Height, int32_t Columns, int32_t Left,
                   int32_t Top) {
  Header = new TOrqHeader(Owner);
  Header->setGeometry(Left, Top, Width, Height);
  Header->SetPanelButtonWidth(Columns);
  Header->RowDisabled = 0;
}

void Create_Text_Buttons(QWidget* Owner, TOrqTextButtons*& Buttons, int32_t Width, int32_t Height, int32_t Columns,
                         int32_t Rows, int32_t Button_Pixel_Width, int32_t Button_Pixel_Height, int32_t Left,
                         int32_t Top) {
  Buttons = new TOrqTextButtons(Owner);
  Buttons->setGeometry(Left, Top, Width, Height);
  Buttons->SetPanelButtonWidth(Columns);
  Buttons->SetPanelButtonHeight(Rows);
  Buttons->ButtonPixelWidth = Button_Pixel_Width;
  Buttons->ButtonPixelHeight = Button_Pixel_Height;
}

// The position is computed once from the owner's current size, so the owner must have its final
// size by now. In an owner of 800 by 600, three columns and one row give a bar 459 wide at left
// 171 and top 560.
void Create_Bottom_Buttons(QWidget* Owner, TOrqTextButtons*& Buttons, int32_t Columns, int32_t Rows) {
  const int32_t Width = Columns * Bottom_Button_Width;
  const int32_t Height = Rows * Bottom_Button_Height;
  const int32_t Left = Owner->width() / 2 - Width / 2;
  const int32_t Top = Owner->height() - Height - 10;
  Create_Text_Buttons(Owner, Buttons, Width, Height, Columns, Rows, Bottom_Button_Width, Bottom_Button_Height, Left,
                      Top);
}

void Create_Combo_Box(QWidget* Owner, TOrqComboBox*& Box, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                      const std::string& Text, std::function<void(TOrqComboBox* Sender)> On_Click,
                      bool Edit_Shown) {
  Box = new TOrqComboBox(Owner);
  Box->setGeometry(Left, Top, Width, Height);
  Box->Set_Text(Text);
  // Set after the text, so filling the box here cannot reach the caller's handler.
  Box->On_Click = std::move(On_Click);
  Box->Set_Edit_Visible(Edit_Shown);
}

void Create_Edit_Box(QWidget* Owner, TOrqEditBox*& Box, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                     const std::string& Text) {
  Box = new TOrqEditBox(Owner);
  Box->setGeometry(Left, Top, Width, Height);
  Box->SetText(Text);
}

void Create_Memo_Box(QWidget* Owner, TOrqMemoBox*& Box, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                     const std::string& Text) {
  Box = new TOrqMemoBox(Owner);
  Box->setGeometry(Left, Top, Width, Height);
  Box->SetText(Text);
}

void Create_Arrows_Box(QWidget* Owner, TOrqArrowsBox*& Box, int32_t Left, int32_t Top, int32_t Width,
                       int32_t Height, const std::string& Text, TOrqArrowsBox::TArrow_Event On_Arrow) {
  Box = new TOrqArrowsBox(Owner);
  Box->setGeometry(Left, Top, Width, Height);
  Box->Set_Text(Text);
  // As with the combo box, the handler is attached only after the initial text is in place.
  Box->On_Arrow = std::move(On_Arrow);
}
