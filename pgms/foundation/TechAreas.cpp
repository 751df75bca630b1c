/*
 * Loads the technology areas and the requirements between them, and answers lookups, checksums and
 * name lists over the resulting table. An area may require one that appears later in the file, so
 * loading takes two passes: Read_Record resolves what it can and keeps the names, and End_Load
 * looks them up again once the table is complete. Requirements refer to areas by table number,
 * with 0 meaning unresolved. After a load the sorted area names are also copied into the game
 * options.
 */
#include "foundation/TechAreas.h"

#include <algorithm>

#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"

TRule_Table<TTech_Area> Tech_Areas;

namespace {

// Changes only a to z, so the result does not depend on the locale and bytes outside ASCII stay as
// they are.
std::string Upper_Ascii(std::string Text) {
  for (char& C : Text)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return Text;
}

bool Look_Up(TData_File_Loader& Loader, TLookup_Kind Lookup, const std::string& Name, std::string& Value) {
  return Lookup == TLookup_Kind::Required ? Loader.Get_Field(Name, Value) : Loader.Get_Optional_Field(Name, Value);
}

}  // namespace

// --- TTech_Requirements -----------------------------------------------------

void TTech_Requirements::Set_Count(int32_t N) {
  // A negative count must be stopped before the cast, which would turn it into an enormous size.
  // Resizing keeps the entries that still fit.
  if (N < 0) throw ERequirement_Range_Error("Range check error");
  Entries.resize(static_cast<size_t>(N));
}

const TTech_Requirements::TEntry& TTech_Requirements::Entry(int32_t I) const {
  // Callers count from 1 while the vector counts from 0, hence the subtraction below; both getters
  // rely on this check.
  if (I < 1 || I > Get_Count()) throw ERequirement_Range_Error("Range check error");
  return Entries[static_cast<size_t>(I - 1)];
}

uint16_t TTech_Requirements::Get_Area(int32_t I) const { return Entry(I).Area; }

uint16_t TTech_Requirements::Get_Level(int32_t I) const { return Entry(I).Level; }

void TTech_Requirements::Set_Area(int32_t I, uint16_t Area) {
  if (I < 1) throw ERequirement_Range_Error("Range check error");
  // Writing past the end grows the list instead of throwing as the getters do: setting area 5 in a
  // list of two adds entries 3, 4 and 5.
  if (I > Get_Count()) Set_Count(I);
  Entries[static_cast<size_t>(I - 1)].Area = Area;
}

void TTech_Requirements::Load(bool Reporting, TData_File_Loader& Loader, TLookup_Kind Lookup) {
  Entries.clear();
  std::string Value;
  int32_t Count = 0;
  if (Look_Up(Loader, Lookup, "Number of Tech Req", Value)) Count = Text_To_Integer(Value);
  // A count above Max_Entries is cut to it, while a negative one passes through and makes
  // Set_Count throw.
  Set_Count(std::min(Count, Max_Entries));
  for (int32_t N = 1; N <= Get_Count(); ++N) {
    TEntry& E = Entries[static_cast<size_t>(N - 1)];
    E.Area = 0;
    const std::string Area_Key = "Tech Area Req " + std::to_string(N);
    // Declared inside the loop so that a missing field cannot report or look up the name of the
    // previous requirement.
    std::string Area_Name;
    if (Look_Up(Loader, Lookup, Area_Key, Area_Name)) E.Area = Find_Tech_Area(Area_Name);
    if (Reporting && E.Area == 0) Loader.Report_Unknown_Value(Area_Name, Area_Key);
    if (Look_Up(Loader, Lookup, "Tech Level Req " + std::to_string(N), Value))
      E.Level = static_cast<uint16_t>(Text_To_Integer(Value));
  }
}

int32_t TTech_Requirements::Get_Checksum() const {
  uint32_t Sum = 0;
  // The different factors tell area from level: area 3 at level 2 adds 12 + 14 = 26, area 2 at
  // level 3 adds 8 + 21 = 29. The order of entries has no effect, and unsigned arithmetic makes
  // overflow wrap in a defined way.
  for (const TEntry& E : Entries) Sum += uint32_t{E.Area} * 4u + uint32_t{E.Level} * 7u;
  return static_cast<int32_t>(Sum);
}

uint16_t TTech_Requirements::Get_Total_Level() const {
  uint16_t Total = 0;
  // Levels of unresolved requirements are left out: level 2 in a known area and level 3 in area 0
  // total 2.
  for (const TEntry& E : Entries)
    if (E.Area != 0) Total = static_cast<uint16_t>(Total + E.Level);
  return Total;
}

// --- TTech_Area ---------------------------------------------------------------

int32_t TTech_Area::Get_Checksum() const {
  // Texts count by length alone, so swapping a name for another of equal length leaves the sum
  // unchanged. Summing unsigned keeps overflow defined.
  uint32_t Sum = 0;
  Sum += Id;
  Sum += static_cast<uint32_t>(Name.size());
  Sum += static_cast<uint32_t>(Description.size());
  Sum += Maximum_Level;
  Sum += static_cast<uint32_t>(Level_Cost);
  Sum += Start_Level;
  Sum += Raise_Level;
  Sum += static_cast<uint32_t>(Requirements.Get_Checksum());
  Sum += static_cast<uint32_t>(Group.size());
  Sum += Racial_Area;
  Sum += Unique_Area;
  return static_cast<int32_t>(Sum);
}

uint16_t Find_Tech_Area(const std::string& Name) {
  uint16_t Found = 0;
  // Runs to the end, so the last area with the name wins. During loading it sees just the areas
  // read so far.
  for (int32_t I = 1; I <= Tech_Area_Count(); ++I)
    if (Tech_Areas[I].Name == Name) Found = static_cast<uint16_t>(I);
  return Found;
}

// --- loading TechArea.txt --------------------------------------------------------

void TGame_Tech_Data_File_Loader::Begin_Load() { Pending_Requirement_Names.clear(); }

void TGame_Tech_Data_File_Loader::Read_Record(int32_t Record_Number) {
  auto New_Area = std::make_unique<TTech_Area>();
  TTech_Area& Area = *New_Area;
  Area.Id = static_cast<uint16_t>(Record_Number);
  // Stored before the requirements are loaded, so a requirement naming this same area already
  // finds it.
  Tech_Areas.Put_Last(Record_Number, std::move(New_Area));

  std::string Value;
  if (Get_Field("Name", Value)) {
    Area.Name = Value;
    Set_Record_Name(Value);
  }
  if (Get_Field("Group", Value)) Area.Group = Value;
  if (Get_Field("Description", Value)) Area.Description = Value;
  if (Get_Field("Maximum Level", Value)) Area.Maximum_Level = static_cast<uint16_t>(Text_To_Integer(Value));
  if (Get_Field("Level Cost", Value)) Area.Level_Cost = Text_To_Integer(Value);
  if (Get_Field("Start Level", Value)) Area.Start_Level = static_cast<uint16_t>(Text_To_Integer(Value));
  if (Get_Field("Raise Level", Value)) Area.Raise_Level = static_cast<uint16_t>(Text_To_Integer(Value));
  if (Get_Field("Racial Area", Value)) Area.Racial_Area = static_cast<uint16_t>(Text_To_Integer(Value));
  if (Get_Field("Unique Area", Value)) Area.Unique_Area = static_cast<uint16_t>(Text_To_Integer(Value));
  if (Get_Field("Can Be Removed", Value)) Area.Can_Be_Removed = Text_To_Boolean(Value);

  // Areas already read resolve now; the rest wait for the end of the file.
  Area.Requirements.Load(false, *this);
  // The names must be saved now, while this record's fields can still be read. If area 2 requires
  // area 5, its number is still 0 here and is filled in by End_Load.
  const int32_t Count = Area.Requirements.Get_Count();
  if (Count > 0) {
    std::vector<std::string>& Names = Pending_Requirement_Names[Record_Number];
    // One slot per requirement, found or not, keeps a name's position equal to its entry number
    // less one.
    Names.assign(static_cast<size_t>(Count), std::string());
    for (int32_t N = 1; N <= Count; ++N)
      Get_Optional_Field("Tech Area Req " + std::to_string(N), Names[static_cast<size_t>(N - 1)]);
  }
}

void TGame_Tech_Data_File_Loader::End_Load() {
  for (const auto& [Area_Number, Names] : Pending_Requirement_Names) {
    TTech_Area* Area = Tech_Areas.Find(Area_Number);
    if (!Area) continue;
    for (size_t Position = 0; Position < Names.size(); ++Position) {
      const std::string& Name = Names[Position];
      if (Name.empty() || Name == "None") continue;
      // Names resolved earlier are looked up again too, so a later area with the same name
      // replaces the first match. A name still not found leaves the entry as it was.
      const uint16_t Found = Find_Tech_Area(Name);
      if (Found != 0) Area->Requirements.Set_Area(static_cast<int32_t>(Position + 1), Found);
    }
  }
  Pending_Requirement_Names.clear();
}

bool Load_Tech_Areas() {
  TGame_Tech_Data_File_Loader Loader(Rule_Data_File_Path(&TPath_Settings::Get_Tech_Area_File, "TechArea.txt"));
  const bool Result = Load_Data_File(Loader, "Tech Area Data File Errors: ");
  // Runs even when the file had errors, and replaces the previous contents of the allowed list.
  Get_Tech_Area_Names(Game_Options().Allowed_Tech_Areas);
  return Result;
}

void Get_Tech_Area_Names(std::vector<std::string>& Names) {
  Names.clear();
  for (int32_t I = 1; I <= Tech_Area_Count(); ++I) Names.push_back(Tech_Areas[I].Name);
  // Sorting and the removal below must compare the same upper-case form, because unique drops only
  // neighbours. The stable sort keeps table order among equal names, so of "Lasers" in area 2 and
  // "LASERS" in area 7 the first spelling survives.
  std::stable_sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) {
    return Upper_Ascii(A) < Upper_Ascii(B);
  });
  Names.erase(std::unique(Names.begin(), Names.end(),
                          [](const std::string& A, const std::string& B) { return Upper_Ascii(A) == Upper_Ascii(B); }),
              Names.end());
}

// The names in the game options are copies and remain after this.
void Clear_Tech_Areas() { Tech_Areas.Clear(); }

