#pragma once
// The quick start's empire pick: the ready-made empires of the settings'
// quick-start styles, eight race portraits to a page with their empire's
// name and description; a click on a portrait chooses it and "Begin Game"
// accepts (nothing chosen means an empire of a random style).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "setup/DlgBaseSpaceMenu.h"

class TOrqBitmapButtonPanel;

class TDlg_Pick_Empire : public TDlg_Base_Space_Menu {
public:
  static constexpr int32_t Slots = 8;
  static constexpr int32_t Portrait_Size = 128;

  explicit TDlg_Pick_Empire(QWidget* Owner = nullptr);
  ~TDlg_Pick_Empire() override;

  // The chosen slot's style on the shown page; empty when none.
  std::string Get_Chosen_Empire() const;

  void Load_Empire_Choices();
  void Previous_Page();
  void Next_Page();
  // A press anywhere on the screen (form coordinates).
  void FormMouseDown(int32_t X, int32_t Y);
  // Slot N's 128 x 128 portrait on the screen.
  TRect Slot_Rect(int32_t N) const;

  int32_t Get_Page_Number() const { return Page_Number; }
  int32_t Get_Chosen_Slot() const { return Chosen_Slot; }
  const TBitmap& Slot_Picture(int32_t N) const { return *Slot_Pictures[static_cast<size_t>(N - 1)]; }
  const std::string& Slot_Name(int32_t N) const { return Slot_Names[static_cast<size_t>(N - 1)]; }
  const std::string& Slot_Description(int32_t N) const { return Slot_Descriptions[static_cast<size_t>(N - 1)]; }
  TOrqBitmapButtonPanel* Get_Previous_Button() const { return Previous_Button; }
  TOrqBitmapButtonPanel* Get_Next_Button() const { return Next_Button; }

  std::string Get_Title() const override { return "Select Empire"; }
  void Paint_Page(int32_t Page) override;
  int32_t Get_Page_Count() const override { return 0; }
  int32_t Get_Start_Page() const override { return 1; }
  std::string Get_Page_Name(int32_t) const override { return ""; }
  std::string Get_Accept_Caption() const override { return "Begin Game"; }
  std::string Get_Picture_File(int32_t N) const override;
  void Hide_Page_Controls() override {}
  void Show_Page_Controls(int32_t) override {}
  bool Validate() override { return true; }

protected:
  void mousePressEvent(QMouseEvent* Event) override;

private:
  // The quick-start style list's entry for slot N of the shown page; empty
  // beyond its end.
  std::string Style_Of_Slot(int32_t N) const;

  int32_t Page_Number = 0;
  int32_t Chosen_Slot = 0;
  std::array<std::unique_ptr<TBitmap>, Slots> Slot_Pictures;
  std::array<std::string, Slots> Slot_Names;
  std::array<std::string, Slots> Slot_Descriptions;
  TOrqBitmapButtonPanel* Previous_Button = nullptr;
  TOrqBitmapButtonPanel* Next_Button = nullptr;
};
