#include "galaxy/StarSystem.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Rounding.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"

// --- links ---------------------------------------------------------------------------------------

namespace {

TSystem* Find_System(uint8_t Number) { return System_List().Get_System(Number); }
int32_t Count_Systems() { return System_List().Count(); }

// The empire of the slot while it is in play: none for an empty slot or an
// eliminated empire.
TEmpire* Live_Empire(int32_t Player) {
  TEmpire* Empire = Empires()[Player];
  return Empire && !Empire->Eliminated ? Empire : nullptr;
}

// Whether Player's politics count Other as an enemy; an empty slot has no
// enemies.
bool Is_Enemy(uint8_t Player, uint8_t Other) {
  const TEmpire* Empire = Empires()[Player];
  return Empire && Empire->Politics->Is_Enemy(Other);
}

// Empires in play, never more than the per-empire tables hold.
int32_t Empires_In_Play() { return std::min<int32_t>(Empire_Count, Max_Empires); }

uint8_t Owner_Of(const TSpace_Object& X) { return Table_Owner(X.Get_Owner()); }

// The colony's owner for a colonised object, else 0.
uint8_t Colony_Owner_Of(TSpace_Object& X) {
  if (!X.Is_Colonized()) return 0;
  TPlanet_Owner* Colony = X.Get_Planet_Owner();
  if (Colony == nullptr) return 0;
  return Table_Owner(Colony->Owner);
}

uint8_t To_Level(int32_t Value) { return static_cast<uint8_t>(std::clamp(Value, 0, 255)); }

// Per sensor kind what a viewer's detection must reach to see X, given the
// obscuration of X's sector: the concealment step of Is_Visible_To, which
// a caller asking about many objects and viewers takes once per object.
void Concealment_Of(const TSpace_Object& X, const TSensor_Levels& Obscuration, TSensor_Levels& Levels) {
  const bool Sector_Counts = X.Uses_Sector_Concealment();
  Levels[0] = 0;
  for (uint8_t K = 1; K <= Sensor_Kind_Count; ++K) {
    const uint8_t Own = X.Get_Concealment(K, false);
    Levels[K] = Sector_Counts && Obscuration[K] > Own ? Obscuration[K] : Own;
  }
}

bool Beats(const TSensor_Levels& Detection, const TSensor_Levels& Concealment) {
  for (uint8_t K = 1; K <= Sensor_Kind_Count; ++K)
    if (Detection[K] >= Concealment[K]) return true;
  return false;
}

// Does Do (bit number) for each set bit, lowest first.
template <class TDo>
void For_Each_Bit(uint32_t Bits, TDo&& Do) {
  while (Bits != 0) {
    const int32_t Bit = std::countr_zero(Bits);
    Bits &= Bits - 1u;
    Do(Bit);
  }
}

// The empires 1..Count as bits 1..Count.
uint32_t Empire_Bits(int32_t Count) { return ((uint32_t{1} << Count) - 1u) << 1; }

// The systems' tables are rebuilt after every warp from all their objects,
// and most of those did not change: of an object that reports every change
// of its owner and sensors (Reports_Sight_Changes) they read what the
// registry keeps instead of the object.
using TReported_Sight = TSpace_Object_List::TReported_Sight;

// The record of X, the object in cell Id of the registry; none for an
// object that does not report its changes: ask it.
inline const TReported_Sight* Kept_Reading(const TSpace_Object_List& Registry, uint16_t Id, const TSpace_Object& X) {
  return Registry.Get_Object(Id) == &X ? Registry.Get_Reported_Sight(Id) : nullptr;
}

// Does Do (object) for each object of the list (ids in registry order)
// whose owner is Empire; a ship of another owner is passed over by the
// owner the registry keeps, without being looked at. The per-empire lists
// of every system are asked for every empire.
template <class TDo>
void For_Objects_Of(const TWordList& Ids, uint8_t Empire, TDo&& Do) {
  const TSpace_Object_List& Registry = Space_Object_List();
  for (int32_t P = 1; P <= Ids.Count(); ++P) {
    const uint16_t Id = Ids.Get(P);
    TSpace_Object* X = Registry.Get_Object(Id);
    if (X == nullptr) continue;
    const TReported_Sight* Kept = Kept_Reading(Registry, Id, *X);
    const uint8_t Owner = Kept != nullptr ? Table_Owner(Registry.Get_Reported_Owner(Id)) : Owner_Of(*X);
    if (Owner == Empire) Do(*X);
  }
}

// Concealment_Of from a standing reading.
void Concealment_Of(const TReported_Sight& X, const TSensor_Levels& Obscuration, TSensor_Levels& Levels) {
  const bool Sector_Counts = !X.Has(TReported_Sight::Own_Concealment_Only);
  Levels[0] = 0;
  for (uint8_t K = 1; K <= Sensor_Kind_Count; ++K) {
    const uint8_t Own = X.Concealment[K];
    Levels[K] = Sector_Counts && Obscuration[K] > Own ? Obscuration[K] : Own;
  }
}


}  // namespace

// --- creation and stored data ----------------------------------------------------------------------

TSystem::TSystem() : Inherent_Abilities(this) {
  for (int32_t E = 1; E <= Max_Empires; ++E) Maintenance_Percent[E] = 100;
  for (int32_t K = 1; K <= Sensor_Kind_Count; ++K) System_Obscuration[K] = 1;
  Recalculate(false);
  Refresh_System_Obscuration();
}

TSystem::~TSystem() = default;

void TSystem::Set_Position(uint8_t New_Index, uint8_t New_Column, uint8_t New_Row) {
  Index = New_Index;
  Column = New_Column;
  Row = New_Row;
}

void TSystem::Set_Name(const std::string& New_Name) { Name = New_Name; }

void TSystem::Set_Type(const std::string& New_Description, uint8_t New_Physical_Type, bool Can_Start_In,
                       bool Mask_Background, bool Non_Tiled_Picture, const std::string& Background_Picture) {
  Description = New_Description;
  Physical_Type = New_Physical_Type;
  Empires_Can_Start_In = Can_Start_In;
  Mask_Background_Objs = Mask_Background;
  Non_Tiled_Center_Pic = Non_Tiled_Picture;
  Background_Bitmap = Background_Picture;
  Refresh_System_Obscuration();
}

// Grows the list to Empire bits. The bits added are cleared one by one: a
// list read from a file may carry set bits past its size in its last word.
void TSystem::Grow_Bits(TBitList& Bits, uint8_t Empire) {
  const int32_t Old_Size = Bits.Get_Size();
  if (Old_Size >= Empire) return;
  for (int32_t I = Old_Size; I < Empire; ++I) Bits.Set_Bit(I, false);
}

void TSystem::Set_Explored_By(uint8_t Empire, bool Value) {
  if (Empire == 0) return;
  Grow_Bits(Explored_By, Empire);
  if (Explored_By.Get_Bit(Empire - 1) == Value) return;
  Explored_By.Set_Bit(Empire - 1, Value);
  // Routes restricted to explored systems change with it.
  System_List().Invalidate_Routes();
}

bool TSystem::Is_Explored_By(uint8_t Empire) {
  Grow_Bits(Explored_By, Empire);
  if (Empire == 0) return true;
  return Explored_By.Get_Bit(Empire - 1);
}

void TSystem::Set_Claimed_By(uint8_t Empire, bool Value) {
  if (Empire == 0) return;
  Grow_Bits(Claimed_By, Empire);
  Claimed_By.Set_Bit(Empire - 1, Value);
}

bool TSystem::Is_Claimed_By(uint8_t Empire) {
  Grow_Bits(Claimed_By, Empire);
  if (Empire == 0) return false;
  return Claimed_By.Get_Bit(Empire - 1);
}

void TSystem::Set_Notes(uint8_t Empire, const std::string& Text) {
  if (Is_Empire_Number(Empire)) Notes[Empire] = Text;
}

std::string TSystem::Get_Notes(uint8_t Empire) const { return Is_Empire_Number(Empire) ? Notes[Empire] : ""; }

// --- streams -----------------------------------------------------------------------------------------

bool TSystem::Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const {
  if (Player_Update) {
    if (!Changed) return true;
    const uint8_t Player = Current_Player;
    if (!Is_Empire_Number(Player)) throw EWriteError("No current player to write a system update for");
    const bool Claimed = Claimed_By.Get_Size() >= Player && Claimed_By.Get_Bit(Player - 1);
    Write_Boolean(Writer, Claimed);
    Write_String(Writer, Notes[Player]);
    return true;
  }
  Write_String(Writer, Name);
  Write_Byte(Writer, Index);
  Write_Byte(Writer, Column);
  Write_Byte(Writer, Row);
  Write_String(Writer, Description);
  Write_Byte(Writer, Physical_Type);
  Write_Boolean(Writer, Empires_Can_Start_In);
  Write_Boolean(Writer, Mask_Background_Objs);
  Write_Boolean(Writer, Non_Tiled_Center_Pic);
  Write_String(Writer, Background_Bitmap);
  Write_Boolean(Writer, Changed);
  Inherent_Abilities.Write_To_Stream(Writer);
  if (Map_Only) return true;
  Write_Bit_List(Writer, Explored_By);
  Write_Bit_List(Writer, Claimed_By);
  for (int32_t E = 1; E <= Max_Empires; ++E) Write_String(Writer, Notes[E]);
  return true;
}

bool TSystem::Read_From_Stream(TStream_Reader& Reader, bool Map_Only, bool Player_Update) {
  if (Player_Update) {
    const uint8_t Player = Current_Player;
    if (!Is_Empire_Number(Player)) throw EReadError("No current player to read a system update for");
    const bool Claimed = Read_Boolean(Reader);
    std::string Player_Notes = Read_String(Reader);
    Grow_Bits(Claimed_By, Player);
    Claimed_By.Set_Bit(Player - 1, Claimed);
    Notes[Player] = std::move(Player_Notes);
    Refresh_System_Obscuration();
    return true;
  }

  // Everything is read into locals first; the system changes only after the
  // last value was read.
  std::string New_Name = Read_String(Reader);
  const uint8_t New_Index = Read_Byte(Reader);
  const uint8_t New_Column = Read_Byte(Reader);
  const uint8_t New_Row = Read_Byte(Reader);
  std::string New_Description = Read_String(Reader);
  uint8_t New_Physical_Type = Physical_Type;
  if (File_Version_At_Least("0.30")) New_Physical_Type = Read_Byte(Reader);
  bool New_Can_Start_In = true;
  if (File_Version_At_Least("1.17")) New_Can_Start_In = Read_Boolean(Reader);
  const bool New_Mask_Background = Read_Boolean(Reader);
  bool New_Non_Tiled = Non_Tiled_Center_Pic;
  if (File_Version_At_Least("0.29")) New_Non_Tiled = Read_Boolean(Reader);
  std::string New_Background = Read_String(Reader);
  bool New_Changed = Changed;
  if (File_Version_At_Least("1.03")) New_Changed = Read_Boolean(Reader);
  TAbilities_Inherent New_Abilities(this);
  New_Abilities.Read_From_Stream(Reader);

  TBitList New_Explored;
  TBitList New_Claimed;
  std::vector<std::string> New_Notes;
  if (!Map_Only) {
    Read_Bit_List(Reader, New_Explored);
    Read_Bit_List(Reader, New_Claimed);
    // Files before "0.46" hold one text per empire in play.
    const int32_t Note_Count = File_Version_At_Least("0.46") ? Max_Empires : Empire_Count;
    if (Note_Count > Max_Empires) throw EReadError("More system notes than empires: " + std::to_string(Note_Count));
    New_Notes.reserve(static_cast<size_t>(Note_Count));
    for (int32_t E = 1; E <= Note_Count; ++E) New_Notes.push_back(Read_String(Reader));
  }

  Inherent_Abilities.Assign(New_Abilities);
  Name = std::move(New_Name);
  Index = New_Index;
  Column = New_Column;
  Row = New_Row;
  Description = std::move(New_Description);
  Physical_Type = New_Physical_Type;
  Empires_Can_Start_In = New_Can_Start_In;
  Mask_Background_Objs = New_Mask_Background;
  Non_Tiled_Center_Pic = New_Non_Tiled;
  Background_Bitmap = std::move(New_Background);
  Changed = New_Changed;
  if (!Map_Only) {
    Explored_By = std::move(New_Explored);
    Claimed_By = std::move(New_Claimed);
    for (size_t I = 0; I < New_Notes.size(); ++I) Notes[I + 1] = std::move(New_Notes[I]);
    System_List().Invalidate_Routes();
  }
  Refresh_System_Obscuration();
  return true;
}

// --- derived tables ------------------------------------------------------------------------------------

TSpace_Object_Range TSystem::Objects() const { return Space_Object_List().Objects(Object_Ids); }

TSpace_Object_Place_Range TSystem::Objects_At(uint8_t Sector) const {
  return Space_Object_List().Objects_At(Index, Sector);
}

void TSystem::Recalculate(bool Object_List_Only) {
  // Only the list changes: the other tables keep showing the objects of the
  // last full update, so stale ones are built from the old list first.
  if (Object_List_Only) Refresh_Sight_Tables();
  Space_Object_List().Get_Objects_In_System(Object_Ids, Index);
  if (!Object_List_Only) Rebuild_Tables(true);
}

void TSystem::Update_With_Objects(TWordList&& Ids) {
  Object_Ids = std::move(Ids);
  Rebuild_Tables(false);
}

void TSystem::Rebuild_Tables(bool From_Registry) {
  const TSpace_Object_List& Registry = Space_Object_List();
  Warp_Point_Ids.Clear();
  if (From_Registry) {
    // The object list holds the registry's cells of this system, so its
    // warp points are the registry's here, in the same order: the crowd of
    // ships is not read (every warp updates two systems).
    for (const uint16_t Id : Registry.Warp_Point_Cells_In(Index)) Warp_Point_Ids.Add(Id);
  } else {
    for (const TSpace_Object* X : Objects())
      if (X->Is_Warp_Point()) Warp_Point_Ids.Add(X->Id);
  }
  Detection_Stale = true;
  Ratings_Stale = true;
  Visibility_Stale = true;
  Obscuration_Stale.set();

  // A warp point that appeared, went or changed its destination changes routes.
  std::vector<uint32_t> Routes;
  Routes.reserve(static_cast<size_t>(Warp_Point_Ids.Count()));
  for (int32_t W = 1; W <= Warp_Point_Ids.Count(); ++W) {
    const TSpace_Object* X = Registry.Get_Object(Warp_Point_Ids.Get(W));
    Routes.push_back(uint32_t{X->Id} << 16 | uint32_t{X->Sector} << 8 | X->Get_Destination_System());
  }
  if (Routes != Warp_Routes) {
    Warp_Routes = std::move(Routes);
    System_List().Invalidate_Routes();
  }
}

void TSystem::Update_After_Move(uint8_t From_Sector, uint8_t To_Sector) {
  if (From_Sector <= Last_Sector) Obscuration_Stale.set(From_Sector);
  if (To_Sector <= Last_Sector) Obscuration_Stale.set(To_Sector);
  Visibility_Stale = true;
}

void TSystem::Refresh_Sight_Tables() const {
  Refresh_Detection();
  Refresh_Ratings();
  for (uint8_t Sector = 0; Sector <= Last_Sector; ++Sector) Refresh_Sector_Obscuration(Sector);
  Refresh_Visibility();
}

void TSystem::Count_Detection() const {
  const TSpace_Object_List& Registry = Space_Object_List();
  TDetection_Count& C = Counted;
  C.Valid = true;
  C.Registry = &Registry;
  C.Cells_In_Registry = Registry.Count();
  C.Last_Generation = Registry.Last_Generation();
  C.Sight_Changes = Registry.Get_Sight_Changes();
  C.Best = {};
  C.Holders = {};
  C.Cells.clear();
  C.Cells.reserve(static_cast<size_t>(Object_Ids.Count()));
  for (int32_t P = 1; P <= Object_Ids.Count(); ++P) {
    const uint16_t Id = Object_Ids.Get(P);
    const TSpace_Object* X = Registry.Get_Object(Id);
    if (X == nullptr) continue;
    const TReported_Sight* Kept = Kept_Reading(Registry, Id, *X);
    if (Kept == nullptr) {
      C.Cells.push_back(Id | TDetection_Count::Asked_Anew);
      continue;
    }
    C.Cells.push_back(Id);
    const uint8_t D = Table_Owner(Registry.Get_Reported_Owner(Id));
    if (D == 0 || !Kept->Has(TReported_Sight::Detects)) continue;
    for (uint8_t K = 1; K <= Sensor_Kind_Count; ++K) {
      const uint8_t Level = Kept->Detection[K];
      if (Level == 0 || Level < C.Best[D][K]) continue;
      if (Level > C.Best[D][K]) {
        C.Best[D][K] = Level;
        C.Holders[D][K] = 0;
      }
      ++C.Holders[D][K];
    }
  }
}

bool TSystem::Count_Detection_Changes() const {
  const TSpace_Object_List& Registry = Space_Object_List();
  TDetection_Count& C = Counted;
  if (!C.Valid || C.Registry != &Registry || C.Cells_In_Registry != Registry.Count() ||
      C.Last_Generation != Registry.Last_Generation() || C.Sight_Changes != Registry.Get_Sight_Changes())
    return false;
  // Every cell counted still holds the object counted, with the owner and
  // sensors it was counted with: only the cells that left or joined the
  // list change the count.
  bool Counted_Anew = false;
  const auto Change = [&](uint16_t Id, const TReported_Sight& Kept, bool Joined) {
    const uint8_t D = Table_Owner(Registry.Get_Reported_Owner(Id));
    if (D == 0 || !Kept.Has(TReported_Sight::Detects)) return;
    for (uint8_t K = 1; K <= Sensor_Kind_Count; ++K) {
      const uint8_t Level = Kept.Detection[K];
      if (Level == 0 || Level < C.Best[D][K]) continue;
      if (!Joined) {
        // The last holder of the best level left: the next best is unknown.
        if (--C.Holders[D][K] == 0) Counted_Anew = true;
        continue;
      }
      if (Level > C.Best[D][K]) {
        C.Best[D][K] = Level;
        C.Holders[D][K] = 0;
      }
      ++C.Holders[D][K];
    }
  };
  const auto Left = [&](uint32_t Cell) {
    if ((Cell & TDetection_Count::Asked_Anew) != 0) return;
    // Unchanged since it was counted (no sight change, no cell refilled).
    const auto Id = static_cast<uint16_t>(Cell & 0xFFFFu);
    if (const TReported_Sight* Kept = Registry.Get_Reported_Sight(Id))
      Change(Id, *Kept, false);
    else
      Counted_Anew = true;
  };
  std::vector<uint32_t> Now;
  Now.reserve(static_cast<size_t>(Object_Ids.Count()));
  size_t Old = 0;
  uint32_t Last_Id = 0;
  for (int32_t P = 1; P <= Object_Ids.Count() && !Counted_Anew; ++P) {
    const uint16_t Id = Object_Ids.Get(P);
    if (Id <= Last_Id) {
      // Not in registry order: count afresh.
      Counted_Anew = true;
      break;
    }
    Last_Id = Id;
    while (Old < C.Cells.size() && (C.Cells[Old] & 0xFFFFu) < Id) Left(C.Cells[Old++]);
    if (Old < C.Cells.size() && (C.Cells[Old] & 0xFFFFu) == Id) {
      Now.push_back(C.Cells[Old++]);
      continue;
    }
    const TSpace_Object* X = Registry.Get_Object(Id);
    if (X == nullptr) continue;
    const TReported_Sight* Kept = Kept_Reading(Registry, Id, *X);
    if (Kept == nullptr) {
      Now.push_back(Id | TDetection_Count::Asked_Anew);
      continue;
    }
    Now.push_back(Id);
    Change(Id, *Kept, true);
  }
  while (Old < C.Cells.size() && !Counted_Anew) Left(C.Cells[Old++]);
  if (Counted_Anew) {
    C.Valid = false;
    return false;
  }
  C.Cells.swap(Now);
  return true;
}

void TSystem::Refresh_Detection() const {
  if (!Detection_Stale) return;
  Detection_Stale = false;
  if (!Count_Detection_Changes()) Count_Detection();
  // Objects that do not report their changes are read as they stand.
  std::array<TSensor_Levels, Max_Empires + 1> Best = Counted.Best;
  const TSpace_Object_List& Registry = Space_Object_List();
  for (const uint32_t Cell : Counted.Cells) {
    if ((Cell & TDetection_Count::Asked_Anew) == 0) continue;
    const TSpace_Object* X = Registry.Get_Object(static_cast<uint16_t>(Cell & 0xFFFFu));
    const uint8_t D = Owner_Of(*X);
    if (D == 0 || !X->Has_Detection()) continue;
    for (uint8_t K = 1; K <= Sensor_Kind_Count; ++K) Best[D][K] = std::max(Best[D][K], X->Get_Detection(K));
  }

  // Partners share detection. Five passes carry a level along a chain of up
  // to five partners; the table changes in place, so within a pass a raised
  // level passes on to the empires visited after it. The politics do not
  // change meanwhile, so they are asked once, and not at all when no
  // empire detects anything here (then nothing is shared).
  bool Any_Detection = false;
  for (const TSensor_Levels& Levels : Best)
    for (const uint8_t Level : Levels) Any_Detection = Any_Detection || Level != 0;
  if (Any_Detection) {
    const int32_t N = Empires_In_Play();
    std::array<const TEmpire*, Max_Empires + 1> Alive{};
    for (int32_t I = 1; I <= N; ++I) Alive[I] = Live_Empire(I);
    std::array<uint32_t, Max_Empires + 1> Shares{};  // [i]: bit j when i takes j's levels
    bool Any_Sharing = false;
    for (int32_t I = 1; I <= N; ++I) {
      if (!Alive[I]) continue;
      for (int32_t J = 1; J <= N; ++J)
        if (J != I && Alive[J] && Alive[I]->Politics->Shares_Sensors(J)) Shares[I] |= uint32_t{1} << J;
      Any_Sharing = Any_Sharing || Shares[I] != 0;
    }
    if (Any_Sharing) {
      for (int32_t Pass = 1; Pass <= 5; ++Pass)
        for (int32_t I = 1; I <= N; ++I)
          For_Each_Bit(Shares[I], [&](int32_t J) {
            for (int32_t K = 1; K <= Sensor_Kind_Count; ++K) Best[I][K] = std::max(Best[I][K], Best[J][K]);
          });
    }
  }
  Detection = Best;
}

void TSystem::Refresh_Sector_Obscuration(uint8_t Sector) const {
  if (Sector > Last_Sector || !Obscuration_Stale.test(Sector)) return;
  Obscuration_Stale.reset(Sector);
  // The object's own abilities give the sector's obscuration.
  uint8_t Level = 0;
  for (TSpace_Object* X : Objects_At(Sector)) {
    if (X->Projects_Sector_Abilities()) Level = std::max(Level, To_Level(X->Get_Own_Sight_Obscuration()));
  }
  Sector_Obscuration[Sector].fill(Level);
  Sector_Obscuration[Sector][0] = 0;
}

void TSystem::Refresh_Ratings() const {
  if (!Ratings_Stale) return;
  Ratings_Stale = false;
  Maintenance_Percent.fill(100);
  Long_Range_Scanner.fill(false);
  // An owned object's abilities (its colony's, for a planet) give
  // maintenance and scanner.
  for (TSpace_Object* X : Objects()) {
    const uint8_t D = Owner_Of(*X);
    if (D == 0) continue;
    TPlanet_Owner* Colony = X->Get_Planet_Owner();
    const TAbilities_Base* Rated = Colony != nullptr ? Colony->Abilities.get() : X->Get_Abilities();
    if (Rated == nullptr) continue;
    int32_t Sight = 0;
    int32_t Percent = 100;
    bool Scanner = false;
    Rated->Get_System_Table_Figures(Sight, Percent, Scanner);
    Maintenance_Percent[D] = std::min(Maintenance_Percent[D], Percent);
    if (Scanner) Long_Range_Scanner[D] = true;
  }
}

void TSystem::Refresh_Visibility() const {
  if (!Visibility_Stale) return;
  Visibility_Stale = false;
  Visibility_Mask.fill(0);
  if (Game_Options().Omnipresent_View || !Is_Listed()) {
    Walk_Visibility();
    return;
  }
  // Who sees whom, as asking each object Is_Visible_To each viewer that
  // does not yet see its owner would tell, with the same tables built on
  // the way (detection, and the obscuration of each sector asked). One
  // visible object of an owner is enough: the rest need not be asked.
  //
  // An object standing here is seen by a viewer that explored the system
  // when it is the viewer's own or the viewer's detection beats its
  // concealment; that needs no call through the object. Per owner the
  // lowest concealment asked so far is kept: a viewer still blind to the
  // owner lies below it in every kind, so an object no lower in any kind
  // shows it nothing new. Whether a viewer explored the system is read
  // when the objects' own answers would first read it.
  const int32_t N = Empires_In_Play();
  std::array<uint32_t, Max_Empires + 1> Seen_By{};  // [owner]: bit v set when viewer v sees the owner
  std::array<TSensor_Levels, Max_Empires + 1> Least{};
  uint32_t Asked_Owners = 0;  // bit d: Least[d] holds an object's levels
  uint32_t Explorers = 0;
  bool Explorers_Read = false;
  std::array<TSensor_Levels, System_Sector_Count> Obscuration_Of;
  std::bitset<System_Sector_Count> Obscuration_Read;
  const auto Sees = [&](int32_t V, uint8_t D) {
    Visibility_Mask[V] |= uint32_t{1} << D;
    Seen_By[D] |= uint32_t{1} << V;
  };
  const TSpace_Object_List& Registry = Space_Object_List();
  for (int32_t P = 1; P <= Object_Ids.Count(); ++P) {
    const uint16_t Id = Object_Ids.Get(P);
    const TSpace_Object* X = Registry.Get_Object(Id);
    if (X == nullptr) continue;
    const TReported_Sight* Kept = Kept_Reading(Registry, Id, *X);
    const uint8_t D = Kept != nullptr ? Table_Owner(Registry.Get_Reported_Owner(Id)) : Owner_Of(*X);
    if (D == 0) continue;
    if (X->System != Index || (Kept == nullptr && X->Has_Own_Sight_Rule())) {
      // Gone elsewhere since the update, or seen by a rule of its own:
      // asked as it stands.
      for (int32_t V = 1; V <= N; ++V)
        if ((Seen_By[D] >> V & 1u) == 0 && X->Is_Visible_To(static_cast<uint8_t>(V))) Sees(V, D);
      continue;
    }
    if (!Explorers_Read) {
      Explorers_Read = true;
      for (int32_t V = 1; V <= N; ++V)
        if (System_List().Is_Explored_By(Index, static_cast<uint8_t>(V))) Explorers |= uint32_t{1} << V;
    }
    uint32_t Ask = Explorers & ~Seen_By[D];
    if ((Ask >> D & 1u) != 0) {
      Sees(D, D);
      Ask &= ~(uint32_t{1} << D);
    }
    if (Ask == 0) continue;
    Refresh_Detection();
    // Each sector's obscuration is asked once (the first asking builds it).
    const uint8_t Sector = X->Sector;
    TSensor_Levels Off_Grid{};
    const TSensor_Levels* Obscuration = &Off_Grid;
    if (Sector > Last_Sector) {
      Get_Sector_Obscuration(Sector, Off_Grid);
    } else {
      if (!Obscuration_Read.test(Sector)) {
        Get_Sector_Obscuration(Sector, Obscuration_Of[Sector]);
        Obscuration_Read.set(Sector);
      }
      Obscuration = &Obscuration_Of[Sector];
    }
    TSensor_Levels Concealment{};
    if (Kept != nullptr) {
      Concealment_Of(*Kept, *Obscuration, Concealment);
    } else {
      Concealment_Of(*X, *Obscuration, Concealment);
    }
    if ((Asked_Owners >> D & 1u) != 0) {
      bool Lower = false;
      for (uint8_t K = 1; K <= Sensor_Kind_Count; ++K) {
        if (Concealment[K] < Least[D][K]) {
          Least[D][K] = Concealment[K];
          Lower = true;
        }
      }
      if (!Lower) continue;
    } else {
      Least[D] = Concealment;
      Asked_Owners |= uint32_t{1} << D;
    }
    for (int32_t V = 1; V <= N; ++V)
      if ((Ask >> V & 1u) != 0 && Beats(Detection[V], Concealment)) Sees(V, D);
  }
}

void TSystem::Walk_Visibility() const {
  // Every object asked as it stands, viewer by viewer.
  const int32_t N = Empires_In_Play();
  const bool All_In_View = Game_Options().Omnipresent_View;
  std::array<uint8_t, Max_Empires + 1> Explored{};  // 0 not yet read, 1 explored, 2 not
  for (const TSpace_Object* X : Objects()) {
    const uint8_t D = Owner_Of(*X);
    if (D == 0) continue;
    const uint32_t Bit = uint32_t{1} << D;
    const bool Here = !All_In_View && X->System == Index;
    for (int32_t V = 1; V <= N; ++V) {
      if ((Visibility_Mask[V] & Bit) != 0) continue;
      if (Here) {
        if (Explored[V] == 0) Explored[V] = System_List().Is_Explored_By(Index, static_cast<uint8_t>(V)) ? 1 : 2;
        if (Explored[V] == 2) continue;
      }
      if (X->Is_Visible_To(static_cast<uint8_t>(V))) Visibility_Mask[V] |= Bit;
    }
  }
}

bool TSystem::Is_Listed() const { return System_List().Get_System(Index) == this; }

void TSystem::Refresh_System_Obscuration() {
  const uint8_t Level = std::max<uint8_t>(1, To_Level(Inherent_Abilities.Get_Sight_Obscuration()));
  for (int32_t K = 1; K <= Sensor_Kind_Count; ++K) System_Obscuration[K] = Level;
}

void TSystem::Get_Empire_Detection(uint8_t Empire, TSensor_Levels& Levels) const {
  Refresh_Detection();
  if (Is_Empire_Number(Empire)) {
    Levels = Detection[Empire];
  } else {
    Levels.fill(0);
  }
}

void TSystem::Get_Sector_Obscuration(uint8_t Sector, TSensor_Levels& Levels) const {
  Refresh_Sector_Obscuration(Sector);
  Levels.fill(0);
  for (int32_t K = 1; K <= Sensor_Kind_Count; ++K) {
    const uint8_t In_Sector = Sector <= Last_Sector ? Sector_Obscuration[Sector][K] : 0;
    Levels[K] = std::max(In_Sector, System_Obscuration[K]);
  }
}

int32_t TSystem::Get_Maintenance_Percent(uint8_t Empire) const {
  if (Empire == 0 || Empire > Empires_In_Play()) return 100;
  Refresh_Ratings();
  return Maintenance_Percent[Empire];
}

bool TSystem::Has_Long_Range_Scanner(uint8_t Empire) const {
  if (Empire == 0 || Empire > Empires_In_Play()) return false;
  Refresh_Ratings();
  return Long_Range_Scanner[Empire];
}

void TSystem::Get_Present_Empires(TEmpire_Flags& Flags, bool Detection_Only) const {
  Flags.fill(false);
  for (const TSpace_Object* X : Objects()) {
    if (!X->Is_In_System(Index)) continue;
    const uint8_t O = Owner_Of(*X);
    if (O >= 1 && (!Detection_Only || X->Has_Detection())) Flags[O - 1] = true;
  }
}

void TSystem::Get_Sector_Owners(uint8_t Sector, bool Detection_Only, TEmpire_Flags& Flags) const {
  Flags.fill(false);
  for (const TSpace_Object* X : Objects_At(Sector)) {
    const uint8_t O = Owner_Of(*X);
    if (O >= 1 && (!Detection_Only || X->Has_Detection())) Flags[O - 1] = true;
  }
}

int32_t TSystem::Get_Visible_Empires(TEmpire_Flags& Flags, uint8_t Viewer) const {
  Refresh_Visibility();
  uint32_t Mask = 0;
  if (Viewer == 0) {
    for (int32_t V = 1; V <= Max_Empires; ++V) Mask |= Visibility_Mask[V];
  } else if (Viewer <= Max_Empires) {
    Mask = Visibility_Mask[Viewer];
  }
  int32_t Count = 0;
  for (int32_t O = 1; O <= Max_Empires; ++O) {
    Flags[O - 1] = (Mask >> O) & 1u;
    if (Flags[O - 1]) ++Count;
  }
  return Count;
}

// --- warp points and position ----------------------------------------------------------------------

namespace {

// A destination past the last system leads nowhere; the warp point keeps it.
bool Leads_To(const TSpace_Object& Warp, uint8_t To_System) {
  const uint8_t Destination = Warp.Get_Destination_System();
  return Destination == To_System && Destination <= Count_Systems();
}

}  // namespace

TSpace_Object* TSystem::Warp_Point(int32_t N) const {
  if (N < 1 || N > Warp_Point_Ids.Count()) return nullptr;
  return Space_Object_List().Get_Object(Warp_Point_Ids.Get(N));
}

int32_t TSystem::Get_Warp_Point_Count() const { return Warp_Point_Ids.Count(); }

uint16_t TSystem::Get_Warp_Point_Id(int32_t N) const {
  if (N < 1 || N > Warp_Point_Ids.Count()) return 0;
  return Warp_Point_Ids.Get(N);
}

uint8_t TSystem::Get_Warp_Destination(int32_t N) const {
  const TSpace_Object* W = Warp_Point(N);
  if (W == nullptr) return 0;
  const uint8_t Destination = W->Get_Destination_System();
  return Destination <= Count_Systems() ? Destination : 0;
}

uint8_t TSystem::Get_Warp_Point_Sector(int32_t N) const {
  const TSpace_Object* W = Warp_Point(N);
  return W != nullptr ? W->Sector : 0;
}

bool TSystem::Has_Warp_Point_To(uint8_t To_System) const {
  for (int32_t N = 1; N <= Warp_Point_Ids.Count(); ++N) {
    const TSpace_Object* W = Warp_Point(N);
    if (W != nullptr && Leads_To(*W, To_System)) return true;
  }
  return false;
}

uint8_t TSystem::Get_Warp_Point_Sector_To(uint8_t To_System) const {
  uint8_t Result = No_Sector;
  for (int32_t N = 1; N <= Warp_Point_Ids.Count(); ++N) {
    const TSpace_Object* W = Warp_Point(N);
    if (W != nullptr && Leads_To(*W, To_System)) Result = W->Sector;
  }
  return Result;
}

uint16_t TSystem::Find_Warp_Point_To(uint8_t To_System, uint8_t At_Sector) const {
  uint16_t Result = 0;
  for (int32_t N = 1; N <= Warp_Point_Ids.Count(); ++N) {
    const TSpace_Object* W = Warp_Point(N);
    if (W != nullptr && W->Sector == At_Sector && Leads_To(*W, To_System)) Result = Warp_Point_Ids.Get(N);
  }
  return Result;
}

bool TSystem::Has_Warp_Point_At(uint8_t At_Sector) const {
  for (int32_t N = 1; N <= Warp_Point_Ids.Count(); ++N) {
    const TSpace_Object* W = Warp_Point(N);
    if (W != nullptr && W->Sector == At_Sector) return true;
  }
  return false;
}

int32_t TSystem::Get_Distance_To(uint8_t Other) const {
  const TSystem* O = Find_System(Other);
  if (O == nullptr) return 9999;
  return static_cast<int32_t>(Round_To_Int(Distance(Column, Row, O->Column, O->Row)));
}

int32_t TSystem::Get_Scaled_Distance_To(uint8_t Other) const { return Get_Distance_To(Other) * 10; }

int32_t TSystem::Get_Heading_To(uint8_t Other) const {
  const TSystem* O = Find_System(Other);
  if (O == nullptr) return 0;
  return Heading_Angle(Column, Row, O->Column, O->Row);
}

// --- object queries ------------------------------------------------------------------------------------

void TSystem::Get_Object_Ids(TWordList& Ids) const { Ids.Assign(Object_Ids); }

void TSystem::Get_Objects_In_Sector(uint8_t Sector, TWordList& Ids) const {
  Space_Object_List().Get_Objects_At(Ids, Index, Sector);
}

int32_t TSystem::Count_Objects_In_Sector(uint8_t Sector) const {
  int32_t Count = 0;
  for ([[maybe_unused]] const TSpace_Object* X : Objects_At(Sector)) ++Count;
  return Count;
}

TSpace_Object* TSystem::Get_Planet_At(uint8_t Sector) const {
  for (TSpace_Object* X : Objects_At(Sector)) {
    if (X->Is_Solid_Planet()) return X;
  }
  return nullptr;
}

bool TSystem::Has_Planet_At(uint8_t Sector) const { return Get_Planet_At(Sector) != nullptr; }

void TSystem::Get_Planets(TWordList& Ids, bool Solid_Only) const {
  Ids.Clear();
  for (const TSpace_Object* X : Objects()) {
    if (X->Get_Object_Type() == Object_Type_Planet && !X->Is_Unused() &&
        (!Solid_Only || X->Is_Solid_Planet()))
      Ids.Add(X->Id);
  }
}

void TSystem::Get_Planets_In_Sector(uint8_t Sector, bool Solid_Only, TWordList& Ids) const {
  Ids.Clear();
  for (const TSpace_Object* X : Objects_At(Sector)) {
    if (X->Get_Object_Type() == Object_Type_Planet && !X->Is_Unused() &&
        (!Solid_Only || X->Is_Solid_Planet()))
      Ids.Add(X->Id);
  }
}

bool TSystem::Has_Star() const {
  for (const TSpace_Object* X : Objects()) {
    if (X->Get_Object_Type() == Object_Type_Star) return true;
  }
  return false;
}

int32_t TSystem::Count_Stars() const {
  int32_t Count = 0;
  for (const TSpace_Object* X : Objects()) {
    if (X->Get_Object_Type() == Object_Type_Star && !X->Is_Unused()) ++Count;
  }
  return Count;
}

void TSystem::Get_Stars(TWordList& Ids) const {
  Ids.Clear();
  for (const TSpace_Object* X : Objects()) {
    if (X->Get_Object_Type() == Object_Type_Star && !X->Is_Unused()) Ids.Add(X->Id);
  }
}

uint16_t TSystem::Find_Asteroids_Or_Storm_At(uint8_t Sector) const {
  for (const TSpace_Object* X : Objects()) {
    if (X->Sector == Sector && X->Is_Asteroids_Or_Storm()) return X->Id;
  }
  return 0;
}

void TSystem::Get_Mine_Fields_In_Sector(uint8_t Sector, TWordList& Ids) const {
  Ids.Clear();
  for (const TSpace_Object* X : Objects_At(Sector)) {
    if (X->Is_Unit_Group() && X->Is_Mine_Field()) Ids.Add(X->Id);
  }
}

bool TSystem::Has_Empire_Object(uint8_t Empire, bool With_Detection) const {
  for (const TSpace_Object* X : Objects()) {
    if (Owner_Of(*X) == Empire && (!With_Detection || X->Has_Detection())) return true;
  }
  return false;
}

void TSystem::Get_Empire_Objects(uint8_t Empire, TWordList& Ids) const {
  Ids.Clear();
  for (const TSpace_Object* X : Objects()) {
    if (Owner_Of(*X) == Empire) Ids.Add(X->Id);
  }
}

void TSystem::Get_Empire_Objects_In_Sector(uint8_t Sector, uint8_t Empire, TWordList& Ids) const {
  Ids.Clear();
  for (const TSpace_Object* X : Objects_At(Sector)) {
    if (Owner_Of(*X) == Empire) Ids.Add(X->Id);
  }
}

void TSystem::Get_Empire_Unit_Groups_In_Sector(uint8_t Sector, uint8_t Empire, TWordList& Ids) const {
  Ids.Clear();
  for (const TSpace_Object* X : Objects_At(Sector)) {
    if (Owner_Of(*X) == Empire && X->Is_Unit_Group()) Ids.Add(X->Id);
  }
}

void TSystem::Get_Empire_Bases_In_Sector(uint8_t Sector, uint8_t Empire, bool Include_Cloaked,
                                         TWordList& Ids) const {
  Ids.Clear();
  for (const TSpace_Object* X : Objects()) {
    if (X->Sector != Sector) continue;
    if (Index != 0 && !X->Is_In_System(Index)) continue;
    if (Owner_Of(*X) != Empire || X->Get_Speed() != 0) continue;
    if (!Include_Cloaked && X->Is_Cloaked()) continue;
    if (!X->Is_Ship_Object()) continue;
    const TVehicle_Size* Hull = X->Get_Vehicle_Size();
    if (Hull != nullptr && Hull->Is_Base()) Ids.Add(X->Id);
  }
}

void TSystem::Get_Empire_Vehicles_In_System(uint8_t Empire, TWordList& Ids) const {
  Ids.Clear();
  For_Objects_Of(Object_Ids, Empire, [&](const TSpace_Object& X) {
    if (X.Is_In_System(Index) && (X.Counts_As_Ship() || X.Is_Unit_Group())) Ids.Add(X.Id);
  });
}

void TSystem::Get_Empire_Queue_Holders(uint8_t Empire, TWordList& Ids) const {
  Ids.Clear();
  For_Objects_Of(Object_Ids, Empire, [&](const TSpace_Object& X) {
    if (X.Is_In_System(Index) && X.Has_Construction_Queue()) Ids.Add(X.Id);
  });
}

void TSystem::Get_Order_Takers_In_Sector(uint8_t Sector, uint8_t Empire, TWordList& Ids, bool Include_Fleet_Members,
                                         bool Include_Cloaked) const {
  Ids.Clear();
  // Every computer ship that acts asks this of its crowded sector: ships of
  // other owners are passed over by the owner the registry keeps for them,
  // without reading the ship.
  const TSpace_Object_List& Registry = Space_Object_List();
  for (const uint16_t Cell : Registry.Cells_At(Index, Sector)) {
    const uint8_t Reported = Registry.Get_Reported_Owner(Cell);
    if (Reported != TSpace_Object_List::Unknown_Owner && Table_Owner(Reported) != Empire) continue;
    const TSpace_Object* X = Registry.Get_Object(Cell);
    if (X == nullptr || !X->Is_At(Index, Sector)) continue;
    if (Owner_Of(*X) != Empire || !X->Can_Take_Orders()) continue;
    if (!Include_Cloaked && X->Is_Cloaked()) continue;
    if (!Include_Fleet_Members && X->Get_Fleet_Id() != 0) continue;
    Ids.Add(X->Id);
  }
}

void TSystem::Get_Empire_Colonies(uint8_t Empire, TWordList& Ids) const {
  Ids.Clear();
  if (Empire == 0) return;
  // No ship is a colony: the ships are passed over unread.
  Space_Object_List().Walk_Empire_Candidates(Object_Ids, Empire, false, [&](TSpace_Object* X) {
    if (Colony_Owner_Of(*X) == Empire) Ids.Add(X->Id);
  });
}

void TSystem::Get_Colonies_In_Sector(uint8_t Sector, TWordList& Ids) const {
  Ids.Clear();
  for (TSpace_Object* X : Objects()) {
    if (X->Sector == Sector && X->Get_Planet_Owner() != nullptr) Ids.Add(X->Id);
  }
}

bool TSystem::Has_Colony_Of(uint8_t Empire) const {
  // The first colony answers: the flood over the warp network that finds
  // whether two empires meet asks it of every system.
  if (Empire == 0) return false;
  for (TSpace_Object* X : Objects())
    if (Colony_Owner_Of(*X) == Empire) return true;
  return false;
}

int32_t TSystem::Count_Colonies_Of(uint8_t Empire) const {
  if (Empire == 0) return 0;
  int32_t Count = 0;
  for (TSpace_Object* X : Objects()) {
    if (Colony_Owner_Of(*X) == Empire) ++Count;
  }
  return Count;
}

void TSystem::Get_Colony_Owners(TEmpire_Flags& Flags) const {
  Flags.fill(false);
  // No ship is a colony: the ships are passed over unread.
  Space_Object_List().Walk_Empire_Candidates(Object_Ids, 0, false, [&](TSpace_Object* X) {
    const uint8_t O = Colony_Owner_Of(*X);
    if (O >= 1) Flags[O - 1] = true;
  });
}

int32_t TSystem::Get_Max_Population_At(uint8_t Empire, uint8_t Sector) const {
  if (Empire == 0) return 0;
  int32_t Total = 0;
  for (TSpace_Object* X : Objects()) {
    if (X->Sector != Sector || Colony_Owner_Of(*X) != Empire) continue;
    const uint32_t Sum = static_cast<uint32_t>(Total) +
                         static_cast<uint32_t>(X->Get_Planet_Owner()->Get_Max_Population());
    Total = static_cast<int32_t>(Sum);
  }
  return Total;
}

uint8_t TSystem::Get_Strongest_Colony_Sector(uint8_t Empire) const {
  uint8_t Result = No_Sector;
  if (Empire == 0) return Result;
  double Best = 0.0;
  for (TSpace_Object* X : Objects()) {
    if (Colony_Owner_Of(*X) != Empire) continue;
    const double Strength = X->Get_Planet_Owner()->Get_Defense_Strength(false);
    if (Strength > Best) {
      Best = Strength;
      Result = X->Sector;
    }
  }
  return Result;
}

bool TSystem::Has_Space_Yard_At(uint8_t Empire, uint8_t Sector) const {
  for (const TSpace_Object* X : Objects_At(Sector)) {
    if (Owner_Of(*X) == Empire && X->Has_Space_Yard()) return true;
  }
  return false;
}

bool TSystem::Has_Spaceport(uint8_t Empire) const {
  if (Empire == 0) return false;
  for (TSpace_Object* X : Objects()) {
    if (Colony_Owner_Of(*X) == Empire && X->Get_Planet_Owner()->Has_Spaceport())
      return true;
  }
  return false;
}

int32_t TSystem::Get_Next_Planet_Numeral() const {
  int32_t Best = 0;
  for (int32_t S = 0; S <= Last_Sector; ++S) {
    const TSpace_Object* Planet = Get_Planet_At(static_cast<uint8_t>(S));
    if (Planet == nullptr) continue;
    const std::string Full = Trim_Blanks(Planet->Get_Name());
    const size_t Blank = Full.rfind(' ');
    const std::string Last_Word = Blank == std::string::npos ? Full : Full.substr(Blank + 1);
    for (int32_t J = 1; J <= 30; ++J) {
      if (Roman_Numeral(J) == Last_Word) {
        Best = std::max(Best, J);
        break;
      }
    }
  }
  return Best + 1;
}

// --- sight, hostility and contact ------------------------------------------------------------------

void TSystem::Get_Visible_Objects_In_Sector(uint8_t Sector, uint8_t Empire, bool One_Per_Fleet,
                                            TWordList& Ids) const {
  Ids.Clear();
  TWordList Fleets_Taken;
  for (const TSpace_Object* X : Objects_At(Sector)) {
    if (!X->Is_Listed_For(Empire)) continue;
    const uint16_t Fleet = X->Get_Fleet_Id();
    if (One_Per_Fleet && Fleet != 0 && Owner_Of(*X) == Empire) {
      if (Fleets_Taken.Index_Of(Fleet) > 0) continue;
      Fleets_Taken.Add(Fleet);
    }
    Ids.Add(X->Id);
  }
}

int32_t TSystem::Count_Visible_Objects_In_Sector(uint8_t Sector, uint8_t Empire, bool One_Per_Fleet) const {
  TWordList Ids;
  Get_Visible_Objects_In_Sector(Sector, Empire, One_Per_Fleet, Ids);
  return Ids.Count();
}

double TSystem::Get_Visible_Foreign_Strength(uint8_t Sector, uint8_t Empire) const {
  TWordList Ids;
  Get_Visible_Objects_In_Sector(Sector, Empire, false, Ids);
  double Total = 0.0;
  for (int32_t P = 1; P <= Ids.Count(); ++P) {
    const TSpace_Object* X = Space_Object_List().Get_Object(Ids.Get(P));
    const uint8_t O = Owner_Of(*X);
    if (O != 0 && O != Empire) Total += X->Get_Combat_Strength();
  }
  return Total;
}

namespace {

// The steps of the hostile test of one sector for one viewer: each owner's
// politics asked once, the viewer's detection here and the sector's
// obscuration read once, when the first armed enemy object needs them.
// Past the explored test, sight of an owned object is its concealment
// against those tables (only ownerless storms see otherwise).
class THostile_Test {
public:
  THostile_Test(const TSystem& System, uint8_t Sector, uint8_t Empire)
      : System(System), Sector(Sector), Empire(Empire) {}

  bool Is_Enemy_Owner(uint8_t O) {
    if (O == Empire || O == 0) return false;
    if (Enemy[O] == 0) Enemy[O] = Is_Enemy(Empire, O) ? 1 : 2;
    return Enemy[O] == 1;
  }
  void Read_Tables() {
    if (Tables_Read) return;
    System.Get_Empire_Detection(Empire, Detection);
    System.Get_Sector_Obscuration(Sector, Obscuration);
    Tables_Read = true;
  }
  bool Sees(const TSpace_Object& X) {
    Read_Tables();
    return X.Beats_Concealment_Of(Detection, Obscuration);
  }
  // True when an object of concealment Least (per kind, the lowest of
  // several) that counts the sector's obscuration would be seen: one of
  // them is seen exactly when this holds.
  bool Sees_Least(const TSensor_Levels& Least) {
    Read_Tables();
    for (uint8_t Kind = 1; Kind <= Sensor_Kind_Count; ++Kind)
      if (Detection[Kind] >= std::max(Least[Kind], Obscuration[Kind])) return true;
    return false;
  }

private:
  const TSystem& System;
  uint8_t Sector;
  uint8_t Empire;
  std::array<uint8_t, Max_Empires + 1> Enemy{};  // 0 not yet asked, 1 enemy, 2 not
  TSensor_Levels Detection{};
  TSensor_Levels Obscuration{};
  bool Tables_Read = false;
};

}  // namespace

bool TSystem::Count_Hostile_Objects_At(uint8_t Sector, uint8_t Empire, bool Armed_Only) const {
  // Nothing of another owner is visible to an empire that has not explored
  // the system (whatever the kind of object), unless everything is.
  const bool All_In_View = Game_Options().Omnipresent_View || Empire == 0;
  if (!All_In_View && !System_List().Is_Explored_By(Index, Empire)) return false;
  // Any enemy object is asked of the sector ahead of every step, which has
  // nearly always just changed: a walk that stops at the first one seen
  // costs less there than a summary taken anew.
  if (All_In_View || !Armed_Only) return Walk_Hostile_Objects_At(Sector, Empire, Armed_Only);
  // The armed test reads the sector's summary: the routes ask it millions
  // of times a turn, mostly of crowded warp-point sectors nothing changed at.
  const TSector_Sight_Summary& Summary = Space_Object_List().Get_Sight_Summary(Index, Sector);
  THostile_Test Test(*this, Sector, Empire);
  for (uint8_t O = 1; O <= Max_Empires; ++O)
    if ((Summary.Armed_Owners & 1u << O) != 0 && Test.Is_Enemy_Owner(O) && Test.Sees_Least(Summary.Least_Concealment[O]))
      return true;
  const auto Asked_Each_Time = [&](const std::vector<uint16_t>& Ids) {
    for (const uint16_t Id : Ids) {
      const TSpace_Object* X = Space_Object_List().Get_Object(Id);
      if (X != nullptr && Test.Is_Enemy_Owner(Owner_Of(*X)) && X->Is_Combatant() && !X->Is_Mothballed() &&
          Test.Sees(*X))
        return true;
    }
    return false;
  };
  return Asked_Each_Time(Summary.Unsummed) || Asked_Each_Time(Space_Object_List().Other_Cells_At(Index, Sector));
}

bool TSystem::Walk_Hostile_Objects_At(uint8_t Sector, uint8_t Empire, bool Armed_Only) const {
  const bool All_In_View = Game_Options().Omnipresent_View || Empire == 0;
  if (!All_In_View && !System_List().Is_Explored_By(Index, Empire)) return false;
  THostile_Test Test(*this, Sector, Empire);
  // Every step asks this of the crowded sector ahead: ships of owners that
  // are no enemies are passed over by the owner the registry keeps for
  // them, without reading the ship.
  const TSpace_Object_List& Registry = Space_Object_List();
  for (const uint16_t Cell : Registry.Cells_At(Index, Sector)) {
    const uint8_t Reported = Registry.Get_Reported_Owner(Cell);
    if (Reported != TSpace_Object_List::Unknown_Owner && !Test.Is_Enemy_Owner(Table_Owner(Reported))) continue;
    const TSpace_Object* X = Registry.Get_Object(Cell);
    if (X == nullptr || !X->Is_At(Index, Sector)) continue;
    if (!Test.Is_Enemy_Owner(Owner_Of(*X))) continue;
    if (Armed_Only && (!X->Is_Combatant() || X->Is_Mothballed())) continue;
    // Sight last: it reads the system's tables and the object's concealment.
    if (All_In_View) {
      if (X->Is_Visible_To(Empire)) return true;
      continue;
    }
    if (Test.Sees(*X)) return true;
  }
  return false;
}

bool TSystem::Has_Hostile_Presence(uint8_t Empire, bool Seen_Only) const {
  TEmpire_Flags Flags{};
  if (Seen_Only) {
    Get_Visible_Empires(Flags, Empire);
  } else {
    Get_Present_Empires(Flags, false);
  }
  for (int32_t A = 1; A <= Max_Empires; ++A)
    if (Flags[A - 1] && A != Empire && Is_Enemy(Empire, static_cast<uint8_t>(A))) return true;
  return false;
}

namespace {

// Per viewer (1..20) the owners it sees: bit o for owner o.
using TSeen_Masks = std::array<uint32_t, Max_Empires + 1>;

struct TSector_Object {
  const TSpace_Object* Object;
  uint8_t Owner;
};

// The owned objects of one sector, gathered by the sector tests (asked on
// every step into a sector): one buffer for all of them, so that no test
// allocates. The tests neither nest nor call back into each other.
std::vector<TSector_Object>& Sector_Buffer() {
  static std::vector<TSector_Object> Buffer;
  Buffer.clear();
  return Buffer;
}

// Seen[v] for each viewer v among Viewers (bits 1..Empire_Count): bit o
// set when v sees an object of owner o among L, the objects of one sector
// of the system, as asking every one of them Is_Visible_To v (with Detect,
// Is_Detected_By v) would tell, and with the same tables of the system
// built on the way. Owners outside Wanted are not looked at (their bits
// stay clear) unless they are the viewer's own.
//
// An object standing in a listed system is seen by a viewer when it is
// the viewer's own or the viewer's detection beats its concealment in some
// kind; so per owner the lowest concealment of its objects in each kind
// decides, and each object is read once, not once per viewer.
void Sector_Sight(const TSystem& System, uint8_t Sector, const std::vector<TSector_Object>& L, uint32_t Viewers,
                  bool Detect, uint32_t Wanted, TSeen_Masks& Seen) {
  Seen.fill(0);
  if (L.empty() || Viewers == 0) return;
  const auto Own_Rule = [](const TSector_Object& E) { return E.Object->Has_Own_Sight_Rule(); };
  if (System_List().Get_System(System.Index) != &System || std::any_of(L.begin(), L.end(), Own_Rule)) {
    // The objects' tests read another system's tables, or some object is
    // seen by a rule of its own: ask them.
    for (const TSector_Object& E : L)
      for (int32_t V = 1; V <= Max_Empires; ++V) {
        if ((Viewers >> V & 1u) == 0) continue;
        const auto Viewer = static_cast<uint8_t>(V);
        if (Detect ? E.Object->Is_Detected_By(Viewer) : E.Object->Is_Visible_To(Viewer))
          Seen[V] |= uint32_t{1} << E.Owner;
      }
    return;
  }
  // With everything in view, visibility is detection.
  if (Game_Options().Omnipresent_View) Detect = true;
  uint32_t Askers = Viewers;
  if (!Detect) {
    Askers = 0;
    For_Each_Bit(Viewers, [&](int32_t V) {
      if (System_List().Is_Explored_By(System.Index, static_cast<uint8_t>(V))) Askers |= uint32_t{1} << V;
    });
  }
  uint32_t Owners = 0;
  for (const TSector_Object& E : L) Owners |= uint32_t{1} << E.Owner;
  // A viewer's own objects need no tables; another owner's read them.
  bool Tables_Asked = false;
  For_Each_Bit(Askers, [&](int32_t V) {
    const uint32_t Own = uint32_t{1} << V;
    if ((Owners & Own) != 0) Seen[V] |= Own;
    if ((Owners & ~Own) != 0) Tables_Asked = true;
  });
  if (!Tables_Asked) return;
  TSensor_Levels Obscuration{};
  System.Get_Sector_Obscuration(Sector, Obscuration);
  const uint32_t Looked = Owners & Wanted;
  std::array<TSensor_Levels, Max_Empires + 1> Least;
  if (Looked != 0) {
    For_Each_Bit(Looked, [&](int32_t O) { Least[O].fill(255); });
    const TSpace_Object_List& Registry = Space_Object_List();
    for (const TSector_Object& E : L) {
      if ((Looked >> E.Owner & 1u) == 0) continue;
      TSensor_Levels Concealment{};
      if (const TReported_Sight* Kept = Kept_Reading(Registry, E.Object->Id, *E.Object)) {
        Concealment_Of(*Kept, Obscuration, Concealment);
      } else {
        Concealment_Of(*E.Object, Obscuration, Concealment);
      }
      for (uint8_t K = 1; K <= Sensor_Kind_Count; ++K)
        Least[E.Owner][K] = std::min(Least[E.Owner][K], Concealment[K]);
    }
  }
  For_Each_Bit(Askers, [&](int32_t V) {
    TSensor_Levels Detection{};
    System.Get_Empire_Detection(static_cast<uint8_t>(V), Detection);
    if (Detect && Detection[1] == 0) Detection[1] = 1;
    For_Each_Bit(Looked & ~(uint32_t{1} << V), [&](int32_t O) {
      if (Beats(Detection, Least[O])) Seen[V] |= uint32_t{1} << O;
    });
  });
}

// Owners (bits) among Owners that some viewer among Viewers other than
// themselves counts as an enemy.
uint32_t Enemies_Of(uint32_t Viewers, uint32_t Owners) {
  uint32_t Enemies = 0;
  For_Each_Bit(Owners, [&](int32_t I) {
    uint32_t Others = Viewers & ~(uint32_t{1} << I);
    while (Others != 0) {
      const int32_t C = std::countr_zero(Others);
      Others &= Others - 1u;
      if (Is_Enemy(static_cast<uint8_t>(C), static_cast<uint8_t>(I))) {
        Enemies |= uint32_t{1} << I;
        return;
      }
    }
  });
  return Enemies;
}

// Some viewer C among Viewers sees (Seen) an owner I != C among Owners
// that C counts as an enemy.
bool Sees_An_Enemy(uint32_t Viewers, uint32_t Owners, const TSeen_Masks& Seen) {
  bool Found = false;
  For_Each_Bit(Viewers, [&](int32_t C) {
    if (Found) return;
    For_Each_Bit(Seen[C] & Owners & ~(uint32_t{1} << C), [&](int32_t I) {
      if (!Found && Is_Enemy(static_cast<uint8_t>(C), static_cast<uint8_t>(I))) Found = true;
    });
  });
  return Found;
}

uint32_t Group_Bits(const TEmpire_Flags& Group) {
  uint32_t Bits = 0;
  for (int32_t E = 1; E <= Max_Empires; ++E)
    if (Group[E - 1]) Bits |= uint32_t{1} << E;
  return Bits;
}

}  // namespace

bool TSystem::Combat_Possible_At(uint8_t Sector) const {
  std::vector<TSector_Object>& L = Sector_Buffer();
  uint32_t Present = 0;
  uint32_t Active = 0;
  for (const TSpace_Object* X : Objects_At(Sector)) {
    const uint8_t O = Owner_Of(*X);
    if (O == 0 || X->Get_Object_Type() == Object_Type_Mine_Field) continue;
    L.push_back({X, O});
    Present |= uint32_t{1} << O;
    if (!X->Is_Cloaked() && X->Get_Object_Type() != Object_Type_Planet) Active |= uint32_t{1} << O;
  }
  const uint32_t Viewers = Present & Empire_Bits(Empires_In_Play());
  const uint32_t Fighters = Viewers & Active;
  TSeen_Masks Seen{};
  Sector_Sight(*this, Sector, L, Viewers, false, Enemies_Of(Fighters, Present), Seen);
  return Sees_An_Enemy(Fighters, Present, Seen);
}

bool TSystem::Group_Is_Seen_By_Enemy_At(uint8_t Sector, const TEmpire_Flags& Group) const {
  std::vector<TSector_Object>& L = Sector_Buffer();
  uint32_t Present = 0;
  uint32_t Active = 0;
  for (const TSpace_Object* X : Objects_At(Sector)) {
    const uint8_t O = Owner_Of(*X);
    if (O == 0) continue;
    L.push_back({X, O});
    Present |= uint32_t{1} << O;
    if (!X->Is_Cloaked()) Active |= uint32_t{1} << O;
  }
  const uint32_t In_Group = Group_Bits(Group);
  const uint32_t Viewers = Present & ~In_Group & Empire_Bits(Empires_In_Play());
  const uint32_t Watchers = Viewers & Active;
  TSeen_Masks Seen{};
  Sector_Sight(*this, Sector, L, Viewers, false, Enemies_Of(Watchers, In_Group & Present), Seen);
  return Sees_An_Enemy(Watchers, In_Group, Seen);
}

bool TSystem::Group_Sees_Or_Detects(uint8_t Sector, const TEmpire_Flags& Group, bool Detect) const {
  std::vector<TSector_Object>& L = Sector_Buffer();
  uint32_t Present = 0;
  for (const TSpace_Object* X : Objects_At(Sector)) {
    const uint8_t O = Owner_Of(*X);
    if (O == 0) continue;
    L.push_back({X, O});
    Present |= uint32_t{1} << O;
  }
  const uint32_t Viewers = Group_Bits(Group) & Empire_Bits(Empires_In_Play());
  TSeen_Masks Seen{};
  Sector_Sight(*this, Sector, L, Viewers, Detect, Enemies_Of(Viewers, Present), Seen);
  return Sees_An_Enemy(Viewers, Present, Seen);
}

bool TSystem::Group_Sees_Enemy_At(uint8_t Sector, const TEmpire_Flags& Group) const {
  return Group_Sees_Or_Detects(Sector, Group, false);
}

bool TSystem::Group_Detects_Enemy_At(uint8_t Sector, const TEmpire_Flags& Group) const {
  return Group_Sees_Or_Detects(Sector, Group, true);
}

void TSystem::Check_First_Contact() {
  const int32_t N = Empires_In_Play();
  // Every empire's sight as it stands before any treaty changes.
  std::array<TEmpire_Flags, Max_Empires + 1> Sees{};
  uint32_t Seeing = 0;  // bit a: empire a sees some empire here
  for (int32_t A = 1; A <= N; ++A)
    if (Get_Visible_Empires(Sees[A], static_cast<uint8_t>(A)) > 0) Seeing |= uint32_t{1} << A;
  if (Seeing == 0) return;
  std::array<TEmpire*, Max_Empires + 1> Alive{};
  for (int32_t A = 1; A <= N; ++A) Alive[A] = Live_Empire(A);
  for (int32_t J = 1; J <= N; ++J) {
    TEmpire* Empire_J = Alive[J];
    if (!Empire_J || (Seeing >> J & 1u) == 0) continue;
    for (int32_t I = 1; I <= N; ++I) {
      const TEmpire* Empire_I = Alive[I];
      if (I == J || !Empire_I) continue;
      if (!Sees[J][I - 1] || !Sees[I][J - 1]) continue;
      if (Empire_J->Politics->Get_Treaty(I) != Treaty_Unknown) continue;
      if (!System_List().Empires_Connected(static_cast<uint8_t>(J), static_cast<uint8_t>(I))) continue;
      Empire_J->Politics->Set_Treaty(I, Treaty_None, false);
      Empire_J->Log->Add_Entry(static_cast<uint8_t>(J), Index, No_Sector, "First Contact",
                               "Political Minister: We have encountered a new race called the " +
                                   Empire_I->Get_Name() + ", sire.",
                               1, 0, false, static_cast<uint8_t>(I), 34, 4, 0, 0);
    }
  }
}
