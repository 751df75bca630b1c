/*
 * Reads three rule files into global tables and draws weighted random entries from them. Each
 * loader's Read_Record runs per record, puts a new object into its table at the record number and
 * then fills it from key and value fields. System types refer to stellar ability types by number,
 * so the ability types are loaded first; quadrant types refer to system types by name, which is
 * matched only when Pick_System_Type draws one. Numbering starts at 1 throughout, leaving 0 free
 * for "none" or "any". Positions stay as text in the object slots and are turned into rings or
 * grid cells by the parse functions.
 */
#include "foundation/SystemTypes.h"

#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/SectorTypes.h"
#include "galaxy/StellarObjects.h"

TRule_Table<TSystem_Type> System_Types;
TRule_Table<TStellar_Object_Ability_Type> Stellar_Ability_Types;
TRule_Table<TQuadrant_Type> Quadrant_Types;

namespace {

// Indexed directly by the Placement_ constants 1..5, so the order must follow them; the first slot
// only fills index 0.
const char* const Placement_Names[] = {"", "Random", "Clusters", "Spiral", "Diffuse", "Grid"};

// A whole number, or Fallback for any other text.
int32_t Integer_Or(const std::string& Text, int32_t Fallback) {
  // Catching the conversion error here lets a caller choose what a bad number means: the position
  // parser passes 0, the validity check passes -1.
  try {
    return Text_To_Integer(Trim_Blanks(Text));
  } catch (const EConvert_Error&) {
    return Fallback;
  }
}

// The text after "Coord " split at its first comma; false without a comma.
bool Split_Coord(const std::string& Text, std::string& X, std::string& Y) {
  // The length test keeps substr from throwing on a text shorter than the prefix. Only the length
  // of the prefix counts, its letters are not compared; "Coord 3,5" leaves "3,5", split into "3"
  // and "5".
  const std::string Rest = Text.size() > 6 ? Text.substr(6) : std::string();
  const size_t Comma = Rest.find(',');
  if (Comma == std::string::npos) return false;
  X = Rest.substr(0, Comma);
  Y = Rest.substr(Comma + 1);
  return true;
}

int32_t Clamp_Grid(int32_t Value) { return Value < 0 ? 0 : Value > 12 ? 12 : Value; }

// A count that sizes a table: 0..Most, else an "Unknown value" line and 0.
int32_t Read_Count(TData_File_Loader& Loader, const std::string& Key, int32_t Most) {
  // The bound is tested before anyone allocates by the result, so a huge or negative number in a
  // file cannot size a table. Text that is no number is not caught here, and the conversion error
  // passes on to the caller.
  std::string Value;
  if (!Loader.Get_Field(Key, Value)) return 0;
  const int32_t Count = Text_To_Integer(Value);
  if (Count < 0 || Count > Most) {
    Loader.Report_Unknown_Value(Value, Key);
    return 0;
  }
  return Count;
}

}  // namespace

// --- stellar ability types ---------------------------------------------------------

void TStellar_Object_Ability_Type::Set_Possible_Count(int32_t N) {
  // One slot more than the count is allocated so that entries can be indexed 1..N directly, with
  // slot 0 unused. Because assign replaces the whole contents, calling this again drops chances
  // and abilities already stored.
  Possible_Count = N < 0 ? 0 : N;
  Chances.assign(static_cast<size_t>(Possible_Count) + 1, 0);
  Possible_Abilities.assign(static_cast<size_t>(Possible_Count) + 1, TAbility_Record{});
}

int32_t TStellar_Object_Ability_Type::Get_Chance(int32_t N) const {
  if (N < 1 || N > Possible_Count) throw ERule_Table_Error(N);
  return Chances[static_cast<size_t>(N)];
}

const TAbility_Record& TStellar_Object_Ability_Type::Get_Possible_Ability(int32_t N) const {
  if (N < 1 || N > Possible_Count) throw ERule_Table_Error(N);
  return Possible_Abilities[static_cast<size_t>(N)];
}

// An ability owns the draws above the sum of the chances before it, up to and including that sum
// plus its own. With chances 300 and 500, draws 1..300 give 1, 301..800 give 2 and 801..1000 give
// 0. A chance of 0 has an empty band and is not picked.
int32_t TStellar_Object_Ability_Type::Pick_Ability() const {
  const int32_t Draw = Random_Range(1, 1000);
  // 64 bits wide, because many large chances from a file could overflow a 32-bit sum.
  int64_t Sum = 0;
  for (int32_t N = 1; N <= Possible_Count; ++N) {
    const int32_t Chance = Chances[static_cast<size_t>(N)];
    if (Sum < Draw && Draw <= Sum + Chance) return N;
    Sum += Chance;
  }
  return 0;
}

// The first of several equal names wins, whereas Pick_System_Type takes the last.
int32_t Find_Stellar_Ability_Type(const std::string& Name) {
  for (int32_t N = 1; N <= Stellar_Ability_Types.Count(); ++N)
    if (Stellar_Ability_Types[N].Name == Name) return N;
  return 0;
}

// --- quadrant types ------------------------------------------------------------------

void TQuadrant_Type::Set_Weighted_Type_Count(int32_t N) {
  // Slot 0 is again a filler, and existing entries are discarded. Call this before the two
  // setters, which ignore numbers beyond the current count.
  Weighted_Type_Count = N < 0 ? 0 : N;
  System_Type_Entries.assign(static_cast<size_t>(Weighted_Type_Count) + 1, TQuadrant_System_Type_Information{});
}

void TQuadrant_Type::Set_System_Type_Name(int32_t N, const std::string& Name) {
  if (N >= 1 && N <= Weighted_Type_Count) System_Type_Entries[static_cast<size_t>(N)].System_Type_Name = Name;
}

void TQuadrant_Type::Set_System_Type_Chance(int32_t N, double Chance) {
  if (N >= 1 && N <= Weighted_Type_Count) System_Type_Entries[static_cast<size_t>(N)].Chance = Chance;
}

const TQuadrant_System_Type_Information& TQuadrant_Type::Get_Entry(int32_t N) const {
  // Reading outside 1..count throws, while the setters silently skip such a number.
  if (N < 1 || N > Weighted_Type_Count) throw ERule_Table_Error(N);
  return System_Type_Entries[static_cast<size_t>(N)];
}

int32_t Get_System_Placement(const std::string& Text) {
  // The loop starts at 1 to pass over the filler slot. An unknown style becomes Random without an
  // error line, also when a file is being loaded.
  for (int32_t Placement = Placement_Random; Placement <= Placement_Grid; ++Placement)
    if (Text == Placement_Names[Placement]) return Placement;
  return Placement_Random;
}

std::string Get_System_Placement_Name(int32_t Placement) {
  if (Placement < Placement_Random || Placement > Placement_Grid) return "";
  return Placement_Names[Placement];
}

// Walks the entries' percentages as adjoining bands until one holds the target. With chances 30
// and 70, draws 1..299 fall to entry 1 and 300..999 to entry 2; draw 1000 lies just past 100 and
// wraps round to entry 1, so the shares are exactly 300 and 700 in a thousand.
int32_t Pick_System_Type(const TQuadrant_Type& Quadrant_Type) {
  const int32_t Draw = Random_Range(1, 1000);
  // Turns the draw into percent. The small addition keeps the target off the band edges, which lie
  // on tenths for chances read from the file, so rounding errors in the running sum cannot move a
  // draw into the neighbouring band.
  const double Target = Draw / 10.0 + 0.0001;
  double Sum = 0;
  int32_t Chosen = 0;
  const int32_t Count = Quadrant_Type.Weighted_Type_Count;
  // Chances adding up to less than 100 percent wrap round to the first
  // entries again; the walk is bounded so all-zero chances choose nothing.
  for (int32_t Step = 0, Entry = 1; Count > 0 && Step < 1001; ++Step) {
    // Chances of 20 and 30 show the wrap: a draw of 600 gives 60.0001, passes the bands ending at
    // 20 and 50, and lands in entry 1's second band, 50 to 70. The limit of 1001 steps is just
    // enough for a single entry of 0.1 percent to reach the highest target.
    const double Chance = Quadrant_Type.System_Type_Entries[static_cast<size_t>(Entry)].Chance;
    if (Target > Sum && Target <= Sum + Chance) {
      Chosen = Entry;
      break;
    }
    Sum += Chance;
    Entry = Entry == Count ? 1 : Entry + 1;
  }
  // The fallback number 1 is returned without checking that the table holds any system type, so
  // callers need a loaded table.
  if (Chosen == 0) return 1;
  const std::string& Name = Quadrant_Type.System_Type_Entries[static_cast<size_t>(Chosen)].System_Type_Name;
  int32_t Result = 1;
  // There is no early exit, so the last system type with the drawn name wins when names repeat.
  for (int32_t N = 1; N <= System_Types.Count(); ++N)
    if (System_Types[N].Name == Name) Result = N;
  return Result;
}

// --- positions -------------------------------------------------------------------------

int32_t Parse_Ring_Position(const std::string& Text) {
  if (Text == "Any") return 0;
  // The length test protects the read of the sixth character below.
  if (Text.compare(0, 4, "Ring") != 0 || Text.size() < 6) return 0;
  const char Digit = Text[5];
  return Digit >= '0' && Digit <= '9' ? Digit - '0' : 0;
}

int32_t Parse_Coord_Position(const std::string& Text) {
  std::string X;
  std::string Y;
  if (!Split_Coord(Text, X, Y)) return 0;
  // Cells are numbered row by row on the 13 x 13 grid, 0..168. "Coord 3,5" gives 3 + 13 * 5 = 68,
  // and "Coord 20,2" is held at column 12 and gives 12 + 26 = 38.
  return Clamp_Grid(Integer_Or(X, 0)) + 13 * Clamp_Grid(Integer_Or(Y, 0));
}

bool Is_Valid_Coord_Position(const std::string& Text) {
  std::string X;
  std::string Y;
  if (!Split_Coord(Text, X, Y)) return false;
  // A fallback of -1 makes text that is no number fail the range test; with 0, as in
  // Parse_Coord_Position, it would pass as a valid cell.
  const int32_t Column = Integer_Or(X, -1);
  const int32_t Row = Integer_Or(Y, -1);
  return Column >= 0 && Column <= 12 && Row >= 0 && Row <= 12;
}

// --- loaders --------------------------------------------------------------------------------

uint8_t TSystem_Type_Data_File_Loader::Read_Named(const std::string& Key, std::string (*Name_Of)(int32_t),
                                                  int32_t Last, bool Any_Allowed) {
  // Compares the value with the name of each code in turn, so one routine serves every list that
  // has a function from code to name. Last must stay within 255, since the code is returned as a
  // byte.
  std::string Value;
  if (!Get_Field(Key, Value)) return 0;
  if (Any_Allowed && Value == "Any") return 0;
  for (int32_t Code = 1; Code <= Last; ++Code)
    if (Value == Name_Of(Code)) return static_cast<uint8_t>(Code);
  Report_Unknown_Value(Value, Key);
  return 0;
}

int32_t TSystem_Type_Data_File_Loader::Read_Stellar_Ability_Type(const std::string& Key) {
  std::string Value;
  if (!Get_Field(Key, Value)) return 0;
  // Without loaded stellar ability types the names cannot be checked.
  if (Stellar_Ability_Types.Count() == 0) return 0;
  // The name is turned into a table number at load time, so the number is good only for the
  // ability table loaded at that moment.
  const int32_t Number = Find_Stellar_Ability_Type(Value);
  if (Number == 0) Report_Unknown_Value(Value, Key);
  return Number;
}

// Only reports: the caller has already stored the text, and it stays in the slot even when an
// error line is written. A position with neither word in it is accepted as it stands.
void TSystem_Type_Data_File_Loader::Check_Position(const std::string& Key, const std::string& Position) {
  // A ring past the grid or a coordinate off it would place an object
  // outside the system.
  if (Position.find("Ring") != std::string::npos) {
    // The parser yields a single digit, so this catches rings 8 and 9.
    if (Parse_Ring_Position(Position) > Max_Position_Ring) Report_Unknown_Value(Position, Key);
  } else if (Position.find("Coord") != std::string::npos) {
    if (!Is_Valid_Coord_Position(Position)) Report_Unknown_Value(Position, Key);
  }
}

void TSystem_Type_Data_File_Loader::Read_Record(int32_t Record_Number) {
  auto Created = std::make_unique<TSystem_Type>();
  // The reference is taken before the pointer is moved away, since Created is empty afterwards.
  // The record enters the table before its fields are read, so it keeps its number even if a later
  // field fails.
  TSystem_Type& Type = *Created;
  Type.Id = Record_Number;
  System_Types.Put_Last(Record_Number, std::move(Created));

  std::string Value;
  if (Get_Field("Name", Value)) {
    Type.Name = Value;
    Set_Record_Name(Value);
  }
  if (Get_Field("Description", Value)) Type.Description = Value;
  Type.System_Physical_Type = Read_Named("System Physical Type", Get_System_Physical_Type_Name, 3, false);
  if (Get_Field("Background Bitmap", Value)) Type.Background_Bitmap = Value;
  if (Get_Field("Empires Can Start In", Value)) Type.Empires_Can_Start_In = Text_To_Boolean(Value);
  if (Get_Field("Mask Background Objs", Value)) Type.Mask_Background_Objs = Text_To_Boolean(Value);
  if (Get_Field("Non-Tiled Center Pic", Value)) Type.Non_Tiled_Center_Pic = Text_To_Boolean(Value);
  Type.Abilities.Load(*this);
  Type.WP_Stellar_Ability_Type = Read_Stellar_Ability_Type("WP Stellar Abil Type");

  // A refused count comes back as 0, which leaves the system type without object slots.
  const int32_t Count = Read_Count(*this, "Number of System Objs", Max_System_Type_Objects);
  for (int32_t N = 1; N <= Count; ++N) {
    auto Slot_Created = std::make_unique<TSystem_Type_Object_Information>();
    TSystem_Type_Object_Information& Slot = *Slot_Created;
    Type.Object_Slots.Put_Last(N, std::move(Slot_Created));
    const std::string Prefix = "Obj " + std::to_string(N) + " ";
    // The kind has to be read before the other fields, because it decides how the size is looked
    // up and whether surface or star fields are read. An unknown kind stays 0, and then neither of
    // those two groups is read.
    if (Get_Field(Prefix + "Physical Type", Value)) {
      Slot.Physical_Type = Stellar_Object_Kind_From_Name(Value);
      if (Slot.Physical_Type == 0) Report_Unknown_Value(Value, Prefix + "Physical Type");
    }
    if (Get_Field(Prefix + "Position", Value)) {
      Slot.Position = Value;
      Check_Position(Prefix + "Position", Value);
    }
    Slot.Stellar_Ability_Type = Read_Stellar_Ability_Type(Prefix + "Stellar Abil Type");
    if (Get_Field(Prefix + "Size", Value)) {
      // Planets and asteroids take a number from the planet size table for their kind; the other
      // kinds take a plain size code.
      if (Slot.Physical_Type == Stellar_Kind_Planet || Slot.Physical_Type == Stellar_Kind_Asteroids)
        Slot.Size = Find_Planet_Size(Value, Slot.Physical_Type);
      else
        Slot.Size = Planet_Size_From_Name(Value);
    }
    if (Slot.Physical_Type == Stellar_Kind_Planet || Slot.Physical_Type == Stellar_Kind_Asteroids) {
      Slot.Atmosphere = Read_Named(Prefix + "Atmosphere", Get_Atmosphere_Name, 5, true);
      Slot.Composition = Read_Named(Prefix + "Composition", Get_Surface_Name, 3, true);
    }
    if (Slot.Physical_Type == Stellar_Kind_Star) {
      Slot.Age = Read_Named(Prefix + "Age", Star_Age_Name, 4, true);
      Slot.Color = Read_Named(Prefix + "Color", Star_Color_Name, 7, true);
      Slot.Luminosity = Read_Named(Prefix + "Luminosity", Star_Luminosity_Name, 4, true);
    }
  }
}

void TStellar_Object_Ability_Type_Data_File_Loader::Read_Record(int32_t Record_Number) {
  auto Created = std::make_unique<TStellar_Object_Ability_Type>();
  TStellar_Object_Ability_Type& Type = *Created;
  Stellar_Ability_Types.Put_Last(Record_Number, std::move(Created));

  std::string Value;
  if (Get_Field("Name", Value)) {
    Type.Name = Value;
    Set_Record_Name(Value);
  }
  // The arrays must be sized before the loop, which indexes them directly up to Possible_Count.
  // They are not resized again, so the Ability reference below stays valid.
  Type.Set_Possible_Count(Read_Count(*this, "Number of Poss Abilities", Max_Stellar_Possible_Abilities));
  for (int32_t N = 1; N <= Type.Possible_Count; ++N) {
    const std::string Prefix = "Ability " + std::to_string(N) + " ";
    TAbility_Record& Ability = Type.Possible_Abilities[static_cast<size_t>(N)];
    if (Get_Field(Prefix + "Chance", Value)) Type.Chances[static_cast<size_t>(N)] = Text_To_Integer(Value);
    if (Get_Field(Prefix + "Type", Value)) {
      Ability.Ability_Type = Ability_Type_From_Name(Value);
      if (Ability.Ability_Type == 0) Report_Unknown_Value(Value, Prefix + "Type");
    }
    if (Get_Field(Prefix + "Descr", Value)) Ability.Description = Value;
    if (Get_Field(Prefix + "Val 1", Value)) Ability.Value_1 = Text_To_Integer(Value);
    if (Get_Field(Prefix + "Val 2", Value)) Ability.Value_2 = Text_To_Integer(Value);
  }
}

void TQuadrant_Type_Data_File_Loader::Read_Record(int32_t Record_Number) {
  auto Created = std::make_unique<TQuadrant_Type>();
  TQuadrant_Type& Type = *Created;
  Type.Id = Record_Number;
  Quadrant_Types.Put_Last(Record_Number, std::move(Created));

  std::string Value;
  if (Get_Field("Name", Value)) {
    Type.Name = Value;
    Set_Record_Name(Value);
  }
  if (Get_Field("Description", Value)) Type.Description = Value;
  if (Get_Field("Min Dist Between Systems", Value)) Type.Min_Distance_Between_Systems = Text_To_Integer(Value);
  if (Get_Field("System Placement", Value)) Type.System_Placement = Get_System_Placement(Value);
  if (Get_Field("Max Warp Points per Sys", Value)) Type.Max_Warp_Points_Per_System = Text_To_Integer(Value);
  if (Get_Field("Min Angle Between WP", Value)) Type.Min_Angle_Between_Warp_Points = Text_To_Integer(Value);
  // Sizing comes first, because the setters in the loop ignore entries that do not exist yet.
  Type.Set_Weighted_Type_Count(Read_Count(*this, "Number of System Types", Max_Quadrant_System_Types));
  for (int32_t N = 1; N <= Type.Weighted_Type_Count; ++N) {
    const std::string Prefix = "Type " + std::to_string(N) + " ";
    // Kept as a name and not checked here, so quadrant types can be loaded without the system
    // types being present.
    if (Get_Field(Prefix + "Name", Value)) Type.Set_System_Type_Name(N, Value);
    // The file gives tenths of a percent: 255 is stored as 25.5.
    if (Get_Field(Prefix + "Chance", Value)) Type.Set_System_Type_Chance(N, Text_To_Integer(Value) / 10.0);
  }
}

// --- load and clear --------------------------------------------------------------------------

bool Load_Stellar_Ability_Types() {
  TStellar_Object_Ability_Type_Data_File_Loader Loader(
      Rule_Data_File_Path(&TPath_Settings::Get_Stellar_Ability_Types_File, "StellarAbilityTypes.txt"));
  return Load_Data_File(Loader, "Stellar Ability Types Data File Errors: ");
}

bool Load_System_Types() {
  // Ability types go first, because system records look their names up while being read. A failure
  // is remembered but does not stop the system types from loading.
  bool Result = Load_Stellar_Ability_Types();
  TSystem_Type_Data_File_Loader Loader(Rule_Data_File_Path(&TPath_Settings::Get_System_Types_File, "SystemTypes.txt"));
  if (!Load_Data_File(Loader, "System Types Data File Errors: ")) Result = false;
  return Result;
}

void Clear_System_Types() {
  // Both tables go together, since system types hold numbers that point into the ability table.
  System_Types.Clear();
  Stellar_Ability_Types.Clear();
}

bool Load_Quadrant_Types() {
  TQuadrant_Type_Data_File_Loader Loader(
      Rule_Data_File_Path(&TPath_Settings::Get_Quadrant_Types_File, "QuadrantTypes.txt"));
  return Load_Data_File(Loader, "Quadrant Type Data File Errors: ");
}

void Clear_Quadrant_Types() { Quadrant_Types.Clear(); }
