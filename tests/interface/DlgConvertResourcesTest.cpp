// The resource conversion dialog, driven by clicks on its lists and its
// button column, over a colony whose converter sets the loss.
#include "dialogs/DlgConvertResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interface/UiTestSupport.h"

#include "empires/EmpireLog.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "interface/TacticalCommands.h"
#include "turns/MovementPhases.h"
#include "foundation/Facilities.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqListVariants.h"

namespace main_window_test {
namespace {

class Convert_Resources_Dialog : public Main_Window_World {
protected:
  void TearDown() override {
    Clear_Facilities();
    Main_Window_World::TearDown();
  }

  // A colony whose one facility converts at a loss of Loss percent (no
  // facility at all for a negative loss).
  uint16_t Colony_With_Converter(int32_t Loss) {
    TPlanet& Planet = Own_Colony(50);
    if (Loss >= 0) {
      auto Refinery = std::make_unique<TFacility>();
      Refinery->Id = 1;
      Refinery->Name = "Refinery";
      Refinery->Family = 1;
      Refinery->Abilities.Add_Ability(89, "Resource Conversion", Loss, 0);
      Facility_Types.Put_Last(1, std::move(Refinery));
      Planet.Get_Planet_Owner()->Facilities->Add_Facilities(1, 1);
    }
    return Planet.Id;
  }

  static std::vector<std::string> Lines_Of(const TOrqStringList& List) { return List.Text_Lines; }
};

TEST_F(Convert_Resources_Dialog, EachLineShowsWhatArrivesAsTheOrderGivesIt) {
  struct TCase {
    int32_t Loss;
    int32_t Tab_Row;     // target
    int32_t Source_Row;  // from 0
    int32_t Clicks;
    std::string Line;
  };
  const TCase Cases[] = {
      {50, 1, 1, 3, "Organics(3000) -> Minerals(1500)"},
      {33, 1, 0, 1, "Minerals(1000) -> Minerals(670)"},
      {35, 2, 2, 3, "Radioactives(3000) -> Organics(1950)"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Line);
    TDlg_Convert_Resources Dialog(Main);
    Dialog.Set_Object(Colony_With_Converter(C.Loss));
    EXPECT_EQ(Dialog.Get_Loss_Percent(), C.Loss);
    Dialog_Test::Click_Column_Row(Dialog, C.Tab_Row);
    for (int32_t I = 0; I < C.Clicks; ++I) Dialog_Test::Click_List_Row(Dialog.Get_Source_List(), C.Source_Row);
    EXPECT_EQ(Lines_Of(Dialog.Get_Conversion_List()), std::vector<std::string>{C.Line});
    Clear_Facilities();
  }
  // Where a floating-point product would fall one short.
  EXPECT_EQ(TDlg_Convert_Resources::Arriving_Amount(69000, 6), 64860);
  EXPECT_EQ(TDlg_Convert_Resources::Arriving_Amount(3000, 35), 1950);
  EXPECT_EQ(TDlg_Convert_Resources::Arriving_Amount(1000, 33), 670);
}

TEST_F(Convert_Resources_Dialog, AColonyWithoutAConverterLosesNothingAndTheDefaultIsHalf) {
  TDlg_Convert_Resources Fresh(Main);
  EXPECT_EQ(Fresh.Get_Loss_Percent(), 50);
  EXPECT_EQ(Fresh.Get_Source_List().Text_Lines, (std::vector<std::string>{"Minerals", "Organics", "Radioactives"}));
  Fresh.Set_Object(Colony_With_Converter(-1));
  EXPECT_EQ(Fresh.Get_Loss_Percent(), 0);
}

TEST_F(Convert_Resources_Dialog, StepsAddAndRemoveAndTheMultipliersExcludeEachOther) {
  TDlg_Convert_Resources Dialog(Main);
  Dialog.Set_Object(Colony_With_Converter(50));
  Dialog_Test::Click_Column_Row(Dialog, 10);
  EXPECT_TRUE(Dialog.Get_Button_Down(10));
  Dialog_Test::Click_Column_Row(Dialog, 11);
  EXPECT_TRUE(Dialog.Get_Button_Down(11));
  EXPECT_FALSE(Dialog.Get_Button_Down(10));
  Dialog_Test::Click_List_Row(Dialog.Get_Source_List(), 2);  // 100000 radioactives
  Dialog_Test::Click_Column_Row(Dialog, 10);
  EXPECT_FALSE(Dialog.Get_Button_Down(11));
  Dialog_Test::Click_List_Row(Dialog.Get_Source_List(), 2);  // 10000 more
  Dialog_Test::Click_Column_Row(Dialog, 10);                 // steps of 1000 again
  Dialog_Test::Click_Column_Row(Dialog, 2);                  // into organics now
  Dialog_Test::Click_List_Row(Dialog.Get_Source_List(), 0);
  EXPECT_EQ(Lines_Of(Dialog.Get_Conversion_List()),
            (std::vector<std::string>{"Radioactives(110000) -> Minerals(55000)", "Minerals(1000) -> Organics(500)"}));
  // A step off; the second line at 500 below a step goes altogether.
  Dialog_Test::Click_List_Row(Dialog.Get_Conversion_List(), 0);
  EXPECT_EQ(Lines_Of(Dialog.Get_Conversion_List())[0], "Radioactives(109000) -> Minerals(54500)");
  Dialog_Test::Click_List_Row(Dialog.Get_Conversion_List(), 1);
  EXPECT_EQ(Lines_Of(Dialog.Get_Conversion_List()).size(), 1u);

  TLongintList From, To, Amounts;
  Dialog.Get_Conversions(From, To, Amounts);
  ASSERT_EQ(From.Count(), 1);
  EXPECT_EQ(From.Get(1), 3);
  EXPECT_EQ(To.Get(1), 1);
  EXPECT_EQ(Amounts.Get(1), 109000);
}

TEST_F(Convert_Resources_Dialog, RemovingAStepFromLessDeletesTheLine) {
  TDlg_Convert_Resources Dialog(Main);
  Dialog.Set_Object(Colony_With_Converter(50));
  Dialog_Test::Click_List_Row(Dialog.Get_Source_List(), 1);
  Dialog_Test::Click_List_Row(Dialog.Get_Source_List(), 1);  // 2000
  Dialog_Test::Click_Column_Row(Dialog, 10);
  Dialog_Test::Click_List_Row(Dialog.Get_Conversion_List(), 0);  // 10000 off 2000
  EXPECT_TRUE(Lines_Of(Dialog.Get_Conversion_List()).empty());
}

TEST_F(Convert_Resources_Dialog, OnlyOkConfirms) {
  for (const std::string Way : {"Cancel", "Esc", "Enter", "OK"}) {
    SCOPED_TRACE(Way);
    TDlg_Convert_Resources Dialog(Main);
    Dialog.show();
    Dialog_Test::Click_List_Row(Dialog.Get_Source_List(), 0);
    if (Way == "Cancel") Dialog_Test::Click_Column_Row(Dialog, 14);
    if (Way == "OK") Dialog_Test::Click_Column_Row(Dialog, 13);
    if (Way == "Esc") Ui_Test::Key(&Dialog, Qt::Key_Escape);
    if (Way == "Enter") {
      Ui_Test::Key(&Dialog, Qt::Key_Return);  // not a way out of a Cancel dialog
      EXPECT_TRUE(Dialog.isVisible());
      Dialog.close();
    }
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(Dialog.Get_Confirmed(), Way == "OK");
  }
}

// The player's road in a simultaneous game: the colony selected, its
// "Convert Resources" order opens the dialog; three clicks on Organics under
// the Minerals tab and OK give the colony its order, which waits for the
// host; the host's movement phases convert and log the two amounts of the
// line.
TEST_F(Convert_Resources_Dialog, TheHostsPhasesLogTheConversionOfTheDialogsLine) {
  TGame_Options& Options = Game_Options();
  Options.Simultaneous_Movement = true;
  Options.Turn_Based_Movement = false;
  Options.Play_Style = 1;
  const uint16_t Colony = Colony_With_Converter(50);
  TEmpire& Mine = *Empires()[1];
  Mine.Stored_Amounts[1] = 0;
  Mine.Stored_Amounts[2] = 5000;  // organics
  Select(1, 50);
  ASSERT_EQ(Get_Overlay_Object_Id(), Colony);
  std::vector<std::string> Line;
  Ui_Test::When_Showing<TDlg_Convert_Resources>([&Line](TDlg_Convert_Resources* Dialog) {
    Dialog_Test::Click_Column_Row(*Dialog, 1);  // "Minerals"
    for (int32_t I = 0; I < 3; ++I) Dialog_Test::Click_List_Row(Dialog->Get_Source_List(), 1);  // "Organics"
    Line = Dialog->Get_Conversion_List().Text_Lines;
    Dialog_Test::Click_Column_Row(*Dialog, TDlg_Convert_Resources::Id_Ok);
  });
  Execute_Tactical_Command(Order_Convert_Resources, 0);
  EXPECT_EQ(Line, std::vector<std::string>{"Organics(3000) -> Minerals(1500)"});
  EXPECT_EQ(Mine.Stored_Amounts[2], 5000) << "the order waits for the host";

  // The host turn's movement phases carry the colony's orders out. (The
  // whole host turn needs rule tables without gaps, which this world's
  // hand-made tables have.)
  Current_Player = 0;
  double Position = 0;
  Run_Movement_Phases(Position, 1.0);
  // Its movement log and combat file wait for a host save that never comes
  // here: thrown away, so the program folder keeps no pending files.
  Drop_Turn_Files();
  EXPECT_EQ(Mine.Stored_Amounts[2], 2000);
  EXPECT_EQ(Mine.Stored_Amounts[1], 1500);
  const TEmpire_Log_Entry_List& Log = *Empires()[1]->Log;
  std::vector<std::string> Converted;
  for (int32_t N = 1; N <= Log.Get_Count(); ++N)
    if (Log.Get_Entry(N)->Title == "Resources Converted") Converted.push_back(Log.Get_Entry(N)->Text);
  ASSERT_EQ(Converted.size(), 1u);
  EXPECT_NE(Converted[0].find("has converted 3000 Organics to 1500 Minerals."), std::string::npos) << Converted[0];
}

TEST_F(Convert_Resources_Dialog, Screenshot) {
  TDlg_Convert_Resources Dialog(Main);
  Dialog.Set_Object(Colony_With_Converter(35));
  Dialog.show();
  for (int I = 0; I < 3; ++I) Dialog_Test::Click_List_Row(Dialog.Get_Source_List(), 1);
  Dialog_Test::Click_Column_Row(Dialog, 3);
  Dialog_Test::Click_List_Row(Dialog.Get_Source_List(), 0);
  QApplication::processEvents();
  const QImage Shot = Dialog.grab().toImage();
  EXPECT_TRUE(Shot.save(QString::fromStdString(Shots + "convert_resources.png"), "PNG"));
  // The two hints keep under their own lists: nothing is written in the
  // gap between the lists.
  std::string Lit;
  for (int Y = 448; Y < 466; ++Y)  // above the frame
    for (int X = 290; X < 296; ++X)
      if (qGray(Shot.pixel(X, Y)) > 64) Lit += " (" + std::to_string(X) + ", " + std::to_string(Y) + ")";
  EXPECT_EQ(Lit, "");
}

}  // namespace
}  // namespace main_window_test
