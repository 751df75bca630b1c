// A player's checks of the diplomacy hub, the log, the stratagems editor and
// the options in a two-empire game of simultaneous turns whose human empires
// have met: each player plays his turn on the game file the host gave out,
// his orders file goes back, and the host runs the turn from its own copy.
#include <gtest/gtest.h>

#include <QApplication>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/DiplomacyDialogsSupport.h"
#include "dialogs/DlgDesigns.h"
#include "dialogs/DlgSelectAnything.h"
#include "dialogs/DlgSelectTrade.h"
#include "dialogs/DlgSendMessage.h"
#include "dialogs/DlgStratagems.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/TestEmpires.h"
#include "interface/DlgSimpleInput.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/OrqBoxes.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/TempFolder.h"
#include "reports/DlgLog.h"
#include "reports/DlgPolitics.h"
#include "reports/ReportDrawing.h"
#include "turns/EndTurn.h"
#include "turns/GameFiles.h"
#include "turns/PlayerPlacement.h"
#include "turns/SetupWorld.h"
#include "turns/TestGameFileState.h"

using namespace setup_test;

namespace {

using talks_test::Click_Column_Row;
using talks_test::Click_Line;
using talks_test::Type_Text;

constexpr uint8_t Propose_Treaty_Message = 2;

class Diplomacy_Player_Checks : public Setup_World {
protected:
  void SetUp() override {
    Setup_World::SetUp();
    Files.emplace(Temp.Path());
    Make_Systems(2);
    Link(1, 2);
    for (uint8_t S = 1; S <= 2; ++S)
      for (uint8_t P = 1; P <= 2; ++P) System_List().Get_System(S)->Set_Explored_By(P, true);
    Make_Empires(2);
    Place_Players();
    Empire(1).Set_Empire_Name("Zarn", "");
    Empire(2).Set_Empire_Name("Mirra", "");
    galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_None);  // they have met
    Game_Date = 24000;
    Turn_Counter = 0;
    Game_Options().Simultaneous_Movement = true;
    Game_Options().Turn_Based_Movement = false;
    Game_Options().Play_Style = 1;
    Game_Options().Save_Folder = Temp.Path();
    Game_Options().Game_File_Name = "Envoy";
    Launch::Install_Select_Anything_Hooks();
    Launch::Install_Package_Dialog_Hooks();
    std::string Name;
    ASSERT_TRUE(Save_Distribution_Game(Name, true));
    Given_Out = Name;
  }
  void TearDown() override {
    Files.reset();
    Setup_World::TearDown();
  }

  // Player takes the game the host gave out and plays with Play.
  void Play(uint8_t Player, const std::function<void()>& Play_Turn) {
    ASSERT_TRUE(Load_Game(Given_Out, false, true, true, true, false)) << Last_Game_File_Error();
    Current_Player = Player;
    Play_Turn();
    std::string Name;
    ASSERT_TRUE(Save_Player_Changes(Name, true));
  }
  // The host's turn on its own copy of the game given out, with both orders files.
  void Host_Turn() {
    ASSERT_TRUE(Load_Game(Given_Out, false, true, true, true, false)) << Last_Game_File_Error();
    Current_Player = 0;
    std::string Name;
    ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
    Given_Out = Name;
  }

  // Composes to the composer's recipient: the line chosen, the words typed, sent.
  static void Compose(TDlg_Send_Message& Composer, const std::string& Line, const std::string& Words) {
    Click_Line(*Composer.Get_Type_List(), Line);
    Composer.Get_Text_Box()->SetText("");
    Type_Text(*Composer.Get_Text_Box(), Words);
    Click_Column_Row(Composer, 13);
    EXPECT_TRUE(Composer.Was_Sent()) << Line;
  }

  // Whether the hub's page shows Text centred on the first empire's column
  // at Y, as the relations column writes it: the medium label font, or the
  // small font in Colour.
  static bool Page_Reads(TDlg_Politics& Hub, int32_t Y, const std::string& Text, bool Medium, TColour Colour) {
    TOrqPaintBox& Page = Hub.Get_Page();
    Page.grab();  // paints the page as it stands
    const TBitmap& Shown = Page.Backing();
    TBitmap Alone(Shown.Width(), Shown.Height());
    TCanvas& C = Alone.Canvas();
    C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
    C.Fill_Rect(TRect{0, 0, Alone.Width(), Alone.Height()});
    C.Brush.Style = TBrush_Style::Clear;
    if (Medium) Set_Medium_Font(C.Font);
    else Set_Small_Font(C.Font);
    C.Font.Colour = Colour;
    constexpr int32_t Column_Centre = 80;
    C.Text_Out(Column_Centre - C.Text_Width(Text) / 2, Y, Text);
    const int32_t Bottom = Y + C.Text_Height(Text);
    for (int32_t Row = Y; Row < Bottom; ++Row)
      for (int32_t X = Column_Centre - 64; X < Column_Centre + 64; ++X)
        if (Shown.Canvas().Get_Pixel(X, Row) != C.Get_Pixel(X, Row)) return false;
    return true;
  }
  // A left click on the first portrait of the hub's strip.
  static void Click_First_Portrait(TDlg_Politics& Hub) {
    TOrqBitmapGridPanel& Strip = Hub.Get_Strip();
    Ui_Test::Mouse(&Strip, QEvent::MouseButtonPress, 16 + 64, 60, Qt::LeftButton);
    Ui_Test::Mouse(&Strip, QEvent::MouseButtonRelease, 16 + 64, 60, Qt::LeftButton);
  }

  TTemp_Folder Temp;
  std::optional<TTest_Game_File_State> Files;
  TScoped_Interface_Hooks Saved_Hooks;
  std::string Given_Out;
};

// Zarn proposes Non-Aggression from the hub's portrait; Mirra answers it
// from her log; after the host's turn both hubs show the treaty.
TEST_F(Diplomacy_Player_Checks, AProposalFromTheHubIsAcceptedFromTheLogAndBothHubsShowTheTreaty) {
  Play(1, [&] {
    TDlg_Politics Hub(nullptr);
    ASSERT_EQ(Hub.Get_Known_Empires().Count(), 1);
    EXPECT_FALSE(Page_Reads(Hub, 215, "Message Sent", true, Report_Colours::Label));
    Ui_Test::TPick_Answerer<> Treaty({Treaty_Non_Aggression});
    bool Composed = false;
    Ui_Test::When_Showing<TDlg_Send_Message>([&](TDlg_Send_Message* Composer) {
      Composed = true;
      EXPECT_EQ(Composer->Get_Recipient(), 2);
      Compose(*Composer, "Propose Treaty", "Let us keep the peace.");
    });
    Click_First_Portrait(Hub);
    ASSERT_TRUE(Composed);
    EXPECT_EQ(Treaty.Modes, std::vector<int32_t>{Select_Mode_Treaty});
    EXPECT_TRUE(Hub.Get_Message_Sent(2));
    EXPECT_TRUE(Page_Reads(Hub, 215, "Message Sent", true, Report_Colours::Label));
  });
  Play(2, [] {});
  Host_Turn();

  Play(2, [&] {
    // The proposal waits in the hub and in the log.
    {
      TDlg_Politics Hub(nullptr);
      ASSERT_EQ(Hub.Get_Proposed_Treaties().Count(), 1);
      EXPECT_EQ(Hub.Get_Proposed_Treaties().Get(1), Treaty_Non_Aggression);
    }
    bool Replied = false;
    Ui_Test::When_Showing<TDlg_Log>([&](TDlg_Log* Log) {
      const TEmpire_Log_Entry_List& Entries = *Empire(2).Log;
      int32_t Row = 0;
      for (int32_t I = 1; I <= Log->Get_Item_Ids().Count() && Row == 0; ++I) {
        const TPolitics_Message_Values* M = Entries.Get_Entry(Log->Get_Item_Ids().Get(I))->Get_Politics_Message();
        if (M && M->Sender == 1 && M->Message_Type == Propose_Treaty_Message) Row = I;
      }
      if (Row > 0) {
        talks_test::Click_List_Row(Log->Get_Item_List(), Row - 1);
        EXPECT_FALSE(Log->Get_Button_Disabled(TDlg_Log::Send_Reply_Row));
        Ui_Test::When_Showing<TDlg_Send_Message>([&](TDlg_Send_Message* Composer) {
          Replied = true;
          EXPECT_EQ(Composer->Get_Recipient(), 1);
          ASSERT_NE(Composer->Get_Last_Message(), nullptr);
          EXPECT_EQ(Composer->Get_Last_Message()->Get_Proposed_Treaty(), Treaty_Non_Aggression);
          Compose(*Composer, "Accept Treaty", "Agreed.");
        });
        Click_Column_Row(*Log, TDlg_Log::Send_Reply_Row);
      } else {
        ADD_FAILURE() << "the proposal is not in the log";
      }
      Log->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Show_Empire_Log(nullptr);
    EXPECT_TRUE(Replied);
  });
  Play(1, [] {});
  Host_Turn();

  ASSERT_TRUE(Load_Game(Given_Out, false, true, true, true, false));
  for (uint8_t P = 1; P <= 2; ++P) {
    SCOPED_TRACE(int(P));
    Current_Player = P;
    EXPECT_EQ(Empire(P).Politics->Get_Treaty(P == 1 ? 2 : 1), Treaty_Non_Aggression);
    TDlg_Politics Hub(nullptr);
    EXPECT_EQ(Hub.Get_Proposed_Treaties().Get(1), 0);  // the treaty in force is no longer a proposal
    EXPECT_TRUE(Page_Reads(Hub, 85, Get_Treaty_Short_Name(Treaty_Non_Aggression), false,
                           Treaty_Canvas_Colour(Treaty_Non_Aggression)));
  }
}

// A strategy added in the editor and made a design's default strategy in the
// design list is still the design's strategy in the host's next game and
// after that game is saved and loaded again.
TEST_F(Diplomacy_Player_Checks, AStrategyAddedAndGivenToADesignStaysItsStrategy) {
  uint16_t Lookout = 0;
  uint16_t Number = 0;
  Play(1, [&] {
    // A scout the empire can build from its start: the host refuses any other.
    const auto Named = [](const auto& Table, int32_t Count, const std::string& Name) {
      for (int32_t N = 1; N <= Count; ++N)
        if (Table[N].Name == Name) return static_cast<uint16_t>(N);
      ADD_FAILURE() << "nothing named " << Name;
      return uint16_t{0};
    };
    TVehicle_Design Draft;
    Draft.Set_Owner(1);
    Draft.Set_Name("Lookout");
    Draft.Set_Type_Name("Scout");
    Draft.Set_Vehicle_Size(Named(Vehicle_Sizes, Vehicle_Size_Count(), "Scout Cutter"));
    for (const char* C : {"Command Bridge", "Life Support Module", "Crew Quarters", "Ion Thruster I"})
      Draft.Add_Component(Named(Ship_Components, Ship_Component_Count(), C), 0);
    Draft.Update_Cost_And_Speed();
    std::vector<std::string> Problems;
    Draft.Check(Problems, true);
    ASSERT_EQ(Problems, std::vector<std::string>{});
    Lookout = Vehicle_Designs.Add_Design(Draft);
    Ui_Test::When_Showing<TDlg_Stratagems>([](TDlg_Stratagems* Editor) {
      Ui_Test::When_Showing<TDlg_Simple_Input>([](TDlg_Simple_Input* Input) {
        Input->Get_Edit()->SetText("Picket");
        Input->FormKeyDown(Qt::Key_Return);
      });
      Click_Column_Row(*Editor, 13);
      Editor->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Show_Stratagems(nullptr);
    const TEmpire_Stratagem_List& Strategies = *Empire(1).Stratagems;
    ASSERT_GT(Strategies.Count(), 0);
    ASSERT_EQ(Strategies.Get(Strategies.Count())->Get_Name(), "Picket");
    Number = Strategies.Get(Strategies.Count())->Get_Number();

    TDlg_Designs List(nullptr);
    List.Select_Design(Lookout);
    if (!List.Get_Strategy_Field().isVisibleTo(&List)) Click_Column_Row(List, TDlg_Designs::Stats_Id);
    ASSERT_TRUE(List.Get_Strategy_Field().isVisibleTo(&List));
    ASSERT_NE(Vehicle_Designs.Get_Design(Lookout)->Get_Stratagem_Id(), Number);
    Ui_Test::TPick_Answerer<> Pick({Number});
    TOrqComboBox& Field = List.Get_Strategy_Field();
    Ui_Test::Press(&Field, Field.width() - 10, 10);
    Ui_Test::Release(&Field, Field.width() - 10, 10);
    QApplication::processEvents();
    EXPECT_EQ(Pick.Modes, std::vector<int32_t>{Select_Mode_Strategy});
    EXPECT_EQ(Field.Get_Text(), "Picket");
  });
  Play(2, [] {});
  Host_Turn();

  const auto Expect_Picket = [&] {
    const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Lookout);
    ASSERT_NE(Design, nullptr);
    EXPECT_EQ(Design->Get_Name(), "Lookout");
    EXPECT_EQ(Design->Get_Stratagem_Id(), Number);
    EXPECT_EQ(Design->Get_Stratagem_Name(), "Picket");
  };
  ASSERT_TRUE(Load_Game(Given_Out, false, true, true, true, false));
  Expect_Picket();
  std::string Saved = Temp.Path() + "again.gam";
  ASSERT_TRUE(Save_Game(false, false, Saved, false)) << Last_Game_File_Error();
  ASSERT_NE(Vehicle_Designs.Get_Design(Lookout), nullptr);
  Vehicle_Designs.Get_Design(Lookout)->Set_Stratagem(0);
  ASSERT_TRUE(Load_Game(Saved, false, true, true, true, false)) << Last_Game_File_Error();
  Expect_Picket();
}

}  // namespace
