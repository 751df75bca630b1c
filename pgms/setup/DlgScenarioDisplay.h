#pragma once
// The pages of a scenario's (or the tutorial's) text: a title, an optional
// picture, the paragraphs, "Page n of m", and Previous / Close / Next
// buttons that move within the page's series. Pages are the loaded
// scenario text's records, 1 to the page count in file order.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/Forms.h"

class QKeyEvent;
class TOrqStringList;
class TOrqTextButtons;

class TDlg_Scenario_Display : public TForm {
public:
  enum : int32_t { Id_Close = 1, Id_Next = 2, Id_Previous = 3 };

  explicit TDlg_Scenario_Display(QWidget* Owner);  // FormCreate
  ~TDlg_Scenario_Display() override;

  // Page N, 1 to the page count.
  void Show_Page(int32_t N);
  int32_t Get_Page() const { return Current_Page; }

  void Button_Click(int32_t Id);
  void Update_Buttons();

  // "Page " + the page's place in its series + " of " + the series' count.
  std::string Get_Page_Count_Text() const;
  const std::string& Get_Page_Title() const { return Page_Title; }
  const TBitmap* Get_Page_Picture() const { return Page_Picture.get(); }
  TOrqStringList& Get_Text_Lines() const { return *Text_Lines; }
  TOrqTextButtons& Get_Page_Buttons() const { return *Page_Buttons; }

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  int32_t Current_Page = 0;
  int32_t Series_Page_Count = 0;
  std::string Page_Title;
  std::unique_ptr<TBitmap> Page_Picture;
  TOrqStringList* Text_Lines = nullptr;
  TOrqTextButtons* Page_Buttons = nullptr;
};

// Over Owner, modal, opened on page Page; the page the player left on.
uint16_t Show_Scenario_Display_Dialog(QWidget* Owner, uint16_t Page);
