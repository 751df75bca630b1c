#pragma once
// The factories every dialog makes its skinned controls with, so that a
// control looks and behaves alike in every window. Each creates one control
// on Owner (its parent), applies the standard settings and stores it in the
// caller's variable; the caller then fills it and sets its handlers.
#include <QWidget>

#include <cstdint>
#include <string>

#include "interface/OrqBoxes.h"

class TOrqBitmapButtonPanel;
class TOrqHeader;
class TOrqTextButtons;

// Bottom-bar buttons are 153 x 30; the bar ends 10 pixels above the
// owner's bottom edge.
inline constexpr int32_t Bottom_Button_Width = 153;
inline constexpr int32_t Bottom_Button_Height = 30;

void Create_Bitmap_Button_Panel(QWidget* Owner, TOrqBitmapButtonPanel*& Panel, int32_t Width, int32_t Height,
                                int32_t Columns, int32_t Rows, int32_t Button_Pixel_Width,
                                int32_t Button_Pixel_Height, int32_t Left, int32_t Top);
void Create_Header(QWidget* Owner, TOrqHeader*& Header, int32_t Width, int32_t Height, int32_t Columns, int32_t Left,
                   int32_t Top);
void Create_Text_Buttons(QWidget* Owner, TOrqTextButtons*& Buttons, int32_t Width, int32_t Height, int32_t Columns,
                         int32_t Rows, int32_t Button_Pixel_Width, int32_t Button_Pixel_Height, int32_t Left,
                         int32_t Top);
// Columns x rows buttons centred horizontally at the foot of the owner.
void Create_Bottom_Buttons(QWidget* Owner, TOrqTextButtons*& Buttons, int32_t Columns, int32_t Rows);
void Create_Combo_Box(QWidget* Owner, TOrqComboBox*& Box, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                      const std::string& Text, std::function<void(TOrqComboBox* Sender)> On_Click,
                      bool Edit_Shown);
void Create_Edit_Box(QWidget* Owner, TOrqEditBox*& Box, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                     const std::string& Text);
void Create_Memo_Box(QWidget* Owner, TOrqMemoBox*& Box, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                     const std::string& Text);
void Create_Arrows_Box(QWidget* Owner, TOrqArrowsBox*& Box, int32_t Left, int32_t Top, int32_t Width,
                       int32_t Height, const std::string& Text, TOrqArrowsBox::TArrow_Event On_Arrow);
