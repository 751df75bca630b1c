/*
 * Models groups of units in space: mine fields and satellites that stay put, and fighter and drone
 * groups that move and burn supply. A group owns a unit list and an orders list; many figures are
 * worked out from the units on demand, while sensor levels and a moving group's speed are stored.
 * Update_Derived refreshes those stored values, so it has to run after the units change, as it
 * does after loading, damage and combat losses. Spending supply ends in a check for an empty tank,
 * which can decloak or slow the group. Each group is serialized as a full record or as a shorter
 * player update.
 */
#include "galaxy/SpaceObject_UnitGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "foundation/Exception.h"
#include "foundation/GameSettings.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/Rounding.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"
// The hook table declares TFont as a class, the canvas defines it as a struct.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wmismatched-tags"
#endif
#include "platform/Canvas.h"
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

namespace {

// Facings run from 0 to 7, eight compass steps; a stored record with a higher value is rejected on
// reading.
constexpr uint8_t Last_Direction = 7;
// The cloak ring of a group whose owner has no record.
constexpr TColour Teal = 0x808000;
// Side of the square a group is drawn in, used for both the cloak ring and the placing of the unit
// count.
constexpr int32_t Group_Picture_Size = 36;

// System number 0 means the group is in no system, so callers get null and must test for it before
// use.
TSystem* System_Of(uint8_t System) { return System == 0 ? nullptr : System_List().Get_System(System); }

// The design of the group's first entry; none without entries or design.
const TVehicle_Design* First_Design(const TUnit_List& Units) {
  // Unit lists count from 1, and an empty list yields null here, which is why the result is tested
  // before its design is asked for.
  const TUnit* First = Units.Get_Unit(1);
  return First ? First->Get_Design() : nullptr;
}

// The word brings its own leading space: 12 with " Mines" gives "12 Mines".
std::string Count_Text(int32_t Count, const char* Word) { return std::to_string(Count) + Word; }

}  // namespace

// --- TUnitGroupBase: creation and copies ---------------------------------------------------------------

TUnitGroupBase::TUnitGroupBase()
    : Units(std::make_unique<TUnit_List>()),
      Orders(std::make_unique<TOrders_List>()),
      Abilities(std::make_unique<TUnit_List_Abilities>(Units.get())) {}

TUnitGroupBase::~TUnitGroupBase() = default;

TAbilities_Base* TUnitGroupBase::Get_Abilities() { return Abilities.get(); }

// Copies the shared group fields under a new id. The stored sensor levels are copied along with
// the units, so nothing has to be recomputed here.
void TUnitGroupBase::Assign_Group(const TUnitGroupBase& Other, uint16_t New_Id) {
  Id = New_Id;
  Place_At(Other.System, Other.Sector);
  Owner = Other.Owner;
  Cloaked = Other.Cloaked;
  Minister_Control = Other.Minister_Control;
  Changed = Other.Changed;
  // The units are copied into the existing list object. Abilities was built on a raw pointer to
  // that object, so swapping in another list would leave it reading freed memory.
  Units->Assign(*Other.Units);
  Orders->Assign(*Other.Orders);
  Detection_Levels = Other.Detection_Levels;
  Concealment_Levels = Other.Concealment_Levels;
}

// Same_Class turns the general source into a group before its fields are read. Moving groups
// override this to add their own fields after Assign_Group.
void TUnitGroupBase::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  Assign_Group(Same_Class<TUnitGroupBase>(Source), New_Id);
}

void TUnitGroupBase::Clear() {
  Place_At(0, 0);
  Owner = 0;
  Minister_Control = false;
  Units->Clear();
  Orders->Clear();
}

// --- TUnitGroupBase: stream --------------------------------------------------------------------------------

bool TUnitGroupBase::Write_To_Stream(TStream_Writer& Writer, bool, bool Player_Update) const {
  // A player update leaves out the record head, owner and change mark. The reader must be given
  // the same flag, or it would take the first bytes of the unit list for a head.
  if (!Player_Update) {
    Write_Record_Head(Writer);
    Write_Byte(Writer, Owner);
    Write_Changed(Writer);
  }
  Units->Write_To_Stream(Writer);
  Orders->Write_To_Stream(Writer);
  Write_Boolean(Writer, Minister_Control);
  Write_Boolean(Writer, Cloaked);
  return true;
}

// Reads in exactly the order Write_To_Stream writes. It overwrites fields as it goes and throws on
// bad data, so Read_From_Stream calls it on a scratch copy, not on the live group.
void TUnitGroupBase::Read_Group_Fields(TStream_Reader& Reader, bool Player_Update) {
  if (!Player_Update) {
    Read_Record_Head(Reader);
    Owner = Read_Owner_Number(Reader);
    Read_Changed(Reader);
  }
  if (!Units->Read_From_Stream(Reader)) throw EReadError("Bad unit list of a unit group");
  if (!Orders->Read_From_Stream(Reader)) throw EReadError("Bad orders of a unit group");
  // Files older than these versions lack the two flags; the values copied from the live group then
  // stay in force.
  if (File_Version_At_Least("0.28")) Minister_Control = Read_Boolean(Reader);
  if (File_Version_At_Least("0.27")) Cloaked = Read_Boolean(Reader);
}

// The record is read into a fresh copy and taken over only when all of it
// was read, so a damaged record leaves the group as it was.
bool TUnitGroupBase::Read_From_Stream(TStream_Reader& Reader, bool Player_Update) {
  try {
    // New_Instance is virtual, so the scratch object has the same class as this group and the
    // class's own Assign applies to it.
    std::unique_ptr<TSpace_Object> Fresh_Object = New_Instance();
    auto& Fresh = static_cast<TUnitGroupBase&>(*Fresh_Object);
    // Starting from the current state matters for a player update and for old files: whatever the
    // record does not hold keeps its present value.
    Fresh.Assign(*this, Id);
    Fresh.Read_Group_Fields(Reader, Player_Update);
    // A full record brings its own id in the head, and the group takes it over here; after a
    // player update Fresh.Id is still the old one.
    Assign(Fresh, Fresh.Id);
    // The derived values follow from the units just read, so they are rebuilt, except for an
    // unused record.
    if (!Is_Unused()) Update_Derived();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// --- TUnitGroupBase: figures ---------------------------------------------------------------------------------

int32_t TUnitGroupBase::Get_Structure() const { return Units->Get_Structure_Left(); }
int32_t TUnitGroupBase::Get_Max_Structure() const { return Units->Get_Max_Structure(); }
int32_t TUnitGroupBase::Get_Tonnage() const { return Units->Get_Design_Tonnage(); }

std::string TUnitGroupBase::Get_Damage_Text() const {
  return std::to_string(Get_Structure()) + "/" + std::to_string(Get_Max_Structure());
}

// Takes the speed of the first entry only. The moving groups' Update_Derived instead looks for the
// slowest design among the entries.
uint8_t TUnitGroupBase::Get_Speed() const {
  const TVehicle_Design* Design = First_Design(*Units);
  return Design ? Design->Get_Speed() : 0;
}

bool TUnitGroupBase::Get_Minister_Control() const {
  // The computer plays the owner this turn (its orders file is missing).
  const TEmpire* Empire = Get_Owner_Empire();
  // The takeover outranks the group's own flag but does not change it, so the stored setting
  // counts again once the takeover ends.
  if (Empire != nullptr && Empire->Ministers && Empire->Ministers->AI_Takes_Over) return true;
  return Minister_Control;
}

uint16_t TUnitGroupBase::Get_Design_Type_Id() const {
  const TVehicle_Design* Design = First_Design(*Units);
  return Design ? Design->Get_Type_Id() : 0;
}

// An empty group gets 100 and one with 25 units gets 125, so larger groups have larger keys.
int32_t TUnitGroupBase::Get_Size_Sort_Key() const { return 100 + Units->Get_Unit_Count(); }

int32_t TUnitGroupBase::Get_Long_Range_Scanner() const { return Abilities->Get_Long_Range_Scanner(); }

// Units do not add up: the best single design counts. Designs yielding 3, 5 and 5 give 5, and
// entries without a design are passed over.
int32_t TUnitGroupBase::Get_Remote_Resource_Generation(int32_t Resource) const {
  int32_t Best = 0;
  for (int32_t I = 1; I <= Units->Count(); ++I) {
    const TVehicle_Design* Design = Units->Get_Unit(I)->Get_Design();
    if (Design != nullptr) Best = std::max(Best, Design->Get_Abilities().Get_Remote_Resource_Generation(Resource));
  }
  return Best;
}

// Tests nothing itself, so the caller must already know that the group is empty. No member is
// touched after the removal, as the list may have ended the object's life.
bool TUnitGroupBase::Remove_When_Empty() {
  Space_Object_List().Remove_Object(Id);
  return true;
}

// Needs an uncloaked group inside a system, with a space yard of the same owner in the very same
// sector.
bool TUnitGroupBase::Yard_Allows_Scrapping() const {
  const TSystem* Here = System_Of(System);
  return !Cloaked && Here != nullptr && Here->Has_Space_Yard_At(Owner, Sector);
}

TResource_Amounts TUnitGroupBase::Unit_Scrap_Value() const {
  int32_t Percent = Current_Game_Settings().Scrap_Unit_Percent_Returned;
  // The better of the two rates applies, not their sum: a setting of 30 percent and local
  // reclamation of 50 percent return 50 percent of the cost. Outside a system only the setting
  // counts.
  if (TSystem* Here = System_Of(System)) Percent = std::max(Percent, Get_Max_Resource_Reclamation(*Here, Owner, Sector));
  TResource_Amounts Amounts{0, 0, 0};
  Units->Get_Cost(Owner, Percent, Amounts);
  return Amounts;
}

// --- TUnitGroupBase: sensors and cloaking ------------------------------------------------------------------

void TUnitGroupBase::Update_Sensor_Levels() {
  // Sensor kinds count from 1. Levels are clamped to fit a byte, with 0 the lowest detection but 1
  // the lowest concealment, the same value an uncloaked group reports.
  for (uint8_t Kind = 1; Kind <= Sensor_Kind_Count; ++Kind) {
    Detection_Levels[Kind] = static_cast<uint8_t>(std::clamp(Abilities->Get_Sensor_Level(Kind), 0, 255));
    Concealment_Levels[Kind] = static_cast<uint8_t>(std::clamp(Abilities->Get_Cloak_Level(Kind), 1, 255));
  }
  // Kind 1 is the exception: every group detects at level 1 or better with it, even without any
  // sensor.
  Detection_Levels[1] = std::max<uint8_t>(1, Detection_Levels[1]);
}

// An unknown sensor kind detects nothing, while Get_Concealment answers 1 for it; both tests also
// keep the index inside the arrays.
uint8_t TUnitGroupBase::Get_Detection(uint8_t Sensor_Kind) const {
  if (Sensor_Kind < 1 || Sensor_Kind > Sensor_Kind_Count) return 0;
  return Detection_Levels[Sensor_Kind];
}

uint8_t TUnitGroupBase::Get_Concealment(uint8_t Sensor_Kind, bool Potential) const {
  if (Sensor_Kind < 1 || Sensor_Kind > Sensor_Kind_Count) return 1;
  // Potential asks what the group could hide behind if it cloaked. Otherwise the stored level
  // counts only while the cloak is on.
  return Potential || Cloaked ? Concealment_Levels[Sensor_Kind] : 1;
}

void TUnitGroupBase::Cloak() {
  Cloaked = true;
  if (TSystem* Here = System_Of(System)) Here->Update();
}

void TUnitGroupBase::Decloak() {
  Cloaked = false;
  if (TSystem* Here = System_Of(System)) {
    Here->Update();
    // Becoming visible can bring empires into contact, so unlike Cloak this also runs the contact
    // check, after the system has been updated with the new state.
    Here->Check_First_Contact();
  }
}

// Looks for one ship or unit group of the given empire in this system whose long range scanner
// reaches the sector. The group's own cloak plays no part in the answer.
bool TUnitGroupBase::Is_Scanned_By(uint8_t Empire) const {
  const TSystem* Here = System_Of(System);
  if (Here == nullptr) return false;
  TWordList Ids;
  Here->Get_Object_Ids(Ids);
  for (int32_t I = 1; I <= Ids.Count(); ++I) {
    const TSpace_Object* Object = Space_Object_List().Get_Object(Ids.Get(I));
    if (Object == nullptr || Object->Get_Owner() != Empire || !Object->Is_In_System(System)) continue;
    if (!Object->Counts_As_Ship() && !Object->Is_Unit_Group()) continue;
    const int32_t Range = Object->Get_Long_Range_Scanner();
    // The limit is inclusive: range 3 reaches a group 3 sectors away. Range 0 means no scanner and
    // fails even in the same sector, where the distance alone would let it pass.
    if (Range > 0 && Range >= TSystem_List::Get_Sector_Distance(Object->Sector, Sector)) return true;
  }
  return false;
}

// --- TUnitGroupBase: owner and combat ---------------------------------------------------------------------

void TUnitGroupBase::Set_Owner(uint8_t Empire) {
  // The fleet must be left while Owner is still the old empire: fighter groups find their fleet
  // through the owner, and after the change they would search the new empire's fleets.
  Set_Fleet(0, true, true);
  Owner = Empire;
  Orders->Clear();
}

// The group is a target only while uncloaked and while another object of its owner in the same
// sector carries direct fire weapons. The group itself is skipped, so its own weapons do not
// count.
bool TUnitGroupBase::Can_Be_Fired_On() {
  if (Cloaked) return false;
  const TSystem* Here = System_Of(System);
  if (Here == nullptr) return false;
  TWordList Ids;
  Here->Get_Objects_In_Sector(Sector, Ids);
  for (int32_t I = 1; I <= Ids.Count(); ++I) {
    if (Ids.Get(I) == Id) continue;
    const TSpace_Object* Object = Space_Object_List().Get_Object(Ids.Get(I));
    if (Object != nullptr && Object->Get_Owner() == Owner && Object->Get_Direct_Fire_Weapon_Count() > 0) return true;
  }
  return false;
}

bool TUnitGroupBase::Take_Damage(uint8_t Damage_Type, int32_t Amount, TSpace_Object_List* Objects, bool Simulation,
                                 int32_t& Carried_Damage, int32_t Hand_Back, int32_t) {
  // The unit list spreads the damage and reports whether the whole group is gone; damage left over
  // comes back through Carried_Damage.
  const bool Gone = Units->Take_Damage(Damage_Type, Amount, 0, Hand_Back != 0, Carried_Damage, Simulation);
  if (Gone) {
    // With no object list given, the removal is left to the caller, who learns of it from the
    // result. The result sits in a local, so no member is read after the removal.
    if (Objects != nullptr) Objects->Remove_Object(Id);
  } else {
    Update_Derived();
  }
  return Gone;
}

// Update_Derived must come second, since lost units can change speed, sensors and supply storage.
void TUnitGroupBase::Apply_Combat_Losses() {
  Units->Apply_Losses();
  Update_Derived();
}

int32_t TUnitGroupBase::Get_Weapon_Count() const {
  return static_cast<uint16_t>(static_cast<uint32_t>(Units->Get_Weapon_Total(false)));
}
// Weapon queries pass the same flag to the unit list as Get_Weapon_Count does, so a weapon number
// keeps one meaning across them; change the flag in all of them together.
int32_t TUnitGroupBase::Get_Weapon_Component(int32_t Weapon) const {
  return Units->Get_Weapon_Component(Weapon, false);
}
int32_t TUnitGroupBase::Get_Weapon_Enhancement(int32_t Weapon) const {
  return Units->Get_Weapon_Enhancement(Weapon, false);
}
bool TUnitGroupBase::Is_Weapon_Destroyed(int32_t Weapon) const { return Units->Is_Weapon_Destroyed(Weapon, false); }

const TStratagem* TUnitGroupBase::Get_Combat_Strategy(bool Use_Fleet) {
  const uint16_t Fleet_Number = Get_Fleet_Id();
  const TEmpire* Empire = Get_Owner_Empire();
  // A fleet member fights by its fleet's strategy, even when that is none.
  if (Use_Fleet && Fleet_Number != 0 && Empire != nullptr && Empire->Fleets &&
      Empire->Fleets->Get_Count() >= Fleet_Number) {
    // A fleet number that finds no fleet drops through to the strategy of the first design.
    if (const TFleet* Fleet = Empire->Fleets->Get_Fleet(Fleet_Number)) return Fleet->Get_Strategy();
  }
  const TVehicle_Design* Design = First_Design(*Units);
  return Design ? Design->Get_Stratagem() : nullptr;
}

// Finds the best net bonus of a single design, then adds the owner's racial deviation from 100.
// Nets of 10 and 20 with a racial 110 percent give 20 + 110 - 100 = 30.
int32_t TUnitGroupBase::Best_To_Hit(bool Offense) const {
  // Starting from 0 hides net penalties of the designs; only a racial percentage below 100 can
  // make the result negative.
  int32_t Best = 0;
  for (int32_t I = 1; I <= Units->Count(); ++I) {
    const TUnit& Unit = *Units->Get_Unit(I);
    if (Unit.Is_Militia()) continue;
    const TVehicle_Design* Design = Unit.Get_Design();
    if (Design == nullptr) continue;
    const TAbilities_Base& Own = Design->Get_Abilities();
    const int32_t Value = Offense ? Own.Get_To_Hit_Offense_Bonus() - Own.Get_To_Hit_Offense_Penalty()
                                  : Own.Get_To_Hit_Defense_Bonus() - Own.Get_To_Hit_Defense_Penalty();
    Best = std::max(Best, Value);
  }
  const TEmpire* Empire = Get_Owner_Empire();
  if (Empire == nullptr || !Empire->Race_Traits) return Best;
  const int32_t Percent =
      Offense ? Empire->Race_Traits->Get_Ship_Attack_Percent() : Empire->Race_Traits->Get_Ship_Defense_Percent();
  return Best + Percent - 100;
}

int32_t TUnitGroupBase::Get_To_Hit_Offense() const { return Best_To_Hit(true); }
int32_t TUnitGroupBase::Get_To_Hit_Defense() const { return Best_To_Hit(false); }

int32_t TUnitGroupBase::Get_Multiplex_Tracking() const {
  const int32_t Tracking = Abilities->Get_Multiplex_Tracking();
  // Each unit in the group allows one target of its own: 5 units with tracking 3 give 5, and 2
  // units with tracking 3 give 3. The result is at least 1, even for an empty group.
  return std::max(Tracking == 0 ? 1 : Tracking, Units->Get_Unit_Count());
}

// --- TUnitGroupBase: pictures ---------------------------------------------------------------------------

uint8_t TUnitGroupBase::Get_Display_Owner() const {
  // With units present the picture follows the owner of the design, which need not be the owner of
  // the group. Only an empty group falls back to its own owner.
  if (Units->Count() > 0) {
    const TVehicle_Design* Design = First_Design(*Units);
    return Design ? Design->Get_Owner() : 0;
  }
  return Owner;
}

void TUnitGroupBase::Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t Direction,
                          bool Use_Direction, uint8_t, bool Hide_Count) {
  if (Canvas == nullptr) return;
  const int32_t Angle = Draw_Direction(Direction, Use_Direction);
  const TVehicle_Design* Design = First_Design(*Units);
  // Without units there is no design to draw, so a general group picture stands in and both the
  // cloak ring and the count are left out.
  if (Units->Count() == 0) {
    Draw_Group_Picture(Canvas, Left, Top, Group_Picture_Column(), Angle, Get_Display_Owner(), Transparent);
    return;
  }
  if (Design != nullptr) Design->Draw_Picture(Canvas, Left, Top, Angle, Transparent);
  if (Cloaked && Draws_Cloak_Ring()) {
    // Pen and brush belong to the shared canvas, so their settings are saved before the ring and
    // put back after it.
    const TPen Saved_Pen = Canvas->Pen;
    const TBrush Saved_Brush = Canvas->Brush;
    const TEmpire* Empire = Get_Owner_Empire();
    Canvas->Pen.Colour = Empire != nullptr ? Empire->Color : Teal;
    Canvas->Pen.Style = TPen_Style::Dot;
    // A clear brush keeps the ellipse hollow, so the picture drawn before it stays visible.
    Canvas->Brush.Style = TBrush_Style::Clear;
    Canvas->Ellipse(Bounds(Left, Top, Group_Picture_Size, Group_Picture_Size));
    Canvas->Pen = Saved_Pen;
    Canvas->Brush = Saved_Brush;
  }
  if (Hide_Count) return;
  Set_Tiny_Font(&Canvas->Font);
  Canvas->Brush.Style = TBrush_Style::Clear;
  const std::string Text = std::to_string(Units->Get_Unit_Count());
  // The measured text size is taken off the far corner, which sets the count flush right at the
  // bottom: a text 10 wide starts at Left + 26.
  Canvas->Text_Out(Left + Group_Picture_Size - Canvas->Text_Width(Text),
                   Top + Group_Picture_Size - Canvas->Text_Height(Text), Text);
  Set_Medium_Font(&Canvas->Font);
}

// The owner's race picture is preferred; if it cannot be resolved, the generic one with the same
// tail is named. That last name is returned without testing that the file exists.
std::string TUnitGroupBase::Get_Picture_File() const {
  const std::string Tail = std::string("_Portrait_") + Picture_Word() + ".bmp";
  const TEmpire* Empire = Look_Up_Owner_Empire(Get_Display_Owner());
  std::string File = (Empire != nullptr ? Empire->Get_Race_Picture_Prefix() : std::string()) + Tail;
  if (Path_Settings && Path_Settings->Resolve_File(File)) return File;
  return (Path_Settings ? Path_Settings->Get_Race_Generic_Pictures_Folder() : std::string()) + "Generic" + Tail;
}

// --- mine fields and satellite groups ---------------------------------------------------------------------

std::unique_ptr<TSpace_Object> TMine_Field::New_Instance() const { return std::make_unique<TMine_Field>(); }
std::unique_ptr<TSpace_Object> TSatellite_Group::New_Instance() const { return std::make_unique<TSatellite_Group>(); }

std::string TMine_Field::Get_Count_Text() const { return Count_Text(Units->Get_Unit_Count(), " Mines"); }
std::string TSatellite_Group::Get_Count_Text() const { return Count_Text(Units->Get_Unit_Count(), " Satellites"); }

// They stay put; day 1 only lets their orders run once.
bool TMine_Field::Can_Move(uint8_t Day) { return Day == 1 && Orders->Count() >= 1; }
bool TSatellite_Group::Can_Move(uint8_t Day) { return Day == 1 && Orders->Count() >= 1; }

// --- TMoving_Unit_Group: copies and stream ---------------------------------------------------------------

void TMoving_Unit_Group::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  const TMoving_Unit_Group& Other = Same_Class<TMoving_Unit_Group>(Source);
  Assign_Group(Other, New_Id);
  // The record holds no cloak: a copy starts uncloaked.
  Cloaked = false;
  // Speed is copied rather than recomputed, so a copy matches its source until the next
  // Update_Derived.
  Supply = Other.Supply;
  Movement_Left = Other.Movement_Left;
  Speed = Other.Speed;
  Facing = Other.Facing;
  Fleet_Id = Other.Fleet_Id;
  Movement_Fraction = Other.Movement_Fraction;
  Previous_System = Other.Previous_System;
  Previous_Sector = Other.Previous_Sector;
}

bool TMoving_Unit_Group::Write_To_Stream(TStream_Writer& Writer, bool, bool Player_Update) const {
  // The layout differs from the base class: here the fleet number and minister flag come before
  // the units, and no cloak flag is written. Any change must be mirrored in Read_From_Stream.
  if (!Player_Update) {
    Write_Record_Head(Writer);
    Write_Float(Writer, Movement_Fraction);
    Write_Byte(Writer, Movement_Left);
    Write_Byte(Writer, Speed);
    Write_Longword(Writer, Supply);
    Write_Byte(Writer, Facing);
    Write_Byte(Writer, Owner);
    Write_Changed(Writer);
    // Only drone groups have a name in the record, so the reader has to make the same type test to
    // stay in step with the stream.
    if (Get_Object_Type() == Object_Type_Drone_Group) Write_String(Writer, Get_Name());
  }
  Write_Word(Writer, Fleet_Id);
  Write_Boolean(Writer, Minister_Control);
  Units->Write_To_Stream(Writer);
  Orders->Write_To_Stream(Writer);
  return true;
}

bool TMoving_Unit_Group::Read_From_Stream(TStream_Reader& Reader, bool Player_Update) {
  try {
    std::unique_ptr<TSpace_Object> Fresh_Object = New_Instance();
    auto& Fresh = static_cast<TMoving_Unit_Group&>(*Fresh_Object);
    // The scratch copy starts from the live state, so a player update that holds no position,
    // supply or owner leaves those as they are.
    Fresh.Assign(*this, Id);
    if (!Player_Update) {
      Fresh.Read_Record_Head(Reader);
      Fresh.Movement_Fraction = Read_Float(Reader);
      // An endless accumulator would let the group step without end.
      if (!std::isfinite(Fresh.Movement_Fraction)) throw EReadError("Invalid movement fraction");
      Fresh.Movement_Left = Read_Byte(Reader);
      Fresh.Speed = Read_Byte(Reader);
      // Before this version supply took two bytes. Reading four there would shift every field
      // after it.
      Fresh.Supply = File_Version_At_Least("0.24") ? Read_Longword(Reader) : Read_Word(Reader);
      Fresh.Facing = Read_Byte(Reader);
      // The throw ends in the handler below, which returns false with the live group untouched.
      if (Fresh.Facing > Last_Direction) throw EReadError("Invalid facing " + std::to_string(Fresh.Facing));
      Fresh.Owner = Read_Owner_Number(Reader);
      Fresh.Read_Changed(Reader);
      if (Get_Object_Type() == Object_Type_Drone_Group && File_Version_At_Least("1.51"))
        Fresh.Set_Name(Read_String(Reader));
    }
    Fresh.Fleet_Id = Read_Word(Reader);
    if (File_Version_At_Least("0.28")) Fresh.Minister_Control = Read_Boolean(Reader);
    if (!Fresh.Units->Read_From_Stream(Reader)) throw EReadError("Bad unit list of a unit group");
    if (!Fresh.Orders->Read_From_Stream(Reader)) throw EReadError("Bad orders of a unit group");
    Assign(Fresh, Fresh.Id);
    // This replaces the speed just read by the one the units and supply give, and trims supply to
    // what the units can store.
    if (!Is_Unused()) Update_Derived();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// --- TMoving_Unit_Group: movement ----------------------------------------------------------------------------

void TMoving_Unit_Group::Set_Location(uint8_t New_System, uint8_t New_Sector) {
  const uint8_t Old_System = System;
  const uint8_t Old_Sector = Sector;
  // The old place is noted before the base class overwrites System and Sector; the facing below is
  // worked out from the same saved values.
  Previous_System = Old_System;
  Previous_Sector = Old_Sector;
  TSpace_Object::Set_Location(New_System, New_Sector);
  // A jump to another system keeps the facing.
  if (New_System == Old_System) {
    // Sectors are numbered row by row, 13 to a row, so sector 30 is column 4, row 2. The heading
    // runs from the old square to the new one and is rounded to one of the eight directions.
    Facing = static_cast<uint8_t>(
        Angle_To_Direction(Heading_Angle(Old_Sector % 13, Old_Sector / 13, New_Sector % 13, New_Sector / 13)));
  }
}

void TMoving_Unit_Group::Set_Previous_Location(uint8_t New_Previous_System, uint8_t New_Previous_Sector) {
  Previous_System = New_Previous_System;
  Previous_Sector = New_Previous_Sector;
}

void TMoving_Unit_Group::Get_Previous_Location(uint8_t& Out_System, uint8_t& Out_Sector) const {
  Out_System = Previous_System;
  Out_Sector = Previous_Sector;
}

int32_t TMoving_Unit_Group::Draw_Direction(int32_t Direction, bool Use_Direction) const {
  return Use_Direction ? Direction : Direction_To_Angle(Facing);
}

// --- TMoving_Unit_Group: supply ----------------------------------------------------------------------------------

int32_t TMoving_Unit_Group::Get_Max_Supply() const {
  // A reactor gives the fixed endless amount in place of the tank size.
  if (Gives_Endless_Supply(false, false, Abilities.get())) return static_cast<int32_t>(Endless_Supply);
  return Abilities->Get_Supply_Storage();
}

// Endless supply comes from a reactor among the units, never from the
// amount: a tank that happens to hold 60000 is merely full.
bool TMoving_Unit_Group::Has_Endless_Supply() const { return Gives_Endless_Supply(false, false, Abilities.get()); }

void TMoving_Unit_Group::Resupply() {
  const int32_t Max = Get_Max_Supply();
  // Only ever raises supply; an amount at or above the maximum is left for Update_Derived to trim.
  if (Max > 0 && static_cast<uint32_t>(Max) > Supply) Supply = static_cast<uint32_t>(Max);
  // Needed after refuelling because a dry group has its speed cut to 1, and only a recalculation
  // gives the real speed back.
  Update_Derived();
}

// Does nothing while supply remains, so callers may run it after every use of supply. At zero the
// cloak drops, and groups that slow when dry get their speed recalculated.
void TMoving_Unit_Group::Supply_Ran_Dry() {
  if (Supply != 0) return;
  if (Cloaked) Decloak();
  if (Slows_When_Dry()) Update_Derived();
}

void TMoving_Unit_Group::Consume_Turn_Supply() {
  const bool Endless = Has_Endless_Supply();
  if (Endless) {
    Supply = Endless_Supply;
  } else if (Has_Lost_Endless_Supply(Supply, Endless, Get_Max_Supply())) {
    // The group still carries the endless amount but has no reactor now. Resupply only raises, so
    // supply goes to zero first and is then filled to the ordinary tank size.
    Supply = 0;
    Resupply();
  } else if (Supply > 0) {
    const int32_t Use = Get_Supply_Use_Per_Turn();
    // Supply is unsigned, so using 50 out of 30 must stop at 0; a plain subtraction would wrap
    // round to a huge amount.
    if (Use > 0) Supply = static_cast<uint32_t>(Use) > Supply ? 0 : Supply - static_cast<uint32_t>(Use);
  }
  // Tested again here because this method changes Supply directly instead of going through
  // Use_Supply.
  if (Supply == 0 && Cloaked) Decloak();
  if (Supply == 0 && Slows_When_Dry()) Update_Derived();
}

int32_t TMoving_Unit_Group::Get_Supply_Use_Per_Turn() const {
  const int32_t Engines = Units->Count() == 0 ? 0 : Units->Get_Engine_Supply_Value();
  const TEmpire* Empire = Get_Owner_Empire();
  const int32_t Percent = Empire != nullptr && Empire->Race_Traits ? Empire->Race_Traits->Get_Supply_Cost_Percent() : 100;
  if (Percent == 100) return Engines;
  // The racial percentage scales the engines' use: 40 at 80 percent becomes 32. An owner without
  // race traits pays the plain 100 percent.
  return Clamp_To_Int32(Round_To_Int(static_cast<double>(Engines) * Percent / 100));
}

void TMoving_Unit_Group::Add_Supply(int32_t N) {
  if (Has_Endless_Supply()) return;
  const int64_t Sum = int64_t{Supply} + N;
  // The sum is formed in 64 bits and held between empty and full: 80 plus 50 with room for 100
  // ends at 100.
  Supply = static_cast<uint32_t>(std::clamp<int64_t>(Sum, 0, std::max(0, Get_Max_Supply())));
}

void TMoving_Unit_Group::Use_Supply(int32_t N) {
  if (!Has_Endless_Supply()) {
    const int64_t Left = int64_t{Supply} - N;
    Supply = Left < 0 ? 0 : static_cast<uint32_t>(std::min<int64_t>(Left, UINT32_MAX));
  }
  // Run even with endless supply, where it has no effect unless the stored amount is 0.
  Supply_Ran_Dry();
}

void TMoving_Unit_Group::Set_Supply(int32_t N) {
  if (Has_Endless_Supply()) return;
  Supply = static_cast<uint32_t>(std::max(0, N));
  Supply_Ran_Dry();
}

bool TMoving_Unit_Group::Is_Low_On_Supply() const {
  const int32_t Count = Units->Get_Unit_Count();
  // Also guards the division below against zero units.
  if (Count == 0) return false;
  // Measured per unit.
  return static_cast<int64_t>(Supply / static_cast<uint32_t>(Count)) <
         Current_Game_Settings().Supply_Amount_For_Low_Supply_Warning / 10;
}

std::string TMoving_Unit_Group::Get_Supply_Text() const {
  return Get_Supply_Display_Text(Supply, Has_Endless_Supply(), Get_Max_Supply());
}

void TMoving_Unit_Group::Update_Derived() {
  Update_Sensor_Levels();
  // 255 serves as the starting value, above which no byte speed can lie. Designs with speeds 6 and
  // 4 give the group speed 4.
  uint8_t Slowest = 255;
  bool Any_Design = false;
  for (int32_t I = 1; I <= Units->Count(); ++I) {
    const TVehicle_Design* Design = Units->Get_Unit(I)->Get_Design();
    if (Design == nullptr) continue;
    Any_Design = true;
    Slowest = std::min(Slowest, Design->Get_Speed());
  }
  Speed = Any_Design ? Slowest : 0;
  // A slowest speed of 255 is treated as no speed at all.
  if (Speed == 255) Speed = 0;
  // Out of supply, a group crawls.
  if (Supply == 0) Speed = 1;
  const int32_t Max = Get_Max_Supply();
  // Storage can shrink when units are lost; supply beyond what the rest can hold is dropped.
  if (int64_t{Max} < int64_t{Supply}) Supply = static_cast<uint32_t>(std::max(0, Max));
}

void TMoving_Unit_Group::Init_Moving_Group(uint8_t New_Owner) {
  Owner = New_Owner;
  Update_Derived();
  Supply = static_cast<uint32_t>(std::max(0, Get_Max_Supply()));
}

// --- fighter groups ----------------------------------------------------------------------------------------------

std::unique_ptr<TSpace_Object> TFighter_Group::New_Instance() const { return std::make_unique<TFighter_Group>(); }

std::string TFighter_Group::Get_Count_Text() const { return Count_Text(Units->Get_Unit_Count(), " Fighters"); }

// Looks in the current owner's fleets, so the answer depends on Owner as well as the number. Null
// covers no fleet, no empire and an empire without fleets.
TFleet* TFighter_Group::Owner_Fleet(uint16_t Number) const {
  if (Number == 0) return nullptr;
  const TEmpire* Empire = Get_Owner_Empire();
  if (Empire == nullptr || !Empire->Fleets) return nullptr;
  return Empire->Fleets->Get_Fleet(Number);
}

void TFighter_Group::Set_Location(uint8_t New_System, uint8_t New_Sector) {
  TMoving_Unit_Group::Set_Location(New_System, New_Sector);
  // The fleet is moved along with its fighters, so its recorded place stays that of the group.
  if (TFleet* Fleet = Owner_Fleet(Fleet_Id)) Fleet->Set_Location(New_System, New_Sector);
}

void TFighter_Group::Set_Fleet(uint16_t New_Fleet_Id, bool Update_Fleets, bool Clear_Orders) {
  const uint16_t Old_Fleet_Id = Fleet_Id;
  // The group's own number changes first; both fleets are found from saved numbers, so the order
  // does not disturb the lookup.
  Fleet_Id = New_Fleet_Id;
  Changed = true;
  if (Clear_Orders) Orders->Clear();
  // With the flag off, only the group's side of the link changes, and the caller has to keep the
  // fleets' ship lists in step.
  if (!Update_Fleets) return;
  if (TFleet* Old_Fleet = Owner_Fleet(Old_Fleet_Id)) Old_Fleet->Remove_Ship(Id);
  if (TFleet* New_Fleet = Owner_Fleet(New_Fleet_Id)) New_Fleet->Add_Ship(Id);
}

std::string TFighter_Group::Get_Fleet_Name() {
  if (Fleet_Id == 0) return "None";
  const TFleet* Fleet = Owner_Fleet(Fleet_Id);
  // An empty name, unlike "None", means a fleet number is set but finds no fleet.
  return Fleet ? Fleet->Name : "";
}

void TFighter_Group::Use_Cloak_Supply() {
  const int32_t Count = Units->Get_Unit_Count();
  // Cloaked, the group pays for its cloaks (nothing: units carry no cloak
  // usage) instead of the per-fighter usage.
  const int64_t Use = Cloaked ? int64_t{Get_Ability_Supply_Use(44)} * Count
                              : int64_t{Count} * Current_Game_Settings().Fighter_Supply_Usage_Per_Turn;
  // Uncloaked, 10 fighters at 2 each use 20. Use of zero or less is skipped entirely, so the check
  // for an empty tank does not run then either.
  if (Use > 0) Use_Supply(Clamp_To_Int32(Use));
}

// Refills the group only in the sector of a colony with supply generation that belongs to its
// owner or to an ally. Outside a system, or without an owner, nothing happens.
void TFighter_Group::Resupply_At_Sector() {
  if (System == 0 || Owner == 0) return;
  const TSystem* Here = System_Of(System);
  if (Here == nullptr) return;
  TSpace_Object* Planet = Here->Get_Planet_At(Sector);
  if (Planet == nullptr || !Planet->Is_Colonized()) return;
  const TPlanet_Owner* Colony = Planet->Get_Planet_Owner();
  if (Colony == nullptr || !Colony->Has_Supply_Generation()) return;
  const TEmpire* Empire = Get_Owner_Empire();
  // The own colony is tested first, so it serves even when the owner's political record is absent;
  // only an ally's colony needs that record.
  if (Colony->Owner == Owner ||
      (Empire != nullptr && Empire->Politics && Empire->Politics->Is_Allied(Colony->Owner)))
    Resupply();
}

// --- drone groups -------------------------------------------------------------------------------------------------

std::unique_ptr<TSpace_Object> TDrone_Group::New_Instance() const { return std::make_unique<TDrone_Group>(); }

void TDrone_Group::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  TMoving_Unit_Group::Assign(Source, New_Id);
  // This cast is unchecked, so the source has to be a drone group.
  Name = static_cast<const TDrone_Group&>(Source).Name;
}

std::string TDrone_Group::Get_Count_Text() const {
  const int32_t Count = Units->Get_Unit_Count();
  return Count_Text(Count, Count == 1 ? " Drone" : " Drones");
}

// Differs from the base class only when no design is found: drones then report 38 rather than 0.
uint16_t TDrone_Group::Get_Design_Type_Id() const {
  const TVehicle_Design* Design = First_Design(*Units);
  return Design ? Design->Get_Type_Id() : 38;
}

void TDrone_Group::Try_Move_Step(uint8_t Phases) {
  // Adds one phase's share of the remaining movement: 6 left over 30 phases adds 0.2. Phases must
  // not be 0, or the accumulator would become infinite.
  if (Movement_Left > 0) Movement_Fraction += static_cast<double>(Movement_Left) / Phases;
}

// The same usage whatever the number of drones.
void TDrone_Group::Use_Cloak_Supply() {
  int64_t Use = Current_Game_Settings().Drone_Supply_Usage_Per_Turn;
  if (Cloaked) Use += Get_Ability_Supply_Use(44);
  // A cloak adds its cost to the normal usage here, whereas fighters pay one in place of the
  // other.
  if (Use >= 1) Use_Supply(Clamp_To_Int32(Use));
}

void TDrone_Group::Init_Drone_Group(uint8_t New_Owner) {
  // The owner has to be set first, since both the name counter and the racial figures are looked
  // up through it.
  Owner = New_Owner;
  // This plain name stays when the owner has no ministers record to supply a number.
  Name = "Drone";
  TEmpire* Empire = Get_Owner_Empire();
  if (Empire != nullptr && Empire->Ministers) {
    // Per-empire counter, saved with the ministers: names never repeat.
    ++Empire->Ministers->Drone_Group_Counter;
    char Digits[16];
    // Pads to at least four digits, so counter 7 gives "Drone 0007". Higher counters simply get
    // longer, and 16 characters hold any int.
    std::snprintf(Digits, sizeof Digits, "%.4d", static_cast<int>(Empire->Ministers->Drone_Group_Counter));
    Name = std::string("Drone ") + Digits;
  }
  Update_Derived();
  Supply = static_cast<uint32_t>(std::max(0, Get_Max_Supply()));
}
