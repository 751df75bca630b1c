#pragma once
// Named values that belong to this computer and user rather than to a game
// (the machine options), kept in the user's settings of an organisation and
// an application.
//
// A store behaves as the key of a registry: it exists once something was
// written to it; each value is a 32-bit number or a text under its name.
// Reading checks the kind: a number must have been stored as a number (a
// text that is not a strict 32-bit decimal fails), and a text must be a
// single text.
//
// Where the stores live: the user's own settings, unless a folder was given
// to Set_Settings_Store_Folder; then every store is the file
// <folder>/<organisation>/<application>.ini, so a test never touches the
// real user's settings.
#include <cstdint>
#include <memory>
#include <string>

// Empty: the user's own settings (the start value).
void Set_Settings_Store_Folder(const std::string& Folder);
const std::string& Get_Settings_Store_Folder();

class TSettings_Store {
public:
  TSettings_Store(const std::string& Organisation, const std::string& Application);
  ~TSettings_Store();
  TSettings_Store(const TSettings_Store&) = delete;
  TSettings_Store& operator=(const TSettings_Store&) = delete;

  // Something was stored before (the key is there to open).
  bool Exists() const;
  bool Value_Exists(const std::string& Name) const;
  // False, and Value untouched, when the value is missing or of another kind.
  bool Read_Integer(const std::string& Name, int32_t& Value) const;
  bool Read_Text(const std::string& Name, std::string& Value) const;

  // The store can be created or written (its folder can be made and its
  // file written).
  bool Writable() const;
  void Write_Integer(const std::string& Name, int32_t Value);
  void Write_Text(const std::string& Name, const std::string& Value);
  // Puts the written values on disk; false when that failed.
  bool Flush();

private:
  struct TImpl;
  std::unique_ptr<TImpl> Impl;
};
