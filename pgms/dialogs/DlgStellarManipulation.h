#pragma once
// Orders a ship that carries stellar-manipulation abilities to change its
// sector or system: create or destroy planets, stars, storms, nebulae and
// black holes, open or close warp points, or construct a planet around a
// star. Only the actions the ship's abilities allow are enabled; the target
// is asked for after the confirmation. In turn-based play the order runs at
// once with its animation and the dialog stays; otherwise it closes.
#include <cstdint>
#include <string>

#include "galaxy/SpaceObjectList.h"
#include "interface/DlgBaseMain.h"

class TDlg_Stellar_Manipulation : public TDlg_Base_Main {
public:
  static constexpr int32_t Action_Count = 13;
  static constexpr int32_t Id_Construct = 13;
  static constexpr int32_t Frame_Count = 20;

  explicit TDlg_Stellar_Manipulation(QWidget* Owner);
  ~TDlg_Stellar_Manipulation() override;

  void Set_Object(uint16_t Object_Id);

  // The order code of button 1..13, its confirmation text (the size name
  // fills in "Construct"'s) and its animation strip (empty for none).
  static uint8_t Order_Of_Button(int32_t Id);
  static std::string Confirmation_Text(int32_t Id, const std::string& Size_Name = "");
  static std::string Animation_File(uint8_t Order);

  // The acting ship; none once it is used up.
  TSpace_Object* Get_Ship() const;
  bool Get_Animating() const { return Animating; }
  // Frames played by the last animation (0 when none played).
  int32_t Get_Frames_Played() const { return Frames_Played; }
  const TBitmap& Get_Ship_Picture() const { return Ship_Picture; }
  const TBitmap& Get_Target_Picture() const { return Target_Picture; }

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  void Load_Pictures();
  void Enable_Buttons();
  void Draw_View();
  bool Confirm(const std::string& Text) const;
  bool Get_Target(uint8_t Order, uint16_t& Target);
  void Give_Order(uint8_t Order);
  void Animate(uint8_t Order);
  void Construct();

  TSpace_Object_Handle Ship;
  std::string Ship_Name;
  uint8_t System = 0;
  uint8_t Sector = 0;
  TBitmap Ship_Picture;
  TBitmap Target_Picture;
  bool Animating = false;
  bool Nebula_Background = false;
  uint8_t Construction = 0;
  int32_t Frames_Played = 0;
};

// Set_Object, modal (owner the main window).
void Show_Stellar_Manipulation_Dialog(QWidget* Owner, uint16_t Object_Id);
