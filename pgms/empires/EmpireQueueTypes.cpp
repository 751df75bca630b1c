#include "empires/EmpireQueueTypes.h"

#include <algorithm>

#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"

namespace {
constexpr int32_t Byte_Count_Limit = 255;
}  // namespace

uint8_t TEmpire_Construction_Queues::Get_Player() const { return Empire ? Empire->Player : 0; }

bool TEmpire_Construction_Queues::Has_Design_Queued(uint16_t) const { return false; }

// --- type names -----------------------------------------------------------------------

const std::string& TEmpire_Type_Names::Get_Name(int32_t Position) const {
  if (Position < 1 || Position > Get_Count()) TWordList().Error();
  return Names[static_cast<size_t>(Position - 1)];
}

void TEmpire_Type_Names::Delete_Name(int32_t Position) {
  if (Position < 1 || Position > Get_Count()) TWordList().Error();
  Names.erase(Names.begin() + (Position - 1));
}

void TEmpire_Type_Names::Add_Name(const std::string& Name) {
  if (Name.empty() || Get_Count() >= Max_Count) return;
  for (const std::string& Present : Names)
    if (Same_Text(Present, Name)) return;
  Names.push_back(Name);
}

bool TEmpire_Type_Names::Write_To_Stream(TStream_Writer& Writer) const {
  const int32_t Count = std::min(Get_Count(), Byte_Count_Limit);
  Write_Byte(Writer, static_cast<uint8_t>(Count));
  for (int32_t I = 0; I < Count; ++I) Write_String(Writer, Names[static_cast<size_t>(I)]);
  return true;
}

bool TEmpire_Type_Names::Read_From_Stream(TStream_Reader& Reader) {
  const uint8_t Count = Read_Byte(Reader);
  Names.clear();
  for (int32_t I = 0; I < Count; ++I) Add_Name(Read_String(Reader));
  return true;
}

bool TEmpire_Design_Types::Read_From_Stream(TStream_Reader& Reader) {
  TEmpire_Type_Names::Read_From_Stream(Reader);
  if (!File_Version_At_Least("1.51")) {
    Add_Name(Design_Type_Name(37));
    Add_Name(Design_Type_Name(38));
  }
  return true;
}

void TEmpire_Design_Types::Load_Defaults() {
  TEmpire_Design_Types_Data_File_Loader Loader(
      Rule_Data_File_Path(&TPath_Settings::Get_Default_Design_Types_File, "DefaultDesignTypes.txt"),
      Get_Empire() ? Get_Empire()->Player : 0);
  Loader.Load();
}

void TEmpire_Colony_Types::Load_Defaults() {
  TEmpire_Colony_Types_Data_File_Loader Loader(
      Rule_Data_File_Path(&TPath_Settings::Get_Default_Colony_Types_File, "DefaultColonyTypes.txt"),
      Get_Empire() ? Get_Empire()->Player : 0);
  Loader.Load();
}

// --- queue templates ---------------------------------------------------------------------

const std::string& TEmpire_Queue_Types::Get_Name(int32_t Position) const {
  if (Position < 1 || Position > Get_Count()) TWordList().Error();
  return Names[static_cast<size_t>(Position - 1)];
}

bool TEmpire_Queue_Types::Write_To_Stream(TStream_Writer& Writer) const {
  // Templates cannot be made before construction queues exist.
  Write_Byte(Writer, 0);
  return true;
}

bool TEmpire_Queue_Types::Read_From_Stream(TStream_Reader& Reader) {
  const uint8_t Count = Read_Byte(Reader);
  if (Count != 0) throw EReadError("Construction queue templates cannot be read yet");
  Names.clear();
  return true;
}

int32_t Find_Design_Type(const std::string& Name) {
  int32_t Found = 0;
  for (int32_t Type = 1; Type <= 39; ++Type)
    if (Design_Type_Name(Type) == Name) Found = Type;
  return Found;
}

// --- default-name loaders -----------------------------------------------------------------

TEmpire_Design_Types_Data_File_Loader::TEmpire_Design_Types_Data_File_Loader(const std::string& File_Name,
                                                                             uint8_t Receiver)
    : TData_File_Loader(File_Name), Player(Receiver) {}

void TEmpire_Design_Types_Data_File_Loader::Read_Record(int32_t) {
  std::string Name;
  if (!Get_Optional_Field("Name", Name) || Name.empty()) return;
  if (TEmpire* Empire = Empires()[Player]) Empire->Design_Types->Add_Name(Name);
}

TEmpire_Colony_Types_Data_File_Loader::TEmpire_Colony_Types_Data_File_Loader(const std::string& File_Name,
                                                                             uint8_t Receiver)
    : TData_File_Loader(File_Name), Player(Receiver) {}

void TEmpire_Colony_Types_Data_File_Loader::Read_Record(int32_t) {
  std::string Name;
  if (!Get_Optional_Field("Name", Name) || Name.empty()) return;
  if (TEmpire* Empire = Empires()[Player]) Empire->Colony_Types->Add_Name(Name);
}
