#pragma once
// Builds a new galaxy (a "quadrant") from the game options and the galaxy
// tables: how many systems, where they lie on the galaxy grid (by the
// quadrant type's placement style), which are linked by warp points, and
// then every system's contents through TSystem_Creator. The result is a
// function of the global random generator alone: seeding it first
// reproduces the galaxy byte for byte.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TQuadrant_Type;

// Frees the current system list and registry and creates a new galaxy in
// them, showing progress through the interface hooks.
void Create_Galaxy();

// Clears every part of the game in play (the globals, the game options, the
// registry, the systems, the empires, the pending events, the victory
// conditions and the designs) and seeds the random generator: a new game
// made from here in code (options, empires, Create_Galaxy, placement)
// follows from Seed alone.
void Start_Fresh_World(uint32_t Seed);

class TQuadrant_Creator {
public:
  static constexpr int32_t Max_Links_Per_System = 10;
  // The placement grid: columns 1..67, rows 1..46.
  static constexpr int32_t Grid_Columns = 67;
  static constexpr int32_t Grid_Rows = 46;

  TQuadrant_Creator();
  // Frees the system, stellar ability and quadrant type tables: they live
  // only while a creator exists.
  ~TQuadrant_Creator();
  TQuadrant_Creator(const TQuadrant_Creator&) = delete;
  TQuadrant_Creator& operator=(const TQuadrant_Creator&) = delete;

  // The whole creation.
  void Create_Quadrant();

  // --- the steps, in the order Create_Quadrant runs them -------------------
  void Set_Quadrant_Type();
  // Draws the count from the quadrant size and creates that many named,
  // unplaced systems. Held in 0..255, what the system list can number.
  void Choose_System_Count();
  void Place_Systems();
  void Create_Warp_Links();
  // Fills every system; Each_System is called after each system of each
  // of the two passes (the progress gauge).
  void Create_Systems(const std::function<void()>& Each_System = {});

  // --- state, for tests ---------------------------------------------------------
  int32_t Get_Target_Count() const { return Target_Count; }
  int32_t Get_Link_Count(int32_t System) const;
  // Link K (1..10) of the system; 0 when empty.
  uint8_t Get_Link(int32_t System, int32_t K) const;
  bool Are_Linked(int32_t A, int32_t B) const;

private:
  const TQuadrant_Type* Quadrant() const;
  void Pick_Position(int32_t System, int32_t& Column, int32_t& Row);
  bool Too_Close(int32_t Column, int32_t Row, int32_t Last) const;
  void Add_Link(int32_t A, int32_t B);
  void Try_Links(int32_t J, const std::vector<int32_t>& Candidates);
  void Connect_All();
  void Spread_Reached(std::vector<uint8_t>& State) const;
  bool Link_To_Nearest_Reached(int32_t System, const std::vector<uint8_t>& State);
  int32_t Distance_Between(int32_t A, int32_t B) const;
  int32_t Choose_System_Type() const;
  void Size_Link_Tables();

  int32_t Target_Count = 0;
  int32_t Quadrant_Type_Number = 0;
  int32_t Try_Counter = 0;
  uint8_t Placing_System = 0;
  uint8_t Placed_Count = 0;
  int32_t Extra_Distance = 0;
  // Per system number 0..size - 1, ten slots [1..10] of linked systems.
  std::vector<std::array<uint8_t, Max_Links_Per_System + 1>> Link_Table;
  std::vector<int32_t> Link_Counts;
  // Rounded grid distances between placed systems, built for the links.
  std::vector<int32_t> Distances;
};
