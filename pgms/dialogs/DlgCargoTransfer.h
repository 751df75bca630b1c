#pragma once
// Moves population and units between the player's ships and colonies in
// one sector. The left list holds the object the player started from and
// the ships of its fleet, the right list the player's other ships and
// colonies there with cargo space; each object is a heading with its
// colony's races and its cargo items under it. A click on an item moves
// the amount the tab says to the object whose heading is selected on the
// other side. Every move changes the game at once.
//
// The combat simulator uses it on its own vehicles (Set_Vehicles) with a
// temporary "Storehouse" planet full of units to load from; the
// storehouse leaves the registry when the dialog closes, however it is
// closed.
#include <cstdint>

#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"

class TCanvas;
class TOrqOptionItemList;
class TSpace_Object;
class TSpace_Object_List;

class TDlg_Cargo_Transfer : public TDlg_Base_Main {
public:
  // Tab ids, each its row.
  enum : int32_t { Move_One_Id = 1, Move_Five_Id, Move_Ten_Id, Move_Hundred_Id, Move_All_Id };
  // Row ids of race entry n of a colony's population: this base + n.
  static constexpr int32_t Race_Item_Base = 50000;

  explicit TDlg_Cargo_Transfer(QWidget* Owner);
  // Stores the tab and takes away a storehouse still registered.
  ~TDlg_Cargo_Transfer() override;

  void Set_Location(uint8_t System, uint8_t Sector, TSpace_Object_List* Objects);
  void Set_Source(uint16_t Source);
  // Simulator mode: the vehicles on the left, a storehouse of empire
  // Empire on the right when the current player has a colony to copy.
  void Set_Vehicles(const TWordList& Vehicles, uint8_t Empire);

  // The amount a tab moves; 0 for everything.
  static int32_t Tab_Amount(int32_t Tab);

  uint8_t Get_System() const { return System; }
  uint8_t Get_Sector() const { return Sector; }
  const TWordList& Get_From_Objects() const { return From_Objects; }
  const TWordList& Get_To_Objects() const { return To_Objects; }
  const TWordList& Get_From_Row_Objects() const { return From_Row_Objects; }
  const TWordList& Get_To_Row_Objects() const { return To_Row_Objects; }
  TOrqOptionItemList& Get_From_List() const { return *From_List; }
  TOrqOptionItemList& Get_To_List() const { return *To_List; }
  uint16_t Get_Storehouse() const { return Storehouse; }

  // A left click on row Row (from 0) of one side: a heading is selected,
  // an item moves to the other side's selected object.
  void Row_Click(bool From_Side, int32_t Row);
  // The object of the selected heading of a side; 0 for none.
  uint16_t Selected_Object(bool From_Side) const;
  void Move_Cargo(TSpace_Object& Source, TSpace_Object& Destination, int32_t Item);

protected:
  void Paint_Contents() override;
  // Every close passes here, the key closes too: the storehouse goes.
  void Form_Close() override;

private:
  TOrqOptionItemList* Make_List(int32_t Left, int32_t Width, bool From_Side);
  TSpace_Object* Object(uint16_t Id) const;
  void Make_Storehouse(uint8_t Empire);
  void Remove_Storehouse();
  void Rebuild_Lists();
  void Fill_Side(TOrqOptionItemList& List, const TWordList& Side_Objects, TWordList& Row_Objects);
  void Draw_Row(TCanvas& C, int32_t Text_X, int32_t Id, int32_t Index, bool Is_Heading, const TWordList& Row_Objects);
  void Draw_Heading(TCanvas& C, int32_t X, TSpace_Object& Object);

  uint8_t System = 0;
  uint8_t Sector = 0;
  TSpace_Object_List* Objects = nullptr;
  TWordList From_Objects, To_Objects;
  TOrqOptionItemList* From_List = nullptr;
  TOrqOptionItemList* To_List = nullptr;
  TWordList From_Row_Objects, To_Row_Objects;
  uint16_t Storehouse = 0;
  bool Simulator_Mode = false;
  bool Filling = false;
};
