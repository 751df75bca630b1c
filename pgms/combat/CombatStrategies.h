#pragma once
// The two parts of a stratagem that combat follows: how a computer-controlled
// piece moves (TMovement_Strategy) and which targets it prefers
// (TFiring_Strategy), with the names of movement types, targeting criteria
// and target classes, and the test of a weapon's target mask against a
// piece kind.
//
// Both parts live inside their stratagem (foundation/Stratagems.h), which
// creates, copies, saves and frees them; their stream forms are part of
// every saved game.
//
// The setters store any number they are given; a number outside its table
// only has an empty name and decides nothing. Positions (1..4) and classes
// (1..14) outside their range are ignored by the setters and read as 0 or
// false by the getters.
#include <cstdint>
#include <string>
#include <vector>

class TStream_Writer;
class TStream_Reader;
class TWordList;
class TCombat_Piece;

inline constexpr int32_t Movement_Type_Count = 8;
inline constexpr int32_t Firing_Order_Count = 12;
inline constexpr int32_t Target_Class_Count = 14;
inline constexpr int32_t Target_Order_Positions = 4;

// Movement types 1..8: "Don't Get Hurt" ... "Ram"; other numbers give "".
std::string Movement_Strategy_Name(int32_t Type);
// Targeting criteria 1..12: "Nearest" ... "Does Not Have Weapons"; other numbers give "".
std::string Firing_Order_Name(int32_t Criterion);
// Target classes 1..14: "Bases" ... "Drones"; other numbers give "".
std::string Target_Class_Name(int32_t Target_Class);

// Whether a weapon with these target flags (bit 0 ships, 1 planets,
// 2 seekers, 3 fighters, 4 satellites, 5 drones) may affect a piece of the
// kind (1 ship, 2 planet, 3 fighters, 4 mines, 5 satellites, 6 drones,
// 7 seeker, 8 ownerless object). Mines count as satellites; an ownerless
// object is never a target; any other kind is not restricted.
bool Target_Mask_Allows_Kind(uint8_t Target_Mask, uint8_t Kind);

class TMovement_Strategy {
public:
  TMovement_Strategy();  // both types 4, "Optimal Weapons Range"
  TMovement_Strategy(const TMovement_Strategy&) = delete;
  TMovement_Strategy& operator=(const TMovement_Strategy&) = delete;

  void Set_Defaults();
  void Assign(const TMovement_Strategy& Other);

  // Primary then fallback, one byte each.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  bool Read_From_Stream(TStream_Reader& Reader);

  uint8_t Get_Primary() const { return Primary_Movement; }
  uint8_t Get_Fallback() const { return Fallback_Movement; }
  void Set_Primary(uint8_t Type) { Primary_Movement = Type; }
  void Set_Fallback(uint8_t Type) { Fallback_Movement = Type; }
  std::string Get_Primary_Name() const { return Movement_Strategy_Name(Primary_Movement); }
  std::string Get_Fallback_Name() const { return Movement_Strategy_Name(Fallback_Movement); }

private:
  uint8_t Primary_Movement = 4;
  uint8_t Fallback_Movement = 4;
};

// The movement type the piece follows now: the primary when it applies to
// the piece, else the fallback, and "Don't Get Hurt" (1) when that does not
// apply either. Dropping troops needs a ship whose cargo, if any, holds
// troops; the range types need usable weapons other than point-defense and
// warheads; boarding needs a ship able to board; ramming needs a target for
// a drone group.
uint8_t Effective_Movement_Type(const TMovement_Strategy& Strategy, const TCombat_Piece& Piece);

class TFiring_Strategy {
public:
  TFiring_Strategy();
  TFiring_Strategy(const TFiring_Strategy&) = delete;
  TFiring_Strategy& operator=(const TFiring_Strategy&) = delete;

  // Orders 5, 9, 1, 3; criteria first; priorities and ignored classes as the
  // class table has them.
  void Set_Defaults();
  void Assign(const TFiring_Strategy& Other);

  // The classes-first flag, the four orders, then per class 1..14 its
  // priority and its ignore flag. Files older than "1.51" hold classes
  // 1..13 only; class 14 then keeps what it had.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  bool Read_From_Stream(TStream_Reader& Reader);

  uint8_t Get_Order(int32_t Position) const;
  void Set_Order(int32_t Position, uint8_t Criterion);
  bool Get_Classes_First() const { return Classes_First; }
  void Set_Classes_First(bool Value) { Classes_First = Value; }
  uint8_t Get_Class_Priority(int32_t Target_Class) const;
  void Set_Class_Priority(int32_t Target_Class, uint8_t Priority);
  bool Get_Ignore_Class(int32_t Target_Class) const;
  void Set_Ignore_Class(int32_t Target_Class, bool Ignore);

  // Names of the non-zero criteria in positions 1..4, joined by ", ".
  std::string Get_Order_Text() const;
  // For priority 1..14 in turn, the names of the classes of that priority in
  // class order, joined by ", "; classes of other priorities are left out.
  std::string Get_Class_Order_Text() const;
  // The same classes in the same order: names into Names, numbers into
  // Classes, both emptied first.
  void Fill_Class_List(std::vector<std::string>& Names, TWordList& Classes) const;
  // The class at entry a of Classes (1-based) gets priority a. Names is the
  // list shown beside it and is not read.
  void Set_Class_Order(const std::vector<std::string>& Names, const TWordList& Classes);

private:
  uint8_t Target_Order[Target_Order_Positions] = {};
  bool Classes_First = false;
  uint8_t Class_Priority[Target_Class_Count] = {};
  bool Ignore_Class[Target_Class_Count] = {};
};
