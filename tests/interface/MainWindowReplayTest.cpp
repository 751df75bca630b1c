// The movement replay in the real main window, offscreen: a simultaneous
// turn is processed by the host, and last turn's game is replayed over the
// present one through the window's own keys and orders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "platform/Files.h"
#include "interface/MainCommands.h"
#include "interface/MainWindowWorld.h"
#include "interface/MovementReplay.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/TacticalCommands.h"
#include "interface/UiTestSupport.h"
#include "empires/EmpireOptions.h"
#include "platform/Forms.h"
#include "turns/PhaseLog.h"
#include "galaxy/SystemList.h"
#include "platform/TempFolder.h"
#include "turns/EndTurn.h"
#include "turns/GameFiles.h"

namespace {

using main_window_test::Main_Window_World;


class Main_Window_Replay : public Main_Window_World {
protected:
  void SetUp() override {
    Main_Window_World::SetUp();
    Systems(2);
    Game_Options().Simultaneous_Movement = true;
    Game_Options().Turn_Based_Movement = false;
    Game_Options().Play_Style = 2;
    Game_Options().Save_Folder = Temp.Path();
    // The temp folder of the program folder is shared by the test processes.
    Game_Options().Game_File_Name = "Trail" + std::to_string(getpid());
    Game_Date = 24000;
  }
  void TearDown() override {
    Phase_Replay.reset();
    const std::string Own = "trail" + std::to_string(getpid()) + "_";
    std::error_code Ignored;
    for (const auto& Entry : std::filesystem::directory_iterator(Disk_Path(Path_Settings->Get_Temp_Folder()), Ignored))
      if (Lower_Case(Entry.path().filename().string()).rfind(Own, 0) == 0) std::filesystem::remove(Entry.path(), Ignored);
    Main_Window_World::TearDown();
  }

  // Last turn's game as the player keeps it (the temp folder's copy) and
  // the movement log of its turn: ship A flies 40 -> 44 on days 1-4, ship
  // B is destroyed on day 12, ship C founds a colony on day 20 and A turns
  // back to 43 on day 30. The world is then put where the turn left it,
  // as the player loads the next game.
  void Play_The_Turn() {
    TShip& A = Frigate(1, 1, 40);
    TShip& B = Frigate(1, 1, 100);
    TShip& C = Frigate(1, 1, 120);
    Ship_A = A.Id;
    Ship_B = B.Id;
    Ship_C = C.Id;
    TPlanet Draft;
    Draft.Set_Planet(1, "Quell", {10, 10, 10}, 1.0);
    Draft.Set_Location(1, 121);
    Planet = Space_Object_List().Add_Object(Draft, true);
    System_List().Update_All_Systems();
    std::string Last = TPhase_Replay::Temp_Last_Turn_File();
    ASSERT_TRUE(Save_Game(false, false, Last, false));
    ++Game_Date;  // the host writes the log in the next turn's date
    {
      TPhase_Log Log;
      Log.Open_For_Writing(TPhase_Replay::Log_File());
      for (uint8_t Day = 1; Day <= 4; ++Day) {
        Log.Set_Day(Day);
        Log.Write_Move(Ship_A, 1, static_cast<uint8_t>(40 + Day));
      }
      Log.Set_Day(12);
      Log.Write_Destroyed(Ship_B);
      Log.Set_Day(20);
      Log.Write_Colonize(Ship_C, Planet);
      Log.Set_Day(30);
      Log.Write_Move(Ship_A, 1, 43);
      Log.Close();
    }
    Space_Object_List().Get_Object(Ship_A)->Set_Location(1, 43);
    Space_Object_List().Remove_Object(Ship_B);
    TSpace_Object& World = *Space_Object_List().Get_Object(Planet);
    TPlanet_Owner Colony(&World);
    Colony.Set_Up_Colony(1, 10, "", false);
    World.Create_Colony(Colony);
    Space_Object_List().Remove_Object(Ship_C);
    System_List().Update_All_Systems();
    Current_Player = 1;
    Current_System = 1;
    Current_Sector = 0;
    Main->Set_Has_Game(true);
    Main->Set_Map_Hidden(false);
    Main->Enable_Command_Panels();
  }
  static bool Present(uint16_t Id) {
    const TSpace_Object* X = Space_Object_List().Get_Object(Id);
    return X && !X->Is_Unused();
  }
  static uint8_t Sector_Of(uint16_t Id) { return Space_Object_List().Get_Object(Id)->Sector; }
  static bool Colonised(uint16_t Id) { return Space_Object_List().Get_Object(Id)->Is_Colonized(); }
  void Ctrl(char Key) { Main->Key_To_Hotkey(Key, Key_Flag_Ctrl); }
  static int32_t Asked(const std::string& Title) {
    int32_t N = 0;
    for (const TRecorded_Message& Q : Headless_Interface_Log().Questions) N += Q.Title == Title;
    return N;
  }
  // The movement log replaced by one of these records, all on day 1.
  static void Write_Log(const std::vector<TPhase_Log_Record>& Records) {
    TPhase_Log Log;
    Log.Open_For_Writing(TPhase_Replay::Log_File());
    for (const TPhase_Log_Record& R : Records) {
      Log.Set_Day(R.Day);
      Log.Write_Move(R.Object_Id, R.System, R.Sector);
    }
    Log.Close();
  }

  // The present game as the window plays it: date, player, view and every
  // object's place, owner and colony. (A saved file is no measure: a load
  // and a save of the same game do not give the same bytes.)
  static std::string Present_Game() {
    std::string Text = std::to_string(Game_Date) + " p" + std::to_string(Current_Player) + " s" +
                       std::to_string(Current_System) + " n" + std::to_string(Game_Options().Game_File_Name.size());
    for (const TSpace_Object* X : Space_Object_List().Objects())
      if (X && !X->Is_Unused())
        Text += " " + std::to_string(X->Id) + ":" + std::to_string(X->System) + "/" + std::to_string(X->Sector) + "o" +
                std::to_string(X->Get_Owner()) + (X->Is_Colonized() ? "c" : "");
    return Text;
  }

  TTemp_Folder Temp;
  uint16_t Ship_A = 0, Ship_B = 0, Ship_C = 0, Planet = 0;
};

// The 31 presses of Ctrl+I: day 0, days 1-30, the present game back; the
// ship destroyed on day 12 goes at step 12, the colony comes at step 20.
TEST_F(Main_Window_Replay, CtrlIStepsThroughTheDaysAndBringsThePresentBack) {
  Play_The_Turn();
  const std::string Before = Present_Game();
  Ctrl('I');
  ASSERT_NE(Phase_Replay, nullptr);
  EXPECT_EQ(Movement_Replay_Text(), "Day 0");
  EXPECT_EQ(Sector_Of(Ship_A), 40);
  EXPECT_TRUE(Present(Ship_B));
  EXPECT_FALSE(Colonised(Planet));
  for (int32_t Press = 2; Press <= 30; ++Press) {
    Ctrl('I');
    ASSERT_NE(Phase_Replay, nullptr) << Press;
    const int32_t Day = Press - 1;
    EXPECT_EQ(Phase_Replay->Get_Day(), Day);
    // While steps remain the command panels stay disabled.
    EXPECT_TRUE(Main->Get_Command_Buttons()->Get_Button_Disabled(6, 2)) << Day;
    EXPECT_EQ(Sector_Of(Ship_A), 40 + std::min(Day, 4)) << Day;
    EXPECT_EQ(Present(Ship_B), Day < 12) << Day;
    EXPECT_EQ(Colonised(Planet), Day >= 20) << Day;
    EXPECT_EQ(Present(Ship_C), Day < 20) << Day;
  }
  Ctrl('I');  // day 30 exhausts the log
  EXPECT_EQ(Phase_Replay, nullptr);
  EXPECT_EQ(Sector_Of(Ship_A), 43);
  EXPECT_EQ(Current_Sector, 0);
  EXPECT_EQ(Present_Game(), Before);
  Ctrl('I');  // the next press starts again
  ASSERT_NE(Phase_Replay, nullptr);
  EXPECT_EQ(Phase_Replay->Get_Day(), 0);
}

// A played replay runs every day and brings the present game back; F12
// pressed while its days run does nothing.
TEST_F(Main_Window_Replay, CtrlPPlaysEveryDayAndIgnoresF12MeanwhileUnlikeBefore) {
  Play_The_Turn();
  Empires()[1]->Options->Confirm_End_Turn = true;
  const std::string Before = Present_Game();
  Headless_Interface_Log().Clear();
  Post_Window_Message(Main, Msg_Hotkey, VK_F1 + 11, 0);
  Ctrl('P');
  QApplication::processEvents();
  EXPECT_EQ(Asked("Confirm End Turn"), 0);
  EXPECT_EQ(Phase_Replay, nullptr);
  EXPECT_EQ(Present_Game(), Before);
  EXPECT_EQ(Current_Sector, 0);
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
  // Without a replay running the same key asks (and No keeps the turn).
  Post_Window_Message(Main, Msg_Hotkey, VK_F1 + 11, 0);
  QApplication::processEvents();
  EXPECT_EQ(Asked("Confirm End Turn"), 1);
}

// Whichever way a replay ends, the status line shows the present turn's
// date and stores, not last turn's.
TEST_F(Main_Window_Replay, TheStatusLineShowsThePresentTurnOnceTheReplayEnds) {
  Play_The_Turn();
  // Shown, the window paints while the replay lets the events run.
  Main->show();
  QApplication::processEvents();
  const TGame_Settings& S = *Game_Settings;
  // The date and the stores (the flag before them is the test world's
  // own, drawn afresh by each load).
  const TRect Status = Bounds(S.Status_Line_Left + 380, S.Status_Line_Top, S.Status_Line_Width - 30 - 380,
                              S.Status_Line_Height);
  const QRect Status_Area(Status.Left, Status.Top, Status.Width(), Status.Height());
  // A paint of the window draws all of it into its picture but puts only
  // the part asked for on the screen: the screen is what counts.
  const auto Status_Shown = [&] { return Ui_Test::On_Screen(*Main, Status_Area); };
  const auto Status_Drawn_Now = [&] {
    Main->Draw_Frame();
    Main->repaint();
    return Status_Shown();
  };
  struct TCase {
    const char* Name;
    std::function<void()> Replay;
  };
  const TCase Cases[] = {
      {"played", [&] { Ctrl('P'); }},
      {"stepped to its end", [&] {
         for (int32_t Press = 0; Press < 31; ++Press) Ctrl('I');
       }},
      {"stepped, then ended by a new start", [&] {
         Ctrl('I');
         Ctrl('I');
         Main->End_Replay();
       }},
      {"following every ship", [&] { Ctrl('U'); }},
  };
  // While last turn is loaded the whole window is painted once, as when
  // another window over it goes away.
  QTimer Expose;
  QObject::connect(&Expose, &QTimer::timeout, [&] {
    if (Phase_Replay && Phase_Replay->Is_Running()) Main->repaint();
  });
  Expose.start(0);
  for (const TCase& C : Cases) {
    // Last turn's game was saved with other stores.
    Empires()[1]->Stored_Amounts[1] = 27110;
    const QImage Present = Status_Drawn_Now();
    C.Replay();
    EXPECT_EQ(Phase_Replay, nullptr) << C.Name;
    EXPECT_EQ(Game_Date, 24001) << C.Name;
    EXPECT_EQ(Empires()[1]->Stored_Amounts[1], 27110) << C.Name;
    EXPECT_TRUE(Status_Shown() == Present) << C.Name << ": the status line shows another turn";
    EXPECT_TRUE(Status_Shown() == Status_Drawn_Now()) << C.Name;
  }
}

// F12, a save or an order during a stepped replay acts on the present game:
// the replay ends first. The replay orders 53-56 do not end it.
TEST_F(Main_Window_Replay, CommandsDuringASteppedReplayBringThePresentBackFirst) {
  Play_The_Turn();
  Empires()[1]->Options->Confirm_End_Turn = true;
  const std::string Before = Present_Game();
  Ctrl('O');
  Ctrl('I');
  Ctrl('I');
  ASSERT_NE(Phase_Replay, nullptr);
  EXPECT_EQ(Sector_Of(Ship_A), 42);
  Main->Run_Tactical_Command(Order_Play_Log_Stepped, 0);
  ASSERT_NE(Phase_Replay, nullptr);
  EXPECT_EQ(Sector_Of(Ship_A), 43);
  Headless_Interface_Log().Clear();
  Main->Key_To_Hotkey(VK_F1 + 11, 0);
  EXPECT_EQ(Phase_Replay, nullptr);
  EXPECT_EQ(Asked("Confirm End Turn"), 1);
  EXPECT_EQ(Present_Game(), Before);

  Ctrl('I');
  Ctrl('I');
  Main->Run_Tactical_Command(Order_Clear_Orders, 0);
  EXPECT_EQ(Phase_Replay, nullptr);
  EXPECT_EQ(Present_Game(), Before);
}

// A log cut inside a record raises its read error; the present game is back
// before it is reported, and no replay is left waiting.
TEST_F(Main_Window_Replay, ACutLogLeavesThePresentGameInPlay) {
  Play_The_Turn();
  const std::string Before = Present_Game();
  const std::string Log = Disk_Path(TPhase_Replay::Log_File());
  std::filesystem::resize_file(Log, std::filesystem::file_size(Log) - 4);
  EXPECT_ANY_THROW(Ctrl('P'));
  EXPECT_EQ(Phase_Replay, nullptr);
  EXPECT_EQ(Present_Game(), Before);
  EXPECT_FALSE(Main->Is_Replay_Busy());
  // Stepped, the error comes at the day it reaches.
  Ctrl('I');
  ASSERT_NE(Phase_Replay, nullptr);
  bool Thrown = false;
  for (int32_t Press = 0; Press < 31 && Phase_Replay && !Thrown; ++Press) {
    try {
      Ctrl('I');
    } catch (const std::exception&) {
      Thrown = true;
    }
  }
  EXPECT_TRUE(Thrown);
  EXPECT_EQ(Phase_Replay, nullptr);
  EXPECT_EQ(Present_Game(), Before);
}

// Records naming a system outside the galaxy or a sector past the grid are
// passed over; the good one after them still moves the ship.
TEST_F(Main_Window_Replay, RecordsOutsideTheGalaxyArePassedOver) {
  Play_The_Turn();
  Write_Log({{Phase_Log_Move, 1, Ship_A, 99, 3, 0}, {Phase_Log_Move, 1, Ship_A, 0, 3, 0},
             {Phase_Log_Move, 1, Ship_A, 1, 200, 0}, {Phase_Log_Move, 2, Ship_A, 2, 7, 0}});
  Ctrl('I');
  Ctrl('I');
  ASSERT_NE(Phase_Replay, nullptr);
  EXPECT_EQ(Space_Object_List().Get_Object(Ship_A)->System, 1);
  EXPECT_EQ(Sector_Of(Ship_A), 40);
  Ctrl('I');
  // Day 2 exhausts the log: the present game is back.
  EXPECT_EQ(Phase_Replay, nullptr);
  EXPECT_EQ(Sector_Of(Ship_A), 43);
}

// A record of an earlier day after a later one is applied late instead of
// stopping every later day; one of a day past 30 is passed over, so the
// log still ends and the present game comes back.
TEST_F(Main_Window_Replay, OutOfOrderAndOutOfRangeDaysDoNotStallTheReplay) {
  Play_The_Turn();
  const std::string Before = Present_Game();
  Write_Log({{Phase_Log_Move, 5, Ship_A, 1, 41, 0}, {Phase_Log_Move, 3, Ship_A, 1, 42, 0},
             {Phase_Log_Move, 200, Ship_A, 1, 60, 0}, {Phase_Log_Move, 6, Ship_A, 1, 44, 0}});
  Ctrl('O');
  for (int32_t Day = 1; Day <= 4; ++Day) Ctrl('I');
  EXPECT_EQ(Sector_Of(Ship_A), 40);
  Ctrl('I');  // day 5, and the day-3 record behind it
  EXPECT_EQ(Sector_Of(Ship_A), 42);
  Ctrl('I');  // day 6 exhausts the log
  EXPECT_EQ(Phase_Replay, nullptr);
  EXPECT_EQ(Present_Game(), Before);
  Ctrl('P');
  EXPECT_EQ(Phase_Replay, nullptr);
  EXPECT_EQ(Present_Game(), Before);
}

// Following every own ship leaves the last followed ship's sector selected
// and the present game in play; a game without last turn's file has no
// replay.
TEST_F(Main_Window_Replay, CtrlUFollowsTheShipsAndAMissingLastTurnIsUnavailable) {
  Play_The_Turn();
  const std::string Before = Present_Game();
  Ctrl('U');
  EXPECT_EQ(Phase_Replay, nullptr);
  EXPECT_EQ(Present_Game(), Before);
  EXPECT_EQ(Current_Sector, 43);

  std::filesystem::remove(Disk_Path(TPhase_Replay::Temp_Last_Turn_File()));
  Headless_Interface_Log().Clear();
  for (const char Key : {'P', 'O', 'I', 'U'}) {
    Ctrl(Key);
    EXPECT_EQ(Phase_Replay, nullptr) << Key;
    EXPECT_EQ(Present_Game(), Before) << Key;
  }
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 4u);
  EXPECT_EQ(Headless_Interface_Log().Messages.front().Text, "The movement log replay is unavailable.");
}

// The day caption over a replayed system, in both layouts.
class Replay_Screens : public Main_Window_Replay, public ::testing::WithParamInterface<bool> {
protected:
  bool Large() const override { return GetParam(); }
};

TEST_P(Replay_Screens, TheSystemViewShowsTheReplayDay) {
  Play_The_Turn();
  Ctrl('O');
  for (int32_t Day = 1; Day <= 3; ++Day) Ctrl('I');
  ASSERT_NE(Phase_Replay, nullptr);
  EXPECT_EQ(Movement_Replay_Text(), "Day 3");
  // The fixture's ships have no pictures: the selection marks ship A.
  Current_Sector = Sector_Of(Ship_A);
  Main->Draw_System_View();
  Keep_Screenshot(std::string("replay_day_") + (GetParam() ? "1024" : "800") + ".png");
  Main->End_Replay();
}

INSTANTIATE_TEST_SUITE_P(Layouts, Replay_Screens, ::testing::Bool());

}  // namespace
