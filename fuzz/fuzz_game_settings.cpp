// Any bytes as settings.txt: the load must end in settings or error lines,
// never in a crash, a hang or a table sized by a wild count; the rules that
// read the loaded settings must cope with whatever was loaded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TGame_Settings Settings;
  TGame_Settings_Loader Loader("settings.txt", Settings);
  Loader.Load_From_Text(std::string(reinterpret_cast<const char*>(Data), Size));
  std::vector<std::string> Lines;
  for (int32_t Population : {-1, 0, 100, 2147483647}) {
    Settings.Population_Production_Percent(Population);
    Settings.Population_SY_Rate_Percent(Population);
    Settings.Population_Modifier_Text(Population, Lines);
  }
  for (int32_t Mood = 0; Mood <= 7; ++Mood) Settings.Happiness_Modifier_Text(Mood, Lines);
  return 0;
}
