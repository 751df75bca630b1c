#include "empires/PoliticsMessageValues.h"

#include "foundation/Io.h"

void TMessage_Package::Clear() {
  Item_Names.clear();
  Item_Kinds.Clear();
  Item_Ids.Clear();
  Item_Amounts.Clear();
}

void TMessage_Package::Assign(const TMessage_Package& Source) {
  Item_Names = Source.Item_Names;
  Item_Kinds.Assign(Source.Item_Kinds);
  Item_Ids.Assign(Source.Item_Ids);
  Item_Amounts.Assign(Source.Item_Amounts);
}

const std::string& TMessage_Package::Get_Item_Name(int32_t Position) const {
  Item_Kinds.Get(static_cast<uint16_t>(Position));  // the list's error for a bad position
  return Item_Names[static_cast<size_t>(Position - 1)];
}

uint8_t TMessage_Package::Get_Item_Kind(int32_t Position) const {
  return Item_Kinds.Get(static_cast<uint16_t>(Position));
}

uint16_t TMessage_Package::Get_Item_Id(int32_t Position) const { return Item_Ids.Get(Position); }

uint8_t TMessage_Package::Get_Item_Amount(int32_t Position) const {
  return Item_Amounts.Get(static_cast<uint16_t>(Position));
}

void TMessage_Package::Append_Item(const std::string& Name, uint8_t Kind, uint16_t Id, uint8_t Amount) {
  Item_Names.push_back(Name);
  Item_Kinds.Add(Kind);
  Item_Ids.Add(Id);
  Item_Amounts.Add(Amount);
}

bool TMessage_Package::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Word(Writer, static_cast<uint16_t>(Get_Count()));
  for (int32_t I = 1; I <= Get_Count(); ++I) {
    Write_String(Writer, Item_Names[static_cast<size_t>(I - 1)]);
    Write_Byte(Writer, Get_Item_Kind(I));
    Write_Word(Writer, Get_Item_Id(I));
    Write_Byte(Writer, Get_Item_Amount(I));
  }
  return true;
}

bool TMessage_Package::Read_From_Stream(TStream_Reader& Reader) {
  const uint16_t Count = Read_Word(Reader);
  // Kind, id and amount take at least a byte each.
  Reader.Check_Count(Count, 3);
  const bool Has_Names = File_Version_At_Least("1.22");
  for (uint16_t I = 0; I < Count; ++I) {
    std::string Name = Has_Names ? Read_String(Reader) : std::string();
    const uint8_t Kind = Read_Byte(Reader);
    const uint16_t Id = Read_Word(Reader);
    const uint8_t Amount = Read_Byte(Reader);
    Append_Item(Name, Kind, Id, Amount);
  }
  return true;
}

void TPolitics_Message_Values::Clear() {
  Message_Type = Sender = Receiver = Tone = Treaty = Target_Empire = Target_System = 0;
  Target_Object = 0;
  Offered.Clear();
  Requested.Clear();
}

void TPolitics_Message_Values::Assign(const TPolitics_Message_Values& Source) {
  Message_Type = Source.Message_Type;
  Sender = Source.Sender;
  Receiver = Source.Receiver;
  Tone = Source.Tone;
  Treaty = Source.Treaty;
  Target_Empire = Source.Target_Empire;
  Target_System = Source.Target_System;
  Target_Object = Source.Target_Object;
  Offered.Assign(Source.Offered);
  Requested.Assign(Source.Requested);
}

void TPolitics_Message_Values::Set_Header(uint8_t Type, uint8_t From, uint8_t To, uint8_t Message_Tone) {
  Message_Type = Type;
  Sender = From;
  Receiver = To;
  Tone = Message_Tone;
}

bool TPolitics_Message_Values::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Byte(Writer, Message_Type);
  Write_Byte(Writer, Sender);
  Write_Byte(Writer, Receiver);
  Write_Byte(Writer, Tone);
  Write_Byte(Writer, Treaty);
  Write_Byte(Writer, Target_Empire);
  Write_Word(Writer, Target_System);
  Write_Word(Writer, Target_Object);
  Offered.Write_To_Stream(Writer);
  Requested.Write_To_Stream(Writer);
  return true;
}

bool TPolitics_Message_Values::Read_From_Stream(TStream_Reader& Reader) {
  Message_Type = Read_Byte(Reader);
  Sender = Read_Byte(Reader);
  Receiver = Read_Byte(Reader);
  Tone = Read_Byte(Reader);
  Treaty = Read_Byte(Reader);
  Target_Empire = Read_Byte(Reader);
  Target_System = static_cast<uint8_t>(Read_Word(Reader) & 0xFF);
  Target_Object = Read_Word(Reader);
  Offered.Read_From_Stream(Reader);
  Requested.Read_From_Stream(Reader);
  return true;
}
