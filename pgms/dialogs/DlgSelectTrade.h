#pragma once
// The two windows around the packages of diplomatic messages: the trade
// dialog shows what the sender gives and what it wants, each grouped by
// item kind, and lets the sender change either side in the package dialog
// (or, view only, shows a received trade offer); the package report shows
// the items of one received package (a gift, a tribute, a demand's
// package). Both change nothing but the packages they are given.
#include <cstdint>
#include <string>

#include "interface/DlgBaseMain.h"
#include "platform/Forms.h"

class TMessage_Package;
class TOrqGroupList;
class TOrqTextButtons;
class TBitmap;

// Fills a list with the package's items grouped under their kind names:
// headings in alphabetical order, items of a kind in package order. The
// list's ids are package positions.
void Fill_Package_List(TOrqGroupList& List, const TMessage_Package& Package);
// Draws the item at a position as the package words it (white, at (10, -2)).
void Draw_Package_Item(TBitmap& Bitmap, const TMessage_Package& Package, int32_t Position);

class TDlg_Select_Trade : public TDlg_Base_Main {
public:
  enum : int32_t { Change_Want_Id = 1, Change_Give_Id = 2 };

  explicit TDlg_Select_Trade(QWidget* Owner);

  // Keeps the packages (the caller owns them) and fills both lists; view
  // only: the title "View Trade" and both Change buttons disabled.
  void Setup(TMessage_Package& Want, TMessage_Package& Give, uint8_t Other, bool View_Only);

  TOrqGroupList* Get_Give_List() const { return Give_List; }
  TOrqGroupList* Get_Want_List() const { return Want_List; }

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  TMessage_Package* Want = nullptr;
  TMessage_Package* Give = nullptr;
  uint8_t Other = 0;
  bool View_Only = false;
  TOrqGroupList* Give_List = nullptr;
  TOrqGroupList* Want_List = nullptr;
};

class TDlg_Package_Report : public TForm {
public:
  static constexpr int32_t Close_Id = 1;

  explicit TDlg_Package_Report(QWidget* Owner);
  ~TDlg_Package_Report() override;

  void Set_Package(const TMessage_Package& Package);
  void Button_Click(int32_t Id);

  TOrqGroupList* Get_List() const { return List; }
  TOrqTextButtons* Get_Buttons() const { return Buttons; }

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  const TMessage_Package* Package = nullptr;
  TOrqGroupList* List = nullptr;
  TOrqTextButtons* Buttons = nullptr;
};

namespace Launch {

// Each creates its dialog over Owner (null: the application), sets it up,
// shows it modally and frees it. The packages hold the result.
void Select_Message_Package(QWidget* Owner, TMessage_Package& Package, const std::string& Caption, bool Giving,
                            uint8_t Other);
void Select_Message_Trade(QWidget* Owner, TMessage_Package& Want, TMessage_Package& Give, uint8_t Other,
                          bool View_Only);
void Show_Package_Report(QWidget* Owner, const TMessage_Package& Package);

// Fills the engine's package-dialog hooks with the three above; called at
// start-up.
void Install_Package_Dialog_Hooks();

}  // namespace Launch
