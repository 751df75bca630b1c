/*
 * Keeps an empire's numbered fleets and lets callers treat each one as a single unit. A fleet
 * holds no list of its ships: Walk_Ships finds them on every call by owner, fleet number and
 * recorded place, and the figures, commands and texts build on that search. Fleet numbers are
 * places in the empire's list counted from 1, so a disbanded fleet leaves an unused slot behind
 * rather than moving the later ones down. Add_Fleet fills such slots again. Saving and loading
 * keep the same numbering, because ships name their fleet by number.
 */
#include "empires/Fleets.h"

#include <algorithm>
#include <cstdint>

#include "empires/Empire.h"
#include "foundation/Exception.h"
#include "foundation/Formations.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "foundation/PathSettings.h"
#include "foundation/Rounding.h"
#include "foundation/Stratagems.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"

namespace {
// The cap is applied where experience is gained, in Add_Experience; Assign and Read_From_Stream
// take the value as it comes.
constexpr double Max_Fleet_Experience = 50;
// Movement figures start above any byte so that the first member sets them.
constexpr int32_t No_Movement_Seen = 999;
// The fleet mark is the group picture of kind 0.
constexpr int32_t Fleet_Picture_Kind = 0;
}  // namespace

// --- the record ------------------------------------------------------------------------------

void TFleet::Set_Up(const std::string& New_Name, uint8_t New_System, uint8_t New_Sector, bool Ministers) {
  // An empty New_Name keeps the present name. A placed fleet without a name still counts as used,
  // since Is_Unused asks for an empty name and location 0 together.
  if (!New_Name.empty()) Name = New_Name;
  Set_Location(New_System, New_Sector);
  Minister_Control = Ministers;
  Experience = 0;
  // Without an empire there are no defaults to take, so formation and strategy keep the values
  // they had.
  if (Empire) {
    Formation = Empire->Default_Formation;
    Strategy = Empire->Default_Fleet_Strategy;
  }
  AI_Marker = false;
}

// Copies the owner along with the rest, which is why the list sets Empire again after calling
// this. Only the number is not taken from Other, because it must match the slot the copy goes
// into.
void TFleet::Assign(const TFleet& Other, uint16_t Number) {
  Empire = Other.Empire;
  Fleet_Number = Number;
  Name = Other.Name;
  System = Other.System;
  Sector = Other.Sector;
  Experience = Other.Experience;
  Formation = Other.Formation;
  Strategy = Other.Strategy;
  Minister_Control = Other.Minister_Control;
  Lead_Ship = Other.Lead_Ship;
  AI_Marker = Other.AI_Marker;
}

// Owner 0 stands for "no empire". Disband and Get_Strategy test for it before they reach through
// Empire.
uint8_t TFleet::Get_Owner() const { return Empire ? Empire->Player : 0; }

// Reaching the cap sets it exactly: 49.5 plus 1 gives 50, not 50.5.
void TFleet::Add_Experience(double Amount) {
  if (Experience + Amount >= Max_Fleet_Experience)
    Experience = Max_Fleet_Experience;
  else
    Experience += Amount;
}

// --- members -----------------------------------------------------------------------------------

namespace {

// The fleet's ships in the order Get_Ships lists them: the objects of its
// sector visible to its owner that are the owner's and in the fleet. Each is
// handed to Visit with no list built: movement asks this at every step.
template <class TVisit>
void Walk_Ships(const TFleet& Fleet, TVisit&& Visit) {
  // A cleared slot keeps its number but has location 0, so it stops here and finds no ships.
  if (Fleet.Is_Unused() || Fleet.System == 0) return;
  const TSystem* Place = System_List().Get_System(Fleet.System);
  if (!Place) return;
  const uint8_t Owner = Fleet.Get_Owner();
  for (TSpace_Object* X : Space_Object_List().Objects_At(Place->Index, Fleet.Sector)) {
    // Each empire numbers its fleets from 1, so the number alone is not enough: another empire's
    // fleet 3 may stand in the same sector.
    if (X->Get_Owner() != Owner || X->Get_Fleet_Id() != Fleet.Fleet_Number) continue;
    if (X->Is_Listed_For(Owner)) Visit(X);
  }
}

}  // namespace

void TFleet::Get_Ships(TWordList& Ids) const {
  Ids.Clear();
  Walk_Ships(*this, [&](const TSpace_Object* X) { Ids.Add(X->Id); });
}

// Every ship is the owner's already.
std::vector<TSpace_Object*> TFleet::Members(bool) const {
  // The pointers are collected before anything is done with them. Commands that change ships
  // therefore loop over a finished list, not over the sector's objects while these are being
  // walked.
  std::vector<TSpace_Object*> Result;
  Walk_Ships(*this, [&](TSpace_Object* X) { Result.push_back(X); });
  return Result;
}

// Returns 0 when no member is found; positions in the word list start at 1.
uint16_t TFleet::Get_First_Ship() const {
  TWordList Ids;
  Get_Ships(Ids);
  return Ids.Count() > 0 ? Ids.Get(1) : 0;
}

int32_t TFleet::Get_Ship_Count() const {
  TWordList Ids;
  Get_Ships(Ids);
  return Ids.Count();
}

std::string TFleet::Get_Ship_Count_Text() const { return std::to_string(Get_Ship_Count()); }

// A lead ship that is set is returned without checking that it is still a member. This relies on
// Remove_Ship being called when a ship leaves, as that is where the mark is dropped.
uint16_t TFleet::Get_Lead_Ship() const { return Lead_Ship != 0 ? Lead_Ship : Get_First_Ship(); }

TOrders_List* TFleet::Get_Orders() const {
  const std::vector<TSpace_Object*> All = Members(false);
  if (All.empty()) return nullptr;
  // A first member without orders does not hide those of a later one: with lists of 0, 3 and 3
  // orders, the second member's list speaks for the fleet.
  for (TSpace_Object* X : All) {
    TOrders_List* Orders = X->Get_Orders();
    if (Orders && Orders->Count() > 0) return Orders;
  }
  return All.front()->Get_Orders();
}

int32_t TFleet::Get_Order_Count() const {
  const TOrders_List* Orders = Get_Orders();
  return Orders ? Orders->Count() : 0;
}

// Call this once the ship no longer carries the fleet's number. A ship that still carries it at
// the fleet's place is counted below, and a fleet whose last ship is leaving would not be
// disbanded.
void TFleet::Remove_Ship(uint16_t Id) {
  if (Id == Lead_Ship) Lead_Ship = 0;
  if (Get_Ship_Count() == 0) Disband();
}

void TFleet::Disband() {
  const uint8_t Owner = Get_Owner();
  // Covers a fleet without an empire, which has no slot to clear and whose Empire pointer must not
  // be followed.
  if (Owner == 0) return;
  // The members only leave: the fleet is going, so nothing must call back
  // into it, and they keep the orders they hold.
  Space_Object_List().Release_Fleet_Members(Owner, Fleet_Number, false, false);
  // Comes last because it blanks this very fleet. The object itself stays in its slot, so the call
  // returns into a live fleet.
  Empire->Fleets->Clear_Slot(Fleet_Number);
}

// The false result is what Update_Locations uses to pick the fleets to disband.
bool TFleet::Update_Location() {
  const TSpace_Object* First = Space_Object_List().Get_Object(Get_First_Ship());
  if (!First) return false;
  Set_Location(First->System, First->Sector);
  return true;
}

// --- texts and pictures -------------------------------------------------------------------------

std::string TFleet::Get_Movement_Text() const {
  // The two numbers may come from different ships: one with 3 of 8 points left and one with 5 of 6
  // give "3/6".
  uint8_t Left = 0;
  uint8_t Speed = 0;
  Get_Min_Movement(Left, Speed);
  return std::to_string(Left) + "/" + std::to_string(Speed);
}

std::string TFleet::Get_Supply_Text() const {
  int64_t Supply = 0;
  int64_t Max_Supply = 0;
  int64_t Use = 0;
  bool Endless = true;
  Get_Supply_Totals(Supply, Max_Supply, Use, Endless);
  // Shown as one ship's supply is; sums past the ship's ranges show as their largest values.
  return Get_Supply_Display_Text(static_cast<uint32_t>(std::clamp<int64_t>(Supply, 0, UINT32_MAX)), Endless,
                                 Clamp_To_Int32(Max_Supply));
}

std::string TFleet::Get_Formation_Name() const {
  const TFormation* Found = Formations.Find(Formation);
  return Found ? Found->Name : std::string();
}

const TStratagem* TFleet::Get_Strategy() const {
  // The owner test must stay first, because it also catches a null Empire before Stratagems is
  // read through it.
  if (Get_Owner() == 0 || Strategy == 0 || !Empire->Stratagems) return nullptr;
  return Empire->Stratagems->Get(Strategy);
}

std::string TFleet::Get_Strategy_Name() const {
  const TStratagem* Found = Get_Strategy();
  return Found ? Found->Get_Name() : std::string();
}

std::string Fleet_Portrait_File(const std::string& Race_Prefix) {
  std::string File = Race_Prefix + "_Portrait_Fleet.bmp";
  // Without a prefix the race's own file is not tried. Without path settings the result is the
  // generic file's bare name, with no folder.
  if (!Race_Prefix.empty() && Path_Settings && Path_Settings->Resolve_File(File)) return File;
  const std::string Generic = Path_Settings ? Path_Settings->Get_Race_Generic_Pictures_Folder() : std::string();
  return Generic + "Generic_Portrait_Fleet.bmp";
}

std::string TFleet::Get_Portrait_File() const {
  return Fleet_Portrait_File(Empire ? Empire->Get_Race_Picture_Prefix() : std::string());
}

void TFleet::Draw_Picture(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t, bool, uint8_t Viewer,
                          bool) const {
  const uint8_t Owner = Get_Owner();
  Draw_Group_Picture(Canvas, Left, Top, Fleet_Picture_Kind, 0, Owner != 0 ? Owner : Viewer, Transparent);
}

// --- fleet-wide figures ---------------------------------------------------------------------------

void TFleet::Get_Min_Movement(uint8_t& Left, uint8_t& Speed) const {
  int32_t Min_Left = No_Movement_Seen;
  int32_t Min_Speed = No_Movement_Seen;
  Walk_Ships(*this, [&](const TSpace_Object* X) {
    Min_Left = std::min<int32_t>(Min_Left, X->Get_Movement_Left());
    Min_Speed = std::min<int32_t>(Min_Speed, X->Get_Speed());
  });
  // A value still at 999 means no member was visited. It has to be caught before the cast, which
  // would turn 999 into 231.
  Left = Min_Left == No_Movement_Seen ? 0 : static_cast<uint8_t>(Min_Left);
  Speed = Min_Speed == No_Movement_Seen ? 0 : static_cast<uint8_t>(Min_Speed);
}

uint8_t TFleet::Get_Max_Speed() const {
  uint8_t Fastest = 0;
  for (const TSpace_Object* X : Members(true)) Fastest = std::max(Fastest, X->Get_Speed());
  return Fastest;
}

void TFleet::Get_Supply_Totals(int64_t& Supply, int64_t& Max_Supply, int64_t& Use_Per_Turn, bool& Endless) const {
  Supply = 0;
  Max_Supply = 0;
  Use_Per_Turn = 0;
  Endless = true;
  for (const TSpace_Object* X : Members(true)) {
    // One endless ship does not make the fleet endless: next to a ship holding 200 of 500, the
    // totals are 200 and 500 and Endless becomes false.
    if (X->Has_Endless_Supply() || !X->Has_Supply_Tank()) continue;
    Endless = false;
    Supply += X->Get_Supply();
    Max_Supply += X->Get_Max_Supply();
    Use_Per_Turn += X->Get_Supply_Use_Per_Turn();
  }
}

double TFleet::Get_Combat_Strength() const {
  double Total = 0.0;
  for (const TSpace_Object* X : Members(false)) Total += X->Get_Combat_Strength();
  return Total;
}

TResource_Amounts TFleet::Get_Maintenance_Cost() const {
  TResource_Amounts Total{0, 0, 0};
  for (TSpace_Object* X : Members(false)) {
    if (X->Is_Unused()) continue;
    const TResource_Amounts Cost = X->Get_Maintenance_Cost();
    for (size_t R = 0; R < Total.size(); ++R) Add_To(Total[R], Cost[R]);
  }
  return Total;
}

bool TFleet::Can_Colonize() const {
  for (TSpace_Object* X : Members(false)) {
    const TAbilities_Base* Abilities = X->Get_Abilities();
    if (Abilities && Abilities->Can_Colonize_Any()) return true;
  }
  return false;
}

// Works in two passes: give each tank the even share, then hand out what small tanks could not
// take. With tanks of 100, 500 and 500 holding 50, 400 and 450, the total is 900 and the share
// 300. The first ship takes 100 and leaves 200 over, which goes to the second, so they end with
// 100, 500 and 300. Members with endless supply are not left out here, unlike in
// Get_Supply_Totals.
void TFleet::Pool_Supply() {
  std::vector<TSpace_Object*> Tanked;
  for (TSpace_Object* X : Members(false))
    if (X->Has_Supply_Tank()) Tanked.push_back(X);
  // Also keeps the division below from dividing by zero.
  if (Tanked.empty()) return;
  int64_t Total = 0;
  for (const TSpace_Object* X : Tanked) Total += X->Get_Supply();
  // Rounded down to whole units, so 100 over three tanks gives each 33.
  const int64_t Share = Total / static_cast<int64_t>(Tanked.size());
  int64_t Surplus = 0;
  for (TSpace_Object* X : Tanked) {
    const int64_t Tank = X->Get_Max_Supply();
    if (Tank < Share) {
      X->Set_Supply(static_cast<int32_t>(Tank));
      Surplus += Share - Tank;
    } else {
      X->Set_Supply(static_cast<int32_t>(Share));
    }
  }
  // What a small tank could not take goes to the members with room, in
  // order; what no tank holds is lost.
  for (TSpace_Object* X : Tanked) {
    if (Surplus <= 0) break;
    // Measured after the first pass has set every tank, so a ship already filled to its maximum
    // has no room and is passed over.
    const int64_t Room = static_cast<int64_t>(X->Get_Max_Supply()) - X->Get_Supply();
    if (Room <= 0) continue;
    const int64_t Given = std::min(Room, Surplus);
    X->Add_Supply(static_cast<int32_t>(Given));
    Surplus -= Given;
  }
}

// --- fleet-wide commands ----------------------------------------------------------------------------

template <class F>
void TFleet::Change_Member_Orders(F Change) {
  // Orders are held by the ships, not by the fleet, so each fleet command is repeated on every
  // member's own list. A member without a list is skipped and not marked.
  for (TSpace_Object* X : Members(false)) {
    TOrders_List* Orders = X->Get_Orders();
    if (!Orders) continue;
    Change(*Orders);
    X->Changed = true;
  }
}

void TFleet::Give_Order(uint8_t Op, uint8_t Target_System, uint8_t Target_Sector, uint8_t Param_Byte,
                        uint16_t Param_Word, const std::string& Text) {
  Change_Member_Orders([&](TOrders_List& Orders) {
    Orders.Add_Order(Op, Target_System, Target_Sector, Param_Byte, Param_Word, Text);
  });
}

void TFleet::Clear_Orders() {
  Change_Member_Orders([](TOrders_List& Orders) { Orders.Clear_Orders(); });
}

void TFleet::Clear_All_Orders() {
  Change_Member_Orders([](TOrders_List& Orders) { Orders.Clear(); });
}

void TFleet::Set_Repeat_Orders(bool Flag) {
  Change_Member_Orders([Flag](TOrders_List& Orders) { Orders.Set_Repeat(Flag); });
}

// The same Index goes to each member's list, so it means the same order for all of them only while
// their lists match.
void TFleet::Delete_Order(uint16_t Index) {
  Change_Member_Orders([Index](TOrders_List& Orders) { Orders.Delete_Order(Index); });
}

void TFleet::Set_Current_Order(uint16_t Index) {
  Change_Member_Orders([Index](TOrders_List& Orders) { Orders.Set_Current_Index(Index); });
}

void TFleet::Advance_Orders() {
  Change_Member_Orders([](TOrders_List& Orders) { Orders.Advance(); });
}

void TFleet::Set_Movement(uint8_t Points) {
  for (TSpace_Object* X : Members(false)) X->Set_Movement_If_Possible(Points);
}

// The minimum is taken before any ship is changed: members with 3, 5 and 7 points left are all set
// towards 3.
void TFleet::Equalize_Movement() {
  uint8_t Left = 0;
  uint8_t Speed = 0;
  Get_Min_Movement(Left, Speed);
  Set_Movement(Left);
}

// Reaches the members as well as the fleet's own flag, whereas Set_Up and Clear_Slot touch only
// the flag.
void TFleet::Set_Minister_Control(bool Flag) {
  Minister_Control = Flag;
  for (TSpace_Object* X : Members(false)) X->Set_Minister_Control(Flag);
}

// Asks whether cloaking would still change something: false once every ship able to cloak is
// cloaked. In a mixed fleet this and Is_Any_Cloaked are both true.
bool TFleet::Can_Cloak_Any() const {
  for (const TSpace_Object* X : Members(true))
    if (X->Can_Cloak() && !X->Is_Cloaked()) return true;
  return false;
}

bool TFleet::Is_Any_Cloaked() const {
  for (const TSpace_Object* X : Members(true))
    if (X->Is_Cloaked()) return true;
  return false;
}

void TFleet::Cloak_All() {
  for (TSpace_Object* X : Members(true))
    if (X->Can_Cloak()) X->Cloak();
}

void TFleet::Decloak_All() {
  for (TSpace_Object* X : Members(true))
    if (X->Can_Cloak()) X->Decloak();
}

// --- stream --------------------------------------------------------------------------------------------

bool TFleet::Write_To_Stream(TStream_Writer& Writer) const {
  // The order and width of these fields are the file format, and Read_From_Stream must take them
  // in the same order.
  Write_Word(Writer, Fleet_Number);
  Write_Byte(Writer, Get_Owner());
  Write_String(Writer, Name);
  Write_Byte(Writer, System);
  Write_Byte(Writer, Sector);
  Write_Float(Writer, Experience);
  Write_Word(Writer, Formation);
  Write_Word(Writer, Strategy);
  Write_Boolean(Writer, Minister_Control);
  Write_Word(Writer, Lead_Ship);
  return true;
}

bool TFleet::Read_From_Stream(TStream_Reader& Reader) {
  Fleet_Number = Read_Word(Reader);
  Read_Byte(Reader);  // the owner comes from the list
  Name = Read_String(Reader);
  System = Read_Byte(Reader);
  Sector = Read_Byte(Reader);
  // Older files keep experience in a single byte. Reading the wrong width here would shift every
  // field after it.
  Experience = File_Version_At_Least("1.46") ? Read_Float(Reader) : Read_Byte(Reader);
  Formation = Read_Word(Reader);
  Strategy = Read_Word(Reader);
  // A field the file does not have is not read, and a newly made fleet then keeps its default:
  // minister control off, lead ship 0.
  if (File_Version_At_Least("0.28")) Minister_Control = Read_Boolean(Reader);
  if (File_Version_At_Least("1.09")) Lead_Ship = Read_Word(Reader);
  return true;
}

// --- the list ------------------------------------------------------------------------------------------

TFleet* TEmpire_Fleet_List::Get_Fleet(int32_t Number) const {
  // An unused slot is returned like any other, so a non-null result does not mean an active fleet;
  // Is_Fleet_Active tells them apart.
  if (Number < 1 || Number > Get_Count()) return nullptr;
  return Fleets[static_cast<size_t>(Number - 1)].get();
}

bool TEmpire_Fleet_List::Is_Fleet_Active(int32_t Number) const {
  const TFleet* Fleet = Get_Fleet(Number);
  return Fleet && !Fleet->Is_Unused();
}

int32_t TEmpire_Fleet_List::Count_Active_Fleets() const {
  int32_t Count = 0;
  for (int32_t N = 1; N <= Get_Count(); ++N)
    if (Is_Fleet_Active(N)) ++Count;
  return Count;
}

// An empty Name matches a cleared slot.
bool TEmpire_Fleet_List::Name_Exists(const std::string& Name) const {
  for (const auto& Fleet : Fleets)
    if (Fleet->Name == Name) return true;
  return false;
}

uint16_t TEmpire_Fleet_List::Add_Fleet(const TFleet& Fleet) {
  for (int32_t N = 1; N <= Get_Count(); ++N) {
    if (!Get_Fleet(N)->Is_Unused()) continue;
    auto Copy = std::make_unique<TFleet>(Empire);
    Copy->Assign(Fleet, static_cast<uint16_t>(N));
    // Assign brought over the source's empire; a fleet copied from elsewhere must belong to this
    // list's owner.
    Copy->Empire = Empire;
    // The unused fleet object in the slot is destroyed here, so a pointer kept to it is no longer
    // valid.
    Fleets[static_cast<size_t>(N - 1)] = std::move(Copy);
    ++Fleets_Created;
    return static_cast<uint16_t>(N);
  }
  return Append_Fleet(Fleet);
}

uint16_t TEmpire_Fleet_List::Append_Fleet(const TFleet& Fleet) {
  // Keeps the number within a word: after 65535 fleets the next would be 65536, which the cast
  // would turn into 0.
  if (Get_Count() >= Max_Count) throw Exception("Too many fleets");
  auto Copy = std::make_unique<TFleet>(Empire);
  const auto Number = static_cast<uint16_t>(Get_Count() + 1);
  Copy->Assign(Fleet, Number);
  Copy->Empire = Empire;
  Fleets.push_back(std::move(Copy));
  ++Fleets_Created;
  return Number;
}

// Blanks the slot instead of erasing it. Erasing would shift the later fleets down by one while
// their ships still carry the old numbers.
void TEmpire_Fleet_List::Clear_Slot(int32_t Number) {
  TFleet* Fleet = Get_Fleet(Number);
  if (!Fleet) return;
  Fleet->Name.clear();
  Fleet->Set_Location(0, 0);
  Fleet->Experience = 0;
  Fleet->Formation = 0;
  Fleet->Strategy = 0;
  Fleet->Minister_Control = false;
  Fleet->AI_Marker = false;
}

void TEmpire_Fleet_List::Assign(const TEmpire_Fleet_List& Other) {
  // Clear would otherwise empty the very list that is about to be copied.
  if (&Other == this) return;
  Clear();
  Fleets_Created = Other.Fleets_Created;
  for (const auto& Fleet : Other.Fleets) Add_Fleet(*Fleet);
}

// Unused slots need no test, since they find no members and Pool_Supply returns at once.
void TEmpire_Fleet_List::Pool_Supply_All() {
  for (const auto& Fleet : Fleets) Fleet->Pool_Supply();
}

void TEmpire_Fleet_List::Set_Minister_Control_All(bool Flag) {
  for (const auto& Fleet : Fleets) Fleet->Set_Minister_Control(Flag);
}

void TEmpire_Fleet_List::Equalize_Movement_All() {
  for (const auto& Fleet : Fleets) Fleet->Equalize_Movement();
}

void TEmpire_Fleet_List::Update_Locations() {
  std::vector<int32_t> Empty;
  for (int32_t N = 1; N <= Get_Count(); ++N)
    if (Is_Fleet_Active(N) && !Get_Fleet(N)->Update_Location()) Empty.push_back(N);
  // Disbanding leaves the number of slots as it is, so the numbers gathered above still fit.
  for (int32_t N : Empty) Get_Fleet(N)->Disband();
}

bool TEmpire_Fleet_List::Write_To_Stream(TStream_Writer& Writer) const {
  // Unused slots are counted and written too: leaving out slot 2 would make fleet 3 come back as
  // fleet 2.
  Write_Word(Writer, static_cast<uint16_t>(Get_Count()));
  bool Ok = true;
  // The write stands before "&& Ok" so that the remaining fleets are still written after one
  // reports failure.
  for (const auto& Fleet : Fleets) Ok = Fleet->Write_To_Stream(Writer) && Ok;
  Write_Word(Writer, Fleets_Created);
  return Ok;
}

bool TEmpire_Fleet_List::Read_From_Stream(TStream_Reader& Reader) {
  const uint16_t Count = Read_Word(Reader);
  // A fleet of the oldest form takes at least 14 bytes.
  Reader.Check_Count(Count, 14);
  std::vector<std::unique_ptr<TFleet>> Fresh;
  for (int32_t N = 1; N <= Count; ++N) {
    auto Fleet = std::make_unique<TFleet>(Empire);
    if (!Fleet->Read_From_Stream(Reader)) return false;
    // Appended: a fleet's number is its place, whatever the file says, so
    // members find the fleet they name.
    Fleet->Fleet_Number = static_cast<uint16_t>(N);
    Fresh.push_back(std::move(Fleet));
  }
  const uint16_t Created = File_Version_At_Least("1.05") ? Read_Word(Reader) : 0;
  // The former fleets move into Fresh and are destroyed on return, so pointers got from Get_Fleet
  // before a load must not be used after it.
  Fleets.swap(Fresh);
  Fleets_Created = Created;
  return true;
}
