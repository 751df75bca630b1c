#pragma once
// A diplomatic message as it is kept and carried: its header, its targets
// and the two packages of items (what the sender offers, what it asks for).
// Besides the records: the tables of message types and item kinds, the
// replies an empire may send, the check of a composed message, the items an
// empire may put into a package and what a package is worth. Carrying a
// message out lives in PoliticsMessageExecution.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/LinkTable.h"
#include "foundation/Lists.h"

class TStream_Writer;
class TStream_Reader;
class TControl;

// Package item kinds. The "Any" kinds stand for a request the other side
// must fill with specific items.
enum : uint8_t {
  Item_System = 1,
  Item_Planet = 2,
  Item_Resource = 3,
  Item_Technology = 4,
  Item_Ship = 5,
  Item_Unit = 6,
  Item_Star_Chart = 7,
  Item_Treaty = 8,
  Item_Comm_Channel = 9,
  Item_Any_Planet = 10,
  Item_Any_Technology = 11,
  Item_Any_Ship = 12,
  Item_Any_Unit = 13,
  Item_Any_Star_Chart = 14,
  Item_Any_Comm_Channel = 15,
};

// The most an amount item holds (its amount is a byte).
inline constexpr int32_t Max_Item_Amount = 250;
// The candidate id standing for "Any" item of a kind.
inline constexpr uint16_t Any_Item_Candidate = 59999;
inline constexpr uint8_t Message_Type_Count = 38;

// Resource and "Any" kinds carry an amount; the others are single things.
bool Is_Amount_Item_Kind(uint8_t Kind);

// An ordered list of package items: four parallel lists, one position per
// item, positions 1..Get_Count.
class TMessage_Package {
public:
  TMessage_Package() = default;
  TMessage_Package(const TMessage_Package&) = delete;
  TMessage_Package& operator=(const TMessage_Package&) = delete;

  int32_t Get_Count() const { return Item_Kinds.Count(); }
  void Clear();
  void Assign(const TMessage_Package& Source);

  // Item at a position 1..Get_Count (the lists' error outside it).
  const std::string& Get_Item_Name(int32_t Position) const;
  uint8_t Get_Item_Kind(int32_t Position) const;
  uint16_t Get_Item_Id(int32_t Position) const;
  uint8_t Get_Item_Amount(int32_t Position) const;

  // Single things are appended. An amount tops up the items of the same
  // kind and id in order (up to 250 each); the rest is appended in items of
  // at most 250.
  void Add_Item(const std::string& Name, uint8_t Kind, uint16_t Id, int32_t Amount);
  // Lowers an amount item by Amount; removes the item when that uses it up
  // or when it is a single thing.
  void Remove_Amount(int32_t Position, int32_t Amount);
  std::string Get_Item_Text(int32_t Position) const;
  std::string Get_Item_Kind_Text(int32_t Position) const;
  // The item's report, or "Item Unavailable" when it is gone.
  void Show_Item_Details(TControl* Owner, int32_t Position) const;
  // Some item is of an "Any" kind.
  bool Has_Any_Items() const;
  // The thing an item names still bears the name it had when added.
  bool Is_Item_Available(int32_t Position) const;
  // Player holds every item of the package.
  bool Can_Give(uint8_t Player) const;
  // What the package is worth to Receiver coming from Giver.
  int32_t Get_Package_Value(uint8_t Giver, uint8_t Receiver) const;

  // Word count, then per item: string name, byte kind, word id, byte amount.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // Appends the items read to those already held. Files before "1.22" hold
  // no names (an empty one is kept).
  bool Read_From_Stream(TStream_Reader& Reader);

private:
  void Append_Item(const std::string& Name, uint8_t Kind, uint16_t Id, uint8_t Amount);

  std::vector<std::string> Item_Names;
  TbyteList Item_Kinds;
  TWordList Item_Ids;
  TbyteList Item_Amounts;
};

class TPolitics_Message_Values {
public:
  TPolitics_Message_Values() = default;
  TPolitics_Message_Values(const TPolitics_Message_Values&) = delete;
  TPolitics_Message_Values& operator=(const TPolitics_Message_Values&) = delete;

  // Every byte field and Target_Object 0, both packages emptied.
  void Clear();
  // The eight plain fields and copies of both packages.
  void Assign(const TPolitics_Message_Values& Source);
  void Set_Header(uint8_t Type, uint8_t From, uint8_t To, uint8_t Message_Tone);
  void Set_Message_Type(uint8_t Type) { Message_Type = Type; }
  void Set_Treaty(uint8_t Kind) { Treaty = Kind; }
  void Set_Target_Empire(uint8_t Empire) { Target_Empire = Empire; }
  void Set_Target_System(uint8_t System) { Target_System = System; }
  void Set_Target_Object(uint16_t Object) { Target_Object = Object; }
  // Treaty, target empire, target system and target object.
  void Copy_Targets(const TPolitics_Message_Values& Source);

  bool Is_Demand() const;
  // Treaty for a proposal (2, 5), else 0.
  uint8_t Get_Proposed_Treaty() const;
  // The type for a trade, counter trade, gift or tribute (8, 11, 12, 15), else 0.
  uint8_t Get_Package_Offer_Type() const;
  // The type for a wanted gift or tribute (18, 19), else 0.
  uint8_t Get_Demand_Request_Type() const;

  // Bytes type, sender, receiver, tone, treaty, target empire; words target
  // system and target object; then the offered and the requested package.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // The same order; the target system keeps the low byte of its word and
  // the packages are appended to (callers read into fresh messages).
  bool Read_From_Stream(TStream_Reader& Reader);

  uint8_t Message_Type = 0;  // 1..38
  uint8_t Sender = 0;
  uint8_t Receiver = 0;
  uint8_t Tone = 0;           // 1 Pleading, 2 Neutral, 3 Demanding
  uint8_t Treaty = 0;         // treaty kind proposed or accepted
  uint8_t Target_Empire = 0;  // the empire a demand is about
  uint8_t Target_System = 0;  // the system a demand is about; files the message in the receiver's log
  uint16_t Target_Object = 0; // the planet a demand is about
  TMessage_Package Offered;
  TMessage_Package Requested;
};

// --- tables ------------------------------------------------------------------------
// Empty texts outside the tables.
std::string Get_Message_Type_Name(int32_t Type);
std::string Get_Package_Item_Kind_Name(int32_t Kind);
// The name an item gets when it is put into a package.
std::string Get_Package_Item_Name(int32_t Kind, int32_t Id);

// --- composing messages ---------------------------------------------------------------
// 18, 19, 20 (with surrender allowed), then 21..33.
void Get_Demand_Types(TbyteList& Types);
// The types Empire may send to Other, by what Other last sent it.
void Get_Reply_Message_Types(uint8_t Empire, uint8_t Other, TbyteList& Types);
// Lets the sender fill in what the message type needs (treaty, packages,
// targets); false when the message cannot be sent. Composed is set once a
// trade was edited, so a second check keeps the edits.
bool Validate_Politics_Message(TControl* Dialog, TPolitics_Message_Values& Message, bool& Composed);
// The ids Empire may put into a package of Kind: its own possessions
// (Own) or Other's as Empire sees them; Add_Any puts Any_Item_Candidate
// first when asking for Other's.
void Get_Package_Candidates(uint8_t Empire, uint8_t Other, TWordList& Ids, uint8_t Kind, bool Own, bool Add_Any);

// --- the dialogs ------------------------------------------------------------------------
void Edit_Package(TControl* Owner, TMessage_Package& Package, const std::string& Title, uint8_t Other, bool Own);
void Edit_Trade(TControl* Owner, TMessage_Package& Requested, TMessage_Package& Offered, uint8_t Other);
// A trade's two packages (view only) or the report of the offered package.
void Show_Message_Package(TControl* Owner, uint8_t Other, const TPolitics_Message_Values* Message);

// The package dialogs of the interface (the target pickers are the engine's
// hooks, foundation/InterfaceHooks.h). The quiet defaults leave packages as
// they are.
struct TPolitics_Dialog_Links {
  // TDlg_Select_Package: (package, "Gift" or "Tribute", other empire, own items).
  std::function<void(TControl* Owner, TMessage_Package& Package, const std::string& Title, uint8_t Other, bool Own)>
      Select_Package;
  // TDlg_Select_Trade: (requested, offered, other empire, view only).
  std::function<void(TControl* Owner, TMessage_Package& Requested, TMessage_Package& Offered, uint8_t Other,
                     bool View_Only)>
      Select_Trade;
  // TDlg_Package_Report.
  std::function<void(TControl* Owner, const TMessage_Package& Package)> Show_Package_Report;

  static TPolitics_Dialog_Links Quiet();
};

inline TPolitics_Dialog_Links& Politics_Dialog_Links() { return Links_Of<TPolitics_Dialog_Links>(); }
using TScoped_Politics_Dialog_Links = TScoped_Links<TPolitics_Dialog_Links>;
