#pragma once
// The report overlay: the one report form the main window keeps in its side
// panel (planet, ship, fleet, system ...), swapped when the selection
// changes. A form of the same kind is reused and only reloaded; a change of
// kind creates the new form before the old one goes, so the panel never
// shows an empty rectangle. Its object is the order dispatcher's subject.
// Each panel passes its object's command enables to the main window when
// it is loaded and refreshed.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Forms.h"

class QWidget;
class TCanvas;
class TSpace_Object;
class TFleet;

// Report kinds.
enum : uint8_t {
  Report_None = 0,
  Report_Planet = 1,
  Report_WarpPoint = 2,
  Report_Star = 3,
  Report_Ship = 4,
  Report_Storm = 5,
  Report_Fleet = 6,
  Report_System = 7,
  Report_Minefield = 8,
  Report_SatelliteGroup = 9,
  Report_FighterGroup = 10,
  Report_DroneGroup = 11,
};

void Reset_Object_Overlay();
// True when a report is shown; false for a missing object, a kind without
// report (comets) or while another is being shown.
bool Show_Object_Overlay(uint16_t Id);
// The current system's report (an empty sector).
bool Show_System_Overlay();
void Show_Report_Overlay(QWidget* Owner, uint16_t Id, uint8_t Kind, bool Several);
void Refresh_Object_Report_Panel();
void Refresh_Object_Report_Orders();
void Close_Object_Overlay();
uint16_t Get_Overlay_Object_Id();
void Set_Overlay_Object_Id(uint16_t Id);
uint8_t Get_Overlay_Kind();
TForm* Get_Overlay_Form();
// Scrolls the fleet report.
void Overlay_Mouse_Wheel(int32_t Wheel_Delta);
// The object in the registry's cell when it is in use; none otherwise.
TSpace_Object* Live_Space_Object(uint16_t Id);
// The active fleet of Player the object belongs to; none for another
// owner's object or one outside a fleet.
TFleet* Own_Active_Fleet(const TSpace_Object& Object, uint8_t Player);
// The report kind an object gets for Viewer; 0 without report.
uint8_t Report_Kind_Of(const TSpace_Object& Object, uint8_t Viewer);
