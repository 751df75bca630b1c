#pragma once
// Carrying out a finished intelligence project: its target is resolved (a
// drawn one when the project names any target), the project type's effect
// is applied through the effect executor, and the Intelligence Minister
// reports to the acting empire and, when the type has texts for it, to the
// victim, who now and then suspects the culprit. Failed and defeated
// projects and successful counter-intelligence get their own messages.
#include <cstdint>
#include <string>

class TIntel_Proj_Specific;

// The log category of the victim's entry for a stopped project.
inline constexpr uint8_t Intel_Defense_Victim_Category = 50;
inline constexpr uint8_t Intel_Victim_Category = 18;
inline constexpr uint8_t Counter_Intelligence_Category = 57;

// True unless the type's effect is "Intelligence Defense" (the queue dialog
// asks for a target only then).
bool Intel_Project_Needs_Target(uint16_t Project_Type);

void Execute_Intel_Project(uint8_t Acting_Empire, const TIntel_Proj_Specific& Project);

void Intel_Project_Failed_Message(uint8_t Empire, const std::string& Type_Name, uint16_t Project_Type);
void Intel_Project_Defeated_Message(uint8_t Empire, const std::string& Type_Name, uint16_t Project_Type);
void Counter_Intelligence_Message(uint8_t Defending_Empire, uint8_t Attacking_Empire);

// Whether a drawn candidate target is acceptable (Research - Steal wants an
// area where the target is ahead; systems that spoil intelligence block some).
bool Check_Intel_Target(uint8_t Effect_Type, int32_t Candidate, uint8_t Acting_Empire, uint8_t Target_Kind,
                        uint8_t Target_Empire);

void Intel_No_Target_Text(uint8_t Effect_Type, std::string& Text);
