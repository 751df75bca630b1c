#include "interface/DialogLaunchers.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>

#include <memory>
#include <stdexcept>

#include "foundation/Exception.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/SpaceObject.h"
#include "interface/DialogLinks.h"
#include "platform/Forms.h"
#include "platform/TempFolder.h"

namespace {

// Which panel factory ran, with what it was given.
struct TPanel_Call {
  std::string Panel;
  bool Modal = false;
  int32_t First_Page = -1;
};

class DialogLaunchersTest : public ::testing::Test {
protected:
  void SetUp() override {
    Headless_Interface_Log().Clear();
    auto Factory = [this](const std::string& Name) {
      return [this, Name](QWidget* Owner, TSpace_Object&, bool Modal, int32_t First_Page) -> TForm* {
        Calls.push_back({Name, Modal, First_Page});
        auto* Panel = new TForm(Owner);
        Panel->Set_Client_Size(40, 30);
        Last_Panel = Panel;
        return Panel;
      };
    };
    TDialog_Links& L = Dialog_Links();
    L.Star_Report = Factory("star");
    L.WarpPoint_Report = Factory("warp point");
    L.Storm_Report = Factory("storm");
    L.Planet_Report = Factory("planet");
    L.Ship_Report = Factory("ship");
    L.Minefield_Report = Factory("mine field");
    L.SatelliteGroup_Report = Factory("satellite group");
    L.FighterGroup_Report = Factory("fighter group");
    L.DroneGroup_Report = Factory("drone group");
    // A framed panel closes as soon as its modal showing begins.
    L.Setup_Report_As_Dialog = [this](TForm& Panel, bool Group) {
      Framed_As_Group.push_back(Group);
      if (Raise_When_Framed) throw Exception("panel failed");
      QTimer::singleShot(0, &Panel, [&Panel] { Panel.close(); });
    };
  }

  TScoped_Dialog_Links Saved_Links;
  std::vector<TPanel_Call> Calls;
  std::vector<bool> Framed_As_Group;
  QPointer<TForm> Last_Panel;
  bool Raise_When_Framed = false;
};

TEST_F(DialogLaunchersTest, ObjectReportPicksThePanelOfEachTypeAndPassesTheFirstPageOnlyWhereItIsTaken) {
  struct TCase {
    uint8_t Type;
    const char* Panel;  // "" none
    bool Takes_Page;
  };
  const TCase Cases[] = {
      {Object_Type_Star, "star", false},
      {Object_Type_Warp_Point, "warp point", false},
      {Object_Type_Storm, "storm", false},
      {Object_Type_Planet, "planet", true},
      {Object_Type_Ship, "ship", true},
      {Object_Type_Comet, "", false},
      {Object_Type_Mine_Field, "mine field", true},
      {Object_Type_Satellite_Group, "satellite group", true},
      {Object_Type_Fighter_Group, "fighter group", true},
      {Object_Type_Drone_Group, "drone group", true},
  };
  QWidget Owner;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(static_cast<int>(Case.Type));
    Calls.clear();
    std::unique_ptr<TSpace_Object> Object = Create_Space_Object(Case.Type);
    ASSERT_NE(Object, nullptr);
    std::unique_ptr<TForm> Panel(Launch::Show_Object_Report(&Owner, *Object, false, 5, 6, 3));
    if (std::string(Case.Panel).empty()) {
      EXPECT_EQ(Panel, nullptr);
      EXPECT_TRUE(Calls.empty());
      continue;
    }
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Panel, Case.Panel);
    EXPECT_FALSE(Calls[0].Modal);
    EXPECT_EQ(Calls[0].First_Page, Case.Takes_Page ? 3 : 0);
    EXPECT_NE(Panel, nullptr);
  }
}

TEST_F(DialogLaunchersTest, ANonModalPanelIsAChildOfTheOwnerAndOutlivesTheCall) {
  QWidget Owner;
  Owner.resize(300, 200);
  std::unique_ptr<TSpace_Object> Ship = Create_Space_Object(Object_Type_Ship);
  std::unique_ptr<TForm> Panel(Launch::Show_Object_Report(&Owner, *Ship, false, 12, 34, 1));
  ASSERT_NE(Panel, nullptr);
  EXPECT_EQ(Panel->parentWidget(), &Owner);
  EXPECT_FALSE(Panel->isWindow());
  EXPECT_EQ(Panel->pos(), QPoint(12, 34));
  EXPECT_FALSE(Panel->isHidden());
  EXPECT_TRUE(Framed_As_Group.empty());
}

TEST_F(DialogLaunchersTest, AModalPanelIsFramedShownAndGoneWhenTheCallReturns) {
  std::unique_ptr<TSpace_Object> Ship = Create_Space_Object(Object_Type_Ship);
  std::unique_ptr<TSpace_Object> Group = Create_Space_Object(Object_Type_Fighter_Group);
  EXPECT_EQ(Launch::Show_Object_Report(nullptr, *Ship, true, 0, 0, 2), nullptr);
  EXPECT_TRUE(Last_Panel.isNull());
  EXPECT_EQ(Launch::Show_Object_Report(nullptr, *Group, true, 0, 0, 2), nullptr);
  EXPECT_TRUE(Last_Panel.isNull());
  EXPECT_EQ(Framed_As_Group, (std::vector<bool>{false, true}));
}

TEST_F(DialogLaunchersTest, AModalPanelThatRaisesIsStillFreed) {
  Raise_When_Framed = true;
  std::unique_ptr<TSpace_Object> Planet = Create_Space_Object(Object_Type_Planet);
  EXPECT_THROW(Launch::Show_Object_Report(nullptr, *Planet, true, 0, 0, 1), Exception);
  EXPECT_TRUE(Last_Panel.isNull());
}

TEST_F(DialogLaunchersTest, WithoutTheirDialogsTheLaunchersAreQuiet) {
  Reset_Dialog_Links();
  std::unique_ptr<TSpace_Object> Star = Create_Space_Object(Object_Type_Star);
  EXPECT_EQ(Launch::Show_Object_Report(nullptr, *Star, false, 0, 0, 0), nullptr);
  EXPECT_EQ(Launch::Pick_Colony_Type(nullptr), "");
  Launch::Show_Facility_Report(nullptr, 1);
  Launch::Show_Queue_Set(nullptr, Star.get());
}

TEST_F(DialogLaunchersTest, ReportsReachTheirDialogWithTheirKind) {
  std::vector<std::pair<TGeneral_Report_Kind, int32_t>> Reports;
  Dialog_Links().General_Report = [&](QWidget*, TGeneral_Report_Kind Kind, int32_t Item, int32_t Level) {
    Reports.push_back({Kind, Item * 100 + Level});
  };
  Launch::Show_Component_Report(nullptr, 4, 2);
  Launch::Show_Tech_Area_Report(nullptr, 7, 3);
  Launch::Show_Mount_Report(nullptr, 5);
  EXPECT_EQ(Reports, (std::vector<std::pair<TGeneral_Report_Kind, int32_t>>{
                         {TGeneral_Report_Kind::Component, 402},
                         {TGeneral_Report_Kind::Tech_Area, 703},
                         {TGeneral_Report_Kind::Mount, 500}}));

  std::vector<uint16_t> Queues;
  Dialog_Links().Queue_Set = [&](QWidget*, uint16_t Id) { Queues.push_back(Id); };
  std::unique_ptr<TSpace_Object> Planet = Create_Space_Object(Object_Type_Planet);
  Planet->Id = 17;
  Launch::Show_Queue_Set(nullptr, nullptr);
  Launch::Show_Queue_Set(nullptr, Planet.get());
  EXPECT_EQ(Queues, (std::vector<uint16_t>{17}));
}

TEST_F(DialogLaunchersTest, TheEngineReachesTheLaunchersThroughItsHooks) {
  TScoped_Interface_Hooks Hooks;
  Launch::Install_Launcher_Hooks();
  std::vector<int32_t> Endings;
  Dialog_Links().Game_Ending = [&](int32_t Kind) { Endings.push_back(Kind); };
  Dialog_Links().Colony_Type_Select = [](QWidget*) { return std::string("Mining"); };
  ::Show_Game_Ending(3);
  EXPECT_EQ(Endings, (std::vector<int32_t>{3}));
  std::string Name;
  EXPECT_TRUE(::Pick_Colony_Type(1, Name));
  EXPECT_EQ(Name, "Mining");
  Dialog_Links().Colony_Type_Select = nullptr;
  EXPECT_FALSE(::Pick_Colony_Type(1, Name));
}

TEST(DialogLaunchersTextTest, TextLinesComeFromTheFileAndAMissingFileSaysSo) {
  Headless_Interface_Log().Clear();
  TTemp_Folder Folder;
  Folder.Write("names.txt", "Alpha\r\nBeta\n\nGamma\n");
  std::vector<std::string> Lines{"stale"};
  Launch::Load_Text_Lines(Lines, Folder.Path() + "names.txt");
  EXPECT_EQ(Lines, (std::vector<std::string>{"Alpha", "Beta", "", "Gamma"}));
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());

  const std::string Missing = Folder.Path() + "EmpireNames.txt";
  Launch::Load_Text_Lines(Lines, Missing);
  EXPECT_TRUE(Lines.empty());
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Load Error");
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "Unable to open " + Missing + ".");
}

TEST(DialogLaunchersTextTest, FolderPickersOfferLowerCasedNamesOfTheirKind) {
  TTemp_Folder Folder;
  Folder.Write("names/Warships.TXT", "");
  Folder.Write("names/alien.txt", "");
  Folder.Write("names/readme.doc", "");
  Folder.Write("names/txt", "");
  Folder.Make_Folder("ai/Aggressive");
  Folder.Make_Folder("ai/calm");
  Folder.Write("ai/Default_AI_General.txt", "");
  EXPECT_EQ(Launch::List_Design_Name_Files(Folder.Path() + "names\\"),
            (std::vector<std::string>{"alien.txt", "warships.txt"}));
  EXPECT_EQ(Launch::List_Minister_Styles(Folder.Path() + "ai\\"), (std::vector<std::string>{"aggressive", "calm"}));
  EXPECT_TRUE(Launch::List_Minister_Styles(Folder.Path() + "none\\").empty());
}

TEST(DialogLaunchersTextTest, AmountsOfferFourteenChoicesAndTheOneTurnChoiceFirst) {
  const std::vector<std::string> Plain = Launch::Amount_Choices(false);
  const std::vector<std::string> With_Turn = Launch::Amount_Choices(true);
  ASSERT_EQ(Plain.size(), 14u);
  EXPECT_EQ(Plain.front(), "1");
  EXPECT_EQ(Plain.back(), "200");
  ASSERT_EQ(With_Turn.size(), 15u);
  EXPECT_EQ(With_Turn.front(), "One Turn's Worth");
  EXPECT_EQ(std::vector<std::string>(With_Turn.begin() + 1, With_Turn.end()), Plain);
}

}  // namespace
