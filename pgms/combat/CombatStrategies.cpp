/*
 * Defines how a combat piece moves and which targets it prefers, with the names, defaults, stream
 * format and display lists for both. Movements, criteria and classes are numbered from 1, while
 * the arrays start at 0, so the accessors shift by one and answer 0, false or an empty name
 * outside the range. Both strategies start from their defaults, which a stream or the setters then
 * replace. Effective_Movement_Type turns a stored pair of movements into one that suits a given
 * piece.
 */
#include "combat/CombatStrategies.h"

#include "combat/CmbtList.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/UnitList.h"

namespace {

// The position is the number: "Don't Get Hurt" is 1 and "Ram" is 8. The Movement_ constants and
// Is_Range_Type rely on this order, and so do the bytes already written to streams.
const char* const Movement_Names[Movement_Type_Count] = {
    "Don't Get Hurt",       "Drop Troops (if carrying)", "Maximum Weapons Range", "Optimal Weapons Range",
    "Short Weapons Range",  "Point Blank",               "Board Enemy Ships",     "Ram"};

const char* const Firing_Order_Names[Firing_Order_Count] = {
    "Nearest",   "Farthest", "Largest",   "Smallest", "Most Damaged", "Least Damaged",
    "Fastest",   "Slowest",  "Strongest", "Weakest",  "Has Weapons",  "Does Not Have Weapons"};

// New classes belong at the end: the numbers are written into class orders, and Read_From_Stream
// counts on Drones being last.
const char* const Target_Class_Names[Target_Class_Count] = {
    "Bases",      "Ships",       "Carriers",          "Colony Ships",      "Fighters",
    "Satellites", "Mines",       "Planets",           "Transports",        "Bases(No Weapons)",
    "Ships(No Weapons)", "Seekers(On Us)", "Seekers(On Others)", "Drones"};

// By number these are Most Damaged, Strongest, Nearest and Largest.
const uint8_t Default_Target_Order[Target_Order_Positions] = {5, 9, 1, 3};
// Indexed by class, holding its rank: Ships have 1, Bases 2, Planets 3 and Mines 14. Each rank
// from 1 to 14 appears once, so the default order has no ties.
const uint8_t Default_Class_Priority[Target_Class_Count] = {2, 1, 5, 6, 12, 7, 14, 3, 9, 13, 4, 10, 11, 8};
// Ignores Colony Ships, Planets, Bases and Ships without weapons, and Seekers(On Others). They
// keep their rank above, which counts again once the flag is cleared.
const bool Default_Ignore_Class[Target_Class_Count] = {false, false, false, true,  false, false, false,
                                                       true,  false, true,  true,  false, true,  false};

// Taking the array by reference lets the compiler supply N, so each table is checked against its
// own length: movement 8 gives "Ram", 9 an empty string.
template <size_t N>
std::string Name_Of(const char* const (&Names)[N], int32_t Number) {
  if (Number < 1 || Number > static_cast<int32_t>(N)) return {};
  return Names[Number - 1];
}

bool Valid_Class(int32_t Target_Class) { return Target_Class >= 1 && Target_Class <= Target_Class_Count; }
bool Valid_Position(int32_t Position) { return Position >= 1 && Position <= Target_Order_Positions; }

void Append_Name(std::string& Text, const std::string& Name) {
  if (!Text.empty()) Text += ", ";
  Text += Name;
}

}  // namespace

std::string Movement_Strategy_Name(int32_t Type) { return Name_Of(Movement_Names, Type); }
std::string Firing_Order_Name(int32_t Criterion) { return Name_Of(Firing_Order_Names, Criterion); }
std::string Target_Class_Name(int32_t Target_Class) { return Name_Of(Target_Class_Names, Target_Class); }

// Piece kinds and mask bits are numbered differently: kind 3 is tested by bit 4 and kind 7 by bit
// 3, so a kind can't be used as a bit number. Kind 8 is refused whatever the mask, and a kind not
// listed is allowed.
bool Target_Mask_Allows_Kind(uint8_t Target_Mask, uint8_t Kind) {
  switch (Kind) {
    case 1: return Bit_Is_Set(Target_Mask, 1);  // ships
    case 2: return Bit_Is_Set(Target_Mask, 2);  // planets
    case 3: return Bit_Is_Set(Target_Mask, 4);  // fighters
    case 4:                                     // mines are hit as satellites
    case 5: return Bit_Is_Set(Target_Mask, 5);
    case 6: return Bit_Is_Set(Target_Mask, 6);  // drones
    case 7: return Bit_Is_Set(Target_Mask, 3);  // seekers
    case 8: return false;
    default: return true;
  }
}

// --- TMovement_Strategy ---------------------------------------------------

TMovement_Strategy::TMovement_Strategy() { Set_Defaults(); }

void TMovement_Strategy::Set_Defaults() {
  // Type 4 is "Optimal Weapons Range". With both set to it, a piece without usable weapons ends at
  // "Don't Get Hurt" in Effective_Movement_Type.
  Primary_Movement = 4;
  Fallback_Movement = 4;
}

void TMovement_Strategy::Assign(const TMovement_Strategy& Other) {
  Primary_Movement = Other.Primary_Movement;
  Fallback_Movement = Other.Fallback_Movement;
}

// Two bytes, primary first; Read_From_Stream must take them in the same order.
bool TMovement_Strategy::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Byte(Writer, Primary_Movement);
  Write_Byte(Writer, Fallback_Movement);
  return true;
}

bool TMovement_Strategy::Read_From_Stream(TStream_Reader& Reader) {
  Primary_Movement = Read_Byte(Reader);
  Fallback_Movement = Read_Byte(Reader);
  return true;
}

// --- the movement a piece follows ------------------------------------------

namespace {

constexpr uint8_t Movement_Dont_Get_Hurt = 1;
constexpr uint8_t Movement_Drop_Troops = 2;
constexpr uint8_t Movement_Board = 7;
constexpr uint8_t Movement_Ram = 8;
constexpr int32_t Cargo_Kind_Troops = 2;

// Types 3 to 6, from "Maximum Weapons Range" to "Point Blank", all need a usable weapon.
bool Is_Range_Type(uint8_t Type) { return Type >= 3 && Type <= 6; }

// Point-defense and warheads do not count: they cannot hold a range.
bool Has_Usable_Weapons(const TCombat_Piece& Piece) { return Piece.Count_Usable_Weapons(true, true) > 0; }

// The piece's object carries cargo and that cargo holds no troops.
bool Cargo_Without_Troops(const TCombat_Piece& Piece) {
  TSpace_Object* Object = Piece.Get_Object();
  const TCargo* Cargo = Object ? Object->Get_Cargo() : nullptr;
  if (!Cargo) return false;
  const TUnit_List* Units = Cargo->Get_Units();
  return !Units || Units->Get_Quantity_Of_Kind(Cargo_Kind_Troops) == 0;
}

// Without an object this answers false, so only an object with a boarding attack of 0 is turned
// away.
bool Object_Cannot_Board(const TCombat_Piece& Piece) {
  const TSpace_Object* Object = Piece.Get_Object();
  return Object && Object->Get_Boarding_Attack() == 0;
}

}  // namespace

// Tests the primary type, replaces it by the fallback if it can't be followed, then tests the
// result once more. With "Board Enemy Ships" first and "Optimal Weapons Range" as fallback, an
// armed ship that has no boarding attack gets 4; without usable weapons it gets 1.
uint8_t Effective_Movement_Type(const TMovement_Strategy& Strategy, const TCombat_Piece& Piece) {
  uint8_t Type = Strategy.Get_Primary();
  const bool Ship = Piece.Kind == Piece_Ship;
  // Each type has its own reason to fall back; for "Ram" it is a drone group without a target.
  // "Don't Get Hurt" has none.
  bool Falls_Back = false;
  if (Type == Movement_Drop_Troops) Falls_Back = !Ship || Cargo_Without_Troops(Piece);
  else if (Is_Range_Type(Type)) Falls_Back = !Has_Usable_Weapons(Piece);
  else if (Type == Movement_Board) Falls_Back = !Ship || Object_Cannot_Board(Piece);
  else if (Type == Movement_Ram) Falls_Back = Piece.Kind == Piece_Drones && Piece.Target_Id == 0;
  if (Falls_Back) Type = Strategy.Get_Fallback();

  // The type reached must still fit the piece, or it keeps out of harm.
  bool Fits = true;
  if (Type == Movement_Drop_Troops) Fits = !Cargo_Without_Troops(Piece);
  else if (Is_Range_Type(Type)) Fits = Has_Usable_Weapons(Piece);
  else if (Type == Movement_Board) Fits = !Object_Cannot_Board(Piece);
  return Fits ? Type : Movement_Dont_Get_Hurt;
}

// --- TFiring_Strategy -----------------------------------------------------

TFiring_Strategy::TFiring_Strategy() { Set_Defaults(); }

void TFiring_Strategy::Set_Defaults() {
  for (int32_t I = 0; I < Target_Order_Positions; ++I) Target_Order[I] = Default_Target_Order[I];
  Classes_First = false;
  for (int32_t I = 0; I < Target_Class_Count; ++I) {
    Class_Priority[I] = Default_Class_Priority[I];
    Ignore_Class[I] = Default_Ignore_Class[I];
  }
}

void TFiring_Strategy::Assign(const TFiring_Strategy& Other) {
  for (int32_t I = 0; I < Target_Order_Positions; ++I) Target_Order[I] = Other.Target_Order[I];
  Classes_First = Other.Classes_First;
  for (int32_t I = 0; I < Target_Class_Count; ++I) {
    Class_Priority[I] = Other.Class_Priority[I];
    Ignore_Class[I] = Other.Ignore_Class[I];
  }
}

// The flag comes first, then the criteria, then a priority and an ignore flag for each class in
// turn. Reading depends on this interleaving.
bool TFiring_Strategy::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Boolean(Writer, Classes_First);
  for (int32_t I = 0; I < Target_Order_Positions; ++I) Write_Byte(Writer, Target_Order[I]);
  for (int32_t I = 0; I < Target_Class_Count; ++I) {
    Write_Byte(Writer, Class_Priority[I]);
    Write_Boolean(Writer, Ignore_Class[I]);
  }
  return true;
}

bool TFiring_Strategy::Read_From_Stream(TStream_Reader& Reader) {
  Classes_First = Read_Boolean(Reader);
  for (int32_t I = 0; I < Target_Order_Positions; ++I) Target_Order[I] = Read_Byte(Reader);
  // Drones became a class of their own in 1.51.
  const int32_t Classes = File_Version_At_Least("1.51") ? Target_Class_Count : Target_Class_Count - 1;
  // An older file holds 13 pairs; reading a 14th would swallow the data that follows. Drones then
  // keep what the object already held, priority 8 and not ignored in a newly made one.
  for (int32_t I = 0; I < Classes; ++I) {
    Class_Priority[I] = Read_Byte(Reader);
    Ignore_Class[I] = Read_Boolean(Reader);
  }
  return true;
}

// Outside the positions the answer is 0, the same as for a position with no criterion.
uint8_t TFiring_Strategy::Get_Order(int32_t Position) const {
  return Valid_Position(Position) ? Target_Order[Position - 1] : 0;
}

void TFiring_Strategy::Set_Order(int32_t Position, uint8_t Criterion) {
  if (Valid_Position(Position)) Target_Order[Position - 1] = Criterion;
}

uint8_t TFiring_Strategy::Get_Class_Priority(int32_t Target_Class) const {
  return Valid_Class(Target_Class) ? Class_Priority[Target_Class - 1] : 0;
}

void TFiring_Strategy::Set_Class_Priority(int32_t Target_Class, uint8_t Priority) {
  if (Valid_Class(Target_Class)) Class_Priority[Target_Class - 1] = Priority;
}

// A number outside the classes counts as not ignored.
bool TFiring_Strategy::Get_Ignore_Class(int32_t Target_Class) const {
  return Valid_Class(Target_Class) && Ignore_Class[Target_Class - 1];
}

void TFiring_Strategy::Set_Ignore_Class(int32_t Target_Class, bool Ignore) {
  if (Valid_Class(Target_Class)) Ignore_Class[Target_Class - 1] = Ignore;
}

// The defaults read "Most Damaged, Strongest, Nearest, Largest"; positions holding 0 leave no gap
// or stray comma.
std::string TFiring_Strategy::Get_Order_Text() const {
  std::string Text;
  for (int32_t I = 0; I < Target_Order_Positions; ++I)
    if (Target_Order[I] != 0) Append_Name(Text, Firing_Order_Name(Target_Order[I]));
  return Text;
}

// Goes through the ranks and looks for the classes holding each one. Classes sharing a rank appear
// in class order, and a rank outside 1 to 14 is not shown. The defaults begin "Ships, Bases,
// Planets, Ships(No Weapons)".
std::string TFiring_Strategy::Get_Class_Order_Text() const {
  std::string Text;
  for (int32_t Priority = 1; Priority <= Target_Class_Count; ++Priority)
    for (int32_t Class = 1; Class <= Target_Class_Count; ++Class)
      if (Class_Priority[Class - 1] == Priority) Append_Name(Text, Target_Class_Name(Class));
  return Text;
}

// Both lists are filled in step, so the class number for a name is found at the same place in
// Classes.
void TFiring_Strategy::Fill_Class_List(std::vector<std::string>& Names, TWordList& Classes) const {
  Names.clear();
  Classes.Clear();
  for (int32_t Priority = 1; Priority <= Target_Class_Count; ++Priority)
    for (int32_t Class = 1; Class <= Target_Class_Count; ++Class)
      if (Class_Priority[Class - 1] == Priority) {
        Names.push_back(Target_Class_Name(Class));
        Classes.Add(static_cast<uint16_t>(Class));
      }
}

// The reverse of Fill_Class_List, working from the numbers alone: 2, 1, 8 gives Ships rank 1,
// Bases 2 and Planets 3. A class missing from the list keeps its old rank, and invalid numbers are
// ignored by Set_Class_Priority.
void TFiring_Strategy::Set_Class_Order(const std::vector<std::string>&, const TWordList& Classes) {
  for (int32_t Entry = 1; Entry <= Classes.Count(); ++Entry)
    Set_Class_Priority(Classes.Get(Entry), static_cast<uint8_t>(Entry));
}
