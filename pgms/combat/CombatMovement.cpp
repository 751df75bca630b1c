#include "combat/CombatMovement.h"

void Build_Threat_Map(uint8_t, TCombat_Map& Threat) {
  for (auto& Column : Threat) Column.fill(0);
}
TComputer_Action Choose_Computer_Action(uint8_t, const TCombat_Map&, bool) { return {}; }
bool Empire_Has_Troop_Droppers(uint8_t) { return false; }
void Clear_Weapon_Targets(uint8_t) {}
bool Is_Threat_Near(const TCombat_Piece&, const TCombat_Map&) { return false; }
void Add_Weapon_Reach(TCombat_Map&, int32_t, int32_t, const TShip_Component*, uint16_t, int32_t, int32_t, double,
                      int32_t, int32_t) {}
void Add_Piece_Weapon_Reach(TCombat_Map&, const TCombat_Piece&, int32_t) {}
double Damage_Type_Weight(uint8_t) { return 1.0; }
uint16_t Find_Boarding_Target(const TCombat_List&, const TCombat_Piece&) { return 0; }
uint16_t Find_Ram_Target(const TCombat_List&, const TCombat_Piece&) { return 0; }
