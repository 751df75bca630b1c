#pragma once
// Which of the main window's 65 tactical commands the object of a side
// panel offers. Each panel builds a fresh set after every load, refresh or
// order change and hands it to the main window; a panel loaded as a dialog
// leaves the main window's commands alone. Every set starts all off and an
// object that is not the current player's switches everything off.
#include <array>
#include <cstddef>
#include <cstdint>

class TSpace_Object;
class TFleet;

// Byte k - 1 is the flag of command k (0 off, 1 on).
inline constexpr int32_t Command_Enable_Count = 65;
using TCommand_Enables = std::array<uint8_t, Command_Enable_Count>;

inline bool Command_Enabled(const TCommand_Enables& Flags, int32_t Command) {
  return Command >= 1 && Command <= Command_Enable_Count && Flags[static_cast<std::size_t>(Command - 1)] != 0;
}

// The fleet's lowest movement left and speed as the fleet panel reads them:
// a fleet without ships gives the no-ship value 999 for both, so it counts
// as moving.
inline constexpr int32_t No_Ship_Movement = 999;
void Fleet_Panel_Movement(const TFleet& Fleet, int32_t& Left, int32_t& Speed);

TCommand_Enables Planet_Command_Enables(TSpace_Object& Planet);
TCommand_Enables Ship_Command_Enables(TSpace_Object& Ship, bool Simulator);
TCommand_Enables Fleet_Command_Enables(const TFleet* Fleet);
// Minefields, satellite, fighter and drone groups, by the object's type.
TCommand_Enables Group_Command_Enables(TSpace_Object& Group, bool Simulator);

// Hands the flags to the main window's command table and buttons.
void Pass_Command_Enables(const TCommand_Enables& Flags);
