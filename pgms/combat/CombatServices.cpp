#include "combat/CombatServices.h"

namespace {

TCombat_Services Headless_Services() {
  TCombat_Services Services;
  Services.Run_Sector_Combat = [](uint8_t, uint8_t, TCombat_Message_Values*) {};
  Services.Run_Ground_Combat = [](TPlanet*) {};
  Services.Save_Combat_Replays = [](const std::string&) {};
  Services.Load_Combat_Replays = [](const std::string&) {};
  Services.Get_Sector_Combat_Effects = [](uint8_t, uint8_t, int32_t& Interference, int32_t& Disruption) {
    Interference = 0;
    Disruption = 0;
  };
  Services.Get_Empire_Combat_Modifiers = [](uint8_t, TEmpire_Combat_Modifiers& Modifiers) { Modifiers = {}; };
  return Services;
}

}  // namespace

TCombat_Services& Combat_Services() {
  static TCombat_Services Services = Headless_Services();
  return Services;
}

void Reset_Combat_Services() { Combat_Services() = Headless_Services(); }

TScoped_Combat_Services::TScoped_Combat_Services() : Saved(Combat_Services()) {}
TScoped_Combat_Services::~TScoped_Combat_Services() { Combat_Services() = Saved; }

// An entry a caller cleared does nothing, like the default.
void Run_Sector_Combat(uint8_t System, uint8_t Sector, TCombat_Message_Values* Report) {
  if (Combat_Services().Run_Sector_Combat) Combat_Services().Run_Sector_Combat(System, Sector, Report);
}

void Run_Ground_Combat(TPlanet* Planet) {
  if (Combat_Services().Run_Ground_Combat) Combat_Services().Run_Ground_Combat(Planet);
}

void Save_Combat_Replays(const std::string& Save_Name) {
  if (Combat_Services().Save_Combat_Replays) Combat_Services().Save_Combat_Replays(Save_Name);
}

void Load_Combat_Replays(const std::string& Save_Name) {
  if (Combat_Services().Load_Combat_Replays) Combat_Services().Load_Combat_Replays(Save_Name);
}

void Write_Combat_Remove_Piece(uint16_t Piece_Id) {
  if (TCombat_Log* Log = Turn_Combat_Log()) Log->Write_Remove_Piece(Piece_Id);
}

void Get_Sector_Combat_Effects(uint8_t System, uint8_t Sector, int32_t& Sensor_Interference,
                               int32_t& Shield_Disruption) {
  Sensor_Interference = 0;
  Shield_Disruption = 0;
  if (Combat_Services().Get_Sector_Combat_Effects)
    Combat_Services().Get_Sector_Combat_Effects(System, Sector, Sensor_Interference, Shield_Disruption);
}

void Get_Empire_Combat_Modifiers(uint8_t System, TEmpire_Combat_Modifiers& Modifiers) {
  Modifiers = {};
  if (Combat_Services().Get_Empire_Combat_Modifiers) Combat_Services().Get_Empire_Combat_Modifiers(System, Modifiers);
}
