#pragma once
// The main window's order dispatcher: one entry (Execute_Tactical_Command)
// for the 40 order buttons, the order keys and the report panels' own
// buttons. Some orders open their dialog at once, some are added directly,
// the rest wait for the player to click a target sector on the system view
// (Apply_Order_Target). Also here: the 65 order enable flags that decide
// which orders are offered, the order button grid's tables, and the
// waypoint and tagged-minefield location prompts.
//
// Orders go to the object whose report fills the side panel, or to every
// object the player marked. The waiting target prompt keeps its subject as
// a handle: orders that run at once between the prompt and the click can
// free the object and give its id to a new one, which must not receive the
// order.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "galaxy/Orders.h"
#include "galaxy/SpaceObjectList.h"

class TSpace_Object;
class TFleet;
class TOrders_List;
class TWordList;

// Order types of the dispatcher that are not orders of a queue (the
// queue's own are galaxy/Orders.h's).
enum : uint8_t {
  Order_Fleet_Transfer = 26,
  Order_Resupply = 28,
  Order_Repair = 29,
  Order_Clear_Orders = 30,
  Order_Build_Queue = 31,
  Order_Cargo_Transfer = 32,
  Order_Launch_Recover = 33,
  Order_View_Orders = 36,
  Order_Change_Name = 37,
  Order_Set_Patrol = 38,
  Order_Repeat_Orders = 39,
  Order_Stellar_Manipulation = 40,
  Order_Formation_Strategy = 41,
  Order_Play_Log = 53,
  Order_Play_Log_Stepped = 54,
  Order_Play_Log_All = 55,
  Order_Rewind_Log = 56,
  Order_Minister_Control = 57,
};

// --- enable flags ----------------------------------------------------------------------------
inline constexpr int32_t Order_Enable_Count = 65;
// [1..65]; entry 0 unused.
using TOrder_Enables = std::array<bool, Order_Enable_Count + 1>;

// Stores the flag; the movement-log orders 53-56 always take the game's
// simultaneous-movement option (the log exists only there).
void Set_Order_Enable(int32_t Type, bool Value);
bool Is_Order_Enabled(int32_t Type);
// Every flag off (53-56 to the option), then the buttons follow.
void Clear_Order_Enables();
// The flags the marked objects give: Ids in order; a drone group ends the walk.
TOrder_Enables Enables_For_Objects(const TWordList& Ids);

// --- the order button grid --------------------------------------------------------------------
inline constexpr int32_t Order_Button_Count = 40;
// The picture of grid position 1..40; 0 beyond.
int32_t Order_Button_Picture(int32_t Position);
// The order type a picture stands for; 0 none.
int32_t Order_Of_Picture(int32_t Picture);

// --- the dispatcher ---------------------------------------------------------------------------
// Reached through TFrm_Tactical::Run_Tactical_Command, which refuses re-entry.
void Execute_Tactical_Command(uint8_t Type, int32_t Value);
// A left click on a sector while a target prompt waits.
void Apply_Order_Target(uint8_t System, uint8_t Sector);
// Kind 1 waypoint, 2 add a tagged minefield, 3 remove one.
void Start_Location_Prompt(int32_t Kind, int32_t Waypoint);
void Apply_Location_Prompt(uint8_t System, uint8_t Sector);
// The Set Patrol prompt's step: the ordinal its text asks for.
extern int32_t Patrol_Step;
// Ends a waiting target prompt (also End Turn's).
void Close_Order_Prompt();
// The waiting prompt's subject; the null handle when none waits.
TSpace_Object_Handle Pending_Order_Handle();

// With marked objects the order goes to each that has orders, else to the
// fleet's ships, else to the colony's or the subject's own orders.
void Give_Order_To_Selection(uint8_t Op, uint8_t System, uint8_t Sector, uint8_t Byte_Param, uint16_t Word_Param,
                             const std::string& Text, TSpace_Object* Subject, TFleet* Fleet);
void Clear_Orders_Of_Selection(TSpace_Object* Subject, TFleet* Fleet);
void Set_Repeat_Of_Selection(bool Value, TSpace_Object* Subject, TFleet* Fleet);
// The cargo or unit kind an order needs: 6 and 7 cargo types, 34 unit
// types, 35 unit types without mines; 0 for others or when none is picked.
int32_t Ask_Cargo_Kind(uint8_t Type);
// The object of the sector an order aims at (warp points for 3, planets
// for 4, own objects for 7, enemies for a strict 8); 0 for none.
uint16_t Pick_Target_Object(uint8_t Type, uint8_t System, uint8_t Sector, bool Strict, uint8_t Subject_Type);

