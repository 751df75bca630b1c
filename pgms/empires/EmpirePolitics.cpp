/*
 * Keeps one empire's side of its relations in three arrays that share a slot per player number,
 * and derives from them the answers, trade and tribute figures the game asks for. Most tests
 * compare treaty numbers by size, so the order of the kinds carries meaning: below Non-Aggression
 * is hostile, from Trade Alliance up there is trade. Income and tribute are worked out from
 * current production at each call and not stored. Messages wait in two parallel lists, filled by
 * Queue_Message or by reading an orders file, until Deliver_Pending_Messages carries them out and
 * empties both.
 */
#include "empires/EmpirePolitics.h"

#include <algorithm>

#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/PoliticsMessageExecution.h"
#include "empires/PoliticsMessageValues.h"
#include "ai/Ministers.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Io.h"
#include "foundation/Rounding.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"

namespace {

// Production of resource or point kind 1..5; 0 without an empire.
int32_t Statistic_Of(const TEmpire* Empire, int32_t Kind) { return Empire ? Empire->Get_Statistic(Kind) : 0; }

// The score of Player as the empire's ministers last computed it.
int32_t Minister_Score(const TEmpire* Empire, int32_t Player) {
  // Scores is indexed by player number, so the range test must come before the access. An empire
  // without ministers scores everyone 0.
  if (!Empire || !Empire->Ministers || !Is_Empire_Number(Player)) return 0;
  return Empire->Ministers->Scores[static_cast<size_t>(Player)];
}

// The sum is made in 64 bits and then limited, so large totals stop at the end of the range
// instead of wrapping: 2,000,000,000 + 500,000,000 becomes 2,147,483,647.
void Add_Amounts(TResource_Amounts& Total, const TResource_Amounts& Part) {
  for (size_t K = 0; K < Total.size(); ++K)
    Total[K] = Clamp_To_Int32(static_cast<int64_t>(Total[K]) + Part[K]);
}

// A percentage of an amount, rounded.
int32_t Percent_Of_Amount(int32_t Amount, int32_t Percent) {
  // The product is formed as a double, so a large amount times the percentage cannot overflow
  // before the division. 1,250 at 40 percent gives 500.
  return Clamp_To_Int32(Round_To_Int(static_cast<double>(Amount) * Percent / 100));
}

}  // namespace

// --- treaty table ------------------------------------------------------------------

namespace {

// The members point at string literals, which last for the whole run, so nobody owns or frees
// them.
struct TTreaty_Kind_Texts {
  const char* Name;
  const char* Short_Name;
  const char* Description;
};

// Kind 1..11 at [Kind - 1].
constexpr TTreaty_Kind_Texts Treaty_Kinds[11] = {
    {"War", "War",
     "The two empires are in a declared state of war. Ships will attack each other if in the same sector."},
    {"Non-Intercourse", "Non-Intercourse",
     "The two empires agree to stay out of each other's territories. Ships will still fight each other if in the "
     "same sector."},
    {"Unknown", "Unknown", "The two empires have no communication ability between each other."},
    {"None", "None", "No treaty exists between the two empires."},
    {"Non-Aggression", "Non-Aggression",
     "The two empires agree not to fight each other, and will generally avoid each other's territory."},
    {"Subjugation", "Subjugation",
     "The stronger empire subjugates the weaker and makes it subserviant. The weaker empire is not allowed to form "
     "any treaties with other empires, and must pay 40% of all of its resources per turn to the stronger empire. "
     "The stronger empire will get to see any new vehicle designs created by the weaker empire, and share in all of "
     "its technological discoveries. This treaty can be broken by either empire at any time."},
    {"Protectorate", "Protectorate",
     "The stronger empire promises to protect the weaker empire from other races for a price. The weaker empire pay "
     "20% of all of its resources per turn to the stronger empire. This treaty can be broken by either empire at "
     "any time."},
    {"Trade Alliance", "Trade Alliance",
     "The two empires agree to freely trade between them. A percentage of the resources that each empire generates "
     "will be created and added to the other empire's income each turn. This percentage will increase each turn "
     "until it reaches 20%."},
    {"Trade and Research Alliance", "Trade and Research",
     "Same as Trade Alliance, but each player also receives an additional percentage of the other's research "
     "points."},
    {"Military Alliance", "Military Alliance",
     "Same as Trade and Research Alliance, but each empire can also resupply at the other's Resupply Depots."},
    {"Partnership", "Partnership",
     "Same as Military Alliance. In addition, each empire can see exactly what the other sees. The empires generate "
     "an additional percentage of intelligence points for each other. Enemy designs are shared between the two "
     "empires."},
};

// The one place that turns a kind into a table index. Null for a kind outside the table lets each
// getter below choose its own answer.
const TTreaty_Kind_Texts* Find_Treaty_Kind(int32_t Kind) {
  return Kind >= 1 && Kind <= 11 ? &Treaty_Kinds[Kind - 1] : nullptr;
}

}  // namespace

std::string Get_Treaty_Name(int32_t Kind) {
  const TTreaty_Kind_Texts* Texts = Find_Treaty_Kind(Kind);
  return Texts ? Texts->Name : "Error";
}

std::string Get_Treaty_Short_Name(int32_t Kind) {
  const TTreaty_Kind_Texts* Texts = Find_Treaty_Kind(Kind);
  return Texts ? Texts->Short_Name : "Error";
}

std::string Get_Treaty_Description(int32_t Kind) {
  const TTreaty_Kind_Texts* Texts = Find_Treaty_Kind(Kind);
  return Texts ? Texts->Description : "";
}

uint32_t Get_Treaty_Color(int32_t Kind) {
  // The limits follow the order of the kinds: Unknown (3) is still red, while None (4) is the
  // first yellow one and Trade Alliance (8) the first green one.
  if (Kind <= 3) return 0xFF0000;
  if (Kind <= 7) return 0xFFFF00;
  return 0x00FF00;
}

std::string Get_Tone_Name(int32_t Tone) {
  switch (Tone) {
    case 1: return "Pleading";
    case 2: return "Neutral";
    case 3: return "Demanding";
    default: return "";
  }
}

// --- the record ----------------------------------------------------------------------

TEmpire_Politics::TEmpire_Politics(TEmpire* Owner) : Owner(Owner) { Treaties.fill(Treaty_Unknown); }

// Defined here and not in the header because the header only declares the types that the unique
// pointers own, and deleting them needs the full definitions.
TEmpire_Politics::~TEmpire_Politics() = default;

// Owner is not copied, so the record goes on speaking for its own empire, with the other's
// relations.
void TEmpire_Politics::Assign(const TEmpire_Politics& Source) {
  Treaties = Source.Treaties;
  Dominant = Source.Dominant;
  Treaty_Ages = Source.Treaty_Ages;
}

void TEmpire_Politics::Reset() {
  Treaties.fill(Treaty_Unknown);
  Dominant.fill(false);
  Treaty_Ages.fill(0);
  // This call frees only the messages; the texts must be cleared as well, or the two lists would
  // no longer match by position.
  Free_Pending_Messages();
  Pending_Texts.clear();
  Host_Log.reset();
}

// Used alone, this leaves the texts without their messages. Write_To_Stream allows for that by
// writing only whole pairs.
void TEmpire_Politics::Free_Pending_Messages() { Pending_Messages.clear(); }

bool TEmpire_Politics::Write_To_Stream(TStream_Writer& Writer, bool Partial) const {
  // Every slot is written whether or not an empire holds it, so the reader needs no count. The
  // order treaty, flag, age must match Read_From_Stream.
  for (int32_t I = 1; I <= Max_Empires; ++I) {
    Write_Byte(Writer, Treaties[static_cast<size_t>(I)]);
    Write_Boolean(Writer, Dominant[static_cast<size_t>(I)]);
    Write_Word(Writer, Treaty_Ages[static_cast<size_t>(I)]);
  }
  if (Partial) {
    // Only whole pairs: texts whose messages were freed would leave the
    // reader one message short.
    const size_t Pairs = std::min(Pending_Texts.size(), Pending_Messages.size());
    Write_Word(Writer, static_cast<uint16_t>(Pairs));
    for (size_t I = 0; I < Pairs; ++I) {
      // The text goes before its message, as the reader expects.
      Write_String(Writer, Pending_Texts[I]);
      Pending_Messages[I]->Write_To_Stream(Writer);
    }
  }
  return true;
}

bool TEmpire_Politics::Read_From_Stream(TStream_Reader& Reader, bool Partial) {
  // Files before 0.46 hold an entry per empire in play only.
  const int32_t N = File_Version_At_Least("0.46") ? Max_Empires : std::min<int32_t>(Empire_Count, Max_Empires);
  // Everything is read into copies and stored only at the end, so an exception halfway through
  // leaves the relations and pending lists as they were. Slots above N keep their present values,
  // since the copies start from them.
  auto New_Treaties = Treaties;
  auto New_Dominant = Dominant;
  auto New_Ages = Treaty_Ages;
  for (int32_t I = 1; I <= N; ++I) {
    const size_t Slot = static_cast<size_t>(I);
    const uint8_t Treaty = Read_Byte(Reader);
    New_Dominant[Slot] = Read_Boolean(Reader);
    New_Ages[Slot] = Read_Word(Reader);
    // A full read takes the treaty as it stands. In a partial read, a host holding Trade Alliance
    // (8) accepts War (1) from the file, but for Partnership (11) it keeps 8.
    if (!Partial) {
      New_Treaties[Slot] = Treaty;
    } else if (Treaty != Treaties[Slot] &&
               (Treaty == Treaty_War || Treaty == Treaty_Unknown || Treaty == Treaty_None)) {
      New_Treaties[Slot] = Treaty;
    }
  }
  std::vector<std::string> New_Texts;
  std::vector<std::unique_ptr<TPolitics_Message_Values>> New_Messages;
  if (Partial) {
    // The file's copy of the log comes next: keep the host's own first.
    if (!Host_Log && Owner && Owner->Log) {
      // Made only when no copy is held yet, so a second orders file read before delivery does not
      // replace the first copy. The caller must read this record before the log, or the copy would
      // already be the file's.
      Host_Log = std::make_unique<TEmpire_Log_Entry_List>(Owner);
      Host_Log->Assign(*Owner->Log);
    }
    const uint16_t Count = Read_Word(Reader);
    // A text and a message with its two package counts take at least ten bytes.
    Reader.Check_Count(Count, 10);
    for (uint16_t I = 0; I < Count; ++I) {
      New_Texts.push_back(Read_String(Reader));
      auto Message = std::make_unique<TPolitics_Message_Values>();
      Message->Read_From_Stream(Reader);
      New_Messages.push_back(std::move(Message));
    }
  }
  // From here on nothing more is read from the stream, so the new values are stored together.
  Treaties = New_Treaties;
  Dominant = New_Dominant;
  Treaty_Ages = New_Ages;
  // Appended rather than assigned: messages already waiting keep their place in front, and are
  // delivered first.
  for (auto& Text : New_Texts) Pending_Texts.push_back(std::move(Text));
  for (auto& Message : New_Messages) Pending_Messages.push_back(std::move(Message));
  return true;
}

// --- queries -------------------------------------------------------------------------

uint8_t TEmpire_Politics::Get_Own_Player() const { return Owner ? Owner->Player : 0; }

// The other tests come through here, so a number out of range reads as Unknown instead of reaching
// outside the array.
uint8_t TEmpire_Politics::Get_Treaty(int32_t J) const {
  return Is_Empire_Number(J) ? Treaties[static_cast<size_t>(J)] : static_cast<uint8_t>(Treaty_Unknown);
}

// The range test must stand first; it guards the index in the second half.
bool TEmpire_Politics::Is_Dominant_Party(int32_t J) const {
  return Is_Empire_Number(J) && Dominant[static_cast<size_t>(J)];
}

uint16_t TEmpire_Politics::Get_Treaty_Age(int32_t J) const {
  return Is_Empire_Number(J) ? Treaty_Ages[static_cast<size_t>(J)] : 0;
}

bool TEmpire_Politics::Is_Known_Empire(int32_t J) const {
  // The own empire is excluded by number. An unknown relation ends the test before the empire
  // table is asked.
  if (J == Get_Own_Player() || Get_Treaty(J) == Treaty_Unknown) return false;
  // A slot without an empire is nobody this empire knows.
  const TEmpire* Other = Empires().Get(J);
  return Other && !Other->Eliminated;
}

void TEmpire_Politics::Get_Known_Empires(TbyteList& List) const {
  List.Clear();
  for (int32_t J = 1; J <= Empire_Count; ++J)
    if (Is_Known_Empire(J)) List.Add(static_cast<uint8_t>(J));
}

// Uses the same test and range as Get_Known_Empires, so the count equals the length of that list.
int32_t TEmpire_Politics::Count_Known_Empires() const {
  int32_t Count = 0;
  for (int32_t J = 1; J <= Empire_Count; ++J)
    if (Is_Known_Empire(J)) ++Count;
  return Count;
}

// Being an enemy does not need a declared war: Non-Intercourse, Unknown and None lie below
// Non-Aggression as well. Number 0 and the empire itself are excluded.
bool TEmpire_Politics::Is_Enemy(int32_t J) const {
  return J != 0 && J != Get_Own_Player() && Get_Treaty(J) < Treaty_Non_Aggression;
}

// The opposite of Is_Enemy for another empire's number: exactly one of the two holds. For 0 and
// for the empire itself both are false.
bool TEmpire_Politics::Has_Treaty(int32_t J) const {
  return J != 0 && J != Get_Own_Player() && Get_Treaty(J) >= Treaty_Non_Aggression;
}

// The empire counts as its own ally, unlike in Has_Treaty. Only the two highest treaties qualify;
// a trade treaty does not.
bool TEmpire_Politics::Is_Allied(int32_t J) const {
  const uint8_t Treaty = Get_Treaty(J);
  return J == Get_Own_Player() || Treaty == Treaty_Military_Alliance || Treaty == Treaty_Partnership;
}

bool TEmpire_Politics::Shares_Sensors(int32_t J) const {
  return J == Get_Own_Player() || Get_Treaty(J) == Treaty_Partnership;
}

// The range is tested before the conversion, so a large unsigned value gives false and cannot turn
// into a negative number.
bool TEmpire_Politics::Shares_Sensors(uint32_t J) const {
  return J <= static_cast<uint32_t>(Max_Empires) && Shares_Sensors(static_cast<int32_t>(J));
}

bool TEmpire_Politics::Is_Subjugated() const {
  const uint8_t Own = Get_Own_Player();
  // The arrays are indexed directly here, without the range test in Get_Treaty, so the loop itself
  // must stop at Max_Empires. The flag tells the sides apart: with it set, this empire is the one
  // that dominates.
  for (int32_t J = 1; J <= std::min<int32_t>(Empire_Count, Max_Empires); ++J)
    if (J != Own && Treaties[static_cast<size_t>(J)] == Treaty_Subjugation && !Dominant[static_cast<size_t>(J)])
      return true;
  return false;
}

std::string TEmpire_Politics::Get_Dominance_Text(int32_t J) const {
  switch (Get_Treaty(J)) {
    case Treaty_Subjugation: return Is_Dominant_Party(J) ? "We Dominate Them" : "They Dominate Us";
    case Treaty_Protectorate: return Is_Dominant_Party(J) ? "We Protect Them" : "They Protect Us";
    default: return "";
  }
}

int32_t TEmpire_Politics::Count_Strong_Enemies() const {
  const uint8_t Own = Get_Own_Player();
  // A quarter of the own score in whole numbers. With an own score of 1,000 the threshold is 250,
  // so an enemy at war with 250 is not counted and one with 251 is. Without ministers all scores
  // are 0 and the count is 0.
  const int32_t Threshold = Minister_Score(Owner, Own) / 4;
  int32_t Count = 0;
  for (int32_t J = 1; J <= Empire_Count; ++J)
    if (J != Own && Get_Treaty(J) == Treaty_War && Minister_Score(Owner, J) > Threshold) ++Count;
  return Count;
}

bool TEmpire_Politics::Is_Team_Enemy(int32_t J) const {
  // Team tests apply only in team mode and only while this empire is still in play; Is_Team_Ally
  // begins with the same conditions.
  if (!Game_Options().Team_Mode || J < 1 || J > Empire_Count || !Owner || Owner->Eliminated) return false;
  const TEmpire* Other = Empires().Get(J);
  // The teams are the computer players on one side and the human players on the other. Treaties
  // play no part in this.
  return Other && !Other->Eliminated && Other->Computer_Controlled != Owner->Computer_Controlled;
}

// Differs from Is_Team_Enemy only in the final comparison. Both are false when team mode is off or
// either empire is gone, so a false answer from one does not imply the other.
bool TEmpire_Politics::Is_Team_Ally(int32_t J) const {
  if (!Game_Options().Team_Mode || J < 1 || J > Empire_Count || !Owner || Owner->Eliminated) return false;
  const TEmpire* Other = Empires().Get(J);
  return Other && !Other->Eliminated && Other->Computer_Controlled == Owner->Computer_Controlled;
}

// --- changes -------------------------------------------------------------------------

void TEmpire_Politics::Set_Treaty(int32_t J, uint8_t Kind, bool Dominant_Side) {
  if (!Is_Empire_Number(J)) return;
  const size_t Slot = static_cast<size_t>(J);
  // Moving between two trade treaties keeps the trade built up so far.
  if (Kind < Treaty_Trade_Alliance || Treaties[Slot] < Treaty_Trade_Alliance) Treaty_Ages[Slot] = 0;
  // Stored after the age test above, which needs the old treaty. Going from Trade Alliance (8) to
  // Trade and Research (9) keeps an age of 12, while going from Non-Aggression (5) to Trade
  // Alliance resets it to 0.
  Treaties[Slot] = Kind;
  Dominant[Slot] = Dominant_Side;
}

void TEmpire_Politics::Increment_Treaty_Age(int32_t J) {
  // Ages are held in 16 bits; stopping at Max_Treaty_Age keeps a very old treaty from wrapping
  // round to 0 and losing its trade.
  if (Is_Empire_Number(J) && Treaty_Ages[static_cast<size_t>(J)] < Max_Treaty_Age) ++Treaty_Ages[static_cast<size_t>(J)];
}

void TEmpire_Politics::Reset_Treaty_Age(int32_t J) {
  if (Is_Empire_Number(J)) Treaty_Ages[static_cast<size_t>(J)] = 0;
}

// --- trade and tribute -----------------------------------------------------------------

int32_t TEmpire_Politics::Get_Trade_Percent(int32_t J) const {
  if (Get_Treaty(J) < Treaty_Trade_Alliance) return 0;
  // The percentage is the treaty's age up to the maximum from the settings: with a maximum of 20,
  // age 7 gives 7 percent and age 35 gives 20. A fresh treaty therefore yields nothing.
  return std::min<int32_t>(Get_Treaty_Age(J), Current_Game_Settings().Maximum_Trade_Percentage);
}

int32_t TEmpire_Politics::Get_Trade_Amount(int32_t J, int32_t Amount) const {
  if (Get_Treaty(J) < Treaty_Trade_Alliance) return 0;
  const double P = Get_Trade_Percent(J);
  // The share is rounded before the savvy of the receiving empire is applied, and the product is
  // then cut off, so the order of the steps affects the result. For 1,250 at 10 percent the share
  // is 125; a savvy of 110 makes it 137.5, which becomes 137.
  const double Share = Round_Half_Even(Amount * (P / 100));
  const double Savvy = Owner && Owner->Race_Traits ? Owner->Race_Traits->Get_Political_Savvy_Percent() : 100;
  return Clamp_To_Int32(Truncate_To_Int(Share * (Savvy / 100)));
}

void TEmpire_Politics::Get_Trade_Income(int32_t J, TResource_Amounts& Income) const {
  Clear_Resource_Amounts(Income);
  // Income is cleared before this test, so callers get zeros rather than old values when there is
  // no trade. Leaving here also saves the walk over the partner's colonies.
  if (Get_Treaty(J) < Treaty_Trade_Alliance || Get_Trade_Percent(J) <= 0) return;
  const TEmpire* Other = Empires().Get(J);
  // One walk over the partner's colonies gives all three productions.
  TColony_Statistics Totals;
  if (Other) Get_Empire_Statistics(System_List(), Other->Player, false, Totals);
  // Production counts its kinds from 1 while Income starts at 0, hence the shift by one.
  for (int32_t K = 1; K <= 3; ++K)
    Income[static_cast<size_t>(K - 1)] = Get_Trade_Amount(J, Other ? Totals.Production[static_cast<size_t>(K)] : 0);
}

void TEmpire_Politics::Get_Total_Trade_Income(TResource_Amounts& Income) const {
  Clear_Resource_Amounts(Income);
  TResource_Amounts Part;
  for (int32_t J = 1; J <= Empire_Count; ++J) {
    // The own slot is no relation and is skipped. Empires without a trade treaty need no test
    // here, as Get_Trade_Income gives zeros for them.
    if (J == Get_Own_Player()) continue;
    Get_Trade_Income(J, Part);
    Add_Amounts(Income, Part);
  }
}

int32_t TEmpire_Politics::Get_Research_Trade(int32_t J) const {
  // The comparison by size lets Military Alliance and Partnership share research too. Kind 4 is
  // the research production.
  if (Get_Treaty(J) < Treaty_Trade_And_Research || Get_Trade_Percent(J) <= 0) return 0;
  return Get_Trade_Amount(J, Statistic_Of(Empires().Get(J), 4));
}

int32_t TEmpire_Politics::Get_Intelligence_Trade(int32_t J) const {
  // Only a Partnership shares intelligence, so this tests for equality. Kind 5 is the intelligence
  // production.
  if (Get_Treaty(J) != Treaty_Partnership || Get_Trade_Percent(J) <= 0) return 0;
  return Get_Trade_Amount(J, Statistic_Of(Empires().Get(J), 5));
}

namespace {

// The tribute percent a treaty carries, 0 for a treaty without tribute.
int32_t Tribute_Percent(uint8_t Treaty) {
  // The percentages in force come from the game settings; the figures in the treaty descriptions
  // above are fixed text.
  const TGame_Settings& Settings = Current_Game_Settings();
  if (Treaty == Treaty_Subjugation) return Settings.Treaty_Subjugated_Resource_Percentage;
  if (Treaty == Treaty_Protectorate) return Settings.Treaty_Protectorate_Resource_Percentage;
  return 0;
}

bool Has_Tribute(uint8_t Treaty) { return Treaty == Treaty_Subjugation || Treaty == Treaty_Protectorate; }

}  // namespace

int32_t TEmpire_Politics::Get_Tribute_Paid_Amount(int32_t J, int32_t Amount) const {
  // The flag decides the direction: this side pays only when it is not dominant, and
  // Get_Tribute_Received_Amount answers only when it is. For one empire, at most one of the two is
  // above 0.
  if (Is_Dominant_Party(J) || !Has_Tribute(Get_Treaty(J))) return 0;
  return Percent_Of_Amount(Amount, Tribute_Percent(Get_Treaty(J)));
}

int32_t TEmpire_Politics::Get_Tribute_Received_Amount(int32_t J, int32_t Amount) const {
  if (!Is_Dominant_Party(J) || !Has_Tribute(Get_Treaty(J))) return 0;
  return Percent_Of_Amount(Amount, Tribute_Percent(Get_Treaty(J)));
}

void TEmpire_Politics::Get_Tribute_Received(int32_t J, TResource_Amounts& Amounts) const {
  Clear_Resource_Amounts(Amounts);
  // The amounts are already zero at this point, so a relation without tribute, or one in which
  // this side pays, leaves zeros.
  if (!Has_Tribute(Get_Treaty(J)) || !Is_Dominant_Party(J)) return;
  const TEmpire* Other = Empires().Get(J);
  // A missing empire has production 0 in Statistic_Of, so the tribute from an empty slot is 0.
  for (int32_t K = 1; K <= 3; ++K)
    Amounts[static_cast<size_t>(K - 1)] = Get_Tribute_Received_Amount(J, Statistic_Of(Other, K));
}

void TEmpire_Politics::Get_Total_Tribute_Received(TResource_Amounts& Amounts) const {
  Clear_Resource_Amounts(Amounts);
  TResource_Amounts Part;
  for (int32_t J = 1; J <= Empire_Count; ++J) {
    if (J == Get_Own_Player()) continue;
    Get_Tribute_Received(J, Part);
    Add_Amounts(Amounts, Part);
  }
}

void TEmpire_Politics::Get_Tribute_Paid(int32_t J, TResource_Amounts& Amounts) const {
  Clear_Resource_Amounts(Amounts);
  if (!Has_Tribute(Get_Treaty(J)) || Is_Dominant_Party(J)) return;
  // Reckoned from this empire's own production, whereas Get_Tribute_Received uses the other
  // empire's.
  for (int32_t K = 1; K <= 3; ++K)
    Amounts[static_cast<size_t>(K - 1)] = Get_Tribute_Paid_Amount(J, Statistic_Of(Owner, K));
}

void TEmpire_Politics::Get_Total_Tribute_Paid(TResource_Amounts& Amounts) const {
  Clear_Resource_Amounts(Amounts);
  TResource_Amounts Part;
  // Each treaty takes its percentage of the full production, not of what the earlier ones left:
  // with 1,000 minerals and two protectors at 20 percent, the total is 200 + 200 = 400.
  for (int32_t J = 1; J <= Empire_Count; ++J) {
    if (J == Get_Own_Player()) continue;
    Get_Tribute_Paid(J, Part);
    Add_Amounts(Amounts, Part);
  }
}

// --- pending messages ------------------------------------------------------------------

void TEmpire_Politics::Queue_Message(const TPolitics_Message_Values& Message, const std::string& Text) {
  // Text and message are appended together, because delivery and saving pair them by position.
  Pending_Texts.push_back(Text);
  auto Copy = std::make_unique<TPolitics_Message_Values>();
  Copy->Assign(Message);
  Pending_Messages.push_back(std::move(Copy));
}

void TEmpire_Politics::Deliver_Pending_Messages() {
  // Delivery follows the order of the list. A message without a text at its position is still
  // delivered, with an empty one.
  for (size_t I = 0; I < Pending_Messages.size(); ++I) {
    const std::string Text = I < Pending_Texts.size() ? Pending_Texts[I] : std::string();
    Deliver_Queued_Politics_Message_From(Get_Own_Player(), *Pending_Messages[I], Text);
  }
  // Cleared only after the loop: the kept host log must last until the final message, since an
  // acceptance looks up its offer there.
  Free_Pending_Messages();
  Pending_Texts.clear();
  Host_Log.reset();
}

const TPolitics_Message_Values* TEmpire_Politics::Get_Pending_Message(int32_t Position) const {
  // Positions count from 1, and the test also makes the subtraction below valid. The list keeps
  // ownership of the message, so the pointer ends with the next delivery, Reset or
  // Free_Pending_Messages.
  if (Position < 1 || Position > Get_Pending_Count()) return nullptr;
  return Pending_Messages[static_cast<size_t>(Position - 1)].get();
}

std::string TEmpire_Politics::Get_Pending_Text(int32_t Position) const {
  // Checked against the number of texts, which can exceed the number of messages after
  // Free_Pending_Messages.
  if (Position < 1 || Position > Get_Pending_Text_Count()) return "";
  return Pending_Texts[static_cast<size_t>(Position - 1)];
}
