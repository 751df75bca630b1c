/*
 * Gives the empires of a new game their home system and sector, then has each one set up there.
 * Two arrays indexed by empire number carry the result: map positions fill them first, the planet
 * search fills entries still at 0, and a created planet is the last resort. Homes are chosen in
 * empire order, and each choice limits the later ones. Only when all are known are they copied
 * into the empires and the setup run, because setting up one empire looks at the homes of the
 * others. First contact and the starting view come last, when the colonies stand.
 */
#include "turns/PlayerPlacement.h"

#include <cmath>

#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Lists.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "turns/PlayerSetup.h"

namespace {

// Searches of the planets in passes 1..3.
constexpr int32_t Search_Passes = 3;
// Draws of a system for a created home planet (the last one is taken
// whatever it is).
constexpr int32_t Fallback_System_Draws = 2001;
// Draws of a sector without a planet before the sectors are searched in
// order: far more than a system with any room needs.
constexpr int32_t Max_Sector_Draws = 1000;
// A sector of this or more: any sector.
constexpr uint8_t Any_Sector = 170;

}  // namespace

void Place_Players() {
  TPlayer_Map_Placement Placement;
  Placement.Place_All();
}

void TPlayer_Map_Placement::Place_All() {
  Progress_Open();
  Progress_Set_Message("Player Placement in progress...");
  Progress_Set_Progress(0);
  int32_t Progress = 0;
  // Choosing and setting up each advance the bar once per empire, hence the factor 2. With 3
  // empires the step is 100 / 6 = 16, so the two phases reach 96 and the final call sets 100.
  // Without empires the step is 0, which avoids a division by zero.
  const int32_t Step = Empire_Count > 0 ? 100 / (2 * Empire_Count) : 0;

  Choose_Home_Positions(Progress, Step);
  Set_Up_All_Empires(Progress, Step);
  Load_Empire_Bitmaps();
  TSystem_List& Systems = System_List();
  // Must follow the setup of all empires, since contact in a system depends on who has been placed
  // there.
  for (int32_t S = 1; S <= Systems.Count(); ++S) Systems.Get_System(S)->Check_First_Contact();
  for (int32_t P = 1; P <= Empire_Count; ++P) {
    TEmpire* Owner = Empires()[P];
    if (Owner == nullptr) continue;
    // Read back from the empire, so the view opens on the home stored during setup.
    Owner->Options->View_System = Owner->Home_System;
    Owner->Options->View_Sector = Owner->Home_Sector;
  }

  Progress_Set_Progress(100);
  Process_Messages();
  Progress_Close();
}

// An empire without a home has 0 in its entry. Systems are numbered from 1, so such entries match
// no real system.
bool TPlayer_Map_Placement::Is_Home_System(uint8_t System) const {
  for (int32_t P = 1; P <= Empire_Count; ++P)
    if (Home_Systems[static_cast<size_t>(P)] == System) return true;
  return false;
}

// The empire's own entry is skipped, so its present position does not rule itself out.
bool TPlayer_Map_Placement::Is_Other_Home_Planet(uint8_t Empire, uint8_t System, uint8_t Sector) const {
  for (int32_t P = 1; P <= Empire_Count; ++P)
    if (P != Empire && Home_Systems[static_cast<size_t>(P)] == System && Start_Sectors[static_cast<size_t>(P)] == Sector)
      return true;
  return false;
}

// --- choosing homes ----------------------------------------------------------------------------------

void TPlayer_Map_Placement::Choose_Home_Positions(int32_t& Progress, int32_t Step) {
  TSystem_List& Systems = System_List();
  if (Systems.Player_Start_Systems.Count() > 0 || Systems.Open_Start_Systems.Count() > 0) Take_Map_Positions();
  for (int32_t P = 1; P <= Empire_Count; ++P) {
    const auto Empire = static_cast<uint8_t>(P);
    // Homes taken from the map are kept. Progress advances for these empires too, which keeps the
    // bar in step with the empire count.
    if (Home_Systems[Empire] == 0) Search_Home(Empire);
    Progress += Step;
    Progress_Set_Progress(Progress);
  }
}

void TPlayer_Map_Placement::Take_Map_Positions() {
  TSystem_List& Systems = System_List();
  // A place a map reserves for an empire in play is not open to others: two
  // empires drawn to one home planet would leave one of them without any.
  for (int32_t I = Systems.Open_Start_Systems.Count(); I >= 1; --I) {
    for (int32_t J = 1; J <= Systems.Player_Start_Systems.Count(); ++J) {
      if (Systems.Player_Start_Systems.Get(J) != Systems.Open_Start_Systems.Get(I) ||
          Systems.Player_Start_Sectors.Get(J) != Systems.Open_Start_Sectors.Get(I) ||
          !Is_Empire_In_Play(Systems.Player_Start_Players.Get(J)))
        continue;
      Systems.Open_Start_Systems.Delete(I);
      Systems.Open_Start_Sectors.Delete(I);
      break;
    }
  }
  for (int32_t P = 1; P <= Empire_Count; ++P) {
    const auto Empire = static_cast<uint8_t>(P);
    if (Home_Systems[Empire] == 0) {
      // The loop runs to the end of the list, so when a map names an empire more than once its
      // last entry counts.
      for (int32_t I = 1; I <= Systems.Player_Start_Players.Count(); ++I) {
        if (Systems.Player_Start_Players.Get(I) != Empire) continue;
        Home_Systems[Empire] = static_cast<uint8_t>(Systems.Player_Start_Systems.Get(I));
        Start_Sectors[Empire] = static_cast<uint8_t>(Systems.Player_Start_Sectors.Get(I));
      }
    }
    if (Home_Systems[Empire] == 0 && Systems.Open_Start_Systems.Count() > 0) {
      // Empires without a reserved place draw from the open ones in empire order. The drawn entry
      // is deleted from both lists, so no later empire can draw it.
      const int32_t Drawn = Random_Range(1, Systems.Open_Start_Systems.Count());
      Home_Systems[Empire] = static_cast<uint8_t>(Systems.Open_Start_Systems.Get(Drawn));
      Start_Sectors[Empire] = static_cast<uint8_t>(Systems.Open_Start_Sectors.Get(Drawn));
      Systems.Open_Start_Systems.Delete(Drawn);
      Systems.Open_Start_Sectors.Delete(Drawn);
    }
    if (Home_Systems[Empire] != 0) Prepare_Map_Home(Empire);
  }
}

// Works on the position already stored for the empire and leaves that position unchanged; only the
// planet there is created or retyped.
void TPlayer_Map_Placement::Prepare_Map_Home(uint8_t Empire) {
  const TEmpire* Owner = Empires()[Empire];
  if (Owner == nullptr) return;
  const uint8_t System = Home_Systems[Empire];
  const uint8_t Sector = Start_Sectors[Empire];
  TSpace_Object* Planet = System_List().Get_Planet_At(System, Sector);
  if (Planet == nullptr) {
    Create_Home_Planet(Empire, System, Sector);
    return;
  }
  // Only the atmosphere decides: a planet the race can breathe on keeps its type even when its
  // surface differs from the race's own.
  if (Planet->Get_Atmosphere() == Owner->Atmosphere) return;
  // Asking for the planet's present size means that retyping does not change how large it is. When
  // no type fits, the planet stays as it is.
  const std::vector<uint16_t> Types = Collect_Home_Planet_Types(Owner->Atmosphere, Owner->Surface, Planet->Get_Stellar_Size());
  const int32_t Drawn = Random_Range(1, static_cast<int32_t>(Types.size()));
  if (Types.empty()) return;
  // Resource values, name and conditions are handed back to Set_Planet, so what the map gave the
  // planet survives the new type.
  const TResource_Amounts Values{Planet->Get_Resource_Value(1), Planet->Get_Resource_Value(2),
                                 Planet->Get_Resource_Value(3)};
  Planet->Set_Planet(Types[static_cast<size_t>(Drawn - 1)], Planet->Get_Name(), Values, Planet->Get_Conditions());
}

void TPlayer_Map_Placement::Search_Home(uint8_t Empire) {
  const TEmpire* Owner = Empires()[Empire];
  TSystem_List& Systems = System_List();
  if (Owner == nullptr || Systems.Count() == 0) return;
  const TGame_Options& Options = Game_Options();
  const uint8_t Size = Options.Home_Planet_Value_Level(Owner->Atmosphere, Owner->Surface);

  TWordList Candidates;
  // Each pass runs only if the one before found nothing. Passes 1 and 2 insist on the wanted size;
  // pass 3 drops the spacing and, unless all home planets must be the same size, the size as well.
  for (int32_t Pass = 1; Pass <= Search_Passes && Candidates.Count() == 0; ++Pass) {
    const bool Spread = Pass <= 2 && Options.Evenly_Distributed;
    // The smallest distance follows from the systems available per empire. With 100 systems and 8
    // empires the whole-number quotient is 12, so pass 1 gives 9 (from 9.6) and pass 2 gives 6; a
    // candidate must lie more than that many jumps away.
    const int32_t Apart = Spread ? static_cast<int32_t>(std::trunc(
                                       (Systems.Count() / Empire_Count) * (Pass == 1 ? 0.8 : 0.5)))
                                 : 0;
    for (TSpace_Object* Object : Space_Object_List().Objects()) {
      if (!Object->Is_Solid_Planet()) continue;
      const uint8_t System = Object->System;
      const uint8_t Sector = Object->Sector;
      if (!Options.Start_In_Same_System && Is_Home_System(System)) continue;
      // Needed even when empires may share a system: they may share the system, but not the
      // planet.
      if (Is_Other_Home_Planet(Empire, System, Sector)) continue;
      if (Object->Get_Atmosphere() != Owner->Atmosphere || Object->Get_Surface() != Owner->Surface) continue;
      if ((Options.Same_Size_Home_Planets || Pass <= 2) && Object->Get_Stellar_Size() != Size) continue;
      const TSystem* Place = Systems.Get_System(System);
      if (Place == nullptr || !Place->Empires_Can_Start_In) continue;
      bool Far_Enough = true;
      // Distances are measured to the homes of lower-numbered empires, which were handled before
      // this one. The loop ends at the first home that is too near.
      for (int32_t Earlier = 1; Spread && Far_Enough && Earlier < Empire; ++Earlier)
        Far_Enough = Systems.Get_Jump_Count(System, Home_Systems[static_cast<size_t>(Earlier)]) > Apart;
      if (Far_Enough) Candidates.Add(Object->Id);
    }
  }

  if (Candidates.Count() > 0) {
    // Every planet that passed has the same chance, wherever it stands in the object list.
    const TSpace_Object* Chosen = Space_Object_List().Get_Object(Candidates.Get(Random_Range(1, Candidates.Count())));
    Home_Systems[Empire] = Chosen->System;
    Start_Sectors[Empire] = Chosen->Sector;
    return;
  }

  uint8_t System = 0;
  // No planet fits, so a system is drawn instead. It must allow starts and, unless sharing is
  // allowed, hold no home yet; System stays 0 until a draw meets both.
  for (int32_t Draw = 0; Draw < Fallback_System_Draws && System == 0; ++Draw) {
    const auto Drawn = static_cast<uint8_t>(Random_Range(1, Systems.Count()));
    if (Systems.Get_System(Drawn)->Empires_Can_Start_In && (Options.Start_In_Same_System || !Is_Home_System(Drawn)))
      System = Drawn;
  }
  if (System == 0) System = static_cast<uint8_t>(Random_Range(1, Systems.Count()));
  // A system without room for a planet still becomes the home: the empire
  // starts there without a home planet rather than nowhere.
  Home_Systems[Empire] = System;
  // Sector 0 stands unless a planet is really created, in which case the sector of the new planet
  // replaces it.
  Start_Sectors[Empire] = 0;
  const uint16_t Id = Create_Home_Planet(Empire, System, Any_Sector);
  if (const TSpace_Object* Created = Id != 0 ? Space_Object_List().Get_Object(Id) : nullptr)
    Start_Sectors[Empire] = Created->Sector;
}

uint16_t TPlayer_Map_Placement::Create_Home_Planet(uint8_t Empire, uint8_t System, uint8_t Sector) {
  const TEmpire* Owner = Empires()[Empire];
  const TSystem* Place = System_List().Get_System(System);
  if (Owner == nullptr || Place == nullptr) return 0;
  // A given sector is used as it is; only a value beyond the last sector starts the search for a
  // place.
  if (Sector >= System_Sector_Count) {
    Sector = Any_Sector;
    for (int32_t Draw = 0; Draw < Max_Sector_Draws && Sector == Any_Sector; ++Draw) {
      const auto Drawn = static_cast<uint8_t>(Random_Range(0, System_Sector_Count - 1));
      // Only a planet blocks a sector here; other objects in it do not.
      if (Place->Get_Planet_At(Drawn) == nullptr) Sector = Drawn;
    }
    // Runs only when every draw hit a planet. It takes the lowest sector without one, so the call
    // fails only in a system where each sector holds a planet.
    for (int32_t S = 0; S < System_Sector_Count && Sector == Any_Sector; ++S)
      if (Place->Get_Planet_At(static_cast<uint8_t>(S)) == nullptr) Sector = static_cast<uint8_t>(S);
    if (Sector == Any_Sector) return 0;
  }
  const uint16_t Type = Draw_Home_Planet_Type(Owner->Atmosphere, Owner->Surface, Wanted_Home_Planet_Size(Empire));
  if (Type == 0) return 0;
  return Add_Created_Planet(System, Sector, Type);
}

// --- setting up ---------------------------------------------------------------------------------------------

void TPlayer_Map_Placement::Set_Up_All_Empires(int32_t& Progress, int32_t Step) {
  // Two loops on purpose: while setting up empire 1, the search for extra planets must already see
  // the homes of empires 2 and up, or it could hand one of them out.
  for (int32_t P = 1; P <= Empire_Count; ++P) {
    TEmpire* Owner = Empires()[P];
    if (Owner == nullptr) continue;
    Owner->Set_Home_System(Home_Systems[static_cast<size_t>(P)]);
    Owner->Set_Start_Sector(Start_Sectors[static_cast<size_t>(P)]);
  }
  for (int32_t P = 1; P <= Empire_Count; ++P) {
    TPlayer_Setup Setup;
    Setup.Setup_Empire(static_cast<uint8_t>(P), Home_Systems[static_cast<size_t>(P)], Start_Sectors[static_cast<size_t>(P)]);
    Progress += Step;
    Progress_Set_Progress(Progress);
  }
}
