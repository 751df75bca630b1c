/*
 * Supplies the objects and the surroundings that the turn tests run on. The Add functions build a
 * draft, register a copy of it in the global object list and return a reference to that copy,
 * which the test then changes and inspects. Apply sends one effect to the executor, which reaches
 * the ship through its virtual methods and so reads and writes the plain public fields. The object
 * list, system list, empires and game options are global, so only one world should exist at a
 * time.
 */
#pragma once
// A small world for the effect and intelligence tests: the colony world's
// rules and planets (tests/empires/ColonyWorld.h), three star systems
// "Alpha", "Beta", "Gamma", empires 1 "Empire 1" and 2 "Empire 2" (a third on
// request), a ship class whose answers the tests set, and the executor's
// links at their quiet defaults. Everything comes back at the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "empires/ColonyWorld.h"
#include "empires/EmpireResearch.h"
#include "foundation/GameOptions.h"
#include "foundation/IntelProjects.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SystemList.h"
#include "turns/EffectExecutor.h"

// A ship whose figures the tests set; it records what the executor asks of it.
class TEffect_Ship : public TSpace_Object {
public:
  uint8_t Owner = 0;
  std::string Name = "Drifter";
  int32_t Supply = 0;
  bool Endless = false;
  int32_t Movement = 0;
  double Experience = 0;
  bool Mothballed = false;
  bool Minister = false;
  uint16_t Fleet = 0;
  int32_t Structure = 100;  // damage beyond it destroys the ship
  int32_t Damage_Taken = 0;
  // Counts the calls of Apply_Combat_Losses, so a test can tell one application from none or
  // several.
  int32_t Losses_Applied = 0;
  bool With_Orders = true;
  bool Yard = false;  // a space yard with a construction queue
  // The ship owns its orders and cargo, so both live exactly as long as it does.
  std::unique_ptr<TOrders_List> Orders = std::make_unique<TOrders_List>();
  std::unique_ptr<TCargo> Cargo = std::make_unique<TCargo>();

  uint8_t Get_Object_Type() const override { return Object_Type_Ship; }
  std::string Get_Name() const override { return Name; }
  std::string Get_Kind_Name() const override { return "Ship"; }
  uint8_t Get_Owner() const override { return Owner; }
  bool Counts_As_Ship() const override { return true; }
  int32_t Get_Supply() const override { return Supply; }
  bool Has_Endless_Supply() const override { return Endless; }
  // There is no floor here, so the caller has to limit N to the supply on board; otherwise the
  // figure goes negative and the test sees it.
  void Use_Supply(int32_t N) override { Supply -= N; }
  bool Has_Movement_Left() const override { return Movement > 0; }
  void Use_Movement_Point() override { --Movement; }
  double Get_Experience() const override { return Experience; }
  // Experience is capped at 50, so 48 + 5 gives 50. Reduce_Experience has a floor of 0 in the same
  // way.
  void Add_Experience(bool, double Amount) override { Experience = std::min(50.0, Experience + Amount); }
  void Reduce_Experience(double Amount) override { Experience = std::max(0.0, Experience - Amount); }
  bool Is_Mothballed() const override { return Mothballed; }
  // A change of owner also takes the ship out of its fleet.
  void Set_Owner(uint8_t Empire) override {
    Owner = Empire;
    Fleet = 0;
  }
  void Set_Minister_Control(bool On) override { Minister = On; }
  bool Get_Minister_Control() const override { return Minister; }
  uint16_t Get_Fleet_Id() const override { return Fleet; }
  void Set_Fleet(uint16_t Fleet_Id, bool, bool) override { Fleet = Fleet_Id; }
  // Clearing With_Orders lets a test present a ship that has no order list at all.
  TOrders_List* Get_Orders() override { return With_Orders ? Orders.get() : nullptr; }
  TCargo* Get_Cargo() override { return Cargo.get(); }
  bool Has_Space_Yard() const override { return Yard; }
  bool Has_Construction_Queue() const override { return Yard; }
  // Damage adds up over calls, and reaching Structure exactly is enough to destroy: with 50, hits
  // of 30 and 20 do it. The armour and target arguments have no influence.
  bool Take_Damage(uint8_t, int32_t Amount, TSpace_Object_List*, bool, int32_t&, int32_t, int32_t) override {
    Damage_Taken += Amount;
    return Damage_Taken >= Structure;
  }
  void Apply_Combat_Losses() override { ++Losses_Applied; }

  // A derived ship has to override this together with Assign, or its copy would be a plain
  // TEffect_Ship without the added fields.
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TEffect_Ship>(); }
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  // The figures only: the registry's copy starts with empty orders and cargo.
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    const TEffect_Ship& Other = Same_Class<TEffect_Ship>(Source);
    // The copy takes the id it is given, never the source's, since ids identify entries in the
    // list.
    Id = New_Id;
    Place_At(Other.System, Other.Sector);
    // Minister, Damage_Taken and Losses_Applied are left out, so they start at their defaults in
    // the copy. A test has to set them on the returned reference, not on the draft.
    Owner = Other.Owner;
    Name = Other.Name;
    Supply = Other.Supply;
    Endless = Other.Endless;
    Movement = Other.Movement;
    Experience = Other.Experience;
    Mothballed = Other.Mothballed;
    Fleet = Other.Fleet;
    Structure = Other.Structure;
    With_Orders = Other.With_Orders;
    Yard = Other.Yard;
  }
  void Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) override {}
};

class TEffect_World : public TColony_World {
public:
  TEffect_World() {
    // The options are saved before a test can change them, and the destructor writes them back.
    Saved_Options = std::make_unique<TGame_Options>();
    Saved_Options->Assign(Game_Options());
    Reset_System_List();
    System_List().Create_Systems(3);
    const char* Names[] = {"Alpha", "Beta", "Gamma"};
    // Systems are counted from 1 and the array from 0, so system 2 takes Names[1], "Beta".
    for (int32_t S = 1; S <= 3; ++S) System_List().Get_System(S)->Set_Name(Names[S - 1]);
    // The date is a multiple of ten, which the tests of abilities that work every tenth year
    // depend on.
    Game_Date = 24010;
  }
  // This body runs before the base class destructor, so the projects and systems are cleared while
  // the colony world still stands.
  ~TEffect_World() {
    Clear_Intel_Projects();
    Reset_System_List();
    Game_Options().Assign(*Saved_Options);
  }
  // A copy would reset the shared lists a second time when it is destroyed.
  TEffect_World(const TEffect_World&) = delete;
  TEffect_World& operator=(const TEffect_World&) = delete;

  // The registry's copy of a ship of Owner at (System, Sector).
  static TEffect_Ship& Add_Ship(uint8_t Owner, uint8_t System = 1, uint8_t Sector = 40) {
    TEffect_Ship Ship;
    Ship.Owner = Owner;
    Ship.Set_Location(System, Sector);
    const uint16_t Id = Space_Object_List().Add_Object(Ship, true);
    // The draft dies on return, so only the listed copy may be handed out. The cast holds because
    // New_Instance makes the copy a TEffect_Ship.
    return static_cast<TEffect_Ship&>(*Space_Object_List().Get_Object(Id));
  }

  // The registry's copy of a planet with a colony of Owner (none for 0).
  static TPlanet& Add_Planet(uint8_t Owner, int32_t Population, uint8_t System = 1, uint8_t Sector = 60,
                             uint16_t Sector_Type = Rock_Oxygen, const std::string& Name = "Terra") {
    auto Planet = Make_Planet(Sector_Type, Owner, Population, Name);
    Planet->Set_Location(System, Sector);
    const uint16_t Id = Space_Object_List().Add_Object(*Planet, true);
    return static_cast<TPlanet&>(*Space_Object_List().Get_Object(Id));
  }

  static void Explore(uint8_t System, uint8_t Player) { System_List().Get_System(System)->Set_Explored_By(Player, true); }
  static bool Explored(uint8_t System, uint8_t Player) { return System_List().Get_System(System)->Is_Explored_By(Player); }

  static TEmpire& Add_Empire(uint8_t Player) {
    TEmpire& Empire = Empires().Create(Player);
    Empire.Set_Empire_Name("Empire " + std::to_string(Player), "");
    // The count only ever grows: adding empire 3 to two gives 3, and creating empire 1 again
    // leaves it there. Adding 5 straight after 2 would count 3 and 4 as well, so empires should be
    // added in order.
    Empire_Count = std::max<int32_t>(Empire_Count, Player);
    return Empire;
  }

  // Intelligence project types, one record each, loaded through the file's
  // own loader. Rating: the level of Physics the project needs.
  struct TProject_Type {
    std::string Name;
    std::string Effect;
    int32_t Amount = 0;
    int32_t Rating = 1;
    std::vector<std::string> Source_Messages;
    // The loop below runs over the titles and uses the same index for the messages, so the two
    // lists must have equal length.
    std::vector<std::string> Target_Titles;  // with the texts below, one each
    std::vector<std::string> Target_Messages;
  };
  static void Add_Project_Types(const std::vector<TProject_Type>& Types) {
    std::string Text = "P\n*BEGIN*\n----\n\n";
    for (const TProject_Type& Type : Types) {
      // The number of messages is written ahead of the messages themselves, which are numbered
      // from 1 and not from 0 like the vector.
      Text += "Name := " + Type.Name + "\nDescription := D\nGroup := G\nCost := 100\nType := " + Type.Effect +
              "\nNum Source Messages := " + std::to_string(Type.Source_Messages.size()) + "\n";
      for (size_t I = 0; I < Type.Source_Messages.size(); ++I)
        Text += "Source Message " + std::to_string(I + 1) + " := " + Type.Source_Messages[I] + "\n";
      Text += "Num Target Messages := " + std::to_string(Type.Target_Titles.size()) + "\n";
      for (size_t I = 0; I < Type.Target_Titles.size(); ++I)
        Text += "Target Message Title " + std::to_string(I + 1) + " := " + Type.Target_Titles[I] + "\nTarget Message " +
                std::to_string(I + 1) + " := " + Type.Target_Messages[I] + "\n";
      Text += "Source Picture := S\nTarget Picture := T\nEffect Amount := " + std::to_string(Type.Amount) +
              "\nNumber of Tech Req := 1\nTech Area Req 1 := Physics\nTech Level Req 1 := " +
              std::to_string(Type.Rating) + "\n\n";
    }
    TIntel_Proj_Data_File_Loader Loader("intelprojects.txt");
    Loader.Load_From_Text(Text + "\n*END*\n");
    // A failed ASSERT leaves only this function, so the calling test goes on with whatever was
    // loaded. It also requires the function to return void.
    ASSERT_EQ(Loader.Get_Errors(), std::vector<std::string>{});
  }

  static TGeneral_Event_Result Apply(uint8_t Effect_Type, uint8_t Source, uint8_t Target, int32_t Target_Id,
                                     int32_t Amount, uint8_t Other = 0) {
    // Each call starts with a new result, so nothing from an earlier effect can show up in a later
    // check.
    TGeneral_Event_Result Result;
    Execute_Effect(Effect_Type, Source, Target, Result, Target_Id, Amount, Other);
    return Result;
  }

private:
  std::unique_ptr<TGame_Options> Saved_Options;
};
