#pragma once
// Drives the game's file dialog the way a player does: for each file dialog
// that shows, the answer's folder is chosen with "Change Directory", then its
// file's row is clicked, or, when no such file is there, the New button is
// pressed and the name typed (a mode without it cancels). An empty answer presses Cancel.
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DlgLoadGame.h"
#include "dialogs/DlgPathSelect.h"
#include "interface/DlgSimpleInput.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqList.h"
#include "interface/UiTestSupport.h"

namespace File_Dialog_Test {

inline std::string Upper(std::string Text) {
  for (char& C : Text)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return Text;
}

// The file of the folder whose name is Name in any letter case; empty
// when none.
inline std::string File_In(const std::string& Folder, const std::string& Name) {
  std::error_code Error;
  for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Folder, Error))
    if (Upper(Entry.path().filename().string()) == Upper(Name)) return Entry.path().string();
  return std::string();
}

// Clicks display row Row (from 1) of the dialog's list.
inline void Click_Row(TDlg_Load_Game& Dialog, int32_t Row) {
  Dialog.List_Mouse_Down(TMouse_Button::Left, 20, (Row - 1) * 32 + 5);
}

// The display row showing Name, 0 when none.
inline int32_t Row_Of(const TDlg_Load_Game& Dialog, const std::string& Name) {
  for (int32_t Row = 1; Row <= Dialog.Get_Items().Count(); ++Row)
    if (Dialog.Get_Row_Name(Row) == Name) return Row;
  return 0;
}

// Goes to Folder through "Change Directory" and the folder chooser (Enter).
inline void Change_Directory(TDlg_Load_Game& Dialog, const std::string& Folder) {
  Ui_Test::When_Showing<TDlg_Path_Select>([Folder](TDlg_Path_Select* Chooser) {
    Chooser->Set_Path(Folder);
    Ui_Test::Key(Chooser, Qt::Key_Return);
  });
  Dialog.Button_Click(TDlg_Load_Game::Id_Change_Directory);
}

// Types Name at the New button's prompt.
inline void New_Name(TDlg_Load_Game& Dialog, const std::string& Name) {
  Ui_Test::When_Showing<TDlg_Simple_Input>([Name](TDlg_Simple_Input* Input) {
    Input->Get_Edit()->SetText(Name);
    Ui_Test::Key(Input->Get_Edit()->Edit(), Qt::Key_Return);
  });
  Dialog.Button_Click(TDlg_Load_Game::Id_New);
}

// Answers one shown dialog with Path (empty: Cancel).
inline void Answer(TDlg_Load_Game& Dialog, const std::string& Path) {
  if (Path.empty()) {
    Dialog.Button_Click(TDlg_Load_Game::Id_Cancel);
    return;
  }
  // The game's own paths may part folders with "\" as well as "/".
  const size_t Cut = Path.find_last_of("/\\");
  const std::string Folder = Cut == std::string::npos ? std::string(".") : Path.substr(0, Cut);
  const std::string Name = Cut == std::string::npos ? Path : Path.substr(Cut + 1);
  Change_Directory(Dialog, Folder);
  const bool Scenario = Dialog.Get_Title() == "Load Scenario";
  const size_t Dot = Name.rfind('.');
  const std::string Stem = Scenario ? Name.substr(0, Name.size() >= 13 ? Name.size() - 13 : 0)
                                    : Name.substr(0, Dot == std::string::npos ? Name.size() : Dot);
  if (const int32_t Row = Row_Of(Dialog, Upper(Stem))) {
    Click_Row(Dialog, Row);
  } else if (Dialog.Get_Title().rfind("Save", 0) == 0) {
    New_Name(Dialog, Stem);
  } else {
    Dialog.Button_Click(TDlg_Load_Game::Id_Cancel);
  }
}

// While it lives, every file dialog that shows is answered with the path
// Choose gives for the dialog's title; the titles are kept in order.
class TFile_Dialog_Answers {
public:
  explicit TFile_Dialog_Answers(std::function<std::string(const std::string& Title)> Choose)
      : Choose(std::move(Choose)), Poll(std::make_unique<QTimer>()) {
    QObject::connect(Poll.get(), &QTimer::timeout, [this] {
      TDlg_Load_Game* Dialog = Ui_Test::Showing<TDlg_Load_Game>();
      if (Dialog == nullptr || Busy || !Dialog->Showing_Modal()) return;
      // The answer runs modal loops of its own, where this timer fires too.
      Busy = true;
      Titles.push_back(Dialog->Get_Title());
      Answer(*Dialog, this->Choose(Dialog->Get_Title()));
      Busy = false;
    });
    Poll->start(5);
  }
  // Every dialog answered with the one path.
  explicit TFile_Dialog_Answers(const std::string& Path)
      : TFile_Dialog_Answers([Path](const std::string&) { return Path; }) {}

  std::vector<std::string> Titles;

private:
  std::function<std::string(const std::string& Title)> Choose;
  std::unique_ptr<QTimer> Poll;
  bool Busy = false;
};

}  // namespace File_Dialog_Test
