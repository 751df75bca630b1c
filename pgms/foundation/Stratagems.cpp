/*
 * Keeps an empire's numbered combat stratagems, saves and restores them, and fills them from a
 * strategies file. Stratagems enter a list through Add_Copy, which numbers them by position, so an
 * index found by a search is also the stratagem's number. Reading a stream builds a separate list
 * and swaps it in at the end, while loading a strategies file clears the list first and appends
 * record by record. The default choice for a design type is a search of the list by movement
 * strategy, with 0 meaning that nothing fits.
 */
#include "foundation/Stratagems.h"

#include "empires/Empire.h"

#include "foundation/Exception.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"

namespace {

// Classes 1..11 can break formation in a strategies file; the seekers and
// drones keep their defaults there.
constexpr int32_t Break_Formation_Key_Classes = 11;

// The smallest stratagem of the oldest form: number, empty name, the two
// movement bytes, and a firing strategy of 13 classes.
constexpr int64_t Smallest_Stratagem_Bytes = 2 + 2 + 2 + (1 + 4 + 13 * 2);

bool Valid_Class(int32_t Target_Class) { return Target_Class >= 1 && Target_Class <= Target_Class_Count; }

// The number whose name equals Text exactly (letter case included), else 0.
uint8_t Number_Of_Name(const std::string& Text, int32_t Count, std::string (*Name)(int32_t)) {
  for (int32_t N = 1; N <= Count; ++N)
    if (Text == Name(N)) return static_cast<uint8_t>(N);
  return 0;
}

}  // namespace

// --- TStratagem -------------------------------------------------------------

TStratagem::TStratagem() = default;

// The number comes from the caller and Other's own number is ignored. Every stratagem stored in a
// list passes through here, so a field left out of this copy would silently fall back to its
// default in the list.
void TStratagem::Assign(const TStratagem& Other, uint16_t New_Number) {
  Number = New_Number;
  Name = Other.Name;
  Movement.Assign(Other.Movement);
  Firing.Assign(Other.Firing);
  Fighter_Group_Size = Other.Fighter_Group_Size;
  Drones_Per_Target = Other.Drones_Per_Target;
  for (int32_t I = 0; I < Target_Class_Count; ++I) Break_Formation[I] = Other.Break_Formation[I];
  Damage_Percent_Per_Ship = Other.Damage_Percent_Per_Ship;
  Damage_Percent_Per_Planet = Other.Damage_Percent_Per_Planet;
  Damage_Percent_Per_Fighter_Group = Other.Damage_Percent_Per_Fighter_Group;
  Damage_Percent_Per_Satellite_Group = Other.Damage_Percent_Per_Satellite_Group;
  Damage_Until_All_Weapons_Gone = Other.Damage_Until_All_Weapons_Gone;
}

// Writes every field in the newest form, without version tests. The order must match
// Read_From_Stream, because nothing in the stream marks where a field begins.
bool TStratagem::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Word(Writer, Number);
  Write_String(Writer, Name);
  Movement.Write_To_Stream(Writer);
  Firing.Write_To_Stream(Writer);
  Write_Word(Writer, Fighter_Group_Size);
  Write_Word(Writer, Drones_Per_Target);
  for (int32_t I = 0; I < Target_Class_Count; ++I) Write_Boolean(Writer, Break_Formation[I]);
  Write_Byte(Writer, Damage_Percent_Per_Ship);
  Write_Byte(Writer, Damage_Percent_Per_Planet);
  Write_Byte(Writer, Damage_Percent_Per_Fighter_Group);
  Write_Byte(Writer, Damage_Percent_Per_Satellite_Group);
  Write_Boolean(Writer, Damage_Until_All_Weapons_Gone);
  return true;
}

bool TStratagem::Read_From_Stream(TStream_Reader& Reader) {
  Number = Read_Word(Reader);
  Name = Read_String(Reader);
  Movement.Read_From_Stream(Reader);
  Firing.Read_From_Stream(Reader);
  // The tests follow the order of the fields in the stream, not the order of the versions, which
  // is why 0.64 is tested again after 1.81. A file of version 1.0 has the group size and the flags
  // but no drone count.
  if (File_Version_At_Least("0.64")) Fighter_Group_Size = Read_Word(Reader);
  if (File_Version_At_Least("1.81")) Drones_Per_Target = Read_Word(Reader);
  if (File_Version_At_Least("0.64")) {
    // Drones became a target class of their own in 1.51.
    const int32_t Flags = File_Version_At_Least("1.51") ? Target_Class_Count : Target_Class_Count - 1;
    // A file before 1.51 holds 13 flags, so class 14 keeps the value it had.
    for (int32_t I = 0; I < Flags; ++I) Break_Formation[I] = Read_Boolean(Reader);
  }
  if (File_Version_At_Least("1.23")) {
    Damage_Percent_Per_Ship = Read_Byte(Reader);
    Damage_Percent_Per_Planet = Read_Byte(Reader);
    Damage_Percent_Per_Fighter_Group = Read_Byte(Reader);
    Damage_Percent_Per_Satellite_Group = Read_Byte(Reader);
    Damage_Until_All_Weapons_Gone = Read_Boolean(Reader);
  }
  return true;
}

bool TStratagem::Get_Flag(int32_t Target_Class) const {
  // Classes count from 1 and the array from 0, so class 14 is element 13.
  return Valid_Class(Target_Class) && Break_Formation[Target_Class - 1];
}

void TStratagem::Set_Flag(int32_t Target_Class, bool Value) {
  if (Valid_Class(Target_Class)) Break_Formation[Target_Class - 1] = Value;
}

// --- TEmpire_Stratagem_List -----------------------------------------------

TEmpire_Stratagem_List::~TEmpire_Stratagem_List() = default;

void TEmpire_Stratagem_List::Clear() { Items.clear(); }

// The list keeps ownership. The pointer survives later additions, since only the owning pointers
// move, but Clear, Assign and a successful read destroy the stratagem behind it.
TStratagem* TEmpire_Stratagem_List::Get(int32_t Index) const {
  if (Index < 1 || Index > Count()) return nullptr;
  return Items[static_cast<size_t>(Index - 1)].get();
}

uint16_t TEmpire_Stratagem_List::Add_Copy(const TStratagem& Stratagem) {
  // A longer list could not be saved: its count is a word.
  if (Count() >= Max_Count) throw Exception("Too many stratagems");
  // Taken before the append, so the first stratagem gets 1. The check above keeps the highest
  // number at 65535, which still fits a word.
  const uint16_t Number = static_cast<uint16_t>(Count() + 1);
  auto Copy = std::make_unique<TStratagem>();
  Copy->Assign(Stratagem, Number);
  Items.push_back(std::move(Copy));
  return Number;
}

void TEmpire_Stratagem_List::Assign(const TEmpire_Stratagem_List& Other) {
  // Without this test, Clear would destroy the very stratagems about to be copied.
  if (&Other == this) return;
  Clear();
  for (const auto& Stratagem : Other.Items) Add_Copy(*Stratagem);
}

bool TEmpire_Stratagem_List::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Word(Writer, static_cast<uint16_t>(Count()));
  for (const auto& Stratagem : Items) Stratagem->Write_To_Stream(Writer);
  return true;
}

bool TEmpire_Stratagem_List::Read_From_Stream(TStream_Reader& Reader) {
  const uint16_t Stored = Read_Word(Reader);
  Reader.Check_Count(Stored, Smallest_Stratagem_Bytes);
  // An exception part way through discards only this temporary list and leaves Items as it was.
  TEmpire_Stratagem_List Read_List;
  for (uint16_t I = 0; I < Stored; ++I) {
    // A fresh stratagem for each entry, so fields an older file lacks hold the defaults and not
    // the values of the entry before.
    TStratagem Stratagem;
    Stratagem.Read_From_Stream(Reader);
    Read_List.Add_Copy(Stratagem);
  }
  Items.swap(Read_List.Items);
  return true;
}

// The lowest index wins when several match. Secondary 0 accepts any fallback.
uint16_t TEmpire_Stratagem_List::Find_By_Movement(uint8_t Primary, uint8_t Secondary) const {
  for (int32_t I = 1; I <= Count(); ++I) {
    const TMovement_Strategy& Movement = Items[static_cast<size_t>(I - 1)]->Get_Movement();
    if (Movement.Get_Primary() == Primary && (Secondary == 0 || Movement.Get_Fallback() == Secondary))
      return static_cast<uint16_t>(I);
  }
  return 0;
}

uint16_t TEmpire_Stratagem_List::Find_Ram() const {
  // With stratagem 2 as 8 falling back to 1 and stratagem 5 as 8 falling back to 3, the result is
  // 5; without stratagem 5 the second search gives 2.
  const uint16_t Found = Find_By_Movement(8, 3);
  return Found != 0 ? Found : Find_By_Movement(8, 0);
}

std::vector<std::string> TEmpire_Stratagem_List::Load_Strategies_File(const std::string& Path) {
  // The old stratagems go before the file is opened, so whatever the loader manages to read is all
  // the list holds afterwards.
  Clear();
  TStrategies_File_Loader Loader(Path, *this);
  Loader.Load();
  return Loader.Get_Errors();
}

std::vector<std::string> TEmpire_Stratagem_List::Load_Default_Strategies() {
  std::string Path = Path_Settings->Get_Default_Strategies_File();
  Path_Settings->Resolve_File(Path);
  return Load_Strategies_File(Path);
}

// --- strategies files -----------------------------------------------------------

TStrategies_File_Loader::TStrategies_File_Loader(const std::string& File_Name, TEmpire_Stratagem_List& List)
    : TData_File_Loader(File_Name), List(List) {}

// Fills a local stratagem that starts from the defaults, so each key that is absent simply leaves
// its field alone. Only the last line touches the list.
void TStrategies_File_Loader::Read_Record(int32_t) {
  TStratagem Stratagem;
  std::string Value;

  // A record without a name is named by its number, not by the record before.
  Set_Record_Name("");
  Get_Field("Name", Value);
  Set_Record_Name(Value);
  Stratagem.Set_Name(Value);

  TMovement_Strategy& Movement = Stratagem.Get_Movement();
  for (const char* Key : {"Primary Movement Strategy", "Secondary Movement Strategy"}) {
    if (!Get_Field(Key, Value)) continue;
    const uint8_t Type = Number_Of_Name(Value, Movement_Type_Count, Movement_Strategy_Name);
    // An unmatched name is reported but does not stop the record; the movement keeps its default.
    if (Type == 0)
      Report_Unknown_Value(Value, Key);
    else if (Key[0] == 'P')
      Movement.Set_Primary(Type);
    else
      Movement.Set_Fallback(Type);
  }

  TFiring_Strategy& Firing = Stratagem.Get_Firing();
  for (int32_t Position = 1; Position <= Target_Order_Positions; ++Position) {
    const std::string Key = "Targeting Priority " + std::to_string(Position);
    if (!Get_Field(Key, Value)) continue;
    const uint8_t Criterion = Number_Of_Name(Value, Firing_Order_Count, Firing_Order_Name);
    if (Criterion == 0)
      Report_Unknown_Value(Value, Key);
    else
      Firing.Set_Order(Position, Criterion);
  }
  if (Get_Field("Use Type Priority First", Value)) Firing.Set_Classes_First(Text_To_Boolean(Value));
  // The key is built from the class name, so the names given by Target_Class_Name are part of the
  // file format.
  for (int32_t Class = 1; Class <= Target_Class_Count; ++Class)
    if (Get_Field("Type Priority " + Target_Class_Name(Class), Value))
      Firing.Set_Class_Priority(Class, static_cast<uint8_t>(Text_To_Integer(Value)));
  for (int32_t Class = 1; Class <= Target_Class_Count; ++Class)
    if (Get_Field("Dont Fire On " + Target_Class_Name(Class), Value))
      Firing.Set_Ignore_Class(Class, Text_To_Boolean(Value));

  if (Get_Field("Fighters Launch Group Amount", Value))
    Stratagem.Set_Fighter_Group_Size(static_cast<uint16_t>(Text_To_Integer(Value)));
  // Stops at 11, unlike the loops above, so classes 12, 13 and 14 keep their defaults of true,
  // true and false.
  for (int32_t Class = 1; Class <= Break_Formation_Key_Classes; ++Class)
    if (Get_Field("Break Formation " + Target_Class_Name(Class), Value))
      Stratagem.Set_Flag(Class, Text_To_Boolean(Value));

  if (Get_Field("Damage Percent Per Ship", Value))
    Stratagem.Set_Damage_Percent_Per_Ship(static_cast<uint8_t>(Text_To_Integer(Value)));
  if (Get_Field("Damage Percent Per Planet", Value))
    Stratagem.Set_Damage_Percent_Per_Planet(static_cast<uint8_t>(Text_To_Integer(Value)));
  if (Get_Field("Damage Percent Per Fighter Group", Value))
    Stratagem.Set_Damage_Percent_Per_Fighter_Group(static_cast<uint8_t>(Text_To_Integer(Value)));
  if (Get_Field("Damage Percent Per Satellite Group", Value))
    Stratagem.Set_Damage_Percent_Per_Satellite_Group(static_cast<uint8_t>(Text_To_Integer(Value)));
  if (Get_Field("Damage Until All Weapons Gone", Value))
    Stratagem.Set_Damage_Until_All_Weapons_Gone(Text_To_Boolean(Value));

  // Added even when values were reported as unknown, so one bad record does not shift the numbers
  // of those after it.
  List.Add_Copy(Stratagem);
}

// --- default stratagem of a design type ----------------------------------------

uint16_t Default_Design_Stratagem(int32_t Design_Type, const TEmpire_Stratagem_List& List) {
  // Each case makes one choice and tries no other: type 37 with no ramming stratagem in the list
  // gives 0, and Set_Default_Design_Strategy then leaves the design unchanged.
  switch (Design_Type) {
    case 6:   // population transport
    case 8:   // carrier
    case 9: case 10: case 11:  // colony ships
    case 12: case 13:          // mine layer and sweeper
    case 15: case 16: case 17: case 18: case 19: case 20: case 21: case 22:  // stellar work
    case 23:  // space yard ship
    case 39:  // drone carrier
      return List.Find_Dont_Get_Hurt();
    case 7:  // troop transport
      return List.Find_Drop_Troops();
    case 14:  // boarding ship
      return List.Find_Board_Enemy();
    case 37: case 38:  // drones
      return List.Find_Ram();
    default:
      return List.Find_Optimal_Range();
  }
}

TEmpire_Stratagem_List* Empire_Stratagems(uint8_t Owner) {
  TEmpire* Empire = Empires()[Owner];
  // The empire keeps ownership; callers only borrow the list.
  return Empire ? Empire->Stratagems.get() : nullptr;
}
