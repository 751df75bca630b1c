/*
 * Computes empire scores and decides whether the victory conditions are met. A score merges two
 * sources, colony statistics gathered over the systems and vehicle counts gathered over the space
 * objects; the single-empire and the many-empire paths both end in Fill_Score_Record, so they
 * share one formula. The victory checks compute scores afresh through Score_Of. The conditions
 * live in one shared instance, which Can_See_Score and the save and load code reach through
 * Victory_Conditions().
 */
#include "empires/VictoryConditions.h"

#include <algorithm>

#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireResearch.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Rounding.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"

namespace {

// A living empire of the game.
const TEmpire* Living_Empire(int32_t Player) {
  const TEmpire* Empire = Is_Empire_In_Play(Player) ? Empires().Get(Player) : nullptr;
  return Empire && !Empire->Eliminated ? Empire : nullptr;
}

// Computes the whole record again on each call, object walk included, so a loop that compares
// empires in pairs pays for it per pair.
int32_t Score_Of(uint8_t Player) {
  Score_Record Record;
  Compute_Empire_Score(Player, Record);
  return Record.Score;
}

}  // namespace

void Clear_Score_Record(Score_Record& Record) { Record = Score_Record{}; }

void Copy_Score_Record(const Score_Record& Source, Score_Record& Destination) { Destination = Source; }

namespace {

// The record of an empire from its statistics and its vehicles: units by
// kind, and objects by hull number (one past the last hull: no hull).
void Fill_Score_Record(uint8_t Player, const TColony_Statistics& Statistics, const TVehicle_Type_Counts& Unit_Counts,
                       const TWordList& Sizes, Score_Record& Record) {
  Clear_Score_Record(Record);
  TEmpire* Empire = Empires().Get(Player);

  int64_t Tech_Levels = 0;
  // Without an empire object the research parts stay 0, while statistics and vehicles still score.
  if (Empire)
    for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area) Tech_Levels += Empire->Research->Get_Tech_Level(Area);

  int64_t Units = 0;
  for (int32_t Type = 1; Type <= Vehicle_Type_Count; ++Type)
    Units += int64_t{Statistics.Cargo_Unit_Counts[static_cast<size_t>(Type)]} + Unit_Counts[static_cast<size_t>(Type)];

  int64_t Score = 0;
  int64_t Ships = 0;
  int64_t Bases = 0;
  // Stops at the last hull, so the no-hull entry behind it adds neither to the score nor to ships
  // or bases. The second bound keeps a shorter list from being read past its end.
  for (int32_t V = 1; V <= Vehicle_Size_Count() && V <= Sizes.Count(); ++V) {
    const TVehicle_Size& Size = Vehicle_Sizes[V];
    const int64_t N = Sizes.Get(V);
    (Size.Size_Requirements.Uses_Engines ? Ships : Bases) += N;
    // Three vehicles of a hull with tonnage 200 add 3 * 10 * 200 = 6000 points.
    Score += N * 10 * Size.Tonnage;
  }
  for (size_t Kind = 1; Kind <= 5; ++Kind) Score += Statistics.Production[Kind];
  if (Empire) {
    // 12 levels in total add 2400 points; finishing all research adds a flat 50000 on top.
    Score += int64_t{200} * Empire->Research->Get_Total_Levels();
    if (Empire->Research->Is_All_Researched()) Score += 50000;
  }

  Record.Player = Player;
  Record.Date = Game_Date;
  Record.Score = Clamp_To_Int32(Score);
  Record.Resources = Clamp_To_Int32(int64_t{Statistics.Production[1]} + Statistics.Production[2] +
                                    Statistics.Production[3]);
  Record.Research_Points = Statistics.Production[4];
  Record.Intelligence_Points = Statistics.Production[5];
  Record.Tech_Levels = Clamp_To_Int32(Tech_Levels);
  Record.Systems = Statistics.System_Count;
  Record.Planets = Statistics.Colony_Count;
  Record.Population = Statistics.Population;
  Record.Units = Clamp_To_Int32(Units);
  Record.Ships = Clamp_To_Int32(Ships);
  Record.Bases = Clamp_To_Int32(Bases);
}

}  // namespace

void Compute_Empire_Score(uint8_t Player, Score_Record& Record) {
  TColony_Statistics Statistics;
  Get_Empire_Statistics(System_List(), Player, false, Statistics);
  TVehicle_Type_Counts Unit_Counts{};
  TWordList Sizes;
  Space_Object_List().Count_Empire_Vehicles(Player, Unit_Counts, Sizes);
  Fill_Score_Record(Player, Statistics, Unit_Counts, Sizes, Record);
}

TScore_Vehicle_Tally::TScore_Vehicle_Tally(const std::array<bool, Max_Empires + 1>& Wanted)
    : Wanted(Wanted), Size_Count(Vehicle_Size_Count()) {
  // Only wanted empires get a list. Add tests Wanted before it touches one, so the others may stay
  // empty.
  for (int32_t P = 1; P <= Max_Empires; ++P)
    if (Wanted[static_cast<size_t>(P)]) Sizes[static_cast<size_t>(P)].Init_Zeros(Size_Count + 1);
}

void TScore_Vehicle_Tally::Add(TSpace_Object& Object) { Add(Object, Object.Get_Owner()); }

void TScore_Vehicle_Tally::Add(TSpace_Object& Object, uint8_t Owner) {
  // The range test must come first, because Owner indexes Wanted directly.
  if (Owner < 1 || Owner > Max_Empires || !Wanted[Owner] || Object.Is_Mothballed()) return;
  Add_To_Vehicle_Counts(Object, Size_Count, Unit_Counts[Owner], Sizes[Owner]);
}

// Expects the tally to have seen every object already. The wanted set comes from the tally itself,
// so statistics and vehicle counts cover the same empires.
void Compute_Empire_Scores(const TScore_Vehicle_Tally& Tally, std::array<Score_Record, Max_Empires + 1>& Records) {
  std::array<TColony_Statistics, Max_Empires + 1> Statistics;
  Get_Empires_Statistics(System_List(), Tally.Wanted, Statistics);
  for (uint8_t P = 1; P <= Max_Empires; ++P)
    if (Tally.Wanted[P]) Fill_Score_Record(P, Statistics[P], Tally.Unit_Counts[P], Tally.Sizes[P], Records[P]);
}

void Compute_Empire_Scores(const std::array<bool, Max_Empires + 1>& Wanted,
                           std::array<Score_Record, Max_Empires + 1>& Records) {
  // The vehicles of every wanted empire from one walk over the objects,
  // counted as Count_Empire_Vehicles counts one empire's, and the colonies'
  // figures from one walk over the systems.
  TScore_Vehicle_Tally Tally(Wanted);
  for (TSpace_Object* Each : Space_Object_List().Objects()) Tally.Add(*Each);
  Compute_Empire_Scores(Tally, Records);
}

bool Score_Exceeds_Others_By_Percent(uint8_t Player, uint32_t Percent) {
  const double Own = Score_Of(Player);
  for (int32_t Other = 1; Other <= Empire_Count; ++Other) {
    if (Other == Player || !Living_Empire(Other)) continue;
    // With Percent 150 and a rival at 1000 the player needs 1500: exactly 1500 passes, 1499 fails.
    if (Own < static_cast<double>(Percent) / 100 * Score_Of(static_cast<uint8_t>(Other))) return false;
  }
  return true;
}

bool Can_See_Score(uint8_t Viewer, uint8_t Other) {
  const TEmpire* Seen = Empires().Get(Other);
  // Comes before the game-over test, so an eliminated empire's score stays hidden even after the
  // game has ended.
  if (!Seen || Seen->Eliminated) return false;
  if (Victory_Conditions().Game_Over) return true;
  switch (Game_Options().Score_Display) {
    case 1: return Viewer == Other;
    case 2: {
      if (Viewer == Other) return true;
      // The treaty is looked up from the viewer's side; a viewer without an empire object sees no
      // other score here.
      const TEmpire* Own = Empires().Get(Viewer);
      return Own && Own->Politics->Has_Treaty(Other);
    }
    case 3: return true;
    default: return false;
  }
}

// --- victory conditions ---------------------------------------------------------------------

void TVictory_Conditions::Set_Defaults() {
  // The constructor calls this after the field initialisers have run, so the values given here are
  // the ones that last.
  Score_On = false;
  Score_Value = 100000;
  Date_On = false;
  Date_Value = 100;
  Ratio_On = false;
  Ratio_Percent = 150;
  Tech_On = false;
  Tech_Percent = 10;
  Peace_On = false;
  Peace_Turns = 20;
  Peace_Counter = 0;
  Delay_On = false;
  Delay_Turns = 50;
  Game_Over = false;
}

// Evaluates the enabled conditions without stopping at the first success, because the peace block
// has to count whenever the delay has passed. Calling this twice in one turn would count two turns
// of peace. The answer is only returned; Game_Over is left untouched.
bool TVictory_Conditions::Check_Victory() {
  const int64_t Date = Game_Date;
  // Delay_Turns 50 blocks victory until the date reaches 24050. Returning here also makes the
  // peace counter stand still meanwhile.
  if (Delay_On && Date < int64_t{Delay_Turns} + 24000) return false;
  bool Result = false;
  if (Score_On)
    for (int32_t P = 1; P <= Empire_Count; ++P)
      if (Living_Empire(P) && Score_Of(static_cast<uint8_t>(P)) >= Score_Value) Result = true;
  if (Date_On && Date >= int64_t{Date_Value} + 24000) Result = true;
  if (Ratio_On)
    for (int32_t P = 1; P <= Empire_Count; ++P)
      if (Living_Empire(P) && Score_Exceeds_Others_By_Percent(static_cast<uint8_t>(P), Ratio_Percent)) Result = true;
  // With 305 levels to reach and Tech_Percent 10 the threshold is 30.5, so 30 levels fall short
  // and 31 suffice.
  if (Tech_On)
    for (int32_t P = 1; P <= Empire_Count; ++P)
      if (const TEmpire* Empire = Living_Empire(P))
        if (Empire->Research->Get_Total_Levels() >=
            static_cast<double>(Empire->Research->Get_Max_Total_Levels()) * Tech_Percent / 100)
          Result = true;
  if (Peace_On) {
    // Counts first and lets a pair without a treaty reset the counter below, so Peace_Turns 20
    // takes 20 peaceful checks in a row. The guard keeps the counter from overflowing.
    if (Peace_Counter < INT32_MAX) ++Peace_Counter;
    for (int32_t I = 1; I <= Empire_Count; ++I) {
      const TEmpire* First = Living_Empire(I);
      if (!First) continue;
      for (int32_t J = 1; J <= Empire_Count; ++J)
        if (J != I && Living_Empire(J) && First->Politics->Get_Treaty(J) <= Treaty_None) Peace_Counter = 0;
    }
    if (Peace_Counter >= Peace_Turns) Result = true;
  }
  return Result;
}

bool TVictory_Conditions::Write_To_Stream(TStream_Writer& Writer) const {
  // Saves the shared instance, whichever object the call is made on. Field order and widths must
  // match Read_From_Stream, or later fields load from the wrong bytes.
  const TVictory_Conditions& V = Victory_Conditions();
  Write_Boolean(Writer, V.Score_On);
  Write_Integer(Writer, V.Score_Value);
  Write_Boolean(Writer, V.Date_On);
  Write_Longint(Writer, V.Date_Value);
  Write_Boolean(Writer, V.Ratio_On);
  Write_Cardinal(Writer, V.Ratio_Percent);
  Write_Boolean(Writer, V.Tech_On);
  Write_Word(Writer, V.Tech_Percent);
  Write_Boolean(Writer, V.Peace_On);
  Write_Longint(Writer, V.Peace_Turns);
  Write_Longint(Writer, V.Peace_Counter);
  Write_Boolean(Writer, V.Delay_On);
  Write_Longint(Writer, V.Delay_Turns);
  Write_Boolean(Writer, V.Game_Over);
  return true;
}

bool TVictory_Conditions::Read_From_Stream(TStream_Reader& Reader) {
  // Read whole before anything changes: a short stream leaves the game's conditions as they were.
  TVictory_Conditions Read;
  Read.Score_On = Read_Boolean(Reader);
  Read.Score_Value = Read_Integer(Reader);
  Read.Date_On = Read_Boolean(Reader);
  Read.Date_Value = Read_Longint(Reader);
  Read.Ratio_On = Read_Boolean(Reader);
  Read.Ratio_Percent = Read_Cardinal(Reader);
  Read.Tech_On = Read_Boolean(Reader);
  Read.Tech_Percent = Read_Word(Reader);
  Read.Peace_On = Read_Boolean(Reader);
  Read.Peace_Turns = Read_Longint(Reader);
  Read.Peace_Counter = Read_Longint(Reader);
  Read.Delay_On = Read_Boolean(Reader);
  Read.Delay_Turns = Read_Longint(Reader);
  Read.Game_Over = Read_Boolean(Reader);
  // Copied field by field because assignment is deleted; a new field must be added here as well as
  // to the reads, the writes and Set_Defaults.
  TVictory_Conditions& V = Victory_Conditions();
  V.Score_On = Read.Score_On;
  V.Score_Value = Read.Score_Value;
  V.Date_On = Read.Date_On;
  V.Date_Value = Read.Date_Value;
  V.Ratio_On = Read.Ratio_On;
  V.Ratio_Percent = Read.Ratio_Percent;
  V.Tech_On = Read.Tech_On;
  V.Tech_Percent = Read.Tech_Percent;
  V.Peace_On = Read.Peace_On;
  V.Peace_Turns = Read.Peace_Turns;
  V.Peace_Counter = Read.Peace_Counter;
  V.Delay_On = Read.Delay_On;
  V.Delay_Turns = Read.Delay_Turns;
  V.Game_Over = Read.Game_Over;
  return true;
}

TVictory_Conditions& Victory_Conditions() {
  static TVictory_Conditions Conditions;
  return Conditions;
}

void Reset_Victory_Conditions() { Victory_Conditions().Set_Defaults(); }
