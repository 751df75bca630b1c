#pragma once
// Answers the pick dialog from a test: while the answerer lives, each pick
// dialog that shows gets the next answer in turn: a click on the row of
// that id, or "Cancel" when the id is not listed. The modes and the ids
// each dialog listed are kept for the test to check.
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "dialogs/DlgSelectAnything.h"
#include "interface/OrqList.h"
#include "interface/OrqTextButtons.h"
#include "interface/SkinnedDrawGrid.h"
#include "interface/UiTestSupport.h"

namespace Ui_Test {

// The y of a point in display row Row (from 0) of the dialog's list, scrolled to the top.
inline int32_t Pick_Row_Y(TDlg_Base_Selection_List& Dialog, int32_t Row) {
  const TSpecialDrawGrid& Grid = *Dialog.Get_List().Grid();
  int32_t Y = 0;
  for (int32_t R = 0; R < Row; ++R) Y += Grid.RowHeights(R);
  return Y + Grid.RowHeights(Row) / 2;
}

// Clicks the row of Id, or Cancel when it is not listed.
inline void Pick_Id(TDlg_Base_Selection_List& Dialog, int32_t Id) {
  const TWordList& Items = Dialog.Get_Items();
  for (int32_t I = 1; I <= Items.Count(); ++I) {
    if (Items.Get(I) != Id) continue;
    Dialog.Get_List().Set_Top_Row(0);
    Dialog.List_Mouse_Down(TMouse_Button::Left, 20, Pick_Row_Y(Dialog, I - 1));
    return;
  }
  Dialog.Get_Cancel_Button().OnButtonClicked(TDlg_Base_Selection_List::Cancel_Button_Id);
}

inline int32_t Mode_Of(const TDlg_Select_Anything& Dialog) { return Dialog.Get_Mode(); }
inline int32_t Mode_Of(const TDlg_Base_Selection_List&) { return 0; }

// Answers dialogs of type T (by default the select-anything dialog).
template <typename T = TDlg_Select_Anything>
class TPick_Answerer {
public:
  explicit TPick_Answerer(std::vector<int32_t> Answers) : Pending(std::move(Answers)) {
    QObject::connect(&Poll, &QTimer::timeout, [this] {
      if (Pending.empty()) return;
      T* Dialog = Showing<T>();
      if (!Dialog) return;
      Modes.push_back(Mode_Of(*Dialog));
      std::vector<int32_t> Ids;
      for (int32_t I = 1; I <= Dialog->Get_Items().Count(); ++I) Ids.push_back(Dialog->Get_Items().Get(I));
      Listed.push_back(Ids);
      const int32_t Answer = Pending.front();
      Pending.erase(Pending.begin());
      Pick_Id(*Dialog, Answer);
    });
    Poll.start(5);
  }
  TPick_Answerer(const TPick_Answerer&) = delete;
  TPick_Answerer& operator=(const TPick_Answerer&) = delete;

  std::vector<int32_t> Modes;               // of each dialog answered (select-anything only)
  std::vector<std::vector<int32_t>> Listed;  // its ids, in list order

private:
  std::vector<int32_t> Pending;
  QTimer Poll;
};

// While it lives, each form of type T that shows is handed to Act and
// closed (the reports a right click opens).
template <typename T>
class TClose_Showing {
public:
  explicit TClose_Showing(std::function<void(T&)> Act) : Act_(std::move(Act)) {
    QObject::connect(&Poll, &QTimer::timeout, [this] {
      if (T* Form = Showing<T>()) {
        Act_(*Form);
        Form->close();
      }
    });
    Poll.start(5);
  }
  TClose_Showing(const TClose_Showing&) = delete;
  TClose_Showing& operator=(const TClose_Showing&) = delete;

private:
  std::function<void(T&)> Act_;
  QTimer Poll;
};

}  // namespace Ui_Test
