#pragma once
// This machine's options (animation, sounds, music and its volume, fast
// tactical combat, movement lines) and the current game's autosave
// interval, as a list of ticks and two radio groups. Every change applies
// when the dialog is destroyed, however it was closed. The host of a
// simultaneous game, with no player's view shown, can also give chosen
// players new passwords that the next processed turn applies.
#include <cstdint>

#include "interface/DlgBaseMain.h"

class TOrqBoolList;

class TDlg_Machine_Options : public TDlg_Base_Main {
public:
  // Rows of the list (from 1).
  enum : int32_t {
    Row_Animate_Normal = 2,
    Row_Animate_Combat = 3,
    Row_Sound_On = 5,
    Row_Classic_Sounds = 6,
    Row_Music_Off = 8,
    Row_Music_100 = 13,
    Row_Fast_Combat = 15,
    Row_Movement_Lines = 17,
    Row_Autosave_None = 19,
    Row_Autosave_10 = 24,
  };
  static constexpr int32_t Reset_Passwords_Id = 1;

  explicit TDlg_Machine_Options(QWidget* Owner);
  // Applies the options.
  ~TDlg_Machine_Options() override;

  // The list's toggle: a radio row clears its group and ticks itself.
  void Item_Toggled(int32_t Row);

  TOrqBoolList& Get_List() const { return *List; }

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  void Apply_Options();
  void Reset_Passwords();

  TOrqBoolList* List = nullptr;
};
