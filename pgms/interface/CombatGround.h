#pragma once
// The ground combat window: the planet with its picture, description and
// facilities, the defending and the attacking troops and the ground combat
// turn counter. "Begin" fights the combat to its end, round by round, with a
// random explosion over the planet picture after each round.
#include <cstdint>
#include <memory>

#include "interface/CombatBoardArt.h"
#include "platform/Canvas.h"

class TPlanet_Combat;
class TOrqFacilityGrid;
class TOrqCargoGrid;
class TUnit_List;

class TDlg_Ground_Combat_Strategic : public TCombat_Dialog {
public:
  explicit TDlg_Ground_Combat_Strategic(QWidget* Owner);
  ~TDlg_Ground_Combat_Strategic() override;

  void Set_Combat(TPlanet_Combat* New_Combat);
  void Run_Combat();
  void Show_Units();
  void Draw_Turn_Count();
  void Show_Random_Explosion();
  void Click(int32_t Id) { Button_Clicked(Id); }
  // The copy of Units with only its troop entries (militia and troops).
  static void Keep_Troops(const TUnit_List& Units, TUnit_List& Troops);

  TOrqFacilityGrid& Get_Facilities_Grid() const { return *Facilities_Grid; }
  TOrqCargoGrid& Get_Defenders_Grid() const { return *Defenders_Grid; }
  TOrqCargoGrid& Get_Attackers_Grid() const { return *Attackers_Grid; }

  TPlanet_Combat* Combat = nullptr;
  TBitmap Planet_Picture;
  TRect Last_Explosion;  // where the last random explosion played
  // "Victorious!" was written: 0 none, 1 for the attacker, 2 the defender.
  int32_t Victor_Shown = 0;

protected:
  void Button_Clicked(int32_t Id) override;
  bool Close_Query() override;
  void Paint_Parts() override;

private:
  void Draw_Victory();

  TOrqFacilityGrid* Facilities_Grid = nullptr;
  TOrqCargoGrid* Defenders_Grid = nullptr;
  TOrqCargoGrid* Attackers_Grid = nullptr;
};
