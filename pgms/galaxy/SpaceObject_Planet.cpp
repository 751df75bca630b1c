/*
 * Holds a planet's own data (sector type, conditions, three resource values) and an optional
 * colony, to which questions about owner, cargo, construction and cloaking are passed, with fixed
 * answers when there is none. Plague and weapon damage reduce the population and then call
 * Check_Colony_Population, which removes the colony once nobody is left. Colony can therefore be
 * null after such a call and has to be tested again. Resource values and conditions mostly change
 * through setters that keep them within limits and can report to the owner, but mining and some
 * damage write the fields directly.
 */
#include "galaxy/SpaceObject_Planet.h"

#include <algorithm>
#include <cmath>

#include "empires/Empire.h"
#include "empires/EmpireHappiness.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/PlanetOwner.h"
#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PlanetSizes.h"
#include "foundation/Rounding.h"
#include "foundation/SectorTypes.h"
#include "foundation/VehicleSizes.h"

namespace {

const TGame_Settings& Settings() { return Current_Game_Settings(); }
bool Finite_Resources() { return Game_Options().Finite_Resources; }

// Sector types of physical type 2 are asteroid fields.
constexpr uint8_t Physical_Type_Asteroids = 2;
// The colony type of starting planets when the owner has no type list.
const char* const Homeworld_Type_Name = "Homeworld";

// Population lost to a hit of A damage points: at least one for any damage.
int32_t Population_Killed_By(int32_t A) {
  const int32_t Per = Settings().Damage_Points_To_Kill_One_Population;
  // Whole numbers only: at 20 points a head, 50 damage kills 2, and 7 damage gives 0, which the
  // next line raises to 1. A setting of 0 or less would break the division, so each point then
  // kills one.
  int32_t N = Per > 0 ? A / Per : A;
  if (A > 0 && N < 1) N = 1;
  return N;
}

}  // namespace

TPlanet::TPlanet() = default;

TPlanet::~TPlanet() { Colony.reset(); }

std::unique_ptr<TSpace_Object> TPlanet::New_Instance() const { return std::make_unique<TPlanet>(); }

// --- copying -----------------------------------------------------------------------------------------

void TPlanet::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  const TPlanet& Other = Same_Class<TPlanet>(Source);
  Assign_Place(Other, New_Id);
  Sector_Type = Other.Sector_Type;
  Name = Other.Name;
  Conditions = Other.Conditions;
  Changed = Other.Changed;
  Resource_Values = Other.Resource_Values;
  if (Other.Colony) {
    // The colony is copied into a record built for this planet, since each planet is the sole
    // owner of its own. Derived figures are worked out again once the copy is complete.
    if (!Colony) Colony = std::make_unique<TPlanet_Owner>(this);
    Colony->Assign(Other.Colony.get());
    Colony->Update_Derived();
  }
}

void TPlanet::Set_Planet(uint16_t New_Sector_Type, const std::string& New_Name, const TResource_Amounts& Values,
                         double New_Conditions) {
  Sector_Type = New_Sector_Type;
  Name = New_Name;
  Resource_Values = Values;
  Conditions = New_Conditions;
}

void TPlanet::Clear() {
  Place_At(0, 0);
  Sector_Type = 0;
  Name.clear();
  Conditions = 0.0;
  Resource_Values = {0, 0, 0};
  Colony.reset();
  Set_Location(0, 0);
}

// These are three of the fields Clear empties, so a cleared planet reads as unused. The exact
// comparison with 0.0 holds because Clear stores exactly that value.
bool TPlanet::Is_Unused() const { return Name.empty() && Sector_Type == 0 && Conditions == 0.0; }

void TPlanet::Create_Colony(const TPlanet_Owner& Record) {
  // Record must not be this planet's own colony, which is destroyed here before the copy is made.
  Colony.reset();
  Colony = std::make_unique<TPlanet_Owner>(this);
  Colony->Assign(&Record);
  Colony->Update_Derived();
}

void TPlanet::Remove_Colony() { Colony.reset(); }

// --- stream ------------------------------------------------------------------------------------------

bool TPlanet::Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const {
  // A player update carries only the name and the colony part. Read_From_Stream has to be given
  // the same flag, because it decides by that flag alone which fields to expect.
  if (!Player_Update) {
    Write_Record_Head_And_Abilities(Writer);
    Write_Word(Writer, Sector_Type);
    Write_Changed(Writer);
  }
  Write_String(Writer, Name);
  if (!Player_Update) {
    Write_Float(Writer, Conditions);
    for (int32_t Value : Resource_Values) Write_Integer(Writer, Value);
  }
  // The flag written next tells the reader whether a colony follows, so a map-only record looks
  // like that of an uncolonised planet.
  const bool With_Colony = !Map_Only && Colony != nullptr;
  Write_Boolean(Writer, With_Colony);
  if (With_Colony) return Colony->Write_To_Stream(Writer, Player_Update);
  return true;
}

// The record is read into a fresh planet (and colony) and taken over only
// when the whole of it was read, so a damaged record leaves this planet as
// it was.
bool TPlanet::Read_From_Stream(TStream_Reader& Reader, bool Player_Update) {
  try {
    TPlanet Fresh;
    // These copies supply the fields a player update does not carry; without them, taking over
    // Fresh at the end would reset those fields to their defaults.
    Fresh.Assign_Place(*this, Id);
    Fresh.Sector_Type = Sector_Type;
    Fresh.Changed = Changed;
    Fresh.Conditions = Conditions;
    Fresh.Resource_Values = Resource_Values;
    if (!Player_Update) {
      Fresh.Read_Record_Head_And_Abilities(Reader);
      Fresh.Sector_Type = Read_Word(Reader);
      Fresh.Read_Changed(Reader);
    }
    Fresh.Name = Read_String(Reader);
    if (!Player_Update) {
      Fresh.Conditions = Read_Float(Reader);
      for (int32_t& Value : Fresh.Resource_Values) Value = Read_Integer(Reader);
    }
    bool Result = true;
    std::unique_ptr<TPlanet_Owner> New_Colony;
    if (Read_Boolean(Reader)) {
      // A full record brings a new colony; a player update changes the one there is.
      New_Colony = std::make_unique<TPlanet_Owner>(this);
      // The record was built for this planet and not for Fresh, which is gone when the block ends
      // while the colony lives on.
      if (Player_Update && Colony) New_Colony->Assign(Colony.get());
      Result = New_Colony->Read_From_Stream(Reader, Player_Update);
    }
    Assign_Place(Fresh, Fresh.Id);
    Sector_Type = Fresh.Sector_Type;
    Changed = Fresh.Changed;
    Name = Fresh.Name;
    Conditions = Fresh.Conditions;
    Resource_Values = Fresh.Resource_Values;
    if (New_Colony) {
      Colony = std::move(New_Colony);
      Colony->Update_Derived();
    }
    return Result;
  } catch (const Exception&) {
    return false;
  }
}

// --- identity and display ----------------------------------------------------------------------------

const TSector_Type_Planet_Details* TPlanet::Planet_Details() const {
  // Null both for an unknown sector type and for one without planet details; size, surface and
  // atmosphere then read as 0.
  const TSector_Type* Type = Get_Sector_Type(Sector_Type);
  return Type ? Type->Planet_Details.get() : nullptr;
}

const TPlanet_Size* TPlanet::Size_Record() const {
  // The path runs from the sector type to its size number and from there to the size table.
  // Callers test for null and then report no capacity, no name or size 0.
  return Planet_Sizes.Find(Get_Planet_Size());
}

bool TPlanet::Is_Asteroid_Field() const {
  const TSector_Type* Type = Get_Sector_Type(Sector_Type);
  return Type != nullptr && Type->Physical_Type == Physical_Type_Asteroids;
}

std::string TPlanet::Get_Kind_Name() const { return Sector_Type_Name(Sector_Type); }

std::string TPlanet::Get_Description_Name() const { return Is_Asteroid_Field() ? Name : "planet " + Name; }

int32_t TPlanet::Get_Planet_Size() const {
  const TSector_Type_Planet_Details* Details = Planet_Details();
  return Details ? Details->Planet_Size_Number : 0;
}

int32_t TPlanet::Get_Surface() const {
  const TSector_Type_Planet_Details* Details = Planet_Details();
  return Details ? Details->Surface : 0;
}

int32_t TPlanet::Get_Atmosphere() const {
  const TSector_Type_Planet_Details* Details = Planet_Details();
  return Details ? Details->Atmosphere : 0;
}

std::string TPlanet::Get_Planet_Size_Text() const {
  const TPlanet_Size* Size = Size_Record();
  return Size ? Size->Name : "";
}

std::string TPlanet::Get_Surface_Text() const { return Get_Surface_Name(Get_Surface()); }
std::string TPlanet::Get_Atmosphere_Text() const { return Get_Atmosphere_Name(Get_Atmosphere()); }

uint8_t TPlanet::Get_Stellar_Size() const {
  const TPlanet_Size* Size = Size_Record();
  return Size ? Size->Stellar_Size : 0;
}

std::string TPlanet::Get_Picture_File() const { return Sector_Type_Picture_File_Name(Sector_Type); }

void TPlanet::Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t, bool, uint8_t Viewer,
                   bool) {
  Draw_Sector_Type_Picture(Sector_Type, Canvas, Left, Top, Transparent);
  // The sector picture is drawn for every viewer, the colony marker only for one who can see this
  // planet.
  if (Colony && Is_Visible_To(Viewer)) Draw_Colony_Marker(Canvas, Left, Top, Id);
}

int32_t TPlanet::Get_Resource_Value(uint8_t Resource) const {
  return Resource >= 1 && Resource <= 3 ? Resource_Values[Resource - 1] : 0;
}

std::string TPlanet::Get_Resource_Value_Text(uint8_t Resource) const {
  const int32_t Value = Get_Resource_Value(Resource);
  if (!Finite_Resources()) return std::to_string(Value) + "%";
  // Amounts are shown taken up to the next whole kT (mT).
  int64_t N = Truncate_To_Int(static_cast<double>(Value) / 1000 + 0.999);
  // Adding 0.999 before truncating does the rounding up: 1500 gives 2.499 and shows as 2kT, while
  // 1000 gives 1.999 and shows as 1kT. The second step works on the figure already rounded, so
  // 1500kT shows as 2mT.
  if (N >= 1000) return std::to_string(Truncate_To_Int(static_cast<double>(N) / 1000 + 0.999)) + "mT";
  return std::to_string(N) + "kT";
}

// Each band includes its lower bound and excludes its upper one, so exactly 1.0 is Mild.
// Get_Conditions_Band_Modifier repeats the same bounds, and the two must be changed together to
// stay in step.
std::string Get_Conditions_Band_Text(double Conditions) {
  if (Conditions < 0.3) return "Deadly";
  if (Conditions < 0.5) return "Harsh";
  if (Conditions < 1.0) return "Unpleasant";
  if (Conditions < 1.3) return "Mild";
  if (Conditions < 1.5) return "Good";
  return "Optimal";
}

int32_t Get_Conditions_Band_Modifier(double Conditions) {
  if (Conditions < 0.3) return -20;
  if (Conditions < 0.5) return -5;
  if (Conditions < 1.0) return -2;
  if (Conditions < 1.3) return 0;
  if (Conditions < 1.5) return 2;
  return 5;
}

std::string TPlanet::Get_Conditions_Text() const {
  std::string Text = Get_Conditions_Band_Text(Conditions);
  if (Colony && Colony->Plague_Level > 0) Text += "Plague " + Colony->Get_Plague_Level_Text();
  return Text;
}

int32_t TPlanet::Get_Conditions_Color(int32_t Colour) const {
  return Colony && Colony->Plague_Level > 0 ? 255 : Colour;
}

int32_t TPlanet::Get_Conditions_Modifier() {
  int32_t Modifier = Get_Conditions_Band_Modifier(Conditions);
  if (Get_Owner() != 0) {
    const TEmpire* Empire = Get_Owner_Empire();
    const int32_t Percent = Empire ? Empire->Race_Traits->Get_Tolerance_Percent() : 100;
    // A fifth of the distance from 100 is added: 120 percent gives +4 and 90 gives -2. The
    // division truncates towards zero, so 97 changes nothing.
    Modifier += (Percent - 100) / 5;
  }
  return Modifier;
}

double TPlanet::Get_Total_Resource_Value() {
  // Percentages are small numbers, so they are multiplied by 1000 before they join the sum: 100
  // percent counts as 100000, as much as a population of 1000.
  const double Scale = Finite_Resources() ? 1 : 1000;
  double Total = 0;
  for (int32_t Value : Resource_Values) Total += Value * Scale;
  if (Colony) {
    Total += static_cast<double>(Colony->Population->Get_Total()) * 100;
    if (Colony->Has_Facility_List()) Total += static_cast<double>(Colony->Get_Facility_Count()) * 1000000;
    Total += static_cast<double>(Colony->Cargo->Get_Item_Count()) * 10000;
    if (Colony->Homeworld) Total += 1000000000;
  }
  return Total;
}

int32_t TPlanet::Get_Ability_Descriptions(std::vector<std::string>& Lines) {
  return Inherent_Abilities.Get_Descriptions(Lines);
}

// --- kind tests --------------------------------------------------------------------------------------

bool TPlanet::Is_Solid_Planet() const { return !Is_Asteroid_Field(); }
bool TPlanet::Is_Asteroids_Or_Storm() const { return Is_Asteroid_Field(); }

// --- passed on to the colony -------------------------------------------------------------------------

uint8_t TPlanet::Get_Owner() const { return Colony ? Colony->Owner : 0; }
TCargo* TPlanet::Get_Cargo() { return Colony ? Colony->Cargo.get() : nullptr; }
TConstruction_Queue* TPlanet::Get_Construction_Queue() {
  return Colony ? Colony->Construction_Queue.get() : nullptr;
}
TFacility_Storage_List* TPlanet::Get_Facilities() { return Colony ? Colony->Facilities.get() : nullptr; }
bool TPlanet::Get_Minister_Control() const { return Colony && Colony->Get_Minister_Control(); }
void TPlanet::Set_Minister_Control(bool On) {
  if (Colony) Colony->Set_Minister_Control(On);
}
uint8_t TPlanet::Get_Detection(uint8_t Sensor_Kind) const {
  return Colony ? Colony->Get_Detection_Level(Sensor_Kind) : 0;
}
// An uncolonised planet has concealment level 1 but detection level 0, so the two defaults are not
// interchangeable.
uint8_t TPlanet::Get_Concealment(uint8_t Sensor_Kind, bool Potential) const {
  return Colony ? Colony->Get_Concealment_Level(Sensor_Kind, Potential) : 1;
}
bool TPlanet::Can_Cloak() const { return Colony && Colony->Can_Cloak(); }
bool TPlanet::Is_Cloaked() const { return Colony && Colony->Is_Cloaked(); }
void TPlanet::Cloak() {
  if (Colony) Colony->Cloak();
}
void TPlanet::Decloak() {
  if (Colony) Colony->Decloak();
}
void TPlanet::Update_Derived() {
  if (Colony) Colony->Update_Derived();
}
bool TPlanet::Has_Construction_Queue() const { return Colony && Colony->Has_Construction_Queue(); }
bool TPlanet::Has_Facility_List() const { return Colony && Colony->Has_Facility_List(); }
TResource_Amounts TPlanet::Get_Construction_Rate() {
  return Colony ? Colony->Get_Construction_Rate() : TResource_Amounts{0, 0, 0};
}
bool TPlanet::Has_Space_Yard() const {
  // While the colony is cloaked the answer is no, whatever its abilities say.
  return Colony && !Colony->Is_Cloaked() && Colony->Abilities->Has_Ability(62);
}
// Movement points play no part: a colony with at least one order gets its turn on day 1 alone,
// much as an immobile ship does in TMoving_Object.
bool TPlanet::Can_Move(uint8_t Day) { return Colony && Day == 1 && Colony->Orders->Count() >= 1; }

// --- capacity and figures ----------------------------------------------------------------------------

bool TPlanet::Is_Domed() const {
  // The colony is domed as soon as part of its population cannot breathe the planet's atmosphere,
  // and Size_Limit then uses the domed figures. An uncolonised planet is never domed.
  return Colony && !Colony->Population->Can_All_Breathe(static_cast<uint8_t>(Get_Atmosphere()));
}

// Open and Domed are pointers to members of TPlanet_Size, so one lookup serves facilities,
// population and cargo alike. An unknown size gives 0.
int32_t TPlanet::Size_Limit(int32_t TPlanet_Size::*Open, int32_t TPlanet_Size::*Domed) const {
  const TPlanet_Size* Size = Size_Record();
  if (!Size) return 0;
  return Is_Domed() ? Size->*Domed : Size->*Open;
}

int32_t TPlanet::Get_Max_Facilities() {
  return Size_Limit(&TPlanet_Size::Max_Facilities, &TPlanet_Size::Max_Facilities_Domed);
}

int32_t TPlanet::Get_Max_Population() {
  return Size_Limit(&TPlanet_Size::Max_Population, &TPlanet_Size::Max_Population_Domed);
}

int32_t TPlanet::Get_Cargo_Capacity() {
  // Without a size record the capacity is 0, even if abilities would add storage.
  if (!Size_Record()) return 0;
  int64_t Sum = Size_Limit(&TPlanet_Size::Max_Cargo_Spaces, &TPlanet_Size::Max_Cargo_Spaces_Domed);
  Sum += Inherent_Abilities.Get_Cargo_Storage();
  if (Colony) Sum += Colony->Abilities->Get_Cargo_Storage();
  if (Get_Owner() != 0) {
    const TEmpire* Empire = Get_Owner_Empire();
    const int32_t Percent = Empire ? Empire->Race_Traits->Get_Planet_Storage_Percent() : 100;
    // The percentage covers the abilities' storage too. The sum is kept in 64 bits because the
    // product can pass the 32-bit range before it is divided: 30000000 at 120 percent is
    // 3600000000 on the way to 36000000.
    Sum = Sum * Percent / 100;
  }
  return Clamp_To_Int32(Sum);
}

int32_t TPlanet::Get_Used_Cargo_Space() { return Colony ? Colony->Cargo->Get_Used_Space() : 0; }

int32_t TPlanet::Get_Free_Cargo_Space() {
  // The difference is not held at 0, so a cargo above capacity gives a negative figure.
  return Clamp_To_Int32(static_cast<int64_t>(Get_Cargo_Capacity()) - Get_Used_Cargo_Space());
}

void TPlanet::Get_Free_Cargo_Units(int32_t& Units, int32_t& Remainder) {
  Split_Free_Cargo_Units(Get_Free_Cargo_Space(), Units, Remainder);
}

std::string TPlanet::Get_Cargo_Space_Text() {
  const std::string Used = Colony ? Tonnage_Text(Get_Used_Cargo_Space()) : "0kT";
  return Used + "/" + Tonnage_Text(Get_Cargo_Capacity());
}

int32_t TPlanet::Get_Structure() const {
  if (!Colony) return 0;
  // People count as structure, each worth the damage needed to kill one: 100 population at 20
  // points make 2000. Units in the cargo add what they have left, and the result is floored at 0
  // below.
  int64_t S = static_cast<int64_t>(Colony->Population->Get_Total()) * Settings().Damage_Points_To_Kill_One_Population;
  if (const TUnit_List* Units = Colony->Cargo->Get_Units())
    S += static_cast<int64_t>(Units->Get_Structure_Left()) - Units->Get_Damage();
  return Clamp_To_Int32(std::max<int64_t>(S, 0));
}

int32_t TPlanet::Get_Max_Structure() const {
  // Built on the population limit, not on the people present, so an uncolonised planet has a
  // maximum as well, although its Get_Structure is 0. Doming changes the figure.
  const int64_t Max_Population = Size_Limit(&TPlanet_Size::Max_Population, &TPlanet_Size::Max_Population_Domed);
  int64_t S = Max_Population * Settings().Damage_Points_To_Kill_One_Population;
  if (Colony)
    if (const TUnit_List* Units = Colony->Cargo->Get_Units()) S += Units->Get_Max_Structure();
  return Clamp_To_Int32(S);
}

int32_t TPlanet::Get_Weapon_Count() const {
  // The planet's weapons are those of the units in the colony's cargo, and this and the next three
  // methods all ask that unit list.
  const TUnit_List* Units = Colony ? Colony->Cargo->Get_Units() : nullptr;
  return Units ? Units->Get_Weapon_Total(true) : 0;
}
int32_t TPlanet::Get_Weapon_Component(int32_t Weapon) const {
  const TUnit_List* Units = Colony ? Colony->Cargo->Get_Units() : nullptr;
  return Units ? Units->Get_Weapon_Component(Weapon, true) : 0;
}
int32_t TPlanet::Get_Weapon_Enhancement(int32_t Weapon) const {
  const TUnit_List* Units = Colony ? Colony->Cargo->Get_Units() : nullptr;
  return Units ? Units->Get_Weapon_Enhancement(Weapon, true) : 0;
}
bool TPlanet::Is_Weapon_Destroyed(int32_t Weapon) const {
  const TUnit_List* Units = Colony ? Colony->Cargo->Get_Units() : nullptr;
  // Without units the weapon reads as destroyed and not as intact, so a caller does not take it
  // for one that can fire.
  return Units ? Units->Is_Weapon_Destroyed(Weapon, true) : true;
}

void TPlanet::Apply_Combat_Losses() {
  if (!Colony) return;
  Colony->Facilities->Remove_Damaged();
  Colony->Cargo->Apply_Losses();
}

uint8_t TPlanet::Get_Hostile_Owner(uint8_t Empire) {
  // The result is the owner's number, not a plain yes or no. 0 covers no colony, the asker's own
  // planet and an owner the asker does not count as an enemy; the relation is read from the
  // asker's side.
  if (!Colony || Colony->Owner == Empire) return 0;
  const TEmpire* Viewer = Empires()[Empire];
  return Viewer && Viewer->Politics->Is_Enemy(Colony->Owner) ? Colony->Owner : 0;
}

// --- values, conditions and events -------------------------------------------------------------------

void TPlanet::Log_To_Owner(const std::string& Title, const std::string& Text, uint16_t Subject_Id, bool Event_Flag,
                           uint8_t Category, uint8_t Group, uint8_t Effect_Kind, bool Even_If_Eliminated) {
  // The owner is known only through the colony, so a report about a colony's end has to be sent
  // before Colony is reset.
  if (!Colony) return;
  TEmpire* Empire = Empires()[Colony->Owner];
  if (Empire == nullptr || (!Even_If_Eliminated && Empire->Eliminated)) return;
  Empire->Log->Add_Entry(Colony->Owner, System, Sector, Title, Text, 1, Subject_Id, Event_Flag, 0, Category, Group,
                         Effect_Kind, 0);
}

void TPlanet::Set_Resource_Value(uint8_t Resource, int32_t Value, int32_t With_Message) {
  if (Resource < 1 || Resource > 3) return;
  const TGame_Settings& S = Settings();
  const bool Finite = Finite_Resources();
  const int32_t Low = Finite ? S.Minimum_Planet_Resource_Value : S.Minimum_Planet_Percent_Value;
  const int32_t High = Finite ? S.Maximum_Planet_Resource_Value : S.Maximum_Planet_Percent_Value;
  // A negative value becomes 0 and passes by the lower limit, while 0 and above are raised to it:
  // with limits of 10 and 200, -5 gives 0, 3 gives 10 and 250 gives 200.
  if (Value < 0) {
    Value = 0;
  } else {
    Value = std::min(std::max(Value, Low), High);
  }
  Resource_Values[Resource - 1] = Value;
  if (With_Message == 0) return;
  // Checked after the store so that the new value counts. All three resources must be at the
  // limit, and the message is sent again on each further call that finds them there.
  const bool All_At_Maximum = std::all_of(Resource_Values.begin(), Resource_Values.end(),
                                          [High](int32_t V) { return V >= High; });
  if (All_At_Maximum) {
    Log_To_Owner(Name + " Value at Maximum",
                 "Planetary Minister: The value of planet " + Name +
                     " has reached its maximum and cannot be increased any further, sire.",
                 811, false, 25, 7, 0, false);
  }
}

void TPlanet::Deplete_Resources(int32_t Percent, bool With_Message) {
  for (uint8_t R = 1; R <= 3; ++R) {
    const int32_t Old = Get_Resource_Value(R);
    // Percent is the share that remains. Finite amounts are scaled by it and percentages are
    // shifted by its distance from 100: with 90, an amount of 5000 becomes 4500, and a value of 80
    // becomes 70, not 72.
    const int64_t New = Finite_Resources() ? static_cast<int64_t>(Old) * Percent / 100
                                           : static_cast<int64_t>(Old) + Percent - 100;
    // An unchanged value skips the setter, so it is neither fitted to the limits nor reported.
    if (New != Old) Set_Resource_Value(R, Clamp_To_Int32(New), With_Message);
  }
}

void TPlanet::Check_Resources_Depleted(bool With_Message) {
  if (!Finite_Resources() || !Colony) return;
  for (uint8_t R = 1; R <= 3; ++R) {
    const int32_t Before = Resource_Values[R - 1];
    const int32_t D = Colony->Get_Production(R, true);
    int64_t Value = static_cast<int64_t>(Before) - D;
    if (Value < 1) Value = 0;
    // Written past Set_Resource_Value, whose lower limit could raise the amount again; this way
    // production can run a resource down to 0.
    Resource_Values[R - 1] = Clamp_To_Int32(Value);
    // The test of Before keeps the message to the call in which the resource runs out, instead of
    // repeating it while the value stays at 0.
    if (Value < 1 && Before > 0 && With_Message) {
      Log_To_Owner(Name + " Resources Depleted",
                   "Planetary Minister: The value of planet " + Name + " has reached zero in " +
                       Resource_Type_Name(R) + ", sire.",
                   812, false, 52, 7, 0, false);
    }
  }
}

void TPlanet::Set_Conditions(bool With_Message, double X) {
  if (X < 0) {
    Conditions = 0.0;
  } else if (X > Max_Planet_Conditions) {
    // Reached only when X is above the limit, so a value exactly at it is stored without a
    // message.
    Conditions = Max_Planet_Conditions;
    if (With_Message) {
      Log_To_Owner(Name + " Conditions at Maximum",
                   "Planetary Minister: The conditions of planet " + Name +
                       " have reached maximum and cannot be increased any further, sire.",
                   808, false, 26, 7, 0, false);
    }
  } else {
    Conditions = X;
  }
}

void TPlanet::Scale_Conditions(int32_t Percent, bool With_Message) {
  if (Percent == 100) return;
  double X = Conditions * Percent / 100;
  // A percentage of 0 is still 0, so conditions that reached 0 could never rise again; 0.1 gives
  // later changes something to work on.
  if (X == 0) X = 0.1;
  Set_Conditions(With_Message, X);
}

void TPlanet::Apply_Periodic_Changes() {
  if (!Colony) return;
  // Conditions and resource values change only on game dates divisible by ten, while the
  // atmosphere conversion at the end is looked at on every call.
  if (Game_Date % 10 == 0) {
    const int32_t C = Colony->Abilities->Get_Conditions_Change();
    if (C > 0) {
      // C is a percentage of the present conditions: 5 on conditions of 0.8 gives 0.84. As in
      // Scale_Conditions, a result of 0 is replaced by 0.1.
      double X = Conditions + static_cast<double>(C) / 100 * Conditions;
      if (X == 0) X = 0.1;
      Set_Conditions(true, X);
    }
    for (uint8_t R = 1; R <= 3; ++R) {
      const int32_t K = Colony->Abilities->Get_Planet_Value_Change(R);
      const int32_t Old = Resource_Values[R - 1];
      // K is a percentage of a finite amount but is added as points to a percentage value: with K
      // at 3, an amount of 2000 becomes 2060 and a value of 80 becomes 83.
      const int64_t New = Finite_Resources()
                              ? Old + Truncate_To_Int(static_cast<double>(K) / 100 * Old)
                              : static_cast<int64_t>(Old) + K;
      if (New != Old) Set_Resource_Value(R, Clamp_To_Int32(New), 1);
    }
  }
  const int32_t Turns_Needed = Colony->Abilities->Get_Atmosphere_Change();
  if (Turns_Needed > 0) Colony->Convert_Atmosphere(Turns_Needed, Sector_Type);
}

void TPlanet::Apply_Plague() {
  if (!Colony || Colony->Plague_Level == 0) return;
  static const int32_t Bounds[] = {0, 10, 50, 100, 150, 300};
  // Bounds is indexed by plague level, and levels above 5 share the figure 500. Entry 0 only keeps
  // the index aligned, since level 0 has already returned.
  const int32_t B = Colony->Plague_Level <= 5 ? Bounds[Colony->Plague_Level] : 500;
  const TEmpire* Empire = Empires()[Colony->Owner];
  // For an owner whose race cannot get the plague, the colony is cured outright and nobody dies.
  if (Empire != nullptr && !Empire->Race_Traits->Can_Get_Plague()) {
    Colony->Clear_Plague();
    return;
  }
  // The loss is drawn between B and a fifth more: at level 2 the bounds are 50 and 60.
  const int32_t N = Random_Range(B, B + B / 5);
  const int32_t Total = Colony->Population->Get_Total();
  std::string Text;
  // A loss equal to the total counts as wiping out the colony, so the first branch leaves at least
  // one survivor.
  if (N < Total) {
    Colony->Population->Remove_Amount(N);
    Text = "Planetary Minister: " + std::to_string(N) + "M people have died on planet " + Name +
           " from the plague, sire.";
  } else {
    Colony->Population->Clear();
    Colony->Reset_Anger();
    // A colony that was already empty gets no text, and therefore no log entry.
    if (Total > 0) Text = "Planetary Minister: The population of planet " + Name + " has expired from the plague, sire.";
  }
  // The report goes out before the check below, which can remove the colony and with it the owner
  // to report to.
  if (!Text.empty()) Log_To_Owner("Plague Damage", Text, 0, true, 22, 4, 49, true);
  Check_Colony_Population(false);
}

void TPlanet::Check_Colony_Population(bool Quiet) {
  if (!Colony) return;
  TCargo& Cargo = *Colony->Cargo;
  const bool Empty = Colony->Population->Get_Total() == 0;
  // Troops go together with the population, before the rest of the cargo is fitted to capacity
  // and, unless Quiet is set, counted as destroyed.
  if (Empty && Cargo.Has_Units()) Cargo.Get_Units()->Remove_Vehicle_Type(Vehicle_Type_Troop);
  // The capacity depends on whether the colony is domed, and so on who is left in it. The cargo is
  // therefore fitted again even when the colony survives.
  Cargo.Fit_To_Capacity(Get_Cargo_Capacity());
  if (!Empty) return;
  if (!Quiet) {
    if (TEmpire* Empire = Empires()[Colony->Owner]) {
      // The homeworld type is the first name in the owner's type list, or the constant when the
      // list is missing or empty. Losing a colony of that type adds happiness event 1 instead of
      // 2.
      const bool Was_Homeworld_Type =
          Colony->Colony_Type == (Empire->Colony_Types && Empire->Colony_Types->Get_Count() >= 1
                                      ? Empire->Colony_Types->Get_Name(1)
                                      : std::string(Homeworld_Type_Name));
      Empire->Happiness->Add_Event(Was_Homeworld_Type ? 1 : 2, 1, System, Sector);
    }
    if (const TUnit_List* Units = Cargo.Get_Units()) Units->Count_As_Destroyed();
  }
  // Cargo refers into the colony and must not be used after this. Everything that needs the owner
  // or the units has to stay above.
  Colony.reset();
  const int32_t Loss = Settings().Planet_Value_Percent_Loss_After_Owner_Death;
  for (uint8_t R = 1; R <= 3; ++R) {
    const int64_t Old = Resource_Values[R - 1];
    // With a loss of 10, a finite amount of 5000 becomes 4500 and a value of 80 percent becomes
    // 70. No message is asked for, as there is no owner left to receive it.
    const int64_t New = Finite_Resources() ? Old * (100 - Loss) / 100 : Old - Loss;
    Set_Resource_Value(R, Clamp_To_Int32(New), 0);
  }
}

void TPlanet::Kill_Population(int32_t N, bool Simulation) {
  // Colony must exist here; Take_Damage tests it before it calls.
  Colony->Population->Remove_Amount(N);
  // A simulated hit still removes the people and leaves out only the effect on the empire's
  // happiness.
  if (Simulation) return;
  // The number is clamped before the cast to 16 bits: 70000 is passed as 65535, where a bare cast
  // would wrap round to 4464.
  if (TEmpire* Empire = Empires()[Colony->Owner])
    Empire->Happiness->Add_Event(32, static_cast<uint16_t>(std::clamp(N, 0, 65535)), System, Sector);
}

// Damage_Type decides what a hit reaches: plague level, conditions, facilities, the people
// directly, or units first and then people and facilities. Types not listed have no effect. True
// means that no colony or no population is left.
bool TPlanet::Take_Damage(uint8_t Damage_Type, int32_t Amount, TSpace_Object_List*, bool Simulation,
                          int32_t& Carried_Damage, int32_t, int32_t Start_Structure) {
  if (!Colony) return true;
  switch (Damage_Type) {
    case 6: case 7: case 8: case 9: case 10: {
      const TEmpire* Empire = Empires()[Colony->Owner];
      // Damage types 6 to 10 stand for plague levels 1 to 5, so type 8 passes 3. Races that cannot
      // get the plague are left alone.
      if (Empire != nullptr && Empire->Race_Traits->Can_Get_Plague())
        Colony->Raise_Plague_Level(static_cast<uint8_t>(Damage_Type - 5));
      break;
    }
    case 12:
      // Each point takes off 0.1: conditions of 1.2 hit by 5 points drop to 0.7. Results below 0
      // are held at 0.
      Conditions = Conditions - Amount * 0.1;
      if (Conditions <= 0) Conditions = 0.0;
      break;
    case 13: case 14:
      // Amount plays no part for these two types; the count passed is 1 for every hit.
      Colony->Facilities->Damage_Facilities(Damage_Type, 1);
      break;
    case 11:
      // Units in the cargo give no cover against this type.
      Kill_Population(Population_Killed_By(Amount), Simulation);
      break;
    case 1: case 3: case 22: case 23: case 24: case 28: case 30: case 31: case 32: {
      bool Reach_People = true;
      if (TUnit_List* Units = Colony->Cargo->Get_Units(); Units != nullptr && Units->Get_Unit_Count() > 0) {
        // Units shield the people. Weapon platforms are hit first, and other units only when no
        // platform remains. The answer of the last call made decides whether the hit reaches the
        // people.
        bool All_Gone = true;
        if (Units->Get_Remaining_Of_Type(Vehicle_Type_Weapon_Platform) > 0)
          All_Gone = Units->Take_Damage(Damage_Type, Amount, Vehicle_Type_Weapon_Platform, false, Carried_Damage,
                                        Simulation);
        if (Units->Get_Remaining_Of_Type(Vehicle_Type_Weapon_Platform) == 0 && Units->Get_Unit_Count() > 0)
          All_Gone = Units->Take_Damage(Damage_Type, Amount, 0, false, Carried_Damage, Simulation);
        Reach_People = All_Gone;
      }
      if (Reach_People) {
        Kill_Population(Population_Killed_By(Amount), Simulation);
        TFacility_Storage_List& Facilities = *Colony->Facilities;
        const int32_t Intact = Facilities.Get_Intact_Count();
        const int32_t Total = Facilities.Get_Total_Count();
        if (Intact > 0 && Total > 0) {
          // F is the starting structure per facility, and R is how many facilities the present
          // structure still supports. A start of 1000 with 10 facilities gives F = 100; at 640
          // left R is 6, so with 8 intact 2 are damaged, provided the draw is 1. F is 0 when there
          // are more facilities than starting points, and the test then prevents a division by
          // zero.
          const int32_t F = Start_Structure / Total;
          if (F > 0) {
            // Read after the people were killed above, so this hit's own losses already count.
            const int32_t R = Get_Structure() / F;
            if (R < Intact && Random_Range(1, 3) == 1)
              Facilities.Damage_Facilities(Damage_Type, Intact - R);
          }
        }
      }
      // This can remove the colony, in a simulation as well, so Facilities and pointers taken from
      // the colony must not be used afterwards.
      Check_Colony_Population(Simulation);
      break;
    }
    default:
      break;
  }
  // Colony is tested again because the check above may have removed it. One that still stands gets
  // new derived figures, as its plague level, facilities or population may have changed.
  if (Colony) Colony->Update_Derived();
  return !Colony || Colony->Population->Get_Total() == 0;
}
