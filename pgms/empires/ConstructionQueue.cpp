/*
 * Keeps the ordered build orders of one space object, with the resources already put into the
 * first of them, and works out costs, times and spending. New orders enter through Add_Item, which
 * asks Validate_Item; Add_Copy checks the length alone and serves Assign and loading. The owner
 * object supplies the build rate, the slow or emergency mode scales it, and turn counts and
 * spending follow from the result. Progress counts toward whatever stands first, so deleting that
 * item clears it. Loading fills a separate queue and copies it over at the end.
 */
#include "empires/ConstructionQueue.h"

#include <algorithm>
#include <cmath>

#include "empires/EmpireResearch.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "foundation/Facilities.h"
#include "foundation/GameSettings.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/Rounding.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject.h"

namespace {

const TFacility* Facility_Of(uint16_t Id) { return Facility_Types.Find(Id); }

bool Is_Space_Yard_Facility(const TFacility* Facility) {
  return Facility != nullptr && Facility->Abilities.Has_Space_Yard();
}

// An order no check could ever accept: an unknown kind, or a facility or
// upgrade that names no facility.
bool Is_Impossible_Item(uint8_t Kind, uint16_t Item_Id) {
  // The range test relies on the facility, vehicle and upgrade kinds having neighbouring values. A
  // vehicle order passes with any design id, as just the facility table is consulted here.
  if (Kind < Queue_Item_Facility || Kind > Queue_Item_Upgrade) return true;
  return Kind != Queue_Item_Vehicle && (Item_Id == 0 || Item_Id > Facility_Type_Count());
}

// Multiplies in floating point, so a large amount cannot overflow 32 bits on the way, then drops
// the fraction: 55 at 50 percent is 27.
int32_t Percent_Of(int32_t Amount, int32_t Percent) {
  return Clamp_To_Int32(Truncate_To_Int(static_cast<double>(Amount) * Percent / 100));
}

}  // namespace

// --- one item ------------------------------------------------------------------------------

TConstruction_Queue_Item::TConstruction_Queue_Item(uint8_t Kind, uint16_t Item_Id, uint16_t Quantity)
    : Kind(Kind), Item_Id(Item_Id), Quantity(Quantity) {}

void TConstruction_Queue_Item::Set_Item(uint8_t New_Kind, uint16_t New_Item_Id, uint16_t New_Quantity) {
  Kind = New_Kind;
  Item_Id = New_Item_Id;
  Quantity = New_Quantity;
}

void TConstruction_Queue_Item::Assign(const TConstruction_Queue_Item& Other) {
  Set_Item(Other.Kind, Other.Item_Id, Other.Quantity);
}

const TFacility* TConstruction_Queue_Item::Get_Facility() const {
  // Item_Id is a facility id or a design id depending on Kind. The test on Kind keeps a design id
  // from being looked up among the facilities; Get_Design does the same the other way round.
  return Kind == Queue_Item_Facility || Kind == Queue_Item_Upgrade ? Facility_Of(Item_Id) : nullptr;
}

const TVehicle_Design* TConstruction_Queue_Item::Get_Design() const {
  return Kind == Queue_Item_Vehicle ? Vehicle_Designs.Get_Design(Item_Id) : nullptr;
}

std::string TConstruction_Queue_Item::Get_Name() const {
  if (Kind == Queue_Item_Vehicle) {
    const TVehicle_Design* Design = Get_Design();
    return Design ? Design->Get_Name() : "";
  }
  const TFacility* Facility = Get_Facility();
  if (Facility == nullptr) return "";
  // For an upgrade, Item_Id names the facility that results, not the one being replaced.
  return Kind == Queue_Item_Upgrade ? "Upgrade to " + Facility->Name : Facility->Name;
}

std::string TConstruction_Queue_Item::Get_Short_Name() const {
  const TFacility* Facility = Get_Facility();
  // Shortens upgrades that name a known facility; the other cases get their full name.
  if (Kind == Queue_Item_Upgrade && Facility != nullptr) return "Upg. " + Facility->Name;
  return Get_Name();
}

std::string TConstruction_Queue_Item::Get_Details() const {
  switch (Kind) {
    case Queue_Item_Facility: {
      const TFacility* Facility = Get_Facility();
      return Facility ? Facility->Description : "";
    }
    case Queue_Item_Vehicle: {
      const TVehicle_Design* Design = Get_Design();
      if (Design == nullptr) return "";
      return "Size:               " + Design->Get_Size_Name() + "\n\r" + "Design Type:  " + Design->Get_Type_Name();
    }
    case Queue_Item_Upgrade:
      // In an upgrade order Quantity is the number of facilities to be replaced.
      return "Facilities to Upgrade: " + std::to_string(Quantity);
    default:
      return "";
  }
}

// Prices one piece and multiplies by Quantity. An order whose facility or design cannot be found
// costs nothing.
TResource_Amounts TConstruction_Queue_Item::Get_Cost() const {
  TResource_Amounts Cost{0, 0, 0};
  const TFacility* Facility = Get_Facility();
  const TVehicle_Design* Design = Get_Design();
  for (int32_t R = 1; R <= 3; ++R) {
    // Held in 64 bits so that a large price times a Quantity of up to 65535 is clamped rather than
    // wrapped. The upgrade percentage is applied per piece, before multiplying: a price of 55 at
    // 50 percent is 27, so three upgrades cost 81, not 82.
    int64_t Each = 0;
    if (Kind == Queue_Item_Facility && Facility)
      Each = Facility->Cost.Get_Amount(R);
    else if (Kind == Queue_Item_Vehicle && Design)
      Each = Design->Get_Cost().Get_Amount(R);
    else if (Kind == Queue_Item_Upgrade && Facility)
      Each = Percent_Of(Facility->Cost.Get_Amount(R), Current_Game_Settings().Upgrade_Facility_Cost_Percent);
    Cost[static_cast<size_t>(R - 1)] = Clamp_To_Int32(Each * Quantity);
  }
  return Cost;
}

bool TConstruction_Queue_Item::Is_Unit_Item() const {
  const TVehicle_Design* Design = Get_Design();
  return Design != nullptr && Design->Is_Unit();
}

int32_t TConstruction_Queue_Item::Get_Tonnage() const {
  const TVehicle_Design* Design = Get_Design();
  // Widened before multiplying for the same reason as in Get_Cost.
  return Design ? Clamp_To_Int32(int64_t{Design->Get_Size_Tonnage()} * Quantity) : 0;
}

void TConstruction_Queue_Item::Draw_Picture(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent) const {
  // At most one of the two pictures is drawn, since the getters answer for different kinds.
  if (const TFacility* Facility = Get_Facility()) Facility->Draw_Picture(Canvas, X, Y, Transparent);
  if (const TVehicle_Design* Design = Get_Design()) Design->Draw_Picture(Canvas, X, Y, 0, Transparent);
}

void TConstruction_Queue_Item::Show_Report(TControl* Owner_Control) const {
  if (Kind == Queue_Item_Facility || Kind == Queue_Item_Upgrade) Show_Facility_Report(Owner_Control, Item_Id);
  if (Kind == Queue_Item_Vehicle) Show_Design_Report(Owner_Control, Item_Id, Current_Player);
}

// An item takes five bytes, one for the kind and two for each word. Read_From_Stream must keep the
// same order, and the queue's Check_Count call relies on that size.
void TConstruction_Queue_Item::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Byte(Writer, Kind);
  Write_Word(Writer, Item_Id);
  Write_Word(Writer, Quantity);
}

void TConstruction_Queue_Item::Read_From_Stream(TStream_Reader& Reader) {
  Kind = Read_Byte(Reader);
  Item_Id = Read_Word(Reader);
  Quantity = Read_Word(Reader);
}

// --- the queue ------------------------------------------------------------------------------

TConstruction_Queue::TConstruction_Queue(TSpace_Object* Owner_Object) : Owner_Object(Owner_Object) {}

TConstruction_Queue::~TConstruction_Queue() = default;

TConstruction_Queue_Item* TConstruction_Queue::Get_Item(int32_t Position) const {
  // Positions count from 1. The queue keeps ownership of the item, so the pointer is dead once
  // that item is deleted.
  if (Position < 1 || Position > Get_Count()) return nullptr;
  return Items[static_cast<size_t>(Position - 1)].get();
}

void TConstruction_Queue::Add_Copy(const TConstruction_Queue_Item& Item) {
  // A copy beyond the limit is dropped without a message, and the order itself is not validated.
  if (Get_Count() >= Max_Queue_Items) return;
  Items.push_back(std::make_unique<TConstruction_Queue_Item>(Item.Kind, Item.Item_Id, Item.Quantity));
}

// Exchanges the contents and leaves the item objects in place, so a pointer from Get_Item goes on
// standing for its position. A position outside the queue changes nothing.
void TConstruction_Queue::Swap_Items(int32_t A, int32_t B) {
  TConstruction_Queue_Item* First = Get_Item(A);
  TConstruction_Queue_Item* Second = Get_Item(B);
  if (First == nullptr || Second == nullptr) return;
  // First is overwritten next, so its values have to be kept aside for Second.
  TConstruction_Queue_Item Saved(First->Kind, First->Item_Id, First->Quantity);
  First->Assign(*Second);
  Second->Assign(Saved);
}

void TConstruction_Queue::Add_Item(uint8_t Kind, uint16_t Item_Id, uint16_t Quantity, std::string& Message) {
  Message.clear();
  // Validation runs before the length test, so an order that is wrong in itself gets its own
  // message even when the queue is full.
  if (!Validate_Item(Kind, Item_Id, Message)) return;
  if (Get_Count() >= Max_Queue_Items) {
    Message = "The construction queue is full.";
    return;
  }
  Items.push_back(std::make_unique<TConstruction_Queue_Item>(Kind, Item_Id, Quantity));
}

int32_t TConstruction_Queue::Get_Facility_Limit() const {
  if (Owner_Object == nullptr) return 0;
  // A colony's own limit takes precedence over the limit of the bare object.
  if (const TPlanet_Owner* Colony = Owner_Object->Get_Planet_Owner()) return Colony->Get_Max_Facilities();
  return Owner_Object->Get_Max_Facilities();
}

int32_t TConstruction_Queue::Count_Present_Facilities() const {
  // An object without a facility list counts as having none built.
  if (Owner_Object == nullptr || !Owner_Object->Has_Facility_List()) return 0;
  const TFacility_Storage_List* Facilities = Owner_Object->Get_Facilities();
  return Facilities ? Facilities->Get_Total_Count() : 0;
}

bool TConstruction_Queue::Validate_Item(uint8_t Kind, uint16_t Item_Id, std::string& Message) const {
  // Player 0 means no owner; the checks on technology and design ownership below are then skipped.
  const uint8_t Player = Owner_Object ? Owner_Object->Get_Owner() : 0;
  switch (Kind) {
    case Queue_Item_Facility: {
      const TFacility* Facility = Facility_Of(Item_Id);
      if (Item_Id == 0 || Facility == nullptr) {
        Message = "There is no such facility.";
        return false;
      }
      // This refusal leaves Message as it was, so callers must go by the return value here.
      if (Owner_Object == nullptr || !Owner_Object->Has_Facility_List()) return false;
      const int32_t Limit = Get_Facility_Limit();
      // Queued facilities take up room as if already built. With a limit of 10, 7 built and 2
      // queued let another order in, while 7 built and 3 queued refuse it.
      if (int64_t{Count_Present_Facilities()} + Count_Queued_Facilities() >= Limit) {
        Message = "There is a limit of " + std::to_string(Limit) + " facilities on this planet.";
        return false;
      }
      if (Is_Space_Yard_Facility(Facility)) {
        const TPlanet_Owner* Colony = Owner_Object->Get_Planet_Owner();
        const bool Colony_Yard = Colony && Colony->Abilities && Colony->Abilities->Has_Space_Yard();
        // A yard may already be on the object, waiting in the queue or among the colony's
        // abilities, and any one of these rules out another.
        if (Owner_Object->Has_Space_Yard() || Has_Space_Yard_Item() || Colony_Yard) {
          Message = "There is a limit of one Space Yard per planet.";
          return false;
        }
      }
      if (Player != 0 && !Research_Meets_Requirements(Player, Facility->Requirements)) {
        Message = "The " + Facility->Name + " is beyond our current technology.";
        return false;
      }
      return true;
    }
    case Queue_Item_Upgrade:
      // An upgrade must name a facility the table holds.
      if (Item_Id == 0 || Facility_Of(Item_Id) == nullptr) {
        Message = "There is no such facility.";
        return false;
      }
      // One order per target facility is enough, because its Quantity covers several replacements.
      if (Has_Upgrade_Item(Item_Id)) {
        Message = "This upgrade is already in the construction queue.";
        return false;
      }
      return true;
    case Queue_Item_Vehicle: {
      const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Item_Id);
      if (Design == nullptr) {
        Message = "There is no such vehicle design.";
        return false;
      }
      // Ownership is tested ahead of technology, so a foreign design is reported as foreign even
      // if it is also not buildable.
      if (Player != 0 && Design->Get_Owner() != Player) {
        Message = "We do not own the design of the " + Design->Get_Name() + ".";
        return false;
      }
      if (Player != 0 && !Design->Is_Buildable()) {
        Message = "The " + Design->Get_Name() + " design is beyond our current technology to build.";
        return false;
      }
      return true;
    }
    default:
      // Nothing can be built from an order of another kind.
      Message = "There is no such kind of construction.";
      return false;
  }
}

// Looks at what stands on the planet and not at the queue, unlike Validate_Item. Otherwise a
// queued space yard or a full queue of facilities would count against its own repetition. Ships,
// units and upgrades may repeat without a check.
bool TConstruction_Queue::Can_Repeat_Item(uint8_t Kind, uint16_t Item_Id) const {
  if (Kind != Queue_Item_Facility) return true;
  if (Owner_Object == nullptr || !Owner_Object->Has_Facility_List()) return false;
  if (Count_Present_Facilities() >= Get_Facility_Limit()) return false;
  return !(Is_Space_Yard_Facility(Facility_Of(Item_Id)) && Owner_Object->Has_Space_Yard());
}

void TConstruction_Queue::Delete_Item(int32_t Position) {
  if (Position >= 1 && Position <= Get_Count()) Items.erase(Items.begin() + (Position - 1));
  // Progress was spent on the first item and must not pass to the next one. Deleting item 3 of 3
  // keeps it; deleting item 1, or finding the queue empty, clears it.
  if (Items.empty() || Position == 1) Clear_Progress();
}

// Leaves Progress and the flags alone; Clear resets more.
void TConstruction_Queue::Remove_All_Items() { Items.clear(); }

// Emergency_Build and Build_Mode_Turns are kept, so emptying the queue does not end an emergency
// or cut short the slow build that follows it.
void TConstruction_Queue::Clear() {
  Remove_All_Items();
  On_Hold = false;
  Repeat_Build = false;
  Move_To_Waypoint = 0;
  Clear_Progress();
}

void TConstruction_Queue::Assign(const TConstruction_Queue& Other) {
  // Without this test, assigning a queue to itself would delete the items before they could be
  // copied. Owner_Object is not copied either: the queue stays with its own object and takes over
  // just the orders and state.
  if (&Other == this) return;
  Remove_All_Items();
  On_Hold = Other.On_Hold;
  Emergency_Build = Other.Emergency_Build;
  Repeat_Build = Other.Repeat_Build;
  Build_Mode_Turns = Other.Build_Mode_Turns;
  Move_To_Waypoint = Other.Move_To_Waypoint;
  Progress.Assign(Other.Progress);
  for (const auto& Item : Other.Items) Add_Copy(*Item);
}

// --- progress and rates ---------------------------------------------------------------------

void TConstruction_Queue::Add_Rate_To_Progress() { Progress.Add_Amounts(Get_Build_Rate()); }

// Adds to the progress already there instead of replacing it.
void TConstruction_Queue::Fill_Progress() { Progress.Add_Amounts({100000, 100000, 100000}); }

int32_t TConstruction_Queue::Get_Progress_Total() const {
  // Summed in 64 bits, then clamped, so three large amounts cannot wrap.
  return Clamp_To_Int32(int64_t{Progress.Get_Amount(1)} + Progress.Get_Amount(2) + Progress.Get_Amount(3));
}

TResource_Amounts TConstruction_Queue::Get_Build_Rate() const {
  TResource_Amounts Rates = Owner_Object ? Owner_Object->Get_Construction_Rate() : TResource_Amounts{0, 0, 0};
  const TGame_Settings& Settings = Current_Game_Settings();
  // Slow build is asked first and the branches exclude each other, so one percentage at most is
  // applied. A rate of 2000 at a setting of 150 percent becomes 3000.
  if (Is_Slow_Build()) {
    for (int32_t& Rate : Rates) Rate = Percent_Of(Rate, Settings.Construction_Queue_Slow_Build_Rate_Percent);
  } else if (Emergency_Build) {
    for (int32_t& Rate : Rates) Rate = Percent_Of(Rate, Settings.Construction_Queue_Emergency_Build_Rate_Percent);
  }
  return Rates;
}

// Works out the turns for each resource on its own and returns the largest, as the item is done
// when its slowest resource is. With_Progress takes off what has already been paid and belongs to
// the first item.
int32_t TConstruction_Queue::Get_Item_Turns(const TConstruction_Queue_Item& Item, bool With_Progress) const {
  const TResource_Amounts Rates = Get_Build_Rate();
  const int64_t Rate_Sum = int64_t{Rates[0]} + Rates[1] + Rates[2];
  // With no rate at all the answer is Never_Turns, which the text methods show as "Never".
  if (Rate_Sum == 0) return Never_Turns;
  const TResource_Amounts Cost = Item.Get_Cost();
  int64_t Turns = 0;
  for (size_t R = 0; R < 3; ++R) {
    int64_t Left = Cost[R];
    // Progress may exceed the cost of one resource; the surplus counts as nothing left rather than
    // as negative.
    if (With_Progress) Left = std::max<int64_t>(Left - Progress.Get_Amount(static_cast<int32_t>(R + 1)), 0);
    if (Rates[R] <= 0) continue;
    // Adding 0.9999 before truncating rounds up. 4500 left at 2000 a turn is 2.25, becomes 3.2499
    // and gives 3 turns, while exactly 4000 left gives 2.9999 and so 2.
    Turns = std::max(Turns, Truncate_To_Int(static_cast<double>(Left) / Rates[R] + 0.9999));
  }
  return Clamp_To_Int32(Turns);
}

int32_t TConstruction_Queue::Get_Turns_To_Finish() const {
  return Items.empty() ? 0 : Get_Item_Turns(*Items.front(), true);
}

int32_t TConstruction_Queue::Get_Total_Turns() const {
  int64_t Total = 0;
  // Progress is credited to the first item alone. Items are rounded up separately, so 2.25 and 1.5
  // turns add up to 3 + 2 = 5. If nothing can be built the sum is at least Never_Turns, which is
  // why Get_Turns_Text tests with >=.
  for (size_t I = 0; I < Items.size(); ++I) Total += Get_Item_Turns(*Items[I], I == 0);
  return Clamp_To_Int32(Total);
}

TResource_Amounts TConstruction_Queue::Get_Top_Item_Cost() const {
  return Items.empty() ? TResource_Amounts{0, 0, 0} : Items.front()->Get_Cost();
}

TResource_Amounts TConstruction_Queue::Get_Item_Spending(const TConstruction_Queue_Item& Item) const {
  const TResource_Amounts Cost = Item.Get_Cost();
  const TResource_Amounts Rates = Get_Build_Rate();
  TResource_Amounts Spending{0, 0, 0};
  for (size_t R = 0; R < 3; ++R) {
    // Spending per resource is what is still owed, capped by the rate. A cost of 5000 with 4000
    // paid and a rate of 2000 spends 1000; an overpaid resource spends 0.
    const int64_t Left = std::max<int64_t>(int64_t{Cost[R]} - Progress.Get_Amount(static_cast<int32_t>(R + 1)), 0);
    Spending[R] = static_cast<int32_t>(std::min<int64_t>(Left, Rates[R]));
  }
  return Spending;
}

TResource_Amounts TConstruction_Queue::Get_Spending_This_Turn() const {
  if (Items.empty()) return Get_Item_Spending(TConstruction_Queue_Item());
  return Get_Item_Spending(*Items.front());
}

// --- what the owner object allows ------------------------------------------------------------

bool TConstruction_Queue::Can_Queue_Ships() const { return Owner_Object && Owner_Object->Can_Queue_Ships(); }

// Like its neighbours, answers no when the queue has no owner object.
bool TConstruction_Queue::Can_Queue_Units() const { return Owner_Object && Owner_Object->Can_Queue_Units(); }

bool TConstruction_Queue::Can_Queue_Facilities() const {
  return Owner_Object && Owner_Object->Can_Queue_Facilities();
}

bool TConstruction_Queue::Can_Queue_Upgrades() const {
  return Owner_Object && Owner_Object->Can_Queue_Facility_Upgrades();
}

// --- queue contents ---------------------------------------------------------------------------

int32_t TConstruction_Queue::Count_Queued_Facilities() const {
  // Adds up quantities, so one order for three facilities counts as three against the limit in
  // Validate_Item.
  int32_t Count = 0;
  for (const auto& Item : Items)
    if (Item->Kind == Queue_Item_Facility) Count += Item->Quantity;
  return Count;
}

bool TConstruction_Queue::Has_Design_Item(uint16_t Design_Id) const {
  return std::any_of(Items.begin(), Items.end(),
                     [&](const auto& Item) { return Item->Kind == Queue_Item_Vehicle && Item->Item_Id == Design_Id; });
}

bool TConstruction_Queue::Has_Upgrade_Item(uint16_t Facility_Id) const {
  return std::any_of(Items.begin(), Items.end(), [&](const auto& Item) {
    // A plain order for the same facility shares the id but is not an upgrade, hence the test on
    // Kind.
    return Item->Kind == Queue_Item_Upgrade && Item->Item_Id == Facility_Id;
  });
}

bool TConstruction_Queue::Has_Space_Yard_Item() const {
  return std::any_of(Items.begin(), Items.end(), [](const auto& Item) {
    // Looks at orders for new facilities; an upgrade to a space yard facility does not count.
    return Item->Kind == Queue_Item_Facility && Is_Space_Yard_Facility(Item->Get_Facility());
  });
}

// Counts pieces, not orders. Facilities and upgrades drop out because they have no design.
int32_t TConstruction_Queue::Count_Queued_Bases() const {
  int32_t Count = 0;
  for (const auto& Item : Items) {
    const TVehicle_Design* Design = Item->Get_Design();
    if (Design && Design->Get_Vehicle_Type() == Vehicle_Type_Base) Count += Item->Quantity;
  }
  return Count;
}

// Counts orders, whatever their Quantity: one order for five ships adds 1. Counts is cleared first
// and indexed by type id, so slot 0 stays 0.
void TConstruction_Queue::Count_By_Design_Type(TDesign_Type_Counts& Counts) const {
  Counts.fill(0);
  for (const auto& Item : Items) {
    const TVehicle_Design* Design = Item->Get_Design();
    if (Design == nullptr) continue;
    const uint16_t Type = Design->Get_Type_Id();
    // The type id is used directly as an index, so an id outside 1..Design_Type_Count must be left
    // out.
    if (Type >= 1 && Type <= Design_Type_Count) ++Counts[Type];
  }
}

// Adds to Counts without clearing it, unlike Count_By_Design_Type, so the caller has to start from
// zeros or mean to accumulate.
void TConstruction_Queue::Count_Queued_By_Ability(TQueue_Ability_Counts& Counts) const {
  for (const auto& Item : Items) {
    if (Item->Kind != Queue_Item_Facility || Item->Item_Id == 0) continue;
    const TFacility* Facility = Item->Get_Facility();
    if (Facility == nullptr) continue;
    for (int32_t N = 1; N <= Facility->Abilities.Get_Count(); ++N) {
      TAbility_Record Ability;
      Facility->Abilities.Get_Ability(N, Ability);
      // An order adds 1 per matching ability regardless of Quantity, and a facility listing the
      // same ability type twice adds 2. The range test protects the array index.
      if (Ability.Ability_Type >= 1 && Ability.Ability_Type <= Queue_Ability_Type_Count) ++Counts[Ability.Ability_Type];
    }
  }
}

uint16_t TConstruction_Queue::Get_Top_Facility_Id() const {
  // Returns 0 for an empty queue or another kind on top; 0 is not a valid facility id.
  if (Items.empty() || Items.front()->Kind != Queue_Item_Facility) return 0;
  return Items.front()->Item_Id;
}

// --- build modes -------------------------------------------------------------------------------

void TConstruction_Queue::Set_Emergency_Build(bool Flag) {
  // Switching off leaves Build_Mode_Turns standing, and Advance_Build_Mode works it off as slow
  // build. Switching on is ignored until that count is back at 0.
  if (!Flag)
    Emergency_Build = false;
  else if (Build_Mode_Turns == 0)
    Emergency_Build = true;
}

void TConstruction_Queue::Advance_Build_Mode() {
  if (Emergency_Build) {
    // Build_Mode_Turns is saved as a single byte; the cap of 200 keeps it within that range
    // whatever the setting.
    const int32_t Maximum = std::min(Current_Game_Settings().Maximum_Emergency_Build_Turns, 200);
    // With a maximum of 10, ten calls raise the count to 10 and the eleventh ends the emergency.
    // The count stays at 10 and becomes the length of the slow build.
    if (Build_Mode_Turns >= Maximum)
      Emergency_Build = false;
    else
      ++Build_Mode_Turns;
  } else if (Is_Slow_Build()) {
    --Build_Mode_Turns;
  }
}

std::string TConstruction_Queue::Get_Build_Mode_Text() const {
  const TGame_Settings& Settings = Current_Game_Settings();
  // Holds the shared tail including the closing bracket, so both branches must open one. The
  // result reads like "Slow Build (50% Rate for 1.2 years)". A turn is a tenth of a year.
  const std::string Years = " Rate for " + Tenths_Text(Build_Mode_Turns) + " years)";
  if (Is_Slow_Build())
    return "Slow Build (" + std::to_string(Settings.Construction_Queue_Slow_Build_Rate_Percent) + "%" + Years;
  if (Emergency_Build)
    return "Emergency Build (" + std::to_string(Settings.Construction_Queue_Emergency_Build_Rate_Percent) + "%" +
           Years;
  return "";
}

std::string TConstruction_Queue::Get_Build_Mode_Short_Text() const {
  if (Is_Slow_Build()) return "Slow (" + Tenths_Text(Build_Mode_Turns) + " years)";
  if (Emergency_Build) return "Emergency (" + Tenths_Text(Build_Mode_Turns) + " years)";
  return "";
}

// --- texts -----------------------------------------------------------------------------------------

std::string TConstruction_Queue::Get_Current_Item_Text() const {
  // The planet lists sort by this text as well as show it, so a change of wording also changes
  // their order.
  if (Items.empty()) return "None";
  const TConstruction_Queue_Item& Top = *Items.front();
  std::string Text = Top.Get_Short_Name();
  if (Top.Quantity > 1) Text += " x " + std::to_string(Top.Quantity);
  return Text;
}

std::string TConstruction_Queue::Get_Time_Text() const {
  // Also a sort key of the planet lists. A hold outranks the estimate, since the estimate takes no
  // account of On_Hold.
  if (Items.empty()) return "";
  if (On_Hold) return "On Hold";
  const int32_t Turns = Get_Turns_To_Finish();
  // An item already paid for is shown as one turn, not as zero.
  if (Turns == 0) return Tenths_Text(1) + " years";
  if (Turns < Never_Turns) return Tenths_Text(Turns) + " years";
  return "Never";
}

// Words a bare turn count the way Get_Time_Text does, for callers that have no queue state to
// consider.
std::string Get_Turns_Text(int32_t Turns) {
  if (Turns >= Never_Turns) return "Never";
  if (Turns == 0) return "0.1 years";
  return Tenths_Text(Turns) + " years";
}

// --- removing what can no longer be built --------------------------------------------------

void TConstruction_Queue::Remove_Unbuildable_Items() {
  if (Owner_Object == nullptr) return;
  // An upgrade with nothing on the planet left to replace goes in every pass.
  auto Upgrade_Is_Stale = [this](const TConstruction_Queue_Item& Item) {
    // An upgrade is stale when the planet has no facilities, or none that could be turned into the
    // named one. Objects without a facility list are not judged here.
    if (Item.Kind != Queue_Item_Upgrade || !Owner_Object->Has_Facility_List()) return false;
    const TFacility_Storage_List* Facilities = Owner_Object->Get_Facilities();
    if (Facilities == nullptr || Facilities->Get_Count() == 0) return true;
    return Facilities->Count_Upgradable(Item.Item_Id) == 0;
  };
  auto Run_Pass = [&](auto Refused) {
    // Runs from the end because deleting shifts the later items down; going forward would skip the
    // one after each deletion.
    for (int32_t Position = Get_Count(); Position >= 1; --Position) {
      const TConstruction_Queue_Item& Item = *Get_Item(Position);
      // Item refers into the queue and is gone after Delete_Item, so both tests must come first.
      // Removing position 1 also clears the progress.
      if (Refused(Item) || Upgrade_Is_Stale(Item)) Delete_Item(Position);
    }
  };
  // Ships, bases and units share the vehicle kind, so the design tells them apart. An order whose
  // design cannot be found is kept by these two passes.
  if (!Owner_Object->Can_Queue_Ships())
    Run_Pass([](const TConstruction_Queue_Item& Item) {
      const TVehicle_Design* Design = Item.Get_Design();
      return Design != nullptr && Design->Is_Ship_Or_Base();
    });
  if (!Owner_Object->Can_Queue_Units())
    Run_Pass([](const TConstruction_Queue_Item& Item) {
      const TVehicle_Design* Design = Item.Get_Design();
      return Design != nullptr && Design->Is_Unit();
    });
  if (!Owner_Object->Can_Queue_Facilities())
    Run_Pass([](const TConstruction_Queue_Item& Item) { return Item.Kind == Queue_Item_Facility; });
  if (!Owner_Object->Can_Queue_Facility_Upgrades())
    Run_Pass([](const TConstruction_Queue_Item& Item) { return Item.Kind == Queue_Item_Upgrade; });
}

// --- stream ------------------------------------------------------------------------------------------

bool TConstruction_Queue::Write_To_Stream(TStream_Writer& Writer) const {
  // Read_From_Stream depends on this exact order, with the count ahead of the state and the items
  // at the end.
  Write_Word(Writer, static_cast<uint16_t>(Get_Count()));
  Write_Boolean(Writer, On_Hold);
  Write_Boolean(Writer, Emergency_Build);
  Write_Boolean(Writer, Repeat_Build);
  Write_Byte(Writer, Move_To_Waypoint);
  Write_Byte(Writer, Build_Mode_Turns);
  Progress.Write_To_Stream(Writer);
  for (const auto& Item : Items) Item->Write_To_Stream(Writer);
  return true;
}

bool TConstruction_Queue::Read_From_Stream(TStream_Reader& Reader) {
  const uint16_t Count = Read_Word(Reader);
  // Refused before anything is stored. Add_Copy would otherwise drop the surplus items silently.
  if (Count > Max_Queue_Items)
    throw EReadError("Construction queue of " + std::to_string(Count) + " items (at most " +
                     std::to_string(Max_Queue_Items) + ")");
  // Fields go into a separate queue first, so an exception halfway leaves this one unchanged.
  TConstruction_Queue Read(Owner_Object);
  // Files before 0.28 do not hold this value, so the present one is carried over and survives the
  // final Assign.
  Read.Build_Mode_Turns = Build_Mode_Turns;
  Read.On_Hold = Read_Boolean(Reader);
  Read.Emergency_Build = Read_Boolean(Reader);
  Read.Repeat_Build = Read_Boolean(Reader);
  Read.Move_To_Waypoint = Read_Byte(Reader);
  // Reading the byte from an older file would shift everything after it by one.
  if (File_Version_At_Least("0.28")) Read.Build_Mode_Turns = Read_Byte(Reader);
  Read.Progress.Read_From_Stream(Reader);
  // 5 is the stored size of one item: a byte and two words.
  Reader.Check_Count(Count, 5);
  for (int32_t I = 0; I < Count; ++I) {
    TConstruction_Queue_Item Item;
    // The item is read in full before it is judged, so a dropped order still leaves the stream at
    // the start of the next.
    Item.Read_From_Stream(Reader);
    // Orders files and old games may carry orders Add_Item never lets in;
    // the progress spent on a dropped top order goes with it.
    if (!Is_Impossible_Item(Item.Kind, Item.Item_Id))
      Read.Add_Copy(Item);
    else if (I == 0)
      Read.Clear_Progress();
  }
  // Replaces the orders and state in one go, while Owner_Object stays as it was.
  Assign(Read);
  return true;
}
