#pragma once
// The combat simulator dialog: the player picks designs and objects of the
// home system ("Items to choose") for a side ("Owner for item"), sees the
// sides' vehicles ("Combat Vehicles") and begins a tactical or a strategic
// combat between them. A strategic combat is fought inside the dialog; for a
// tactical one the dialog closes with Get_Closed set, keeping the set-up, and
// the designs command runs it on the main window and opens the simulator
// again. Closed any other way the dialog ends the simulation.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/LinkTable.h"
#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"
#include "interface/GraphicControl.h"
#include "platform/Canvas.h"

class TEmpire;
class TOrqHeader;
class TOrqList;
class TOrqOptionList;
class TSpace_Object_List;

// The dialogs the simulator opens that later work builds; each does the
// dialog's whole life (modal, freed also when it raises). Quiet: nothing is
// shown and nothing was confirmed.
struct TCombat_Simulator_Links {
  // TDlg_Cargo_Transfer.Set_Location (system, sector, registry), then
  // Set_Vehicles (the vehicle ids).
  std::function<void(QWidget* Owner, uint8_t System, uint8_t Sector, TSpace_Object_List* Registry,
                     const TWordList& Vehicles)>
      Cargo_Transfer;
  static TCombat_Simulator_Links Quiet();
};
inline TCombat_Simulator_Links& Combat_Simulator_Links() { return Links_Of<TCombat_Simulator_Links>(); }
using TScoped_Combat_Simulator_Links = TScoped_Links<TCombat_Simulator_Links>;

class TDlg_Combat_Simulator : public TDlg_Base_Main {
public:
  // Button ids (each the row it stands in).
  enum : int32_t {
    Tactical_Id = 1,
    Strategic_Id = 2,
    No_Obsolete_Id = 7,
    Strategies_Id = 8,
    Computer_Control_Id = 9,
    Fleets_Id = 10,
    Cargo_Id = 11,
    Begin_Id = 13,
    Cancel_Id = 14,
  };
  static constexpr int32_t Row_Height = 36;

  // Starts the simulation when none exists and builds the page.
  explicit TDlg_Combat_Simulator(QWidget* Owner);
  // Ends the simulation unless the dialog closed for a tactical run.
  ~TDlg_Combat_Simulator() override;

  bool Get_Closed() const { return Closed_For_Tactical; }

  // The rows: object ids of the vehicles; per item row a design id and an
  // object id, one of them 0.
  const TWordList& Get_Vehicle_Ids() const { return Vehicle_Ids; }
  const TWordList& Get_Item_Designs() const { return Item_Designs; }
  const TWordList& Get_Item_Objects() const { return Item_Objects; }
  TOrqList& Get_Vehicle_List() const { return *Vehicle_List; }
  TOrqList& Get_Item_List() const { return *Item_List; }
  TOrqOptionList& Get_Owner_List() const { return *Owner_List; }

  void Fill_Vehicles();
  void Fill_Items();

  // The lists' events, public for their owners and tests.
  void Draw_Vehicle_Row(int32_t Row, const TRect& Rect);
  void Draw_Item_Row(int32_t Row, const TRect& Rect);
  void Vehicle_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y);
  void Item_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y);

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  // The players list in simulator mode; the sides whose tick changed take
  // their new computer flag when it is confirmed.
  void Choose_Computer_Sides();

  TOrqHeader* Vehicle_Header = nullptr;
  TOrqList* Vehicle_List = nullptr;
  TOrqHeader* Item_Header = nullptr;
  TOrqList* Item_List = nullptr;
  TOrqOptionList* Owner_List = nullptr;
  TWordList Vehicle_Ids;
  TWordList Item_Designs;
  TWordList Item_Objects;
  bool Closed_For_Tactical = false;
};
