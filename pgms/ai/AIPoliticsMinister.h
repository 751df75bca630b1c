#pragma once
// The politics minister: once a turn it marks the systems the empire claims,
// reads the last turn's events from the empire's log, moves its anger toward
// every empire it knows, and then toward each either takes the initiative
// (war, breaking a treaty, a proposal, a demand) or answers the last message
// that empire sent. Messages leave through Send_Politics_Message, which
// carries them out at once; trades, gifts, tributes and demands are answered
// and made in AIBargaining.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Globals.h"

class TPolitics_Message_Values;

inline constexpr int32_t Politics_Log_Category_Count = 59;
inline constexpr int32_t Politics_Intel_Effect_Count = 52;

enum : uint8_t { Tone_Pleading = 1, Tone_Neutral = 2, Tone_Demanding = 3 };

// What the political lists of the ministers hold: empires to make peace
// with, to declare war on, to break a treaty with, to stop hostile actions
// against, and systems not to claim. Accepted demands fill them.
enum : int32_t {
  Political_List_Make_Peace = 1,
  Political_List_Declare_War = 2,
  Political_List_Break_Treaty = 3,
  Political_List_Stop_Hostilities = 4,
  Political_List_Leave_System = 5,
};

// What the log told of one other empire during the last turn.
struct TPolitics_Turn_Record {
  std::array<int32_t, Politics_Log_Category_Count + 1> Category_Counts{};      // 1..59
  std::array<int32_t, Politics_Intel_Effect_Count + 1> Intel_Effect_Counts{};  // 1..52
  int32_t Message_Position = 0;  // log position of a message from it; 0 none
  uint8_t Proposed_Treaty = 0;   // treaty kind it last proposed; 0 none
};

// Per other empire 1..20; lives for one run of the minister.
struct TPolitics_Turn_Summary {
  std::array<TPolitics_Turn_Record, Max_Empires + 1> Empires{};
  // Per system 1..N, bit e - 1: empire e holds a colony there. Read once a
  // run by Scan_Log_For_Politics; every empire's anger asks it.
  std::vector<std::array<bool, Max_Empires>> Colony_Owners;
};

void Run_Politics_Minister(uint8_t Player);

// The home system, every system with a colony of the empire and (unless it
// is neutral) every system one warp jump from such a colony, bar the homes
// of computer empires and the systems it agreed to leave (list 5). Every
// other system loses the claim.
void Claim_Systems(uint8_t Player);
// Room for restrictions on what the computer players may do; there are none.
void Apply_AI_Restrictions();

// Counts the unread entries of the last turn by empire, and notes who holds
// colonies where.
void Scan_Log_For_Politics(uint8_t Player, TPolitics_Turn_Summary& Summary);
void Update_Anger_Toward(uint8_t Player, uint8_t Other, const TPolitics_Turn_Summary& Summary);

void Conduct_Diplomacy_With(uint8_t Player, uint8_t Other);
// Each true when a message with a text was sent.
bool Make_Diplomatic_Initiative(uint8_t Player, uint8_t Other);
bool Reply_To_Last_Message(uint8_t Player, uint8_t Other);

// Demanding toward a much weaker empire, pleading toward a much stronger
// one, neutral between (by the politics script's score percentages).
uint8_t Choose_Message_Tone(uint8_t Player, uint8_t Other);
// Each may take the other empire off the political list that asks for it.
bool Should_Declare_War(uint8_t Player, uint8_t Other);
bool Should_Break_Treaty(uint8_t Player, uint8_t Other);
bool Choose_Treaty_Proposal(uint8_t Player, uint8_t Other, uint8_t& Treaty);
bool Will_Accept_Treaty(uint8_t Player, uint8_t Other, int32_t Treaty);
// Treaty becomes the kind offered in its place (one lower, at least
// Non-Aggression); true when that is offered.
bool Choose_Counter_Treaty(uint8_t Player, uint8_t Other, uint8_t& Treaty);

// The words of a declaration of war: against the mega-evil empire a line of
// the script's declarations for it when there are any.
void Compose_War_Declaration_Text(uint8_t Player, uint8_t Other, TPolitics_Message_Values& Message, std::string& Text);
