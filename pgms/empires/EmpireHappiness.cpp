#include "empires/EmpireHappiness.h"

#include "empires/Empire.h"

uint8_t TEmpire_Happiness::Get_Player() const { return Empire ? Empire->Player : 0; }

void TEmpire_Happiness::Add_Event(uint8_t Kind, uint16_t Amount, uint8_t System, uint8_t Sector) {
  Event_Kinds.Add(Kind);
  Event_Amounts.Add(Amount);
  Event_Systems.Add(System);
  Event_Sectors.Add(Sector);
}

void TEmpire_Happiness::Clear() {
  Event_Kinds.Clear();
  Event_Amounts.Clear();
  Event_Systems.Clear();
  Event_Sectors.Clear();
}

void TEmpire_Happiness::Assign(const TEmpire_Happiness& Other) {
  Event_Kinds.Assign(Other.Event_Kinds);
  Event_Amounts.Assign(Other.Event_Amounts);
  Event_Systems.Assign(Other.Event_Systems);
  Event_Sectors.Assign(Other.Event_Sectors);
}
