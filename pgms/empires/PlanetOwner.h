#pragma once
// The colony on an owned planet: who owns it, its people and their mood, a
// plague, cloaking, the cargo stored on the planet, the facilities, the
// construction queue, enemy ground troops that have landed, the colony's
// own orders and the homeworld and minister flags. It also computes the
// figures the turn, the reports and the computer players read: production,
// storage, construction rate, reproduction, capacities and defence.
//
// The planet object creates, owns and frees its colony record; a planet
// without one is uncolonised. The record keeps a plain pointer back to its
// planet and never frees it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "empires/FacilityStorageList.h"
#include "empires/Population.h"
#include "foundation/Abilities.h"
#include "foundation/Globals.h"
#include "foundation/LinkTable.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/UnitList.h"

class TEmpire;
class TPlanet_Owner;
class TConstruction_Queue;
class TStream_Writer;
class TStream_Reader;

// Moods 1..6 derived from the anger.
enum : uint8_t {
  Mood_Rioting = 1,
  Mood_Angry = 2,
  Mood_Unhappy = 3,
  Mood_Indifferent = 4,
  Mood_Happy = 5,
  Mood_Jubilant = 6,
};

// Production kinds: 1..3 the resources, 4 research points, 5 intelligence points.
inline constexpr int32_t Production_Kind_Count = 5;
// The anger a new colony starts with and Reset_Anger returns to.
inline constexpr uint8_t Starting_Anger = 25;
// A homeworld's anger never goes above this.
inline constexpr uint8_t Homeworld_Anger_Limit = 80;
// The counter toward an atmosphere conversion stops here.
inline constexpr uint8_t Atmosphere_Turns_Limit = 200;

// What a colony has: the abilities of its facilities, then the planet's own
// list. The flattened list (every named query) holds the facilities alone;
// callers that want the planet's own abilities too ask the planet's list.
class TPlanet_Owner_Abilities : public TAbilities_Base {
public:
  explicit TPlanet_Owner_Abilities(TPlanet_Owner* Colony);
  int32_t Get_Count() const override;
  void Get_Ability(int32_t N, TAbility_Record& Record) const override;
  void Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const override;

private:
  const TAbilities_Inherent* Planet_List() const;
  TPlanet_Owner* Colony;
};

class TPlanet_Owner {
public:
  // Creates the owned parts over Planet (not owned).
  explicit TPlanet_Owner(TSpace_Object* Planet);
  ~TPlanet_Owner();
  TPlanet_Owner(const TPlanet_Owner&) = delete;
  TPlanet_Owner& operator=(const TPlanet_Owner&) = delete;

  // --- set-up and plain access ---
  void Set_Up_Colony(uint8_t New_Owner, int32_t Amount, const std::string& Type_Name, bool Is_Homeworld);
  void Set_Owner(uint8_t Player) { Owner = Player; }
  void Set_Colony_Type(const std::string& Type_Name) { Colony_Type = Type_Name; }
  void Set_Minister_Control(bool Flag) { Minister_Control = Flag; }
  void Reset_Anger() { Anger = Starting_Anger; }
  void Clear_Plague() { Plague_Level = 0; }
  TEmpire* Get_Owner_Empire() const;
  uint16_t Get_Planet_Id() const;
  TSpace_Object* Get_Planet() const { return Planet; }
  bool Has_Construction_Queue() const { return Construction_Queue != nullptr; }
  bool Has_Facility_List() const { return Facilities != nullptr; }
  int32_t Get_Facility_Count() const;
  int32_t Get_Max_Facilities() const;
  int32_t Get_Max_Population() const;
  // May be negative.
  int32_t Get_Free_Facility_Slots() const;
  // 0 when full or over.
  int32_t Get_Free_Population_Room() const;
  bool Has_Supply_Generation() const;
  bool Has_Spaceport() const;
  bool Has_Spaceport_Access() const;
  bool Get_Minister_Control() const;
  std::string Get_Population_Text() const;
  std::string Get_Facilities_Text() const;
  std::string Get_Mood_Text(bool Parenthesised) const;
  std::string Get_Plague_Level_Text() const;

  // --- derived figures ---
  uint8_t Get_Mood() const;
  uint8_t Get_Mood_Production_Percent() const;
  int32_t Get_Production(int32_t Kind, bool Without_Solar) const;
  // Get_Production of kinds 1..5 into Amounts [1..5]; what does not depend
  // on the kind (mood, population, stars, enemies present) is asked once.
  void Get_Productions(bool Without_Solar, std::array<int32_t, Production_Kind_Count + 1>& Amounts) const;
  int32_t Get_Total_Resource_Production(bool Without_Solar) const;
  int32_t Get_Resource_Storage(int32_t Kind) const;
  // The same, with every ability figure read from Listed: Abilities itself,
  // or a list taken of it while the colony does not change, so that all the
  // figures of a colony cost one walk over its facilities.
  void Get_Productions(bool Without_Solar, std::array<int32_t, Production_Kind_Count + 1>& Amounts,
                       const TAbilities_Base& Listed) const;
  int32_t Get_Resource_Storage(int32_t Kind, const TAbilities_Base& Listed) const;
  TResource_Amounts Get_Construction_Rate() const;
  int32_t Get_Reproduction_Rate() const;
  double Get_Defense_Strength(bool Units_Only) const;
  int32_t Get_To_Hit_Offense() const;
  bool Has_Weapons_Always_Hit() const;
  bool Has_Enemies_Present() const;

  // --- changes ---
  void Change_Anger(int32_t Delta);
  void Set_Maximum_Anger();
  void Grow_Population();
  void Raise_Plague_Level(uint8_t Level);
  void Cure_Plague(uint8_t Curing_Player, bool Report);
  void Convert_Atmosphere(int32_t Turns_Needed, uint16_t Sector_Type);
  void Cloak();
  void Decloak();
  void Update_Detection_Levels();
  void Update_Derived();
  // A null list clears the landed units.
  void Add_Invading_Units(const TUnit_List* Units, uint8_t Player, uint16_t Defenders);
  void Clear_Units();
  void Set_Defender_Count(uint16_t Count) { Defender_Count = Count; }

  // --- sensors ---
  uint8_t Get_Detection_Level(uint8_t Kind) const;
  uint8_t Get_Concealment_Level(uint8_t Kind, bool Potential) const;
  bool Can_Cloak() const;
  bool Is_Cloaked() const { return Cloaked; }

  // --- copy and stream ---
  // Nothing for a null Other; the planet link stays.
  void Assign(const TPlanet_Owner* Other);
  bool Write_To_Stream(TStream_Writer& Writer, bool Partial) const;
  bool Read_From_Stream(TStream_Reader& Reader, bool Partial);

  // --- fields ---
  TSpace_Object* const Planet;
  uint8_t Owner = 0;
  std::string Colony_Type;
  std::unique_ptr<TPopulation> Population;
  uint8_t Anger = Starting_Anger;
  uint8_t Plague_Level = 0;
  bool Cloaked = false;
  uint8_t Atmosphere_Turns = 0;
  std::unique_ptr<TCargo> Cargo;
  std::unique_ptr<TFacility_Storage_List> Facilities;
  std::unique_ptr<TConstruction_Queue> Construction_Queue;
  std::unique_ptr<TUnit_List> Invading_Units;
  uint8_t Invading_Player = 0;
  uint16_t Defender_Count = 0;
  std::unique_ptr<TOrders_List> Orders;
  bool Homeworld = false;
  bool Minister_Control = false;
  TSensor_Levels Detection_Levels{};    // [1..5]
  TSensor_Levels Concealment_Levels{};  // [1..5]
  std::unique_ptr<TPlanet_Owner_Abilities> Abilities;

private:
  // The owner's race has "Population Emotionless".
  bool Is_Emotionless() const;
  int32_t Population_Total() const;
  // The figures of the production formula that do not depend on the kind.
  struct TProduction_Terms {
    int64_t Mood_And_Population = 0;  // the mood and population percents' share of the sum
    int64_t Stars = 0;                // stars of the system, when solar generation counts
    bool Blocked = false;             // rioting, empty or under enemy guns
  };
  TProduction_Terms Get_Production_Terms(bool Without_Solar) const;
  int32_t Production_Of(int32_t Kind, bool Without_Solar, const TProduction_Terms& Terms,
                        const TAbilities_Base& Listed) const;
};

// The word of a mood 1..6; empty for another value.
std::string Get_Mood_Name(uint8_t Mood);
