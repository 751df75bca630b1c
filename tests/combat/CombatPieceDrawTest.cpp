#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatTestWorld.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/SectorTypes.h"
#include "foundation/ShipComponents.h"
#include "galaxy/SpaceObject_Planet.h"

namespace {

using combat_test::Fake_Object;

// Every picture and report request the pieces make, as text.
std::vector<std::string> Calls;

std::string Call_Text(const std::string& Name, std::initializer_list<int64_t> Arguments) {
  std::string Call = Name;
  for (int64_t A : Arguments) {
    Call += ' ';
    Call += std::to_string(A);
  }
  return Call;
}

void Note(const std::string& Name, std::initializer_list<int64_t> Arguments) {
  Calls.push_back(Call_Text(Name, Arguments));
}

// An object that notes how it was asked to draw itself.
class Drawn_Object : public Fake_Object {
public:
  void Draw(TCanvas*, int32_t Left, int32_t Top, bool Transparent, int32_t Direction, bool Use_Direction,
            uint8_t Viewer, bool Hide_Count) override {
    Note("Object_Draw", {Id, Left, Top, Transparent, Direction, Use_Direction, Viewer, Hide_Count});
  }
};

constexpr uint16_t Rocky_Type = 1;
constexpr uint16_t Rocky_Picture = 12;

class CombatPieceDraw : public combat_test::Combat_World {
protected:
  void SetUp() override {
    Combat_World::SetUp();
    Saved_Player = Current_Player;
    Current_Player = 2;
    Calls.clear();
    TInterface_Hooks& H = Interface_Hooks();
    H.Draw_Planet_Picture = [](TCanvas*, int32_t Picture, int32_t X, int32_t Y, bool Transparent) {
      Note("Draw_Planet_Picture", {Picture, X, Y, Transparent});
    };
    H.Draw_Colony_Marker = [](TCanvas*, int32_t X, int32_t Y, uint16_t Id) { Note("Draw_Colony_Marker", {X, Y, Id}); };
    H.Draw_Level_Pips = [](TCanvas*, int32_t Right_X, int32_t Y, uint32_t Colour, int32_t Value) {
      Note("Draw_Level_Pips", {Right_X, Y, Colour, Value});
    };
    H.Draw_Empire_Cell = [](TCanvas*, int32_t X, int32_t Y, uint8_t Player, bool Transparent, int32_t Cell,
                            int32_t Angle, int32_t Count) {
      Note("Draw_Empire_Cell", {X, Y, Player, Transparent, Cell, Angle, Count});
    };
    H.Group_Colour = [](int32_t N) { return static_cast<uint32_t>(0x100 + N); };
    H.Show_Space_Object_Report = [](TControl*, TSpace_Object* Object) {
      Note("Show_Space_Object_Report", {Object ? Object->Id : -1});
    };
    H.Show_Combat_Piece_Report = [](TControl*, TCombat_Piece* Piece, TSpace_Object* Object) {
      Note("Show_Combat_Piece_Report", {Piece ? Piece->Piece_Id : -1, Object ? Object->Id : -1});
    };

    auto Rocky = std::make_unique<TSector_Type>();
    Rocky->Physical_Type = 1;
    Rocky->Picture_Num = Rocky_Picture;
    Sector_Types.Put_Last(Rocky_Type, std::move(Rocky));
  }
  void TearDown() override {
    Clear_Sector_Types();
    Current_Player = Saved_Player;
    Combat_World::TearDown();
  }

  // A seeker group of the empire flying a missile whose sprite is cell 2.
  uint16_t Add_Seekers(uint8_t Owner, int32_t Count) {
    const_cast<TShip_Component*>(Ship_Components.Find(combat_test::Missile))->Weapon->Display_Number = 2;
    TCombat_Piece Seekers;
    Seekers.Init(Piece_Seekers, Owner, nullptr, 1, 1, false);
    Seekers.Seeker_Component = combat_test::Missile;
    const uint16_t Id = List.Add_Launched_Piece(Seekers);
    Piece(Id).Seeker_Count = Count;
    return Id;
  }

  // A colony of empire 3 with 1500 people on a planet of the rocky type.
  std::unique_ptr<TPlanet> Colony_Planet(uint16_t Sector_Type) {
    auto Planet = std::make_unique<TPlanet>();
    Planet->Id = 40;
    Planet->Sector_Type = Sector_Type;
    Planet->Colony = std::make_unique<TPlanet_Owner>(Planet.get());
    Planet->Colony->Owner = 3;
    Planet->Colony->Population->Add(3, 1500);
    return Planet;
  }

  TScoped_Interface_Hooks Scoped_Hooks;
  uint8_t Saved_Player = 0;
};

TEST_F(CombatPieceDraw, ShipsAndGroupsTurnToTheirFacingUnlessToldOtherwise) {
  Drawn_Object Ship;
  Ship.Id = 9;
  const uint16_t Id = Add(Piece_Ship, 1, 5, 5, &Ship);
  struct Case {
    uint8_t Kind;
    uint8_t Facing;
    uint8_t Options;
    bool Rotate;
    int32_t Angle;
    bool Angle_Given;
    int32_t Expected_Angle;
  };
  for (const Case& C : std::vector<Case>{
           {Piece_Ship, 1, 0, true, 0, false, 90},        // facing code 1 is 90 degrees
           {Piece_Ship, 6, 1, true, 0, false, 135},       // codes are not angles / 45
           {Piece_Ship, 6, 0, true, 30, true, 30},        // an angle given wins over the facing
           {Piece_Ship, 6, 0, false, 30, true, 0},        // rotation off: upright
           {Piece_Fighters, 3, 0, true, 0, false, 270},   // unit groups turn like ships
           {Piece_Planet, 1, 0, true, 0, false, 0},       // planets never turn
           {Piece_Ownerless, 2, 1, true, 45, true, 0},    // nor does kind 8
       }) {
    Calls.clear();
    Piece(Id).Kind = C.Kind;
    Piece(Id).Facing = C.Facing;
    Piece(Id).Draw(nullptr, 108, 72, C.Options, C.Rotate, C.Angle, C.Angle_Given);
    // Object id, place, transparent, angle, angle used, viewer, count shown.
    const std::vector<std::string> Expected{
        Call_Text("Object_Draw", {9, 108, 72, C.Options != 0, C.Expected_Angle, 1, 2, 0})};
    EXPECT_EQ(Calls, Expected) << int(C.Kind) << " facing " << int(C.Facing);
  }

  // A piece whose object is gone draws nothing.
  Calls.clear();
  Piece(Id).Clear_Object();
  Piece(Id).Draw(nullptr, 0, 0, 0, true, 0, false);
  EXPECT_TRUE(Calls.empty());
}

TEST_F(CombatPieceDraw, SeekersAreAFlagCellInsetInTheirSquare) {
  const uint16_t Id = Add_Seekers(3, 4);
  Piece(Id).Facing = 4;
  Piece(Id).Draw(nullptr, 36, 72, 1, true, 0, false);
  Piece(Id).Draw(nullptr, 36, 72, 0, true, 200, true);
  Piece(Id).Draw(nullptr, 36, 72, 0, false, 200, true);
  EXPECT_EQ(Calls, (std::vector<std::string>{"Draw_Empire_Cell 44 80 3 1 2 45 4",
                                             "Draw_Empire_Cell 44 80 3 0 2 200 4",
                                             "Draw_Empire_Cell 44 80 3 0 2 0 4"}));

  // A simulation shows every side in the current player's colours.
  Calls.clear();
  List.Set_Simulation(true);
  Piece(Id).Draw(nullptr, 0, 0, 0, true, 0, false);
  EXPECT_EQ(Calls, (std::vector<std::string>{"Draw_Empire_Cell 8 8 2 0 2 45 4"}));

  // A seeker whose weapon has left the component table still shows cell 0.
  Calls.clear();
  Piece(Id).Seeker_Component = 999;
  Piece(Id).Draw(nullptr, 0, 0, 0, false, 0, false);
  EXPECT_EQ(Calls, (std::vector<std::string>{"Draw_Empire_Cell 8 8 2 0 0 0 4"}));
}

TEST_F(CombatPieceDraw, ASimulatedColonyIsItsPictureWithPopulationPips) {
  std::unique_ptr<TPlanet> Planet = Colony_Planet(Rocky_Type);
  const uint16_t Id = Add(Piece_Planet, 3, 10, 10, Planet.get());

  // In a game the planet draws itself (its colony marker only where the
  // current player sees it: this one lies in no system).
  Piece(Id).Draw(nullptr, 50, 60, 0, true, 0, false);
  EXPECT_EQ(Calls, (std::vector<std::string>{"Draw_Planet_Picture 12 50 60 0"}));

  // Simulated: the sector-type picture and the side's pips 36 pixels on,
  // never the game's colony marker.
  Calls.clear();
  List.Set_Simulation(true);
  Piece(Id).Draw(nullptr, 50, 60, 1, true, 0, false);
  EXPECT_EQ(Calls, (std::vector<std::string>{"Draw_Planet_Picture 12 50 60 1", "Draw_Level_Pips 86 60 259 1500"}));

  // No sector type, or one past the table: nothing at all.
  for (uint16_t Bad : {uint16_t{0}, uint16_t{Rocky_Type + 1}}) {
    Calls.clear();
    Planet->Sector_Type = Bad;
    Piece(Id).Draw(nullptr, 50, 60, 0, true, 0, false);
    EXPECT_TRUE(Calls.empty()) << Bad;
  }
}

TEST_F(CombatPieceDraw, ReportsOpenByKind) {
  Drawn_Object Ship;
  Ship.Id = 9;
  Drawn_Object Wreck;
  Wreck.Id = 31;
  const uint16_t Ship_Piece = Add(Piece_Ship, 1, 5, 5, &Ship);
  const uint16_t Wreck_Piece = Add(Piece_Ownerless, 0, 20, 20, &Wreck);
  const uint16_t Seekers = Add_Seekers(1, 1);

  Piece(Ship_Piece).Show_Report(nullptr);
  Piece(Wreck_Piece).Show_Report(nullptr);
  Piece(Seekers).Show_Report(nullptr);
  EXPECT_EQ(Calls, (std::vector<std::string>{"Show_Combat_Piece_Report 1 9", "Show_Space_Object_Report 31",
                                             "Show_Combat_Piece_Report 3 -1"}));

  // Kind 8 without an object has no report to open.
  Calls.clear();
  Piece(Wreck_Piece).Clear_Object();
  Piece(Wreck_Piece).Show_Report(nullptr);
  EXPECT_TRUE(Calls.empty());
}

}  // namespace
