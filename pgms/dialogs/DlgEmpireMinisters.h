#pragma once
// The player's ministers: one switch per minister, two minister options,
// and buttons that switch every ship's, planet's and fleet's individual
// minister control on or off. The switches and options are written back
// when the dialog goes, however it was closed; the object and fleet
// controls change at once.
#include <cstdint>

#include "interface/DlgBaseMain.h"

class TOrqBoolList;

class TDlg_Empire_Ministers : public TDlg_Base_Main {
public:
  enum : int32_t {
    Id_Select_All = 1,
    Id_Select_None = 2,
    Id_Individual_On = 3,
    Id_Individual_Off = 4,
    Id_Complete_AI_On = 5,
    Id_Complete_AI_Off = 6,
  };
  // Rows of the list (from 1).
  static constexpr int32_t Row_Last_Minister = 27;
  static constexpr int32_t Row_Option_1 = 29;
  static constexpr int32_t Row_Option_2 = 30;

  explicit TDlg_Empire_Ministers(QWidget* Owner);
  ~TDlg_Empire_Ministers() override;

  TOrqBoolList* Get_List() const { return List; }
  void Button_Clicked(int32_t Id) override;

protected:
  void Paint_Contents() override;

private:
  void Tick_Ministers(bool Ticked);
  // Every object's and fleet's own minister control of the player.
  void Set_Individual_Control(bool On);

  TOrqBoolList* List = nullptr;
};
