#pragma once
// Fills the star systems of a freshly placed galaxy. For each system the
// creator takes a system type (foundation/SystemTypes.h), places each of
// its object slots in a sector, picks a natural sector type that fits the
// slot, creates the star, planet, asteroid field or storm with its name,
// resource values and random stellar ability, and then one warp point for
// every link the galaxy creator chose. A second pass, once all systems
// exist, points every warp point at its partner's sector. One creator
// serves every system of a galaxy; stellar manipulation uses its natural
// sector lists and its warp-point placement too.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Lists.h"

class TSpace_Object;
class TSystem;
class TSystem_Type;

// The natural sector types of one stellar kind, in data-file order.
struct TNatural_Sector_List {
  static constexpr int32_t Max_Entries = 2000;
  int32_t Count = 0;
  std::array<uint16_t, Max_Entries + 1> Types{};  // [1..Count]
};

class TSystem_Creator {
public:
  // Links the creator may hold per system.
  static constexpr int32_t Max_Links = 10;

  // Builds the natural sector lists from the loaded sector types.
  TSystem_Creator();
  ~TSystem_Creator();
  TSystem_Creator(const TSystem_Creator&) = delete;
  TSystem_Creator& operator=(const TSystem_Creator&) = delete;

  void Set_System(uint8_t System_Number);
  // Clears the ten link slots and their sectors; N is held in 0..10.
  void Set_Link_Count(int32_t N);
  // Stores the destination of link K when K is 1..count.
  void Set_Link(int32_t K, uint8_t Destination);

  // Builds the selected system from system type Type_Number: its abilities,
  // type texts and flags, the objects of its slots, then its warp points.
  void Create_System(int32_t Type_Number);
  // Second pass: every warp point of the selected system takes the sector
  // of its partner in the destination system (170 when there is none).
  void Finish_System();

  // For kind 1..7; an empty list for any other kind.
  const TNatural_Sector_List& Get_Natural_Sector_List(int32_t Kind) const;
  // A random natural sector type of the kind matching every non-zero filter
  // (for planets and asteroids Size is a planet size number); when none
  // matches, one of the kind with the filters dropped; 0 when the kind has
  // no natural type at all.
  uint16_t Pick_Sector_Type(uint8_t Kind, uint8_t Size, uint8_t Atmosphere, uint8_t Surface, uint8_t Age,
                            uint8_t Color, uint8_t Luminosity) const;
  // The first natural warp-point type that is not unusual; else the first
  // of the list; 0 when there is none.
  uint16_t Get_Standard_Warp_Point_Type() const;
  // The border sector of System facing Destination (see the .cpp for the
  // shift that keeps two warp points apart). With warp points anywhere, a
  // free sector up to four sectors inward.
  uint8_t Choose_Warp_Point_Sector(uint8_t System, uint8_t Destination) const;

  // What the last Create_System placed (for tests and stellar manipulation).
  uint8_t Get_Slot_Sector(int32_t Slot) const;
  const std::string& Get_Slot_Name(int32_t Slot) const;
  uint8_t Get_Link_Sector(int32_t K) const;

private:
  void Build_Natural_Sector_Lists();
  TSystem& Current() const;
  void Create_Objects(const TSystem_Type& Type);
  void Create_Warp_Points();
  uint8_t Get_Position(const std::string& Position);
  uint8_t Position_Ring(int32_t Ring);
  uint8_t Position_Circle(int32_t Radius) const;
  void Create_Planet(uint8_t Sector, uint8_t Kind, int32_t Slot, uint16_t Sector_Type);
  void Create_Star_Object(TSpace_Object& Star, uint8_t Sector, int32_t Slot, uint16_t Sector_Type,
                          const std::string& Name);
  void Create_Storm(uint8_t Sector, int32_t Slot, uint16_t Sector_Type);
  void Create_Warp_Point(uint8_t Sector, uint16_t Sector_Type, uint8_t Destination, uint8_t Destination_Sector);
  // Appends the drawn ability of stellar ability type Ability_Type; true
  // when one was added.
  bool Apply_Stellar_Ability(TSpace_Object& Object, int32_t Ability_Type, bool Drop_Ruins) const;
  std::string Planet_Name(uint8_t Sector, uint8_t Kind, int32_t Slot);

  uint8_t System_Number = 0;
  int32_t System_Type_Number = 0;
  std::array<TNatural_Sector_List, 8> Natural_Sector_Lists;  // [1..7]
  std::array<uint8_t, Max_Links + 1> Links{};                // [1..10] destination systems
  std::array<uint8_t, Max_Links + 1> Link_Sectors{};         // [1..10]
  int32_t Link_Count = 0;
  std::array<bool, 169> Occupied_Sectors{};
  int32_t Object_Count = 0;
  std::vector<uint8_t> Slot_Sectors;      // [1..Object_Count]
  std::vector<std::string> Slot_Names;    // [1..Object_Count]
  int32_t Planet_Counter = 0;
  int32_t Belt_Counter = 0;
};
