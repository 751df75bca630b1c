#pragma once
// An empire's own view of its relation with every other empire: the treaty
// kind, which side dominates an unequal treaty and how many turns the treaty
// has lasted; the tests the rest of the game asks of a relation; trade and
// tribute figures; and the diplomatic messages sent during a simultaneous
// turn, which travel in the player's orders file until the host delivers
// them.
//
// Each empire of a pair keeps its own entry: Set_Treaty changes only this
// side.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Lists.h"

class TEmpire;
class TEmpire_Log_Entry_List;
class TPolitics_Message_Values;
class TStream_Writer;
class TStream_Reader;

// Treaty kinds; the same numbers in message packages and computer-player
// scripts. Below Treaty_Non_Aggression the empires are enemies.
enum : uint8_t {
  Treaty_War = 1,
  Treaty_Non_Intercourse = 2,
  Treaty_Unknown = 3,
  Treaty_None = 4,
  Treaty_Non_Aggression = 5,
  Treaty_Subjugation = 6,
  Treaty_Protectorate = 7,
  Treaty_Trade_Alliance = 8,
  Treaty_Trade_And_Research = 9,
  Treaty_Military_Alliance = 10,
  Treaty_Partnership = 11,
};

inline constexpr int32_t Max_Treaty_Age = 60000;

// "Error" for a kind outside 1..11.
std::string Get_Treaty_Name(int32_t Kind);
std::string Get_Treaty_Short_Name(int32_t Kind);
// Empty for a kind outside 1..11.
std::string Get_Treaty_Description(int32_t Kind);
// 0xRRGGBB: red for 0..3, yellow for 4..7, green above.
uint32_t Get_Treaty_Color(int32_t Kind);
// 1 "Pleading", 2 "Neutral", 3 "Demanding"; empty otherwise.
std::string Get_Tone_Name(int32_t Tone);

class TEmpire_Politics {
public:
  explicit TEmpire_Politics(TEmpire* Owner);
  ~TEmpire_Politics();
  TEmpire_Politics(const TEmpire_Politics&) = delete;
  TEmpire_Politics& operator=(const TEmpire_Politics&) = delete;

  // Treaties, flags and ages; the pending lists and Computer_Stand_In stay.
  void Assign(const TEmpire_Politics& Source);
  // Before an empire file is written: every relation Unknown, flags off,
  // ages 0, no pending messages and no kept host log.
  void Reset();
  // Frees the pending messages (their texts stay).
  void Free_Pending_Messages();

  // Per empire 1..20: byte treaty, boolean dominant, word age. Partial (the
  // orders file) adds the pending messages.
  bool Write_To_Stream(TStream_Writer& Writer, bool Partial) const;
  // Partial: the host reading a player's orders takes a changed treaty only
  // when it is War, Unknown or None (a player may break treaties alone; all
  // else comes through messages), and appends the pending messages. It also
  // keeps a copy of the empire's log as the host holds it, before the
  // orders file's copy replaces it (see Get_Host_Log).
  bool Read_From_Stream(TStream_Reader& Reader, bool Partial);

  // --- queries (J another empire's player number) ---
  uint8_t Get_Own_Player() const;
  // Unknown outside 1..20.
  uint8_t Get_Treaty(int32_t J) const;
  bool Is_Dominant_Party(int32_t J) const;
  uint16_t Get_Treaty_Age(int32_t J) const;
  bool Is_Known_Empire(int32_t J) const;
  // Empties the list, then adds every known empire in ascending order.
  void Get_Known_Empires(TbyteList& List) const;
  int32_t Count_Known_Empires() const;
  bool Is_Enemy(int32_t J) const;
  bool Has_Treaty(int32_t J) const;
  bool Is_Allied(int32_t J) const;
  bool Shares_Sensors(int32_t J) const;
  bool Shares_Sensors(uint32_t J) const;
  bool Is_Subjugated() const;
  std::string Get_Dominance_Text(int32_t J) const;
  int32_t Count_Strong_Enemies() const;
  bool Is_Team_Enemy(int32_t J) const;
  bool Is_Team_Ally(int32_t J) const;

  // --- changes ---
  void Set_Treaty(int32_t J, uint8_t Kind, bool Dominant_Side);
  void Increment_Treaty_Age(int32_t J);
  void Reset_Treaty_Age(int32_t J);

  // --- trade and tribute (minerals, organics, radioactives) ---
  int32_t Get_Trade_Percent(int32_t J) const;
  int32_t Get_Trade_Amount(int32_t J, int32_t Amount) const;
  void Get_Trade_Income(int32_t J, TResource_Amounts& Income) const;
  void Get_Total_Trade_Income(TResource_Amounts& Income) const;
  int32_t Get_Research_Trade(int32_t J) const;
  int32_t Get_Intelligence_Trade(int32_t J) const;
  int32_t Get_Tribute_Paid_Amount(int32_t J, int32_t Amount) const;
  int32_t Get_Tribute_Received_Amount(int32_t J, int32_t Amount) const;
  void Get_Tribute_Received(int32_t J, TResource_Amounts& Amounts) const;
  void Get_Total_Tribute_Received(TResource_Amounts& Amounts) const;
  void Get_Tribute_Paid(int32_t J, TResource_Amounts& Amounts) const;
  void Get_Total_Tribute_Paid(TResource_Amounts& Amounts) const;

  // --- pending messages (simultaneous play) ---
  // Appends the text and a copy of the message.
  void Queue_Message(const TPolitics_Message_Values& Message, const std::string& Text);
  // Carries out every pending message in sending order (each checked as
  // coming from this empire's orders file), then empties both lists and
  // drops the kept host log.
  void Deliver_Pending_Messages();
  // The empire's log as the host held it before this empire's orders file
  // was read; null when no orders file was read since the last delivery.
  // Acceptances look their offers up here, never in the file's copy.
  const TEmpire_Log_Entry_List* Get_Host_Log() const { return Host_Log.get(); }
  int32_t Get_Pending_Count() const { return static_cast<int32_t>(Pending_Messages.size()); }
  int32_t Get_Pending_Text_Count() const { return static_cast<int32_t>(Pending_Texts.size()); }
  // Position 1..count; null (empty text) outside it.
  const TPolitics_Message_Values* Get_Pending_Message(int32_t Position) const;
  std::string Get_Pending_Text(int32_t Position) const;

  // Set while the computer plays this empire for a missing orders file;
  // not saved, not copied.
  bool Computer_Stand_In = false;

private:
  TEmpire* Owner;
  std::array<uint8_t, Max_Empires + 1> Treaties{};
  std::array<bool, Max_Empires + 1> Dominant{};
  std::array<uint16_t, Max_Empires + 1> Treaty_Ages{};
  std::vector<std::unique_ptr<TPolitics_Message_Values>> Pending_Messages;
  std::vector<std::string> Pending_Texts;
  std::unique_ptr<TEmpire_Log_Entry_List> Host_Log;
};
