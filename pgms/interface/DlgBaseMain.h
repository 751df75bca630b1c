#pragma once
// The base of the game's large modal dialogs: a borderless black form of
// 780 x 475 client pixels with the title at the top left, a column of 14
// text buttons on the right whose last button (id 998) closes the dialog,
// a scenario button at the top right while a scenario runs, and the skinned
// frame. A subclass fills the content area left of the column (x below
// 580, y from 33 to below 468), names and enables the rows it needs and
// reacts to them through Button_Clicked, Paint_Contents and Before_Close.
#include <cstdint>
#include <string>

#include "platform/Forms.h"

class TOrqTextButtons;
class TOrqBitmapButtonPanel;
class QKeyEvent;

class TDlg_Base_Main : public TForm {
public:
  // Button ids of the column: blank rows and the closing row 14.
  static constexpr int32_t Blank_Button_Id = 999;
  static constexpr int32_t Close_Button_Id = 998;
  // The scenario button's id.
  static constexpr int32_t Scenario_Button_Id = 3;
  static constexpr int32_t Column_Rows = 14;

  explicit TDlg_Base_Main(QWidget* Owner);
  ~TDlg_Base_Main() override;

  // Also the window's caption, shown by a window manager that frames it.
  void Set_Title(const std::string& Text) {
    Title = Text;
    setWindowTitle(QString::fromStdString(Text));
  }
  const std::string& Get_Title() const { return Title; }

  // Row 1..14 of the column: id, caption, disabled and check-box flags; the
  // down state only for a check box; the tab flag, and with tab and down
  // both set the id becomes the selected tab.
  void Set_Button(int32_t Row, int32_t Id, const std::string& Caption, bool Disabled, bool Tab, bool Check,
                  bool Down);
  bool Get_Button_Down(int32_t Row) const;
  void Set_Button_Down(int32_t Row, bool Down);
  bool Get_Button_Disabled(int32_t Row) const;
  void Set_Button_Disabled(int32_t Row, bool Disabled);
  int32_t Get_Selected_Tab() const;
  void Set_Selected_Tab(int32_t Id);
  void Paint_Buttons();

  // On the large screen layout: client height = screen height - 100,
  // centred again. Called once, before showing.
  void Set_Tall();
  bool Get_Tall() const { return Tall; }

  TOrqTextButtons& Get_Buttons() const { return *Buttons; }
  TOrqBitmapButtonPanel& Get_Scenario_Button() const { return *Scenario_Button; }

  // The column's click: nothing for ids up to 0; Close (998) calls
  // Before_Close, then closes; any other id goes to Button_Clicked.
  void Button_Column_Click(int32_t Id);
  void Scenario_Button_Click(int32_t Id);
  // Esc and Enter close a dialog whose row 14 reads "Close"; Esc alone one
  // whose row 14 reads "Cancel"; without Before_Close. Subclasses that
  // handle keys themselves pass on the keys they do not use.
  void Form_Key_Down(int Key);

protected:
  virtual void Button_Clicked(int32_t Id) { (void)Id; }
  virtual void Paint_Contents() {}
  virtual void Before_Close() {}

  void Paint() override;
  void Form_Close() override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  TOrqTextButtons* Buttons = nullptr;
  std::string Title;
  bool Tall = false;
  TOrqBitmapButtonPanel* Scenario_Button = nullptr;
};
