#pragma once
// The current player's own play options as one list of ticks under group
// headings. The dialog keeps no copy: every option is written back from its
// row when the dialog is destroyed, so they are stored however it closes.
#include <cstdint>

#include "interface/DlgBaseMain.h"

class QWidget;
class TOrqBoolList;
class TEmpire_Options;

class TDlg_Empire_Options : public TDlg_Base_Main {
public:
  // Rows of the list (from 1, headings counted).
  static constexpr int32_t Row_Count = 47;

  explicit TDlg_Empire_Options(QWidget* Owner);
  // Writes every option back from its row.
  ~TDlg_Empire_Options() override;

  TOrqBoolList& Get_List() const { return *List; }

  // The option of row Row of Options, or null for a heading or a row
  // outside the list.
  static bool* Option_Of_Row(TEmpire_Options& Options, int32_t Row);

protected:
  void Paint_Contents() override;

private:
  TOrqBoolList* List = nullptr;
};

// Opens the dialog modally over Owner for the current player, then frees it.
void Show_Empire_Options(QWidget* Owner);
