/*
 * Holds the table of intelligence projects and rebuilds it from a rule data file.
 * Load_Intel_Projects empties the table, then passes a loader to Load_Data_File, and Read_Record
 * adds one project per accepted record. Limits on records and messages are enforced while reading,
 * and going over them is reported through the loader's error list.
 */
#include "foundation/IntelProjects.h"

#include <memory>

#include "foundation/PathSettings.h"
#include "turns/EffectExecutor.h"

TRule_Table<TIntel_Project> Intel_Projects;

// A missing key counts as 0, and a count above Max_Messages is reported and cut to that limit. A
// negative count is returned unchanged; the callers' loops start at 1 and so read nothing.
int32_t TIntel_Proj_Data_File_Loader::Read_Message_Count(const std::string& Key) {
  std::string Value;
  if (!Get_Field(Key, Value)) return 0;
  const int32_t Count = Text_To_Integer(Value);
  if (Count > Max_Messages) {
    Add_Error(Key + " of " + std::to_string(Count) + " in record " + std::to_string(Get_Record_Number()) +
              " is above the most (" + std::to_string(Max_Messages) + "): only " + std::to_string(Max_Messages) +
              " are read.");
    return Max_Messages;
  }
  return Count;
}

void TIntel_Proj_Data_File_Loader::Read_Record(int32_t Record_Number) {
  if (Record_Number > Max_Records) {
    // Only the first record past the limit adds an error, so a long file gives one line instead of
    // one per surplus record.
    if (Record_Number == Max_Records + 1)
      Add_Error("Too many records: record " + std::to_string(Record_Number) + " and later are not loaded (at most " +
                std::to_string(Max_Records) + ").");
    return;
  }
  auto Created = std::make_unique<TIntel_Project>();
  TIntel_Project& Project = *Created;
  Project.Id = static_cast<uint16_t>(Record_Number);
  Intel_Projects.Put_Last(Record_Number, std::move(Created));

  std::string Value;
  if (Get_Field("Name", Value)) Project.Name = Value;
  if (Get_Field("Description", Value)) Project.Description = Value;
  if (Get_Field("Group", Value)) Project.Group = Value;
  if (Get_Field("Cost", Value)) Project.Project_Cost = Text_To_Integer(Value);
  if (Get_Field("Type", Value)) {
    Project.Effect_Type = Find_Effect_Type(Value);
    // The project stays in the table with effect type 0 after the error is reported.
    if (Project.Effect_Type == 0) Report_Unknown_Value(Value, "Type");
  }
  const int32_t Source_Count = Read_Message_Count("Num Source Messages");
  // Absent messages leave no gap: with a count of 3 and message 2 missing, message 3 is stored at
  // index 1.
  for (int32_t N = 1; N <= Source_Count; ++N)
    if (Get_Field("Source Message " + std::to_string(N), Value)) Project.Source_Messages.push_back(Value);
  const int32_t Target_Count = Read_Message_Count("Num Target Messages");
  for (int32_t N = 1; N <= Target_Count; ++N) {
    if (Get_Field("Target Message Title " + std::to_string(N), Value)) Project.Target_Message_Titles.push_back(Value);
    if (Get_Field("Target Message " + std::to_string(N), Value)) Project.Target_Messages.push_back(Value);
  }
  if (Get_Field("Source Picture", Value)) Project.Source_Picture = Value;
  if (Get_Field("Target Picture", Value)) Project.Target_Picture = Value;
  if (Get_Field("Effect Amount", Value)) Project.Effect_Amount = Text_To_Integer(Value);
  Project.Requirements.Load(true, *this);
}

bool Load_Intel_Projects() {
  // Clearing first makes a repeated load replace the earlier projects.
  Clear_Intel_Projects();
  TIntel_Proj_Data_File_Loader Loader(
      Rule_Data_File_Path(&TPath_Settings::Get_Intel_Projects_File, "IntelProjects.txt"));
  return Load_Data_File(Loader, "Intel Projects Data File Errors: ");
}

void Clear_Intel_Projects() { Intel_Projects.Clear(); }
