#pragma once
// A player's road through `orq` in its real main window offscreen: the
// quick-start game reached through the start menu, and the clicks a player
// makes on the main window, the design list and the design editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/DlgBaseOrderList.h"
#include "dialogs/DlgConstructionQueueSet.h"
#include "dialogs/DlgDesignAdd.h"
#include "dialogs/DlgDesigns.h"
#include "dialogs/FileDialogDriving.h"
#include "dialogs/DlgEnding.h"
#include "dialogs/DlgPlayers.h"
#include "dialogs/DlgResearch.h"
#include "dialogs/DlgScrapFacility.h"
#include "dialogs/DlgTypeSelect.h"
#include "dialogs/DlgVehicleSelect.h"
#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireResearch.h"
#include "empires/FacilityStorageList.h"
#include "empires/VictoryConditions.h"
#include "foundation/Facilities.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject_Ship.h"
#include "interface/CombatAnnounce.h"
#include "interface/CombatGround.h"
#include "interface/CombatStrategic.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/DlgMessageBox.h"
#include "interface/DlgPlayerSignIn.h"
#include "interface/DlgSimpleInput.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/MainCommands.h"
#include "interface/MainWindowClicks.h"
#include "interface/MainWindowTestSupport.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/OrqListVariants.h"
#include "interface/ProgramMain.h"
#include "interface/ReportOverlay.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/TacticalCommands.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "reports/DlgLog.h"
#include "setup/DlgPickEmpire.h"
#include "source_music/DSMixer.h"

namespace Player_Road {

using namespace Setup_Test;
using namespace Main_Window_Clicks;

inline constexpr const char* Design_Name = "Pathfinder";

// A press on row Row of a dialog's button column.
inline void Press_Column_Row(TDlg_Base_Main& Dialog, int32_t Row) {
  TOrqTextButtons& Buttons = Dialog.Get_Buttons();
  const int32_t Y = (Row - 1) * Buttons.ButtonPixelHeight + Buttons.ButtonPixelHeight / 2;
  Ui_Test::Press(&Buttons, 20, Y);
  Ui_Test::Release(&Buttons, 20, Y);
}

// While it lives, the combats met on a road's way are left to the
// computer: an announcement is read and closed, and a strategic combat
// window, in space or on the ground, is begun and closed at its end.
class TCombat_Answerer {
public:
  TCombat_Answerer() {
    QObject::connect(&Poll, &QTimer::timeout, [this] {
      if (Busy) return;  // the combat pumps messages while it is fought
      if (TDlg_Select_Combat_Type* Announced = Ui_Test::Showing<TDlg_Select_Combat_Type>()) {
        ++Announcements;
        Announced->close();
      } else if (TDlg_Strategic_Combat* Space = Ui_Test::Showing<TDlg_Strategic_Combat>()) {
        Fight(*Space);
      } else if (TDlg_Ground_Combat_Strategic* Ground = Ui_Test::Showing<TDlg_Ground_Combat_Strategic>()) {
        Fight(*Ground);
      }
    });
    Poll.start(5);
  }
  TCombat_Answerer(const TCombat_Answerer&) = delete;
  TCombat_Answerer& operator=(const TCombat_Answerer&) = delete;

  int32_t Announcements = 0;
  int32_t Fought = 0;

private:
  void Fight(TDlg_Base_Main& Window) {
    Busy = true;
    ++Fought;
    Press_Column_Row(Window, 13);                           // "Begin", or "Strategic" where the type is offered
    if (Window.isVisible()) Press_Column_Row(Window, 14);  // "Close", the combat over
    Busy = false;
  }

  bool Busy = false;
  QTimer Poll;
};

// A click on display row Row (from 0) of a pick list.
inline void Pick_Row(TDlg_Base_Selection_List& Picker, int32_t Row) {
  const int32_t Height = Picker.Get_List().Get_Row_Height();
  Picker.Get_List().Set_Top_Row(0);
  Picker.List_Mouse_Down(TMouse_Button::Left, 20, Row * Height + Height / 2);
}

// A press on the arrow of a combo box, which opens its picker.
inline void Open_Box(TOrqComboBox& Box) {
  Ui_Test::Press(&Box, Box.width() - 5, 5);
  Ui_Test::Release(&Box, Box.width() - 5, 5);
}

// A click on the component's cell of the editor's panel, scrolled to it.
inline void Click_Component(TDlg_Design_Add& Editor, uint16_t Component) {
  const int32_t Index = Editor.Get_Available().Index_Of(Component);
  ASSERT_GT(Index, 0) << Ship_Components[Component].Name << " not offered";
  while (Index < Editor.Get_First_Shown()) Editor.Scroll_Available(true, false);
  while (Index >= Editor.Get_First_Shown() + 9) Editor.Scroll_Available(false, true);
  const int32_t K = Index - Editor.Get_First_Shown();
  TOrqBitmapGridPanel& Panel = Editor.Get_Available_Panel();
  Ui_Test::Press(&Panel, 16 + (K / 3) * Panel.ButtonPixelWidth + Panel.ButtonPixelWidth / 2,
                 (K % 3) * Panel.ButtonPixelHeight + Panel.ButtonPixelHeight / 2);
}

// The first component offered that passes Test, else 0.
template <typename T>
inline uint16_t Offered(const TDlg_Design_Add& Editor, T Test) {
  for (int32_t N = 1; N <= Editor.Get_Available().Count(); ++N)
    if (Test(Ship_Components[Editor.Get_Available().Get(N)])) return Editor.Get_Available().Get(N);
  return 0;
}

// The editor's road: the parts wanted are bridge, life support, crew,
// two engines, armour and a weapon; the smallest hull of the size picker
// that holds them, a design type from its picker, a typed name, the parts
// clicked from the panel; Create Design.
inline void Design_Ship(TDlg_Design_Add& Editor, std::vector<std::string>& Warnings_Left,
                        const std::string& Name = Design_Name) {
  const auto With_Ability = [](int32_t Ability) {
    return [Ability](const TShip_Component& C) { return C.Abilities.Has_Ability(Ability); };
  };
  const uint16_t Engine = Offered(Editor, With_Ability(54));
  const uint16_t Parts[] = {
      Offered(Editor, With_Ability(55)),  // bridge
      Offered(Editor, With_Ability(57)),  // life support
      Offered(Editor, With_Ability(58)),  // crew quarters
      Engine,
      Engine,
      Offered(Editor, [](const TShip_Component& C) { return C.General_Group == "Armor"; }),
      Offered(Editor, [](const TShip_Component& C) { return C.Weapon_Type != 0; }),
  };
  int32_t Tonnage = 0;
  for (const uint16_t Part : Parts) {
    ASSERT_NE(Part, 0) << "a part the design needs is not offered";
    Tonnage += Ship_Components[Part].Get_Tonnage(0);
  }
  Ui_Test::When_Showing<TDlg_Vehicle_Size_Select>([Tonnage](TDlg_Vehicle_Size_Select* Picker) {
    int32_t Row = -1;
    for (int32_t N = 1; N <= Picker->Get_Items().Count(); ++N) {
      const int32_t Hull_Tonnage = Vehicle_Sizes[Picker->Get_Items().Get(N)].Tonnage;
      if (Hull_Tonnage >= Tonnage &&
          (Row < 0 || Hull_Tonnage < Vehicle_Sizes[Picker->Get_Items().Get(Row + 1)].Tonnage))
        Row = N - 1;
    }
    Pick_Row(*Picker, std::max(Row, 0));
  });
  Open_Box(Editor.Get_Size_Box());
  ASSERT_NE(Editor.Get_Size_Box().Get_Text(), "Vehicle Size");
  Ui_Test::When_Showing<TDlg_Vehicle_Design_Type_Select>(
      [](TDlg_Vehicle_Design_Type_Select* Picker) { Pick_Row(*Picker, 0); });
  Open_Box(Editor.Get_Type_Box());
  ASSERT_NE(Editor.Get_Type_Box().Get_Text(), "Design Type");
  Type_Keys(Editor.Get_Name_Box().Edit_Box()->Edit(), Name);
  for (const uint16_t Part : Parts) Click_Component(Editor, Part);
  Warnings_Left = Editor.Get_Warnings_List().Text_Lines;
  Press_Column_Row(Editor, TDlg_Design_Add::Id_Create_Design);
  if (!Editor.Get_Created()) Press_Column_Row(Editor, TDlg_Design_Add::Id_Cancel);  // the test fails, not hangs
}

inline const TVehicle_Design* Design_Named(uint8_t Owner, const std::string& Name) {
  for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N) {
    const TVehicle_Design* Design = Vehicle_Designs.Get_Design(N);
    if (Design && Design->Get_Owner() == Owner && Design->Get_Name() == Name) return Design;
  }
  return nullptr;
}

// The ships of the design beside the object.
inline std::vector<uint16_t> Ships_At(const TSpace_Object& Place, uint16_t Design) {
  std::vector<uint16_t> Ids;
  for (const TSpace_Object* X : Space_Object_List().Objects())
    if (!X->Is_Unused() && X->Is_Ship() && X->Get_Design_Id() == Design && X->System == Place.System &&
        X->Sector == Place.Sector)
      Ids.push_back(X->Id);
  return Ids;
}

inline int32_t Cost_Of(const TFacility& Facility) {
  return Facility.Cost.Get_Amount(1) + Facility.Cost.Get_Amount(2) + Facility.Cost.Get_Amount(3);
}

class TQuick_Start_Game : public ::testing::Test {
protected:
  void SetUp() override {
    TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });  // silent
    Link_Program_Folder(Folder);
    Folder.Make_Folder("savegame");
    Saved_Store = Get_Settings_Store_Folder();
    Set_Settings_Store_Folder(Folder.Path() + "store");
  }
  void TearDown() override {
    TDSMixer::Set_Device_Opener(nullptr);
    Set_Settings_Store_Folder(Saved_Store);
    Set_Program_Arguments(std::vector<std::string>{"orq_ui_tests"});
    Set_Screen_Size(1024, 768);
    Reset_Interface_Hooks();
    Clear_World();
    Path_Settings.reset();
    Game_Settings.reset();
  }

  // The log that opens by itself at the start of each turn is read and closed.
  Ui_Test::TClose_Showing<TDlg_Log> Read_Logs{[this](TDlg_Log&) { ++Logs_Read; }};
  int32_t Logs_Read = 0;

  // `orq` from its start menu's "Quick Start" with the first empire
  // offered; Look sees the game shown. True when it ran.
  bool Play_Quick_Start(const std::function<void(TFrm_Tactical&)>& Look) {
    return Main_Window_Clicks::Play_Quick_Start(Folder.Path(), Look);
  }


  TScoped_Interface_Hooks Saved_Hooks;
  TScoped_Start_Up_Links Saved_Start_Up;
  TTemp_Folder Folder;
  std::string Saved_Store;
};

}  // namespace Player_Road
