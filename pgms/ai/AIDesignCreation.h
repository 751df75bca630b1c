#pragma once
// Automatic design creation: the Design minister keeps an empire supplied
// with current designs. For every design type of the empire's
// design-creation script it decides whether a new design is due and, when
// it is, assembles one: the largest allowed hull, the hull's mandatory
// parts, the required abilities, engines, shields, armour, the weapon and
// component mixes, extra abilities and armour to fill the rest. The design
// is named from the empire's design-name file, and older designs of its
// type become obsolete.
#include <array>
#include <cstdint>
#include <string>

class TAI_Design_Type_Creation;
class TVehicle_Design;

// Best component per ability type 1..168 (entry 0 unused).
using TBuildable_Components = std::array<uint16_t, 169>;

// Runs on the first pass of an empire without designs, after a new tech
// level and on every tenth date.
void Run_Design_Minister(uint8_t Player);

// Per ability type, the researched component mountable on the vehicle type
// that rates best for it (a later component wins a tie).
void List_Buildable_Components(uint8_t Player, uint8_t Vehicle_Type, TBuildable_Components& Components);
// Record is 1..AI_Design_Creation_Count(); its work fields must be filled.
bool New_Design_Needed(uint8_t Player, int32_t Record);
// False when no hull is allowed.
bool Create_AI_Design(uint8_t Player, int32_t Record, TVehicle_Design& Design);
// The highest mount the empire knows that the component and the hull take; 0 for none.
uint8_t Choose_Component_Enhancement(const TVehicle_Design& Design, uint16_t Component, uint8_t Player);

void Add_Ability_Components(const TAI_Design_Type_Creation& Record, TVehicle_Design& Design,
                            int32_t Spaces_Per_One, uint16_t Ability, uint8_t Player);
void Add_Component_Copies(const TAI_Design_Type_Creation& Record, TVehicle_Design& Design,
                          int32_t Spaces_Per_One, uint16_t Component, uint8_t Player);
void Add_Percent_Components(const TAI_Design_Type_Creation& Record, TVehicle_Design& Design, int32_t Percent,
                            uint16_t Ability, uint8_t Player);
void Add_Fixed_Components(const TAI_Design_Type_Creation& Record, TVehicle_Design& Design, int32_t Count,
                          uint16_t Ability, uint8_t Player);
void Add_Hull_Requirements(uint8_t Player, int32_t Record_Number, TVehicle_Design& Design,
                           const TAI_Design_Type_Creation& Record);
// The design already has an ability that makes Ability useless.
bool Has_Superseding_Ability(uint16_t Ability, const TVehicle_Design& Design);

// The next unused name of the empire's design-name file (with numerals
// appended once the plain names are used up), else "Design " + number.
void Get_Next_Design_Name(uint8_t Player, std::string& Name);
// Every design of the player with that AI design type made before Created.
void Mark_Older_Designs_Obsolete(uint8_t Player, uint16_t Design_Type, int32_t Created);
