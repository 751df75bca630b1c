#pragma once
// Small hand-built worlds for the space-object tests: a configurable object
// class (TProbe) that points at real unit lists, cargo, colonies and order
// queues a test owns, real hulls and unit designs, and four real empires.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/AbilityTypes.h"
#include "foundation/Facilities.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "empires/EmpireQueueTypes.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/SpaceObject_UnitGroup.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"
#include "galaxy/UnitList.h"
#include "empires/ConstructionQueue.h"
#include "empires/PlanetOwner.h"

namespace galaxy_test {

// A facility table for real test colonies: facility N holds the one ability
// Abilities [N - 1] (type, first value). Clear_Facilities empties it again.
inline void Load_Test_Facilities(const std::vector<std::pair<int32_t, int32_t>>& Abilities) {
  std::string Text = "F\n*BEGIN*\n----\n\n";
  int32_t N = 0;
  for (const auto& Ability : Abilities) {
    ++N;
    Text += "Name := Facility " + std::to_string(N) +
            "\nDescription := D\nFacility Group := G\nFacility Family := " + std::to_string(N) +
            "\nRoman Numeral := 0\nRestrictions := None\nPic Num := 1\nCost Minerals := 1\n"
            "Cost Organics := 1\nCost Radioactives := 1\nNumber of Tech Req := 0\n"
            "Number of Abilities := 1\nAbility 1 Type := " +
            Get_Ability_Type_Name(Ability.first) + "\nAbility 1 Descr := A\nAbility 1 Val 1 := " +
            std::to_string(Ability.second) + "\nAbility 1 Val 2 := 0\n\n";
  }
  TFacility_Data_File_Loader Loader("data\\Facility.txt");
  Loader.Load_From_Text(Text + "*END*\n");
  EXPECT_EQ(Loader.Get_Errors().size(), 0u) << (Loader.Get_Errors().empty() ? "" : Loader.Get_Errors()[0]);
}

// One order's fields, as a test writes them.
struct TOrder_Values {
  uint8_t Op = 0;
  uint8_t Target_System = 0;
  uint8_t Target_Sector = 0;
  uint8_t Param_Byte = 0;
  uint16_t Param_Word = 0;
};

// The queue emptied, then the orders (op, system, sector, byte, word) in turn.
inline void Set_Orders(TOrders_List& Orders, std::initializer_list<TOrder_Values> Items) {
  Orders.Clear();
  for (const TOrder_Values& O : Items)
    Orders.Add_Order(O.Op, O.Target_System, O.Target_Sector, O.Param_Byte, O.Param_Word, "");
}

// What a probe was asked to do, copied with it.
struct Probe_Calls {
  int Restore_Movement = 0;
  int Try_Move_Step = 0;
  int Clear_Movement_Fraction = 0;
  int Resupply_At_Sector = 0;
  int Use_Cloak_Supply = 0;
  int Update_Derived = 0;
  int Set_Fleet = 0;
  std::vector<int32_t> Supply_Used;
  std::vector<std::string> Log;
};

// An object whose answers a test sets. Its record: the head, owner, name and
// changed flag; its player part: the name.
class TProbe : public TSpace_Object {
public:
  explicit TProbe(uint8_t Type_Code = 5) : Type(Type_Code) {}

  uint8_t Type;
  uint8_t Owner = 0;
  std::string Name;
  bool Takes_Orders = false;
  bool Colonized = false;
  bool Uncolonized = false;
  bool Unit_Group = false;
  bool Drone_Out = false;
  bool Ship_Count = false;
  bool Construction = false;
  bool Mothballed = false;
  bool Cloaked = false;
  bool Ship_Or_Colony = false;
  bool Visible_Concealment_From_Sector = true;
  uint8_t Concealment[Sensor_Kind_Count + 1] = {1, 1, 1, 1, 1, 1};
  uint16_t Design = 0;
  uint16_t Design_Type = 0;
  uint16_t Fleet = 0;
  int32_t Damaged = 0;
  int32_t Move_Day = -1;  // Can_Move answers true on this day
  TResource_Amounts Maintenance{0, 0, 0};
  int32_t Remote_Generation[4] = {0, 0, 0, 0};
  int32_t Resource_Values[4] = {0, 0, 0, 0};
  bool Has_Own_Abilities = false;
  TAbilities_Inherent Abilities{this};
  TOrders_List* Orders = nullptr;
  TUnit_List* Units = nullptr;
  TCargo* Cargo = nullptr;
  TPlanet_Owner* Colony = nullptr;
  const TVehicle_Size* Hull = nullptr;
  TConstruction_Queue* Queue = nullptr;  // non-null: the object has a construction queue
  std::shared_ptr<Probe_Calls> Calls = std::make_shared<Probe_Calls>();
  bool Fail_Read = false;

  uint8_t Get_Object_Type() const override { return Type; }
  std::string Get_Name() const override { return Name; }
  std::string Get_Kind_Name() const override { return "Probe"; }
  TAbilities_Base* Get_Abilities() override { return Has_Own_Abilities ? &Abilities : nullptr; }
  uint8_t Get_Owner() const override { return Owner; }
  uint16_t Get_Design_Id() const override { return Design; }
  uint16_t Get_Design_Type_Id() const override { return Design_Type; }
  uint16_t Get_Fleet_Id() const override { return Fleet; }
  int32_t Get_Damaged_Component_Count() const override { return Damaged; }
  TOrders_List* Get_Orders() override { return Orders; }
  TUnit_List* Get_Units() override { return Units; }
  TCargo* Get_Cargo() override { return Cargo; }
  TPlanet_Owner* Get_Planet_Owner() override { return Colony; }
  TConstruction_Queue* Get_Construction_Queue() override { return Queue; }
  bool Has_Construction_Queue() const override { return Queue != nullptr; }
  const TVehicle_Size* Get_Vehicle_Size() const override { return Hull; }
  TResource_Amounts Get_Maintenance_Cost() override { return Maintenance; }
  int32_t Get_Remote_Resource_Generation(int32_t Resource) const override {
    return Resource >= 1 && Resource <= 3 ? Remote_Generation[Resource] : 0;
  }
  int32_t Get_Resource_Value(uint8_t Resource) const override {
    return Resource >= 1 && Resource <= 3 ? Resource_Values[Resource] : 0;
  }
  void Set_Resource_Value(uint8_t Resource, int32_t Value, int32_t) override {
    if (Resource >= 1 && Resource <= 3) Resource_Values[Resource] = Value;
  }
  int32_t Get_Ability_Supply_Use(uint16_t Ability_Type) const override { return Ability_Type * 10; }
  void Use_Supply(int32_t N) override { Calls->Supply_Used.push_back(N); }
  uint8_t Get_Concealment(uint8_t Kind, bool) const override { return Concealment[Kind]; }
  bool Uses_Sector_Concealment() const override { return Visible_Concealment_From_Sector; }

  bool Can_Take_Orders() const override { return Takes_Orders; }
  bool Is_Colonized() const override { return Colonized; }
  bool Is_Uncolonized() const override { return Uncolonized; }
  bool Is_Unit_Group() const override { return Unit_Group; }
  bool Is_Drone_Out_Of_Supply() const override { return Drone_Out; }
  bool Counts_As_Ship() const override { return Ship_Count; }
  bool Can_Have_Construction() const override { return Construction; }
  bool Is_Mothballed() const override { return Mothballed; }
  bool Is_Cloaked() const override { return Cloaked; }
  bool Is_Ship_Or_Colony() const override { return Ship_Or_Colony; }
  bool Can_Move(uint8_t Day) override { return Day == Move_Day; }

  void Restore_Movement() override { ++Calls->Restore_Movement; }
  void Try_Move_Step(uint8_t) override { ++Calls->Try_Move_Step; }
  void Clear_Movement_Fraction() override { ++Calls->Clear_Movement_Fraction; }
  void Resupply_At_Sector() override { ++Calls->Resupply_At_Sector; }
  void Use_Cloak_Supply() override { ++Calls->Use_Cloak_Supply; }
  void Update_Derived() override { ++Calls->Update_Derived; }
  void Set_Fleet(uint16_t Fleet_Id, bool Update_Fleets, bool Clear_Orders) override {
    ++Calls->Set_Fleet;
    Calls->Log.push_back("Set_Fleet " + std::to_string(Fleet_Id) + " " + std::to_string(Update_Fleets) + " " +
                         std::to_string(Clear_Orders));
    Fleet = Fleet_Id;
  }
  void Set_Minister_Control(bool On) override { Calls->Log.push_back("Minister " + std::to_string(On)); }
  void Set_Previous_Location(uint8_t S, uint8_t T) override {
    Calls->Log.push_back("Previous " + std::to_string(S) + " " + std::to_string(T));
  }
  void Clear_Changed() override { Changed = false; }
  void Clear() override {
    TSpace_Object::Clear();
    Owner = 0;
    Name.clear();
    Calls->Log.push_back("Clear");
  }

  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TProbe>(Type); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override;
  bool Write_To_Stream(TStream_Writer& Writer, bool, bool Player_Update) const override {
    if (!Player_Update) {
      Write_Record_Head(Writer);
      Write_Byte(Writer, Owner);
      Write_Changed(Writer);
    }
    Write_String(Writer, Name);
    return true;
  }
  bool Read_From_Stream(TStream_Reader& Reader, bool Player_Update) override {
    try {
      if (!Player_Update) {
        Read_Record_Head(Reader);
        Owner = Read_Owner_Number(Reader);
        Read_Changed(Reader);
      }
      Name = Read_String(Reader);
      return !Fail_Read && Name != "unreadable";
    } catch (const Exception&) {
      return false;
    }
  }
  void Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) override {}
};

inline void TProbe::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  const TProbe& Other = Same_Class<TProbe>(Source);
  Id = New_Id;
  Place_At(Other.System, Other.Sector);
  Changed = Other.Changed;
  Inherent_Abilities.Assign(Other.Inherent_Abilities);
  Type = Other.Type;
  Owner = Other.Owner;
  Name = Other.Name;
  Takes_Orders = Other.Takes_Orders;
  Colonized = Other.Colonized;
  Uncolonized = Other.Uncolonized;
  Unit_Group = Other.Unit_Group;
  Drone_Out = Other.Drone_Out;
  Ship_Count = Other.Ship_Count;
  Construction = Other.Construction;
  Mothballed = Other.Mothballed;
  Cloaked = Other.Cloaked;
  Ship_Or_Colony = Other.Ship_Or_Colony;
  Visible_Concealment_From_Sector = Other.Visible_Concealment_From_Sector;
  for (int K = 0; K <= Sensor_Kind_Count; ++K) Concealment[K] = Other.Concealment[K];
  Design = Other.Design;
  Design_Type = Other.Design_Type;
  Fleet = Other.Fleet;
  Damaged = Other.Damaged;
  Move_Day = Other.Move_Day;
  Maintenance = Other.Maintenance;
  for (int R = 0; R < 4; ++R) {
    Remote_Generation[R] = Other.Remote_Generation[R];
    Resource_Values[R] = Other.Resource_Values[R];
  }
  Has_Own_Abilities = Other.Has_Own_Abilities;
  Abilities.Assign(Other.Abilities);
  Orders = Other.Orders;
  Units = Other.Units;
  Cargo = Other.Cargo;
  Colony = Other.Colony;
  Hull = Other.Hull;
  Queue = Other.Queue;
  Calls = Other.Calls;
  Fail_Read = Other.Fail_Read;
}

// A probe with sensors of the given levels, or one that projects a sight
// obscuration (an ability) into its sector: what a system builds its
// detection and obscuration tables from.
class TSensor_Probe : public TProbe {
public:
  TSensor_Levels Levels{};  // [1..5]
  bool Projects = false;

  void Set_Obscuration(uint8_t Level) {
    Has_Own_Abilities = Projects = true;
    Abilities.Add_Ability(7, "Sight Obscuration", Level, 0);
  }
  bool Has_Detection() const override { return true; }
  uint8_t Get_Detection(uint8_t Kind) const override { return Kind <= Sensor_Kind_Count ? Levels[Kind] : 0; }
  bool Projects_Sector_Abilities() const override { return Projects; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TSensor_Probe>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TProbe::Assign(Source, New_Id);
    const auto& Other = Same_Class<TSensor_Probe>(Source);
    Levels = Other.Levels;
    Projects = Other.Projects;
  }
};

template <uint8_t Code>
std::unique_ptr<TSpace_Object> Make_Probe() {
  return std::make_unique<TProbe>(Code);
}

// Clean globals and game options, an empty global registry, empires 1..4,
// ten real systems, empty hull, design and facility tables; probes
// registered for the stellar type codes.
class Galaxy_World : public ::testing::Test {
protected:
  void SetUp() override {
    Reset_All_Globals();
    Reset_Scramble_State();
    Reset_Space_Object_List();
    Reset_Game_Options();
    File_Version = Current_File_Version;
    Reset_System_List();
    Vehicle_Sizes.Clear();
    Vehicle_Designs.Reset();
    Clear_Facilities();
    Make_Systems(10);
    Create_Test_Empires(4);
    // Records of the stellar type codes are probes here, whatever classes
    // the program has for them; a test may replace other classes too.
    for (uint8_t Code = 1; Code <= Object_Type_Last; ++Code) Saved_Makers[Code] = Get_Space_Object_Maker(Code);
    for (uint8_t Code : {Object_Type_Star, Object_Type_Warp_Point, Object_Type_Storm, Object_Type_Comet})
      Register_Space_Object_Class(Code, Stellar_Maker(Code));
  }

  void TearDown() override {
    for (uint8_t Code = 1; Code <= Object_Type_Last; ++Code) Register_Space_Object_Class(Code, Saved_Makers[Code]);
    Reset_Space_Object_List();
    Reset_System_List();
    Vehicle_Designs.Reset();
    Vehicle_Sizes.Clear();
    Clear_Facilities();
    Reset_Empires();
    Reset_Game_Options();
    Reset_Scramble_State();
    Reset_All_Globals();
  }

  static TSpace_Object_Maker Stellar_Maker(uint8_t Code) {
    switch (Code) {
      case 1: return &Make_Probe<1>;
      case 2: return &Make_Probe<2>;
      case 3: return &Make_Probe<3>;
      default: return &Make_Probe<6>;
    }
  }

  // Real systems 1..N in the global list, named "System n"; their object
  // tables follow the registry only when a test rebuilds them.
  static void Make_Systems(int32_t N) {
    Reset_System_List();
    for (int32_t S = 1; S <= N; ++S)
      System_List().Get_System(System_List().Append_System())->Set_Name("System " + std::to_string(S));
  }
  // What the systems' object tables list: in one sector, and in all.
  // (Sector queries read the registry's live index; the table shows whether
  // the system itself was refreshed.)
  static int32_t Listed(uint8_t System, uint8_t Sector) {
    TWordList Ids;
    System_List().Get_System(System)->Get_Object_Ids(Ids);
    int32_t N = 0;
    for (int32_t I = 1; I <= Ids.Count(); ++I) {
      const TSpace_Object* X = Space_Object_List().Get_Object(Ids.Get(I));
      if (X != nullptr && X->Is_At(System, Sector)) ++N;
    }
    return N;
  }
  static int32_t Listed_Objects() {
    int32_t N = 0;
    TWordList Ids;
    for (int32_t S = 1; S <= System_List().Count(); ++S) {
      System_List().Get_System(S)->Get_Object_Ids(Ids);
      N += Ids.Count();
    }
    return N;
  }
  // Every system's table emptied, as if none had been refreshed: a later
  // refresh shows in Listed_Objects.
  static void Make_Systems_Stale() {
    for (int32_t S = 1; S <= System_List().Count(); ++S) System_List().Get_System(S)->Update_With_Objects(TWordList());
  }
  // The player's list of queue holders: rebuilt on every removal of one of
  // its objects, so a stale entry shows a missing refresh.
  static std::vector<uint16_t> Queue_Holders(uint8_t Player) {
    const TWordList& Ids = Empires()[Player]->Construction_Queues->Get_Queue_Objects();
    std::vector<uint16_t> Out;
    for (int32_t I = 1; I <= Ids.Count(); ++I) Out.push_back(Ids.Get(I));
    return Out;
  }

  // A design of empire 1 of the design type on a new hull of the vehicle
  // type; its number.
  static uint16_t Unit_Design(uint8_t Vehicle_Type, uint16_t Design_Type) {
    auto Size = std::make_unique<TVehicle_Size>();
    const int32_t Hull = Vehicle_Sizes.Count() + 1;
    Size->Id = static_cast<uint16_t>(Hull);
    Size->Vehicle_Type = Vehicle_Type;
    Vehicle_Sizes.Put_Last(Hull, std::move(Size));
    TVehicle_Design Draft;
    Draft.Set_Owner(1);
    Draft.Set_Name("Unit " + std::to_string(Hull));
    Draft.Set_Vehicle_Size(static_cast<uint16_t>(Hull));
    Draft.Set_Type_Id(Design_Type);
    return Vehicle_Designs.Append_Design(Draft).Get_Id();
  }

  // A probe placed at (system, sector), added to the global registry.
  uint16_t Add(TProbe& Probe, uint8_t System = 1, uint8_t Sector = 0) {
    Probe.Set_Location(System, Sector);
    return Space_Object_List().Add_Object(Probe, true);
  }
  static TProbe& Probe_At(uint16_t Id) { return dynamic_cast<TProbe&>(*Space_Object_List().Get_Object(Id)); }

  // A whole stream: scramble header, what Body writes, end.
  static std::vector<uint8_t> Stream_Of(const std::function<void(TStream_Writer&)>& Body) {
    Reset_Scramble_State();
    Random_State = 97531;
    TStream_Writer Writer;
    Write_Scramble_Header(Writer);
    Body(Writer);
    End_Scramble_Write(Writer);
    return Writer.Bytes();
  }
  // Reads a stream made by Stream_Of; Body's answer comes back.
  static bool Read_Stream(const std::vector<uint8_t>& Bytes, const std::function<bool(TStream_Reader&)>& Body) {
    TStream_Reader Reader(Bytes.data(), Bytes.size());
    Read_Scramble_Header(Reader);
    const bool Result = Body(Reader);
    End_Scramble_Read(Reader);
    return Result;
  }

  // Every empire's log entries, one line each with its fields joined by "|".
  static std::vector<std::string> Log_Entries() {
    std::vector<std::string> Lines;
    for (const TLog_Entry* E : All_Log_Entries())
      Lines.push_back(std::to_string(E->Player) + "|" + std::to_string(E->System) + "|" +
                      std::to_string(E->Sector) + "|" + E->Title + "|" + E->Text + "|" +
                      std::to_string(E->Link_Kind) + "|" + std::to_string(E->Subject_Id) + "|" +
                      std::to_string(E->Event_Flag) + "|" + std::to_string(E->Other_Player) + "|" +
                      std::to_string(E->Category) + "|" + std::to_string(E->Group) + "|" +
                      std::to_string(E->Effect_Kind) + "|" + std::to_string(E->Extra_Id));
    return Lines;
  }

  TSpace_Object_Maker Saved_Makers[Object_Type_Last + 1] = {};
};

}  // namespace galaxy_test
