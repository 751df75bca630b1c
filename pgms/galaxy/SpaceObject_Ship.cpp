/*
 * Keeps the state of one ship and works out what it can do from its design, the damage bits of its
 * components and its owner's race. Changes of damage, supply, cloak or status lead to
 * Update_Derived, which recalculates supply, speed, cargo fit, the construction queue and the
 * sensor levels, and may itself finish construction or drop the cloak. Supply has a special
 * amount, Endless_Supply, for bases, ships under construction and ships with a quantum reactor.
 * Fleets are looked up through the owner, so a ship must leave its fleet before its owner changes.
 */
#include "galaxy/SpaceObject_Ship.h"

#include <algorithm>
#include <cstdio>

#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "foundation/AbilityAggregators.h"
#include "foundation/TakenAbilities.h"
#include "foundation/Exception.h"
#include "foundation/GameSettings.h"
#include "foundation/Io.h"
#include "foundation/Rounding.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "platform/Canvas.h"

namespace {

// Direction codes run 0..7.
constexpr uint8_t Last_Direction = 7;
// The cloak ring of a ship without an owner's record.
constexpr TColour Teal = 0x808000;
// Width and height of the square in which Draw puts the cloak ring.
constexpr int32_t Ship_Picture_Size = 36;

// System number 0 means the ship is nowhere, so it gives null without a lookup; callers test the
// result.
TSystem* System_Of(uint8_t System) { return System == 0 ? nullptr : System_List().Get_System(System); }

// Amounts above 100000 are shown as thousands followed by "K".
std::string Supply_Amount_Text(int64_t Amount) {
  // The division cuts off: 250999 becomes "250K", while exactly 100000 is still written in full.
  if (Amount > 100000) return std::to_string(Amount / 1000) + "K";
  return std::to_string(Amount);
}

}  // namespace

// --- the endless-supply rule ---------------------------------------------------------------------

bool Gives_Endless_Supply(bool Is_Base, bool Under_Construction, const TAbilities_Base* Abilities) {
  // Null Abilities count as having no reactor, so the first two conditions can be asked without an
  // ability record.
  return Is_Base || Under_Construction || (Abilities != nullptr && Abilities->Has_Quantum_Reactor());
}

// Finds a ship that still holds the special endless amount although nothing grants it any more,
// for example after its reactor was destroyed.
bool Has_Lost_Endless_Supply(uint32_t Supply, bool Endless, int32_t Max_Supply) {
  // A ship whose real storage reaches Endless_Supply may hold that amount by right, so the maximum
  // must lie below it.
  return !Endless && Supply == Endless_Supply && Max_Supply < static_cast<int32_t>(Endless_Supply);
}

// An endless ship shows no figures; otherwise 500 of 2000 reads "500/2000", each side shortened on
// its own.
std::string Get_Supply_Display_Text(uint32_t Supply, bool Endless, int32_t Max_Supply) {
  if (Endless) return "Endless";
  return Supply_Amount_Text(Supply) + "/" + Supply_Amount_Text(Max_Supply);
}

// --- TShipBase: movement -------------------------------------------------------------------------------

uint8_t TShipBase::Get_Speed() const { return Is_Mothballed() ? 0 : Speed; }

// Ships whose design or vehicle size can't be found get 0, so they share one key.
int32_t TShipBase::Get_Size_Sort_Key() const {
  const TVehicle_Design* Design = Get_Design();
  return Design != nullptr && Design->Get_Vehicle_Size() != nullptr ? Design->Get_Vehicle_Size_Number() : 0;
}

void TShipBase::Add_Movement(int32_t N) {
  // Adding as unsigned and keeping the low byte lets a negative N take points away: 5 left and N =
  // -2 give 3.
  Movement_Left = static_cast<uint8_t>(static_cast<uint32_t>(Movement_Left) + static_cast<uint32_t>(N));
}

// --- TShip: construction and copying -------------------------------------------------------------------

TShip::TShip()
    : Orders(std::make_unique<TOrders_List>()),
      Cargo(std::make_unique<TCargo>()),
      Abilities(std::make_unique<TShip_Abilities>(this)) {
  // Orders and Abilities are both tied to this very ship in the constructor, which is why Assign
  // copies the content of the orders and leaves the Abilities object alone.
  Orders->Set_Holder(this);
}

TShip::~TShip() = default;

std::unique_ptr<TSpace_Object> TShip::New_Instance() const { return std::make_unique<TShip>(); }

// Makes this ship a copy of Source under New_Id. Orders, cargo and queue are copied by content
// into this ship's own objects, so the two ships share none of them. The fleet number is copied as
// a plain value: no fleet gets the copy added to its list.
void TShip::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  const TShip& Other = Same_Class<TShip>(Source);
  Assign_Place(Other, New_Id);
  Movement_Fraction = Other.Movement_Fraction;
  Name = Other.Name;
  Design_Id = Other.Design_Id;
  Owner = Other.Owner;
  Facing = Other.Facing;
  Movement_Left = Other.Movement_Left;
  Speed = Other.Speed;
  Supply = Other.Supply;
  Status = Other.Status;
  Fleet_Id = Other.Fleet_Id;
  Experience = Other.Experience;
  Cloaked = Other.Cloaked;
  Minister_Control = Other.Minister_Control;
  Changed = Other.Changed;
  Previous_System = Other.Previous_System;
  Previous_Sector = Other.Previous_Sector;
  // The list takes the source's length first, so that every bit copied next has its place.
  Damage_Bits.Set_Size(Other.Damage_Bits.Get_Size());
  for (int32_t I = 0; I < Other.Damage_Bits.Get_Size(); ++I) Damage_Bits.Set_Bit(I, Other.Damage_Bits.Get_Bit(I));
  Orders->Assign(*Other.Orders);
  Cargo->Assign(*Other.Cargo);
  Detection_Levels = Other.Detection_Levels;
  Concealment_Levels = Other.Concealment_Levels;
  Own_Sector_Damage = Other.Own_Sector_Damage;
  Own_Sight_Obscuration = Other.Own_Sight_Obscuration;
  if (Other.Construction_Queue) {
    // A new queue is built with this ship as its holder before the content is copied in.
    if (!Construction_Queue) Construction_Queue = std::make_unique<TConstruction_Queue>(this);
    Construction_Queue->Assign(*Other.Construction_Queue);
    Can_Build = true;
  } else {
    Can_Build = false;
    Construction_Queue.reset();
  }
  // Checks the copied queue against the ship's yard: without a working yard, or while cloaked, the
  // queue just copied is emptied again.
  Update_Construction_State();
  Report_Sight_Change();
}

// Returns the record to the unused state that Is_Unused recognises by owner, design or system 0.
void TShip::Clear() {
  // Must come while Owner is still set: Set_Fleet finds the old fleet through the owner and leaves
  // the fleet lists alone when Owner is 0. It also zeroes Fleet_Id, so the Set_Location below
  // moves no fleet.
  Set_Fleet(0, true, true);
  Place_At(0, 0);
  Set_Location(0, 0);
  Movement_Fraction = 0.0;
  Owner = 0;
  Design_Id = 0;
  Name.clear();
  Movement_Left = 0;
  Speed = 0;
  Supply = 0;
  Status = Ship_Status_Normal;
  Orders->Clear();
  Cargo->Clear();
  Experience = 0.0;
  Cloaked = false;
  Minister_Control = false;
  Can_Build = false;
  Construction_Queue.reset();
  Report_Sight_Change();
}

// One missing part is enough: a ship with an owner and a design but no system counts as unused
// too.
bool TShip::Is_Unused() const { return Owner == 0 || Design_Id == 0 || System == 0; }

// --- TShip: stream ---------------------------------------------------------------------------------------

bool TShip::Write_To_Stream(TStream_Writer& Writer, bool, bool Player_Update) const {
  // A player update leaves out the figures of this block and, further down, the damage bits. It
  // carries the cloak, name, fleet, minister flag, orders, cargo and queue. Read_From_Stream must
  // take the same fields in the same order.
  if (!Player_Update) {
    Write_Record_Head(Writer);
    Write_Float(Writer, Movement_Fraction);
    Inherent_Abilities.Write_To_Stream(Writer);
    Write_Word(Writer, Design_Id);
    Write_Byte(Writer, Owner);
    Write_Byte(Writer, Facing);
    Write_Byte(Writer, Movement_Left);
    Write_Byte(Writer, Speed);
    Write_Longword(Writer, Supply);
    Write_Byte(Writer, Status);
    Write_Float(Writer, Experience);
    Write_Changed(Writer);
  }
  Write_Boolean(Writer, Cloaked);
  Write_String(Writer, Name);
  Write_Word(Writer, Fleet_Id);
  Write_Boolean(Writer, Minister_Control);
  bool Result = Orders->Write_To_Stream(Writer);
  // The write stands before && so that the cargo is written even when the orders reported a
  // failure; the other way round it would be skipped and the fields after it would shift.
  Result = Cargo->Write_To_Stream(Writer) && Result;
  if (!Player_Update) Write_Bit_List(Writer, Damage_Bits);
  // This flag tells the reader whether a queue record follows.
  Write_Boolean(Writer, Construction_Queue != nullptr);
  if (Construction_Queue) Construction_Queue->Write_To_Stream(Writer);
  return Result;
}

// The record is read into a fresh ship that starts as a copy of this one
// (fields an older file lacks keep their values) and is taken over only
// when the whole record was read, so a damaged record changes nothing.
bool TShip::Read_From_Stream(TStream_Reader& Reader, bool Player_Update) {
  try {
    TShip Fresh;
    // The existing Id is kept here and handed back by the Assign at the end, unless the record
    // head brings another.
    Fresh.Assign(*this, Id);
    if (!Player_Update) {
      Fresh.Read_Record_Head(Reader);
      Fresh.Movement_Fraction = Read_Float(Reader);
      Fresh.Inherent_Abilities.Read_From_Stream(Reader);
      Fresh.Design_Id = Read_Word(Reader);
      // Design 0 passes, since it stands for no design; a number past the list would leave the
      // ship pointing at nothing.
      if (Fresh.Design_Id > Vehicle_Designs.Get_Count())
        throw EReadError("Ship of design " + std::to_string(Fresh.Design_Id) + " past the design list");
      Fresh.Owner = Read_Owner_Number(Reader);
      Fresh.Facing = Read_Byte(Reader);
      if (Fresh.Facing > Last_Direction) throw EReadError("Invalid facing " + std::to_string(Fresh.Facing));
      Fresh.Movement_Left = Read_Byte(Reader);
      Fresh.Speed = Read_Byte(Reader);
      // Before 0.24 the supply took two bytes in the file. Reading the wrong width would shift
      // every field after it.
      Fresh.Supply = File_Version_At_Least("0.24") ? Read_Longword(Reader) : Read_Word(Reader);
      Fresh.Status = Read_Byte(Reader);
      // Files before 1.46 hold experience as a whole number in one byte, later ones as a float.
      Fresh.Experience = File_Version_At_Least("1.46") ? Read_Float(Reader) : Read_Byte(Reader);
      Fresh.Read_Changed(Reader);
    }
    if (File_Version_At_Least("0.27")) Fresh.Cloaked = Read_Boolean(Reader);
    Fresh.Name = Read_String(Reader);
    Fresh.Fleet_Id = Read_Word(Reader);
    if (File_Version_At_Least("0.28")) Fresh.Minister_Control = Read_Boolean(Reader);
    bool Result = Fresh.Orders->Read_From_Stream(Reader);
    // As in writing, the read comes before &&, so the stream moves past the cargo even if the
    // orders reported a failure.
    Result = Fresh.Cargo->Read_From_Stream(Reader) && Result;
    if (!Player_Update) Read_Bit_List(Reader, Fresh.Damage_Bits);
    if (Read_Boolean(Reader)) {
      // The copy made at the start may have brought a queue already; one is built only if it did
      // not.
      if (!Fresh.Construction_Queue) Fresh.Construction_Queue = std::make_unique<TConstruction_Queue>(&Fresh);
      // A queue that holds a bad value fails the ship with it.
      Result = Fresh.Construction_Queue->Read_From_Stream(Reader) && Result;
    } else {
      Fresh.Construction_Queue.reset();
    }
    // Reached when nothing threw. A false from the orders, cargo or queue is still passed back as
    // the result, but by then the ship has been taken over.
    Assign(Fresh, Fresh.Id);
    // An unused record has no owner, design or place, so there is nothing to work its levels out
    // from.
    if (!Is_Unused()) {
      Update_Sensor_Levels();
      Update_Construction_State();
    }
    return Result;
  } catch (const Exception&) {
    return false;
  }
}

// --- TShip: identity and texts --------------------------------------------------------------------------

TAbilities_Base* TShip::Get_Abilities() { return Abilities.get(); }

// Gives null for a ship without a design; the methods that ask for the design, its size or its
// components test for that and fall back to 0, an empty text or a similar neutral answer.
const TVehicle_Design* TShip::Get_Design() const {
  return Design_Id == 0 ? nullptr : Vehicle_Designs.Get_Design(Design_Id);
}

const TVehicle_Size* TShip::Get_Vehicle_Size() const {
  const TVehicle_Design* Design = Get_Design();
  return Design ? Design->Get_Vehicle_Size() : nullptr;
}

// For a ship this text is the name of its vehicle size, empty when there is none.
std::string TShip::Get_Count_Text() const {
  const TVehicle_Size* Size = Get_Vehicle_Size();
  return Size ? Size->Name : "";
}

std::string TShip::Get_Design_Name() const {
  const TVehicle_Design* Design = Get_Design();
  return Design ? Design->Get_Name() : "";
}

std::string TShip::Get_Design_Type_Name() const {
  const TVehicle_Design* Design = Get_Design();
  return Design ? Design->Get_Type_Name() : "";
}

std::string TShip::Get_Status_Text() const {
  switch (Status) {
    case Ship_Status_Normal: return "Normal";
    case Ship_Status_Under_Construction: return "Under Construction";
    case Ship_Status_Mothballed: return "Mothballed";
    default: return "";
  }
}

std::string TShip::Get_Supply_Text() const {
  return Get_Supply_Display_Text(Supply, Has_Endless_Supply(), Get_Max_Supply());
}

std::string TShip::Get_Orders_Text() { return Orders->Get_Text(); }

std::string TShip::Get_Cargo_Text() { return Cargo ? Cargo->Get_Text() : "None"; }

std::string TShip::Get_Cargo_Space_Text() {
  return Tonnage_Text(Get_Used_Cargo_Space()) + "/" + Tonnage_Text(Get_Cargo_Capacity());
}

std::string TShip::Get_Experience_Text() const { return Ship_Experience_Text(Experience); }

// Damaged components first, then all components of the design: 3 damaged of 12 reads "3/12".
std::string TShip::Get_Damage_Text() const {
  return std::to_string(Get_Damaged_Component_Count()) + "/" + std::to_string(Get_Design_Component_Count());
}

std::string TShip::Get_Picture_File() const {
  const TVehicle_Design* Design = Get_Design();
  return Design ? Design->Get_Portrait_File_Name() : "";
}

// Appends to Lines from three sources in this order: the vehicle size, the design, then the ship
// itself. The result is the sum of what they report as added, so lines already in the list are not
// counted.
int32_t TShip::Get_Ability_Descriptions(std::vector<std::string>& Lines) {
  int32_t Added = 0;
  if (const TVehicle_Size* Size = Get_Vehicle_Size()) Added += Size->Abilities.Get_Descriptions(Lines);
  if (const TVehicle_Design* Design = Get_Design()) Added += Design->Get_Inherent_Abilities().Get_Descriptions(Lines);
  Added += Inherent_Abilities.Get_Descriptions(Lines);
  return Added;
}

int32_t TShip::Get_Tonnage() const {
  const TVehicle_Size* Size = Get_Vehicle_Size();
  return Size ? Size->Get_Tonnage() : 0;
}

bool TShip::Get_Minister_Control() const {
  if (Minister_Control) return true;
  // The computer plays the owner this turn (its orders file is missing).
  const TEmpire* Empire = Get_Owner_Empire();
  return Empire != nullptr && Empire->Ministers && Empire->Ministers->AI_Takes_Over;
}

// --- TShip: tests ------------------------------------------------------------------------------------------

bool TShip::Is_Base() const {
  const TVehicle_Size* Size = Get_Vehicle_Size();
  return Size != nullptr && Size->Is_Base();
}

// A cloaked ship counts as having no yard. Update_Construction_State relies on this answer, so
// cloaking also empties the construction queue.
bool TShip::Has_Space_Yard() const { return !Cloaked && Abilities->Has_Space_Yard(); }

// Asks Can_Build and not the pointer, because a ship that loses its yard keeps its emptied queue
// object.
bool TShip::Has_Construction_Queue() const { return !Is_Mothballed() && Can_Build; }

bool TShip::Can_Join_Fleet() const {
  const TVehicle_Size* Size = Get_Vehicle_Size();
  // Without a known vehicle size the ship can't be told to be a base, so it may join.
  if (Size == nullptr) return true;
  if (Size->Is_Base()) return Current_Game_Settings().Bases_Can_Join_Fleets;
  return true;
}

bool TShip::Can_Be_Mothballed() const {
  // A ship under construction fails the first test, so it can't be laid up before it is finished.
  return Status == Ship_Status_Normal && Is_At_Own_Yard();
}

bool TShip::Can_Be_Unmothballed() const {
  if (Status != Ship_Status_Mothballed) return false;
  // The system is asked for a yard of the owner in this sector, so the yard may belong to another
  // object there.
  const TSystem* Here = System_Of(System);
  return Here != nullptr && Here->Has_Space_Yard_At(Owner, Sector);
}

// With no supply there is no cloak; Update_Derived uses the same test to drop one that is running.
bool TShip::Can_Cloak() const { return Has_Concealment() && Supply != 0; }

// --- TShip: location -----------------------------------------------------------------------------------------

void TShip::Set_Location(uint8_t New_System, uint8_t New_Sector) {
  // Read before the base class call, which changes the place; the previous location and the facing
  // both need the old values.
  const uint8_t Old_System = System;
  const uint8_t Old_Sector = Sector;
  Previous_System = Old_System;
  Previous_Sector = Old_Sector;
  TSpace_Object::Set_Location(New_System, New_Sector);
  // A jump to another system keeps the facing.
  if (New_System == Old_System) {
    // A sector number holds column and row of a grid 13 wide: sector 30 is column 4 (30 % 13), row
    // 2 (30 / 13). The heading from the old to the new sector is then cut to one of the direction
    // codes.
    Facing = static_cast<uint8_t>(
        Angle_To_Direction(Heading_Angle(Old_Sector % 13, Old_Sector / 13, New_Sector % 13, New_Sector / 13)));
  }
  if (Fleet_Id != 0) {
    // The fleet's recorded place follows each of its ships that is placed, so no separate call is
    // needed to move it.
    if (TFleet* Fleet = Active_Fleet(Fleet_Id)) Fleet->Set_Location(New_System, New_Sector);
  }
}

// Changes the record of where the ship came from and nothing else: place, facing and fleet stay.
void TShip::Set_Previous_Location(uint8_t New_Previous_System, uint8_t New_Previous_Sector) {
  Previous_System = New_Previous_System;
  Previous_Sector = New_Previous_Sector;
}

void TShip::Get_Previous_Location(uint8_t& Out_System, uint8_t& Out_Sector) const {
  Out_System = Previous_System;
  Out_Sector = Previous_Sector;
}

// --- TShip: design, owner, fleet ----------------------------------------------------------------------------

void TShip::Set_Design(uint16_t New_Design_Id) {
  Design_Id = New_Design_Id;
  const TVehicle_Design* Design = Get_Design();
  const int32_t Components = Design ? Design->Get_Component_Count() : 0;
  Damage_Bits.Set_Size(Components);
  // A set bit means destroyed, so a ship given a design starts with no working component.
  // Reset_Damage clears the bits, and the Update_Derived it calls then ends construction.
  for (int32_t I = 0; I < Components; ++I) Damage_Bits.Set_Bit(I, true);
  Speed = 0;
  Movement_Left = 0;
  // Comes after the damage bits are set, because the figures depend on which components work.
  Update_Derived();
  Resupply();
}

void TShip::Set_Default_Name(uint8_t New_Owner, uint16_t New_Design_Id, uint8_t In_System, uint8_t In_Sector, double,
                             bool Use_Number, int32_t Number) {
  if (const TVehicle_Design* Design = Vehicle_Designs.Get_Design(New_Design_Id)) {
    // The name takes the number after the given or last one: a last serial of 7 gives "0008". The
    // zeros fill up to four digits, and longer numbers stay whole. The design's own serial count
    // is not raised here.
    const int32_t Serial = (Use_Number ? Number : Design->Get_Last_Serial()) + 1;
    char Digits[16];
    std::snprintf(Digits, sizeof Digits, "%.4d", Serial);
    Name = Design->Get_Name() + " " + Digits;
  }
  // Set before Set_Design, whose update of the speed reads the race bonus through the owner.
  Owner = New_Owner;
  Set_Design(New_Design_Id);
  Set_Location(In_System, In_Sector);
  Movement_Left = 0;
  Report_Sight_Change();
}

void TShip::Set_Owner(uint8_t Empire) {
  // Must run under the old owner, in whose fleets the current fleet is looked up. After the change
  // the number could match a fleet of the new owner.
  Set_Fleet(0, true, true);
  Owner = Empire;
  Orders->Clear();
  if (Construction_Queue) Construction_Queue->Clear();
  Report_Sight_Change();
}

// Fleet numbers belong to the ship's owner, so the same number means different fleets for
// different empires. Gives null when the owner, its fleet list or an active fleet of that number
// is missing.
TFleet* TShip::Active_Fleet(uint16_t Number) const {
  const TEmpire* Empire = Get_Owner_Empire();
  if (Empire == nullptr || !Empire->Fleets || !Empire->Fleets->Is_Fleet_Active(Number)) return nullptr;
  return Empire->Fleets->Get_Fleet(Number);
}

void TShip::Set_Fleet(uint16_t New_Fleet_Id, bool Update_Fleets, bool Clear_Orders) {
  // Kept because Fleet_Id is overwritten at once, while the old fleet still has to strike the ship
  // off its list.
  const uint16_t Old_Fleet_Id = Fleet_Id;
  Fleet_Id = New_Fleet_Id;
  Changed = true;
  if (Clear_Orders) Orders->Clear();
  // With Update_Fleets false only the ship's side changes and the fleets' lists are left to the
  // caller. A ship without an owner has no fleets to look in.
  if (!Update_Fleets || Owner == 0) return;
  if (TFleet* Old_Fleet = Active_Fleet(Old_Fleet_Id)) Old_Fleet->Remove_Ship(Id);
  if (TFleet* New_Fleet = Active_Fleet(New_Fleet_Id)) New_Fleet->Add_Ship(Id);
}

std::string TShip::Get_Fleet_Name() {
  if (const TFleet* Fleet = Active_Fleet(Fleet_Id)) return Fleet->Name;
  // The fleet no longer exists or is not active, so asking for the name also clears the outdated
  // number. That is why the method is not const.
  Fleet_Id = 0;
  return "None";
}

// --- TShip: supply ------------------------------------------------------------------------------------------

int32_t TShip::Get_Max_Supply() const {
  // Unlike Has_Endless_Supply, this takes no account of mothballing: a mothballed base still has
  // the endless maximum, although its supply does not count as endless.
  if (Gives_Endless_Supply(Is_Base(), Status == Ship_Status_Under_Construction, Abilities.get()))
    return static_cast<int32_t>(Endless_Supply);
  return Abilities->Get_Supply_Storage();
}

bool TShip::Has_Endless_Supply() const {
  return !Is_Mothballed() && Gives_Endless_Supply(Is_Base(), Status == Ship_Status_Under_Construction, Abilities.get());
}

void TShip::Resupply() {
  if (Is_Mothballed()) return;
  const int32_t Max = Get_Max_Supply();
  // Fills up and never lowers: a ship holding more than its maximum is cut back by the
  // Update_Derived that follows.
  if (Max > 0 && static_cast<uint32_t>(Max) > Supply) Supply = static_cast<uint32_t>(Max);
  Update_Derived();
}

void TShip::Complete_Construction() {
  if (Status != Ship_Status_Under_Construction) return;
  // The status changes first because Get_Max_Supply still answers Endless_Supply for a ship under
  // construction.
  Status = Ship_Status_Normal;
  Report_Sight_Change();
  // Removes the endless amount held during construction. Resupply only raises the supply, so
  // without this the finished ship would keep it.
  Supply = 0;
  Resupply();
}

// Charges one turn in three cases: an endless ship is set back to the full amount, a ship that has
// lost its endless source is refilled to its real storage and pays nothing this turn, and any
// other ship pays its use per turn.
void TShip::Consume_Turn_Supply() {
  if (Gives_Endless_Supply(Is_Base(), Status == Ship_Status_Under_Construction, Abilities.get())) {
    Supply = Endless_Supply;
  } else if (Status == Ship_Status_Normal && Has_Lost_Endless_Supply(Supply, false, Get_Max_Supply())) {
    Supply = 0;
    Resupply();
  } else if (Supply > 0) {
    const int32_t Use = Get_Supply_Use_Per_Turn();
    // Supply is unsigned, so a use above it must end at 0 and not wrap: 30 left and a use of 50
    // leave 0.
    if (Use > 0 && static_cast<uint32_t>(Use) > Supply) {
      Supply = 0;
    } else if (Use > 0) {
      Supply -= static_cast<uint32_t>(Use);
    }
  }
  // Speed and cloak depend on whether there is any supply, not on how much, so the update is
  // needed when it has run out.
  if (Supply == 0) Update_Derived();
}

// Adds up the supply use of the working components that Counts accepts, each with the mount it has
// in the design. Components are numbered from 1, and ids unknown to the component table are passed
// over.
int32_t TShip::Intact_Component_Supply_Use(const std::function<bool(const TShip_Component&)>& Counts) const {
  const TVehicle_Design* Design = Get_Design();
  if (Design == nullptr || Every_Component_Destroyed()) return 0;
  int32_t Total = 0;
  for (int32_t I = 1; I <= Design->Get_Component_Count(); ++I) {
    if (Is_Component_Destroyed(static_cast<uint16_t>(I))) continue;
    const TShip_Component* Component = Ship_Components.Find(Design->Get_Component(I));
    if (Component != nullptr && Counts(*Component)) Add_To(Total, Component->Get_Supply_Usage(Design->Get_Mount(I)));
  }
  return Total;
}

int32_t TShip::Get_Supply_Use_Per_Turn() const {
  // Every ship spends supply on every step: with all components working the
  // sum is its design's, taken once per design while a memo lives.
  TDesign_Figure* Kept = Design_Figure(*this, Design_Figure_Movement_Supply);
  int32_t Sum = Kept != nullptr ? Kept->Value : 0;
  // Kept is null when no memo can be used; then the sum is worked out anew and not stored.
  if (Kept == nullptr || !Kept->Taken) {
    Sum = Intact_Component_Supply_Use([](const TShip_Component& Component) {
      // Components that give movement of one of these kinds count; weapons and other parts without
      // it add nothing here.
      const TAbilities_Inherent& Own = Component.Abilities;
      return Own.Get_Standard_Movement() > 0 || Own.Get_Movement_Bonus() > 0 || Own.Get_Extra_Movement() > 0;
    });
    if (Kept != nullptr) *Kept = TDesign_Figure{true, Sum};
  }
  const TEmpire* Empire = Get_Owner_Empire();
  // The race percentage is applied after the memo, which holds the bare figure of the design. A
  // sum of 40 at 75 percent gives 30; without race traits it stays 40.
  const int32_t Percent = Empire != nullptr && Empire->Race_Traits ? Empire->Race_Traits->Get_Supply_Cost_Percent() : 100;
  if (Percent == 100) return Sum;
  return Clamp_To_Int32(Round_To_Int(static_cast<double>(Sum) * Percent / 100));
}

int32_t TShip::Get_Ability_Supply_Use(uint16_t Ability_Type) const {
  return Intact_Component_Supply_Use(
      [Ability_Type](const TShip_Component& Component) { return Component.Abilities.Has_Ability(Ability_Type); });
}

void TShip::Use_Cloak_Supply() {
  if (!Cloaked) return;
  // Components with ability type 44 that still work are charged. If this uses up the supply, the
  // Update_Derived inside Use_Supply drops the cloak.
  const int32_t Use = Get_Ability_Supply_Use(44);
  if (Use > 0) Use_Supply(Use);
}

void TShip::Add_Supply(int32_t N) {
  if (Has_Endless_Supply() || Is_Mothballed()) return;
  const int64_t Max = Get_Max_Supply();
  // The sum is taken in 64 bits so that it can't overflow, then held between 0 and the maximum:
  // 900 plus 300 with a maximum of 1000 gives 1000. A negative N takes supply away, down to 0.
  const int64_t Sum = int64_t{Supply} + N;
  Supply = static_cast<uint32_t>(std::max<int64_t>(0, Sum <= Max ? Sum : Max));
  Update_Derived();
}

void TShip::Use_Supply(int32_t N) {
  if (Has_Endless_Supply() || Is_Mothballed()) return;
  const int64_t Left = int64_t{Supply} - N;
  // A negative N would add supply; this line holds it only to the range of the field, and
  // Update_Derived then cuts it to the ship's maximum.
  Supply = Left < 0 ? 0 : static_cast<uint32_t>(std::min<int64_t>(Left, UINT32_MAX));
  Update_Derived();
}

void TShip::Set_Supply(int32_t N) {
  if (Has_Endless_Supply() || Is_Mothballed()) return;
  // Negative values become 0; values above the maximum are cut by Update_Derived.
  Supply = static_cast<uint32_t>(std::max(0, N));
  Update_Derived();
}

bool TShip::Is_Low_On_Supply() const {
  const int32_t Warning = Current_Game_Settings().Supply_Amount_For_Low_Supply_Warning;
  // A negative setting turns the warning off. With 0 it can't appear either, as supply is never
  // below 0.
  return !Is_Mothballed() && Warning >= 0 && int64_t{Supply} < Warning;
}

bool TShip::Is_Out_Of_Supply() const { return !Is_Mothballed() && Supply == 0; }

// Looks for a friendly colony with supply generation in the ship's sector and refills the ship if
// there is one. On the same walk the ship's medical bay cures plagues on friendly colonies.
void TShip::Resupply_At_Sector() {
  if (System == 0 || Owner == 0 || Is_Mothballed()) return;
  const TSystem* Here = System_Of(System);
  if (Here == nullptr) return;
  const TEmpire* Empire = Get_Owner_Empire();
  // Friendly means the ship's owner or an ally. Owner 0 can't match by equality, because ships
  // without an owner have returned already.
  auto Friendly = [this, Empire](uint8_t Colony_Owner) {
    if (Colony_Owner == Owner) return true;
    return Colony_Owner != 0 && Empire != nullptr && Empire->Politics && Empire->Politics->Is_Allied(Colony_Owner);
  };
  // Ships are no colonies and report their sight changes: the colonies here
  // are among the registry's other objects of the sector, so the crowd of
  // ships at a busy sector is not walked for every ship.
  const std::vector<uint16_t> Ids = Space_Object_List().Other_Cells_At(System, Sector);
  bool Found = false;
  for (const uint16_t Id : Ids) {
    TSpace_Object* Object = Space_Object_List().Get_Object(Id);
    TPlanet_Owner* Colony = Object ? Object->Get_Planet_Owner() : nullptr;
    if (Colony == nullptr) continue;
    // The loop goes on after a source is found, since later colonies may still have a plague to
    // cure.
    if (!Found && Colony->Has_Supply_Generation() && Friendly(Colony->Owner)) Found = true;
    // The bay must reach the plague's level: a bay of 3 cures levels 1 to 3 and leaves level 4.
    if (Colony->Plague_Level > 0 && Friendly(Colony->Owner) && Abilities->Get_Medical_Bay() >= Colony->Plague_Level)
      Colony->Cure_Plague(Owner, true);
  }
  if (Found) Resupply();
}

// --- TShip: mothballing and cloaking ---------------------------------------------------------------------------

void TShip::Set_Mothballed(bool On) {
  if (On) {
    // Only a ship in normal state is laid up; one under construction keeps its status. Experience
    // is lost on the way in and set to 0 again on the way out.
    if (Status == Ship_Status_Normal) {
      Status = Ship_Status_Mothballed;
      Experience = 0.0;
    }
  } else if (Status == Ship_Status_Mothballed) {
    Status = Ship_Status_Normal;
    Experience = 0.0;
    // Supply was set to 0 while mothballed. The status is normal by now, so false is passed for
    // construction, and a base or a ship with a reactor gets the endless amount anywhere.
    if (Gives_Endless_Supply(Is_Base(), false, Abilities.get())) {
      Supply = Endless_Supply;
    } else {
      // Supply comes back only where a source is.
      Resupply_At_Sector();
    }
  }
  Update_Derived();
  Report_Sight_Change();
}

void TShip::Cloak() {
  if (!Can_Cloak()) return;
  // Set before Update_Derived, which then closes the yard and empties its queue, as a cloaked ship
  // can't build.
  Cloaked = true;
  Report_Sight_Change();
  Update_Derived();
  if (TSystem* Here = System_Of(System)) Here->Update();
}

void TShip::Decloak() {
  Cloaked = false;
  Report_Sight_Change();
  // A ship that is nowhere has no system to update and no one to meet.
  if (System == 0) return;
  Update_Derived();
  if (TSystem* Here = System_Of(System)) {
    Here->Update();
    // The ship can now be seen, so empires present may meet for the first time; this follows the
    // system's update.
    Here->Check_First_Contact();
  }
}

// --- TShip: derived values -----------------------------------------------------------------------------------

void TShip::Update_Derived() {
  // Complete_Construction, Resupply and Decloak call back into this method. The guard makes those
  // inner calls return at once, and the outer run finishes the work. A return added further down
  // must clear Updating first, or the ship would never be updated again.
  if (Updating) return;
  Updating = true;
  const TVehicle_Size* Size = Get_Vehicle_Size();
  const TAbilities_Base& Own = *Abilities;
  const int32_t Standard_Movement = Own.Get_Standard_Movement();
  const int64_t Bonus = int64_t{Own.Get_Movement_Bonus()} + Own.Get_Extra_Movement();
  const bool Has_Control = Own.Has_Bridge() || Own.Has_Auxiliary_Control();
  const bool Has_Life_Support = Own.Count_Life_Support() > 0;
  const bool Has_Crew = Own.Count_Crew_Quarters() > 0;
  const bool Has_Master_Computer = Own.Has_Master_Computer();
  const bool Has_Reactor = Own.Has_Quantum_Reactor();

  const int32_t Max = Get_Max_Supply();
  // Damage may have shrunk the storage, so supply above the new maximum is cut: 800 held with room
  // for 500 becomes 500.
  if (int64_t{Max} < int64_t{Supply}) Supply = static_cast<uint32_t>(std::max(0, Max));
  // A working reactor fills the supply to the endless amount, even from 0, before the speed below
  // looks at it.
  if (Has_Reactor) Supply = Endless_Supply;

  int64_t New_Speed = 0;
  // Whole moves count: movement 10 with 4 engines per move gives 2. A size with 0 engines per move
  // is skipped, which also avoids dividing by zero.
  if (Size != nullptr && Size->Engines_Per_Move != 0)
    New_Speed = static_cast<uint8_t>(Standard_Movement) / Size->Engines_Per_Move;
  // Bonuses need a speed from the engines to build on: without it the ship stays at 0. A total
  // bonus of 100 or more is not added.
  if (New_Speed > 0 && Bonus < 100) New_Speed += Bonus;
  if (New_Speed > 0) {
    const TEmpire* Empire = Get_Owner_Empire();
    if (Empire != nullptr && Empire->Race_Traits) New_Speed += Empire->Race_Traits->Get_Speed_Bonus();
  }
  Speed = static_cast<uint8_t>(static_cast<uint64_t>(New_Speed));
  if (Speed > 0) {
    if (Supply == 0) Speed = 1;
    if (Is_Mothballed()) Speed = 0;
    // A master computer stands in for control, crew and life support together. Otherwise each one
    // missing halves the speed, rounded down but at least 1: 6 without crew is 3, without life
    // support as well 1.
    if (!Has_Master_Computer) {
      auto Halve = [this] { Speed = static_cast<uint8_t>(std::max(1, Speed / 2)); };
      if (!Has_Control) Halve();
      if (!Has_Crew) Halve();
      if (!Has_Life_Support) Halve();
    }
  }
  // Once no component is destroyed any more, a ship under construction becomes a normal one. For
  // other ships the call does nothing.
  if (!Any_Component_Destroyed()) Complete_Construction();
  // Decloak comes before the construction state is worked out below, so a yard hidden by the cloak
  // opens again in the same update.
  if (Cloaked && (!Can_Cloak() || Supply == 0)) Decloak();
  // Lost cargo components lower the capacity, so the load is fitted to what is left.
  Cargo->Fit_To_Capacity(Get_Cargo_Capacity());
  Update_Construction_State();
  // A ship that slows down loses the moves above its new speed, but a faster one gains none here.
  if (Speed < Movement_Left) Movement_Left = Speed;
  // Needed although the speed was set to 0 above: the halving has a lower limit of 1 and may have
  // raised it again.
  if (Is_Mothballed()) {
    Movement_Left = 0;
    Speed = 0;
    Supply = 0;
  }
  // Comes late because the status, and with it the mothballed case, may have changed on the way.
  Update_Sensor_Levels();
  Updating = false;
}

void TShip::Update_Construction_State() {
  if (Has_Space_Yard()) {
    Can_Build = true;
    if (!Construction_Queue) Construction_Queue = std::make_unique<TConstruction_Queue>(this);
  } else {
    // The queue object is emptied and kept; Can_Build is what tells others that it is out of use.
    if (Construction_Queue) Construction_Queue->Clear();
    Can_Build = false;
  }
}

void TShip::Update_Sensor_Levels() {
  // A dozen questions of a ship that does not change meanwhile: its
  // components are walked once.
  With_Taken_Abilities(*Abilities, [&](const TAbilities_Base& Taken) {
    for (uint8_t Kind = 1; Kind <= Sensor_Kind_Count; ++Kind) {
      // Levels are stored by sensor kind from 1 up and held to one byte. Detection may be 0, while
      // concealment starts at 1, the value an uncloaked ship reports.
      Detection_Levels[Kind] = static_cast<uint8_t>(std::clamp(Taken.Get_Sensor_Level(Kind), 0, 255));
      Concealment_Levels[Kind] = static_cast<uint8_t>(std::clamp(Taken.Get_Cloak_Level(Kind), 1, 255));
    }
    // Kept with the sensor levels: every step asks them of every ship in the
    // sectors it passes.
    Own_Sector_Damage = Taken.Get_Sector_Damage();
    Own_Sight_Obscuration = Taken.Get_Sight_Obscuration();
  });
  // A ship without any sensor component still sees at level 1 with sensor kind 1.
  Detection_Levels[1] = std::max<uint8_t>(1, Detection_Levels[1]);
  if (Is_Mothballed()) {
    // Comes after the minimum above, so a mothballed ship detects nothing at all.
    Detection_Levels.fill(0);
    Concealment_Levels.fill(1);
  }
  Report_Sight_Change();
}

// --- TShip: sensors ------------------------------------------------------------------------------------------

uint8_t TShip::Get_Detection(uint8_t Sensor_Kind) const {
  if (Sensor_Kind < 1 || Sensor_Kind > Sensor_Kind_Count) return 0;
  return Detection_Levels[Sensor_Kind];
}

uint8_t TShip::Get_Concealment(uint8_t Sensor_Kind, bool Potential) const {
  if (Sensor_Kind < 1 || Sensor_Kind > Sensor_Kind_Count) return 1;
  // With Potential the stored level is given as if the ship were cloaked; otherwise a ship that is
  // not cloaked answers 1.
  return Potential || Cloaked ? Concealment_Levels[Sensor_Kind] : 1;
}

// --- TShip: cargo and components -----------------------------------------------------------------------------

int32_t TShip::Get_Cargo_Capacity() { return Abilities->Get_Cargo_Storage(); }

int32_t TShip::Get_Used_Cargo_Space() { return Cargo->Get_Used_Space(); }

int32_t TShip::Get_Free_Cargo_Space() {
  // May be negative when the load is larger than the capacity. The difference is taken in 64 bits
  // and then held to the int32 range.
  return Clamp_To_Int32(static_cast<int64_t>(Get_Cargo_Capacity()) - Get_Used_Cargo_Space());
}

void TShip::Get_Free_Cargo_Units(int32_t& Units, int32_t& Remainder) {
  Split_Free_Cargo_Units(Get_Free_Cargo_Space(), Units, Remainder);
}

int32_t TShip::Get_Component_Count() const {
  const TVehicle_Design* Design = Get_Design();
  return Design ? Design->Get_Component_Count() : 0;
}

int32_t TShip::Get_Component_Id(int32_t Component) const {
  const TVehicle_Design* Design = Get_Design();
  // Components are numbered from 1; a number outside the design gives 0, as does a missing design.
  if (Design == nullptr || Component < 1 || Component > Design->Get_Component_Count()) return 0;
  return Design->Get_Component(Component);
}

uint8_t TShip::Get_Component_Enhancement(int32_t Component) const {
  const TVehicle_Design* Design = Get_Design();
  if (Design == nullptr || Component < 1 || Component > Design->Get_Component_Count()) return 0;
  // The enhancement of a component is the mount it has in the design.
  return Design->Get_Mount(Component);
}

bool TShip::Is_Component_Destroyed(uint16_t Component) const {
  // Numbers without a damage bit count as destroyed, so a part that isn't recorded can't work.
  if (Component == 0 || Component > Damage_Bits.Get_Size()) return true;
  // Component numbers start at 1 and bits at 0: component 5 is bit 4.
  return Damage_Bits.Get_Bit(Component - 1);
}

// Makes every component work again and fits the list to the design's component count. The update
// then also completes a ship under construction.
void TShip::Reset_Damage() {
  const int32_t Count = Get_Component_Count();
  Damage_Bits.Set_Size(Count);
  for (int32_t I = 0; I < Count; ++I) Damage_Bits.Set_Bit(I, false);
  Update_Derived();
}

// A ship without components has none destroyed, so this is false, while Every_Component_Destroyed
// is true for it.
bool TShip::Any_Component_Destroyed() const {
  const int32_t Count = Get_Component_Count();
  for (int32_t I = 1; I <= Count; ++I)
    if (Is_Component_Destroyed(static_cast<uint16_t>(I))) return true;
  return false;
}

bool TShip::Every_Component_Destroyed() const {
  const int32_t Count = Get_Component_Count();
  for (int32_t I = 1; I <= Count; ++I)
    if (!Is_Component_Destroyed(static_cast<uint16_t>(I))) return false;
  return true;
}

// --- TShip: drawing ---------------------------------------------------------------------------------------------

void TShip::Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t Direction, bool Use_Direction,
                 uint8_t, bool) {
  const TVehicle_Design* Design = Get_Design();
  if (Design == nullptr || Canvas == nullptr) return;
  // The caller may give an angle; otherwise the facing code is turned into one.
  const int32_t Angle = Use_Direction ? Direction : Direction_To_Angle(Facing);
  Design->Draw_Picture(Canvas, Left, Top, Angle, Transparent);
  if (!Cloaked) return;
  // Pen and brush belong to the canvas, so they are put back after the ring; otherwise later
  // drawing would inherit its colour and style.
  const TPen Saved_Pen = Canvas->Pen;
  const TBrush Saved_Brush = Canvas->Brush;
  const TEmpire* Empire = Get_Owner_Empire();
  Canvas->Pen.Colour = Empire != nullptr ? Empire->Color : Teal;
  Canvas->Pen.Style = TPen_Style::Dot;
  // An unfilled ellipse leaves the ship's picture visible inside the ring.
  Canvas->Brush.Style = TBrush_Style::Clear;
  Canvas->Ellipse(Bounds(Left, Top, Ship_Picture_Size, Ship_Picture_Size));
  Canvas->Pen = Saved_Pen;
  Canvas->Brush = Saved_Brush;
}
