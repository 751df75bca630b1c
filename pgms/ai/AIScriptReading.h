#pragma once
// What every AI script loader shares: the program-wide holder of one kind
// of loaded content with the name of the file read last, the run-and-show
// step, and the typed field reads. Script records take each key as a
// required field: a missing key keeps the default and adds one error line.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/DataFileLoader.h"
#include "foundation/PathSettings.h"
#include "foundation/RuleTable.h"

// One object read from a script file (settings, fleets, general ...).
template <class T>
struct TScript_Holder {
  std::unique_ptr<T> Contents;
  std::string File;  // lower-cased name of the file read last
  uint8_t Player = 0;

  bool Loaded() const { return Contents != nullptr; }
  void Clear() {
    Contents.reset();
    File.clear();
    Player = 0;
  }
};

// A list of records read from a script file, numbered from 1 in file order;
// loaded while it holds a record, as the single objects are while they exist.
template <class T>
struct TScript_List_Holder {
  TRule_Table<T> Records;
  std::string File;  // lower-cased name of the file read last

  bool Loaded() const { return Records.Count() > 0; }
  void Clear() {
    Records.Clear();
    File.clear();
  }
};

// Reads the file and shows its error lines titled Title + Name (the name as
// the caller gave it). True when there was no error line; what was read
// stays loaded either way.
bool Run_Script_Loader(TData_File_Loader& Loader, const std::string& Title, const std::string& Name);

int32_t Field_Integer(TData_File_Loader& Loader, const std::string& Key, int32_t Default);
bool Field_Boolean(TData_File_Loader& Loader, const std::string& Key, bool Default);
// A required count of list entries: 0 when missing or negative, and never
// above Max_Script_List_Count, so a bad number cannot make a reader ask for
// billions of keys.
inline constexpr int32_t Max_Script_List_Count = 1000;
int32_t Field_Count(TData_File_Loader& Loader, const std::string& Key);
// Numbers outside the field's range are held at the nearer end rather than
// wrapped into an unrelated value.
uint8_t Field_Byte(TData_File_Loader& Loader, const std::string& Key, uint8_t Default);
uint16_t Field_Word(TData_File_Loader& Loader, const std::string& Key, uint16_t Default);
uint8_t Byte_Of_Text(const std::string& Value);
uint16_t Word_Of_Text(const std::string& Value, uint16_t Max = 65535);

// The loading steps every remembering loader shares: nothing is read when
// the same file (lower-cased) is loaded already; else the holder is emptied,
// remembers the file and a TLoader reads it. Errors are titled with the
// name as given, or with the lower-cased name when Title_Lower_Name.
template <class TLoader, class THolder>
bool Load_Script_Once(THolder& Holder, const std::string& Name, const std::string& Title,
                      bool Title_Lower_Name = false) {
  const std::string File = Lower_Below_Program_Folder(Name);
  if (Holder.Loaded() && Holder.File == File) return true;
  Holder.Clear();
  Holder.File = File;
  TLoader Loader(File);
  return Run_Script_Loader(Loader, Title, Title_Lower_Name ? File : Name);
}

// True when the name of strategic state State occurs in Text (case-sensitive):
// one record may name several states.
bool AI_State_Text_Matches(const std::string& Text, int32_t State);

// The number of the last of Count entries whose name Get_Name (K) equals
// Name; 0 when none.
template <class Name_Of>
uint16_t Last_Number_Named(const std::string& Name, int32_t Count, Name_Of Get_Name) {
  uint16_t Found = 0;
  for (int32_t K = 1; K <= Count && K <= 65535; ++K)
    if (Get_Name(K) == Name) Found = static_cast<uint16_t>(K);
  return Found;
}
