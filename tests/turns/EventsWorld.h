#pragma once
// A small world for the mood and random-event tests: the colony world's
// rule data and two empires, star systems built for real, colonies of the
// colony records, and a plain ship probe with an owner, a structure and
// the flags the turn's events look at. Everything it changes comes back
// at the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "empires/ColonyWorld.h"
#include "empires/EmpireHappiness.h"
#include "empires/EmpireLog.h"
#include "foundation/GameOptions.h"
#include "galaxy/SystemList.h"

namespace events_test {

class TShip_Probe : public TSpace_Object {
public:
  uint8_t Type = Object_Type_Ship;
  uint8_t Owner = 0;
  std::string Name = "Probe";
  bool Ship = true;
  bool Cloaked = false;
  bool Mothballed = false;
  bool Takes_Orders = true;
  int32_t Structure = 100;

  uint8_t Get_Object_Type() const override { return Type; }
  std::string Get_Name() const override { return Name; }
  std::string Get_Kind_Name() const override { return "Probe"; }
  uint8_t Get_Owner() const override { return Owner; }
  int32_t Get_Structure() const override { return Structure; }
  bool Counts_As_Ship() const override { return Ship; }
  bool Is_Cloaked() const override { return Cloaked; }
  bool Is_Mothballed() const override { return Mothballed; }
  bool Can_Take_Orders() const override { return Takes_Orders; }
  bool Take_Damage(uint8_t, int32_t Amount, TSpace_Object_List*, bool, int32_t&, int32_t, int32_t) override {
    Structure -= Amount;
    return Structure <= 0;
  }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TShip_Probe>(); }
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    const auto& Other = dynamic_cast<const TShip_Probe&>(Source);
    Id = New_Id;
    Place_At(Other.System, Other.Sector);
    Type = Other.Type;
    Owner = Other.Owner;
    Name = Other.Name;
    Ship = Other.Ship;
    Cloaked = Other.Cloaked;
    Mothballed = Other.Mothballed;
    Takes_Orders = Other.Takes_Orders;
    Structure = Other.Structure;
  }
  void Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) override {}
};

// The colony world with Systems star systems named "Alpha", "Beta" ...
class TEvents_World {
public:
  explicit TEvents_World(int32_t Systems = 2) {
    Reset_System_List();
    Reset_Game_Options();
    System_List().Create_Systems(static_cast<uint8_t>(Systems));
    static const char* const Names[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"};
    for (int32_t S = 1; S <= Systems; ++S) System_List().Get_System(S)->Set_Name(Names[(S - 1) % 5]);
  }
  ~TEvents_World() {
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Game_Options();
  }
  TEvents_World(const TEvents_World&) = delete;
  TEvents_World& operator=(const TEvents_World&) = delete;

  // A colony of Owner at (System, Sector) with Own people of its race and
  // Others of empire 2's, and the anger given.
  uint16_t Add_Colony(uint8_t System, uint8_t Sector, uint8_t Anger, int32_t Own = 100, int32_t Others = 0,
                      uint8_t Owner = 1, const std::string& Name = "Terra") {
    auto Planet = TColony_World::Make_Planet(Rock_Oxygen, Owner, Own, Name);
    TPlanet_Owner& Colony = TColony_World::Colony_Of(*Planet);
    if (Others > 0) Colony.Population->Add(2, Others);
    Colony.Anger = Anger;
    Planet->Set_Location(System, Sector);
    const uint16_t Id = Space_Object_List().Add_Object(*Planet, true);
    System_List().Update_All_Systems();
    return Id;
  }

  uint16_t Add_Ship(uint8_t Owner, uint8_t System, uint8_t Sector, const std::string& Name = "Probe") {
    TShip_Probe Ship;
    Ship.Owner = Owner;
    Ship.Name = Name;
    Ship.Set_Location(System, Sector);
    const uint16_t Id = Space_Object_List().Add_Object(Ship, true);
    System_List().Update_All_Systems();
    return Id;
  }

  static TPlanet_Owner& Colony(uint16_t Id) { return *Space_Object_List().Get_Object(Id)->Get_Planet_Owner(); }
  static TShip_Probe& Ship(uint16_t Id) { return dynamic_cast<TShip_Probe&>(*Space_Object_List().Get_Object(Id)); }

  // Empire P's log, one "title|text" line per entry.
  static std::vector<std::string> Log_Of(uint8_t P) { return TColony_World::Log_Of(P); }

private:
  TColony_World Colonies;
};

}  // namespace events_test
