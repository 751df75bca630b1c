/*
 * Runs one pick list for many kinds of things, chosen by a mode number. Select_Anything creates
 * the dialog, and Setup stores the mode and its arguments, takes title, caption and row height
 * from a table, and loads the ids. Those ids mean different things by mode: an object, an empire,
 * a table entry or a position inside an object, so Row_Text, Draw_Item_Column and Item_Right_Click
 * each switch on the mode to interpret them. A click closes the dialog and the selected id is
 * returned. The short launchers and the interface hooks all end in Select_Anything.
 */
#include "dialogs/DlgSelectAnything.h"

#include <array>
#include <memory>

#include "combat/CombatStrategies.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/FacilityStorageList.h"
#include "empires/SelectionCandidates.h"
#include "foundation/Facilities.h"
#include "foundation/Formations.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PlanetSizes.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"

namespace {

// The fixed appearance of one mode. The table below is indexed by mode number, so its rows must
// stay in the order of the mode constants, and a new mode needs its row at the matching place.
struct TMode_Look {
  const char* Title;
  const char* Caption;
  int32_t Row_Height;
};

// Mode 0 first.
constexpr std::array<TMode_Look, Select_Mode_Count + 1> Mode_Looks = {{
    {"", "", 17},
    {"Select Empire", "Empire", 36},
    {"Select Ship", "Ship", 36},
    {"Select Ship", "Ship", 36},
    {"Select Planet", "Planet", 36},
    {"Select Planet", "Planet", 36},
    {"Select Technology", "Technology", 17},
    {"Select Resource", "Resource Type", 17},
    {"Select System", "System", 17},
    {"Select Treaty", "Treaties", 17},
    {"Select Planet", "Planet", 36},
    {"Select Cargo Type", "Cargo Types", 17},
    {"Select Waypoint", "Waypoints", 17},
    {"Select Vehicle Owner", "Combat Simulator Players", 20},
    {"Select Vehicle", "Combat Simulator Vehicles", 36},
    {"Select Cargo Type", "Cargo Types", 17},
    {"Select Cargo Type", "Cargo Types", 17},
    {"Select Movement Strategy", "Movement Strategy", 17},
    {"Select Targeting Priority ", "Targeting Priority", 17},
    {"Select Formation", "Formation", 17},
    {"Select Strategy", "Strategy", 17},
    {"Select Component", "Component", 36},
    {"Select Facility", "Facility", 36},
    {"Select Combat Group", "Combat Group", 16},
    {"Select Stellar Construction", "Construction Name", 17},
    {"Select Player", "Empire", 36},
    {"Select Player", "Player", 36},
}};

// A mode below 0 or above Select_Mode_Count falls back to entry 0, with blank texts and a row
// height of 17, so the table is not read out of bounds.
const TMode_Look& Look_Of(int32_t Mode) {
  return Mode_Looks[static_cast<size_t>(Mode >= 0 && Mode <= Select_Mode_Count ? Mode : 0)];
}

// Modes whose row ids are space object ids. They are drawn with the object's picture, and a new
// mode listing objects must be added here as well as in Row_Text and Item_Right_Click.
bool Shows_Objects(int32_t Mode) {
  return Mode == Select_Mode_Own_Ship || Mode == Select_Mode_Seen_Ship || Mode == Select_Mode_Own_Planet ||
         Mode == Select_Mode_Seen_Planet || Mode == Select_Mode_Known_Planet;
}

// Modes whose row ids are empire ids and whose rows start with the empire's flag.
bool Shows_Flags(int32_t Mode) { return Mode == Select_Mode_Empire || Mode == Select_Mode_Game_Empire; }

// The component or facility id held at position Position of object Id; 0
// when there is none.
uint16_t Component_At(uint16_t Id, int32_t Position) {
  // Positions count from 1. The check keeps a position beyond the object's component count from
  // being looked up, and 0 tells callers there is nothing to show.
  const TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  if (!Object || Position < 1 || Position > Object->Get_Component_Count()) return 0;
  return static_cast<uint16_t>(Object->Get_Component_Id(Position));
}

// The position is that of an entry in the facility list, not of a single facility, so an entry
// holding several facilities counts as one position.
uint16_t Facility_At(uint16_t Id, int32_t Position) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  const TFacility_Storage_List* Facilities = Object ? Object->Get_Facilities() : nullptr;
  const TFacility_Storage* Entry = Facilities ? Facilities->Get_Item(Position) : nullptr;
  return Entry ? Entry->Get_Facility_Id() : 0;
}

// An id without an empire gives an empty name rather than an error, so the row is simply drawn
// without text.
std::string Empire_Name(uint16_t Id) {
  const TEmpire* Empire = Empires().Get(Id);
  return Empire ? Empire->Get_Name() : std::string();
}

}  // namespace

TDlg_Select_Anything::TDlg_Select_Anything(QWidget* Owner) : TDlg_Base_Pick_List(Owner) { Create_Dialog(); }

// In targeting priority mode the Empire argument carries the priority level, not an empire. Level
// 2 gives "Select Targeting Priority 2"; the table text ends in a space for this reason, and
// to_string prints the byte as a number rather than a character.
std::string TDlg_Select_Anything::Mode_Title(int32_t Mode, uint8_t Empire) {
  const std::string Title = Look_Of(Mode).Title;
  return Mode == Select_Mode_Targeting_Priority ? Title + std::to_string(Empire) : Title;
}

std::string TDlg_Select_Anything::Mode_Caption(int32_t Mode) { return Look_Of(Mode).Caption; }

int32_t TDlg_Select_Anything::Mode_Row_Height(int32_t Mode) { return Look_Of(Mode).Row_Height; }

// The fields must be stored first, because the title, the column caption, the row height and the
// loading all read them. Calling it again with another mode replaces the whole content.
void TDlg_Select_Anything::Setup(int32_t New_Mode, uint8_t New_Empire, uint8_t New_Second_Empire, bool New_Any,
                                 int32_t New_Parameter) {
  Mode = New_Mode;
  Empire = New_Empire;
  Second_Empire = New_Second_Empire;
  Any = New_Any;
  Parameter = New_Parameter;
  Set_Title(Mode_Title(Mode, Empire));
  Setup_Columns();
  List->Set_Row_Height(Get_Row_Height());
  Load_Items();
}

// Rebuilds the ids from the stored mode and arguments. Clearing comes first, so mode none or an
// unknown mode does not keep rows of an earlier load.
void TDlg_Select_Anything::Load_Items() {
  Items.Clear();
  if (Mode != Select_Mode_None) {
    // Parameter holds an object id only in the component and facility modes. The construction mode
    // passes the full 32-bit Parameter on instead, since there it is an ability value.
    const uint16_t Object_Id = static_cast<uint16_t>(Parameter);
    switch (Mode) {
      case Select_Mode_Empire: List_Known_Empires(Items, Empire, Second_Empire); break;
      case Select_Mode_Own_Ship: List_Own_Ships(Items, Empire); break;
      case Select_Mode_Seen_Ship: List_Seen_Ships(Items, Empire, Second_Empire, true); break;
      case Select_Mode_Own_Planet: List_Own_Planets(Items, Empire); break;
      case Select_Mode_Seen_Planet: List_Seen_Planets(Items, Empire, Second_Empire, true); break;
      case Select_Mode_Technology: List_Technologies(Items, Empire, true); break;
      case Select_Mode_Resource: List_Resource_Types(Items); break;
      case Select_Mode_System: List_Systems(Items, Empire, true); break;
      case Select_Mode_Treaty: List_Treaty_Types(Items); break;
      case Select_Mode_Known_Planet: List_Known_Planets(Items, Empire); break;
      case Select_Mode_Cargo_Type: List_Cargo_Types(Items); break;
      case Select_Mode_Waypoint: List_Waypoints(Items, Empire); break;
      case Select_Mode_Simulator_Race: List_Simulator_Races(Items); break;
      case Select_Mode_Simulator_Design: List_Simulator_Designs(Items, Empire, false); break;
      case Select_Mode_Unit_Type: List_Unit_Cargo_Types(Items); break;
      case Select_Mode_Unit_Type_No_Mines: List_Unit_Cargo_Types_No_Mines(Items); break;
      case Select_Mode_Movement_Strategy: List_Movement_Strategies(Items); break;
      // Empire is not passed on here: the level it carries affects only the title, and the list is
      // the same for each level.
      case Select_Mode_Targeting_Priority: List_Targeting_Priorities(Items); break;
      case Select_Mode_Formation: List_Formations(Items); break;
      case Select_Mode_Strategy: List_Strategies(Items, Empire); break;
      case Select_Mode_Component: List_Usable_Components(Items, Object_Id); break;
      case Select_Mode_Facility: List_Usable_Facilities(Items, Object_Id); break;
      case Select_Mode_Combat_Group: List_Combat_Groups(Items); break;
      case Select_Mode_Construction: List_Constructions(Items, Parameter); break;
      case Select_Mode_Game_Empire: List_All_Empires(Items); break;
      case Select_Mode_Player: List_Players(Items); break;
      default: break;
    }
    // Inserted after the mode's list has been filled, so the choice for any stands in row 1 and
    // the real ids move down by one. Mode none gets no such row.
    if (Any) Items.Insert(1, Any_Id);
  }
  Refresh_List();
}

// The single column is 1000 wide and its caption names the kind of thing listed. Header clicks are
// off, so the order stays as loaded.
void TDlg_Select_Anything::Setup_Columns() {
  Header->CanBeClicked = false;
  Header->Set_Column(1, 1, Mode_Caption(Mode), 1000, 0);
}

// Turns a row id into its text by mode. Lookups that find nothing give an empty string, so an id
// that no longer resolves does not break the drawing.
std::string TDlg_Select_Anything::Row_Text(uint16_t Id) const {
  // Tested before the mode switch because Any_Id is a marker, not the id of a real thing, and must
  // not reach the lookups below.
  if (Id == Any_Id) {
    switch (Mode) {
      case Select_Mode_Empire: return "Any Empire";
      case Select_Mode_Own_Ship:
      case Select_Mode_Seen_Ship: return "Any Ship";
      case Select_Mode_Own_Planet:
      case Select_Mode_Seen_Planet: return "Any Planet";
      case Select_Mode_Technology: return "Any Technology";
      case Select_Mode_Resource: return "Any Resource";
      case Select_Mode_System: return "Any System";
      default: return "";
    }
  }
  switch (Mode) {
    case Select_Mode_Empire:
    case Select_Mode_Game_Empire: return Empire_Name(Id);
    case Select_Mode_Own_Ship:
    case Select_Mode_Seen_Ship:
    case Select_Mode_Own_Planet:
    case Select_Mode_Seen_Planet:
    case Select_Mode_Known_Planet: {
      const TSpace_Object* Object = Space_Object_List().Get_Object(Id);
      return Object ? Object->Get_Name() : std::string();
    }
    case Select_Mode_Technology: {
      const TTech_Area* Area = Tech_Areas.Find(Id);
      return Area ? Area->Name : std::string();
    }
    case Select_Mode_Resource: return Resource_Type_Name(Id);
    case Select_Mode_System: return System_List().Get_System_Name(Id);
    case Select_Mode_Treaty: return Get_Treaty_Name(Id);
    case Select_Mode_Cargo_Type:
    case Select_Mode_Unit_Type:
    case Select_Mode_Unit_Type_No_Mines: return Cargo_Type_Name(Id);
    case Select_Mode_Waypoint: {
      const TEmpire* Own = Empires().Get(Empire);
      // Waypoint ids run from 1 to Waypoint_Count; others are turned away before the empire is
      // asked.
      if (!Own || Id < 1 || Id > Waypoint_Count) return "";
      std::string Name;
      uint8_t System = 0, Sector = 0;
      // Get_Waypoint fills the three variables. Waypoint 3 named Rally in a system named Sol reads
      // "3 - Rally (Sol)"; the sector is fetched but not shown.
      Own->Get_Waypoint(Id, Name, System, Sector);
      return std::to_string(Id) + " - " + Name + " (" + System_List().Get_System_Name(System) + ")";
    }
    case Select_Mode_Simulator_Race: return "Race " + std::to_string(Id);
    case Select_Mode_Simulator_Design: {
      const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Id);
      return Design ? Design->Get_Name() : std::string();
    }
    case Select_Mode_Movement_Strategy: return Movement_Strategy_Name(Id);
    case Select_Mode_Targeting_Priority: return Firing_Order_Name(Id);
    case Select_Mode_Formation: {
      const TFormation* Formation = Formations.Find(Id);
      return Formation ? Formation->Name : std::string();
    }
    case Select_Mode_Strategy: {
      const TEmpire* Own = Empires().Get(Empire);
      // The strategies belong to the empire given to Setup, so the id has a meaning only together
      // with that empire.
      const TStratagem* Strategy = Own && Own->Stratagems ? Own->Stratagems->Get(Id) : nullptr;
      return Strategy ? Strategy->Get_Name() : std::string();
    }
    case Select_Mode_Component: {
      // Id is a position inside the object held in Parameter, so two lookups are needed: position
      // to component id, then id to component type. Two equal components thus stay separate
      // choices.
      const TShip_Component* Component = Ship_Components.Find(Component_At(static_cast<uint16_t>(Parameter), Id));
      return Component ? Component->Name : std::string();
    }
    case Select_Mode_Facility: {
      // As with components, Id is a position, here in the planet's facility list, and is first
      // turned into a facility type id.
      const TFacility* Facility = Facility_Types.Find(Facility_At(static_cast<uint16_t>(Parameter), Id));
      return Facility ? Facility->Name : std::string();
    }
    case Select_Mode_Combat_Group: return std::to_string(Id);
    case Select_Mode_Construction: {
      const TPlanet_Size* Size = Planet_Sizes.Find(Id);
      return Size ? Size->Name : std::string();
    }
    case Select_Mode_Player: {
      // Player ids count from 1 while the vector counts from 0: with four names, ids 1 to 4 map to
      // indexes 0 to 3. Refusing id 0 first keeps the subtraction from wrapping round.
      if (!Game_Settings || Id < 1 || Id > Game_Settings->Session_Player_Names.size()) return "";
      return Game_Settings->Session_Player_Names[Id - 1U];
    }
    default: return "";
  }
}

// Draws the picture and text that fit the mode. The text offsets leave room for the picture: 30
// past a flag or group number, 40 past an object or design, 44 past a component or facility, 4
// where there is no picture.
void TDlg_Select_Anything::Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X, bool) {
  if (Column_Id != 1) return;
  TCanvas& C = Row_Bitmap.Canvas();
  const uint16_t Id = Items.Get(Row);
  const std::string Text = Row_Text(Id);
  // The row for any has no picture, so it is handled before the mode branches try to look its id
  // up.
  if (Id == Any_Id) {
    C.Text_Out(X + 4, 0, Text);
    return;
  }
  if (Shows_Flags(Mode)) {
    if (const TEmpire* Shown = Empires().Get(Id)) Shown->Draw_Flag(&C, X, 0, true);
    C.Text_Out(X + 30, 0, Text);
  } else if (Shows_Objects(Mode)) {
    // Empire is handed to the drawing as well, so in the ship and planet modes it must be the
    // empire for whose view the list was made.
    if (TSpace_Object* Object = Space_Object_List().Get_Object(Id)) Object->Draw(&C, X, 0, true, 0, false, Empire, false);
    C.Text_Out(X + 40, 0, Text);
  } else if (Mode == Select_Mode_Simulator_Race) {
    Draw_Group_Number(C, X, 0, static_cast<uint8_t>(Id), true);
    C.Text_Out(X + 30, 0, Text);
  } else if (Mode == Select_Mode_Simulator_Design) {
    if (const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Id)) Design->Draw_Picture(&C, X, 0, 0, true);
    C.Text_Out(X + 40, 0, Text);
  } else if (Mode == Select_Mode_Component) {
    // Picture and name are drawn together or not at all: if the position no longer holds a
    // component, the row stays blank.
    if (const TShip_Component* Component = Ship_Components.Find(Component_At(static_cast<uint16_t>(Parameter), Id))) {
      Component->Draw_Picture(&C, X + 4, 0, true, false, false, 0);
      C.Text_Out(X + 44, 8, Text);
    }
  } else if (Mode == Select_Mode_Facility) {
    if (const TFacility* Facility = Facility_Types.Find(Facility_At(static_cast<uint16_t>(Parameter), Id))) {
      Facility->Draw_Picture(&C, X + 4, 0, true);
      C.Text_Out(X + 44, 8, Text);
    }
  } else if (Mode == Select_Mode_Combat_Group) {
    // The badge itself shows the number, so the text from Row_Text is not drawn in this mode.
    Draw_Number_Badge(C, X + 4, 0, static_cast<uint8_t>(Id), true);
  } else {
    C.Text_Out(X + 4, 0, Text);
  }
}

// One click is the whole choice. Closing ends the modal loop, and Select_Anything then reads the
// selected id.
void TDlg_Select_Anything::Item_Click(int32_t) { close(); }

// Opens the report that fits the mode without closing the dialog, so the player can look before
// choosing. Modes not listed in the switch have no report and ignore the click.
void TDlg_Select_Anything::Item_Right_Click(int32_t Row) {
  const uint16_t Id = Items.Get(Row);
  if (Id == Any_Id) return;
  switch (Mode) {
    case Select_Mode_Empire: Launch::Show_Race_Report(this, static_cast<uint8_t>(Id), Current_Player); break;
    case Select_Mode_Own_Ship:
    case Select_Mode_Seen_Ship:
    case Select_Mode_Own_Planet:
    case Select_Mode_Seen_Planet:
    case Select_Mode_Known_Planet:
      if (TSpace_Object* Object = Space_Object_List().Get_Object(Id)) Launch::Show_Object_Report(this, *Object, true, 0, 0, 0);
      break;
    case Select_Mode_Technology: Launch::Show_Tech_Area_Report(this, Id, 0); break;
    case Select_Mode_System: Launch::Show_System_Report(this, static_cast<uint8_t>(Id)); break;
    case Select_Mode_Treaty: Launch::Show_Treaty_Report(this, Id); break;
    case Select_Mode_Formation: Launch::Show_Formation_Report(this, Id); break;
    case Select_Mode_Component:
      // The report wants a component type, so the position is resolved first; 0 means nothing is
      // there and no report opens.
      if (const uint16_t Component = Component_At(static_cast<uint16_t>(Parameter), Id))
        Launch::Show_Component_Report(this, Component, 0);
      break;
    case Select_Mode_Facility:
      // Same step for facilities: from list position to facility type id, with 0 opening nothing.
      if (const uint16_t Facility = Facility_At(static_cast<uint16_t>(Parameter), Id))
        Launch::Show_Facility_Report(this, Facility);
      break;
    default: break;
  }
}

// --- entry functions ---------------------------------------------------------------------

namespace Launch {

int32_t Select_Anything(QWidget* Owner, int32_t Mode, uint8_t Empire, uint8_t Second_Empire, bool Any,
                        int32_t Parameter) {
  // Freed on every way out, also when the dialog raises.
  std::unique_ptr<TDlg_Select_Anything> Dialog(new TDlg_Select_Anything(Owner));
  // Setup has to come before Show_Modal, since the constructor leaves the dialog without a mode or
  // rows. The result is read before the dialog is freed.
  Dialog->Setup(Mode, Empire, Second_Empire, Any, Parameter);
  Dialog->Show_Modal();
  return Dialog->Get_Selected_Id();
}

// This and the launchers below fix the mode and give 0 or false for arguments their mode does not
// use. Excluded travels as the second empire.
int32_t Select_Empire(QWidget* Owner, uint8_t Empire, uint8_t Excluded, bool Any) {
  return Select_Anything(Owner, Select_Mode_Empire, Empire, Excluded, Any, 0);
}
// Uses the mode for seen ships: Viewer becomes the empire whose view counts, and Ship_Owner the
// second empire.
int32_t Select_Ship(QWidget* Owner, uint8_t Viewer, uint8_t Ship_Owner, bool Any) {
  return Select_Anything(Owner, Select_Mode_Seen_Ship, Viewer, Ship_Owner, Any, 0);
}
int32_t Select_Own_Planet(QWidget* Owner, uint8_t Empire, bool Any) {
  return Select_Anything(Owner, Select_Mode_Own_Planet, Empire, 0, Any, 0);
}
int32_t Select_Seen_Planet(QWidget* Owner, uint8_t Viewer, uint8_t Planet_Owner, bool Any) {
  return Select_Anything(Owner, Select_Mode_Seen_Planet, Viewer, Planet_Owner, Any, 0);
}
int32_t Select_Technology(QWidget* Owner, uint8_t Empire, bool Any) {
  return Select_Anything(Owner, Select_Mode_Technology, Empire, 0, Any, 0);
}
int32_t Select_Resource_Type(QWidget* Owner, bool Any) {
  return Select_Anything(Owner, Select_Mode_Resource, 0, 0, Any, 0);
}
int32_t Select_System(QWidget* Owner, uint8_t Empire, bool Any) {
  return Select_Anything(Owner, Select_Mode_System, Empire, 0, Any, 0);
}
int32_t Select_Treaty(QWidget* Owner) { return Select_Anything(Owner, Select_Mode_Treaty, 0, 0, false, 0); }
int32_t Select_Known_Planet(QWidget* Owner, uint8_t Empire, bool Any) {
  return Select_Anything(Owner, Select_Mode_Known_Planet, Empire, 0, Any, 0);
}
int32_t Select_Cargo_Type(QWidget* Owner) { return Select_Anything(Owner, Select_Mode_Cargo_Type, 0, 0, false, 0); }
int32_t Select_Waypoint(QWidget* Owner, uint8_t Empire) {
  return Select_Anything(Owner, Select_Mode_Waypoint, Empire, 0, false, 0);
}
int32_t Select_Unit_Type(QWidget* Owner) { return Select_Anything(Owner, Select_Mode_Unit_Type, 0, 0, false, 0); }
int32_t Select_Unit_Type_No_Mines(QWidget* Owner) {
  return Select_Anything(Owner, Select_Mode_Unit_Type_No_Mines, 0, 0, false, 0);
}
int32_t Select_Movement_Strategy(QWidget* Owner) {
  return Select_Anything(Owner, Select_Mode_Movement_Strategy, 0, 0, false, 0);
}
// Level travels in the Empire argument and ends up as the number in the title.
int32_t Select_Targeting_Priority(QWidget* Owner, uint8_t Level) {
  return Select_Anything(Owner, Select_Mode_Targeting_Priority, Level, 0, false, 0);
}
int32_t Select_Formation(QWidget* Owner) { return Select_Anything(Owner, Select_Mode_Formation, 0, 0, false, 0); }
int32_t Select_Strategy(QWidget* Owner, uint8_t Empire) {
  return Select_Anything(Owner, Select_Mode_Strategy, Empire, 0, false, 0);
}
// The result is a position in the object's components, not a component type id, so the caller must
// look it up in the same object.
int32_t Select_Component(QWidget* Owner, uint16_t Object_Id) {
  return Select_Anything(Owner, Select_Mode_Component, 0, 0, false, Object_Id);
}
// Likewise returns a position in the planet's facility list, which stays meaningful only while
// that list is unchanged.
int32_t Select_Facility(QWidget* Owner, uint16_t Planet_Id) {
  return Select_Anything(Owner, Select_Mode_Facility, 0, 0, false, Planet_Id);
}
int32_t Select_Combat_Group(QWidget* Owner) {
  return Select_Anything(Owner, Select_Mode_Combat_Group, 0, 0, false, 0);
}
// Ability_Value goes through Parameter and decides which constructions are listed; the result is
// an id in Planet_Sizes.
int32_t Select_Construction_Name(QWidget* Owner, int32_t Ability_Value) {
  return Select_Anything(Owner, Select_Mode_Construction, 0, 0, false, Ability_Value);
}
int32_t Select_Game_Empire(QWidget* Owner) { return Select_Anything(Owner, Select_Mode_Game_Empire, 0, 0, false, 0); }
int32_t Select_Player(QWidget* Owner) { return Select_Anything(Owner, Select_Mode_Player, 0, 0, false, 0); }

// Lets code that knows only the hook table open these dialogs. Each hook drops the control it is
// given and passes a null owner, and the lambdas capture nothing, so they depend on no object's
// lifetime. It must run before the first use of these hooks.
void Install_Select_Anything_Hooks() {
  TInterface_Hooks& Hooks = Interface_Hooks();
  Hooks.Select_Treaty = [](TControl*) { return Select_Treaty(nullptr); };
  Hooks.Select_System = [](TControl*, uint8_t Player, bool Any) { return Select_System(nullptr, Player, Any); };
  Hooks.Select_Seen_Planet = [](TControl*, uint8_t Viewer, uint8_t Planet_Owner, bool Any) {
    return Select_Seen_Planet(nullptr, Viewer, Planet_Owner, Any);
  };
  Hooks.Select_Empire = [](TControl*, uint8_t Player, uint8_t Excluded, bool Any) {
    return Select_Empire(nullptr, Player, Excluded, Any);
  };
  Hooks.Select_Known_Planet = [](TControl*, uint8_t Player, bool Any) {
    return Select_Known_Planet(nullptr, Player, Any);
  };
  Hooks.Select_Own_Planet = [](TControl*, uint8_t Player, bool Any) { return Select_Own_Planet(nullptr, Player, Any); };
}

}  // namespace Launch
