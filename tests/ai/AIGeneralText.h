#pragma once
// The text of a whole "_AI_General.txt" definition for the tests of the
// definition loader and of computer empire creation.
#include <string>
#include <utility>
#include <vector>

namespace ai_test {

using TFields = std::vector<std::pair<std::string, std::string>>;

// A whole definition; Changes replace or (with an empty value) drop keys,
// Extra keys are added at the end. Without its race options, the three
// sets are left out for Extra to give.
inline std::string General_Text(const TFields& Changes = {}, const TFields& Extra = {}, bool Race_Options = true) {
  TFields Fields = {{"Name", "Velk"},
                    {"Description", "Test race"},
                    {"Empire Name", "Velk Union"},
                    {"Empire Type", "Union"},
                    {"Emperor Name", "Orl"},
                    {"Emperor Title", "Speaker"},
                    {"Biological Description", "Bio"},
                    {"Society Description", "Soc"},
                    {"General History Description", "Hist"},
                    {"Demeanor", "Calm"},
                    {"Happiness Type", "Steadfast"},
                    {"Culture", "Martial"},
                    {"Planet Type", "Ice"},
                    {"Atmosphere", "Carbon Dioxide"},
                    {"Design Name File", "Velk.txt"},
                    {"Race Opt 1 Num Characteristics", "1"},
                    {"Race Opt 1 Characteristic 1 Type", "Cunning"},
                    {"Race Opt 1 Characteristic 1 Amount", "120"},
                    {"Race Opt 1 Num Advanced Traits", "0"},
                    {"Race Opt 2 Num Characteristics", "0"},
                    {"Race Opt 2 Num Advanced Traits", "1"},
                    {"Race Opt 2 Adv Trait 1", "Swift"},
                    {"Race Opt 3 Num Characteristics", "2"},
                    {"Race Opt 3 Characteristic 1 Type", "Maintenance Aptitude"},
                    {"Race Opt 3 Characteristic 1 Amount", "130"},
                    {"Race Opt 3 Characteristic 2 Type", "Reproduction"},
                    {"Race Opt 3 Characteristic 2 Amount", "90"},
                    {"Race Opt 3 Num Advanced Traits", "2"},
                    {"Race Opt 3 Adv Trait 1", "Hardy"},
                    {"Race Opt 3 Adv Trait 2", "Swift"}};
  std::string Text = "header\n*BEGIN*\n----\n\n";
  for (const auto& Field : Fields) {
    std::string Value = Field.second;
    bool Dropped = false;
    for (const auto& Change : Changes)
      if (Change.first == Field.first) {
        Value = Change.second;
        Dropped = Value.empty();
      }
    if (!Race_Options && Field.first.rfind("Race Opt ", 0) == 0) Dropped = true;
    if (!Dropped) Text += Field.first + " := " + Value + "\n";
  }
  for (const auto& Field : Extra) Text += Field.first + " := " + Field.second + "\n";
  return Text + "\n*END*\n";
}

}  // namespace ai_test
