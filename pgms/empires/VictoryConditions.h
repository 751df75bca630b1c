#pragma once
// An empire's score with its parts, who may see whose score, and the
// game's victory conditions with the game-over flag they set.
#include <array>
#include <cstdint>

#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject.h"

class TStream_Writer;
class TStream_Reader;
class TSpace_Object;

// The parts of one empire's score (the score screen's columns).
struct Score_Record {
  uint8_t Player = 0;
  int32_t Date = 0;
  int32_t Score = 0;
  int32_t Resources = 0;            // minerals + organics + radioactives produced a turn
  int32_t Research_Points = 0;
  int32_t Intelligence_Points = 0;
  int32_t Tech_Levels = 0;
  int32_t Systems = 0;              // systems with a colony of the empire
  int32_t Planets = 0;              // colonies
  int32_t Population = 0;
  int32_t Units = 0;
  int32_t Ships = 0;                // vehicles whose hull uses engines
  int32_t Bases = 0;                // the others
};

void Clear_Score_Record(Score_Record& Record);
void Copy_Score_Record(const Score_Record& Source, Score_Record& Destination);
void Compute_Empire_Score(uint8_t Player, Score_Record& Record);
// The records of the empires P with Wanted [P], as Compute_Empire_Score
// gives each, with one walk over the objects for all; the other records are
// left alone.
void Compute_Empire_Scores(const std::array<bool, Max_Empires + 1>& Wanted,
                           std::array<Score_Record, Max_Empires + 1>& Records);
// The vehicles of the wanted empires as their scores count them, added
// object by object: a walk over the objects that has other work to do can
// count them on the way.
class TScore_Vehicle_Tally {
public:
  explicit TScore_Vehicle_Tally(const std::array<bool, Max_Empires + 1>& Wanted);
  // Counts the object when a wanted empire owns it and it is not mothballed.
  void Add(TSpace_Object& Object);
  // The same for a walk that has asked the owner already.
  void Add(TSpace_Object& Object, uint8_t Owner);

  std::array<bool, Max_Empires + 1> Wanted;
  std::array<TVehicle_Type_Counts, Max_Empires + 1> Unit_Counts{};
  std::array<TWordList, Max_Empires + 1> Sizes;

private:
  int32_t Size_Count;
};
// The records of the tally's wanted empires from its counts of every object
// and one walk over the systems.
void Compute_Empire_Scores(const TScore_Vehicle_Tally& Tally, std::array<Score_Record, Max_Empires + 1>& Records);
// The player's score is at least Percent / 100 of every other living
// empire's score (true when there is none).
bool Score_Exceeds_Others_By_Percent(uint8_t Player, uint32_t Percent);
bool Can_See_Score(uint8_t Viewer, uint8_t Other);

class TVictory_Conditions {
public:
  TVictory_Conditions() { Set_Defaults(); }
  TVictory_Conditions(const TVictory_Conditions&) = delete;
  TVictory_Conditions& operator=(const TVictory_Conditions&) = delete;

  void Set_Defaults();
  // Any enabled condition that holds (once the delay has passed); moves the
  // peace counter.
  bool Check_Victory();
  // The stream operations work on the game's one instance.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  bool Read_From_Stream(TStream_Reader& Reader);

  bool Score_On = false;
  int32_t Score_Value = 100000;
  bool Date_On = false;
  int32_t Date_Value = 100;
  bool Ratio_On = false;
  uint32_t Ratio_Percent = 150;
  bool Tech_On = false;
  uint16_t Tech_Percent = 10;
  bool Peace_On = false;
  int32_t Peace_Turns = 20;
  int32_t Peace_Counter = 0;
  bool Delay_On = false;
  int32_t Delay_Turns = 50;
  bool Game_Over = false;
};

TVictory_Conditions& Victory_Conditions();
// Defaults for a new game (and tests).
void Reset_Victory_Conditions();
