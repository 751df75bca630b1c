#pragma once
// The effect executor: random events and intelligence projects do their work
// through one numbered effect (1..52) applied with an amount to one target
// (a ship or unit group, a planet, a star, a warp point or storm, a tech
// area, or an empire as a whole). Execute_Effect applies it and describes
// what happened in a TGeneral_Event_Result, whose fields fill the tokens of
// the message texts afterwards.
//
// Nothing is raised: an effect that cannot apply leaves the result Failed
// and changes nothing.
#include <cstdint>
#include <string>

#include "foundation/Globals.h"

inline constexpr uint8_t Effect_Type_Count = 52;

enum : uint8_t {
  Effect_Ship_Damage = 1,
  Effect_Ship_Lose_Movement = 2,
  Effect_Ship_Lose_Supply = 3,
  Effect_Ship_Rebel = 4,
  Effect_Ship_Experience_Change = 5,
  Effect_Ship_Cargo_Damage = 6,
  Effect_Ship_Orders_Change = 7,
  Effect_Ship_Concentrations = 8,
  Effect_Ship_Construction_Info = 9,
  Effect_Ship_Moved = 10,
  Effect_Ship_Designs_Steal = 11,
  Effect_Planet_Conditions_Change = 12,
  Effect_Planet_Value_Change = 13,
  Effect_Planet_Population_Change = 14,
  Effect_Planet_Anger_Change = 15,
  Effect_Planet_Riot = 16,
  Effect_Planet_Rebel = 17,
  Effect_Planet_Cargo_Damage = 18,
  Effect_Planet_Facility_Damage = 19,
  Effect_Planet_Info = 20,
  Effect_Planet_Locations = 21,
  Effect_Points_Change = 22,
  Effect_Points_Steal = 23,
  Effect_Research_Steal = 24,
  Effect_Research_Delete_Project = 25,
  Effect_Intel_Delete_Project = 26,
  Effect_Politics_Disrupt_Trade = 27,
  Effect_Politics_Intercept_Messages = 28,
  Effect_Politics_Fake_Messages = 29,
  Effect_Politics_Treaty_Info = 30,
  Effect_Politics_Prevent_Messages = 31,
  Effect_System_Info = 32,
  Effect_Empire_Info = 33,
  Effect_Unit_Designs_Steal = 34,
  Effect_Planet_Destroyed = 38,
  Effect_Star_Destroyed = 40,
  Effect_Warp_Point_Closed = 41,
  Effect_Storm_Destroyed = 44,
  Effect_Planet_Plague = 49,
  Effect_Planet_Plague_Cured = 50,
  Effect_Tech_Level_Info = 51,
  Effect_Intelligence_Defense = 52,
};

// What an effect accepts as its target.
enum : uint8_t {
  Effect_Target_Empire = 1,
  Effect_Target_Ship = 2,  // a ship or unit group
  Effect_Target_Planet = 3,
  Effect_Target_Tech_Area = 4,
  Effect_Target_Other_Empire = 6,
  Effect_Target_Star = 8,
  Effect_Target_Warp_Point = 9,
};

// The data-file text of an effect type; empty outside 1..52.
void Effect_Type_Name(int32_t Effect_Type, std::string& Name);
std::string Effect_Type_Name(int32_t Effect_Type);
// The log picture file of an effect type; empty outside 1..52.
void Effect_Type_Bitmap(int32_t Effect_Type, std::string& File_Name);
std::string Effect_Type_Bitmap(int32_t Effect_Type);
// The effect type whose name equals the text exactly; 0 when none does.
uint8_t Find_Effect_Type(const std::string& Name);
uint8_t Effect_Target_Kind(int32_t Effect_Type);

struct TGeneral_Event_Result {
  uint8_t System = 0;
  uint8_t Sector = 0;
  bool Destroyed = false;    // "Ship - Damage" destroyed its ship
  std::string Amount_Text;   // the amount actually applied ([%ActualAmount])
  int32_t Treaty = 0;
  int32_t Design_Id = 0;
  int32_t Facility_Id = 0;
  int32_t Tech_Area = 0;
  int32_t Vehicle_Id = 0;    // storms are reported here too
  int32_t Planet_Id = 0;
  int32_t Star_Id = 0;
  int32_t Warp_Point_Id = 0;
  std::string Report_Text;   // for the acting empire
  int32_t Rebellion = 0;     // 1: a rebellion founded a new empire
  std::string Target_Text;   // for the empire that suffered it
  bool Failed = true;
  uint8_t Defended_Empire = 0;  // whose project "Intelligence Defense" stopped
};

// Every field zero or empty, Failed true.
void Clear_Event_Result(TGeneral_Event_Result& Result);

// Applies Effect_Type with Amount. Source: the empire causing it (0 for a
// random event); Target: the empire suffering it (for ship and planet
// targets the owner; 0 = any owner); Target_Id: the object id or tech area;
// Other: the third empire of politics effects. The result is cleared first.
void Execute_Effect(uint8_t Effect_Type, uint8_t Source, uint8_t Target, TGeneral_Event_Result& Result,
                    int32_t Target_Id, int32_t Amount, uint8_t Other);

