#pragma once
// The world of the tests of the ministers that move ships: ships that
// answer movement, speed, status and supply as a test sets them, colonies
// with a colony type, and warp links between the test systems.
#include <memory>
#include <string>
#include <vector>

#include "ai/AIMinisterWorld.h"
#include "empires/PlanetOwner.h"
#include "galaxy/Orders.h"
#include "galaxy/StarSystem.h"
#include "galaxy/StellarObjects.h"

class TField_Ship : public TMinister_Vehicle {
public:
  uint8_t Movement_Left = 5;
  uint8_t Speed = 5;
  uint8_t Status = 0;
  bool Out_Of_Supply = false;
  uint8_t Get_Movement_Left() const override { return Movement_Left; }
  bool Has_Movement_Left() const override { return Movement_Left > 0; }
  uint8_t Get_Speed() const override { return Speed; }
  uint8_t Get_Status() const override { return Status; }
  bool Is_Out_Of_Supply() const override { return Out_Of_Supply; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TField_Ship>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TMinister_Vehicle::Assign(Source, New_Id);
    const auto& O = dynamic_cast<const TField_Ship&>(Source);
    Movement_Left = O.Movement_Left;
    Speed = O.Speed;
    Status = O.Status;
    Out_Of_Supply = O.Out_Of_Supply;
  }
};

// A solid planet of a surface and size, colonised when it has a colony record.
class TField_Planet : public TWorld_Probe {
public:
  uint8_t Size = 3;
  bool Is_Colonized() const override { return Colony != nullptr; }
  uint8_t Get_Stellar_Size() const override { return Size; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TField_Planet>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TWorld_Probe::Assign(Source, New_Id);
    Size = dynamic_cast<const TField_Planet&>(Source).Size;
  }
};

class AI_Field_World : public AI_Minister_World {
protected:
  void TearDown() override {
    for (uint16_t Id : Colonised) Probe_At(Id).Colony = nullptr;
    Colonies.clear();
    AI_Minister_World::TearDown();
  }

  // A warp point each way between two systems, at sector 10 of each.
  static void Link(uint8_t A, uint8_t B) {
    for (auto [From, To] : {std::pair{A, B}, std::pair{B, A}}) {
      TWarp_Point W;
      W.Set_Warp_Point(3, To, 10);
      W.Set_Location(From, 10);
      Space_Object_List().Add_Object(W);
    }
    System_List().Get_System(A)->Update();
    System_List().Get_System(B)->Update();
  }

  TField_Ship& Ship_At(uint16_t Id) { return dynamic_cast<TField_Ship&>(*Space_Object_List().Get_Object(Id)); }
  TOrders_List& Orders_Of(uint16_t Id) { return *Probe_At(Id).Orders; }

  // A ship of Owner at the place with an empty orders list (commanded when
  // the working lists exist), of the AI design type.
  uint16_t Ship(uint8_t Owner, uint8_t System, uint8_t Sector, uint16_t Type, double Strength = 10) {
    TField_Ship V;
    V.Owner = Owner;
    V.Design_Type = Type;
    V.Strength = Strength;
    Orders.push_back(std::make_unique<TOrders_List>());
    V.Orders = Orders.back().get();
    const uint16_t Id = Add(V, System, Sector);
    System_List().Get_System(System)->Update();
    if (TAI_Working_Lists* L = AI_Working_Lists(); L && Owner == L->Player) L->AI_Controlled_Vehicles.Add(Id);
    return Id;
  }

  // A planet at the place; a colony of Owner with the type name when Owner is not 0.
  uint16_t Planet(uint8_t System, uint8_t Sector, int32_t Surface = 1, uint8_t Owner = 0,
                  const std::string& Colony_Type = "", int32_t People = 0) {
    TField_Planet P;
    P.Surface = Surface;
    P.Owner = Owner;
    P.Name = "Planet " + std::to_string(System) + "-" + std::to_string(Sector);
    const uint16_t Id = Add(P, System, Sector);
    if (Owner != 0) {
      Colonies.push_back(std::make_unique<TPlanet_Owner>(Space_Object_List().Get_Object(Id)));
      TPlanet_Owner& C = *Colonies.back();
      C.Owner = Owner;
      C.Set_Colony_Type(Colony_Type);
      if (People > 0 && C.Population) C.Population->Add(1, People);
      Probe_At(Id).Colony = &C;
      Colonised.push_back(Id);
    }
    System_List().Get_System(System)->Update();
    return Id;
  }

  std::vector<std::unique_ptr<TOrders_List>> Orders;
  std::vector<std::unique_ptr<TPlanet_Owner>> Colonies;
  std::vector<uint16_t> Colonised;
};

// The orders of a list as (op, system, sector, word) for comparisons.
struct TOrder_Seen {
  uint8_t Op, System, Sector;
  uint16_t Word;
  bool operator==(const TOrder_Seen&) const = default;
};
inline std::vector<TOrder_Seen> Seen(TOrders_List& Orders) {
  std::vector<TOrder_Seen> Out;
  for (int32_t I = 1; I <= Orders.Count(); ++I) {
    const TOrder* O = Orders.Get_Order(static_cast<uint16_t>(I));
    Out.push_back({O->Op, O->Target_System, O->Target_Sector, O->Param_Word});
  }
  return Out;
}
inline std::ostream& operator<<(std::ostream& Out, const TOrder_Seen& O) {
  return Out << "{" << int(O.Op) << "," << int(O.System) << "," << int(O.Sector) << "," << O.Word << "}";
}
