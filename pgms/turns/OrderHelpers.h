#pragma once
// What the order handlers share: the acting object and its empire, the
// owner's event log entry on the map, the main window following an object,
// its redraw after an object left play, and whether turns are taken one
// empire after another.
#include <cstdint>
#include <string>

class TEmpire;
class TSpace_Object;
class TSpace_Object_Pointer_List;

// The group's first member when it is in use; none otherwise.
TSpace_Object* First_Member_In_Use(TSpace_Object_Pointer_List& Group);
// The player's list of construction queue holders is rebuilt.
void Refresh_Queues_Of(uint8_t Player);

// An entry of the player's log that links to the map; nothing for a player
// outside 1..Empire_Count.
void Log_Order_Entry(uint8_t Player, uint8_t System, uint8_t Sector, const std::string& Title,
                     const std::string& Text, uint16_t Subject_Id, uint8_t Category, uint8_t Group);

// The main window shows the object's system (moving there when it shows
// another) and refreshes the sector's objects.
void Follow_Object_In_Main_Window(const TSpace_Object& Object);

// Galaxy view, system view, sector objects and frame.
void Redraw_Main_Window();

bool Turn_Based_Play();

// "Our vehicle <name> in system <system>" as the ministers write it.
std::string System_Name_Of(const TSpace_Object& Object);
