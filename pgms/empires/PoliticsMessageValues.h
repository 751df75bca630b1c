#pragma once
// A diplomatic message as it is kept and carried: its header, its targets
// and the two packages of items (what the sender offers, what it asks for).
// This is the record and its stream form; composing, checking and carrying
// out messages live with the diplomacy code.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Lists.h"

class TStream_Writer;
class TStream_Reader;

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
