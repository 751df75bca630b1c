#pragma once
// A hand-built galaxy for the map tests: systems at chosen grid cells, map
// objects whose answers the test sets (each draws itself as a solid square
// of its own colour), real empires with known colours, and the screen
// layout of either size. Everything global comes back empty at the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/MachineOptions.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"
#include "interface/InterfaceTestSupport.h"
#include "platform/Canvas.h"
#include "platform/Screen.h"

namespace map_test {

// Everything a map object answers, copied with it into the registry.
struct TMap_Probe_Data {
  uint8_t Type = Object_Type_Ship;
  uint8_t Owner = 0;
  std::string Name{};
  bool Stellar = false;
  bool Solid_Planet = false;
  bool Unit_Group = false;
  uint8_t Stellar_Size = 0;
  int32_t Tonnage = 0;
  uint32_t Visible_To = 0;  // bit e: empire e sees it (stellar objects: always detected)
  uint8_t Destination = 0;  // a warp point's
  uint16_t Fleet = 0;
  TColour Colour = 0x102030;
  int32_t Surface = 0;
  int32_t Atmosphere = 0;
  bool Colonized = false;
};

// What every Draw call was asked, in order.
struct TDraw_Call {
  uint16_t Id;
  int32_t Left, Top;
  bool Transparent;
  int32_t Angle;
  bool Use_Angle;
  uint8_t Viewer;
  bool Hide_Count;
};
inline std::vector<TDraw_Call>& Draw_Calls() {
  static std::vector<TDraw_Call> Calls;
  return Calls;
}

class TMap_Probe : public TSpace_Object {
public:
  TMap_Probe() = default;
  explicit TMap_Probe(const TMap_Probe_Data& Values) : Data(Values) {}
  TMap_Probe_Data Data;

  uint8_t Get_Object_Type() const override { return Data.Type; }
  std::string Get_Name() const override { return Data.Name; }
  std::string Get_Kind_Name() const override { return "Map probe"; }
  uint8_t Get_Owner() const override { return Data.Owner; }
  bool Is_Stellar_Object() const override { return Data.Stellar; }
  bool Is_Solid_Planet() const override { return Data.Solid_Planet; }
  bool Is_Unit_Group() const override { return Data.Unit_Group; }
  uint8_t Get_Stellar_Size() const override { return Data.Stellar_Size; }
  int32_t Get_Tonnage() const override { return Data.Tonnage; }
  uint16_t Get_Fleet_Id() const override { return Data.Fleet; }
  int32_t Get_Surface() const override { return Data.Surface; }
  int32_t Get_Atmosphere() const override { return Data.Atmosphere; }
  bool Is_Colonized() const override { return Data.Colonized; }
  bool Is_Warp_Point() const override { return Data.Type == Object_Type_Warp_Point; }
  uint8_t Get_Destination_System() const override { return Data.Destination; }
  bool Is_Visible_To(uint8_t Empire) const override {
    return System != 0 && (Empire == 0 || (Data.Visible_To >> Empire & 1u) != 0 || Empire == Data.Owner);
  }
  bool Has_Own_Sight_Rule() const override { return true; }
  void Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t Angle, bool Use_Angle,
            uint8_t Viewer, bool Hide_Count) override {
    Draw_Calls().push_back(TDraw_Call{Id, Left, Top, Transparent, Angle, Use_Angle, Viewer, Hide_Count});
    Canvas->Brush = TBrush{Data.Colour, TBrush_Style::Solid};
    Canvas->Fill_Rect(Bounds(Left, Top, 36, 36));
  }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TMap_Probe>(); }
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    const auto& Other = Same_Class<TMap_Probe>(Source);
    Assign_Place(Other, New_Id);
    Data = Other.Data;
  }
};

// Empire e's colour: distinct, never black.
inline TColour Empire_Colour(int32_t E) { return 0x000040u + static_cast<TColour>(E) * 0x0A0A00u; }

// Screen layout, empires, systems, registry and options reset around a test.
class TMap_Test : public TPicture_Test {
protected:
  void Use_Layout(int32_t Width, int32_t Height) {
    Set_Screen_Size(Width, Height);
    Game_Settings = std::make_unique<TGame_Settings>();
  }

  void SetUp() override {
    TPicture_Test::SetUp();
    Saved_Settings = std::move(Game_Settings);
    Use_Layout(1024, 768);
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Game_Options();
    Reset_Machine_Options();
    galaxy_test::Create_Test_Empires(4);
    for (int32_t E = 1; E <= 4; ++E) Empires()[E]->Set_Color(Empire_Colour(E));
    Current_Player = 0;
    Current_System = 0;
    Current_Sector = No_Sector;
    Draw_Calls().clear();
  }
  void TearDown() override {
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Empires();
    Reset_Machine_Options();
    Reset_All_Globals();
    Set_Screen_Size(1024, 768);
    Game_Settings = std::move(Saved_Settings);
    TPicture_Test::TearDown();
  }

  // A system at a grid cell; its number.
  uint8_t Add_System(uint8_t Column, uint8_t Row, const std::string& Name = "") {
    TSystem_List& List = System_List();
    const auto N = static_cast<uint8_t>(List.Append_System());
    List.Get_System(N)->Set_Position(N, Column, Row);
    List.Get_System(N)->Set_Name(Name.empty() ? "System " + std::to_string(N) : Name);
    return N;
  }

  uint16_t Add(const TMap_Probe_Data& Data, uint8_t System, uint8_t Sector) {
    TMap_Probe Probe(Data);
    Probe.Place_At(System, Sector);
    return Space_Object_List().Add_Object(Probe, true);
  }
  // A two-way warp connection.
  void Connect(uint8_t A, uint8_t B) {
    Add(TMap_Probe_Data{.Type = Object_Type_Warp_Point, .Stellar = true, .Destination = B}, A, 0);
    Add(TMap_Probe_Data{.Type = Object_Type_Warp_Point, .Stellar = true, .Destination = A}, B, 0);
  }
  void Update() { System_List().Update_All_Systems(); }

  TEmpire& Empire(int32_t E) { return *Empires()[E]; }

private:
  std::unique_ptr<TGame_Settings> Saved_Settings;
};

}  // namespace map_test
