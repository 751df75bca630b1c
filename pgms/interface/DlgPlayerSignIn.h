#pragma once
// The sign-in window of a simultaneous game: the person at the machine picks
// his empire, or the Game Master, from a list and types the password. The
// window shows and drives a TPlayer_Sign_In (turns/SignIn.h), which decides;
// the one who signed in stays in it when the window closes.
#include <cstdint>
#include <string>

#include "platform/Forms.h"

class TOrqEditBox;
class TOrqGroupList;
class TOrqHeader;
class TOrqTextButtons;
class TBitmap;
class TPlayer_Sign_In;

class TDlg_Player_Sign_In : public TForm {
public:
  static constexpr int32_t Width = 400;
  static constexpr int32_t Height = 500;
  static constexpr int32_t Row_Height = 20;
  static constexpr TColour Password_Caption_Colour = 16752509;

  TDlg_Player_Sign_In(TPlayer_Sign_In& Model, QWidget* Owner = nullptr);
  ~TDlg_Player_Sign_In() override;

  // The empires only, the first selected.
  void Players_Only();
  bool Signed_In() const;
  // The selected player, 0 for the Game Master or nothing selected.
  uint8_t Get_Selected_Player() const;
  // The login test over the typed password; closes the window on success.
  void Try_Login();

  void Button_Click(int32_t Id);
  // Key codes as Qt gives them: Enter (13 on the class library) logs in.
  void FormKeyDown(int32_t Key);

  TOrqGroupList* Get_List() const { return List; }
  TOrqHeader* Get_Header() const { return Header; }
  TOrqEditBox* Get_Password_Box() const { return Password_Box; }
  TOrqTextButtons* Get_Buttons() const { return Buttons; }

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void Fill_List();
  void Draw_Item(TBitmap& Row, int32_t Id);

  TPlayer_Sign_In& Model;
  TOrqGroupList* List = nullptr;
  TOrqHeader* Header = nullptr;
  TOrqEditBox* Password_Box = nullptr;
  TOrqTextButtons* Buttons = nullptr;
};

// Puts the window into the engine's hook table (Show_Sign_In).
void Install_Sign_In_Hook();
