#pragma once
// The text of a list of entries as lists show it: each entry's Get_Text,
// joined by ", "; "None" for an empty list.
#include <string>

template <class TEntries>
std::string Join_Entry_Texts(const TEntries& Entries) {
  if (Entries.empty()) return "None";
  std::string Text;
  bool First = true;
  for (const auto& Entry : Entries) {
    if (!First) Text += ", ";
    First = false;
    Text += Entry->Get_Text();
  }
  return Text;
}
