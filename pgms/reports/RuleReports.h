#pragma once
// The detail reports of rule items, drawn onto any canvas inside a
// rectangle: components, facilities, vehicle sizes, tech areas,
// intelligence projects, treaties, formations and weapon mounts, and the
// two ability lists they share. The pop-up report, the help browser and the
// event log draw through them. Nothing is kept between calls.
//
// Items are given by their 1-based rule-table number (treaties by kind
// 1..11); callers pass valid numbers. Mode 0 draws; mode 1 only measures
// (nothing is drawn) so a window can size itself first: a measured height
// is never smaller than the drawn one. Each routine gives the y just below
// its last line, unless said otherwise.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Canvas.h"

class TAbilities_Base;

enum : int32_t {
  Report_Mode_Draw = 0,
  Report_Mode_Measure = 1,
};

// Mount 0: none.
int32_t Draw_Component_Report(TCanvas& Canvas, const TRect& R, int32_t Component, int32_t Mode, uint8_t Mount);
int32_t Draw_Facility_Report(TCanvas& Canvas, const TRect& R, int32_t Facility, int32_t Mode);
int32_t Draw_Vehicle_Size_Report(TCanvas& Canvas, const TRect& R, int32_t Vehicle_Size, int32_t Mode);
// With Show_Results, the items the area's next level would bring to the
// current player.
int32_t Draw_Tech_Area_Report(TCanvas& Canvas, const TRect& R, int32_t Tech_Area, int32_t Mode, bool Show_Results);
int32_t Draw_Intel_Project_Report(TCanvas& Canvas, const TRect& R, int32_t Project, int32_t Mode);
int32_t Draw_Treaty_Report(TCanvas& Canvas, const TRect& R, int32_t Treaty_Kind, int32_t Mode);
// Gives 80 + the grid's side + the description's height.
int32_t Draw_Formation_Report(TCanvas& Canvas, const TRect& R, int32_t Formation, int32_t Mode);
int32_t Draw_Weapon_Mount_Report(TCanvas& Canvas, const TRect& R, int32_t Mount, int32_t Mode);

// One line per ability with a description; "None" for none when asked.
// Give the height used (0 for a null list).
int32_t Draw_Abilities(TCanvas& Canvas, const TRect& R, const TAbilities_Base* Abilities, bool Show_None,
                       int32_t Mode);
// As Draw_Abilities over a component's abilities, with its shield points
// (for the mount) worked into the texts.
int32_t Draw_Component_Abilities(TCanvas& Canvas, const TRect& R, int32_t Component, uint8_t Mount, bool Show_None,
                                 int32_t Mode);
// A heading and the names joined with ", " below it; an empty list gives Y
// unchanged. Gives the new y.
int32_t Draw_Expected_Results(TCanvas& Canvas, const std::vector<std::string>& Names, const std::string& Heading,
                              int32_t X, const TRect& R, int32_t Mode, int32_t Y);

// Fills the engine's report-drawing hooks (the event log's pictures) with
// the routines above.
void Install_Report_Hooks();
