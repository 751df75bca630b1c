#pragma once
// The player's window onto the other empires: a strip of race portraits of
// every empire met, three pages comparing the relations with each (treaty,
// trade, tariff), and buttons to every other diplomacy dialog. A left click
// on a portrait writes a message to that empire, a right click shows its
// race. Changes no game state itself.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"
#include "interface/GraphicControl.h"

class QWidget;
class TOrqBitmapGridPanel;
class TOrqPaintBox;

class TDlg_Politics : public TDlg_Base_Main {
public:
  enum : int32_t {
    Treaty_Tab = 1,
    Trade_Tab = 2,
    Tariff_Tab = 3,
    History_Id = 5,
    Treaty_Grid_Id = 6,
    Intelligence_Id = 7,
    Borders_Id = 8,
    Scores_Id = 9,
    Victory_Conditions_Id = 10,
    Comparisons_Id = 11,
    Our_Race_Id = 13,
  };
  static constexpr int32_t Strip_Cells = 4;

  explicit TDlg_Politics(QWidget* Owner);
  // Remembers the page in the player's options.
  ~TDlg_Politics() override;

  // The strip's events, public for tests.
  void Arrow_Down(bool Left, bool Right);
  void Portrait_Down(TMouse_Button Button, int32_t Position);
  void Open_Message(uint8_t Empire);

  TOrqBitmapGridPanel& Get_Strip() const { return *Strip; }
  TOrqPaintBox& Get_Page() const { return *Page; }
  const TbyteList& Get_Known_Empires() const { return Known_Empires; }
  const TWordList& Get_Proposed_Treaties() const { return Proposed_Treaties; }
  const TWordList& Get_Offered_Packages() const { return Offered_Packages; }
  bool Get_Message_Sent(uint8_t Empire) const;
  int32_t Get_First_Shown() const { return First_Shown; }
  // "N Known Empire(s)".
  static std::string Known_Empires_Text(int32_t Count);

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  void Gather_Relations();
  void Fill_Portraits();
  void Paint_Portrait(TCanvas& C, const TRect& Rect, int32_t Position, bool Masked);
  void Draw_Page();
  // The page's hint under the mouse: the whole names of the column there
  // when its room cut them.
  void Show_Names_Hint(int32_t X, int32_t Y);

  TbyteList Known_Empires;
  // Each empire's portrait, loaded at its first paint (empty when it would
  // not load): the strip repaints at every hover.
  std::map<uint8_t, std::unique_ptr<TBitmap>> Portraits;
  TWordList Proposed_Treaties;
  TWordList Offered_Packages;
  TBitList Messages_Sent;
  std::array<TResource_Amounts, Max_Empires + 1> Trade_Income{};
  std::array<int32_t, Max_Empires + 1> Research_Gained{};
  std::array<int32_t, Max_Empires + 1> Intelligence_Gained{};
  std::array<TResource_Amounts, Max_Empires + 1> Tribute_Received{};
  std::array<TResource_Amounts, Max_Empires + 1> Tribute_Paid{};
  int32_t First_Shown = 1;
  TOrqBitmapGridPanel* Strip = nullptr;
  TOrqPaintBox* Page = nullptr;
};

// Opens the hub modally over Owner for the current player, then frees it.
void Show_Politics(QWidget* Owner);
