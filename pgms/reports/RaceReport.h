#pragma once
// An empire's race as a viewer knows it, on four full-size pages: the race
// with its relation to the viewer, its three description texts, its
// physical characteristics and traits, and the technology the viewer has
// seen on its designs. Always a dialog (Launch::Show_Race_Report).
#include <array>
#include <cstdint>

#include "foundation/Lists.h"
#include "reports/IndivReportBase.h"

class TEmpire;
class TOrqGroupList;
class TOrqMemoBox;

class TFrm_Race_Report : public TFrm_Indiv_Report_Base {
public:
  explicit TFrm_Race_Report(QWidget* Owner);
  void Load_Empire(uint8_t Empire, uint8_t Viewer);
  void Fill_Tech_List();

  TEmpire* Get_Shown_Empire() const { return Shown_Empire; }
  TOrqGroupList* Get_Tech_List() const { return Tech_List; }
  TOrqMemoBox* Get_Description_Box(int32_t N) const { return Description_Boxes[static_cast<size_t>(N)]; }
  const TWordList& Get_Tech_Areas() const { return Tech_Areas; }

protected:
  void Draw_Page(TBitmap& Bitmap, int32_t Page) override;

private:
  void Draw_Page_1(TCanvas& C, int32_t Width, int32_t Height);
  // The demeanor wrapped in its column from its row down; the height it
  // takes.
  static int32_t Draw_Demeanor(TCanvas& C, const std::string& Text, int32_t Width, int32_t Height);
  // Room of the demeanor's row before the next; the height of a row.
  static constexpr int32_t Demeanor_Room = 28;
  static constexpr int32_t Last_Row_Height = 16;
  void Draw_Page_3(TCanvas& C, int32_t Width);
  TEmpire* Shown_Empire = nullptr;
  uint8_t Shown_Number = 0;
  uint8_t Viewer = 0;
  TWordList Tech_Areas;
  TWordList Tech_Levels;
  TOrqGroupList* Tech_List = nullptr;
  std::array<TOrqMemoBox*, 4> Description_Boxes{};  // 1..3
};
