#pragma once
// A small modal dialog that puts a list of named items into a new order:
// research projects, intelligence projects, a construction queue, the
// stratagem list. The caller hands in the names with one id each
// (Set_Items), shows it modally, and when Ok_Pressed is set reads the
// reordered ids back (Get_Items) and applies the new order itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Lists.h"
#include "platform/Forms.h"

class TOrqOptionList;
class TOrqTextButtons;

class TDlg_Base_Order_List : public TForm {
public:
  // The button ids.
  enum : int32_t { Ok_Id = 1, Cancel_Id = 2, Up_Id = 3, Down_Id = 4, Top_Id = 5, Bottom_Id = 6 };

  explicit TDlg_Base_Order_List(QWidget* Owner);
  ~TDlg_Base_Order_List() override;

  // Names (0-based) and ids (1-based) at the same positions.
  void Set_Items(const std::vector<std::string>& Names, const TWordList& Ids, const std::string& Title);
  void Get_Items(std::vector<std::string>& Names, TWordList& Ids) const;

  void Button_Click(int32_t Id);
  void Move_Item_Up(int32_t N);
  void Move_Item_Down(int32_t N);

  TOrqOptionList* Get_Option_List() const { return Option_List; }
  TOrqTextButtons* Get_Buttons() const { return Buttons; }
  const std::string& Get_Title() const { return Title; }

  bool Ok_Pressed = false;

protected:
  // Escape closes the window as its Cancel (Close) button does.
  void keyPressEvent(QKeyEvent* Event) override;
  void Paint() override;
  void Form_Close() override;

private:
  void Swap_Items(int32_t A, int32_t B);
  void Keep_Visible(int32_t N);

  TOrqOptionList* Option_List = nullptr;
  TOrqTextButtons* Buttons = nullptr;
  TWordList Ids;
  std::vector<std::string> Names;
  std::string Title = "Order List";
  bool Busy = false;
};

// Puts a list into the order the dialog handed back, in place, by swaps:
// entry i of Old_Positions (1-based positions) names the old position of
// the item wanted at position i; Swap(a, b) exchanges two positions.
void Apply_Order_By_Swaps(std::vector<int32_t> Old_Positions, const std::function<void(int32_t, int32_t)>& Swap);

// The order dialog over the names of positions 1..n under the title; on
// OK the new order is applied by Swap (as Apply_Order_By_Swaps) and true
// comes back, on Cancel nothing changes.
bool Reorder_By_Dialog(QWidget* Owner, const std::vector<std::string>& Names, const std::string& Title,
                       const std::function<void(int32_t, int32_t)>& Swap);
