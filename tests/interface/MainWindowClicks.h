#pragma once
// The road tests that play in `orq`'s real main window: the quick start
// that opens a game there, an object selected on the system view, an order
// button pressed, the player's homeworld to do it on, the message boxes
// answered, and a window nobody answers failing the road.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "empires/Empire.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/RandomizeSeed.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/DlgMessageBox.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/MainWindowTestSupport.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/ProgramMain.h"
#include "interface/ReportOverlay.h"
#include "interface/TacticalCommands.h"
#include "platform/Files.h"
#include "setup/DlgPickEmpire.h"
#include "turns/MovementOrders.h"

namespace Main_Window_Clicks {

inline constexpr uint32_t Quick_Start_Seed = 20261215u;

// Every message box that shows is read and closed; a question is
// answered Yes.
class TMessage_Closer {
public:
  TMessage_Closer() {
    QObject::connect(&Poll, &QTimer::timeout, [this] {
      if (TDlg_MessageBox* Box = Ui_Test::Showing<TDlg_MessageBox>()) {
        Said.push_back(Box->Get_Box_Title() + ": " + Box->Get_Message());
        Ui_Test::Key(Box, Qt::Key_Y);
        if (Box->isVisible()) Box->close();
      }
    });
    Poll.start(5);
  }
  std::vector<std::string> Said;

private:
  QTimer Poll;
};

// A window that waits for an answer the road does not give fails the test
// and is closed once it has waited far longer than any answer takes, so
// that a road meeting a window it did not expect fails instead of never
// returning.
class TUnanswered_Window_Watch {
public:
  explicit TUnanswered_Window_Watch(int32_t Seconds = 90) : Limit_Ms(Seconds * 1000) {
    QObject::connect(&Poll, &QTimer::timeout, [this] {
      QWidget* Modal = QApplication::activeModalWidget();
      if (Modal != Watched.data()) {
        Watched = Modal;
        Waited.restart();
      } else if (Modal && Waited.elapsed() > Limit_Ms) {
        ADD_FAILURE() << "a window (" << typeid(*Modal).name() << " \"" << Modal->windowTitle().toStdString()
                      << "\") was left unanswered";
        Modal->close();
        Waited.restart();
      }
    });
    Waited.start();
    Poll.start(250);
  }
  TUnanswered_Window_Watch(const TUnanswered_Window_Watch&) = delete;
  TUnanswered_Window_Watch& operator=(const TUnanswered_Window_Watch&) = delete;

private:
  qint64 Limit_Ms;
  QPointer<QWidget> Watched;
  QElapsedTimer Waited;
  QTimer Poll;
};

// `orq` over the program folder from its start menu's "Quick Start" with
// the first empire offered; Look sees the game shown. True when it ran.
inline bool Play_Quick_Start(const std::string& Folder, const std::function<void(TFrm_Tactical&)>& Look) {
  Set_Program_Arguments(std::vector<std::string>{"orq"});
  Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
  // One galaxy every run: the program seeds from the clock when it starts
  // and again when it generates the galaxy, and a road that depends on the
  // galaxy must not pass only sometimes.
  struct TFixed_Seed {
    TFixed_Seed() { Set_Randomize_Seed(Quick_Start_Seed); }
    ~TFixed_Seed() { Set_Randomize_Seed(std::nullopt); }
  } Fixed_Seed;
  Setup_Test::When_Start_Menu_Exists([](TDlg_Start_Menu& Menu) {
    Menu.FormMouseDown();
    Random_State = Quick_Start_Seed;
    Menu.Button_Click(TDlg_Start_Menu::Btn_Quick_Start);
  });
  Ui_Test::When_Showing<TDlg_Pick_Empire>([](TDlg_Pick_Empire* Picker) {
    const TRect R = Picker->Slot_Rect(1);
    Setup_Test::Click(Picker, R.Left + 40, R.Top + 40);
    Setup_Test::Click_Button(Picker->Get_Accept_Buttons(), 1, 1);
  });
  TUnanswered_Window_Watch Watch;
  int32_t Exit_Code = -1;
  const bool Looked = Ui_Test::Look_When_Game_Shows([&Folder] { return Program_Main(Folder); }, Look, Exit_Code);
  EXPECT_EQ(Exit_Code, 0);
  return Looked;
}

// The player's homeworld: his colony in his home system with a space yard.
inline TSpace_Object* Homeworld(uint8_t Player) {
  const TEmpire* Empire = Empires().Get(Player);
  for (TSpace_Object* X : Space_Object_List().Objects())
    if (!X->Is_Unused() && X->Is_Colonized() && X->Get_Owner() == Player && X->System == Empire->Home_System &&
        X->Can_Queue_Ships())
      return X;
  return nullptr;
}

// A click on a sector of the current system's view.
inline void Click_Sector(TFrm_Tactical& Main, uint8_t Sector) {
  const TGame_Settings& S = *Game_Settings;
  const int32_t X =
      S.System_View_Left + S.System_View_Margin_X + (Sector % 13) * S.Sector_Cell_Width + S.Sector_Cell_Width / 2;
  const int32_t Y =
      S.System_View_Top + S.System_View_Margin_Y + (Sector / 13) * S.Sector_Cell_Height + S.Sector_Cell_Height / 2;
  Main.Form_Mouse_Down(TMouse_Button::Left, TShiftState{}, X, Y);
}

// The systems the player's route from (From, Sector) to (To, To_Sector)
// passes through, the start left out and the target last; empty when there
// is none.
inline std::vector<uint8_t> Route_Systems(uint8_t From, uint8_t Sector, uint8_t To, uint8_t To_Sector,
                                          uint8_t Player) {
  TWordList Systems, Sectors;
  const uint32_t Answer = Find_Warp_Route(From, To, Sector, false, false, &Systems, &Sectors, Player, true, To_Sector);
  std::vector<uint8_t> Out;
  if (Route_Sector(Answer) == No_Sector) return Out;
  for (int32_t N = 1; N <= Systems.Count(); ++N)
    if (Systems.Get(N) != From) Out.push_back(static_cast<uint8_t>(Systems.Get(N)));
  if (Out.empty() || Out.back() != To) Out.push_back(To);
  return Out;
}

// A click on the object's sector of the system view; in a crowded
// sector, then on its row of the sector list.
inline void Select_Object(TFrm_Tactical& Main, const TSpace_Object& Object) {
  Current_System = Object.System;
  Main.Draw_System_View();
  Click_Sector(Main, Object.Sector);
  if (Get_Overlay_Object_Id() != Object.Id) {
    const int32_t Row = Main.Get_Sector_Object_Ids().Index_Of(Object.Id);
    ASSERT_GT(Row, 0);
    Dialog_Test::Click_List_Row(*Main.Get_Sector_List(), Row - 1);
  }
  ASSERT_EQ(Get_Overlay_Object_Id(), Object.Id);
}

// The order's button of the window's order grid, pressed.
inline void Press_Order(TFrm_Tactical& Main, int32_t Order) {
  TOrqBitmapGridPanel& Grid = *Main.Get_Order_Buttons();
  for (int32_t Page = 0; Page < 10; ++Page) {
    for (int32_t Col = 1; Col <= Grid.GetPanelButtonWidth(); ++Col)
      for (int32_t Row = 1; Row <= Grid.GetPanelButtonHeight(); ++Row)
        if (Order_Of_Picture(Grid.Get_Cell_Id(Col, Row)) == Order) {
          ASSERT_FALSE(Grid.Get_Cell_Disabled(Col, Row)) << "order " << Order << " is not offered";
          const int32_t X = 16 + (Col - 1) * 34 + 10, Y = (Row - 1) * 34 + 10;
          Grid.MouseDown(TMouse_Button::Left, X, Y);
          Grid.MouseUp(TMouse_Button::Left, X, Y);
          return;
        }
    Main.Order_Arrow_Down(false, true);
  }
  FAIL() << "order " << Order << " is not in the grid";
}

}  // namespace Main_Window_Clicks
