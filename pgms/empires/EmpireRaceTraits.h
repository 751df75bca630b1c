#pragma once
// An empire's race: 15 characteristics (percentages around 100), the racial
// traits it has and its culture. Together they make the race's effects;
// the rest of the game asks this record for the amount of an effect kind
// (a racial trait type), never for the characteristics themselves.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TEmpire;
class TStream_Writer;
class TStream_Reader;

inline constexpr int32_t Racial_Characteristic_Count = 15;

class TEmpire_Race_Traits {
public:
  explicit TEmpire_Race_Traits(TEmpire* Owner);
  TEmpire_Race_Traits(const TEmpire_Race_Traits&) = delete;
  TEmpire_Race_Traits& operator=(const TEmpire_Race_Traits&) = delete;

  // Culture, every trait flag and every characteristic.
  void Assign(const TEmpire_Race_Traits& Source);
  // Word culture, one boolean per trait of the loaded table, 15 cardinals.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  bool Read_From_Stream(TStream_Reader& Reader);

  // --- record (characteristics 1..15, traits 1..number loaded) ---
  void Set_Characteristic(int32_t N, int32_t Percent);
  // 100 outside 1..15.
  int32_t Get_Characteristic(int32_t N) const;
  void Add_Trait(int32_t Trait);
  void Remove_Trait(int32_t Trait);
  bool Has_Trait(int32_t Trait) const;
  uint16_t Get_Culture() const { return Culture; }
  void Set_Culture(uint16_t Value) { Culture = Value; }
  TEmpire* Get_Owner() const { return Owner; }
  int32_t Get_Trait_Flag_Count() const { return static_cast<int32_t>(Chosen_Traits.size()) - 1; }

  // --- effects ---
  // Chosen traits of the kind (Value 1 or Value 2 by the selector),
  // characteristics feeding the kind, and the culture's modifiers.
  int32_t Get_Effect_Amount(int32_t Kind, int32_t Selector) const;
  bool Has_Trait_Effect(int32_t Kind) const;

  int32_t Get_Reproduction_Percent() const;
  int32_t Get_SY_Rate_Percent() const;
  int32_t Get_Repair_Percent() const;
  int32_t Get_Political_Savvy_Percent() const;
  int32_t Get_Tolerance_Percent() const;
  int32_t Get_Ship_Attack_Percent() const;
  int32_t Get_Ship_Defense_Percent() const;
  int32_t Get_Supply_Cost_Percent() const;
  int32_t Get_Luck_Percent() const;
  int32_t Get_Happiness_Percent() const;
  int32_t Get_Planet_Storage_Percent() const;
  int32_t Get_Planetary_SY_Rate_Percent() const;
  // 100 less the maintenance effect (the effect lowers costs).
  int32_t Get_Maintenance_Percent() const;
  // Resource kind 1..5 (minerals, organics, radioactives, research,
  // intelligence); 100 for another kind.
  int32_t Get_Production_Percent(int32_t Resource_Kind) const;
  // Resource kind 1..3; 100 for another kind.
  int32_t Get_Storage_Percent(int32_t Resource_Kind) const;
  int32_t Get_Speed_Bonus() const;
  int32_t Get_Ship_Bonus() const;
  int32_t Get_Troop_Bonus() const;

  bool Can_Get_Plague() const;
  bool Needs_Spaceports() const;
  bool Has_Galaxy_Seen() const;
  bool Is_Emotionless() const;
  bool Has_Tech_Area_Trait(int32_t Area) const;
  // The last racial trait (chosen or not) of the tech-area type for the
  // area, 0 when none.
  static int32_t Find_Tech_Area_Trait(int32_t Area);

  // --- setup and display ---
  // Racial points the characteristics cost (negative when they give back).
  int32_t Get_Points_Spent() const;
  int32_t Get_Traits_Cost() const;
  std::string Get_Level_Text(int32_t N) const;
  static std::string Get_Characteristic_Name(int32_t N);
  // The effect kind a characteristic feeds, 0 outside 1..15.
  static int32_t Get_Characteristic_Effect_Kind(int32_t N);
  // "+10% to Research"; empty outside 1..15.
  std::string Get_Effect_Text(int32_t N) const;
  // Append the lines of the planet (ship) report; give how many.
  int32_t List_Planet_Effects(std::vector<std::string>& Lines) const;
  int32_t List_Ship_Effects(std::vector<std::string>& Lines) const;

private:
  int32_t Percent_Of(int32_t Kind) const { return 100 + Get_Effect_Amount(Kind, 1); }
  int32_t List_Effects(std::vector<std::string>& Lines, bool Planets) const;

  TEmpire* Owner;
  // Index 1..number of racial traits loaded at creation (entry 0 unused).
  std::vector<bool> Chosen_Traits;
  std::array<int32_t, Racial_Characteristic_Count + 1> Characteristics;
  uint16_t Culture = 0;
};
