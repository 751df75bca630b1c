#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireIntelligence.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/IntelProjects.h"
#include "foundation/Io.h"
#include "galaxy/UnitsWorld.h"  // Write_Stream, Read_Stream

namespace {

// Project types of the tests: 1 steals a technology, 2 sabotages a ship, 3
// and 4 are intelligence defence with different strengths.
enum : uint16_t { Steal_Tech = 1, Sabotage_Ship = 2, Defense_Weak = 3, Defense_Strong = 4 };

class EmpireIntelligenceTest : public ::testing::Test {
protected:
  void SetUp() override {
    Add_Project_Type(Steal_Tech, "Steal Tech", 100, 24, 1);
    Add_Project_Type(Sabotage_Ship, "Sabotage", 300, 3, 50);
    Add_Project_Type(Defense_Weak, "Counter Intel", 50, Intel_Defense_Effect_Type, 1);
    Add_Project_Type(Defense_Strong, "Secret Police", 80, Intel_Defense_Effect_Type, 2);
    Saved_Settings = std::move(Game_Settings);
    Game_Settings = std::make_unique<TGame_Settings>();
    Saved_Version = File_Version;
    File_Version = Current_File_Version;
  }
  void TearDown() override {
    Clear_Intel_Projects();
    Game_Settings = std::move(Saved_Settings);
    File_Version = Saved_Version;
  }

  static void Add_Project_Type(uint16_t Number, const std::string& Name, int32_t Cost, uint8_t Effect_Type,
                               int32_t Amount) {
    auto Type = std::make_unique<TIntel_Project>();
    Type->Id = Number;
    Type->Name = Name;
    Type->Project_Cost = Cost;
    Type->Effect_Type = Effect_Type;
    Type->Effect_Amount = Amount;
    Intel_Projects.Put_Last(Number, std::move(Type));
  }

  std::unique_ptr<TGame_Settings> Saved_Settings;
  std::string Saved_Version;
};

void Queue(TEmpire_Intelligence& Queue, uint16_t Type, uint8_t Target_Player, int32_t Spent = 0,
           int32_t Target = 0) {
  TIntel_Proj_Specific Project(nullptr);
  Project.Set_Values(Type, Target_Player, Target);
  Project.Spent = Spent;
  Queue.Add_Project(Project);
}

// The queue as "type/target player/spent" per occupied position.
std::vector<std::string> Contents(const TEmpire_Intelligence& Queue) {
  std::vector<std::string> Lines;
  for (int32_t P = 1; P <= Queue.Get_Max_Projects(); ++P)
    if (const TIntel_Proj_Specific* Project = Queue.Get_Project(P))
      Lines.push_back(std::to_string(Project->Project) + "/" + std::to_string(Project->Target_Player) + "/" +
                      std::to_string(Project->Spent));
  return Lines;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(EmpireIntelligenceTest, ProjectFiguresComeFromItsType) {
  TIntel_Proj_Specific Project(nullptr);
  Project.Set_Values(Steal_Tech, 2, Intel_Any_Target);
  EXPECT_EQ(Project.Get_Project_Name(), "Steal Tech");
  EXPECT_EQ(Project.Get_Cost(), 100);
  EXPECT_EQ(Project.Get_Project_Type(), 24);
  EXPECT_EQ(Project.Get_Target_Text(), "Any Technology");
  struct TCase {
    int32_t Spent;
    int32_t Percent;
    bool Complete;
  };
  for (const TCase& Case : {TCase{-5, 0, false}, TCase{0, 0, false}, TCase{99, 99, false}, TCase{100, 100, true},
                            TCase{250, 100, true}}) {
    Project.Spent = Case.Spent;
    EXPECT_EQ(Project.Get_Progress_Percent(), Case.Percent) << Case.Spent;
    EXPECT_EQ(Project.Is_Complete(), Case.Complete) << Case.Spent;
  }
  Project.Set_Values(Sabotage_Ship, 2, Intel_Any_Target);
  EXPECT_EQ(Project.Spent, 250);  // Set_Values keeps the points
  EXPECT_EQ(Project.Get_Target_Text(), "Any Ship");
  Project.Set_Values(99, 2, 5);  // no such type
  EXPECT_EQ(Project.Get_Project_Name(), "");
  EXPECT_EQ(Project.Get_Cost(), 0);
  EXPECT_EQ(Project.Get_Target_Text(), "");
  EXPECT_EQ(TEmpire_Intelligence::Get_Type_Cost(99, -1), -1);
  EXPECT_EQ(TEmpire_Intelligence::Get_Type_Cost(Defense_Strong, -1), 80);
}

TEST_F(EmpireIntelligenceTest, QueueKeepsTwelvePlacesClosedUp) {
  TEmpire_Intelligence Intel(nullptr);
  for (int32_t I = 1; I <= 13; ++I) Queue(Intel, Steal_Tech, 2, I);
  EXPECT_EQ(Intel.Get_Project_Count(), 12);  // the 13th found no place
  EXPECT_EQ(Intel.Get_Project(12)->Spent, 12);
  EXPECT_EQ(Intel.Get_Project(13), nullptr);
  EXPECT_EQ(Intel.Get_Project(0), nullptr);

  Intel.Remove_Project(1);
  EXPECT_EQ(Intel.Get_Project_Count(), 11);
  EXPECT_EQ(Intel.Get_Project(1)->Spent, 2);
  EXPECT_EQ(Intel.Get_Project(12), nullptr);
  Intel.Remove_Project(12);  // free position: nothing
  Intel.Remove_Project(-1);
  EXPECT_EQ(Intel.Get_Project_Count(), 11);

  Intel.Swap_Projects(1, 11);
  EXPECT_EQ(Intel.Get_Project(1)->Spent, 12);
  EXPECT_EQ(Intel.Get_Project(11)->Spent, 2);
  Intel.Swap_Projects(1, 13);  // outside: nothing
  EXPECT_EQ(Intel.Get_Project(1)->Spent, 12);
  Intel.Clear_Queue();
  EXPECT_EQ(Intel.Get_Project_Count(), 0);
}

TEST_F(EmpireIntelligenceTest, RemoveProjectsAgainstAnEmpire) {
  TEmpire_Intelligence Intel(nullptr);
  Queue(Intel, Steal_Tech, 2, 1);
  Queue(Intel, Steal_Tech, 3, 2);
  Queue(Intel, Sabotage_Ship, 3, 3);
  Queue(Intel, Steal_Tech, 3, 4);
  Queue(Intel, Steal_Tech, 4, 5);
  Queue(Intel, Steal_Tech, 3, 6);
  Intel.Remove_Projects_Against(3);
  EXPECT_EQ(Contents(Intel), (Lines{"1/2/1", "1/4/5"}));
}

TEST_F(EmpireIntelligenceTest, StreamRoundTripsWithItsVersionGate) {
  TEmpire_Intelligence Intel(nullptr);
  Queue(Intel, Steal_Tech, 2, 40, 7);
  Queue(Intel, Sabotage_Ship, 5, -3, Intel_Any_Target);
  Intel.Repeat_Projects = true;
  Intel.Divide_Points_Evenly = false;
  const auto First = Write_Stream([&](TStream_Writer& W) { EXPECT_TRUE(Intel.Write_To_Stream(W)); });

  TEmpire_Intelligence Read(nullptr);
  Queue(Read, Defense_Weak, 1, 9);  // replaced by what the file holds
  Read_Stream(First, [&](TStream_Reader& R) { EXPECT_TRUE(Read.Read_From_Stream(R)); });
  EXPECT_EQ(Contents(Read), (Lines{"1/2/40", "2/5/-3"}));
  EXPECT_EQ(Read.Get_Project(2)->Target, Intel_Any_Target);
  EXPECT_TRUE(Read.Repeat_Projects);
  EXPECT_FALSE(Read.Divide_Points_Evenly);
  EXPECT_EQ(Write_Stream([&](TStream_Writer& W) { Read.Write_To_Stream(W); }), First);

  TEmpire_Intelligence Copy(nullptr);
  Copy.Assign(Intel);
  EXPECT_EQ(Write_Stream([&](TStream_Writer& W) { Copy.Write_To_Stream(W); }), First);

  // Before 0.35 there is no even-split flag: it stays on.
  const auto Old = Write_Stream([](TStream_Writer& W) {
    Write_Word(W, 0);
    Write_Boolean(W, true);
  });
  File_Version = "0.34";
  TEmpire_Intelligence Older(nullptr);
  Older.Divide_Points_Evenly = false;
  Read_Stream(Old, [&](TStream_Reader& R) { Older.Read_From_Stream(R); });
  EXPECT_TRUE(Older.Divide_Points_Evenly);
  EXPECT_TRUE(Older.Repeat_Projects);
}

TEST_F(EmpireIntelligenceTest, ReadRefusesMoreProjectsThanPlaces) {
  const auto Too_Many = Write_Stream([](TStream_Writer& W) {
    Write_Word(W, 13);
    for (int32_t I = 1; I <= 13; ++I) {
      Write_Word(W, Steal_Tech);
      Write_Byte(W, 2);
      Write_Integer(W, I);
      Write_Integer(W, 0);
    }
    Write_Boolean(W, false);
    Write_Boolean(W, true);
  });
  TEmpire_Intelligence Intel(nullptr);
  Queue(Intel, Defense_Weak, 1, 9);
  EXPECT_THROW(Read_Stream(Too_Many, [&](TStream_Reader& R) { Intel.Read_From_Stream(R); }), EReadError);
  EXPECT_EQ(Contents(Intel), (Lines{"3/1/9"}));  // unchanged

  // A cut record fails and changes nothing either.
  TEmpire_Intelligence Source(nullptr);
  Queue(Source, Steal_Tech, 2, 40);
  const auto Whole = Write_Stream([&](TStream_Writer& W) { Source.Write_To_Stream(W); });
  const std::vector<uint8_t> Cut(Whole.begin(), Whole.end() - 2);
  EXPECT_THROW(Read_Stream(Cut, [&](TStream_Reader& R) { Intel.Read_From_Stream(R); }), EReadError);
  EXPECT_EQ(Contents(Intel), (Lines{"3/1/9"}));
}

namespace {

// Empire 1 runs projects against empire 2, whose queue may hold defence.
class EmpireIntelligenceWorldTest : public EmpireIntelligenceTest {
protected:
  void SetUp() override {
    EmpireIntelligenceTest::SetUp();
    Reset_Empires();
    Saved_Empire_Count = Empire_Count;
    Empire_Count = 2;
    Empires().Create(1);
    Empires().Create(2);
    Empires()[2]->Set_Empire_Name("Varn", "Hegemony");
  }
  void TearDown() override {
    Reset_Empires();
    Empire_Count = Saved_Empire_Count;
    EmpireIntelligenceTest::TearDown();
  }
  TEmpire_Intelligence& Attacker() { return *Empires()[1]->Intelligence; }
  TEmpire_Intelligence& Defender() { return *Empires()[2]->Intelligence; }
  void Give_Points(int32_t Points) { Empires()[1]->Stored_Amounts[5] = Points; }

  uint8_t Saved_Empire_Count = 0;
};

}  // namespace

TEST_F(EmpireIntelligenceWorldTest, PointSharesEvenAndInQueueOrder) {
  Queue(Attacker(), Sabotage_Ship, 2);
  Queue(Attacker(), Sabotage_Ship, 2);
  Give_Points(401);
  EXPECT_DOUBLE_EQ(Attacker().Get_Point_Percent(1), 50);
  EXPECT_EQ(Attacker().Get_Points_For_Position(1), 200);  // 200.5 to even
  EXPECT_EQ(Attacker().Get_Time_To_Complete_Text(1), Tenths_Text(2) + " years");
  Attacker().Process_Projects();
  EXPECT_EQ(Contents(Attacker()), (Lines{"2/2/200", "2/2/200"}));
  EXPECT_EQ(Empires()[1]->Stored_Amounts[5], 0);

  // Queue order: the first takes what it still needs, the second the rest.
  TEmpire_Intelligence& Intel = Attacker();
  Intel.Clear_Queue();
  Intel.Divide_Points_Evenly = false;
  Queue(Intel, Steal_Tech, 2, 70);  // needs 30
  Queue(Intel, Sabotage_Ship, 2, 0);
  Queue(Intel, Sabotage_Ship, 2, 0);
  Give_Points(400);
  EXPECT_EQ(Intel.Get_Points_For_Position(1), 30);
  EXPECT_EQ(Intel.Get_Points_For_Position(2), 300);
  EXPECT_EQ(Intel.Get_Points_For_Position(3), 70);
  EXPECT_EQ(Intel.Get_Time_To_Complete_Text(3), Tenths_Text(5) + " years");  // 300 at 70 a turn
  EXPECT_EQ(Intel.Get_Points_For_Position(4), 0);
  EXPECT_EQ(Intel.Get_Time_To_Complete_Text(4), Tenths_Text(0) + " years");
}

TEST_F(EmpireIntelligenceWorldTest, FinishedProjectsLeaveOrRepeat) {
  Queue(Attacker(), Steal_Tech, 2, 95, Intel_Any_Target);
  Queue(Attacker(), Sabotage_Ship, 2, -20);  // negative points count as 0
  Give_Points(10);
  Attacker().Process_Projects();
  ASSERT_EQ(Attacker().Get_Completed_Count(), 1);
  EXPECT_EQ(Attacker().Get_Completed(1)->Spent, 100);
  EXPECT_EQ(Attacker().Get_Blocked_Count(), 0);
  EXPECT_EQ(Contents(Attacker()), (Lines{"2/2/5"}));  // moved up

  Attacker().Clear_Completed();
  Attacker().Repeat_Projects = true;
  Attacker().Divide_Points_Evenly = false;
  Queue(Attacker(), Steal_Tech, 2, 0);
  Give_Points(350);
  Attacker().Process_Projects();
  // The first takes the 295 it needs and starts over in its place; the rest
  // goes to the second.
  EXPECT_EQ(Contents(Attacker()), (Lines{"2/2/0", "1/2/55"}));
  EXPECT_EQ(Attacker().Get_Completed_Count(), 1);

  // The points of the turn go even with nothing queued.
  Attacker().Clear_Queue();
  Give_Points(77);
  Attacker().Process_Projects();
  EXPECT_EQ(Empires()[1]->Stored_Amounts[5], 0);
}

TEST_F(EmpireIntelligenceWorldTest, DefenceProjectsBlockFromTheLastPosition) {
  Queue(Defender(), Defense_Weak, 1, 100);   // amount 1
  Queue(Defender(), Steal_Tech, 1, 30);      // not a defence project
  Queue(Defender(), Defense_Strong, 1, 60);  // amount 2: 2 * 60 * 120 % = 144 points
  Queue(Attacker(), Steal_Tech, 2, 90, 7);
  Give_Points(10);
  Attacker().Process_Projects();
  ASSERT_EQ(Attacker().Get_Blocked_Count(), 1);
  EXPECT_EQ(Attacker().Get_Completed_Count(), 0);
  EXPECT_EQ(Attacker().Get_Blocked(1)->Target, 7);
  EXPECT_EQ(Attacker().Get_Project_Count(), 0);
  // 44 points to spare go back as 44 / 2 / 1.2 = 18; the earlier guard is untouched.
  EXPECT_EQ(Contents(Defender()), (Lines{"3/1/100", "1/1/30", "4/1/18"}));

  // When the last guard is not enough the earlier one is drawn on as well.
  Attacker().Clear_Blocked();
  Queue(Attacker(), Sabotage_Ship, 2, 290);  // 290 + 10 = 300 against 2 * 18 * 1.2 = 43, then + 120
  Give_Points(10);
  Attacker().Process_Projects();
  EXPECT_EQ(Attacker().Get_Completed_Count(), 1);
  EXPECT_EQ(Contents(Defender()), (Lines{"3/1/0", "1/1/30", "4/1/0"}));
}

TEST_F(EmpireIntelligenceWorldTest, UnfundedOrAbsentDefenceBlocksNothing) {
  Queue(Defender(), Defense_Strong, 1, 0);
  Queue(Attacker(), Steal_Tech, 2, 100);
  Attacker().Process_Projects();
  EXPECT_EQ(Attacker().Get_Completed_Count(), 1);
  EXPECT_EQ(Attacker().Get_Blocked_Count(), 0);

  // An eliminated target defends nothing and keeps its points.
  Attacker().Clear_Completed();
  Defender().Get_Project(1)->Spent = 1000;
  Empires()[2]->Eliminated = true;
  Queue(Attacker(), Steal_Tech, 2, 100);
  Attacker().Process_Projects();
  EXPECT_EQ(Attacker().Get_Completed_Count(), 1);
  EXPECT_EQ(Defender().Get_Project(1)->Spent, 1000);
}

TEST_F(EmpireIntelligenceWorldTest, TargetTextsNameTheTarget) {
  TIntel_Proj_Specific Project(nullptr);
  Add_Project_Type(5, "Incite", 10, 30, 1);  // "Politics - Treaty Info" aims at an empire
  Project.Set_Values(5, 2, 2);
  EXPECT_EQ(Project.Get_Target_Text(), "Varn Hegemony");
  Project.Set_Values(5, 2, Intel_Any_Target);
  EXPECT_EQ(Project.Get_Target_Text(), "Any Empire");
  Project.Set_Values(5, 2, 9);  // no such empire
  EXPECT_EQ(Project.Get_Target_Text(), "");
}
