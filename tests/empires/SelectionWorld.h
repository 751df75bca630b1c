#pragma once
// The world of the pickers' tests: the diplomacy world's three empires and
// three systems (Sol, Vega, Rigel) with hulls of three vehicle types,
// designs, weapon mounts, components and facilities with and without
// emergency abilities, formations and ships that some empires see. All of
// it goes at the end.
#include <memory>
#include <string>

#include "empires/DiplomacyWorld.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Facilities.h"
#include "foundation/Formations.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"

namespace selection_test {

using diplomacy_test::TTest_Vessel;

// A vessel that only the empires of its mask see and that holds a
// component list with destroyed bits.
class TSeen_Vessel : public TTest_Vessel {
public:
  uint32_t Seen_By = 0;  // bit p: empire p sees it
  std::vector<uint16_t> Parts;
  std::vector<uint8_t> Destroyed;

  bool Is_Visible_To(uint8_t Empire) const override { return Empire == Owner || (Seen_By >> Empire & 1U) != 0; }
  int32_t Get_Component_Count() const override { return static_cast<int32_t>(Parts.size()); }
  int32_t Get_Component_Id(int32_t Component) const override { return Parts.at(static_cast<size_t>(Component - 1)); }
  uint8_t Get_Component_Destroyed_Bit(int32_t Component) const override {
    return Destroyed.at(static_cast<size_t>(Component - 1));
  }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TSeen_Vessel>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TTest_Vessel::Assign(Source, New_Id);
    const auto& Other = static_cast<const TSeen_Vessel&>(Source);
    Seen_By = Other.Seen_By;
    Parts = Other.Parts;
    Destroyed = Other.Destroyed;
  }
};

// Hulls: 1 "Frigate" (ship, 200 kT), 2 "Mine Case" (mine), 3 "Lander" (troops).
enum : uint16_t { Hull_Frigate = 1, Hull_Mine = 2, Hull_Troops = 3 };

class TSelection_World : public diplomacy_test::TDiplomacy_World {
public:
  TSelection_World() {
    Add_Hull(Hull_Frigate, "Frigate", Vehicle_Type_Ship, 200);
    Add_Hull(Hull_Mine, "Mine Case", Vehicle_Type_Mine, 10);
    Add_Hull(Hull_Troops, "Lander", Vehicle_Type_Troop, 10);
    for (int32_t P = 1; P <= 3; ++P) Empires()[P]->Stratagems->Clear();
  }
  ~TSelection_World() {
    Vehicle_Designs.Reset();
    Clear_Vehicle_Sizes();
    Clear_Component_Enhancements();
    Ship_Components.Clear();
    Facility_Types.Clear();
    Free_Formations();
  }

  static void Add_Hull(uint16_t Id, const std::string& Name, uint8_t Type, uint16_t Tonnage) {
    auto Hull = std::make_unique<TVehicle_Size>();
    Hull->Id = Id;
    Hull->Name = Name;
    Hull->Vehicle_Type = Type;
    Hull->Tonnage = Tonnage;
    Vehicle_Sizes.Put_Last(Id, std::move(Hull));
  }

  // A design of Owner on the hull; gives its id.
  static uint16_t Add_Design(uint8_t Owner, const std::string& Name, uint16_t Hull = Hull_Frigate,
                             bool Obsolete = false) {
    TVehicle_Design Draft;
    Draft.Set_Owner(Owner);
    Draft.Set_Name(Name);
    Draft.Set_Vehicle_Size(Hull);
    Draft.Set_Obsolete(Obsolete);
    return Vehicle_Designs.Append_Design(Draft).Get_Id();
  }

  // A mount for every vehicle type, of at least Minimum kT.
  static uint16_t Add_Mount(const std::string& Name, uint16_t Minimum, const std::string& Description = "") {
    auto Mount = std::make_unique<TComponent_Enhancement>();
    const int32_t Id = Component_Enhancements.Count() + 1;
    Mount->Id = static_cast<uint8_t>(Id);
    Mount->Long_Name = Name;
    Mount->Description = Description;
    Mount->Vehicle_Types = "Any";
    Mount->Vehicle_Size_Minimum = Minimum;
    Component_Enhancements.Put_Last(Id, std::move(Mount));
    return static_cast<uint16_t>(Id);
  }

  // A component, with an emergency ability (46) when Emergency.
  static uint16_t Add_Component(const std::string& Name, bool Emergency) {
    auto Item = std::make_unique<TShip_Component>();
    const int32_t Id = Ship_Components.Count() + 1;
    Item->Id = static_cast<uint16_t>(Id);
    Item->Name = Name;
    if (Emergency) Item->Abilities.Add_Ability(46, Name, 100, 0);
    Ship_Components.Put_Last(Id, std::move(Item));
    return static_cast<uint16_t>(Id);
  }

  static uint16_t Add_Facility(const std::string& Name, bool Emergency) {
    auto Item = std::make_unique<TFacility>();
    const int32_t Id = Facility_Types.Count() + 1;
    Item->Id = static_cast<uint16_t>(Id);
    Item->Name = Name;
    if (Emergency) Item->Abilities.Add_Ability(47, Name, 100, 0);
    Facility_Types.Put_Last(Id, std::move(Item));
    return static_cast<uint16_t>(Id);
  }

  static void Add_Formation(const std::string& Name) {
    auto Item = std::make_unique<TFormation>();
    const int32_t Id = Formations.Count() + 1;
    Item->Name = Name;
    Formations.Put_Last(Id, std::move(Item));
  }

  // A ship of Owner seen by the empires of the mask (bit p for empire p).
  static uint16_t Add_Ship(uint8_t System, uint8_t Sector, uint8_t Owner, const std::string& Name,
                           uint32_t Seen_By = 0, bool Unit_Group = false) {
    TSeen_Vessel Vessel;
    Vessel.Place_At(System, Sector);
    Vessel.Owner = Owner;
    Vessel.Name = Name;
    Vessel.Seen_By = Seen_By;
    Vessel.Unit_Group = Unit_Group;
    return Space_Object_List().Add_Object(Vessel, true);
  }

  static TSeen_Vessel& Ship(uint16_t Id) { return static_cast<TSeen_Vessel&>(*Space_Object_List().Get_Object(Id)); }
};

}  // namespace selection_test
