#pragma once
// A space object for the combat tests that answers whatever the test sets:
// its abilities are its inherent list, its weapons are component ids the
// test gives, and it notes what combat asked of it (damage taken, supply
// used, experience gained, owner and fleet changes).
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Globals.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"

namespace combat_test {

class Fake_Object : public TSpace_Object {
public:
  uint8_t Get_Object_Type() const override { return Object_Type; }
  std::string Get_Kind_Name() const override { return "Fake"; }
  std::string Get_Name() const override { return Name; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<Fake_Object>(); }
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  void Assign(const TSpace_Object&, uint16_t) override {}
  void Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) override {}
  TAbilities_Base* Get_Abilities() override { return Get_Inherent_Abilities(); }
  uint8_t Get_Owner() const override { return Owner; }
  void Set_Owner(uint8_t Empire) override { Owner = Empire; }
  void Set_Fleet(uint16_t Fleet_Id, bool, bool) override { Fleet = Fleet_Id; }
  int32_t Get_Structure() const override { return Structure; }
  int32_t Get_Max_Structure() const override { return Max_Structure; }
  uint8_t Get_Speed() const override { return Speed; }
  int32_t Get_Supply() const override { return Supply; }
  void Use_Supply(int32_t N) override { Supply -= N; }
  bool Is_Mothballed() const override { return Mothballed; }
  int32_t Get_Weapon_Count() const override {
    return Weapon_Components.empty() ? Weapons : static_cast<int32_t>(Weapon_Components.size());
  }
  int32_t Get_Weapon_Component(int32_t Weapon) const override {
    return Weapon >= 1 && Weapon <= static_cast<int32_t>(Weapon_Components.size())
               ? Weapon_Components[static_cast<size_t>(Weapon - 1)]
               : 0;
  }
  bool Is_Weapon_Destroyed(int32_t Weapon) const override {
    return Weapon < 1 || Weapon > Get_Weapon_Count() || Destroyed_Weapons.count(Weapon) > 0;
  }
  double Get_Combat_Strength() const override { return Strength; }
  int32_t Get_To_Hit_Offense() const override { return Offense; }
  int32_t Get_To_Hit_Defense() const override { return Defense; }
  int32_t Get_Cargo_Capacity() override { return Cargo; }
  int32_t Get_Tonnage() const override { return Tonnage; }
  const TVehicle_Size* Get_Vehicle_Size() const override { return Hull; }
  TOrders_List* Get_Orders() override { return &Orders; }
  void Add_Experience(bool, double Amount) override { Experience += Amount; }
  bool Has_Target_Component_Kind(uint8_t) const override { return Convertible; }
  const TStratagem* Get_Combat_Strategy(bool Use_Fleet) override {
    Asked_For_Fleet = Use_Fleet;
    return Stratagem;
  }
  int32_t Get_Shield_Regeneration() const override { return Shield_Regen; }
  int32_t Get_Armor_Regeneration() const override { return Armor_Regen; }
  // Repairs one component per call for Repair_Cost points while the pool
  // lasts; the number repaired.
  int32_t Regenerate_Components(int32_t& Points) override {
    ++Regenerations;
    if (Points < Repair_Cost || Repairable == 0) return 0;
    Points -= Repair_Cost;
    --Repairable;
    return 1;
  }
  // Every hit is noted; structure goes down by the amount and the object is
  // destroyed at 0.
  bool Take_Damage(uint8_t Damage_Type, int32_t Amount, TSpace_Object_List*, bool, int32_t&, int32_t,
                   int32_t) override {
    Hits.emplace_back(Damage_Type, Amount);
    Structure -= Amount;
    return Structure <= 0;
  }

  uint8_t Object_Type = Object_Type_Ship;
  std::string Name = "Vessel";
  uint8_t Owner = 1;
  int32_t Structure = 100;
  int32_t Max_Structure = 100;
  uint8_t Speed = 4;
  int32_t Supply = 500;
  bool Mothballed = false;
  int32_t Weapons = 0;  // mounts without components, when no components are given
  std::vector<uint16_t> Weapon_Components;
  std::set<int32_t> Destroyed_Weapons;
  double Strength = 50.0;
  int32_t Offense = 0;
  int32_t Defense = 0;
  int32_t Cargo = 0;
  int32_t Tonnage = 100;
  const TVehicle_Size* Hull = nullptr;
  const TStratagem* Stratagem = nullptr;
  bool Convertible = true;
  int32_t Shield_Regen = 0;
  int32_t Armor_Regen = 0;
  int32_t Repair_Cost = 20;
  int32_t Repairable = 0;
  int32_t Regenerations = 0;
  bool Asked_For_Fleet = false;
  uint16_t Fleet = 7;
  double Experience = 0.0;
  TOrders_List Orders;
  std::vector<std::pair<uint8_t, int32_t>> Hits;
};

}  // namespace combat_test
