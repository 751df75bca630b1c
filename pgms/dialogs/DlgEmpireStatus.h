#pragma once
// The current player's treasury: resources gained and spent per turn, the
// net result, the stored amounts and the storage limit. Its buttons open
// the empire's administration dialogs and change the player's e-mail
// address and password. The figures are gathered once, at creation.
#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "interface/DlgBaseMain.h"

class TDlg_Empire_Status : public TDlg_Base_Main {
public:
  enum : int32_t {
    Id_Empire_Options = 1,
    Id_Ministers = 2,
    Id_Systems_To_Avoid = 3,
    Id_Waypoints = 4,
    Id_Strategies = 5,
    Id_Repair_Priorities = 6,
    Id_Change_Email = 7,
    Id_Change_Password = 8,
  };

  explicit TDlg_Empire_Status(QWidget* Owner);

  // The waypoint chosen with "Set" in the waypoints dialog; true when one was.
  bool Get_Goto_Waypoint(int32_t& Waypoint) const;
  void Button_Clicked(int32_t Id) override;
  // The key with Ctrl held or not (the cheat word is typed with Ctrl).
  void Key_Down(int32_t Key, bool Control);

  // The figures as gathered, per resource (0 minerals, 1 organics, 2 radioactives).
  const TResource_Amounts& Get_Colony_Production() const { return Production; }
  TResource_Amounts Get_Income_Total() const;
  TResource_Amounts Get_Expense_Total() const;
  // The net texts as shown: a "+" above 0.
  std::string Get_Net_Text(int32_t Resource) const;

protected:
  void Paint_Contents() override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  void Gather();
  void Change_Email();
  void Change_Password();

  TResource_Amounts Production{};
  TResource_Amounts Storage{};
  TResource_Amounts Trade{};
  TResource_Amounts Tariffs_Received{};
  TResource_Amounts Remote_Mining{};
  TResource_Amounts Tariffs_Paid{};
  TResource_Amounts Maintenance{};
  TResource_Amounts Construction{};
  int32_t Goto_Waypoint = 0;
  std::string Typed_Letters;
};

// Opens the dialog for the current player and gives the waypoint chosen
// with "Set" (0 for none).
int32_t Show_Empire_Status(QWidget* Owner);
