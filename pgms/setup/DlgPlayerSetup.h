#pragma once
// The empire setup screen: six pages ("General Details", "Environment",
// "Culture", "Characteristics", "Advanced Traits", "Description") over one
// empire. Characteristic steps change the empire at once; everything else
// reaches it on "Create Empire", after the checks. Callers hand over a
// scratch copy and take it over only when the screen was accepted.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "empires/EmpireRaceTraits.h"
#include "setup/DlgBaseSpaceMenu.h"

class TEmpire;
class TOrqArrowsBox;
class TOrqBitmapGridPanel;
class TOrqBoolList;
class TOrqComboBox;
class TOrqEditBox;
class TOrqHeader;
class TOrqMemoBox;
class TOrqOptionList;

class TDlg_Player_Setup : public TDlg_Base_Space_Menu {
public:
  explicit TDlg_Player_Setup(QWidget* Owner = nullptr);
  ~TDlg_Player_Setup() override;

  // The empire shown and changed (kept, not copied).
  void Load_Empire(TEmpire* Empire);
  void Set_Racial_Points(int32_t N) { Racial_Budget = N; }
  // The computer-control switch of the loaded empire cannot change.
  void Set_Fixed_Control();
  // May be negative.
  int32_t Racial_Points_Left() const;
  void Show_Racial_Points();

  bool Validate() override;
  std::string Get_Title() const override { return "Empire Setup"; }
  void Paint_Page(int32_t Page) override;
  int32_t Get_Page_Count() const override { return 6; }
  int32_t Get_Start_Page() const override { return 1; }
  std::string Get_Page_Name(int32_t Page) const override;
  std::string Get_Accept_Caption() const override { return "Create Empire"; }
  std::string Get_Picture_File(int32_t N) const override;
  std::vector<QWidget*> Page_Controls(int32_t Page) const override;

  // The controls' handlers.
  void Step_Style(bool Left, bool Right);
  void Update_Option_Caption(int32_t N);
  void Characteristic_Changed(TOrqArrowsBox* Box, bool Left, bool Right);
  void Trait_Toggled(int32_t Index);
  void Compare_Cultures(int32_t Id);

  const std::vector<std::string>& Get_Race_Styles() const { return Race_Styles; }
  int32_t Get_Style_Index() const { return Style_Index; }
  int32_t Get_Racial_Budget() const { return Racial_Budget; }
  TEmpire* Get_Edited_Empire() const { return Edited_Empire; }

  // --- page 1 "General Details" ---
  TOrqComboBox* Empire_Name_Box = nullptr;
  TOrqComboBox* Empire_Type_Box = nullptr;
  TOrqComboBox* Emperor_Title_Box = nullptr;
  TOrqComboBox* Emperor_Name_Box = nullptr;
  TOrqEditBox* Password_Edit = nullptr;
  TOrqEditBox* Email_Edit = nullptr;
  TOrqBitmapGridPanel* Style_Panel = nullptr;
  TOrqComboBox* Design_Name_File_Box = nullptr;
  TOrqComboBox* Minister_Style_Box = nullptr;
  TOrqBoolList* Control_Switches = nullptr;
  // --- page 2 "Environment" ---
  TOrqOptionList* Atmosphere_List = nullptr;
  TOrqOptionList* Surface_List = nullptr;
  // --- page 3 "Culture" ---
  TOrqOptionList* Culture_List = nullptr;
  TOrqTextButtons* Compare_Button = nullptr;
  // --- page 4 "Characteristics" ---
  std::array<TOrqArrowsBox*, Racial_Characteristic_Count + 1> Characteristic_Boxes{};  // [1..15]
  // --- page 5 "Advanced Traits" ---
  TOrqBoolList* Traits_List = nullptr;
  TOrqHeader* Traits_Header = nullptr;
  // --- page 6 "Description" ---
  TOrqMemoBox* Biology_Memo = nullptr;
  TOrqMemoBox* Society_Memo = nullptr;
  TOrqMemoBox* History_Memo = nullptr;
  TOrqOptionList* Demeanor_List = nullptr;
  TOrqOptionList* Happiness_List = nullptr;

private:
  void Create_Page_1();
  void Create_Page_2_And_3();
  void Create_Page_4_And_5();
  void Create_Page_6();
  void List_Race_Styles();
  void Update_Style_Panel();
  void Draw_Style_Picture(TCanvas& Canvas, const TRect& Rect, int32_t Col);
  void Draw_Style_Name();
  void Store_Empire();
  // The empire is set up for a TCP/IP game (host or player).
  bool In_Network_Game() const;
  // The password box holds no password: empty, or in a network game nothing
  // once normalised as the hash normalises it.
  bool Password_Box_Empty() const;
  std::string Race_File(const std::string& Suffix) const;

  TEmpire* Edited_Empire = nullptr;
  int32_t Racial_Budget = 0;
  std::vector<std::string> Race_Styles;
  int32_t Style_Index = 1;
};
