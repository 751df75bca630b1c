/*
 * Turns the three script files behind a computer player's diplomacy into numbers and words. Each
 * Load function passes through Load_One_Record_File to a loader, whose Read_Record fills the
 * single shared object of that kind, and the accessors near the end hand that object out. The
 * anger object answers how much an event or message angers, the political decisions combine script
 * values with the current state of two empires into anger thresholds, and the script object picks
 * and fills in phrases. Because the objects are shared by all empires, an empire's own file has to
 * be loaded before its values are asked for.
 */
#include "ai/AIPoliticsScripts.h"

#include <algorithm>
#include <memory>

#include "ai/AIScripts.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/MessageSymbols.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/Rounding.h"
#include "foundation/RuleTable.h"

namespace {

// One shared holder per file kind.
template <class T>
struct TOne_Record_Holder {
  // Null until a record starts to be read. Start_Contents and Clear destroy the old object, so a
  // pointer from AI_Anger, AI_Political_Decisions or AI_Script must not be kept across a load or a
  // clear.
  std::unique_ptr<T> Contents;
  // Set before the read begins, so a name here does not prove that there are contents;
  // Load_One_Record_File tests both.
  std::string File;  // lower-cased name of the file read last

  void Clear() {
    Contents.reset();
    File.clear();
  }
};

TOne_Record_Holder<TAI_Anger>& Anger_Holder() {
  static TOne_Record_Holder<TAI_Anger> Holder;
  return Holder;
}

TOne_Record_Holder<TAI_Political_Decisions>& Politics_Holder() {
  static TOne_Record_Holder<TAI_Political_Decisions> Holder;
  return Holder;
}

TOne_Record_Holder<TAI_Script>& Speech_Holder() {
  static TOne_Record_Holder<TAI_Script> Holder;
  return Holder;
}

// Skips the read when the same file (case-blind) is loaded already.
template <class T, class Loader_Type>
bool Load_One_Record_File(TOne_Record_Holder<T>& Holder, const std::string& Name, const std::string& Title) {
  // The normalised name serves comparison and reading, while the name as given goes to
  // Run_Script_Loader along with the title.
  const std::string File = Lower_Below_Program_Folder(Name);
  // A file whose earlier read reported errors also returns true here, as long as a record was
  // started. If none was, Contents is null and the read is tried again.
  if (Holder.Contents && Holder.File == File) return true;
  // Clearing first means that a read which never reaches a record leaves nothing loaded, instead
  // of the previous empire's values under the new file name.
  Holder.Clear();
  Holder.File = File;
  Loader_Type Loader(File);
  return Run_Script_Loader(Loader, Title, Name);
}

// The one record of a file becomes the held contents as soon as its reading
// starts, so a record with errors still leaves what it read.
template <class T>
T& Start_Contents(TOne_Record_Holder<T>& Holder) {
  // A fresh object starts from its default values and empty lists, so nothing of the previous file
  // mixes with the new one.
  Holder.Contents = std::make_unique<T>();
  return *Holder.Contents;
}

// Entry Kind - 1 is the message type of that reply kind: kind 1 is type 3 and kind 16 is type 36.
// The kind is also the index into Responses, and the types 21 to 33 missing here are the demand
// kinds.
constexpr uint8_t Reply_Types[Reply_Kind_Count] = {3, 4, 6, 7, 9, 10, 13, 14, 16, 17, 18, 19, 20, 34, 35, 36};

// Entry N - 1 is the file key of anger value N. The order matters, because Get_Event_Anger and the
// constants below pick values by number.
const char* const Named_Anger_Keys[14] = {
    "Per Attack Location",        "Per No Treaty Ship",         "Per Ally Ship",
    "Per Enemy Ship",             "Minimum Anger",              "Regular Decrease",
    "Mega Evil Empire",           "Combat Attacking Won",       "Combat Attacking Lost",
    "Combat Attacking Stalemate", "Combat Defending Won",       "Combat Defending Lost",
    "Combat Defending Stalemate", "Intelligence Against Us",
};

// Value 12 is entry 11 of the keys above, "Combat Defending Lost".
constexpr int32_t Anger_Combat_Defending_Lost = 12;
constexpr int32_t Anger_Intelligence_Against_Us = 14;
// Message type 1 therefore has value 15, and type 38 has value 52, the last one.
constexpr int32_t Anger_First_Receive = 14;  // value 14 + message type

// Dates before this are the first fifty turns.
constexpr int32_t Early_Game_Date = 24050;

// The treaty kind whose name equals Name exactly (the last such); 0 when none.
uint16_t Treaty_Kind_Named(const std::string& Name) {
  return Last_Number_Named(Name, Treaty_Partnership, [](int32_t K) { return Get_Treaty_Name(K); });
}

// What the levels read of empire Me: its strong enemies, Other's score as a
// percentage of its own and the mega-evil empire. Zero for a missing empire.
struct TLevel_Terms {
  // Multiplied by the "Per Other Wars" amount of each kind of decision.
  int32_t Strong_Enemies = 0;
  // 100 means equal scores and 200 means that Other has twice ours. The 0 left when no ratio is
  // known counts as a very weak empire in the threshold tests.
  int32_t Score_Ratio = 0;
  // 0 means that there is no mega-evil empire, so the levels test for that before comparing it
  // with Other.
  uint8_t Mega_Evil = 0;
};

// Politics and Ministers are checked separately, so an empire that lacks one of them still
// supplies the terms of the other.
TLevel_Terms Terms_Of(uint8_t Me, uint8_t Other) {
  TLevel_Terms Terms;
  const TEmpire* Empire = Empires().Get(Me);
  if (!Empire) return Terms;
  if (Empire->Politics) Terms.Strong_Enemies = Empire->Politics->Count_Strong_Enemies();
  if (Empire->Ministers) {
    // The range check keeps a bad empire number from indexing outside Score_Ratios; the ratio then
    // stays 0.
    if (Other >= 1 && Other <= Max_Empires) Terms.Score_Ratio = Empire->Ministers->Score_Ratios[Other];
    Terms.Mega_Evil = Empire->Ministers->Mega_Evil_Empire;
  }
  return Terms;
}

// Null both for a missing empire and for one without politics, so callers need a single test.
const TEmpire_Politics* Politics_Of(uint8_t Player) {
  const TEmpire* Empire = Empires().Get(Player);
  return Empire ? Empire->Politics.get() : nullptr;
}

const TAI_Message_Rule& Rule_Of(const std::array<TAI_Message_Rule, Ruled_Message_Type_Count>& Rules,
                                int32_t Message_Type) {
  // Without this check a type below 18 would give a negative difference, and so a huge index after
  // the cast.
  if (Message_Type < First_Ruled_Message_Type || Message_Type > Last_Ruled_Message_Type)
    throw ERule_Table_Error(Message_Type);
  // Type 18 is at index 0 and type 33 at index 15.
  return Rules[static_cast<size_t>(Message_Type - First_Ruled_Message_Type)];
}

}  // namespace

std::string Get_Anger_Key_Name(int32_t N) {
  if (N >= 1 && N <= Anger_First_Receive) return Named_Anger_Keys[N - 1];
  // N = 17 gives "Receive " followed by the name of message type 3. Get_Receive_Anger uses the
  // same offset, so both must change together.
  if (N > Anger_First_Receive && N <= Anger_Value_Count)
    return "Receive " + Get_Message_Type_Name(N - Anger_First_Receive);
  return "";
}

uint8_t Get_Reply_Message_Type(int32_t Kind) {
  // The result 0 is no message type, so callers can pass any number without a check of their own.
  return Kind >= 1 && Kind <= Reply_Kind_Count ? Reply_Types[Kind - 1] : 0;
}

uint8_t Get_Demand_Message_Type(int32_t Kind) {
  // Demand kind 1 is type 21 and kind 13 is type 33.
  return Kind >= 1 && Kind <= Demand_Kind_Count ? static_cast<uint8_t>(20 + Kind) : 0;
}

// --- anger ---------------------------------------------------------------------------------

int32_t TAI_Anger::Get_Value(int32_t N) const {
  // Slot 0 of the array exists only so that N can be the index; asking for it raises the error
  // too.
  if (N < 1 || N > Anger_Value_Count) throw ERule_Table_Error(N);
  return Values[static_cast<size_t>(N)];
}

void TAI_Anger::Set_Value(int32_t N, int32_t Value) {
  if (N < 1 || N > Anger_Value_Count) throw ERule_Table_Error(N);
  Values[static_cast<size_t>(N)] = Value;
}

int32_t TAI_Anger::Get_Receive_Anger(int32_t Message_Type) const {
  // Returning 0 here keeps an unknown message type from reaching the exception in Get_Value, or
  // from picking one of the named values: type 0 would otherwise read value 14.
  if (Message_Type < 1 || Message_Type > Message_Type_Count) return 0;
  return Get_Value(Anger_First_Receive + Message_Type);
}

int32_t TAI_Anger::Get_Event_Anger(int32_t Category) const {
  // Log categories 9..14 are the six combat outcomes, in the order of
  // values 8..13; 16 and 18 are intelligence done against us.
  if (Category >= 9 && Category <= 14) return Get_Value(Category - 1);
  // Both categories share one value, so the script cannot weigh them differently.
  if (Category == 16 || Category == 18) return Get_Value(Anger_Intelligence_Against_Us);
  return 0;
}

int32_t TAI_Anger::Get_Intel_Effect_Anger(int32_t Effect_Type) const {
  switch (Effect_Type) {
    case 38:  // Planet - Destroyed
    case 40:  // Star - Destroyed
    case 45:  // Nebulae - Created
    case 47:  // Black Hole - Created
      // These effects count twice as much as a lost defence: if value 12 is 15, the result is 30.
      // The product is formed in 64 bits and clamped, so an extreme script value cannot overflow.
      return Clamp_To_Int32(2 * static_cast<int64_t>(Get_Value(Anger_Combat_Defending_Lost)));
    default:
      return 0;
  }
}

void TAI_Anger_Loader::Read_Record(int32_t) {
  TAI_Anger& Anger = Start_Contents(Anger_Holder());
  // Going through Get_Anger_Key_Name ties each key to its number, so a key added to the table
  // needs no change here.
  for (int32_t N = 1; N <= Anger_Value_Count; ++N) Anger.Set_Value(N, Field_Integer(*this, Get_Anger_Key_Name(N), 0));
}

// --- politics ------------------------------------------------------------------------------

int32_t TAI_Strength_Modifier::Apply(int32_t Level, int32_t Score_Ratio) const {
  // The two tests below are independent, so overlapping thresholds can add both amounts. With a
  // stronger threshold of 150 adding -10 and a weaker one of 50 adding 10, level 40 becomes 30 at
  // ratio 150, stays 40 at ratio 50 and becomes 50 at ratio 49.
  int64_t Result = Level;
  if (Score_Ratio >= Stronger_Threshold) Result += Stronger_Amount;
  if (Score_Ratio < Weaker_Threshold) Result += Weaker_Amount;
  return Clamp_To_Int32(Result);
}

// Replaces the computed level outright, which is why each level function calls it last. Without
// politics there are no teams to ask about and the level stands.
int32_t TAI_Political_Decisions::Team_Rule(uint8_t Me, uint8_t Other, int32_t Level) {
  const TEmpire_Politics* Politics = Politics_Of(Me);
  if (!Politics) return Level;
  if (Politics->Is_Team_Enemy(Other)) return -1;
  if (Politics->Is_Team_Ally(Other)) return 101;
  return Level;
}

// Starts from the script's base and adjusts it step by step, and the order decides which step
// wins. With base 40, -5 per higher treaty and minimum 35, a kind two above Trade Alliance gives
// 40 - 10 = 30, is raised to 35, and with one strong enemy at 10 per war becomes 45.
int32_t TAI_Political_Decisions::Accept_Treaty_Anger_Level(uint8_t Me, uint8_t Other, int32_t Treaty_Kind) const {
  const TLevel_Terms T = Terms_Of(Me, Other);
  int64_t L = Accept_Base;
  if (Treaty_Kind >= Treaty_Trade_Alliance)
    L += static_cast<int64_t>(Treaty_Kind - Treaty_Trade_Alliance) * Accept_Per_Higher_Treaty;
  // The minimum limits only the base and treaty steps; the adjustments after it can still take the
  // level lower.
  L = std::max<int64_t>(L, Accept_Minimum);
  L += static_cast<int64_t>(T.Strong_Enemies) * Accept_Per_Other_War;
  if (Treaty_Kind > Treaty_Trade_Alliance) {
    const TEmpire_Politics* Politics = Politics_Of(Me);
    // Without politics the age is 0, which is too young for any positive minimum age. Kinds up to
    // Trade Alliance skip this test.
    const int32_t Age = Politics ? Politics->Get_Treaty_Age(Other) : 0;
    if (Age < Accept_Min_Treaty_Age) L = -1;
  }
  // A level set to -1 above still moves with the steps below.
  if (Game_Date < Early_Game_Date) L += Accept_First_50_Turns;
  // The sum is kept in 64 bits because script values may be large; Apply takes 32 bits, hence the
  // clamp.
  L = Accept_Strength.Apply(Clamp_To_Int32(L), T.Score_Ratio);
  // A mega-evil empire is refused whatever was added before, while all others become easier to
  // accept: level 30 turns into 90.
  if (T.Mega_Evil != 0) {
    if (Other == T.Mega_Evil)
      L = -1;
    else
      L += 60;
  }
  // The ratio is Other's score as a percentage of ours, so these two treaties need an Other that
  // is strong enough. With Subjugation_Percent 300, a ratio of 250 gives -1. Testing this after
  // the mega-evil step keeps the added 60 from undoing the refusal.
  if (T.Score_Ratio < Subjugation_Percent && Treaty_Kind == Treaty_Subjugation) L = -1;
  if (T.Score_Ratio < Protectorate_Percent && Treaty_Kind == Treaty_Protectorate) L = -1;
  return Team_Rule(Me, Other, Clamp_To_Int32(L));
}

int32_t TAI_Political_Decisions::Propose_Treaty_Anger_Level(uint8_t Me, uint8_t Other) const {
  const TLevel_Terms T = Terms_Of(Me, Other);
  // Unlike the accept level, this one does not depend on a treaty kind and has no minimum;
  // Choose_Treaty_To_Propose brings in the kinds afterwards.
  int64_t L = Propose_Base + static_cast<int64_t>(T.Strong_Enemies) * Propose_Per_Other_War;
  if (Game_Date < Early_Game_Date) L += Propose_First_50_Turns;
  L = Propose_Strength.Apply(Clamp_To_Int32(L), T.Score_Ratio);
  // The same pattern as for accepting, with 70 in place of 60 for the empires that are not
  // mega-evil.
  if (T.Mega_Evil != 0) {
    if (Other == T.Mega_Evil)
      L = -1;
    else
      L += 70;
  }
  return Team_Rule(Me, Other, Clamp_To_Int32(L));
}

int32_t TAI_Political_Decisions::Break_Treaty_Anger_Level(uint8_t Me, uint8_t Other) const {
  const TLevel_Terms T = Terms_Of(Me, Other);
  // Here a lower level means a treaty is broken sooner, so a positive amount per war holds the
  // empire back while it has strong enemies.
  int64_t L = Break_Base + static_cast<int64_t>(T.Strong_Enemies) * Break_Per_Other_War;
  L = Break_Strength.Apply(Clamp_To_Int32(L), T.Score_Ratio);
  // The mega-evil empire only lowers the level by 20 and does not fix it at -1. Toward the others,
  // 90 becomes 150, which is above the 101 that stands for never.
  if (T.Mega_Evil != 0) L += Other == T.Mega_Evil ? -20 : 60;
  return Team_Rule(Me, Other, Clamp_To_Int32(L));
}

int32_t TAI_Political_Decisions::Declare_War_Anger_Level(uint8_t Me, uint8_t Other) const {
  const TLevel_Terms T = Terms_Of(Me, Other);
  // Apply is not used for war because its stronger step has to be skipped for one empire; the two
  // steps are written out below instead.
  int64_t L = War_Base + static_cast<int64_t>(T.Strong_Enemies) * War_Per_Other_War;
  // The stronger amount never eases war against the mega-evil empire.
  if (T.Score_Ratio >= War_Strength.Stronger_Threshold && Other != T.Mega_Evil) L += War_Strength.Stronger_Amount;
  // The weaker amount does apply to the mega-evil empire.
  if (T.Score_Ratio < War_Strength.Weaker_Threshold) L += War_Strength.Weaker_Amount;
  // From level 70 this gives 30 toward the mega-evil empire and 130 toward any other.
  if (T.Mega_Evil != 0) L += Other == T.Mega_Evil ? -40 : 60;
  return Team_Rule(Me, Other, Clamp_To_Int32(L));
}

// Walks the script's list and keeps the last entry that qualifies, so the order in the file
// decides and not the rank of the treaty.
int32_t TAI_Political_Decisions::Choose_Treaty_To_Propose(uint8_t Me, uint8_t Other, int32_t Level) const {
  const TEmpire* Empire = Empires().Get(Me);
  const TEmpire_Politics* Politics = Empire ? Empire->Politics.get() : nullptr;
  // A team mate is offered Partnership at once, without regard to the level, the current treaty or
  // the highest allowed treaty.
  if (Politics && Politics->Is_Team_Ally(Other)) return Treaty_Partnership;
  const int32_t Current = Politics ? Politics->Get_Treaty(Other) : static_cast<int32_t>(Treaty_Unknown);
  // Anger counts as 0 when the empire has no ministers or Other is out of range.
  const int32_t Anger =
      Empire && Empire->Ministers && Other >= 1 && Other <= Max_Empires ? Empire->Ministers->Anger[Other] : 0;
  int32_t Chosen = 0;
  // The reader keeps both lists the same length.
  const int32_t Count = std::min(Propose_Types.Count(), Propose_Below.Count());
  for (int32_t I = 1; I <= Count; ++I) {
    const int32_t Kind = Propose_Types.Get(I);
    // Only a treaty above the current one and within the script's limit is worth proposing.
    if (Kind > Highest_Allowed_Treaty || Kind <= Current) continue;
    // With level 60 and anger 45, an entry with 10 below qualifies because 50 >= 45, and one with
    // 20 below does not because 40 < 45. Equality qualifies.
    if (static_cast<int64_t>(Level) - Propose_Below.Get(I) >= Anger) Chosen = Kind;
  }
  return Chosen;
}

const TAI_Message_Rule& TAI_Political_Decisions::Get_Send_Rule(int32_t Message_Type) const {
  return Rule_Of(Send_Rules, Message_Type);
}

const TAI_Message_Rule& TAI_Political_Decisions::Get_Accept_Rule(int32_t Message_Type) const {
  return Rule_Of(Accept_Rules, Message_Type);
}

namespace {

void Read_Strength(TData_File_Loader& Loader, const std::string& Prefix, TAI_Strength_Modifier& Modifier) {
  // The prefix is the decision's name in the file, giving keys such as "Break Treaty Anger
  // Modifier For Percent Stronger Player Amount".
  const std::string Key = Prefix + " Anger Modifier For Percent ";
  Modifier.Stronger_Threshold = Field_Integer(Loader, Key + "Stronger Player", 0);
  Modifier.Stronger_Amount = Field_Integer(Loader, Key + "Stronger Player Amount", 0);
  Modifier.Weaker_Threshold = Field_Integer(Loader, Key + "Weaker Player", 0);
  Modifier.Weaker_Amount = Field_Integer(Loader, Key + "Weaker Player Amount", 0);
}

void Read_Rules(TData_File_Loader& Loader, const std::string& Percent_Key, const std::string& Verb,
                std::array<TAI_Message_Rule, Ruled_Message_Type_Count>& Rules) {
  // Send and accept rules share this loop; the callers' Percent_Key and Verb tell them apart. For
  // a type named "Want a gift" the keys include "Will Send To Friend Want a gift" and "Will Accept
  // From Enemy Want a gift".
  for (int32_t Type = First_Ruled_Message_Type; Type <= Last_Ruled_Message_Type; ++Type) {
    const std::string Name = Get_Message_Type_Name(Type);
    TAI_Message_Rule& Rule = Rules[static_cast<size_t>(Type - First_Ruled_Message_Type)];
    Rule.Score_Percent = Field_Integer(Loader, Percent_Key + " " + Name, 0);
    Rule.Friend = Field_Boolean(Loader, "Will " + Verb + " Friend " + Name, false);
    Rule.Enemy = Field_Boolean(Loader, "Will " + Verb + " Enemy " + Name, false);
  }
}

}  // namespace

void TAI_Politics_Loader::Read_Record(int32_t) {
  TAI_Political_Decisions& P = Start_Contents(Politics_Holder());
  Set_Record_Name("Main");
  std::string Value;

  P.Demanding_Tone_Percent = Field_Integer(*this, "Score Percent For Demanding Tone", 0);
  P.Pleading_Tone_Percent = Field_Integer(*this, "Score Percent To Pleading Tone", 0);
  // A missing key is also a bad (empty) value.
  Get_Field("Highest Allowed Treaty", Value);
  P.Highest_Allowed_Treaty = Treaty_Kind_Named(Value);
  // With 0 stored, Choose_Treaty_To_Propose passes over every listed kind, so only a team mate is
  // still offered a treaty.
  if (P.Highest_Allowed_Treaty == 0) Report_Unknown_Value(Value, "Highest Allowed Treaty");
  P.Turns_Since_War_Before_Friendly_Treaty = Field_Integer(*this, "Turns Since Last War Before Friendly Treaty", 0);

  P.Accept_Base = Field_Integer(*this, "Accept Treaty Base Anger Level", 0);
  P.Accept_Per_Higher_Treaty = Field_Integer(*this, "Accept Treaty Anger Modifier Per Higher Treaty Level", 0);
  P.Accept_Minimum = Field_Integer(*this, "Accept Treaty Minimum Anger Chance", 0);
  P.Accept_Per_Other_War = Field_Integer(*this, "Accept Treaty Anger Modifier Per Other Wars", 0);
  P.Accept_Min_Treaty_Age = Field_Integer(*this, "Accept Treaty Minimum Time From Last Treaty", 0);
  P.Accept_First_50_Turns = Field_Integer(*this, "Accept Treaty First 50 Turns Modifier", 0);
  Read_Strength(*this, "Accept Treaty", P.Accept_Strength);
  P.Subjugation_Percent = Field_Integer(*this, "Accept Treaty Score Percent To Accept Subjugation Treaty", 0);
  P.Protectorate_Percent = Field_Integer(*this, "Accept Treaty Score Percent To Accept Protectorate Treaty", 0);

  P.Propose_Chance_Percent = Field_Integer(*this, "Propose Treaty Percent Chance Per Turn", 0);
  P.Propose_Base = Field_Integer(*this, "Propose Treaty Base Anger Level", 0);
  P.Propose_Per_Other_War = Field_Integer(*this, "Propose Treaty Anger Modifier Per Other Wars", 0);
  P.Propose_First_50_Turns = Field_Integer(*this, "Propose Treaty First 50 Turns Modifier", 0);
  Read_Strength(*this, "Propose Treaty", P.Propose_Strength);
  // This is the count the file states; the two lists can be shorter, so loops over them must use
  // the lists' own counts.
  P.Propose_Type_Count = Field_Count(*this, "Propose Treaty Type Count");
  // Each type keeps its own threshold: an entry whose type is misspelt is
  // left out of both lists, so the entries after it stay paired.
  for (int32_t I = 1; I <= P.Propose_Type_Count; ++I) {
    const std::string Key = "Propose Treaty Type " + std::to_string(I);
    const int32_t Below = Field_Integer(*this, Key + " Anger Level Below Computed", 0);
    // Value is reused, so without this a missing key could leave the previous entry's treaty name
    // in place and add that treaty twice.
    Value.clear();
    Get_Field(Key, Value);
    const uint16_t Kind = Treaty_Kind_Named(Value);
    if (Kind == 0) {
      Report_Unknown_Value(Value, Key);
      continue;
    }
    // Both lists grow in the same pass and nowhere else in this reader, which keeps threshold and
    // type at the same position.
    P.Propose_Below.Add(static_cast<uint16_t>(Below));
    P.Propose_Types.Add(Kind);
  }

  P.Break_Base = Field_Integer(*this, "Break Treaty Base Anger Level", 0);
  P.Break_Per_Other_War = Field_Integer(*this, "Break Treaty Anger Modifier Per Other Wars", 0);
  Read_Strength(*this, "Break Treaty", P.Break_Strength);
  P.War_Base = Field_Integer(*this, "Declare War Base Anger Level", 0);
  P.War_Per_Other_War = Field_Integer(*this, "Declare War Anger Modifier Per Other Wars", 0);
  Read_Strength(*this, "Declare War", P.War_Strength);
  P.Gift_Max_Anger_To_Accept = Field_Integer(*this, "Max Anger Level for Accept a Gift", 0);
  P.Tribute_Max_Anger_To_Accept = Field_Integer(*this, "Max Anger Level for Accept a Tribute", 0);

  // The two percent keys differ in capitals, "to Send" and "To Accept", and are spelled out here
  // as the file's keys.
  Read_Rules(*this, "Score Percent to Send", "Send To", P.Send_Rules);
  Read_Rules(*this, "Score Percent To Accept", "Accept From", P.Accept_Rules);

  // The values from here on are stored as read, without a range check, and play no part in the
  // anger levels above.
  P.Gift_Base_Friend = Field_Integer(*this, "Gift Value Base to Friend", 0);
  P.Gift_Base_Enemy = Field_Integer(*this, "Gift Value Base to Enemy", 0);
  P.Tribute_Base_Friend = Field_Integer(*this, "Tribute Value Base to Friend", 0);
  P.Tribute_Base_Enemy = Field_Integer(*this, "Tribute Value Base to Enemy", 0);
  P.Gift_Per_Percent_Friend = Field_Integer(*this, "Gift Value to Friend Per Percentage Greater Score", 0);
  P.Gift_Per_Percent_Enemy = Field_Integer(*this, "Gift Value to Enemy Per Percentage Greater Score", 0);
  P.Tribute_Per_Percent_Friend = Field_Integer(*this, "Tribute Value to Friend Per Percentage Greater Score", 0);
  P.Tribute_Per_Percent_Enemy = Field_Integer(*this, "Tribute Value to Enemy Per Percentage Greater Score", 0);
  P.Gift_Max_Anger_Friend = Field_Integer(*this, "Gift to Friend Max Anger", 0);
  P.Gift_Max_Anger_Enemy = Field_Integer(*this, "Gift to Enemy Max Anger", 0);
  P.Tribute_Max_Anger_Friend = Field_Integer(*this, "Tribute to Friend Max Anger", 0);
  P.Tribute_Max_Anger_Enemy = Field_Integer(*this, "Tribute to Enemy Max Anger", 0);
  P.Trade_Accept_Percent_Friend =
      Field_Integer(*this, "Accept Trade From Friend At Percentage Value or Greater of Received", 0);
  P.Trade_Accept_Percent_Enemy =
      Field_Integer(*this, "Accept Trade From Enemy At Percentage Value or Greater of Received", 0);
}

// --- speech --------------------------------------------------------------------------------

void TAI_Script::Add_Phrase(TAI_Phrase_List& List, const std::string& Line) {
  // A line beyond Max_Phrases is dropped without a report.
  if (static_cast<int32_t>(List.size()) < Max_Phrases) List.push_back(Line);
}

void TAI_Script::Pick_Phrase(const TAI_Phrase_List& List, const TPolitics_Message_Values& Message,
                             std::string& Text) {
  Text.clear();
  if (List.empty()) return;
  // The drawn number is used directly as an index, so it has to lie in 0..size - 1. A list with
  // one line still makes a draw.
  const std::string& Line = List[static_cast<size_t>(Random(static_cast<int32_t>(List.size())))];
  // We are the sender, the receiver is the "target" of the words; the
  // empire a demand is about is the "other" one.
  Text = Replace_Message_Symbols(Line, Message.Target_System, 0, Message.Sender, Message.Receiver,
                                 Message.Target_Empire, 0, 0, Message.Target_Object, 0, Message.Treaty,
                                 Message.Treaty, 0, 0, 0, "");
}

// Message is not const because answering a demand copies the targets of the replied-to message
// into it.
void TAI_Script::Compose_Message_Text(TPolitics_Message_Values& Message, const TPolitics_Message_Values* Replied_To,
                                      std::string& Text) const {
  Text.clear();
  const int32_t Type = Message.Message_Type;
  if (Type == 37 || Type == 38) {
    // An answer cannot be worded without the message it answers, so Text stays empty.
    if (!Replied_To) return;
    const TEmpire_Politics* Politics = Politics_Of(Message.Sender);
    // A sender without politics counts the receiver as a friend.
    const bool Friend = !(Politics && Politics->Is_Enemy(Message.Receiver));
    Compose_Reply_Text(Message, *Replied_To, Friend, Text);
    return;
  }
  if (Type >= 1 && Type <= Message_Type_Count) Pick_Phrase(Send[static_cast<size_t>(Type)], Message, Text);
}

void TAI_Script::Compose_Reply_Text(TPolitics_Message_Values& Message, const TPolitics_Message_Values& Replied_To,
                                    bool Friend, std::string& Text) const {
  Text.clear();
  // Done before any list is searched, so Message has the targets even when no phrase is found, and
  // the phrase's symbols name the system, empire or object of the original message.
  Message.Copy_Targets(Replied_To);
  const std::string Name = Get_Message_Type_Name(Replied_To.Message_Type);
  const size_t Side = Friend ? AI_Side_Friend : AI_Side_Enemy;
  // Stops here because an empty name could match a kind whose type has no name either.
  if (Name.empty()) return;
  // Matches by type name and takes the first kind that fits. A reply to type 6 finds kind 3 and
  // draws from Responses[Side][3].
  for (int32_t J = 1; J <= Reply_Kind_Count; ++J)
    if (Get_Message_Type_Name(Get_Reply_Message_Type(J)) == Name) {
      Pick_Phrase(Responses[Side][static_cast<size_t>(J)], Message, Text);
      return;
    }
  // Demands have lists only for a yes or a no, so any other message type gets no text.
  if (Message.Message_Type != 37 && Message.Message_Type != 38) return;
  // 37 is the acceptance and 38 the refusal. The index must agree with the order of Answers in
  // TAI_Script_Loader::Read_Record.
  const size_t Answer = Message.Message_Type == 37 ? 0 : 1;
  for (int32_t K = 1; K <= Demand_Kind_Count; ++K)
    if (Get_Message_Type_Name(Get_Demand_Message_Type(K)) == Name) {
      // An acceptance of type 25 from a friend uses the YES list of kind 5.
      Pick_Phrase(Demand_Responses[Side][Answer][static_cast<size_t>(K)], Message, Text);
      return;
    }
}

void TAI_Script_Loader::Read_List(const std::string& Count_Key, const std::string& Line_Key, TAI_Phrase_List& List) {
  // The cap also bounds the loop, so a huge count in the file costs nothing and lines after the
  // twentieth are not looked up.
  const int32_t Count = std::min(Field_Count(*this, Count_Key), Max_Phrases);
  // The host reads every empire's speech each turn: one key text serves the
  // whole list.
  std::string Key, Value;
  for (int32_t I = 1; I <= Count; ++I) {
    Key.assign(Line_Key).append(1, ' ').append(std::to_string(I));
    // A numbered line that is missing is skipped and the later ones move up, so list positions
    // need not equal the numbers in the file.
    if (Get_Field(Key, Value)) TAI_Script::Add_Phrase(List, Value);
  }
}

void TAI_Script_Loader::Read_List(const std::string& Key, TAI_Phrase_List& List) {
  // Covers the usual case in which the count key is the line key with "Number of " in front.
  Read_List("Number of " + Key, Key, List);
}

// Builds every key from the same type names and kind tables that Compose_Reply_Text searches, so a
// changed table moves the reading and the lookup together.
void TAI_Script_Loader::Read_Record(int32_t) {
  TAI_Script& S = Start_Contents(Speech_Holder());
  for (int32_t Type = 1; Type <= Message_Type_Count; ++Type)
    Read_List("Send " + Get_Message_Type_Name(Type), S.Send[static_cast<size_t>(Type)]);
  // The order must follow AI_Side_Friend and AI_Side_Enemy, since the position is the index of the
  // lists.
  static const char* const Sides[AI_Side_Count] = {"Friend", "Enemy"};
  static const char* const Answers[2] = {"YES", "NO"};
  for (size_t Side = 0; Side < AI_Side_Count; ++Side) {
    const std::string S_Name = Sides[Side];
    Read_List("Send " + S_Name + " Miscellaneous Msg", S.Send_Miscellaneous[Side]);
    for (int32_t J = 1; J <= Reply_Kind_Count; ++J)
      Read_List("Response " + S_Name + " " + Get_Message_Type_Name(Get_Reply_Message_Type(J)),
                S.Responses[Side][static_cast<size_t>(J)]);
    for (size_t A = 0; A < 2; ++A)
      for (int32_t K = 1; K <= Demand_Kind_Count; ++K)
        Read_List("Response " + S_Name + " " + Answers[A] + " " + Get_Message_Type_Name(Get_Demand_Message_Type(K)),
                  S.Demand_Responses[Side][A][static_cast<size_t>(K)]);
  }
  // The count key uses the plural "Declarations" and the line key the singular, so the short form
  // of Read_List would not fit.
  Read_List("Number of Mega Evil Declarations", "Mega Evil Declaration", S.Mega_Evil_Declarations);
}

// --- holders and loaders -------------------------------------------------------------------

TAI_Anger* AI_Anger() { return Anger_Holder().Contents.get(); }
TAI_Political_Decisions* AI_Political_Decisions() { return Politics_Holder().Contents.get(); }
TAI_Script* AI_Script() { return Speech_Holder().Contents.get(); }
// These return references to the holders' own strings, which change with the next load or clear;
// copy the name to compare it later.
const std::string& Loaded_AI_Anger_File() { return Anger_Holder().File; }
const std::string& Loaded_AI_Politics_File() { return Politics_Holder().File; }
const std::string& Loaded_AI_Speech_File() { return Speech_Holder().File; }

bool Load_AI_Anger(const std::string& Name) {
  return Load_One_Record_File<TAI_Anger, TAI_Anger_Loader>(Anger_Holder(), Name, "Ai Anger Errors: ");
}

bool Load_AI_Politics(const std::string& Name) {
  return Load_One_Record_File<TAI_Political_Decisions, TAI_Politics_Loader>(Politics_Holder(), Name,
                                                                            "Ai Politics Errors: ");
}

bool Load_AI_Speech(const std::string& Name) {
  return Load_One_Record_File<TAI_Script, TAI_Script_Loader>(Speech_Holder(), Name, "Ai Script Errors: ");
}

// After a clear, loading the same name reads the file again, which is the way to pick up a file
// that has changed.
void Clear_AI_Anger() { Anger_Holder().Clear(); }
void Clear_AI_Politics() { Politics_Holder().Clear(); }
void Clear_AI_Speech() { Speech_Holder().Clear(); }
