/*
 * Checks how combat pieces get their starting squares: the size of the entry bands, the area for
 * each direction of arrival, and formations that keep their shape around a leader. The fixture
 * builds one known formation and places the combat in a fixed sector, and its helpers add fleets,
 * ships and planets to the shared piece list. The early tests call the band, area and membership
 * functions directly. The later ones run the full path, where fleet formations must be set up
 * before the pieces are placed, because members take their squares from their leader's. Random
 * choices are checked by range or relative to the leader, not by exact square.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatPlacement.h"
#include "combat/CombatTestObject.h"
#include "combat/CombatTestWorld.h"
#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "foundation/Formations.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/TestEmpires.h"

namespace {

// A ship with some weapon mounts that belongs to a fleet.
class Fleet_Ship : public combat_test::Fake_Object {
public:
  Fleet_Ship(uint16_t Object_Id, uint8_t Ship_Owner, uint16_t Fleet_Id, int32_t Mounts) {
    // Id, Owner, Fleet and Weapons are inherited, so they are assigned in the body; an initializer
    // list can only name the class's own members.
    Id = Object_Id;
    Owner = Ship_Owner;
    Fleet = Fleet_Id;
    Weapons = Mounts;
  }
  // Fleet set-up groups ships by this number. The tests use 0 for a ship that belongs to no fleet
  // and must stay out of every formation.
  uint16_t Get_Fleet_Id() const override { return Fleet; }
};

// Formation 1: leader at grid (5, 5); place 1 two rows ahead of it, place 2
// two columns to its left, place 3 one column right and one row ahead.
void Make_Formation() {
  auto Formation = std::make_unique<TFormation>();
  // Only differences from the leader's grid cell matter. Place 1 is (5, 3) - (5, 5) = (0, -2),
  // place 2 is (-2, 0) and place 3 is (1, -1), with negative rows lying ahead of a leader that
  // faces up.
  Formation->Get_Leader_Position() = {5, 5, ""};
  Formation->Get_Position(1) = {5, 3, ""};
  Formation->Get_Position(2) = {3, 5, ""};
  Formation->Get_Position(3) = {6, 4, ""};
  // Places beyond this count are refused; one test asks for place 4 to show it.
  Formation->Position_Count = 3;
  Formations.Put_Last(1, std::move(Formation));
}

class CombatPlacement : public combat_test::Combat_World {
protected:
  void SetUp() override {
    Combat_World::SetUp();
    // The formation table is shared by the whole program, so it is emptied before the known
    // formation goes in under number 1, and again in TearDown so that nothing leaks into other
    // tests.
    Free_Formations();
    Make_Formation();
    // Entry areas depend on comparing each piece's origin with this location, so it has to match
    // the system and sector that the helpers give to pieces and fleets.
    List.Set_Location(4, Combat_Sector);
  }
  void TearDown() override {
    Free_Formations();
    Combat_World::TearDown();
  }

  // A fleet of the empire led by Lead_Ship in formation Formation; its number.
  uint16_t Add_Fleet(uint8_t Empire, uint16_t Lead_Ship, uint16_t Formation = 1) {
    TFleet Fleet(Empires()[Empire]);
    Fleet.Name = "Fleet";
    Fleet.System = 4;
    Fleet.Sector = Combat_Sector;
    Fleet.Lead_Ship = Lead_Ship;
    Fleet.Formation = Formation;
    return Empires()[Empire]->Fleets->Add_Fleet(Fleet);
  }

  // A ship piece from the sector (From_Sector) of the combat system; its id.
  uint16_t Add_Ship(uint16_t Object_Id, uint8_t Owner, uint16_t Fleet, int32_t Mounts,
                    uint8_t From_Sector = Combat_Sector) {
    // The piece is given a raw pointer, so the ship is stored first and owned by the fixture.
    // Holding it through a unique_ptr keeps its address fixed when the vector grows.
    Ships.push_back(std::make_unique<Fleet_Ship>(Object_Id, Owner, Fleet, Mounts));
    TCombat_Piece Piece;
    Piece.Init(Piece_Ship, Owner, Ships.back().get(), 4, From_Sector, false);
    return List.Add_Piece(Piece);
  }
  uint16_t Add_Planet(uint8_t Owner) {
    TCombat_Piece Piece;
    // There is no object behind this piece, so a test that places it relies on its kind and owner
    // alone.
    Piece.Init(Piece_Planet, Owner, nullptr, 4, Combat_Sector, false);
    return List.Add_Piece(Piece);
  }

  // Sectors are numbered row by row, 13 to a row, so this is row 6, column 6, number 84. Its
  // neighbours are 1 away sideways, 13 away vertically, and 12 or 14 away diagonally.
  static constexpr uint8_t Combat_Sector = 6 * 13 + 6;
  std::vector<std::unique_ptr<Fleet_Ship>> Ships;
};

// Each pair of counts straddles a step: the depth grows by 6 for every 20 pieces begun, up to 24.
// Only above 60 pieces does the multiplier become 2, and 300 pieces still get the same band as 61.
TEST_F(CombatPlacement, BandsGrowWithThePieceCount) {
  struct Case {
    int32_t Pieces, Depth, Multiplier;
  };
  for (const Case& C : std::vector<Case>{
           {1, 6, 1}, {20, 6, 1}, {21, 12, 1}, {40, 12, 1}, {41, 18, 1}, {60, 18, 1}, {61, 24, 2}, {300, 24, 2}}) {
    int32_t D = 0, M = 0;
    Get_Placement_Band(C.Pieces, D, M);
    EXPECT_EQ(D, C.Depth) << C.Pieces;
    EXPECT_EQ(M, C.Multiplier) << C.Pieces;
  }
}

// D is the band's depth and M stretches its length along the edge. Areas are centred on the board
// or pushed to its sides: with D = 6 the middle one starts at (72 - 6) / 2 = 33, and with a length
// of 24 * 2 = 48 at (72 - 48) / 2 = 12. A Fixed_X or Fixed_Y of -1 means that coordinate is not
// fixed. Pieces already present get a D by D square that M does not stretch.
TEST_F(CombatPlacement, EntryAreasFaceTheSectorThePiecesCameFrom) {
  const uint8_t S = Combat_Sector;
  struct Case {
    const char* Origin;
    uint8_t From_System, From_Sector;
    bool Large;
    int32_t D, M;
    int32_t Left, Top, Width, Height, Fixed_X, Fixed_Y;
    uint8_t Facing;
    bool Random_Facing;
  };
  const std::vector<Case> Cases{
      {"other system", 5, S, false, 6, 1, 34, 29, 4, 4, -1, -1, 2, false},
      {"above left", 4, S - 14, false, 6, 1, 0, 0, 6, 6, -1, 6, 2, false},
      {"above", 4, S - 13, false, 6, 1, 33, 0, 6, 6, -1, 6, 2, false},
      {"above right", 4, S - 12, false, 6, 1, 65, 0, 6, 6, -1, 6, 2, false},
      {"left", 4, S - 1, false, 6, 1, 0, 28, 6, 6, 6, -1, 1, false},
      {"right", 4, S + 1, false, 6, 1, 65, 28, 6, 6, 65, -1, 3, false},
      {"below left", 4, S + 12, false, 6, 1, 0, 56, 6, 6, -1, 56, 0, false},
      {"below", 4, S + 13, false, 6, 1, 33, 56, 6, 6, -1, 56, 0, false},
      {"below right", 4, S + 14, false, 6, 1, 65, 56, 6, 6, -1, 56, 0, false},
      {"present", 4, S, false, 6, 1, 33, 28, 6, 6, -1, -1, 0, true},
      {"present planet", 4, S, true, 6, 1, 33, 28, 6, 6, -1, -1, 0, true},
      {"far sector of the system", 4, S + 27, false, 6, 1, 33, 28, 6, 6, -1, -1, 0, true},
      // A crowded board: bands 24 deep and 48 long.
      {"above, crowded", 4, S - 13, false, 24, 2, 12, 0, 48, 24, -1, 24, 2, false},
      {"left, crowded", 4, S - 1, false, 24, 2, 0, 7, 24, 48, 24, -1, 1, false},
      {"below right, crowded", 4, S + 14, false, 24, 2, 23, 38, 48, 24, -1, 38, 0, false},
      {"present, crowded", 4, S, false, 24, 2, 24, 19, 24, 24, -1, -1, 0, true},
  };
  for (const Case& C : Cases) {
    const TEntry_Area A = Get_Entry_Area(4, S, C.From_System, C.From_Sector, C.Large, C.D, C.M);
    EXPECT_EQ(A.Left, C.Left) << C.Origin;
    EXPECT_EQ(A.Top, C.Top) << C.Origin;
    EXPECT_EQ(A.Width, C.Width) << C.Origin;
    EXPECT_EQ(A.Height, C.Height) << C.Origin;
    EXPECT_EQ(A.Fixed_X, C.Fixed_X) << C.Origin;
    EXPECT_EQ(A.Fixed_Y, C.Fixed_Y) << C.Origin;
    // With a random facing the value in the table is only a filler, so it is not compared.
    if (!C.Random_Facing) {
      EXPECT_EQ(A.Facing, C.Facing) << C.Origin;
    }
    EXPECT_EQ(A.Random_Facing, C.Random_Facing) << C.Origin;
    // Both system and sector must match. The "other system" case has the same sector number as the
    // combat and still counts as an arrival.
    EXPECT_EQ(A.Already_Present, C.From_System == 4 && C.From_Sector == S) << C.Origin;
  }
}

// Facings 0 to 3 are quarter turns: up, right, down, left. Codes 4 to 7 are the diagonals, in the
// order 45, 315, 135 and 225 degrees. A quarter turn to the right maps (x, y) to (-y, x), so (1,
// -1) becomes (1, 1). A 45 degree turn gives (x - y, x + y) = (2, 0), which is not shrunk back to
// the original length.
TEST_F(CombatPlacement, FormationOffsetsTurnWithTheLeadersFacing) {
  const uint16_t Leader = Add_Ship(1, 1, 1, 1);
  const uint16_t Member = Add_Ship(2, 1, 1, 1);
  Set_Formation_Leader(List, Piece(Leader), 1);
  Set_Formation_Id(Piece(Leader), 1);
  Join_Formation(List, Piece(Member), 1);
  Piece(Member).Formation_Position = 3;  // offset (1, -1) from the leader
  Piece(Leader).Set_Position(30, 30);
  struct Case {
    uint8_t Facing;
    int32_t DX, DY;
  };
  for (const Case& C : std::vector<Case>{
           {0, 1, -1}, {1, 1, 1}, {2, -1, 1}, {3, -1, -1}, {4, 2, 0}, {5, 0, -2}, {6, 0, 2}, {7, -2, 0}}) {
    Piece(Leader).Set_Facing(C.Facing);
    int32_t X = -1, Y = -1;
    ASSERT_TRUE(Get_Formation_Cell(List, Piece(Member), X, Y)) << int(C.Facing);
    EXPECT_EQ(X, 30 + C.DX) << int(C.Facing);
    EXPECT_EQ(Y, 30 + C.DY) << int(C.Facing);
  }

  // Kept on the board at its edge.
  Piece(Leader).Set_Position(71, 0);
  // The turned offset would give (72, -1). Each coordinate is pulled back separately to (71, 0),
  // which is the leader's own square, so a successful result does not promise a free square.
  Piece(Leader).Set_Facing(0);
  int32_t X = -1, Y = -1;
  ASSERT_TRUE(Get_Formation_Cell(List, Piece(Member), X, Y));
  EXPECT_EQ(X, 71);
  EXPECT_EQ(Y, 0);

  // No place: a position the formation lacks, a formation that does not
  // exist, no leader.
  Piece(Member).Formation_Position = 4;
  EXPECT_FALSE(Get_Formation_Cell(List, Piece(Member), X, Y));
  Piece(Member).Formation_Position = 1;
  Piece(Leader).Formation_Id = 2;
  EXPECT_FALSE(Get_Formation_Cell(List, Piece(Member), X, Y));
  Piece(Leader).Formation_Id = 1;
  // Restoring the formation makes the same call succeed again, so the refusal that follows can
  // only come from the leader having left.
  EXPECT_TRUE(Get_Formation_Cell(List, Piece(Member), X, Y));
  Leave_Formation(Piece(Leader));
  EXPECT_FALSE(Get_Formation_Cell(List, Piece(Member), X, Y));
}

// Leadership is unique per owner and number, and refused requests leave the piece unchanged: B
// fails first to join and then to lead, yet can still join later.
TEST_F(CombatPlacement, MembershipRules) {
  const uint16_t A = Add_Ship(1, 1, 0, 1);
  const uint16_t B = Add_Ship(2, 1, 0, 1);
  const uint16_t C = Add_Ship(3, 1, 0, 1);
  const uint16_t Other = Add_Ship(4, 2, 0, 1);

  Join_Formation(List, Piece(B), 1);  // nobody leads 1 yet
  EXPECT_EQ(Piece(B).Formation_Number, 0);
  Set_Formation_Leader(List, Piece(A), 1);
  Set_Formation_Leader(List, Piece(B), 1);  // the owner already has a leader of 1
  EXPECT_EQ(Piece(B).Formation_Leader_Number, 0);
  Set_Formation_Leader(List, Piece(Other), 1);  // another empire's own formation 1
  EXPECT_EQ(Piece(Other).Formation_Leader_Number, 1);
  Set_Formation_Id(Piece(C), 5);  // only leaders keep a formation
  EXPECT_EQ(Piece(C).Formation_Id, 0);

  Join_Formation(List, Piece(C), 1);
  Join_Formation(List, Piece(B), 1);
  Join_Formation(List, Piece(A), 1);  // a leader joins nothing
  EXPECT_EQ(Piece(A).Formation_Number, 0);
  // Positions follow the order of joining, not piece ids: C joined before B and so holds place 1.
  // The member list below comes out in the same order and is read from index 1.
  EXPECT_EQ(Piece(C).Formation_Position, 1);
  EXPECT_EQ(Piece(B).Formation_Position, 2);
  EXPECT_EQ(Find_Formation_Leader(List, 1, 1), &Piece(A));
  EXPECT_EQ(Find_Formation_Leader(List, 2, 1), &Piece(Other));
  TWordList Members;
  Get_Formation_Members(List, 1, 1, Members);
  ASSERT_EQ(Members.Count(), 2);
  EXPECT_EQ(Members.Get(1), C);
  EXPECT_EQ(Members.Get(2), B);

  Dissolve_Formation(List, 1, 1);
  for (uint16_t Id : {A, B, C}) {
    EXPECT_EQ(Piece(Id).Formation_Leader_Number, 0) << Id;
    EXPECT_EQ(Piece(Id).Formation_Number, 0) << Id;
  }
  EXPECT_EQ(Piece(Other).Formation_Leader_Number, 1);
}

// Fleet A's named lead ship leads although it has no weapons, while another unarmed ship of that
// fleet stays out. Fleet B's named ship is absent, so its first armed ship leads instead. The
// remaining armed ships take places in the order they were added, skipping the leader.
TEST_F(CombatPlacement, FleetsFormAroundTheirLeadShipOrTheirFirstArmedShip) {
  const uint16_t Fleet_A = Add_Fleet(1, 12, 1);   // led by an unarmed ship
  const uint16_t Fleet_B = Add_Fleet(1, 999, 1);  // its lead ship is elsewhere
  const uint16_t Fleet_C = Add_Fleet(2, 31, 1);
  const uint16_t A1 = Add_Ship(11, 1, Fleet_A, 2);
  const uint16_t Lead = Add_Ship(12, 1, Fleet_A, 0);
  const uint16_t B1 = Add_Ship(21, 1, Fleet_B, 1);
  const uint16_t A2 = Add_Ship(13, 1, Fleet_A, 1);
  const uint16_t Unarmed = Add_Ship(14, 1, Fleet_A, 0);
  const uint16_t B2 = Add_Ship(22, 1, Fleet_B, 3);
  const uint16_t C1 = Add_Ship(31, 2, Fleet_C, 1);
  const uint16_t Alone = Add_Ship(41, 1, 0, 4);

  Set_Up_Fleet_Formations(List);

  EXPECT_EQ(Piece(Lead).Formation_Leader_Number, 1);
  EXPECT_EQ(Piece(Lead).Formation_Id, 1);
  EXPECT_EQ(Piece(A1).Formation_Number, 1);
  EXPECT_EQ(Piece(A1).Formation_Position, 1);
  EXPECT_EQ(Piece(A2).Formation_Number, 1);
  EXPECT_EQ(Piece(A2).Formation_Position, 2);
  EXPECT_EQ(Piece(Unarmed).Formation_Number, 0);
  EXPECT_EQ(Piece(B1).Formation_Leader_Number, 2);
  EXPECT_EQ(Piece(B2).Formation_Number, 2);
  EXPECT_EQ(Piece(B2).Formation_Position, 1);
  // Formation numbers count per empire.
  EXPECT_EQ(Piece(C1).Formation_Leader_Number, 1);
  EXPECT_EQ(Piece(Alone).Formation_Leader_Number, 0);
  EXPECT_EQ(Piece(Alone).Formation_Number, 0);

  // The leader leaving the combat ends its formation; the other stays.
  List.Remove_Piece(Lead);
  EXPECT_EQ(Piece(A1).Formation_Number, 0);
  EXPECT_EQ(Piece(A2).Formation_Number, 0);
  EXPECT_EQ(Piece(B2).Formation_Number, 2);
  // A member leaving dissolves nothing.
  List.Remove_Piece(B2);
  EXPECT_EQ(Piece(B1).Formation_Leader_Number, 2);
}

TEST_F(CombatPlacement, AFleetFromAboveLeftEntersTheTopLeftCornerInFormation) {
  const uint16_t Fleet = Add_Fleet(1, 12, 1);
  const uint8_t Above_Left = Combat_Sector - 14;
  // This member is added before the lead ship, so its square comes out right only if the leader's
  // square is settled before its own.
  const uint16_t Member_1 = Add_Ship(11, 1, Fleet, 1, Above_Left);
  const uint16_t Lead = Add_Ship(12, 1, Fleet, 1, Above_Left);
  const uint16_t Member_2 = Add_Ship(13, 1, Fleet, 1, Above_Left);
  for (uint32_t Seed : {1u, 77u, 123456u}) {
    Random_State = Seed;
    // Starting again from (0, 0) ensures that the squares checked below come from this seed's
    // placement and not from the previous pass.
    for (uint16_t Id : {Lead, Member_1, Member_2}) Piece(Id).Set_Position(0, 0);
    Set_Up_Fleet_Formations(List);
    Place_Pieces(List);
    const TCombat_Piece& L = Piece(Lead);
    // Three pieces give a band 6 deep. Arriving from above fixes the row at 6 and leaves only the
    // column to chance.
    EXPECT_EQ(L.Y, 6) << Seed;
    EXPECT_LE(L.X, 6) << Seed;
    for (uint16_t Id : {Lead, Member_1, Member_2}) EXPECT_EQ(Piece(Id).Facing, 2) << Seed;
    // Facing down turns "ahead" (up the grid) into down the board.
    EXPECT_EQ(Piece(Member_1).X, L.X) << Seed;
    EXPECT_EQ(Piece(Member_1).Y, L.Y + 2) << Seed;
    EXPECT_EQ(Piece(Member_2).X, L.X + 2) << Seed;
    EXPECT_EQ(Piece(Member_2).Y, L.Y) << Seed;
    // Old roles must be cleared before the next seed, since set-up refuses a second leader for a
    // number that is already led.
    for (uint16_t Id : {Lead, Member_1, Member_2}) Leave_Formation(Piece(Id));
  }
}

// Blocks are handed out by order of first appearance, not by empire number: empire 2 is added
// first and gets the upper left block, empire 1 the lower right.
TEST_F(CombatPlacement, EmpiresAlreadyPresentStandInBlocksOfTheirOwn) {
  struct Block {
    int32_t Left, Top;
  };
  auto Inside = [](const TCombat_Piece& P, Block B) {
    // Both ends count, so a block is 7 squares wide and high; the upper left one covers columns 24
    // to 30 and rows 19 to 25.
    return P.X >= B.Left && P.X <= B.Left + 6 && P.Y >= B.Top && P.Y <= B.Top + 6;
  };
  const Block Above_Left{24, 19}, Below_Right{48, 43}, Centre{33, 28};

  const uint16_t First = Add_Ship(1, 2, 0, 1);
  const uint16_t Second = Add_Ship(2, 1, 0, 1);
  const uint16_t First_Again = Add_Ship(3, 2, 0, 1);
  Random_State = 99;
  Place_Pieces(List);
  EXPECT_TRUE(Inside(Piece(First), Above_Left)) << int(Piece(First).X) << "," << int(Piece(First).Y);
  EXPECT_TRUE(Inside(Piece(First_Again), Above_Left));
  EXPECT_TRUE(Inside(Piece(Second), Below_Right)) << int(Piece(Second).X) << "," << int(Piece(Second).Y);
  for (uint16_t Id : {First, Second, First_Again}) {
    EXPECT_GE(Piece(Id).Facing, 1);
    EXPECT_LE(Piece(Id).Facing, 4);
  }

  // The empire owning the planet keeps the centre; the other keeps its
  // block by order of first appearance.
  List.Clear();
  const uint16_t Planet = Add_Planet(1);
  const uint16_t Guard = Add_Ship(5, 1, 0, 1);
  const uint16_t Raider = Add_Ship(6, 2, 0, 1);
  Place_Pieces(List);
  EXPECT_GE(Piece(Planet).X, 33);
  EXPECT_LE(Piece(Planet).X, 39);
  // Near the centre; the planet may push it a few squares aside.
  EXPECT_LE(TCombat_List::Distance(Piece(Guard).X, Piece(Guard).Y, Centre.Left + 3, Centre.Top + 3), 10);
  // Empire 1 appeared first and uses up the first turn even though it stays in the centre, so
  // empire 2 gets the second block here.
  EXPECT_TRUE(Inside(Piece(Raider), Below_Right));
}

// M1 is added first and so gets place 1, which faces down the board two rows below the leader.
// M2's place 2 now leads to the same square, so it has to move aside, but must stay within 10
// squares of it.
TEST_F(CombatPlacement, AMemberWhosePlaceIsTakenStandsOnTheNearestFreeSquare) {
  // Changing the shared formation is harmless to the other tests, because SetUp builds it afresh
  // each time.
  Formations[1].Get_Position(2) = {5, 3, ""};  // the same place as position 1
  const uint16_t Fleet = Add_Fleet(1, 12, 1);
  const uint16_t Lead = Add_Ship(12, 1, Fleet, 1, Combat_Sector - 13);
  const uint16_t M1 = Add_Ship(11, 1, Fleet, 1, Combat_Sector - 13);
  const uint16_t M2 = Add_Ship(13, 1, Fleet, 1, Combat_Sector - 13);
  Random_State = 5;
  Set_Up_Fleet_Formations(List);
  Place_Pieces(List);
  EXPECT_EQ(Piece(M1).X, Piece(Lead).X);
  EXPECT_EQ(Piece(M1).Y, Piece(Lead).Y + 2);
  EXPECT_FALSE(Piece(M2).X == Piece(M1).X && Piece(M2).Y == Piece(M1).Y);
  EXPECT_LE(TCombat_List::Distance(Piece(M2).X, Piece(M2).Y, Piece(M1).X, Piece(M1).Y), 10);
}

}  // namespace
