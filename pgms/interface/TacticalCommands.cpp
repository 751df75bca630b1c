/*
 * Turns the order buttons and the player's clicks on the system map into orders for the marked
 * objects, a fleet or a single object. Execute_Tactical_Command either carries a command out at
 * once or opens a target prompt, whose subject and type wait in the pending globals until
 * Apply_Order_Target receives the clicked sector. Both hand ship orders to the selection helpers,
 * which prefer the marked objects to the fleet and the fleet to the subject. Without simultaneous
 * movement the new orders are then executed immediately; with it they stay in their lists.
 * Location prompts for waypoints and minefields are a separate pair of calls with their own state.
 */
#include "interface/TacticalCommands.h"

#include <algorithm>

#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/FacilityStorageList.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "dialogs/DlgSelectAnything.h"
#include "dialogs/DlgConvertResources.h"
#include "dialogs/DlgFleetTransfer.h"
#include "dialogs/DlgJettisonCargo.h"
#include "dialogs/DlgOrdersList.h"
#include "dialogs/DlgPickObject.h"
#include "dialogs/DlgScrap.h"
#include "dialogs/DlgScrapFacility.h"
#include "dialogs/DlgStellarManipulation.h"
#include "interface/DialogLaunchers.h"
#include "interface/DlgSimpleInput.h"
#include "interface/FrmTactical.h"
#include "interface/ReportOverlay.h"
#include "interface/SystemMap.h"
#include "platform/EventLoop.h"
#include "turns/OrderExecution.h"

// Number of the patrol point the open prompt is asking for. It starts at 1 with the prompt and
// grows by one for each click outside the subject's own sector.
int32_t Patrol_Step = 0;

namespace {

// Indexed directly by order type. Entry 0 stays unused, because the accessors refuse types below
// 1.
TOrder_Enables Order_Enables{};
// The waiting target prompt's subject, kept beside Pending_Order_Object.
TSpace_Object_Handle Pending_Handle{};

// Grid position -> picture, and picture -> order type.
constexpr int32_t Position_Pictures[Order_Button_Count + 1] = {
    0,  1,  6,  2,  3,  5,  7,  9,  10, 11, 12, 59, 58, 20, 21, 16, 17, 13, 4,  14, 15,
    30, 49, 19, 25, 50, 36, 43, 42, 46, 47, 37, 38, 28, 51, 57, 23, 53, 55, 54, 56};
// Shares its index with Position_Pictures, so the two tables must be edited together. Position 2,
// for example, shows picture 6 and gives order 3. Position 35 has picture 57 but order 0, which
// the dispatcher ignores.
constexpr int32_t Position_Orders[Order_Button_Count + 1] = {
    0,  1,  3,  2,  4,  8,  26, 28, 29, 30, 31, 32, 33, 6,  7,  34, 35, 25, 5,  38, 39,
    40, 37, 9,  41, 36, 15, 49, 48, 50, 51, 58, 59, 64, 65, 0,  57, 53, 55, 54, 56};

bool Simultaneous() { return Game_Options().Simultaneous_Movement; }


// Callers hold plain ids that can outlive their objects, so they test the result for null before
// using it.
TSpace_Object* Command_Object_Of(uint16_t Id) { return Live_Space_Object(Id); }

// The active fleet the object belongs to, through its owner.
TFleet* Fleet_Of(const TSpace_Object& Object) {
  // Fleet number 0 means the object is in no fleet. An owner that is not in play, or has no fleet
  // list, also gives null, and the callers then treat the object as a single one.
  const uint16_t Number = Object.Get_Fleet_Id();
  if (Number == 0) return nullptr;
  TEmpire* Owner = Empires().In_Play(Object.Get_Owner());
  if (!Owner || !Owner->Fleets) return nullptr;
  return Owner->Fleets->Get_Fleet(Number);
}

// Null for an object without a planet owner. Callers use that both to fall back on the object's
// own orders and to recognise that a colony command does not apply.
TOrders_List* Colony_Orders(TSpace_Object& Object) {
  TPlanet_Owner* Colony = Object.Get_Planet_Owner();
  return Colony ? Colony->Orders.get() : nullptr;
}

// The colony's orders for a colonised planet, else the object's own.
TOrders_List* Orders_Of(TSpace_Object& Object) {
  // The colony's list wins when there is one. The selection helpers use this choice only for a
  // lone subject; marked objects are reached through their own lists.
  if (TOrders_List* Orders = Colony_Orders(Object)) return Orders;
  return Object.Get_Orders();
}

QWidget* Owner_Window() { return Frm_Tactical; }

void Draw_View() {
  if (Frm_Tactical) Frm_Tactical->Draw_System_View();
}

void Refresh_After_Marked() {
  if (Frm_Tactical) Frm_Tactical->Refresh_After_Marked_Order();
}

void Refresh_Orders_Panel() {
  if (Frm_Tactical) Frm_Tactical->Refresh_Report_Orders();
}

// The marked objects as order execution's explicit group.
TExplicit_Group Marked_Group() {
  // Empty without a main window or without marks. The marked list counts from 1.
  TExplicit_Group Group;
  if (!Frm_Tactical) return Group;
  const TWordList& Marked = Frm_Tactical->Get_Marked_Objects();
  for (int32_t I = 1; I <= Marked.Count(); ++I) Group.push_back(Marked.Get(I));
  return Group;
}

bool Has_Marks() { return Frm_Tactical && Frm_Tactical->Has_Marked_Objects(); }

// Each marked object that exists.
template <class F>
void For_Each_Marked(F Act) {
  // Ids whose objects are gone are skipped, so Act receives a live object and needs no null test
  // of its own.
  if (!Frm_Tactical) return;
  const TWordList& Marked = Frm_Tactical->Get_Marked_Objects();
  for (int32_t I = 1; I <= Marked.Count(); ++I)
    if (TSpace_Object* Object = Command_Object_Of(Marked.Get(I))) Act(*Object);
}

// The type must not be 0, since that value stands for no open prompt. The handle is stored beside
// the id so that a later click can tell the original subject from another object that has taken
// over its id.
void Open_Prompt(uint16_t Subject, uint8_t Type, const std::string& Text) {
  Pending_Order_Object = static_cast<int16_t>(Subject);
  Pending_Handle = Space_Object_List().Get_Handle(Subject);
  Pending_Order_Type = Type;
  Pending_Order_Prompt = Text;
}

std::string Patrol_Prompt(int32_t Step) {
  return "Select " + Ordinal_Text(Step) + " Patrol location (select ship to end)...";
}

// Colony orders are run through here, apart from the ship orders that the dispatcher executes at
// its end. With simultaneous movement the order just stays in the colony's list.
void Run_Planet_Orders_Now(const TSpace_Object& Colony) {
  if (!Simultaneous()) Execute_Planet_Orders(Colony.Id);
}

}  // namespace

// --- enable flags ---------------------------------------------------------------------------------

void Set_Order_Enable(int32_t Type, bool Value) {
  // Types out of range are ignored, which also keeps the array access within bounds.
  if (Type < 1 || Type > Order_Enable_Count) return;
  // For the movement log commands the caller's value is replaced by the movement mode. Clearing
  // all flags therefore leaves these on in a game with simultaneous movement.
  if (Type >= Order_Play_Log && Type <= Order_Rewind_Log) Value = Simultaneous();
  Order_Enables[static_cast<size_t>(Type)] = Value;
}

bool Is_Order_Enabled(int32_t Type) {
  if (Type < 1 || Type > Order_Enable_Count) return false;
  return Order_Enables[static_cast<size_t>(Type)];
}

void Clear_Order_Enables() {
  // Goes through the setter rather than zeroing the array, so that the log commands keep following
  // the movement mode.
  for (int32_t Type = 1; Type <= Order_Enable_Count; ++Type) Set_Order_Enable(Type, false);
  if (Frm_Tactical) Frm_Tactical->Update_Command_Buttons();
}

// Works out the flags for a group without storing them. Cloak and Decloak need the agreement of
// the whole group: with one cloaked and one uncloaked ship, the first rules out Cloak and the
// second rules out Decloak, so neither is offered.
TOrder_Enables Enables_For_Objects(const TWordList& Ids) {
  TOrder_Enables Flags{};
  if (Ids.Count() == 0) return Flags;
  bool All_Cloaked = true;
  bool All_Can_Cloak = true;
  bool Drones = false;
  for (int32_t I = 1; I <= Ids.Count() && !Drones; ++I) {
    const TSpace_Object* Object = Command_Object_Of(Ids.Get(I));
    if (!Object) continue;
    if (!Object->Is_Cloaked()) All_Cloaked = false;
    // One drone group is enough to restrict the whole selection to the short drone list, so the
    // loop can stop here.
    if (Object->Get_Object_Type() == Object_Type_Drone_Group) Drones = true;
    if (!Object->Can_Cloak() || Object->Is_Cloaked()) All_Can_Cloak = false;
  }
  const auto On = [&Flags](int32_t Type) { Flags[static_cast<size_t>(Type)] = true; };
  if (Drones) {
    On(Order_Attack);
    On(Order_Minister_Control);
  } else {
    for (const int32_t Type : {int32_t{Order_Move_To}, int32_t{Order_Warp}, int32_t{Order_Explore},
                               int32_t{Order_Attack}, int32_t{Order_Scrap}, int32_t{Order_Resupply},
                               int32_t{Order_Repair}, int32_t{Order_Clear_Orders}, int32_t{Order_Set_Patrol},
                               int32_t{Order_Minister_Control}})
      On(Type);
    // Moving to a waypoint is offered only when the player has set at least one, and not to a
    // selection with drones.
    if (const TEmpire* Empire = Empires().In_Play(Current_Player); Empire && Empire->Has_Any_Waypoint())
      On(Order_Move_To_Waypoint);
  }
  if (All_Cloaked) On(Order_Decloak);
  if (All_Can_Cloak) On(Order_Cloak);
  return Flags;
}

// --- the grid's tables ----------------------------------------------------------------------------

int32_t Order_Button_Picture(int32_t Position) {
  return Position >= 1 && Position <= Order_Button_Count ? Position_Pictures[Position] : 0;
}

int32_t Order_Of_Picture(int32_t Picture) {
  // Picture 0 is what Order_Button_Picture returns for a position outside the grid, so it must not
  // match anything.
  if (Picture <= 0) return 0;
  for (int32_t P = 1; P <= Order_Button_Count; ++P)
    if (Position_Pictures[P] == Picture) return Position_Orders[P];
  // An unknown picture gives the same 0 as a button without an order, and the caller can treat
  // both alike.
  return 0;
}

// --- selection-wide order changes -----------------------------------------------------------------

void Give_Order_To_Selection(uint8_t Op, uint8_t System, uint8_t Sector, uint8_t Byte_Param, uint16_t Word_Param,
                             const std::string& Text, TSpace_Object* Subject, TFleet* Fleet) {
  // Marks take precedence even if the subject belongs to a fleet: then only the marked objects get
  // the order, not the rest of the fleet. What the byte and word carry depends on the order; Load
  // puts the cargo kind in the byte, Warp the warp point's id in the word.
  if (Has_Marks()) {
    For_Each_Marked([&](TSpace_Object& Object) {
      if (TOrders_List* Orders = Object.Get_Orders()) {
        Orders->Add_Order(Op, System, Sector, Byte_Param, Word_Param, Text);
        Object.Changed = true;
      }
    });
  } else if (Fleet) {
    // The fleet passes the order on itself, so no object is flagged as changed here.
    Fleet->Give_Order(Op, System, Sector, Byte_Param, Word_Param, Text);
  } else if (Subject) {
    if (TOrders_List* Orders = Orders_Of(*Subject)) Orders->Add_Order(Op, System, Sector, Byte_Param, Word_Param, Text);
    Subject->Changed = true;
  }
}

// Chooses its receivers exactly as Give_Order_To_Selection does. The two must stay in step,
// because some commands clear the orders and then give a new one to the same selection.
void Clear_Orders_Of_Selection(TSpace_Object* Subject, TFleet* Fleet) {
  if (Has_Marks()) {
    For_Each_Marked([](TSpace_Object& Object) {
      if (TOrders_List* Orders = Object.Get_Orders()) {
        Orders->Clear_Orders();
        Object.Changed = true;
      }
    });
  } else if (Fleet) {
    Fleet->Clear_Orders();
  } else if (Subject) {
    if (TOrders_List* Orders = Orders_Of(*Subject)) Orders->Clear_Orders();
    Subject->Changed = true;
  }
}

// Sets one given value instead of toggling each list, so a group with mixed settings ends up
// uniform.
void Set_Repeat_Of_Selection(bool Value, TSpace_Object* Subject, TFleet* Fleet) {
  if (Has_Marks()) {
    For_Each_Marked([Value](TSpace_Object& Object) {
      if (TOrders_List* Orders = Object.Get_Orders()) {
        Orders->Set_Repeat(Value);
        Object.Changed = true;
      }
    });
  } else if (Fleet) {
    Fleet->Set_Repeat_Orders(Value);
  } else if (Subject) {
    if (TOrders_List* Orders = Orders_Of(*Subject)) Orders->Set_Repeat(Value);
    Subject->Changed = true;
  }
}

int32_t Ask_Cargo_Kind(uint8_t Type) {
  int32_t Kind = 0;
  switch (Type) {
    case Order_Load:
    case Order_Drop: Kind = Launch::Select_Cargo_Type(Owner_Window()); break;
    case Order_Launch: Kind = Launch::Select_Unit_Type(Owner_Window()); break;
    case Order_Recover: Kind = Launch::Select_Unit_Type_No_Mines(Owner_Window()); break;
    default: break;
  }
  // A negative answer from a dialog becomes 0. The result 0 thus covers both an order that needs
  // no kind and a choice that was not made; the callers know from the type which one it is.
  return std::max(Kind, 0);
}

// Finds the object an order is aimed at in the clicked sector. It returns 0 when the order needs
// no object, when nothing there qualifies or when the player picks nothing. A single candidate is
// returned without asking, so the dialog appears only for two or more.
uint16_t Pick_Target_Object(uint8_t Type, uint8_t System, uint8_t Sector, bool Strict, uint8_t Subject_Type) {
  // An attack needs a definite object only in strict mode; otherwise it is aimed at the sector.
  const bool Aimed = Type == Order_Warp || Type == Order_Colonize || Type == Order_Drop ||
                     (Type == Order_Attack && Strict);
  if (!Aimed) return 0;
  TSystem* Here = System == 0 ? nullptr : System_List().Get_System(System);
  if (!Here || Sector > Last_Sector) return 0;
  // A system the player has not explored yields no candidates, so a click there cannot show what
  // it holds. Player 0 is exempt.
  if (Current_Player != 0 && !Here->Is_Explored_By(Current_Player)) return 0;
  TWordList All;
  Here->Get_Objects_In_Sector(Sector, All);
  TWordList Candidates;
  std::string Prompt;
  const bool Drone_Subject = Subject_Type == Object_Type_Drone_Group;
  for (int32_t I = 1; I <= All.Count(); ++I) {
    const TSpace_Object* Object = Command_Object_Of(All.Get(I));
    if (!Object) continue;
    bool Takes = false;
    switch (Type) {
      case Order_Warp:
        Takes = Object->Is_Warp_Point();
        Prompt = "Please select warp connection to use:";
        break;
      case Order_Colonize:
        Takes = Object->Is_Solid_Planet();
        Prompt = "Please select planet to colonize:";
        break;
      case Order_Drop:
        // Cargo can go only to the player's own objects. The subject itself is not excluded when
        // it stands in the clicked sector.
        Takes = Object->Get_Owner() == Current_Player;
        Prompt = "Please select destination for cargo:";
        break;
      default: {
        Prompt = "Please select target to attack:";
        const uint8_t Owner = Object->Get_Owner();
        // Unowned objects, the player's own and those the player cannot see are left out, so the
        // list does not give away a hidden enemy.
        if (Owner != 0 && Owner != Current_Player && Object->Is_Visible_To(Current_Player)) {
          const uint8_t T = Object->Get_Object_Type();
          // Drones may aim only at ships, planets and satellite groups, while other subjects may
          // take any visible foreign object.
          Takes = !Drone_Subject || T == Object_Type_Ship || T == Object_Type_Planet ||
                  T == Object_Type_Satellite_Group;
        } else if (Drone_Subject && Object->Is_Warp_Point()) {
          Takes = true;
        }
        break;
      }
    }
    if (Takes) Candidates.Add(Object->Id);
  }
  if (Candidates.Count() == 0) return 0;
  if (Candidates.Count() == 1) return Candidates.Get(1);
  // The mark shows which sector the question is about while the dialog stands beside it. It is
  // drawn on the window, so the sector has to be redrawn afterwards to remove it.
  Mark_Sector(Sector);
  uint16_t Picked = 0;
  {
    TDlg_Pick_Object Pick(Owner_Window());
    Pick.Set_List(Candidates, Prompt);
    Place_Near_Sector(Sector, &Pick);
    Pick.Show_Modal();
    Picked = Pick.Get_Picked();
  }
  // Comes after the inner block so that the dialog is already destroyed when the sector is
  // repainted.
  if (Frm_Tactical) Frm_Tactical->Redraw_Sector(Sector);
  // Only an id from the offered list is accepted; any other result of the dialog counts as no
  // target.
  return Candidates.Index_Of(Picked) > 0 ? Picked : 0;
}

// --- the dispatcher ---------------------------------------------------------------------------------

void Close_Order_Prompt() {
  // Resets the state but does not redraw, so callers follow it with Draw_View to take the prompt
  // off the map. Patrol_Step is left alone because opening a patrol prompt sets it again.
  Pending_Order_Object = 0;
  Pending_Order_Type = 0;
  Pending_Order_Prompt.clear();
  Pending_Handle = TSpace_Object_Handle{};
}

TSpace_Object_Handle Pending_Order_Handle() { return Pending_Order_Type == 0 ? TSpace_Object_Handle{} : Pending_Handle; }

void Execute_Tactical_Command(uint8_t Type, int32_t Value) {
  if (Type < 1 || Type > Order_Enable_Count) return;  // a cell without an order
  // 1. The movement log.
  switch (Type) {
    // The log commands return before the prompt is cancelled and before a subject is looked up.
    // They work with nothing selected and leave an open prompt standing.
    case Order_Play_Log: if (Frm_Tactical) Frm_Tactical->Replay_Play(); return;
    case Order_Play_Log_Stepped: if (Frm_Tactical) Frm_Tactical->Replay_Step(); return;
    case Order_Play_Log_All: if (Frm_Tactical) Frm_Tactical->Replay_All_Ships(); return;
    case Order_Rewind_Log: if (Frm_Tactical) Frm_Tactical->Replay_Start_Stepped(); return;
    default: break;
  }
  // 2. A prompt still open is cancelled.
  if (Pending_Order_Type != 0 || Pending_Order_Object != 0) {
    Close_Order_Prompt();
    Draw_View();
  }
  // 3.-5. The subject.
  TSpace_Object* Subject = Command_Object_Of(Get_Overlay_Object_Id());
  uint8_t Loc_System = Current_System;
  uint8_t Loc_Sector = Current_Sector;
  if (Subject) {
    Loc_System = Subject->System;
    Loc_Sector = Subject->Sector;
  }
  if (!Is_Order_Enabled(Type)) Subject = nullptr;
  // Must follow the enable test: a disabled command drops the panel's object, but the first marked
  // object then becomes the subject regardless of the flag.
  if (Has_Marks()) Subject = Command_Object_Of(Frm_Tactical->First_Marked_Object());
  // 6.
  if (!Subject) return;
  // With marks this is the fleet of the first marked object. The selection helpers ignore it then,
  // but renaming, viewing orders and choosing a formation still act on it.
  TFleet* Fleet = Fleet_Of(*Subject);
  // Set by commands that put orders in ship lists. It makes the end of this function execute them
  // when movement is not simultaneous; commands that act directly leave it false.
  bool Order_Given = false;
  QWidget* Owner = Owner_Window();
  // 7.
  switch (Type) {
    case Order_Move_To_Waypoint:
      // A nonzero Value from the caller names the waypoint and skips the dialog. The number
      // travels in the order's word, while system and sector stay 0.
      if (Value == 0) Value = Launch::Select_Waypoint(Owner, Current_Player);
      if (Value > 0) Give_Order_To_Selection(Type, 0, 0, 0, static_cast<uint16_t>(Value), "", Subject, Fleet);
      Order_Given = true;
      break;
    case Order_Explore: {
      uint8_t S = 0, Sec = 0;
      uint16_t Warp = 0;
      // The search supplies the warp point's place and id. The move has to be given before the
      // warp, since the object must first reach that sector. If no such point is found, no order
      // is given.
      if (System_List().Find_Nearest_Unexplored_Warp_Point(Current_Player, Loc_System, Loc_Sector, S, Sec, Warp,
                                                           false)) {
        Give_Order_To_Selection(Order_Move_To, S, Sec, 0, 0, "", Subject, Fleet);
        Give_Order_To_Selection(Order_Warp, S, Sec, 0, Warp, "", Subject, Fleet);
      }
      Order_Given = true;
      break;
    }
    case Order_Scrap:
      // The subject is still read after the dialog. This relies on a scrapped object being marked
      // unused while its record remains, and the explosion is shown only in that case.
      if (Show_Scrap_Dialog(Owner, Loc_System, Loc_Sector)) {
        Process_Messages();
        if (Subject->Is_Unused()) Animate_Explosion(false, Loc_Sector);
      }
      break;
    case Order_Sentry: {
      TOrders_List* Orders = Orders_Of(*Subject);
      // Makes the command a toggle: if the first order is already Sentry, the whole list is
      // cleared, otherwise Sentry is given. The count is tested first because an empty list has no
      // order 1.
      if (Orders && Orders->Count() > 0 && Orders->Get_Order(1)->Op == Order_Sentry)
        Clear_Orders_Of_Selection(Subject, Fleet);
      else
        Give_Order_To_Selection(Order_Sentry, 0, 0, 0, 0, "", Subject, Fleet);
      Order_Given = true;
      break;
    }
    case Order_Fleet_Transfer:
      {
        TDlg_Fleet_Transfer Transfer(Owner);
        Transfer.Setup(Loc_System, Loc_Sector, &Space_Object_List(), Empires().Get(Current_Player));
        Transfer.Show_Modal();
      }
      if (Frm_Tactical) Frm_Tactical->Refresh_Sector_Objects();
      Draw_View();
      break;
    case Order_Resupply:
    case Order_Repair: {
      uint8_t S = 0, Sec = 0;
      const bool Found =
          Type == Order_Resupply
              ? System_List().Find_Nearest_Resupply(Current_Player, Loc_System, Loc_Sector, S, Sec, false, false)
              : System_List().Find_Nearest_Repair_Object(Current_Player, Loc_System, Loc_Sector, S, Sec, false);
      // Only a move is given, to the place the search found. With no suitable place the orders
      // stay as they were.
      if (Found) Give_Order_To_Selection(Order_Move_To, S, Sec, 0, 0, "", Subject, Fleet);
      Order_Given = true;
      break;
    }
    case Order_Clear_Orders: Clear_Orders_Of_Selection(Subject, Fleet); break;
    case Order_Build_Queue:
      if (Subject->Has_Construction_Queue()) Launch::Show_Queue_Set(Owner, Subject);
      break;
    case Order_Cargo_Transfer:
      Launch::Transfer_Cargo(Owner, Loc_System, Loc_Sector, Subject->Id);
      if (Frm_Tactical) Frm_Tactical->Refresh_Sector_Objects();
      break;
    case Order_Launch_Recover:
      // Moving units directly through the dialog is possible only without simultaneous movement;
      // otherwise launching and recovering go through the two orders below.
      if (Simultaneous()) break;
      Launch::Show_Units_Transfer(Owner, Loc_System, Loc_Sector);
      if (TSystem* Here = System_List().Get_System(Loc_System)) Here->Update();
      Draw_View();
      if (Frm_Tactical) Frm_Tactical->Refresh_Sector_Objects();
      break;
    case Order_Launch:
    case Order_Recover:
      // A colony cannot travel to a target, so it acts in its own sector and only the kind of unit
      // is asked. Other subjects get a prompt, and their kind is asked after the click.
      if (TOrders_List* Orders = Colony_Orders(*Subject); Orders && Subject->Is_Colonized()) {
        const int32_t Kind = Ask_Cargo_Kind(Type);
        if (Kind > 0) {
          Orders->Add_Order(Type, Loc_System, Loc_Sector, static_cast<uint8_t>(Kind), 0, "");
          Run_Planet_Orders_Now(*Subject);
        }
      } else {
        Open_Prompt(Subject->Id, Type, "Please select target for '" + Order_Type_Name(Type) + "' order...");
        Draw_View();
      }
      break;
    case Order_View_Orders: {
      TOrders_List* Orders = Fleet ? Fleet->Get_Orders() : Orders_Of(*Subject);
      Show_Orders_List(Owner, Orders);
      break;
    }
    case Order_Change_Name: {
      std::string Text = Fleet ? Fleet->Name : Subject->Get_Name();
      // Repeats until a free name is entered or the input is cancelled. A rejected name becomes
      // the next default text, so the player can amend it.
      for (;;) {
        std::string Answer;
        if (!Input_Text(Owner, "Enter New Name", Answer, Text)) break;
        if (Space_Object_List().Name_Exists(Answer)) {
          Show_Ok_Message("Invalid Name", "That name is already in use.");
          Text = Answer;
          continue;
        }
        if (Fleet)
          Fleet->Set_Name(Answer);
        else
          Subject->Set_Name(Answer);
        if (Frm_Tactical) Frm_Tactical->Refresh_Sector_Objects();
        Draw_View();
        break;
      }
      break;
    }
    case Order_Repeat_Orders: {
      const TOrders_List* Orders = Orders_Of(*Subject);
      // The new value is the opposite of the subject's own setting and is then applied to the
      // whole selection.
      Set_Repeat_Of_Selection(!(Orders && Orders->Repeat), Subject, Fleet);
      Order_Given = true;
      break;
    }
    case Order_Stellar_Manipulation: Show_Stellar_Manipulation_Dialog(Owner, Subject->Id); break;
    case Order_Formation_Strategy:
      if (Fleet) {
        const int32_t Formation = Launch::Select_Formation(Owner);
        // The strategy is asked only once a formation has been chosen. Cancelling the second
        // dialog keeps the formation, which has already been set.
        if (Formation >= 1) {
          Fleet->Set_Formation(static_cast<uint16_t>(Formation));
          const int32_t Strategy = Launch::Select_Strategy(Owner, Current_Player);
          if (Strategy > 0) Fleet->Set_Strategy(static_cast<uint16_t>(Strategy));
        }
      }
      break;
    case Order_Jettison_Cargo: {
      TWordList Entries, Amounts;
      {
        TDlg_Jettison_Cargo Jettison(Owner);
        Jettison.Set_Object(Subject->Id);
        Jettison.Show_Modal();
        Jettison.Get_Jettison(Entries, Amounts);
      }
      // The dialog only collects what to drop; the cargo itself changes here, entry by entry with
      // its amount. An empty list leaves it untouched.
      if (TCargo* Cargo = Subject->Get_Cargo(); Cargo && Entries.Count() > 0) Cargo->Jettison(Entries, Amounts);
      Send_Window_Message(Frm_Tactical, Msg_Select_Object, Subject->Id);
      if (Frm_Tactical) Frm_Tactical->Draw_Frame();
      break;
    }
    case Order_Scrap_Facility:
      if (Subject->Is_Colonized()) {
        TWordList Checked;
        int32_t Limit = 0;
        Launch::Select_Facilities_To_Scrap(Owner, Subject->Id, Checked, Limit);
        Scrap_Colony_Facilities(*Subject, Checked, Limit);
        Send_Window_Message(Frm_Tactical, Msg_Select_Object, Subject->Id);
        if (Frm_Tactical) Frm_Tactical->Draw_Frame();
      }
      break;
    case Order_Cloak:
    case Order_Decloak: {
      const bool On = Type == Order_Cloak;
      if (Has_Marks()) {
        For_Each_Marked([On](TSpace_Object& Object) { On ? Object.Cloak() : Object.Decloak(); });
      } else if (Fleet) {
        On ? Fleet->Cloak_All() : Fleet->Decloak_All();
      } else {
        On ? Subject->Cloak() : Subject->Decloak();
      }
      Play_Sound(On ? "cloakon.wav" : "cloakoff.wav", true);
      Draw_View();
      break;
    }
    case Order_Minister_Control:
      if (Has_Marks()) {
        // Each marked object flips its own setting, so a mixed group stays mixed. This differs
        // from Repeat Orders, which makes the group uniform.
        For_Each_Marked([](TSpace_Object& Object) { Object.Set_Minister_Control(!Object.Get_Minister_Control()); });
      } else if (Fleet) {
        Fleet->Toggle_Minister_Control();
      } else {
        Subject->Set_Minister_Control(!Subject->Get_Minister_Control());
      }
      break;
    case Order_Use_Component:
    case Order_Use_Facility: {
      const int32_t Item = Type == Order_Use_Component
                               ? Launch::Select_Component(Owner, Subject->Id)
                               : Launch::Select_Facility(Owner, Subject->Id);
      if (Item >= 1) {
        // Without simultaneous movement the execution below follows at once, so older orders are
        // removed and the use order stands first. With it, the use order joins those already in
        // the list.
        if (!Simultaneous()) Clear_Orders_Of_Selection(Subject, Fleet);
        Give_Order_To_Selection(Type, 0, 0, 0, static_cast<uint16_t>(Item), "", Subject, Fleet);
      }
      Order_Given = true;
      break;
    }
    case Order_Abandon_Planet:
      if (TOrders_List* Orders = Colony_Orders(*Subject); Orders && Subject->Is_Colonized()) {
        if (!Ask_Yes_No("Abandon Planet", "Are you sure you want to abandon this planet?")) break;
        const int32_t Limit = Current_Game_Settings().Maximum_Population_For_Abandon_Planet_Order;
        const TPlanet_Owner* Colony = Subject->Get_Planet_Owner();
        const int32_t People = Colony && Colony->Population ? Colony->Population->Get_Total() : 0;
        // The limit itself is still allowed: with a limit of 100, a population of 100 may leave
        // and 101 is refused.
        if (People > Limit) {
          Show_Ok_Message("Abandon Planet", "You cannot abandon a planet which has over " + std::to_string(Limit) +
                                                "M people on it.");
          break;
        }
        bool Scrap_All = false;
        if (Colony && Colony->Has_Facility_List() && Colony->Get_Facility_Count() > 0)
          Scrap_All = Ask_Yes_No("Scrap Facilities", "Do you want to scrap all of the facilities on the planet "
                                                     "before leaving?");
        // The answer about the facilities travels in the order's word, 1 to scrap them all and 0
        // to leave them.
        Orders->Add_Order(Type, 0, 0, 0, Scrap_All ? 1 : 0, "");
        Run_Planet_Orders_Now(*Subject);
      }
      break;
    case Order_Convert_Resources:
      if (TOrders_List* Orders = Colony_Orders(*Subject); Orders && Subject->Is_Colonized()) {
        TDlg_Convert_Resources Dialog(Owner);
        Dialog.Set_Object(Subject->Id);
        Dialog.Show_Modal();
        if (!Dialog.Get_Confirmed()) break;
        TLongintList From, To, Amounts;
        Dialog.Get_Conversions(From, To, Amounts);
        bool Made = false;
        for (int32_t I = 1; I <= From.Count(); ++I) {
          // Pieces of at most 65000: each order carries its amount in a word.
          for (int32_t Left = Amounts.Get(I); Left > 0;) {
            // An amount of 150000 becomes three orders of 65000, 65000 and 20000. A zero or
            // negative amount produces none, because the loop does not start.
            const int32_t Piece = std::min(Left, 65000);
            // The destination resource occupies the system field and the source the byte, so the
            // code that executes this order must read them the same way.
            Orders->Add_Order(Type, static_cast<uint8_t>(To.Get(I)), 0, static_cast<uint8_t>(From.Get(I)),
                              static_cast<uint16_t>(Piece), "");
            Left -= Piece;
            Made = true;
          }
        }
        // Runs the colony's orders once, after all pieces have been added, and only if there was
        // at least one.
        if (Made) Run_Planet_Orders_Now(*Subject);
      }
      break;
    default:
      // Orders without a case of their own end up here and wait for a click. A patrol needs a
      // numbered prompt because it collects several locations.
      if (Type == Order_Set_Patrol) {
        Patrol_Step = 1;
        Open_Prompt(Subject->Id, Type, Patrol_Prompt(1));
      } else {
        Open_Prompt(Subject->Id, Type, "Please select target for '" + Order_Type_Name(Type) + "' order...");
      }
      Draw_View();
      break;
  }
  // 8.
  if (TSpace_Object* Still = Command_Object_Of(Subject->Id)) Still->Changed = true;
  if (Frm_Tactical) Frm_Tactical->Refresh_Report_Panel();
  // The subject is looked up again because the command may have removed it. The marked group goes
  // along so that the objects which received the order together are also executed together.
  if (!Simultaneous() && Order_Given && Command_Object_Of(Subject->Id)) Execute_Ship_Orders(Subject->Id, Marked_Group());
  // Skipped while a prompt is waiting, since the selection has no target yet; Apply_Order_Target
  // makes this call when the prompt ends.
  if (Pending_Order_Type == 0) Refresh_After_Marked();
  if (Machine_Options.Show_Ship_Movement_Lines && Frm_Tactical) {
    Frm_Tactical->Refresh_Report_Panel();
    Draw_View();
  }
}

void Apply_Order_Target(uint8_t System, uint8_t Sector) {
  // 1. A subject whose handle no longer matches is gone: the prompt stays.
  TSpace_Object* Subject = Space_Object_List().Get_Object(Pending_Handle);
  // The id is compared as well as the handle, so both records of the subject must agree before
  // orders are given.
  if (!Subject || Subject->Is_Unused() || Subject->Id != static_cast<uint16_t>(Pending_Order_Object)) return;
  TFleet* Fleet = Fleet_Of(*Subject);
  const uint8_t Type = Pending_Order_Type;
  // 2.-5.
  const int32_t Kind = Ask_Cargo_Kind(Type);
  // Decides whether an attack needs a definite object. That holds for drones in either mode and
  // for all subjects when movement is simultaneous.
  const bool Strict = Simultaneous() || Subject->Get_Object_Type() == Object_Type_Drone_Group;
  // Asked after the cargo kind, so a Drop may show two dialogs. Both answers are checked in the
  // switch, before any order is given.
  const uint16_t Target = Pick_Target_Object(Type, System, Sector, Strict, Subject->Get_Object_Type());
  const bool Moved = System != Subject->System || Sector != Subject->Sector;
  const auto Move = [&] { Give_Order_To_Selection(Order_Move_To, System, Sector, 0, 0, "", Subject, Fleet); };
  // Looks at the fleet's list for a fleet member and at the subject's own or colony list
  // otherwise.
  const auto Has_Orders = [&] {
    const TOrders_List* Orders = Fleet ? Fleet->Get_Orders() : Orders_Of(*Subject);
    return Orders && Orders->Count() > 0;
  };
  bool Done = true;
  // 6.
  switch (Type) {
    case Order_Move_To: Move(); break;
    case Order_Warp:
      if (Target == 0) {
        Done = false;
        break;
      }
      Move();
      Give_Order_To_Selection(Order_Warp, System, Sector, 0, Target, "", Subject, Fleet);
      break;
    case Order_Colonize: {
      if (Target == 0) {
        Done = false;
        break;
      }
      // If the subject carries no population, a Load of kind 1 at its present place goes in ahead
      // of the move, so there is someone to settle the planet on arrival.
      if (const TCargo* Cargo = Subject->Get_Cargo(); Cargo && Cargo->Get_Population().Get_Total() == 0)
        Give_Order_To_Selection(Order_Load, Subject->System, Subject->Sector, 1, 0, "", Subject, Fleet);
      Move();
      Give_Order_To_Selection(Order_Colonize, System, Sector, 0, Target, "", Subject, Fleet);
      break;
    }
    case Order_Load:
      if (Kind == 0) {
        Done = false;
        break;
      }
      // The move can be left out only if the subject is already there and has nothing queued.
      // Standing in sector 5 with a queued move to 20, it would otherwise try to load at 20
      // instead of 5. Drop follows the same rule.
      if (Moved || Has_Orders()) Move();
      Give_Order_To_Selection(Order_Load, System, Sector, static_cast<uint8_t>(Kind), 0, "", Subject, Fleet);
      break;
    case Order_Drop:
      if (Kind == 0 || Target == 0) {
        Done = false;
        break;
      }
      if (Moved || Has_Orders()) Move();
      Give_Order_To_Selection(Order_Drop, System, Sector, static_cast<uint8_t>(Kind), Target, "", Subject,
                              Fleet);
      break;
    case Order_Attack:
      // Here the attack carries no object: the selection moves to the sector and attacks there.
      if (!Strict) {
        Move();
        Give_Order_To_Selection(Order_Attack, System, Sector, 0, 0, "", Subject, Fleet);
      } else if (Target == 0) {
        Done = false;
      } else if (const TSpace_Object* Aim = Command_Object_Of(Target);
                 Aim && Aim->Is_Warp_Point() && Subject->Get_Object_Type() == Object_Type_Drone_Group) {
        Move();
        Give_Order_To_Selection(Order_Warp, System, Sector, 0, Target, "", Subject, Fleet);
      } else {
        // A definite target is pursued by id, with no separate move first, because it may have
        // left the clicked sector by then. A drone aimed at a warp point takes the branch above
        // and travels through it instead.
        Give_Order_To_Selection(Order_Seek_After, System, Sector, 0, Target, Aim ? Aim->Get_Name() : "", Subject, Fleet);
      }
      break;
    case Order_Launch:
    case Order_Recover:
      if (Kind == 0) {
        Done = false;
        break;
      }
      if (Moved) Move();
      Give_Order_To_Selection(Type, System, Sector, static_cast<uint8_t>(Kind), 0, "", Subject, Fleet);
      break;
    case Order_Set_Patrol:
      // Given for the closing click too, so that the route leads back to its start. Starting in
      // sector 5 with no orders, clicks on 20, 30 and then 5 leave moves to 20, 30 and 5, which
      // then repeat.
      Move();
      if (Moved) {
        ++Patrol_Step;
        Pending_Order_Prompt = Patrol_Prompt(Patrol_Step);
        Draw_View();
        // Leaves early with the prompt still open, so nothing is executed until the patrol is
        // complete.
        return;
      }
      Set_Repeat_Of_Selection(true, Subject, Fleet);
      // A single order means the player clicked the subject's own sector straight away. There is
      // no route to repeat, so that one move is removed again.
      if (const TOrders_List* Orders = Fleet ? Fleet->Get_Orders() : Orders_Of(*Subject); Orders && Orders->Count() == 1)
        Clear_Orders_Of_Selection(Subject, Fleet);
      break;
    default: Done = false; break;
  }
  // 7.
  const uint16_t Id = Subject->Id;
  Refresh_Orders_Panel();
  // A cancelled or missing choice also ends the prompt, and no orders are executed. The player has
  // to give the command again.
  if (!Done) {
    Refresh_After_Marked();
    Close_Order_Prompt();
    Draw_View();
    return;
  }
  // The prompt is closed before the orders run, so the pending state is already empty during
  // execution. The id was copied beforehand because the subject may not survive it.
  Close_Order_Prompt();
  Draw_View();
  if (!Simultaneous() && Command_Object_Of(Id)) Execute_Ship_Orders(Id, Marked_Group());
  Refresh_After_Marked();
}

// --- location prompts ---------------------------------------------------------------------------------

void Start_Location_Prompt(int32_t Kind, int32_t Waypoint) {
  // Kind 1 places the waypoint with the given number, 2 adds a tagged minefield and 3 removes one.
  // The number matters only for kind 1.
  Location_Pick_Kind = Kind;
  Location_Pick_Number = Waypoint;
  switch (Kind) {
    case 1: Location_Pick_Prompt = "Please select location for waypoint..."; break;
    case 2: Location_Pick_Prompt = "Please select location to add Tagged Minefield..."; break;
    default: Location_Pick_Prompt = "Please select location to remove Tagged Minefield..."; break;
  }
  Location_Pick_Active = true;
  Draw_View();
}

void Apply_Location_Prompt(uint8_t System, uint8_t Sector) {
  // For a player whose empire is not in play nothing is stored, but the prompt still ends below.
  if (TEmpire* Empire = Empires().In_Play(Current_Player)) {
    switch (Location_Pick_Kind) {
      case 1:
        if (Location_Pick_Number >= 1 && Location_Pick_Number <= Waypoint_Count) {
          std::string Name;
          uint8_t Old_System = 0, Old_Sector = 0;
          Empire->Get_Waypoint(Location_Pick_Number, Name, Old_System, Old_Sector);
          // Moving a waypoint keeps the name it had. One without a name gets a default from its
          // number, such as "Waypoint 3".
          if (Name.empty()) Name = "Waypoint " + std::to_string(Location_Pick_Number);
          Empire->Set_Waypoint(Location_Pick_Number, Name, System, Sector);
        }
        break;
      case 2: Empire->Add_Tagged_Minefield(System, Sector); break;
      case 3: Empire->Remove_Tagged_Minefield(System, Sector); break;
      default: break;
    }
  }
  Refresh_Orders_Panel();
  // The prompt ends after one click, whether or not anything was stored. The state is cleared
  // before the redraw so that the text disappears from the map.
  Location_Pick_Active = false;
  Location_Pick_Kind = 0;
  Location_Pick_Number = 0;
  Location_Pick_Prompt.clear();
  Draw_View();
}
