// The stellar manipulation dialog in the real main window over the
// stellar manipulation world: which actions a ship's abilities allow, the
// confirmations, the targets it asks for (the pick pop-up, the galaxy map
// in pick mode, the planet-size pick) and what turn-based and simultaneous
// play do with the order.
#include "dialogs/DlgStellarManipulation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DlgGalaxy.h"
#include "dialogs/DlgPickObject.h"
#include "empires/EmpireOptions.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/FrmTactical.h"
#include "interface/GameBitmaps.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Screen.h"
#include "source_music/DSMixer.h"
#include "turns/StellarWorld.h"

namespace stellar_test {
namespace {

using Lines = std::vector<std::string>;

// Fixture that puts a real main window over the stellar world. SetUp swaps several globals for
// test values and TearDown puts them back. Questions and messages go into Asked and Told instead
// of opening boxes, so a test clicks an action row and then compares these lists, the ship's
// orders and whether the dialog is still visible.
class Stellar_Dialog : public Stellar_World {
protected:
  void SetUp() override {
    // The opener returns no device, so the tests do not depend on sound hardware.
    TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });
    Set_Screen_Size(1024, 768);
    Saved_Folder = Program_Folder;
    // Path_Settings is an owning pointer, so it is moved aside here and moved back in TearDown.
    Saved_Paths = std::move(Path_Settings);
    Program_Folder = Executable_Folder();
    Path_Settings = std::make_unique<TPath_Settings>();
    Saved_Machine = Machine_Options;
    Machine_Options.Play_Sounds = false;
    Main = new TFrm_Tactical();
    Stellar_World::SetUp();
    Install_Picture_Hooks();
    Path_Settings->Load_Path_File();
    for (int32_t Kind = 1; Kind <= 25; ++Kind) Game_Bitmaps->Load_Bitmap(Kind);
    Main->Set_Client_Size(Screen_Width(), Screen_Height());
    Main->Setup_Screen();
    Current_System = 1;
    Main->Set_Window_Visible(true);
    // The tests start from simultaneous play without confirmations; those that need turn-based
    // play or the question switch it on themselves.
    Game_Options().Turn_Based_Movement = false;
    Empires()[1]->Options->Confirm_Stellar_Manipulation = false;
    // Answer is read when the question comes, so a test can refuse one click and accept the next
    // by changing it in between.
    Interface_Hooks().Ask_Yes_No = [this](const std::string& Title, const std::string& Text) {
      Asked.push_back(Title + ": " + Text);
      return Answer;
    };
    Interface_Hooks().Show_Ok_Message = [this](const std::string& Title, const std::string& Text) {
      Told.push_back(Title + ": " + Text);
    };
  }
  void TearDown() override {
    // The window is deleted and pending events are handled while the world it displays still
    // exists; only then is the world torn down.
    delete Main;
    Main = nullptr;
    QApplication::processEvents();
    Stellar_World::TearDown();
    Machine_Options = Saved_Machine;
    Path_Settings = std::move(Saved_Paths);
    Program_Folder = Saved_Folder;
    TDSMixer::Set_Device_Opener(nullptr);
  }

  // Enabled action buttons, as their ids.
  static std::vector<int32_t> Enabled(const TDlg_Stellar_Manipulation& Dialog) {
    std::vector<int32_t> Ids;
    for (int32_t Id = 1; Id <= TDlg_Stellar_Manipulation::Action_Count; ++Id)
      if (!Dialog.Get_Button_Disabled(Id)) Ids.push_back(Id);
    return Ids;
  }
  // Writes each order as its code, byte and word, so "60 b0 w5" is order 60 with byte 0 and word
  // 5. Orders count from 1, hence the inclusive loop.
  static Lines Orders_Of(TSpace_Object& Object) {
    Lines Result;
    for (int32_t I = 1; I <= Object.Get_Orders()->Count(); ++I) {
      const TOrder& O = *Object.Get_Orders()->Get_Order(static_cast<uint16_t>(I));
      Result.push_back(std::to_string(O.Op) + " b" + std::to_string(O.Param_Byte) + " w" + std::to_string(O.Param_Word));
    }
    return Result;
  }
  // The dialog on the ship, shown (not modal) so that closing shows.
  std::unique_ptr<TDlg_Stellar_Manipulation> Open(TSpace_Object& Ship) {
    auto Dialog = std::make_unique<TDlg_Stellar_Manipulation>(Main);
    Dialog->Set_Object(Ship.Id);
    Dialog->show();
    QApplication::processEvents();
    return Dialog;
  }

  TFrm_Tactical* Main = nullptr;
  TScoped_Interface_Hooks Saved_Hooks;
  Lines Asked;
  Lines Told;
  bool Answer = true;

private:
  std::string Saved_Folder;
  std::unique_ptr<TPath_Settings> Saved_Paths;
  TMachine_Options Saved_Machine;
};

TEST_F(Stellar_Dialog, TheShipsAbilitiesEnableTheActions) {
  // Together the cases expect each of the ids 1 to 13 exactly once. The expected ids are in
  // ascending order, as Enabled collects them, and not in the order of the abilities.
  const std::pair<TShip*, std::vector<int32_t>> Cases[] = {
      {&Ship({}), {}},
      {&Ship({Storm_Maker, Star_Breaker}), {4, 7}},
      {&Ship({Planet_Maker, Planet_Breaker, Opener, Closer, Nebula_Maker, Nebula_Breaker}), {1, 2, 5, 6, 9, 10}},
      {&Ship({Star_Maker, Storm_Breaker, Hole_Maker, Hole_Breaker, Sphere_Maker}), {3, 8, 11, 12, 13}},
  };
  for (const auto& [Made, Expected] : Cases) {
    TDlg_Stellar_Manipulation Dialog(Main);
    Dialog.Set_Object(Made->Id);
    EXPECT_EQ(Enabled(Dialog), Expected);
  }
  TDlg_Stellar_Manipulation Nobody(Main);
  // Id 0 stands for no object, which must leave every action disabled.
  Nobody.Set_Object(0);
  EXPECT_EQ(Enabled(Nobody), std::vector<int32_t>{});
}

TEST_F(Stellar_Dialog, SimultaneousPlayConfirmsAppendsTheOrderAndCloses) {
  TShip& Maker = Ship({Storm_Maker});
  // An order that is already there shows that the action appends to the list and does not replace
  // it.
  Maker.Get_Orders()->Add_Order(Order_Sentry, 0, 0, 0, 0, "");
  Empires()[1]->Options->Confirm_Stellar_Manipulation = true;
  Answer = false;
  auto Dialog = Open(Maker);
  Dialog_Test::Click_Column_Row(*Dialog, 7);
  EXPECT_EQ(Asked, Lines{"Confirm Action: Are you sure you want to create a new storm in this sector?"});
  // After a refusal only the sentry order, code 25, remains, and the dialog stays open for another
  // choice.
  EXPECT_EQ(Orders_Of(Maker), Lines{"25 b0 w0"});
  EXPECT_TRUE(Dialog->isVisible());
  Answer = true;
  Dialog_Test::Click_Column_Row(*Dialog, 7);
  EXPECT_EQ(Orders_Of(Maker), (Lines{"25 b0 w0", "19 b0 w0"}));
  EXPECT_FALSE(Dialog->isVisible());

  // Without the option nothing is asked.
  Empires()[1]->Options->Confirm_Stellar_Manipulation = false;
  Asked.clear();
  auto Again = Open(Maker);
  Dialog_Test::Click_Column_Row(*Again, 7);
  EXPECT_TRUE(Asked.empty());
  // The sentry order plus two storm orders, one from each accepted click.
  EXPECT_EQ(Orders_Of(Maker).size(), 3u);
}

TEST_F(Stellar_Dialog, StarTargetsAreTakenPickedOrMissing) {
  TShip& Maker = Ship({Nebula_Maker});
  int32_t Picks = 0;
  // No star.
  auto None = Open(Maker);
  Dialog_Test::Click_Column_Row(*None, 9);
  EXPECT_EQ(Told, Lines{"Cannot Perform Action: There is no star in this sector."});
  EXPECT_TRUE(Orders_Of(Maker).empty());
  EXPECT_TRUE(None->isVisible());
  // One star: taken without a question.
  const uint16_t First = Star(1, 84);
  // Armed before the single-star case on purpose: a pop-up there would be counted in Picks. As
  // none appears, the callback is still waiting when the second star makes the dialog ask.
  Ui_Test::When_Showing<TDlg_Pick_Object>([&Picks](TDlg_Pick_Object* Pick) {
    ++Picks;
    QApplication::processEvents();
    Pick->grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("stellar_pick_object.png")), "PNG");
    EXPECT_EQ(Pick->Get_Title_Label().text().toStdString(), "Please select star to use:");
    Dialog_Test::Click_List_Row(Pick->Get_Object_List(), 1);
  });
  auto One = Open(Maker);
  Dialog_Test::Click_Column_Row(*One, 9);
  // The word of the order carries the id of the star.
  EXPECT_EQ(Orders_Of(Maker), Lines{"60 b0 w" + std::to_string(First)});
  EXPECT_EQ(Picks, 0);
  // Two stars: the pop-up asks.
  const uint16_t Second = Star(1, 84);
  auto Two = Open(Maker);
  Dialog_Test::Click_Column_Row(*Two, 9);
  EXPECT_EQ(Picks, 1);
  // The order for the first star is still in the list, so only the last one is compared. List rows
  // count from 0, so the click on row 1 chose the second star.
  EXPECT_EQ(Orders_Of(Maker).back(), "60 b0 w" + std::to_string(Second));
}

TEST_F(Stellar_Dialog, OpenWarpPointPicksItsDestinationOnTheGalaxyMap) {
  TShip& Opener_Ship = Ship({Opener});
  Ui_Test::When_Showing<TDlg_Galaxy>([](TDlg_Galaxy* Galaxy) {
    EXPECT_TRUE(Galaxy->Get_Pick_Mode());
    // Row 14 leaves the map without a choice, so no order may be given and the dialog must stay
    // open.
    Dialog_Test::Click_Column_Row(*Galaxy, 14);
  });
  auto Cancelled = Open(Opener_Ship);
  Dialog_Test::Click_Column_Row(*Cancelled, 5);
  EXPECT_TRUE(Orders_Of(Opener_Ship).empty());
  EXPECT_TRUE(Cancelled->isVisible());

  // The map is pressed at x 44, y 4, the middle of the sixth cell if cells are 8 pixels wide. That
  // is system 3, which becomes the order's word.
  Ui_Test::When_Showing<TDlg_Galaxy>([](TDlg_Galaxy* Galaxy) { Ui_Test::Press(&Galaxy->Get_Map(), 5 * 8 + 4, 4); });
  auto Picked = Open(Opener_Ship);
  Dialog_Test::Click_Column_Row(*Picked, 5);
  EXPECT_EQ(Orders_Of(Opener_Ship), Lines{"17 b0 w3"});
}

TEST_F(Stellar_Dialog, ConstructAsksTheSizeFirstAndNamesItInTheQuestion) {
  TShip& Builder = Ship({Sphere_Maker});
  const uint16_t Sun = Star(1, 84);
  Empires()[1]->Options->Confirm_Stellar_Manipulation = true;
  auto Dialog = Open(Builder);
  {
    // The answer 0 cancels the size pick. The block removes this answerer before the next one is
    // installed.
    Ui_Test::TPick_Answerer<> Cancel({0});
    Dialog_Test::Click_Column_Row(*Dialog, 13);
  }
  // The size is asked for before the confirmation, so cancelling it means that no question appears
  // at all.
  EXPECT_TRUE(Asked.empty());
  EXPECT_TRUE(Orders_Of(Builder).empty());
  Ui_Test::TPick_Answerer<> Sphere({Size_Sphere});
  Dialog_Test::Click_Column_Row(*Dialog, 13);
  EXPECT_EQ(Asked, Lines{"Confirm Action: Are you sure you want to construct a Sphere around this star?"});
  // This order uses both parameters: the byte holds the chosen size and the word the star.
  EXPECT_EQ(Orders_Of(Builder), Lines{"66 b" + std::to_string(Size_Sphere) + " w" + std::to_string(Sun)});
}

TEST_F(Stellar_Dialog, TurnBasedPlayRunsTheOrderAnimatesAndFollowsTheShip) {
  Game_Options().Turn_Based_Movement = true;
  TShip& Maker = Ship({Storm_Maker}, 1, 1, 30);
  auto Dialog = Open(Maker);
  // The folder must exist before the animation, because Grabbed becomes true only if the picture
  // could be saved.
  std::filesystem::create_directories(Ui_Test::Screenshot_Path(""));
  // The form's picture halfway through the animation (a frame's pause
  // lets messages run).
  bool Grabbed = false;
  int32_t Pauses = 0;
  Interface_Hooks().Process_Messages = [&] {
    // Pauses are counted only while the animation runs, and the test for exactly 10 saves a single
    // picture.
    if (Dialog->Get_Animating() && ++Pauses == 10)
      Grabbed = Dialog->Backing().Save_To_Png(Ui_Test::Screenshot_Path("stellar_animation.png"));
  };
  // The click returns only after the whole animation, so the storm and the frame count can be
  // checked straight away.
  Dialog_Test::Click_Column_Row(*Dialog, 7);
  EXPECT_TRUE(Grabbed);
  EXPECT_EQ(Objects_Of_Type(1, Object_Type_Storm).size(), 1u);
  EXPECT_EQ(Objects_Of_Type(1, Object_Type_Storm)[0]->Sector, 30);
  EXPECT_EQ(Dialog->Get_Frames_Played(), TDlg_Stellar_Manipulation::Frame_Count);
  EXPECT_FALSE(Dialog->Get_Animating());
  // Unlike in simultaneous play, the dialog stays open, and the storm action is still enabled
  // because the ship keeps its ability.
  EXPECT_TRUE(Dialog->isVisible());
  EXPECT_EQ(Enabled(*Dialog), std::vector<int32_t>{7});
  // The main window shows the new storm in its sector.
  Main->Select_Sector(30);
  EXPECT_GT(Main->Get_Sector_Object_Ids().Index_Of(Objects_Of_Type(1, Object_Type_Storm)[0]->Id), 0);

  // A component used up by its one use leaves nothing to press.
  Warp_Point(1, 40, 2, 40);
  // The ship stands in sector 40, where the warp point to be closed is.
  TShip& Closer_Ship = Ship({Closer_Once}, 1, 1, 40);
  Closer_Ship.Supply = 100;
  auto Closing = Open(Closer_Ship);
  Dialog_Test::Click_Column_Row(*Closing, 6);
  EXPECT_TRUE(Objects_Of_Type(1, Object_Type_Warp_Point).empty());
  EXPECT_TRUE(Closing->isVisible());
  EXPECT_EQ(Enabled(*Closing), std::vector<int32_t>{});
}

TEST_F(Stellar_Dialog, AWarpPointOpenedToAPickedSystemLeadsThere) {
  Game_Options().Turn_Based_Movement = true;
  TShip& Opener_Ship = Ship({Opener}, 1, 1, 50);
  // One cell to the left of the press in the map test, x 36 instead of 44, which is system 2.
  Ui_Test::When_Showing<TDlg_Galaxy>([](TDlg_Galaxy* Galaxy) { Ui_Test::Press(&Galaxy->Get_Map(), 4 * 8 + 4, 4); });
  auto Dialog = Open(Opener_Ship);
  Dialog_Test::Click_Column_Row(*Dialog, 5);
  const std::vector<TSpace_Object*> Warps = Objects_Of_Type(1, Object_Type_Warp_Point);
  // The count must be right before the first element is used. The cast below is valid because the
  // list holds warp points only.
  ASSERT_EQ(Warps.size(), 1u);
  EXPECT_EQ(Warps[0]->Sector, 50);
  EXPECT_EQ(static_cast<TWarp_Point*>(Warps[0])->Get_Destination_System(), 2);
}

}  // namespace
}  // namespace stellar_test
