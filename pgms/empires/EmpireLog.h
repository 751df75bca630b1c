#pragma once
// An empire's event log: what happened to it in the last turns, each entry
// with a title, a full text, a picture, a place, a date and a kind
// (category and log-window group). Almost every part of the game adds
// entries; diplomatic messages and combats add entries that carry a copy of
// the message or of the combat report. The log window lists the unread
// entries and those first seen today; the computer players and the
// diplomacy code read recent messages and combat results back. The log is
// saved with its empire and trimmed to the last turns at every end of turn.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Lists.h"

class TEmpire;
class TCanvas;
class TStream_Writer;
class TStream_Reader;
class TPolitics_Message_Values;

// Log-window tabs an entry belongs to.
enum : uint8_t {
  Log_Group_Construction = 1,
  Log_Group_Research = 2,
  Log_Group_Intelligence = 3,
  Log_Group_Events = 4,
  Log_Group_Politics = 5,
  Log_Group_Combat = 6,
  Log_Group_Misc = 7,
};

// What the log window's "Goto" button opens.
enum : uint8_t {
  Log_Link_None = 0,
  Log_Link_Map = 1,
  Log_Link_Construction_Queues = 2,
  Log_Link_Research = 3,
  Log_Link_Intelligence = 4,
  Log_Link_Empire_Options = 5,
  Log_Link_Designs = 6,
  Log_Link_Politics = 7,
};

// The categories the log itself tests.
enum : uint8_t {
  Log_Category_Research = 7,
  Log_Category_Combat_Won = 9,      // for the empire that was the current player
  Log_Category_Combat_Lost = 10,
  Log_Category_Combat_Undecided = 11,
  Log_Category_Other_Combat_Won = 12,  // for every other empire in the combat
  Log_Category_Other_Combat_Lost = 13,
  Log_Category_Other_Combat_Undecided = 14,
  Log_Category_Intel_Project = 17,
  Log_Category_Politics_Message = 19,
};

// Log picture kinds used by the log's own entries.
enum : uint16_t {
  Log_Picture_Combat_Undecided = 6,
  Log_Picture_Combat_Won = 7,
  Log_Picture_Combat_Lost = 8,
};

// The file name of a log picture kind ("GiftGiven.bmp" ...); empty for a
// kind outside the table.
void Get_Log_Picture_File(int32_t Kind, std::string& Name);


// --- combat report --------------------------------------------------------------------

// The report of one combat per empire slot 1..20: who took part, the pieces
// each empire brought in (name, hull code, hull number) and the pieces it
// had at the end with their damage.
class TCombat_Message_Values {
public:
  TCombat_Message_Values();
  TCombat_Message_Values(const TCombat_Message_Values&) = delete;
  TCombat_Message_Values& operator=(const TCombat_Message_Values&) = delete;

  // Twenty empty sets of lists, nobody took part, combat number 0.
  void Clear();
  void Assign(const TCombat_Message_Values& Source);

  // Adds a piece that entered the combat (hull number 0 and code "" for
  // anything but a ship) and a piece at the end. Player outside 1..20
  // raises EListError.
  void Add_Piece(uint8_t Player, const std::string& Name, const std::string& Hull_Code, uint16_t Hull_Id);
  void Add_Survivor(uint8_t Player, const std::string& Name, uint8_t Damage);

  // False for a player outside 1..20.
  bool Get_Took_Part(uint8_t Player) const;
  // The highest other player that took part; 0 when none.
  uint8_t Get_Other_Participant(uint8_t Player) const;
  // 9 won, 10 lost, 11 undecided when Player is the current player, else
  // 12, 13, 14.
  uint8_t Get_Result_Category(uint8_t Player) const;
  // 7 won, 8 lost, 6 undecided.
  uint16_t Get_Result_Picture(uint8_t Player) const;
  // Name is among the survivors of some empire other than Player.
  bool Is_Captured(uint8_t Player, const std::string& Name) const;
  bool Has_Damaged_Survivors() const;

  bool Write_To_Stream(TStream_Writer& Writer) const;
  // Files before "0.39" hold slots 1..10, files before "0.61" no damage.
  // A short or bad stream raises EReadError.
  bool Read_From_Stream(TStream_Reader& Reader);

  std::array<bool, Max_Empires + 1> Took_Part{};
  std::array<std::vector<std::string>, Max_Empires + 1> Ship_Names;
  std::array<std::vector<std::string>, Max_Empires + 1> Hull_Codes;
  std::array<TWordList, Max_Empires + 1> Hull_Ids;
  std::array<std::vector<std::string>, Max_Empires + 1> Survivor_Names;
  std::array<TbyteList, Max_Empires + 1> Survivor_Damage;  // percent, parallel to the names
  uint16_t Combat_Number = 0;

private:
  enum class TResult { Won, Lost, Undecided };
  TResult Get_Result(uint8_t Player) const;
};

// --- one entry ----------------------------------------------------------------------------

class TLog_Entry {
public:
  TLog_Entry();
  ~TLog_Entry();
  TLog_Entry(const TLog_Entry&) = delete;
  TLog_Entry& operator=(const TLog_Entry&) = delete;

  // Every field, with copies of Source's message and report.
  void Assign(const TLog_Entry& Source);

  // The entry's picture file; empty when it has none.
  void Get_Picture_Name(std::string& Name) const;
  // Categories 29, 30, 31, 37: the window draws the item's report.
  bool Is_Drawn_Entry() const;
  // Categories 9..14.
  bool Is_Combat_Entry() const;
  // A received diplomatic message, or an intercepted one.
  bool Is_Message_Entry() const;
  // The report of the item Subject_Id, for a drawn entry.
  void Draw_Report(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) const;

  bool Write_To_Stream(TStream_Writer& Writer) const;
  // The same layout in every file version. A short or bad stream raises
  // EReadError.
  bool Read_From_Stream(TStream_Reader& Reader);

  const TPolitics_Message_Values* Get_Politics_Message() const { return Politics_Message.get(); }
  TPolitics_Message_Values* Get_Politics_Message() { return Politics_Message.get(); }
  const TCombat_Message_Values* Get_Combat_Report() const { return Combat_Report.get(); }
  // Holds a copy of the message or report (none for null).
  void Set_Politics_Message(const TPolitics_Message_Values* Message);
  void Set_Combat_Report(const TCombat_Message_Values* Report);

  uint8_t Player = 0;
  uint8_t Category = 0;
  uint8_t Group = 0;
  uint8_t System = 0;
  uint8_t Sector = 0;  // 170: the whole system or no place
  int32_t Date = 0;
  std::string Title;
  std::string Text;
  uint8_t Link_Kind = 0;
  uint16_t Subject_Id = 0;  // meaning depends on the category
  bool Event_Flag = false;
  uint8_t Other_Player = 0;
  int32_t Read_Date = 0;  // 0 while unseen
  uint8_t Effect_Kind = 0;
  uint16_t Extra_Id = 0;
  // The offer this message made was accepted already. Not saved.
  bool Offer_Taken = false;

private:
  std::unique_ptr<TPolitics_Message_Values> Politics_Message;
  std::unique_ptr<TCombat_Message_Values> Combat_Report;
};

// --- the log --------------------------------------------------------------------------------

class TEmpire_Log_Entry_List {
public:
  explicit TEmpire_Log_Entry_List(TEmpire* Owner);
  ~TEmpire_Log_Entry_List();
  TEmpire_Log_Entry_List(const TEmpire_Log_Entry_List&) = delete;
  TEmpire_Log_Entry_List& operator=(const TEmpire_Log_Entry_List&) = delete;

  TEmpire* Get_Owner() const { return Owner; }
  // The owning empire's player number (0 without one).
  uint8_t Get_Player() const;

  int32_t Get_Count() const { return static_cast<int32_t>(Entries.size()); }
  // The entry at a 1-based position; null outside 1..Get_Count.
  TLog_Entry* Get_Entry(int32_t Position) const;
  // Appends a copy.
  void Add(const TLog_Entry& Entry);
  // Nothing for a position outside 1..Get_Count.
  void Delete_At(int32_t Position);
  void Clear();
  // The emptying used for a rebel empire and for the copy written to an
  // empire file.
  void Reset() { Clear(); }
  void Assign(const TEmpire_Log_Entry_List& Source);

  // Dated Game_Date, unread, without message or report.
  void Add_Entry(uint8_t Player, uint8_t System, uint8_t Sector, const std::string& Title, const std::string& Text,
                 uint8_t Link_Kind, uint16_t Subject_Id, bool Event_Flag, uint8_t Other_Player, uint8_t Category,
                 uint8_t Group, uint8_t Effect_Kind, uint16_t Extra_Id);
  // A combat entry for Player with a copy of the report.
  void Add_Combat_Entry(uint8_t Player, uint8_t System, uint8_t Sector, const std::string& Title,
                        const std::string& Text, const TCombat_Message_Values& Report);
  // A received diplomatic message with a copy of it.
  void Add_Politics_Entry(uint8_t Player, uint8_t System, const std::string& Title, const std::string& Text,
                          const TPolitics_Message_Values& Message);

  // Unread entries are stamped with Game_Date.
  void Mark_All_Read();
  bool Has_Unread_Entries() const;
  // Keeps the entries of the previous and the current date (and up to two
  // dates ahead).
  void Trim();

  // Received messages (see the message cutoff date below).
  TPolitics_Message_Values* Find_Politics_Message(uint8_t Sender, bool Exact, bool Last_Turn_Only) const;
  // The entry that holds the message Find_Politics_Message finds.
  TLog_Entry* Find_Politics_Entry(uint8_t Sender, bool Exact, bool Last_Turn_Only) const;
  void Get_Politics_Message_Text(uint8_t Sender, bool Exact, std::string& Text) const;
  bool Has_Message_From_Today(uint8_t Sender) const;
  void Delete_Politics_Messages_From(uint8_t Sender);
  // Messages from Sender are recent from this date on (exclusive for the
  // inexact queries): two date steps back, one when Sender moves before this
  // log's player in turn-based play.
  int32_t Get_Message_Cutoff_Date(uint8_t Sender) const;

  // Combats of the last two date steps.
  int32_t Count_Won_Combats_With(uint8_t Player) const;
  bool Find_Lost_Combat(uint8_t Player, uint8_t& System, uint8_t& Enemy) const;
  // Research entries of the previous date.
  int32_t Count_Research_Completions() const;

  // True when every entry was written.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // Replaces the entries with those of the stream; an empty log reads back
  // as an empty log. A short or bad stream raises EReadError and leaves the
  // log as it was.
  bool Read_From_Stream(TStream_Reader& Reader);

private:
  TEmpire* const Owner;
  std::vector<std::unique_ptr<TLog_Entry>> Entries;
};
