#pragma once
// A program folder holding a copy of one fixture set of
// tests/fixtures/rules_world/ (good, bad, broken), with path settings over
// it and a clean headless log. Program_Folder and Path_Settings come back at
// the end.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "platform/TempFolder.h"

class TRules_World_Folder {
public:
  explicit TRules_World_Folder(const std::string& Set) {
    Saved_Program_Folder = Program_Folder;
    Saved_Path_Settings = std::move(Path_Settings);
    std::filesystem::copy(std::string(ORQ_FIXTURES_DIR) + "/rules_world/" + Set, Tree.Path(),
                          std::filesystem::copy_options::recursive);
    Program_Folder = Tree.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
  }
  ~TRules_World_Folder() {
    Path_Settings = std::move(Saved_Path_Settings);
    Program_Folder = Saved_Program_Folder;
  }
  TRules_World_Folder(const TRules_World_Folder&) = delete;
  TRules_World_Folder& operator=(const TRules_World_Folder&) = delete;

  // The path a loader reads data\<Name> under (lower-cased below the
  // program folder) as messages show it.
  std::string Data_Path(const std::string& Lower_Name) const { return Program_Folder + "data/" + Lower_Name; }

  // Writes a file below the program folder; Relative uses "/".
  void Write(const std::string& Relative, const std::string& Content) const { Tree.Write(Relative, Content); }

  // The error windows shown so far.
  static std::vector<TRecorded_Error_List> Error_Windows() {
    const auto& Lists = Headless_Interface_Log().Error_Lists;
    return {Lists.begin(), Lists.end()};
  }

private:
  TTemp_Folder Tree;
  std::string Saved_Program_Folder;
  std::unique_ptr<TPath_Settings> Saved_Path_Settings;
};

// A data file of the given lines: a header, the "*BEGIN*" line and the two
// lines after it that are skipped, the lines, then "*END*".
inline std::string Rules_World_Text(const std::vector<std::string>& Lines) {
  std::string Text = "test data\n*BEGIN*\n\n\n";
  for (const std::string& Line : Lines) Text += Line + "\n";
  return Text + "*END*\n";
}
