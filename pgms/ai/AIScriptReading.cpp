/*
 * Turns the text of script fields into numbers and flags, runs a loader and shows its errors, and
 * matches state names in text. The field reads ask the loader for a key and fall back to the
 * caller's default when it gives no value. Byte and word reads clamp before they narrow, so a text
 * of 300 read as a byte gives 255, where a bare cast would give 44.
 */
#include "ai/AIScriptReading.h"

#include <algorithm>

#include "ai/AIMind.h"
#include "foundation/InterfaceHooks.h"

bool Run_Script_Loader(TData_File_Loader& Loader, const std::string& Title, const std::string& Name) {
  Loader.Load();
  if (Loader.Get_Errors().empty()) return true;
  Show_Data_File_Errors(Loader.Get_Errors(), Title + Name);
  return false;
}

int32_t Field_Integer(TData_File_Loader& Loader, const std::string& Key, int32_t Default) {
  std::string Value;
  return Loader.Get_Field(Key, Value) ? Text_To_Integer(Value) : Default;
}

bool Field_Boolean(TData_File_Loader& Loader, const std::string& Key, bool Default) {
  std::string Value;
  return Loader.Get_Field(Key, Value) ? Text_To_Boolean(Value) : Default;
}

int32_t Field_Count(TData_File_Loader& Loader, const std::string& Key) {
  return std::clamp(Field_Integer(Loader, Key, 0), 0, Max_Script_List_Count);
}

uint8_t Byte_Of_Text(const std::string& Value) {
  return static_cast<uint8_t>(std::clamp(Text_To_Integer(Value), 0, 255));
}

uint16_t Word_Of_Text(const std::string& Value, uint16_t Max) {
  return static_cast<uint16_t>(std::clamp(Text_To_Integer(Value), 0, static_cast<int32_t>(Max)));
}

uint8_t Field_Byte(TData_File_Loader& Loader, const std::string& Key, uint8_t Default) {
  std::string Value;
  return Loader.Get_Field(Key, Value) ? Byte_Of_Text(Value) : Default;
}

uint16_t Field_Word(TData_File_Loader& Loader, const std::string& Key, uint16_t Default) {
  std::string Value;
  return Loader.Get_Field(Key, Value) ? Word_Of_Text(Value) : Default;
}

bool AI_State_Text_Matches(const std::string& Text, int32_t State) {
  const std::string Name = Get_AI_State_Name(State);
  // An empty name is found in any text, so a state without a name must be turned away first.
  return !Name.empty() && Text.find(Name) != std::string::npos;
}
