/*
 * Keeps the table of hulls, fills it from the data file and checks designs against the rules of
 * their hull. Load_Vehicle_Sizes empties the table and runs the loader, whose Read_Record makes
 * one entry per record and lets the cost, tech, ability and rule parts read their own keys from
 * that same record. A design check passes from TVehicle_Size to its TSize_Requirements, which sees
 * the design only through THull_Rule_Design and turns broken rules into message lines. Each hull's
 * checksum takes in the checksum of its rules.
 */
#include "foundation/VehicleSizes.h"

#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/Rounding.h"

TRule_Table<TVehicle_Size> Vehicle_Sizes;

namespace {

// Ability types the hull rules count.
constexpr uint16_t Cargo_Storage = 30;
constexpr uint16_t Launch_Recover_Fighters = 32;
constexpr uint16_t Master_Computer = 43;
constexpr uint16_t Standard_Ship_Movement = 54;
constexpr uint16_t Ship_Bridge = 55;
constexpr uint16_t Ship_Auxiliary_Control = 56;
constexpr uint16_t Ship_Life_Support = 57;
constexpr uint16_t Ship_Crew_Quarters = 58;
constexpr uint16_t Colonize_Rock = 97;
constexpr uint16_t Colonize_Ice = 98;
constexpr uint16_t Colonize_Gas = 99;

// Both results start at 0 and the tonnage is dropped; the rules on bridges, crew and engines need
// only the number of components.
int32_t Component_Count(const THull_Rule_Design& Design, uint16_t Ability_Type) {
  int32_t Count = 0, Tonnage = 0;
  TSize_Requirements::Get_Ability_Component_Tonnage(Design, Ability_Type, Count, Tonnage);
  return Count;
}

// Widened to 64 bits so that the colony rule can add three of these without overflow.
int64_t Component_Tonnage(const THull_Rule_Design& Design, uint16_t Ability_Type) {
  int32_t Count = 0, Tonnage = 0;
  TSize_Requirements::Get_Ability_Component_Tonnage(Design, Ability_Type, Count, Tonnage);
  return Tonnage;
}

// Percent of the hull's tonnage, to the nearest whole ton.
int64_t Tonnage_Share(uint16_t Hull_Tonnage, int32_t Percent) {
  // Worked in floating point and rounded once at the end: 33 percent of a 410 ton hull is 135.3,
  // so 135 tons already satisfy the rule.
  return Round_To_Int(static_cast<double>(Hull_Tonnage) * Percent / 100.0);
}

// One and More carry their own leading space and full stop, since nothing is put between the
// number and the word. A number of 2 with " Engine." and " Engines." ends in "2 Engines."
std::string Count_Message(const std::string& Head, int32_t Number, const std::string& One, const std::string& More) {
  return Head + std::to_string(Number) + (Number == 1 ? One : More);
}

// Takes the path by reference: Get_Portrait_File_Name hands back whatever text stands in it after
// the last call.
bool Resolve(std::string& Path) { return Path_Settings->Resolve_File(Path); }

}  // namespace

// The order of the names must follow the Vehicle_Type values, as the number is the index. The
// loader compares the data file's text with these same names, so changing one also changes what
// the file must say.
std::string Get_Vehicle_Type_Name(int32_t Vehicle_Type) {
  static const char* const Names[] = {"None", "Ship",  "Base",  "Fighter",        "Satellite",
                                      "Mine", "Troop", "Drone", "Weapon Platform"};
  // Checked before indexing, as the parameter is a plain signed number and the array has entries 0
  // to 8 only.
  if (Vehicle_Type < 0 || Vehicle_Type > 8) return "";
  return Names[Vehicle_Type];
}

// --- hull rules --------------------------------------------------------------

TSize_Requirements::TSize_Requirements(TVehicle_Size* Owner) : Vehicle_Size(Owner) {}

// A key that the record lacks leaves its field at the default from the class, which for the counts
// and percentages means no rule. Value is shared by all the reads, but is used only after a
// successful Get_Field.
void TSize_Requirements::Load(TData_File_Loader& Loader) {
  std::string Value;
  if (Loader.Get_Field("Requirement Must Have Bridge", Value)) Must_Have_Bridge = Text_To_Boolean(Value);
  if (Loader.Get_Field("Requirement Can Have Aux Con", Value)) Can_Have_Aux_Con = Text_To_Boolean(Value);
  if (Loader.Get_Field("Requirement Min Life Support", Value)) Min_Life_Support = Text_To_Integer(Value);
  if (Loader.Get_Field("Requirement Min Crew Quarters", Value)) Min_Crew_Quarters = Text_To_Integer(Value);
  if (Loader.Get_Field("Requirement Uses Engines", Value)) Uses_Engines = Text_To_Boolean(Value);
  if (Loader.Get_Field("Requirement Max Engines", Value)) Max_Engines = Text_To_Integer(Value);
  if (Loader.Get_Field("Requirement Pct Fighter Bays", Value)) Pct_Fighter_Bays = Text_To_Integer(Value);
  if (Loader.Get_Field("Requirement Pct Colony Mods", Value)) Pct_Colony_Mods = Text_To_Integer(Value);
  if (Loader.Get_Field("Requirement Pct Cargo", Value)) Pct_Cargo = Text_To_Integer(Value);
}

// The design's method gives tonnage first and count second, the reverse of this one. Both are
// int32_t references, so the compiler would not notice if the two were swapped here.
void TSize_Requirements::Get_Ability_Component_Tonnage(const THull_Rule_Design& Design, uint16_t Ability_Type,
                                                       int32_t& Count, int32_t& Tonnage) {
  Design.Get_Ability_Component_Tonnage(Ability_Type, Tonnage, Count);
}

// Messages is only appended to, so lines the caller already has stay in front. The rules are
// independent of one another: one design can collect several messages in a single call.
void TSize_Requirements::Check_Design(const THull_Rule_Design& Design, std::vector<std::string>& Messages) const {
  const uint16_t Hull_Tonnage = Design.Get_Size_Tonnage();

  // A master computer stands in for bridge, control and crew.
  if (Component_Count(Design, Master_Computer) == 0) {
    // Exactly one is wanted, so a design with two bridges breaks the rule just as one with none
    // does. The vehicle type changes only the wording.
    if (Must_Have_Bridge && Component_Count(Design, Ship_Bridge) != 1) {
      switch (Vehicle_Size->Vehicle_Type) {
        case Vehicle_Type_Fighter:
        case Vehicle_Type_Troop:
          Messages.push_back("Must have 1 cockpit.");
          break;
        case Vehicle_Type_Satellite:
        case Vehicle_Type_Drone:
        case Vehicle_Type_Weapon_Platform:
          Messages.push_back("Must have 1 computer core.");
          break;
        // Ships, bases, mines and a hull without a type end up here.
        default:
          Messages.push_back("Must have 1 bridge.");
      }
    }
    if (Can_Have_Aux_Con && Component_Count(Design, Ship_Auxiliary_Control) > 1)
      Messages.push_back("There can only be 1 Auxiliary Control.");
    // With a minimum of 2 and one component fitted, the line reads "Must have at least 2 Life
    // Supports."
    if (Min_Life_Support > 0 && Component_Count(Design, Ship_Life_Support) < Min_Life_Support)
      Messages.push_back(Count_Message("Must have at least ", Min_Life_Support, " Life Support.", " Life Supports."));
    if (Min_Crew_Quarters > 0 && Component_Count(Design, Ship_Crew_Quarters) < Min_Crew_Quarters)
      Messages.push_back(Count_Message("Must have at least ", Min_Crew_Quarters, " Crew Quarter.", " Crew Quarters."));
  }

  // From here on a master computer makes no difference: engines and tonnage shares are checked for
  // every design.
  if (!Uses_Engines) {
    if (Component_Count(Design, Standard_Ship_Movement) > 0) Messages.push_back("No engines are allowed.");
  } else if (Max_Engines > 0 && Component_Count(Design, Standard_Ship_Movement) > Max_Engines) {
    Messages.push_back(Count_Message("There are a maximum of ", Max_Engines, " Engine.", " Engines."));
  }

  // The share is a minimum, and meeting it exactly is enough. On a 400 ton hull with 50 percent,
  // 200 tons of bays pass and 190 do not.
  if (Pct_Fighter_Bays > 0 &&
      Component_Tonnage(Design, Launch_Recover_Fighters) < Tonnage_Share(Hull_Tonnage, Pct_Fighter_Bays))
    Messages.push_back("At least " + std::to_string(Pct_Fighter_Bays) + "% of spaces must be used for Fighter Bays.");
  if (Pct_Colony_Mods > 0) {
    // A component with two colonising abilities counts twice.
    const int64_t Tonnage = Component_Tonnage(Design, Colonize_Rock) + Component_Tonnage(Design, Colonize_Ice) +
                            Component_Tonnage(Design, Colonize_Gas);
    // The three abilities share one minimum, so any mix of them can fill it.
    if (Tonnage < Tonnage_Share(Hull_Tonnage, Pct_Colony_Mods))
      Messages.push_back("At least " + std::to_string(Pct_Colony_Mods) +
                         "% of spaces must be used for Colony Modules.");
  }
  if (Pct_Cargo > 0 && Component_Tonnage(Design, Cargo_Storage) < Tonnage_Share(Hull_Tonnage, Pct_Cargo))
    Messages.push_back("At least " + std::to_string(Pct_Cargo) + "% of spaces must be used for Cargo Containers.");
}

// Added up as unsigned numbers, where wrapping is well defined, and turned back into a signed
// value at the end. A negative field is harmless to the sum for the same reason. A rule field not
// added here would have no influence on the checksum.
int32_t TSize_Requirements::Get_Checksum() const {
  uint32_t Sum = 0;
  Sum += Must_Have_Bridge ? 1u : 0u;
  Sum += Can_Have_Aux_Con ? 1u : 0u;
  Sum += Uses_Engines ? 1u : 0u;
  Sum += static_cast<uint32_t>(Min_Life_Support);
  Sum += static_cast<uint32_t>(Min_Crew_Quarters);
  Sum += static_cast<uint32_t>(Max_Engines);
  Sum += static_cast<uint32_t>(Pct_Fighter_Bays);
  Sum += static_cast<uint32_t>(Pct_Colony_Mods);
  Sum += static_cast<uint32_t>(Pct_Cargo);
  return static_cast<int32_t>(Sum);
}

// --- vehicle size ------------------------------------------------------------

TVehicle_Size::TVehicle_Size() : Abilities(this), Size_Requirements(this) {}

TVehicle_Size::~TVehicle_Size() = default;

std::string TVehicle_Size::Get_Tonnage_Text() const { return Tonnage_Text(Tonnage); }

void TVehicle_Size::Check_Design(const THull_Rule_Design& Design, std::vector<std::string>& Messages) const {
  Size_Requirements.Check_Design(Design, Messages);
}

// Tries up to four names: the empire's prefix with the primary and then the alternate bitmap name,
// then the generic prefix with the same two. The first that resolves wins. A player number outside
// 1 to Empire_Count goes straight to the generic pair.
std::string TVehicle_Size::Get_Portrait_File_Name(int32_t Player) const {
  std::string Name;
  bool Found = false;
  if (Player >= 1 && Player <= Empire_Count) {
    const TEmpire* Empire = Empires()[Player];
    // The slot of a valid player number may still be null, which gives an empty prefix instead of
    // a dereference.
    const std::string Prefix = Empire ? Empire->Get_Race_Picture_Prefix() : std::string();
    Name = Prefix + "_Portrait" + "_" + Primary_Bitmap_Name + ".bmp";
    Found = Resolve(Name);
    if (!Found) {
      Name = Prefix + "_Portrait" + "_" + Alternate_Bitmap_Name + ".bmp";
      Found = Resolve(Name);
    }
  }
  if (!Found) {
    const std::string Generic = Path_Settings->Get_Race_Generic_Pictures_Folder() + "Generic";
    Name = Generic + "_Portrait" + "_" + Primary_Bitmap_Name + ".bmp";
    if (!Resolve(Name)) {
      Name = Generic + "_Portrait" + "_" + Alternate_Bitmap_Name + ".bmp";
      // The result is not needed, since this is the last name to try and it is returned either
      // way.
      Resolve(Name);
    }
  }
  return Name;
}

void TVehicle_Size::Draw_Picture(TCanvas* Canvas, int32_t X, int32_t Y, int32_t Animation, bool Transparent,
                                 int32_t Race_Row) const {
  // Hulls without engines are held at frame 0, whatever frame the caller asks for.
  Draw_Hull_Picture(Canvas, X, Y, Size_Requirements.Uses_Engines ? Animation : 0, Transparent, Id, Race_Row);
}

// Texts count by their length, numbers by their value, and the cost by one weighted sum over its
// resources. The parts with fields of their own add their own checksums. As in the hull rules, the
// sum is unsigned so that it may wrap.
int32_t TVehicle_Size::Get_Checksum() const {
  TResource_Amounts Amounts;
  Cost.Get_Amounts(Amounts);
  uint32_t Sum = 0;
  Sum += Id;
  Sum += static_cast<uint32_t>(Name.size());
  Sum += static_cast<uint32_t>(Short_Name.size());
  Sum += static_cast<uint32_t>(Description.size());
  Sum += static_cast<uint32_t>(Code.size());
  Sum += static_cast<uint32_t>(Primary_Bitmap_Name.size());
  Sum += static_cast<uint32_t>(Alternate_Bitmap_Name.size());
  Sum += Vehicle_Type;
  Sum += static_cast<uint32_t>(Weighted_Resource_Sum(Amounts));
  Sum += Tonnage;
  Sum += Engines_Per_Move;
  Sum += static_cast<uint32_t>(Requirements.Get_Checksum());
  Sum += static_cast<uint32_t>(Abilities.Get_Checksum());
  Sum += static_cast<uint32_t>(Size_Requirements.Get_Checksum());
  return static_cast<int32_t>(Sum);
}

// --- loading -----------------------------------------------------------------

void TVehicle_Size_Data_File_Loader::Read_Record(int32_t Record_Number) {
  auto Record = std::make_unique<TVehicle_Size>();
  Record->Id = static_cast<uint16_t>(Record_Number);
  // Taken before Record is moved away, after which Record is null. Moving a unique_ptr changes the
  // owner but not the object's address, so the fields below can still be filled through this
  // reference.
  TVehicle_Size& Size = *Record;
  // Entered before its fields are read, so a record with a bad value still keeps its place and
  // number in the table.
  Vehicle_Sizes.Put_Last(Record_Number, std::move(Record));
  std::string Value;
  if (Get_Field("Name", Value)) {
    Size.Name = Value;
    Set_Record_Name(Value);
  }
  if (Get_Field("Short Name", Value)) Size.Short_Name = Value;
  if (Get_Field("Description", Value)) Size.Description = Value;
  if (Get_Field("Code", Value)) Size.Code = Value;
  if (Get_Field("Primary Bitmap Name", Value)) Size.Primary_Bitmap_Name = Value;
  if (Get_Field("Alternate Bitmap Name", Value)) Size.Alternate_Bitmap_Name = Value;
  if (Get_Field("Vehicle Type", Value)) {
    // Starts at Ship, so the text "None" is not accepted as a type. The comparison is exact,
    // including upper and lower case.
    for (uint8_t Type = Vehicle_Type_Ship; Type <= Vehicle_Type_Weapon_Platform; ++Type)
      if (Value == Get_Vehicle_Type_Name(Type)) Size.Vehicle_Type = Type;
    // Still None after the loop means that no name matched. A record without the key never gets
    // here and stays None with no report.
    if (Size.Vehicle_Type == Vehicle_Type_None) Report_Unknown_Value(Value, "Vehicle Type");
  }
  if (Get_Field("Tonnage", Value)) Size.Tonnage = static_cast<uint16_t>(Text_To_Integer(Value));
  if (Get_Field("Engines Per Move", Value)) Size.Engines_Per_Move = static_cast<uint8_t>(Text_To_Integer(Value));
  // These parts read from the loader's current record, so they must run before it goes on to the
  // next one.
  Read_Cost_Fields(Size.Cost, *this);
  Size.Requirements.Load(true, *this);
  Size.Abilities.Load(*this);
  Size.Size_Requirements.Load(*this);
}

// Clearing first lets a reload start from an empty table, so that no entries of an earlier load
// remain among the new ones.
bool Load_Vehicle_Sizes() {
  Clear_Vehicle_Sizes();
  TVehicle_Size_Data_File_Loader Loader(Rule_Data_File_Path(&TPath_Settings::Get_Vehicle_Size_File, "VehicleSize.txt"));
  return Load_Data_File(Loader, "Vehicle Size Data File Errors: ");
}

void Clear_Vehicle_Sizes() { Vehicle_Sizes.Clear(); }
