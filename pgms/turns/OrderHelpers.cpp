/*
 * Gives the order handlers their common steps: picking the acting object, logging to a player and
 * keeping the main window in step. The functions keep no state of their own; they work on the
 * empire registry and on the shared Current_System and Current_Sector, which are set before the
 * views are redrawn.
 */
#include "turns/OrderHelpers.h"

#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireQueueTypes.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectPointerList.h"
#include "galaxy/SystemList.h"

TSpace_Object* First_Member_In_Use(TSpace_Object_Pointer_List& Group) {
  // Positions count from 1. Later members are not searched: a group whose first member is unused
  // gives nullptr even when the second is in use.
  TSpace_Object* First = Group.Get_Object(1);
  return First != nullptr && !First->Is_Unused() ? First : nullptr;
}

void Refresh_Queues_Of(uint8_t Player) {
  if (TEmpire* Empire = Empires().Get(Player)) Empire->Construction_Queues->Refresh();
}

void Log_Order_Entry(uint8_t Player, uint8_t System, uint8_t Sector, const std::string& Title,
                     const std::string& Text, uint16_t Subject_Id, uint8_t Category, uint8_t Group) {
  if (Player < 1 || Player > Empire_Count) return;
  TEmpire* Empire = Empires().Get(Player);
  if (Empire == nullptr) return;
  Empire->Log->Add_Entry(Player, System, Sector, Title, Text, Log_Link_Map, Subject_Id, false, 0, Category, Group, 0,
                         0);
}

void Follow_Object_In_Main_Window(const TSpace_Object& Object) {
  // Only a change of system moves Current_Sector; within the shown system the sector's objects are
  // refreshed and nothing more.
  if (Current_System != Object.System) {
    Current_System = Object.System;
    Current_Sector = Object.Sector;
    Main_Window::Draw_Galaxy_View();
    Main_Window::Draw_System_View();
  }
  Main_Window::Refresh_Sector_Objects();
}

void Redraw_Main_Window() {
  Main_Window::Draw_System_View();
  Main_Window::Refresh_Sector_Objects();
  Main_Window::Draw_Galaxy_View();
  Main_Window::Draw_Frame();
}

bool Turn_Based_Play() { return !Game_Options().Simultaneous_Movement; }

std::string System_Name_Of(const TSpace_Object& Object) { return System_List().Get_System_Name(Object.System); }
