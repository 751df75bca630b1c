#pragma once
// Stellar manipulation: ships carrying the right components open and close
// warp points and create or destroy storms, planets, stars, nebulae and
// black holes. Order execution hands the op codes 17..24, 60..63 and 66 to
// Execute_Stellar_Manipulation; the effect executor calls some handlers
// without a ship (the event path: owner 0, target test only, silent).
//
// Every handler answers 1 when the manipulation took place, otherwise a
// reason code of its own (2 is "no movement left" except for stellar
// construction). A failure changes nothing in the galaxy: no supply is
// used, no component destroyed; the only output is the failure message.
// Planets and stars: turns/StellarPlanets.h; nebulae and black holes:
// turns/StellarNebulae.h; constructed planets: turns/StellarConstruction.h.
#include <cstdint>
#include <string>

class TSpace_Object;
class TSpace_Object_Pointer_List;
class TSystem;

// A system's physical kind.
enum : uint8_t {
  System_Physical_Normal = 1,
  System_Physical_Nebulae = 2,
  System_Physical_Black_Hole = 3,
};

// What the dispatcher answers.
enum : uint8_t {
  Stellar_Nobody_Acted = 0,
  Stellar_Done = 1,
  Stellar_Wait = 2,
  Stellar_Failed = 3,
};

// Runs the order for every member of the group that has any stellar
// manipulation ability, each where it stands (the order's target system and
// sector are not used). The result is that of the last member that acted.
uint8_t Execute_Stellar_Manipulation(TSpace_Object_Pointer_List& Group, uint8_t Op, uint8_t Target_System,
                                     uint8_t Target_Sector, uint8_t Parameter_Byte, uint16_t Parameter_Word);

// Warp points and storms. Ship is null on the event path (From_Event true);
// System and Sector are the ship's place, or the target's own for an event.
uint8_t Stellar_Open_Warp_Point(TSpace_Object* Ship, uint16_t Destination_System, bool From_Event, uint8_t System,
                                uint8_t Sector);
uint8_t Stellar_Close_Warp_Point(TSpace_Object* Ship, uint16_t Warp_Point_Id, bool From_Event, uint8_t System,
                                 uint8_t Sector);
uint8_t Stellar_Create_Storm(TSpace_Object* Ship, bool From_Event, uint8_t System, uint8_t Sector);
uint8_t Stellar_Destroy_Storm(TSpace_Object* Ship, uint16_t Storm_Id, bool From_Event, uint8_t System, uint8_t Sector);

// The supply the first intact component with the ability uses (0 when none).
int32_t Get_Component_Supply_Use(TSpace_Object* Ship, uint8_t Ability_Type);
// Takes that supply when the ship has it (a negative usage gives supply).
void Use_Component_Supply(TSpace_Object* Ship, uint8_t Ability_Type);
// Destroys the first intact component with the ability that is used up.
void Destroy_Used_Component(TSpace_Object* Ship, uint8_t Ability_Type);

// --- what every handler shares ------------------------------------------------------------

// Who acts and how outcomes are shown. On the order path the owner is the
// ship's and Interactive follows order execution's show flag; on the event
// path both are off.
struct TStellar_Actor {
  TSpace_Object* Ship = nullptr;
  bool From_Event = false;
  uint8_t Owner = 0;
  bool Interactive = false;
  uint8_t System = 0;
  uint8_t Sector = 0;
  std::string Ship_Name;  // kept: some handlers sweep the ship away
  uint16_t Ship_Id = 0;
};
TStellar_Actor Make_Stellar_Actor(TSpace_Object* Ship, bool From_Event, uint8_t System, uint8_t Sector);

// A handler's state and the failure text that goes with it. Fail takes
// effect only while the state is still 1; Fail_Always replaces an earlier
// failure (the movement test of some handlers).
struct TStellar_State {
  uint8_t Code = 1;
  std::string Text;
  bool Ok() const { return Code == 1; }
  void Fail(uint8_t New_Code, const std::string& New_Text = "") {
    if (Code == 1) Fail_Always(New_Code, New_Text);
  }
  void Fail_Always(uint8_t New_Code, const std::string& New_Text = "") {
    Code = New_Code;
    Text = New_Text;
  }
};

// The object when it exists, is in use, has the type code and stands at the
// place; else none.
TSpace_Object* Stellar_Target_At(uint16_t Id, uint8_t Type, uint8_t System, uint8_t Sector);

// The recurring tests; each is false without a ship.
bool Stellar_No_Movement(const TStellar_Actor& Actor);
bool Stellar_Enemies_Present(const TStellar_Actor& Actor);
bool Stellar_Is_Cloaked(const TStellar_Actor& Actor);
bool Stellar_Supply_Short(const TStellar_Actor& Actor, uint8_t Ability_Type);
// The ship's abilities lack the type (true without abilities).
bool Stellar_Lacks_Ability(const TStellar_Actor& Actor, uint8_t Ability_Type);
// Some owned object in use of the system (of one sector when Sector is not
// 170) carries the stopping ability; a colonised planet answers through
// its colony.
bool Stellar_Protected(const TSystem* System, uint8_t Sector, uint8_t Ability_Type);

// The common texts.
std::string Stellar_Component_Text(const TStellar_Actor& Actor);
std::string Stellar_Supply_Text(const TStellar_Actor& Actor);
// Empty in simultaneous play.
std::string Stellar_Movement_Text(const TStellar_Actor& Actor);
std::string Stellar_Cloaked_Text(const TStellar_Actor& Actor, bool Trailing_Blank);
std::string Stellar_Enemies_Text(const TStellar_Actor& Actor, const std::string& Ending);

// The movement test with its text (Always: replaces an earlier failure).
void Stellar_Test_Movement(const TStellar_Actor& Actor, TStellar_State& State, bool Always);
// The supply test of the ability with its text and code.
void Stellar_Test_Supply(const TStellar_Actor& Actor, TStellar_State& State, uint8_t Ability_Type, uint8_t Code);

// Supply, then the used-up component, of the ability (order path only).
void Stellar_Use_Component(const TStellar_Actor& Actor, uint8_t Ability_Type);

// One entry for every empire with a detecting object in the system, except
// Except (0: nobody excepted): link kind 1, subject 0, an event, category
// 22, group 4, extra 0.
void Stellar_Notify(uint8_t In_System, uint8_t Log_System, uint8_t Log_Sector, const std::string& Title,
                    const std::string& Text, uint8_t Other_Player, uint8_t Effect_Kind, uint8_t Except = 0);
// One such entry for one empire (nothing for an empire not in play).
void Stellar_Notify_Empire(uint8_t Empire, uint8_t Log_System, uint8_t Log_Sector, const std::string& Title,
                           const std::string& Text, uint8_t Other_Player, uint8_t Effect_Kind);

// The failure text goes to a message box (interactive), to the owner's log
// (simultaneous play) or nowhere. Nothing on the event path or for code 1.
void Stellar_Report_Failure(const TStellar_Actor& Actor, const TStellar_State& State, const std::string& Title);

// Redraws the main window asks for after a manipulation.
enum : uint8_t {
  Stellar_Redraw_System = 1,
  Stellar_Redraw_Galaxy = 2,
  Stellar_Redraw_Sector_Objects = 4,
  Stellar_Redraw_All = 7,
};
// Interactive only: the sound (asynchronous unless Wait_For_Sound; none when
// empty), then the redraws.
void Stellar_Feedback(const TStellar_Actor& Actor, const std::string& Sound, bool Wait_For_Sound, uint8_t Redraws);

// The name an empire goes by in the texts: TEmpire::Get_Name, or
// Empire_Name when Short_Name; empty for none.
std::string Stellar_Empire_Name(uint8_t Empire, bool Short_Name = false);
