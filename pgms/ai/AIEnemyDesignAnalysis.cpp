/*
 * Looks through the designs an empire has learned of recently and turns what they can do into
 * yes/no flags for its ministers. The weapons and the abilities of each design are examined
 * separately, and both write into one shared array, so a single capable design is enough to set a
 * flag. The result then overwrites the flags kept with the ministers.
 */
#include "ai/AIEnemyDesignAnalysis.h"

#include <array>

#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "foundation/Abilities.h"
#include "foundation/Globals.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"

namespace {

// The window a look covers: designs learned within the last this many dates.
constexpr int32_t Analysis_Period = 20;

using TCapabilities = std::array<bool, Enemy_Capability_Count + 1>;

// Fills slots 1, 5 and 8; slots count from 1, as in Enemy_Capabilities. One weapon may set several
// of them.
void Note_Weapons(const TVehicle_Design& Design, TCapabilities& Found) {
  for (int32_t I = 1; I <= Design.Get_Component_Count(); ++I) {
    const TShip_Component* Component = Ship_Components.Find(Design.Get_Component(I));
    if (!Component || Component->Weapon_Type == 0 || !Component->Weapon) continue;
    const uint8_t Damage = Component->Weapon->Damage_Type;
    if (Damage == 3 || Damage == 28) Found[5] = true;
    if (Component->Weapon_Type == 2) Found[1] = true;
    if (Damage >= 6 && Damage <= 10) Found[8] = true;
  }
}

void Note_Abilities(const TAbilities_Base& A, TCapabilities& Found) {
  if (A.Can_Launch_Fighters()) Found[2] = true;
  if (A.Can_Lay_Mines()) Found[3] = true;
  // Level 1 does not count as cloaking; a level of 2 or more against one sensor kind is enough.
  for (int32_t Sensor = 1; Sensor <= 5; ++Sensor)
    if (A.Get_Cloak_Level(Sensor) > 1) Found[4] = true;
  if (A.Get_Destroy_Planet_Size() > 0) Found[6] = true;
  if (A.Can_Destroy_Star() || A.Can_Create_Nebulae() || A.Can_Create_Black_Hole()) Found[7] = true;
}

}  // namespace

void Analyse_Enemy_Designs(uint8_t Player) {
  TEmpire* Empire = Is_Empire_In_Play(Player) ? Empires().Get(Player) : nullptr;
  if (!Empire || !Empire->Ministers) return;
  TCapabilities Found{};
  // Only on every twentieth date; otherwise the flags all clear below.
  if (Vehicle_Designs.Get_Count() > 0 && Game_Date % Analysis_Period == 0) {
    for (int32_t D = 1; D <= Vehicle_Designs.Get_Count(); ++D) {
      const TVehicle_Design* Design = Vehicle_Designs.Get_Design(D);
      if (!Design) continue;
      // On date 40 a design known since 20 still counts, while one known since 19 is too old.
      const int32_t Known = Design->Get_Known_Since(Player);
      // Known since 0 means not known at all.
      if (Known == 0 || Known < Game_Date - Analysis_Period) continue;
      Note_Weapons(*Design, Found);
      Note_Abilities(Design->Get_Abilities(), Found);
    }
  }
  TMinisters& M = *Empire->Ministers;
  for (int32_t K = 1; K <= Enemy_Capability_Count; ++K) M.Enemy_Capabilities[K] = Found[K];
  if (Found[7]) M.Reserved_Bytes[5] = 0;
}
