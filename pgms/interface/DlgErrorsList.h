#pragma once
// The list of a data file's errors under a title, with a Close button.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Forms.h"

class QLabel;
class TOrqStringList;
class TOrqTextButtons;

class TDlg_Errors_List : public TForm {
public:
  explicit TDlg_Errors_List(QWidget* Owner = nullptr);
  ~TDlg_Errors_List() override;

  // The title in the label and one list row per line.
  void Set_Errors(const std::string& Title, const std::vector<std::string>& Lines);
  void Button_Click(int32_t Id);

  QLabel* lbl_window_title = nullptr;
  TOrqStringList* Get_Lines() const { return Lines; }
  TOrqTextButtons* Get_Buttons() const { return Buttons; }

protected:
  // Escape closes the window as its Cancel (Close) button does.
  void keyPressEvent(QKeyEvent* Event) override;
  void Paint() override;

private:
  TOrqTextButtons* Buttons = nullptr;
  TOrqStringList* Lines = nullptr;
};

// Shows the errors modally (an empty list still shows its title) and frees
// the window when it closes.
void Show_Data_File_Errors(QWidget* Owner, const std::vector<std::string>& Lines, const std::string& Title);
