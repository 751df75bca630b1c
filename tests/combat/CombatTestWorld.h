#pragma once
// The combat list of the firing and targeting tests, made the current
// combat, with three real empires (1 and 2 allied, 1 and 3 at war) and
// weapon components made in code:
//
//   1 Laser        direct fire, 20 20 15 10 5, reload 2, hits everything
//   2 Quick Gun    direct fire, 10 at ranges 1..10, reload 0, ships and planets
//   3 Fighter Gun  direct fire, 5 5 5, reload 1, ships, planets, fighters
//   4 Ship Gun     direct fire, 8 8 8, reload 1, ships only
//   5 Warhead      warhead, 50, ships and planets
//   6 Missile      seeking, 40 at ranges 1..8, reload 3, ships and planets
//   7 Tractor      direct fire, pushes (type 15), 10 10 10, reload 1, ships
//
// Everything it changes comes back at the end.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "combat/CmbtList.h"
#include "combat/CombatTestObject.h"
#include "combat/CombtLog.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/ShipComponents.h"
#include "galaxy/TestEmpires.h"

namespace combat_test {

enum : uint16_t { Laser = 1, Quick_Gun, Fighter_Gun, Ship_Only_Gun, Warhead, Missile, Tractor };

// Ability types the tests give objects.
inline constexpr uint16_t Shield_Generation = 27;
inline constexpr uint16_t Phased_Shield_Generation = 28;
inline constexpr uint16_t Master_Computer = 43;
inline constexpr uint16_t Weapons_Always_Hit = 129;

// Target flags: 1 ships, 2 planets, 3 seekers, 4 fighters, 5 satellites, 6 drones.
inline void Weapon(uint16_t Id, const std::string& Name, uint8_t Type, std::initializer_list<uint16_t> Damage_By_Range,
                   uint8_t Reload, std::initializer_list<int32_t> Flags, uint8_t Damage_Type = 1) {
  auto Item = std::make_unique<TShip_Component>();
  Item->Id = Id;
  Item->Name = Name;
  Item->Weapon_Type = Type;
  Item->Supply_Amount_Used = 1;
  Item->Weapon = std::make_unique<TWeapon_Properties>();
  size_t Range = 1;
  for (uint16_t D : Damage_By_Range) Item->Weapon->Damage_At_Range[Range++] = D;
  Item->Weapon->Damage_Type = Damage_Type;
  Item->Weapon->Reload_Rate = Reload;
  Item->Weapon->Sound = Name + ".wav";
  for (int32_t F : Flags) Item->Weapon->Set_Target_Allowed(F);
  Ship_Components.Put_Last(Id, std::move(Item));
}

class Combat_World : public ::testing::Test {
protected:
  void SetUp() override {
    Saved_Settings = std::move(Game_Settings);
    Game_Settings = std::make_unique<TGame_Settings>();
    Saved_Empire_Count = Empire_Count;
    Saved_Random = Random_State;
    Saved_System = Current_System;
    Saved_Sector = Current_Sector;
    galaxy_test::Create_Test_Empires(3, {{1, 2, Treaty_Military_Alliance}, {1, 3, Treaty_War}});
    Clear_Components();
    Weapon(Laser, "Laser", 1, {20, 20, 15, 10, 5}, 2, {1, 2, 3, 4, 5, 6});
    Weapon(Quick_Gun, "Quick Gun", 1, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, 0, {1, 2});
    Weapon(Fighter_Gun, "Fighter Gun", 1, {5, 5, 5}, 1, {1, 2, 4});
    Weapon(Ship_Only_Gun, "Ship Gun", 1, {8, 8, 8}, 1, {1});
    Weapon(Warhead, "Warhead", 4, {50}, 1, {1, 2});
    Weapon(Missile, "Missile", 2, {40, 40, 40, 40, 40, 40, 40, 40}, 3, {1, 2});
    Weapon(Tractor, "Tractor", 1, {10, 10, 10}, 1, {1}, 15);
    Set_Current_Combat_List(&List);
  }
  void TearDown() override {
    Set_Current_Combat_List(nullptr);
    Free_Turn_Combat_Log();
    List.Clear();
    Clear_Components();
    Reset_Empires();
    Game_Settings = std::move(Saved_Settings);
    Empire_Count = Saved_Empire_Count;
    Random_State = Saved_Random;
    Current_System = Saved_System;
    Current_Sector = Saved_Sector;
  }

  // A piece of the kind at (X, Y) added to the list; its id.
  uint16_t Add(uint8_t Kind, uint8_t Owner, int32_t X, int32_t Y, TSpace_Object* Object = nullptr) {
    TCombat_Piece Piece;
    Piece.Init(Kind, Owner, Object, 1, 1, false);
    Piece.Set_Position(X, Y);
    return List.Add_Piece(Piece);
  }
  TCombat_Piece& Piece(uint16_t Id) { return *List.Find_Piece(Id); }

  TCombat_List List;

private:
  std::unique_ptr<TGame_Settings> Saved_Settings;
  uint8_t Saved_Empire_Count = 0;
  uint32_t Saved_Random = 0;
  uint8_t Saved_System = 0;
  uint8_t Saved_Sector = 0;
};

}  // namespace combat_test
