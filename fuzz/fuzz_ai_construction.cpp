// Any bytes as a computer player's empire definition or one of its four
// construction scripts (the first byte picks which): the load ends in
// records or error lines, and walking what was loaded the way the ministers
// do (entries 1..count against each list's own length) stays in bounds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ai/AIConstructionScripts.h"
#include "ai/AIEmpireScripts.h"
#include "foundation/Cultures.h"
#include "foundation/GameOptions.h"
#include "foundation/PlanetSizes.h"
#include "foundation/RacialTraits.h"

namespace {

// Each input empties the five global script stores, fills one of them through its loader and then
// has all five read back by Query_Everything. The rule data the loaders can look names up in is
// made once and kept for the whole process. What the walk reads is added up and stored here; the
// store is volatile, so the compiler cannot drop it as unused.
volatile int64_t Sink;

// A few names for the readers to find.
void Make_Rule_Data() {
  // The rule lists are global and outlive an input, so without this flag every input would append
  // the same names again and the lists would grow through the run.
  static bool Made = false;
  if (Made) return;
  Made = true;
  for (const char* Name : {"Martial", "Scholarly"}) {
    auto Culture = std::make_unique<TCulture_Settings>();
    Culture->Name = Name;
    Cultures.Put_Last(Cultures.Count() + 1, std::move(Culture));
  }
  for (const char* Name : {"Hardy", "Swift"}) {
    auto Trait = std::make_unique<TRacial_Trait>();
    Trait->Name = Name;
    Racial_Traits.Put_Last(Racial_Traits.Count() + 1, std::move(Trait));
  }
  for (const char* Name : {"Small", "Large"}) {
    auto Size = std::make_unique<TPlanet_Size>();
    Size->Name = Name;
    Size->Physical_Type = 1;
    Planet_Sizes.Put_Last(Planet_Sizes.Count() + 1, std::move(Size));
  }
}

int64_t Walk(const TWordList& List, int32_t Count) {
  int64_t Sum = 0;
  // Count comes from the loaded script and may differ from the list's length, so both limit the
  // walk: a Count of 5 over a list of 3 reads entries 1 to 3. A Count of 0 reads nothing and gives
  // 0.
  for (int32_t I = 1; I <= Count && I <= List.Count(); ++I) Sum += List.Get(I);
  return Sum;
}

void Query_Everything() {
  int64_t Sum = 0;
  if (const TAI_Empire_Settings* S = AI_Empire_Settings()) {
    for (uint8_t Points = 1; Points <= 4; ++Points) {
      // The getters take no points argument, so the global option is set before each round; it
      // keeps the value 4 after the loop. Each list may be null and is then left out.
      Game_Options().New_Player_Racial_Points = Points;
      if (const TWordList* Types = S->Get_Characteristic_Types()) Sum += Walk(*Types, Types->Count());
      if (const TWordList* Amounts = S->Get_Characteristic_Amounts()) Sum += Walk(*Amounts, Amounts->Count());
      if (const TWordList* Traits = S->Get_Advanced_Traits()) Sum += Walk(*Traits, Traits->Count());
    }
    Sum += S->Culture_Number + S->Planet_Type + S->Atmosphere;
  }
  for (int32_t I = 1; I <= AI_Construction_Vehicles_Count(); ++I) {
    const TAI_Construction_Vehicles& V = *AI_Construction_Vehicles(I);
    for (int32_t State = 0; State <= 11; ++State) Sum += V.Matches_AI_State(State);
    Sum += Walk(V.Entry_Types, V.Entry_Count) + Walk(V.Entry_Planets_Per_Item, V.Entry_Count) +
           Walk(V.Entry_Must_Have, V.Entry_Count);
    // The names are a vector counted from 0, unlike the word lists counted from 1, so E stops
    // below both the size and the entry count.
    for (size_t E = 0; E < V.Entry_Names.size() && E < V.Entry_Count; ++E) Sum += V.Entry_Names[E].size();
  }
  for (int32_t I = 1; I <= AI_Construction_Units_Count(); ++I) {
    const TAI_Construction_Units& U = *AI_Construction_Units(I);
    Sum += Find_AI_Construction_Units(U, "Homeworld") + Walk(U.Entry_Max_Tonnage, U.Entry_Count);
  }
  for (int32_t I = 1; I <= AI_Construction_Facilities_Count(); ++I) {
    const TAI_Construction_Facilities& F = *AI_Construction_Facilities(I);
    Sum += F.Matches_AI_State(4) + F.Queue_Colony_Type + Walk(F.Entry_Abilities, F.Entry_Count);
    // The same two limits as in Walk: the script's count and the list's own length.
    for (int32_t E = 1; E <= F.Entry_Count && E <= F.Entry_Amounts.Count(); ++E) Sum += F.Entry_Amounts.Get(E);
  }
  for (int32_t I = 1; I <= AI_Planet_Types_Count(); ++I)
    Sum += AI_Planet_Types(I)->Matches_AI_State(1) + AI_Planet_Types(I)->Min_Planet_Size;
  Sink = Sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  Make_Rule_Data();
  // The first byte only chooses the loader. An input of one byte leaves an empty text, which is
  // still loaded.
  const std::string Text(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  // All five stores are emptied, not just the one about to be filled; otherwise records of an
  // earlier input would be walked too, and a failure could not be repeated from its input alone.
  Clear_AI_Empire_Settings();
  Clear_AI_Construction_Vehicles();
  Clear_AI_Construction_Units();
  Clear_AI_Construction_Facilities();
  Clear_AI_Planet_Types();
  // The remainder picks the loader: a first byte of 7 gives 2, the units script, and a remainder
  // of 4 falls to the default, the planet types.
  switch (Data[0] % 5) {
    case 0: {
      TAI_Empire_Settings_Loader Loader("general.txt");
      Loader.Load_From_Text(Text);
      break;
    }
    case 1: {
      TAI_Construction_Vehicles_Loader Loader("vehicles.txt");
      Loader.Load_From_Text(Text);
      break;
    }
    case 2: {
      TAI_Construction_Units_Loader Loader("units.txt");
      Loader.Load_From_Text(Text);
      break;
    }
    case 3: {
      TAI_Construction_Facilities_Loader Loader("facilities.txt");
      Loader.Load_From_Text(Text);
      break;
    }
    default: {
      TAI_Planet_Types_Loader Loader("planettypes.txt");
      Loader.Load_From_Text(Text);
      break;
    }
  }
  // The walk follows every load, whether it ended in records or in error lines, so partly filled
  // records are read as well.
  Query_Everything();
  return 0;
}
