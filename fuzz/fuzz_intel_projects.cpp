// Any bytes as an intelligence projects file, read after a fixed tech area:
// the load ends in records or error lines, whatever the counts say, and
// every project read answers its queries in bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/IntelProjects.h"
#include "foundation/TechAreas.h"
#include "turns/EffectExecutor.h"

namespace {

volatile int64_t Sink;

const char* const Tech_Text = "Tech areas.\n*BEGIN*\n----\n\nName := Covert Operations\nGroup := G\nDescription := D\n"
                              "Maximum Level := 5\nLevel Cost := 100\nStart Level := 0\nRaise Level := 0\n"
                              "Racial Area := 0\nUnique Area := 0\nCan Be Removed := FALSE\nNumber of Tech Req := 0\n\n"
                              "*END*\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TGame_Tech_Data_File_Loader Tech("techarea.txt");
  Tech.Load_From_Text(Tech_Text);
  TIntel_Proj_Data_File_Loader Loader("intelprojects.txt");
  Loader.Load_From_Text(std::string(reinterpret_cast<const char*>(Data), Size));
  int64_t Sum = static_cast<int64_t>(Loader.Get_Errors().size());
  for (int32_t I = 1; I <= Intel_Project_Count(); ++I) {
    const TIntel_Project& Project = Intel_Projects[I];
    Sum += Project.Requirements.Get_Total_Level() + Effect_Target_Kind(Project.Effect_Type);
    Sum += static_cast<int64_t>(Effect_Type_Name(Project.Effect_Type).size() + Project.Source_Messages.size() +
                                Project.Target_Message_Titles.size() + Project.Target_Messages.size());
  }
  Sink = Sum;
  // Each input starts from empty tables, so a crash reproduces from its file.
  Clear_Intel_Projects();
  Clear_Tech_Areas();
  return 0;
}
