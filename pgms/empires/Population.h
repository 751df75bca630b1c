#pragma once
// The people of a colony or of a cargo: a short list of races (the player
// number of the empire whose race it is) with an amount each, in millions.
//
// Besides counting, mass, removal, moving people between populations, the
// race picture and the stream form, it answers the colony's questions:
// growth, majority race, ground defenders, breathing and race names.
#include <cstdint>
#include <string>

#include "foundation/Lists.h"

class TCanvas;
class TControl;
class TStream_Writer;
class TStream_Reader;

// A merge into an existing race entry never holds more than this.
inline constexpr int32_t Max_Merged_Population = 60000;

class TPopulation {
public:
  TPopulation() = default;
  TPopulation(const TPopulation&) = delete;
  TPopulation& operator=(const TPopulation&) = delete;

  // --- counting and access (positions 1..Get_Race_Count) ---
  int32_t Get_Race_Count() const { return Amounts.Count(); }
  // Sum of every amount, held within 32 bits.
  int32_t Get_Total() const;
  // Position outside 1..count raises the list's EListError.
  int32_t Get_Amount(int32_t Position) const { return Amounts.Get(Position); }
  uint8_t Get_Race(int32_t Position) const { return Races.Get(static_cast<uint16_t>(Position)); }
  // Sum of the amounts of the race's entries.
  int32_t Get_Race_Amount(uint8_t Race) const;
  // The race of the first entry with the largest amount; 0 when empty or no
  // amount is above 0.
  uint8_t Get_Majority_Race() const;
  // Total x "Population Mass", held within 32 bits.
  int32_t Get_Mass() const;
  // The entry's amount x "Population Mass".
  int32_t Get_Entry_Mass(int32_t Position) const;
  std::string Get_Entry_Mass_Text(int32_t Position) const;
  // "Population", or the race name of the entry's empire, capitalised as
  // the player reads it, + " Population".
  std::string Get_Entry_Name(int32_t Position) const;
  // Ground defenders: the sum of amount div "Defending Units Per Population"
  // (0 when that setting is 0 or less), held within a word.
  uint16_t Get_Defender_Count() const;
  // False when empty; otherwise every entry of an existing empire's race
  // can breathe the atmosphere.
  bool Can_All_Breathe(uint8_t Atmosphere) const;
  bool Shares_Race_With(const TPopulation& Other) const;

  // --- changes ---
  // Nothing for an amount of 0 or less. Merges into the last entry of the
  // race (the sum held at Max_Merged_Population), else appends a new entry
  // with the amount as given.
  void Add(uint8_t Race, int32_t Amount);
  void Clear();
  // Drops entries whose amount is exactly 0.
  void Remove_Empty();
  // Nothing outside 1..count. Less than the entry's amount reduces it;
  // otherwise the entry goes.
  void Remove_At(int32_t Position, int32_t Amount);
  // Takes the amount from the entries in order, then drops emptied entries.
  void Remove_Amount(int32_t Amount);
  // Reproduction: each entry in order grows by its amount x Rate rounded
  // (at least 1 when Rate is above 0), taken from Room while it lasts.
  void Grow(int32_t Room, double Rate);
  // Adds Amount (cut to what Limit leaves above the total) to every entry
  // of the race; nothing when empty, for race 0 or at the limit.
  void Add_To_Race(int32_t Amount, int32_t Limit, uint8_t Race);
  // Shares Amount over the races by their part of the starting total, each
  // share checked against Limit as it is added.
  void Add_Proportionally(int32_t Amount, int32_t Limit);
  // Moves people from Source into this population: at most Amount, capped
  // by Limit when Limit is not 0; with Keep_One one person stays in the
  // source. Position above 0 takes from that source entry only, otherwise
  // from the entries in order. True when anyone moved.
  bool Transfer_From(TPopulation& Source, int32_t Limit, int32_t Amount, int32_t Position, bool Keep_One);
  // Entries copied one by one, unchanged.
  void Assign(const TPopulation& Other);

  // --- display ---
  // The race picture of the entry at (X, Y), with the amount written at its
  // bottom right corner when Show_Amount is set.
  void Draw_Race(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, int32_t Position, bool Show_Amount) const;
  // The race report of the entry's race, as Current_Player sees it.
  void Show_Race_Report(TControl* Owner_Control, int32_t Position) const;

  // --- stream ---
  // Count (word), then per entry race (byte) and amount (integer).
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // Amounts are words in files before "0.65". Entries go through Add, so
  // empty entries vanish and repeated races merge. A race above the last
  // empire number fails the read (EReadError); the population changes only
  // when the whole record was read.
  bool Read_From_Stream(TStream_Reader& Reader);

private:
  int64_t Get_Wide_Total() const;
  void Delete_Entry(int32_t Position);

  TbyteList Races;
  TLongintList Amounts;
};
