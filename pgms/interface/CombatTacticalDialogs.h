#pragma once
// The tactical window's two small modal dialogs: the special menu behind
// "Orders" (eleven commands, the one chosen is kept) and the combat options
// behind "Options" (the machine options of combat display, sound and music;
// in a simulated combat also "Stop Combat").
#include <cstdint>

#include "interface/DlgBaseMain.h"
#include "platform/Forms.h"

class TOrqTextButtons;
class TOrqBoolList;

class TDlg_Combat_Special_Menu : public TForm {
public:
  static constexpr int32_t Command_Count = 11;
  // Captions by id 1..11; id 11 is "Cancel".
  static const char* Caption(int32_t Id);

  explicit TDlg_Combat_Special_Menu(QWidget* Owner);
  ~TDlg_Combat_Special_Menu() override;

  TOrqTextButtons& Get_Buttons() const { return *Buttons; }
  int32_t Get_Choice() const { return Choice; }
  void Button_Click(int32_t Id);

  bool Launch_Units_Chosen() const { return Choice == 1; }
  bool Launch_Fighters_Chosen() const { return Choice == 2; }
  bool Drop_Troops_Chosen() const { return Choice == 3; }
  bool Ram_Chosen() const { return Choice == 4; }
  bool Capture_Chosen() const { return Choice == 5; }
  bool Resolve_Chosen() const { return Choice == 6; }
  bool Group_Leader_Chosen() const { return Choice == 7; }
  bool Group_Member_Chosen() const { return Choice == 8; }
  bool Clear_Group_Chosen() const { return Choice == 9; }
  bool Clear_All_Groups_Chosen() const { return Choice == 10; }

protected:
  // Escape closes the window as its Cancel (Close) button does.
  void keyPressEvent(QKeyEvent* Event) override;
  void Paint() override;

private:
  TOrqTextButtons* Buttons = nullptr;
  int32_t Choice = 0;
};

class TDlg_Combat_Options : public TDlg_Base_Main {
public:
  static constexpr int32_t Stop_Button_Id = 1;

  // Simulation: the combat is simulated ("Stop Combat" offered).
  TDlg_Combat_Options(QWidget* Owner, bool Simulation);
  // Writes the list back into the machine options and saves them, however
  // the dialog closed; then starts or stops the music as "Music On" says.
  ~TDlg_Combat_Options() override;

  bool Stop_Requested() const { return Stop_Combat; }
  TOrqBoolList& Get_Options_List() const { return *Options_List; }

protected:
  void Paint_Contents() override;
  void Button_Clicked(int32_t Id) override;

private:
  TOrqBoolList* Options_List = nullptr;
  bool Stop_Combat = false;
};
