#pragma once
// The people of a colony or of a cargo: a short list of races (the player
// number of the empire whose race it is) with an amount each, in millions.
//
// This is the part the cargo needs: counting, mass, removal, moving people
// between populations, the race picture and the stream form. The colony's
// questions (growth, majority race, ground defenders, breathing, race
// names) come with the colonies.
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
  // Total x "Population Mass".
  int32_t Get_Mass() const;
  // The entry's amount x "Population Mass".
  int32_t Get_Entry_Mass(int32_t Position) const;
  std::string Get_Entry_Mass_Text(int32_t Position) const;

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
  void Delete_Entry(int32_t Position);

  TbyteList Races;
  TLongintList Amounts;
};
