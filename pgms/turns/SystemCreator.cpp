/*
 * Fills one star system, first with the objects its system type's slots describe, then with warp
 * points towards the systems it is linked to. A caller selects the system, sets the link count,
 * enters the destinations and only then creates the system; setting the count wipes links entered
 * earlier. For a slot, a sector is chosen, then a sector type that fits, then the object is built
 * and put in the space object list, while the occupied sectors, slot sectors and slot names steer
 * the slots after it. Finishing is a separate last step, because it looks up warp points in the
 * neighbouring systems.
 */
#include "turns/SystemCreator.h"

#include <cmath>

#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/SectorTypes.h"
#include "foundation/SystemTypes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StarSystem.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"

namespace {

// These two abilities are the ones withheld from slot objects when the game is set to have no
// ruins.
constexpr uint16_t Ability_Ancient_Ruins = 122;
constexpr uint16_t Ability_Ancient_Ruins_Unique = 123;
// Sectors are numbered row by row on a 13 by 13 grid, so the middle one, X 6 and Y 6, is 6 * 13 +
// 6 = 84.
constexpr uint8_t Centre_Sector = 84;
// Bounds the search for a free sector in Position_Ring; when it runs out, the last sector drawn is
// used even if occupied.
constexpr int32_t Ring_Tries = 101;
constexpr int32_t Unusual_Tries = 101;
// Draws of the inward search before it settles on a free candidate.
constexpr int32_t Inward_Draw_Limit = 10000;

// Lives for the whole program because Get_Natural_Sector_List returns a reference to it for a kind
// out of range.
const TNatural_Sector_List Empty_List{};

// False as well for a number without a sector type and for a type without warp point details.
bool Is_Unusual_Warp_Point(uint16_t Number) {
  const TSector_Type* Type = Get_Sector_Type(Number);
  return Type && Type->Warp_Point_Details && Type->Warp_Point_Details->Unusual;
}

// The number written from character Start (1-based) on, or Fallback.
int32_t Number_From(const std::string& Text, size_t Start, int32_t Fallback) {
  // Start is one past the fixed words before the number: in "Same As 3" the digit is character 9.
  // Text that ends earlier has no number, and this test also keeps substr from being given a
  // position past the end.
  if (Text.size() < Start) return Fallback;
  try {
    return Text_To_Integer(Trim_Blanks(Text.substr(Start - 1)));
  } catch (const EConvert_Error&) {
    return Fallback;
  }
}

// The destination a warp point was made with. The galaxy is read while it is
// being built, before its systems are all in the system list, so the stored
// field is read rather than the getter that checks it against that list.
uint8_t Made_Destination(const TSpace_Object* Object) {
  // Gives 0 for a null pointer or an object that is not a warp point; Create_Warp_Points likewise
  // treats destination 0 as no link.
  const auto* Warp_Point = dynamic_cast<const TWarp_Point*>(Object);
  return Warp_Point ? Warp_Point->Destination_System : 0;
}

// The last warp point of the system leading to Destination; none when there
// is none.
TSpace_Object* Warp_Point_To(const TSystem& System, uint8_t Destination) {
  // The loop does not stop at the first match, so with several warp points to the same destination
  // the highest numbered one wins. Create_Warp_Point and Finish_System both rely on this choice
  // for the partner.
  TSpace_Object* Found = nullptr;
  for (int32_t N = 1; N <= System.Get_Warp_Point_Count(); ++N) {
    TSpace_Object* Warp_Point = Space_Object_List().Get_Object(System.Get_Warp_Point_Id(N));
    if (Warp_Point && Made_Destination(Warp_Point) == Destination) Found = Warp_Point;
  }
  return Found;
}

bool Contains(const std::string& Text, const char* Word) { return Text.find(Word) != std::string::npos; }

// The sector D steps inward from the border point (X, Y) seen at heading H.
uint8_t Inward_Sector(int32_t X, int32_t Y, int32_t H, int32_t D) {
  // Heading 0 is the top border (Y 0) and 90 the right one (X 12), so inward means down from the
  // top, left from the right border, and so on. From (12, 6) at heading 90, three steps give (9,
  // 6), sector 87.
  if (H >= 315 || H <= 45)
    Y += D;
  else if (H <= 135)
    X -= D;
  else if (H <= 225)
    Y -= D;
  else
    X += D;
  // Clamping keeps the result a valid grid sector whatever D is.
  X = X < 0 ? 0 : X > 12 ? 12 : X;
  Y = Y < 0 ? 0 : Y > 12 ? 12 : Y;
  return static_cast<uint8_t>(Sector_Index(X, Y));
}

}  // namespace

// The natural lists are built once, here, so the sector types must be loaded before a creator is
// constructed; types added later are not picked up unless the lists are built again.
TSystem_Creator::TSystem_Creator() {
  Build_Natural_Sector_Lists();
  Set_Link_Count(0);
}

TSystem_Creator::~TSystem_Creator() = default;

// Sorts the natural sector types into one list per physical type. Entries are 1-based, and only
// those up to Count are valid: a rebuild resets Count and leaves old entries behind it.
void TSystem_Creator::Build_Natural_Sector_Lists() {
  for (TNatural_Sector_List& List : Natural_Sector_Lists) List.Count = 0;
  for (int32_t N = 1; N <= Sector_Type_Count(); ++N) {
    const TSector_Type& Type = Sector_Types[N];
    // The range test comes before the indexing below, which would otherwise leave the array for a
    // type with an unexpected physical type.
    if (Type.Physical_Type < 1 || Type.Physical_Type > 7 || !Type.Is_Natural()) continue;
    TNatural_Sector_List& List = Natural_Sector_Lists[Type.Physical_Type];
    // Types beyond the capacity of a list are silently left out and can never be picked from it.
    if (List.Count >= TNatural_Sector_List::Max_Entries) continue;
    List.Types[static_cast<size_t>(++List.Count)] = static_cast<uint16_t>(N);
  }
}

const TNatural_Sector_List& TSystem_Creator::Get_Natural_Sector_List(int32_t Kind) const {
  if (Kind < 1 || Kind > 7) return Empty_List;
  return Natural_Sector_Lists[static_cast<size_t>(Kind)];
}

void TSystem_Creator::Set_System(uint8_t New_System_Number) { System_Number = New_System_Number; }

// Clears all links and their sectors, even when the count stays the same, and clamps the count to
// 0..Max_Links. Call it before Set_Link, which ignores any K above the count.
void TSystem_Creator::Set_Link_Count(int32_t N) {
  Links.fill(0);
  Link_Sectors.fill(0);
  Link_Count = N < 0 ? 0 : N > Max_Links ? Max_Links : N;
}

void TSystem_Creator::Set_Link(int32_t K, uint8_t Destination) {
  if (K >= 1 && K <= Link_Count) Links[static_cast<size_t>(K)] = Destination;
}

// Filled in by Create_Warp_Points. A link without a destination reads 0, which is also the number
// of the top left sector.
uint8_t TSystem_Creator::Get_Link_Sector(int32_t K) const {
  return K >= 1 && K <= Max_Links ? Link_Sectors[static_cast<size_t>(K)] : 0;
}

uint8_t TSystem_Creator::Get_Slot_Sector(int32_t Slot) const {
  return Slot >= 1 && Slot <= Object_Count ? Slot_Sectors[static_cast<size_t>(Slot)] : 0;
}

// The reference points into Slot_Names, which the next Create_System reassigns, so copy the name
// if it must outlast that.
const std::string& TSystem_Creator::Get_Slot_Name(int32_t Slot) const {
  static const std::string None;
  return Slot >= 1 && Slot <= Object_Count ? Slot_Names[static_cast<size_t>(Slot)] : None;
}

// Looks the system up by number on each call and throws if it is missing, so Set_System must have
// named a system already in the system list.
TSystem& TSystem_Creator::Current() const {
  TSystem* System = System_List().Get_System(System_Number);
  if (!System) throw Exception("System " + std::to_string(System_Number) + " does not exist");
  return *System;
}

// --- the system ------------------------------------------------------------------------

void TSystem_Creator::Create_System(int32_t Type_Number) {
  // Kept even when the type turns out to be missing, which is why Create_Warp_Point looks it up
  // with Find and tests the result.
  System_Type_Number = Type_Number;
  TSystem& System = Current();
  for (uint8_t Empire = 1; Empire <= Max_Empires; ++Empire) System.Set_Explored_By(Empire, false);
  // State left from the system made before must go, or its sectors would count as occupied here.
  // The slot vectors keep one unused entry 0 since slots count from 1.
  Occupied_Sectors.fill(false);
  Object_Count = 0;
  Slot_Sectors.assign(1, 0);
  Slot_Names.assign(1, std::string());
  // A type the tables lack (its file failed to load) leaves the system
  // empty; its warp points are still made so the links hold.
  if (const TSystem_Type* Type = System_Types.Find(Type_Number)) {
    System.Inherent_Abilities.Assign(Type->Abilities);
    System.Set_Type(Type->Description, Type->System_Physical_Type, Type->Empires_Can_Start_In,
                    Type->Mask_Background_Objs, Type->Non_Tiled_Center_Pic, Type->Background_Bitmap);
    Create_Objects(*Type);
  }
  // Comes after the objects because Choose_Warp_Point_Sector may look for sectors that hold none.
  Create_Warp_Points();
}

void TSystem_Creator::Create_Objects(const TSystem_Type& Type) {
  Object_Count = Type.Object_Slot_Count();
  // Sized in full before the first slot is placed, so a position that refers to a later slot reads
  // 0 instead of running off the end.
  Slot_Sectors.assign(static_cast<size_t>(Object_Count) + 1, 0);
  Slot_Names.assign(static_cast<size_t>(Object_Count) + 1, std::string());
  Planet_Counter = 0;
  Belt_Counter = 0;
  for (int32_t Slot = 1; Slot <= Object_Count; ++Slot) {
    const TSystem_Type_Object_Information& Info = Type.Object_Slots[Slot];
    const uint8_t Sector = Get_Position(Info.Position);
    const uint16_t Sector_Type = Pick_Sector_Type(Info.Physical_Type, Info.Size, Info.Atmosphere, Info.Composition,
                                                  Info.Age, Info.Color, Info.Luminosity);
    Occupied_Sectors[Sector] = true;
    // Must be stored before the object is created: Planet_Name counts the slots of this sector up
    // to and including the current one.
    Slot_Sectors[static_cast<size_t>(Slot)] = Sector;
    // Without a sector type of its kind the slot only keeps its sector.
    if (Sector_Type != 0) {
      switch (Info.Physical_Type) {
        case Stellar_Kind_Planet:
        case Stellar_Kind_Asteroids:
          Create_Planet(Sector, Info.Physical_Type, Slot, Sector_Type);
          break;
        case Stellar_Kind_Storm:
          Create_Storm(Sector, Slot, Sector_Type);
          break;
        case Stellar_Kind_Star:
        // Destroyed stars are built as ordinary star objects; the sector type picked for the
        // slot's kind is what tells them apart.
        case Stellar_Kind_Destroyed_Star: {
          TStar Star;
          Create_Star_Object(Star, Sector, Slot, Sector_Type, Current().Name + " Star");
          break;
        }
        // Other kinds make no object, though their sector stays marked as occupied.
        default:
          break;
      }
    }
    Current().Update();
  }
}

// --- positions -------------------------------------------------------------------------

uint8_t TSystem_Creator::Get_Position(const std::string& Position) {
  // Tests run in order and the first word found decides. Text that matches none of them gets a
  // random sector, as ring 0 does.
  if (Contains(Position, "Ring")) {
    // Rings past the grid's border would leave it: the border ring instead.
    int32_t Ring = Parse_Ring_Position(Position);
    if (Ring > Max_Position_Ring) Ring = Max_Position_Ring;
    return Position_Ring(Ring);
  }
  if (Contains(Position, "Coord")) return static_cast<uint8_t>(Parse_Coord_Position(Position));
  if (Contains(Position, "Same")) {
    // Refers to the sector of another slot, which must have a lower number to be placed already. A
    // missing number or one outside the slots gives sector 0.
    const int32_t Other = Number_From(Position, 9, 0);
    return Other >= 1 && Other <= Object_Count ? Slot_Sectors[static_cast<size_t>(Other)] : 0;
  }
  // The fallback radius of -1 matches no sector, so an unreadable radius ends up as sector 0.
  if (Contains(Position, "Circle Radius")) return Position_Circle(Number_From(Position, 15, -1));
  return Position_Ring(0);
}

// Draws sectors of a ring until one is free. Ring 1 is the single centre sector, so it is returned
// whether or not it is occupied, and objects placed there can share it.
uint8_t TSystem_Creator::Position_Ring(int32_t Ring) {
  uint8_t Sector = 0;
  for (int32_t Try = 1; Try <= Ring_Tries; ++Try) {
    if (Ring <= 0) {
      // One draw covers the inner 11 by 11 sectors, leaving out the border. A draw of 25 gives X
      // 25 % 11 + 1 = 4 and Y 25 / 11 + 1 = 3.
      const int32_t R = Random(121);
      Sector = static_cast<uint8_t>(Sector_Index(R % 11 + 1, R / 11 + 1));
    } else if (Ring == 1) {
      Sector = Centre_Sector;
    } else {
      // Ring n is the outline of a square 2n - 1 sectors wide around the centre. Ring 4 has side 7
      // and runs from 3 to 9; ring 7 has side 13 and is the grid's border, 0 to 12.
      const int32_t Side = 2 * Ring - 1;
      const int32_t Low = (13 - Side) / 2;
      const int32_t High = Low + Side - 1;
      int32_t X;
      int32_t Y;
      // The first draw picks between the horizontal and vertical sides, the next which of the two,
      // the last the place along it. Corners belong to both, so they come up twice as often as
      // other sectors.
      if (Random(2) == 0) {
        Y = Random(2) == 0 ? Low : High;
        X = Low + Random(Side);
      } else {
        X = Random(2) == 0 ? Low : High;
        Y = Low + Random(Side);
      }
      Sector = static_cast<uint8_t>(Sector_Index(X, Y));
    }
    if (!Occupied_Sectors[Sector]) break;
  }
  return Sector;
}

// Collects the free sectors at the given distance from the centre and draws one of them evenly.
// With none left the result is sector 0, not an occupied sector of the circle.
uint8_t TSystem_Creator::Position_Circle(int32_t Radius) const {
  std::vector<uint8_t> Candidates;
  for (int32_t X = 0; X <= 12; ++X)
    for (int32_t Y = 0; Y <= 12; ++Y) {
      const uint8_t Sector = static_cast<uint8_t>(Sector_Index(X, Y));
      if (Occupied_Sectors[Sector]) continue;
      const int32_t DX = X - 6;
      const int32_t DY = Y - 6;
      // Distances are cut down to whole numbers, so a circle is a band one sector wide: (9, 8)
      // lies 3.6 from the centre and belongs to radius 3.
      if (static_cast<int32_t>(std::trunc(std::sqrt(static_cast<double>(DX * DX + DY * DY)))) == Radius)
        Candidates.push_back(Sector);
    }
  if (Candidates.empty()) return 0;
  return Candidates[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Candidates.size())) - 1)];
}

// --- sector types ------------------------------------------------------------------------

uint16_t TSystem_Creator::Pick_Sector_Type(uint8_t Kind, uint8_t Size, uint8_t Atmosphere, uint8_t Surface,
                                           uint8_t Age, uint8_t Color, uint8_t Luminosity) const {
  // A filter of 0 means any value; the others must all hold for a type to match. The result is 0
  // only when the kind has no natural types at all.
  const TNatural_Sector_List& List = Get_Natural_Sector_List(Kind);
  std::vector<uint16_t> Matches;
  for (int32_t N = 1; N <= List.Count; ++N) {
    const uint16_t Number = List.Types[static_cast<size_t>(N)];
    const TSector_Type* Type = Get_Sector_Type(Number);
    if (!Type) continue;
    if (Size != 0) {
      // A slot names planets and asteroid fields by planet size number.
      const bool Planet_Kind = Kind == Stellar_Kind_Planet || Kind == Stellar_Kind_Asteroids;
      if (Planet_Kind ? !(Type->Planet_Details && Type->Planet_Details->Planet_Size_Number == Size)
                      : !Type->Has_Size(Size))
        continue;
    }
    if (Atmosphere != 0 && !Type->Has_Planet_Atmosphere(Atmosphere)) continue;
    if (Surface != 0 && !Type->Has_Planet_Physical_Type(Surface)) continue;
    if (Age != 0 && !Type->Has_Star_Age(Age)) continue;
    if (Color != 0 && !Type->Has_Star_Color(Color)) continue;
    if (Luminosity != 0 && !Type->Has_Star_Luminosity(Luminosity)) continue;
    Matches.push_back(Number);
  }
  if (!Matches.empty()) return Matches[static_cast<size_t>(Random(static_cast<int32_t>(Matches.size())))];
  // Filters no type of the kind meets: any type of the kind, so the slot
  // still gets its object.
  if (List.Count == 0) return 0;
  return List.Types[static_cast<size_t>(Random(List.Count) + 1)];
}

// Takes the first type that is not unusual; if the list holds only unusual ones, its first entry,
// and if it is empty, 0.
uint16_t TSystem_Creator::Get_Standard_Warp_Point_Type() const {
  const TNatural_Sector_List& List = Get_Natural_Sector_List(Stellar_Kind_Warp_Point);
  for (int32_t N = 1; N <= List.Count; ++N)
    if (!Is_Unusual_Warp_Point(List.Types[static_cast<size_t>(N)])) return List.Types[static_cast<size_t>(N)];
  return List.Count > 0 ? List.Types[1] : 0;
}

// --- objects ----------------------------------------------------------------------------------

bool TSystem_Creator::Apply_Stellar_Ability(TSpace_Object& Object, int32_t Ability_Type, bool Drop_Ruins) const {
  // True only if an ability was really added; Create_Warp_Point uses this to decide whether the
  // warp point gets an unusual look.
  const TStellar_Object_Ability_Type* Type = Stellar_Ability_Types.Find(Ability_Type);
  if (!Type) return false;
  const int32_t Picked = Type->Pick_Ability();
  if (Picked == 0) return false;
  const TAbility_Record& Ability = Type->Get_Possible_Ability(Picked);
  // The ruins are dropped after the pick, without a second one, so the object simply goes without
  // an ability.
  if (Drop_Ruins &&
      (Ability.Ability_Type == Ability_Ancient_Ruins || Ability.Ability_Type == Ability_Ancient_Ruins_Unique))
    return false;
  return Object.Get_Inherent_Abilities()->Add_Ability(Ability.Ability_Type, Ability.Description, Ability.Value_1,
                                                      Ability.Value_2);
}

// Call once per object, since naming a belt or planet advances its counter. Belts are numbered
// even when they share a sector, and moons leave the planet counter alone.
std::string TSystem_Creator::Planet_Name(uint8_t Sector, uint8_t Kind, int32_t Slot) {
  const std::string& System_Name = Current().Name;
  if (Kind == Stellar_Kind_Asteroids) return System_Name + " Asteroid Belt " + Roman_Numeral(++Belt_Counter);
  // A moon: named after the first object of its sector with a letter.
  int32_t In_Sector = 0;
  int32_t First = 0;
  for (int32_t Other = 1; Other <= Slot; ++Other)
    if (Slot_Sectors[static_cast<size_t>(Other)] == Sector) {
      if (First == 0) First = Other;
      ++In_Sector;
    }
  // In_Sector includes the slot being named, so 2 gives A and 3 gives B. If slots 2 and 5 share a
  // sector, slot 5 gets the name of slot 2 followed by " A".
  if (In_Sector >= 2)
    return Slot_Names[static_cast<size_t>(First)] + " " + static_cast<char>('A' + In_Sector - 2);
  return System_Name + " " + Roman_Numeral(++Planet_Counter);
}

void TSystem_Creator::Create_Planet(uint8_t Sector, uint8_t Kind, int32_t Slot, uint16_t Sector_Type) {
  const std::string Name = Planet_Name(Sector, Kind, Slot);
  TPlanet Planet;
  Planet.Set_Location(System_Number, Sector);
  const TGame_Settings& Settings = Current_Game_Settings();
  const bool Asteroids = Kind == Stellar_Kind_Asteroids;
  int32_t Low;
  int32_t High;
  // The option decides which pair of settings bounds the values: resource amounts when resources
  // are finite, percentages otherwise. Each resource then gets its own draw.
  if (Game_Options().Finite_Resources) {
    Low = Asteroids ? Settings.Asteroids_Value_Low_Resources : Settings.Planet_Value_Low_Resources;
    High = Asteroids ? Settings.Asteroids_Value_High_Resources : Settings.Planet_Value_High_Resources;
  } else {
    Low = Asteroids ? Settings.Asteroids_Value_Low_Percent : Settings.Planet_Value_Low_Percent;
    High = Asteroids ? Settings.Asteroids_Value_High_Percent : Settings.Planet_Value_High_Percent;
  }
  TResource_Amounts Values{};
  for (int32_t& Value : Values) Value = Random_Range(Low, High);
  // Gives 0.5 to 1.5 in steps of 0.1, halved for asteroids: a draw of 7 makes 1.2 for a planet and
  // 0.6 for an asteroid field.
  double Conditions = Random_Range(0, 10) / 10.0 + 0.5;
  if (Asteroids) Conditions /= 2;
  // Indexing without a check relies on Create_Objects, which is reached only when the type was
  // found.
  const TSystem_Type& Type = System_Types[System_Type_Number];
  Apply_Stellar_Ability(Planet, Type.Object_Slots[Slot].Stellar_Ability_Type, Game_Options().No_Ruins);
  // Later slots in the same sector build their moon names from this entry.
  Slot_Names[static_cast<size_t>(Slot)] = Name;
  Planet.Set_Planet(Sector_Type, Name, Values, Conditions);
  Space_Object_List().Add_Object(Planet, true);
}

// The caller supplies the empty object; this fills it in and adds it to the list, leaving the
// chosen name in the slot for any planet that shares the star's sector.
void TSystem_Creator::Create_Star_Object(TSpace_Object& Star, uint8_t Sector, int32_t Slot, uint16_t Sector_Type,
                                         const std::string& Name) {
  Star.Set_Location(System_Number, Sector);
  Star.Set_Star(Sector_Type, Name);
  const TSystem_Type& Type = System_Types[System_Type_Number];
  Apply_Stellar_Ability(Star, Type.Object_Slots[Slot].Stellar_Ability_Type, Game_Options().No_Ruins);
  Slot_Names[static_cast<size_t>(Slot)] = Name;
  Space_Object_List().Add_Object(Star, true);
}

void TSystem_Creator::Create_Storm(uint8_t Sector, int32_t Slot, uint16_t Sector_Type) {
  TStorm Storm;
  Storm.Set_Location(System_Number, Sector);
  Storm.Set_Storm(Sector_Type);
  const TSystem_Type& Type = System_Types[System_Type_Number];
  Apply_Stellar_Ability(Storm, Type.Object_Slots[Slot].Stellar_Ability_Type, Game_Options().No_Ruins);
  // The name can be read only now, after Set_Storm, since the storm is not given one from here.
  Slot_Names[static_cast<size_t>(Slot)] = Storm.Get_Name();
  Space_Object_List().Add_Object(Storm, true);
}

// --- warp points ----------------------------------------------------------------------------

void TSystem_Creator::Create_Warp_Points() {
  const uint16_t Standard = Get_Standard_Warp_Point_Type();
  for (int32_t K = 1; K <= Link_Count; ++K) {
    const uint8_t Destination = Links[static_cast<size_t>(K)];
    // Links never given a destination make no warp point and keep sector 0.
    if (Destination == 0) continue;
    const uint8_t Sector = Choose_Warp_Point_Sector(System_Number, Destination);
    Link_Sectors[static_cast<size_t>(K)] = Sector;
    // The arrival sector 0 is a placeholder, as the other end may not exist yet; Finish_System
    // sets the real one.
    Create_Warp_Point(Sector, Standard, Destination, 0);
    Current().Update();
  }
}

void TSystem_Creator::Create_Warp_Point(uint8_t Sector, uint16_t Sector_Type, uint8_t Destination,
                                        uint8_t Destination_Sector) {
  TWarp_Point Warp_Point;
  Warp_Point.Set_Location(System_Number, Sector);
  Warp_Point.Set_Warp_Point(Sector_Type, Destination, Destination_Sector);

  const TSystem* Other = System_List().Get_System(Destination);
  // Looks for a warp point in the other system that already leads back here. Whichever end is made
  // first draws the ability and look, and the second end copies them.
  const TSpace_Object* Partner = Other ? Warp_Point_To(*Other, System_Number) : nullptr;
  if (Partner) {
    // Both ends of a link share their look and abilities.
    Warp_Point.Sector_Type = Partner->Get_Sector_Type_Index();
    Warp_Point.Inherent_Abilities.Assign(Partner->Inherent_Abilities);
  } else {
    const TSystem_Type* Type = System_Types.Find(System_Type_Number);
    // Only a warp point that gained an ability looks unusual; otherwise it keeps the standard type
    // passed in. Ruins are not filtered here, unlike for slot objects.
    if (Type && Apply_Stellar_Ability(Warp_Point, Type->WP_Stellar_Ability_Type, false)) {
      const TNatural_Sector_List& List = Get_Natural_Sector_List(Stellar_Kind_Warp_Point);
      if (List.Count > 0) {
        uint16_t Unusual = 0;
        // The tries are bounded because the list may hold no unusual type; the last one drawn is
        // then used.
        for (int32_t Try = 1; Try <= Unusual_Tries; ++Try) {
          Unusual = List.Types[static_cast<size_t>(Random_Range(1, List.Count))];
          if (Is_Unusual_Warp_Point(Unusual)) break;
        }
        Warp_Point.Sector_Type = Unusual;
      }
    }
  }
  Space_Object_List().Add_Object(Warp_Point, true);
}

// Starts from the border point that faces the destination, then adjusts it according to the game
// option. Nothing is changed here; an unknown system gives sector 0.
uint8_t TSystem_Creator::Choose_Warp_Point_Sector(uint8_t System_Index, uint8_t Destination) const {
  const TSystem* System = System_List().Get_System(System_Index);
  if (!System) return 0;
  const int32_t Heading = System->Get_Heading_To(Destination);
  int32_t X = 0;
  int32_t Y = 0;
  Edge_Point_At_Angle(Heading, X, Y, 6.5, 6.5);

  if (Game_Options().Warp_Points_Anywhere) {
    // Up to four sectors inward, on a free sector. The draws run only while
    // one of the five candidates is free, so they always end.
    int32_t First_Free = -1;
    for (int32_t D = 0; D <= 4 && First_Free < 0; ++D)
      if (System->Count_Objects_In_Sector(Inward_Sector(X, Y, Heading, D)) == 0) First_Free = D;
    if (First_Free >= 0) {
      // Drawing at random spreads warp points over the free candidates instead of favouring the
      // border. If the limit is reached, the free candidate nearest the border is taken.
      for (int32_t Draw = 1; Draw <= Inward_Draw_Limit; ++Draw) {
        const uint8_t Sector = Inward_Sector(X, Y, Heading, Random_Range(0, 4));
        if (System->Count_Objects_In_Sector(Sector) == 0) return Sector;
      }
      return Inward_Sector(X, Y, Heading, First_Free);
    }
    // All five are taken: the free sector nearest the border point.
    int32_t Best = -1;
    int32_t Best_Distance = 0;
    for (int32_t Sector = 0; Sector < System_Sector_Count; ++Sector) {
      if (System->Count_Objects_In_Sector(static_cast<uint8_t>(Sector)) != 0) continue;
      const int32_t Distance_To =
          TSystem_List::Get_Sector_Distance(static_cast<uint8_t>(Sector), static_cast<uint8_t>(Sector_Index(X, Y)));
      // The strict comparison keeps the lowest sector number among equally near ones. If the whole
      // grid is taken, the border point itself is returned.
      if (Best < 0 || Distance_To < Best_Distance) {
        Best = Sector;
        Best_Distance = Distance_To;
      }
    }
    return static_cast<uint8_t>(Best >= 0 ? Best : Sector_Index(X, Y));
  }

  // A warp point already on the border point: move half a sector along the
  // border, to the side given by the two headings, so they stand apart.
  int32_t Other_Heading = 0;
  for (int32_t N = 1; N <= System->Get_Warp_Point_Count(); ++N) {
    const TSpace_Object* Warp_Point = Space_Object_List().Get_Object(System->Get_Warp_Point_Id(N));
    // If several warp points stand on this sector, the heading of the last one is compared.
    if (Warp_Point && Warp_Point->Sector == Sector_Index(X, Y))
      Other_Heading = System->Get_Heading_To(Made_Destination(Warp_Point));
  }
  double FX = X;
  double FY = Y;
  // The smaller heading shifts anticlockwise along the border: left on the top side, up on the
  // right, right on the bottom, down on the left.
  const bool Before = Heading < Other_Heading;
  if (Heading >= 315 || Heading <= 45)
    FX = Before ? X - 0.5 : X + 0.5;
  else if (Heading < 135)
    FY = Before ? Y - 0.5 : Y + 0.5;
  else if (Heading <= 215)
    FX = Before ? X + 0.5 : X - 0.5;
  else
    FY = Before ? Y + 0.5 : Y - 0.5;
  X = static_cast<int32_t>(Round_To_Int(FX));
  Y = static_cast<int32_t>(Round_To_Int(FY));
  // The shift can leave the grid at a corner. The coordinate still on the border then names the
  // side, and a random sector of that side is used, occupied or not. With X 13 and Y 0, the test
  // for Y 0 gives side 1, the top row.
  if (X < 0 || X > 12 || Y < 0 || Y > 12) {
    int32_t Side;
    if (X == 0)
      Side = 4;
    else if (Y == 0)
      Side = 1;
    else if (X == 12)
      Side = 2;
    else if (Y == 12)
      Side = 3;
    else
      Side = Random_Range(1, 4);
    const int32_t Along = Random(13);
    switch (Side) {
      case 1: X = Along; Y = 0; break;
      case 2: X = 12; Y = Along; break;
      case 3: X = Along; Y = 12; break;
      default: X = 0; Y = Along; break;
    }
  }
  return static_cast<uint8_t>(Y * 13 + X);
}

// Call it for each system once the systems it links to have their warp points. It sets only this
// system's ends, and a warp point whose partner is not found gets No_Sector as its arrival sector.
void TSystem_Creator::Finish_System() {
  TSystem& System = Current();
  for (int32_t N = 1; N <= System.Get_Warp_Point_Count(); ++N) {
    TSpace_Object* Warp_Point = Space_Object_List().Get_Object(System.Get_Warp_Point_Id(N));
    if (!Warp_Point) continue;
    const uint8_t Destination = Made_Destination(Warp_Point);
    const TSystem* Other = System_List().Get_System(Destination);
    const TSpace_Object* Partner = Other ? Warp_Point_To(*Other, System_Number) : nullptr;
    // The destination system is passed back unchanged; only the arrival sector is new. Parallel
    // links to one system all get the same partner, the last one leading back.
    Warp_Point->Set_Destination(Destination, Partner ? Partner->Sector : No_Sector);
  }
}
