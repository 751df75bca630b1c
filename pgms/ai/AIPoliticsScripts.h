#pragma once
// The three script files behind a computer player's diplomacy: how much
// each kind of event angers it (anger), the thresholds of its treaty
// decisions and of the demands, gifts, tributes and trades it sends and
// accepts (politics), and the phrases its messages are worded with (speech).
//
// Each file holds one record and is loaded into one program-wide object;
// whichever empire loaded its file last owns what is there, so every user
// loads its own empire's file right before use.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DataFileLoader.h"
#include "foundation/Lists.h"

class TPolitics_Message_Values;

inline constexpr int32_t Anger_Value_Count = 52;
inline constexpr int32_t Reply_Kind_Count = 16;
inline constexpr int32_t Demand_Kind_Count = 13;
// Message types with send and accept rules: 18 ("Want a gift") .. 33.
inline constexpr int32_t First_Ruled_Message_Type = 18;
inline constexpr int32_t Last_Ruled_Message_Type = 33;
inline constexpr int32_t Ruled_Message_Type_Count = Last_Ruled_Message_Type - First_Ruled_Message_Type + 1;
inline constexpr int32_t Max_Phrases = 20;

// Key of anger value 1..52; empty outside.
std::string Get_Anger_Key_Name(int32_t N);
// Message type of reply kind 1..16 and of demand kind 1..13; 0 outside.
uint8_t Get_Reply_Message_Type(int32_t Kind);
uint8_t Get_Demand_Message_Type(int32_t Kind);

// --- anger ---------------------------------------------------------------------------------
class TAI_Anger {
public:
  TAI_Anger() = default;
  TAI_Anger(const TAI_Anger&) = delete;
  TAI_Anger& operator=(const TAI_Anger&) = delete;

  // Value N, 1..52; any other N raises ERule_Table_Error.
  int32_t Get_Value(int32_t N) const;
  void Set_Value(int32_t N, int32_t Value);
  // Anger at receiving a message of type 1..38 (value 14 + type); 0 outside.
  int32_t Get_Receive_Anger(int32_t Message_Type) const;
  // Anger at an event-log entry of this category: the six combat outcomes
  // and the two intelligence categories; 0 for any other.
  int32_t Get_Event_Anger(int32_t Category) const;
  // Anger at an intelligence effect that destroys a planet or a star or
  // makes a nebula or a black hole; 0 for any other.
  int32_t Get_Intel_Effect_Anger(int32_t Effect_Type) const;

private:
  std::array<int32_t, Anger_Value_Count + 1> Values{};  // 1..52
};

class TAI_Anger_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// --- politics ------------------------------------------------------------------------------
// Added to a level by how strong the other empire is: its score as a
// percentage of ours at or above the stronger threshold adds the stronger
// amount, below the weaker threshold the weaker amount.
struct TAI_Strength_Modifier {
  int32_t Stronger_Threshold = 0;
  int32_t Stronger_Amount = 0;
  int32_t Weaker_Threshold = 0;
  int32_t Weaker_Amount = 0;

  int32_t Apply(int32_t Level, int32_t Score_Ratio) const;
};

// Whether and when a message type is sent or accepted.
struct TAI_Message_Rule {
  int32_t Score_Percent = 0;
  bool Friend = false;
  bool Enemy = false;
};

class TAI_Political_Decisions {
public:
  TAI_Political_Decisions() = default;
  TAI_Political_Decisions(const TAI_Political_Decisions&) = delete;
  TAI_Political_Decisions& operator=(const TAI_Political_Decisions&) = delete;

  // Anger levels of empire Me toward Other. The politics minister accepts a
  // treaty when its anger is below the accept level, proposes when it is at
  // most the propose level, breaks or declares war when it is at least that
  // level: -1 means never accept or propose, always break or fight; 101 the
  // reverse. Team Mode makes every level -1 toward the other side and 101
  // toward a team mate.
  int32_t Accept_Treaty_Anger_Level(uint8_t Me, uint8_t Other, int32_t Treaty_Kind) const;
  int32_t Propose_Treaty_Anger_Level(uint8_t Me, uint8_t Other) const;
  int32_t Break_Treaty_Anger_Level(uint8_t Me, uint8_t Other) const;
  int32_t Declare_War_Anger_Level(uint8_t Me, uint8_t Other) const;
  // The treaty kind Me proposes to Other at this propose level; 0 for none.
  int32_t Choose_Treaty_To_Propose(uint8_t Me, uint8_t Other, int32_t Level) const;

  // Rules of message type 18..33; any other type raises ERule_Table_Error.
  const TAI_Message_Rule& Get_Send_Rule(int32_t Message_Type) const;
  const TAI_Message_Rule& Get_Accept_Rule(int32_t Message_Type) const;

  int32_t Demanding_Tone_Percent = 0;
  int32_t Pleading_Tone_Percent = 0;
  int32_t Highest_Allowed_Treaty = 0;
  int32_t Turns_Since_War_Before_Friendly_Treaty = 0;
  int32_t Accept_Base = 0;
  int32_t Accept_Per_Higher_Treaty = 0;
  int32_t Accept_Minimum = 0;
  int32_t Accept_Per_Other_War = 0;
  int32_t Accept_Min_Treaty_Age = 0;
  int32_t Accept_First_50_Turns = 0;
  TAI_Strength_Modifier Accept_Strength;
  int32_t Subjugation_Percent = 0;
  int32_t Protectorate_Percent = 0;
  int32_t Propose_Chance_Percent = 0;
  int32_t Propose_Base = 0;
  int32_t Propose_Per_Other_War = 0;
  int32_t Propose_First_50_Turns = 0;
  TAI_Strength_Modifier Propose_Strength;
  int32_t Propose_Type_Count = 0;
  TWordList Propose_Below;  // entry i: how far below the propose level type i still qualifies
  TWordList Propose_Types;  // treaty kinds; misspelt names are left out
  int32_t Break_Base = 0;
  int32_t Break_Per_Other_War = 0;
  TAI_Strength_Modifier Break_Strength;
  int32_t War_Base = 0;
  int32_t War_Per_Other_War = 0;
  TAI_Strength_Modifier War_Strength;
  int32_t Gift_Max_Anger_To_Accept = 0;
  int32_t Tribute_Max_Anger_To_Accept = 0;
  std::array<TAI_Message_Rule, Ruled_Message_Type_Count> Send_Rules{};    // type t at [t - 18]
  std::array<TAI_Message_Rule, Ruled_Message_Type_Count> Accept_Rules{};  // type t at [t - 18]
  int32_t Gift_Base_Friend = 0;
  int32_t Gift_Base_Enemy = 0;
  int32_t Tribute_Base_Friend = 0;
  int32_t Tribute_Base_Enemy = 0;
  int32_t Gift_Per_Percent_Friend = 0;
  int32_t Gift_Per_Percent_Enemy = 0;
  int32_t Tribute_Per_Percent_Friend = 0;
  int32_t Tribute_Per_Percent_Enemy = 0;
  int32_t Gift_Max_Anger_Friend = 0;
  int32_t Gift_Max_Anger_Enemy = 0;
  int32_t Tribute_Max_Anger_Friend = 0;
  int32_t Tribute_Max_Anger_Enemy = 0;
  int32_t Trade_Accept_Percent_Friend = 0;
  int32_t Trade_Accept_Percent_Enemy = 0;

private:
  // Levels end with the Team Mode rule.
  static int32_t Team_Rule(uint8_t Me, uint8_t Other, int32_t Level);
};

class TAI_Politics_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// --- speech --------------------------------------------------------------------------------
// At most Max_Phrases lines.
using TAI_Phrase_List = std::vector<std::string>;

enum : int32_t { AI_Side_Friend = 0, AI_Side_Enemy = 1, AI_Side_Count = 2 };

class TAI_Script {
public:
  TAI_Script() = default;
  TAI_Script(const TAI_Script&) = delete;
  TAI_Script& operator=(const TAI_Script&) = delete;

  // The text of a message from its own phrase list; the acceptance or
  // refusal of a demand (37, 38) as a reply to Replied_To, friendly unless
  // the sender counts the receiver as an enemy. Empty when nothing fits.
  void Compose_Message_Text(TPolitics_Message_Values& Message, const TPolitics_Message_Values* Replied_To,
                            std::string& Text) const;
  // Takes Replied_To's targets into Message, then words the reply from the
  // friend or enemy response list of the replied-to type.
  void Compose_Reply_Text(TPolitics_Message_Values& Message, const TPolitics_Message_Values& Replied_To,
                          bool Friend, std::string& Text) const;
  // One line drawn at random with the message's values filled in; empty
  // (and no draw) for an empty list.
  static void Pick_Phrase(const TAI_Phrase_List& List, const TPolitics_Message_Values& Message, std::string& Text);
  // Appends Line unless the list is full.
  static void Add_Phrase(TAI_Phrase_List& List, const std::string& Line);

  std::array<TAI_Phrase_List, 39> Send{};  // message type 1..38
  std::array<TAI_Phrase_List, AI_Side_Count> Send_Miscellaneous{};
  std::array<std::array<TAI_Phrase_List, Reply_Kind_Count + 1>, AI_Side_Count> Responses{};  // kind 1..16
  // [side][0 YES, 1 NO][demand kind 1..13]
  std::array<std::array<std::array<TAI_Phrase_List, Demand_Kind_Count + 1>, 2>, AI_Side_Count> Demand_Responses{};
  TAI_Phrase_List Mega_Evil_Declarations;
};

class TAI_Script_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;

private:
  void Read_List(const std::string& Key, TAI_Phrase_List& List);
  void Read_List(const std::string& Count_Key, const std::string& Line_Key, TAI_Phrase_List& List);
};

// --- holders and loaders -------------------------------------------------------------------
// The loaded contents; nullptr while none are loaded.
TAI_Anger* AI_Anger();
TAI_Political_Decisions* AI_Political_Decisions();
TAI_Script* AI_Script();
// Lower-cased name of the file loaded last; empty when none.
const std::string& Loaded_AI_Anger_File();
const std::string& Loaded_AI_Politics_File();
const std::string& Loaded_AI_Speech_File();

// True when the contents were loaded without an error line or were loaded
// already; errors are shown once per read and what was read stays loaded.
bool Load_AI_Anger(const std::string& Name);
bool Load_AI_Politics(const std::string& Name);
bool Load_AI_Speech(const std::string& Name);
void Clear_AI_Anger();
void Clear_AI_Politics();
void Clear_AI_Speech();
