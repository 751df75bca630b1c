#pragma once
// A quick-start game of the shipped rules that `orq` shows in its real main
// window offscreen, reached through the start menu's "Quick Start" with the
// first empire offered, and the player's hands in it: a click on an object,
// a press on an order button, every message box read and answered Yes.
#include <gtest/gtest.h>

#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
#include "platform/SettingsStore.h"
#include "setup/DlgPickEmpire.h"
#include "source_music/DSMixer.h"

namespace Quick_Start_Test {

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

class Quick_Start_Game : public ::testing::Test {
protected:
  void SetUp() override {
    TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });  // silent
    Setup_Test::Link_Program_Folder(Folder);
    Folder.Make_Folder("savegame");
    Saved_Store = Get_Settings_Store_Folder();
    Set_Settings_Store_Folder(Folder.Path() + "store");
  }
  void TearDown() override {
    TDSMixer::Set_Device_Opener(nullptr);
    Set_Settings_Store_Folder(Saved_Store);
    Set_Program_Arguments(std::vector<std::string>{"orq_ui_tests"});
    Set_Screen_Size(1024, 768);
    Reset_Interface_Hooks();
    Setup_Test::Clear_World();
    Path_Settings.reset();
    Game_Settings.reset();
  }

  // `orq` from its start menu's "Quick Start" with the first empire
  // offered; Look sees the game shown. True when it ran.
  bool Play_Quick_Start(const std::function<void(TFrm_Tactical&)>& Look) {
    Set_Program_Arguments(std::vector<std::string>{"orq"});
    Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
    Setup_Test::Choose_In_Start_Menu(TDlg_Start_Menu::Btn_Quick_Start);
    Ui_Test::When_Showing<TDlg_Pick_Empire>([](TDlg_Pick_Empire* Picker) {
      const TRect R = Picker->Slot_Rect(1);
      Setup_Test::Click(Picker, R.Left + 40, R.Top + 40);
      Setup_Test::Click_Button(Picker->Get_Accept_Buttons(), 1, 1);
    });
    int32_t Exit_Code = -1;
    const bool Looked = Ui_Test::Look_When_Game_Shows([this] { return Program_Main(Folder.Path()); }, Look, Exit_Code);
    EXPECT_EQ(Exit_Code, 0);
    return Looked;
  }

  // A click on the object's sector of the system view; in a crowded
  // sector, then on its row of the sector list.
  static void Select_Object(TFrm_Tactical& Main, const TSpace_Object& Object) {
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

  // A click on a sector of the current system's view.
  static void Click_Sector(TFrm_Tactical& Main, uint8_t Sector) {
    const TGame_Settings& S = *Game_Settings;
    const int32_t X = S.System_View_Left + S.System_View_Margin_X + (Sector % 13) * S.Sector_Cell_Width +
                      S.Sector_Cell_Width / 2;
    const int32_t Y = S.System_View_Top + S.System_View_Margin_Y + (Sector / 13) * S.Sector_Cell_Height +
                      S.Sector_Cell_Height / 2;
    Main.Form_Mouse_Down(TMouse_Button::Left, TShiftState{}, X, Y);
  }

  // The order's button of the window's order grid, pressed.
  static void Press_Order(TFrm_Tactical& Main, int32_t Order) {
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

  TScoped_Interface_Hooks Saved_Hooks;
  TScoped_Start_Up_Links Saved_Start_Up;
  TTemp_Folder Folder;
  std::string Saved_Store;
};

}  // namespace Quick_Start_Test
