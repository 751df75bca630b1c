#pragma once
// The historical events the current player has seen, from its events
// history file: the empires they concern on the left ("Other Events" for
// those that concern none), the selected empire's events under decade
// headings on the right, and a small galaxy map. Changes nothing.
#include <cstdint>
#include <string>

#include "dialogs/DlgBaseTabListDetail.h"
#include "turns/HistoryFiles.h"

class TOrqGroupList;
class TOrqPaintBox;

class TDlg_History : public TDlg_Base_Tab_List_Detail {
public:
  // The item of the events that concern no empire.
  static constexpr int32_t Other_Events_Item = 21;

  explicit TDlg_History(QWidget* Owner);

  const THistory_Events& Get_Events() const { return Events; }
  TOrqGroupList& Get_Events_List() const { return *Events_List; }
  TOrqPaintBox& Get_Mini_Map() const { return *Mini_Map; }
  // The decade heading of date J in tenths: "2400 - 2409" for 24000.
  static std::string Decade_Heading(int32_t J);

protected:
  void Paint_Contents() override;
  void Fill_Items() override;
  void Get_Item_Name(int32_t Id, std::string& Text) override;
  void Draw_Detail(TBitmap& Bitmap, int32_t Id, bool& Copy, const TRect& Rect) override;

private:
  void Draw_Event(TBitmap& Bitmap, int32_t Position);
  void Draw_Mini_Map();

  THistory_Events Events;
  TOrqGroupList* Events_List = nullptr;
  TOrqPaintBox* Mini_Map = nullptr;
};
