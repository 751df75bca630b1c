#pragma once
// Every culture side by side with its modifiers, one row each, so that a
// player choosing a culture on the empire setup screen can compare them.
// Shown modally and freed by its opener; only "Close" closes it.
#include <cstdint>
#include <string>

#include "interface/DlgBaseMain.h"

class TOrqList;
class TOrqHeader;

class TDlg_Culture_Compare : public TDlg_Base_Main {
public:
  static constexpr int32_t Table_Left = 20;
  static constexpr int32_t Table_Top = 60;
  static constexpr int32_t Table_Width = 550;
  static constexpr int32_t Table_Height = 320;

  explicit TDlg_Culture_Compare(QWidget* Owner = nullptr);
  ~TDlg_Culture_Compare() override;

  // What column Column (1..11) of culture Culture shows.
  static std::string Cell_Text(int32_t Culture, int32_t Column);

  TOrqList* Culture_Table = nullptr;
  TOrqHeader* Culture_Header = nullptr;

protected:
  void Paint_Contents() override { Paint_Legend(); }

private:
  void Draw_Row(int32_t Row, const TRect& Rect);
  void Paint_Legend();
};
