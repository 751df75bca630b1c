#include "empires/Fleets.h"

#include "empires/Empire.h"
#include "foundation/Io.h"

namespace {
constexpr double Max_Fleet_Experience = 50;
}  // namespace

void TFleet::Set_Up(const std::string& New_Name, uint8_t New_System, uint8_t New_Sector, bool Ministers) {
  if (!New_Name.empty()) Name = New_Name;
  Set_Location(New_System, New_Sector);
  Minister_Control = Ministers;
  Experience = 0;
  if (Empire) {
    Formation = Empire->Default_Formation;
    Strategy = Empire->Default_Fleet_Strategy;
  }
  AI_Marker = false;
}

void TFleet::Assign(const TFleet& Other, uint16_t Number) {
  Empire = Other.Empire;
  Fleet_Number = Number;
  Name = Other.Name;
  System = Other.System;
  Sector = Other.Sector;
  Experience = Other.Experience;
  Formation = Other.Formation;
  Strategy = Other.Strategy;
  Minister_Control = Other.Minister_Control;
  Lead_Ship = Other.Lead_Ship;
  AI_Marker = Other.AI_Marker;
}

uint8_t TFleet::Get_Owner() const { return Empire ? Empire->Player : 0; }

void TFleet::Add_Experience(double Amount) {
  if (Experience + Amount >= Max_Fleet_Experience)
    Experience = Max_Fleet_Experience;
  else
    Experience += Amount;
}

bool TFleet::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Word(Writer, Fleet_Number);
  Write_Byte(Writer, Get_Owner());
  Write_String(Writer, Name);
  Write_Byte(Writer, System);
  Write_Byte(Writer, Sector);
  Write_Float(Writer, Experience);
  Write_Word(Writer, Formation);
  Write_Word(Writer, Strategy);
  Write_Boolean(Writer, Minister_Control);
  Write_Word(Writer, Lead_Ship);
  return true;
}

bool TFleet::Read_From_Stream(TStream_Reader& Reader) {
  Fleet_Number = Read_Word(Reader);
  Read_Byte(Reader);  // the owner comes from the list
  Name = Read_String(Reader);
  System = Read_Byte(Reader);
  Sector = Read_Byte(Reader);
  Experience = File_Version_At_Least("1.46") ? Read_Float(Reader) : Read_Byte(Reader);
  Formation = Read_Word(Reader);
  Strategy = Read_Word(Reader);
  if (File_Version_At_Least("0.28")) Minister_Control = Read_Boolean(Reader);
  if (File_Version_At_Least("1.09")) Lead_Ship = Read_Word(Reader);
  return true;
}

TFleet* TEmpire_Fleet_List::Get_Fleet(int32_t Number) const {
  if (Number < 1 || Number > Get_Count()) return nullptr;
  return Fleets[static_cast<size_t>(Number - 1)].get();
}

bool TEmpire_Fleet_List::Is_Fleet_Active(int32_t Number) const {
  const TFleet* Fleet = Get_Fleet(Number);
  return Fleet && !Fleet->Is_Unused();
}

int32_t TEmpire_Fleet_List::Count_Active_Fleets() const {
  int32_t Count = 0;
  for (int32_t N = 1; N <= Get_Count(); ++N)
    if (Is_Fleet_Active(N)) ++Count;
  return Count;
}

bool TEmpire_Fleet_List::Name_Exists(const std::string& Name) const {
  for (const auto& Fleet : Fleets)
    if (Fleet->Name == Name) return true;
  return false;
}

uint16_t TEmpire_Fleet_List::Add_Fleet(const TFleet& Fleet) {
  for (int32_t N = 1; N <= Get_Count(); ++N) {
    if (!Get_Fleet(N)->Is_Unused()) continue;
    auto Copy = std::make_unique<TFleet>(Empire);
    Copy->Assign(Fleet, static_cast<uint16_t>(N));
    Copy->Empire = Empire;
    Fleets[static_cast<size_t>(N - 1)] = std::move(Copy);
    ++Fleets_Created;
    return static_cast<uint16_t>(N);
  }
  return Append_Fleet(Fleet);
}

uint16_t TEmpire_Fleet_List::Append_Fleet(const TFleet& Fleet) {
  if (Get_Count() >= Max_Count) throw Exception("Too many fleets");
  auto Copy = std::make_unique<TFleet>(Empire);
  const auto Number = static_cast<uint16_t>(Get_Count() + 1);
  Copy->Assign(Fleet, Number);
  Copy->Empire = Empire;
  Fleets.push_back(std::move(Copy));
  ++Fleets_Created;
  return Number;
}

void TEmpire_Fleet_List::Clear_Slot(int32_t Number) {
  TFleet* Fleet = Get_Fleet(Number);
  if (!Fleet) return;
  Fleet->Name.clear();
  Fleet->Set_Location(0, 0);
  Fleet->Experience = 0;
  Fleet->Formation = 0;
  Fleet->Strategy = 0;
  Fleet->Minister_Control = false;
  Fleet->AI_Marker = false;
}

void TEmpire_Fleet_List::Assign(const TEmpire_Fleet_List& Other) {
  Clear();
  Fleets_Created = Other.Fleets_Created;
  for (const auto& Fleet : Other.Fleets) Add_Fleet(*Fleet);
}

bool TEmpire_Fleet_List::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Word(Writer, static_cast<uint16_t>(Get_Count()));
  bool Ok = true;
  for (const auto& Fleet : Fleets) Ok = Fleet->Write_To_Stream(Writer) && Ok;
  Write_Word(Writer, Fleets_Created);
  return Ok;
}

bool TEmpire_Fleet_List::Read_From_Stream(TStream_Reader& Reader) {
  const uint16_t Count = Read_Word(Reader);
  // A fleet of the oldest form takes at least 14 bytes.
  Reader.Check_Count(Count, 14);
  Clear();
  bool Ok = true;
  for (int32_t N = 1; N <= Count; ++N) {
    auto Fleet = std::make_unique<TFleet>(Empire);
    Ok = Fleet->Read_From_Stream(Reader) && Ok;
    Fleets.push_back(std::move(Fleet));
  }
  Fleets_Created = 0;
  if (File_Version_At_Least("1.05")) Fleets_Created = Read_Word(Reader);
  return Ok;
}
