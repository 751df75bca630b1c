#pragma once
// Intelligence project types (IntelProjects.txt): the espionage actions an
// empire funds with intelligence points. Each type names an effect of the
// effect executor (turns/EffectExecutor.h) with an amount, the texts sent to
// the empire running it and to its victim, pictures and tech requirements.
// Empires queue projects by type number (empires/EmpireIntelligence.h).
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DataFileLoader.h"
#include "foundation/RuleTable.h"
#include "foundation/TechAreas.h"

class TIntel_Project {
public:
  TIntel_Project() = default;
  TIntel_Project(const TIntel_Project&) = delete;
  TIntel_Project& operator=(const TIntel_Project&) = delete;

  uint16_t Id = 0;
  std::string Name;
  std::string Description;
  int32_t Project_Cost = 0;
  uint8_t Effect_Type = 0;  // 1..52; 0 when the file named none we know
  int32_t Effect_Amount = 0;
  TTech_Requirements Requirements;
  std::string Group;
  // 1-based in file order at their interface (entry I at [I - 1]).
  std::vector<std::string> Source_Messages;
  std::vector<std::string> Target_Message_Titles;
  std::vector<std::string> Target_Messages;
  std::string Source_Picture;
  std::string Target_Picture;
};

extern TRule_Table<TIntel_Project> Intel_Projects;
inline int32_t Intel_Project_Count() { return Intel_Projects.Count(); }

class TIntel_Proj_Data_File_Loader : public TData_File_Loader {
public:
  // A queued project keeps its type in a word; message counts beyond this
  // are refused rather than looped over.
  static constexpr int32_t Max_Records = 65535;
  static constexpr int32_t Max_Messages = 1000;

  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;

private:
  // The "Num ... Messages" count of the record, cut to Max_Messages with an
  // error line; 0 when missing.
  int32_t Read_Message_Count(const std::string& Key);
};

// Loads data\IntelProjects.txt (mod first); shows the error lines titled
// "Intel Projects Data File Errors: " and the path and gives false when
// there are any. Records read before a problem stay loaded.
bool Load_Intel_Projects();
void Clear_Intel_Projects();
