#pragma once
// Launches units from the cargo of vehicles into space and recovers them
// from unit groups, in one sector. On the left the vehicles that can launch
// (each a heading with the unit entries of its cargo under it), on the right
// the unit entries of the groups in space. A click on a carried entry
// launches it, joining or creating a group; a click on a group's entry
// takes it into the selected vehicle. The tab says how many units move.
//
// Tactical combat restricts it to one piece's vehicle (whoever owns it) and
// to the groups launched while it is open, and counts the launches against
// the piece's allowance for the combat turn (the launch record).
#include <cstdint>
#include <string>

#include "combat/CmbtList.h"
#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"
#include "interface/GraphicControl.h"

class TOrqList;
class TOrqOptionItemList;
class TSpace_Object;
class TSpace_Object_List;

class TDlg_Units_Transfer : public TDlg_Base_Main {
public:
  enum : int32_t { Move_One_Id = 1, Move_Five_Id, Move_Ten_Id, Move_All_Id };

  explicit TDlg_Units_Transfer(QWidget* Owner);
  // The amount tab goes back into the current player's options.
  ~TDlg_Units_Transfer() override;

  void Set_Object_List(TSpace_Object_List* Objects) { Object_List = Objects; }
  void Set_Location(uint8_t System, uint8_t Sector);
  void Set_Combat_Mode(bool On) { Combat_Mode = On; }
  bool Get_Combat_Mode() const { return Combat_Mode; }
  void Set_Vehicles(const TWordList& Vehicles) { Given_Vehicles.Assign(Vehicles); }
  void Set_Launch_Record(const TLaunch_Record& Record) { Launch_Record = Record; }
  void Get_Launch_Record(TLaunch_Record& Record) const { Record = Launch_Record; }

  // Units a click moves by the selected tab: 1, 5, 10, or 0 for all.
  int32_t Get_Amount() const;
  // Line Kind (0 fighters, 1 satellites, 2 mines, 3 drones) under the
  // vehicle: the allowance left in combat, else what is left of the
  // vehicle's launch rate this turn over that rate ("3/4 Fighters").
  std::string Launch_Line(TSpace_Object& Vehicle, int32_t Kind) const;

  const TWordList& Get_Vehicle_Ids() const { return Vehicle_Ids; }
  const TWordList& Get_Group_Ids() const { return Group_Ids; }
  const TWordList& Get_Group_Entries() const { return Group_Entries; }
  const TWordList& Get_Location_Groups() const { return Location_Groups; }
  TOrqOptionItemList& Get_Vehicles_List() const { return *Vehicles_List; }
  TOrqList& Get_Units_List() const { return *Units_List; }

  // The lists' clicks, public for tests. Rows count from 0.
  void Vehicle_Item_Click(int32_t Row);
  void Unit_Click(int32_t Row, TMouse_Button Button);

protected:
  void Paint_Contents() override;

private:
  TSpace_Object* Object(uint16_t Id) const;
  void Fill_Units_List();
  void Fill_Vehicles_List();
  void Fill_Both();
  bool Is_Launcher(TSpace_Object& Candidate) const;
  void Draw_Vehicle_Row(TCanvas& C, int32_t Text_X, int32_t Row, int32_t Id, bool Hovered, bool Is_Option);
  void Draw_Unit_Row(int32_t Row, const TRect& Rect);

  uint8_t Location_System = 0;
  uint8_t Location_Sector = 0;
  TOrqOptionItemList* Vehicles_List = nullptr;
  TWordList Vehicle_Ids;
  TOrqList* Units_List = nullptr;
  TWordList Group_Ids;
  TWordList Group_Entries;
  TSpace_Object_List* Object_List = nullptr;
  TWordList Given_Vehicles;
  TWordList Location_Groups;
  TLaunch_Record Launch_Record;
  bool Combat_Mode = false;
};
