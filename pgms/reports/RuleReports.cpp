/*
 * Draws the reports on single game rules, such as a component, a facility, a treaty or a weapon
 * mount, or works out their size without drawing. Both modes run through the same code: fonts are
 * set and rows advanced either way, while the small helpers at the top drop the actual output when
 * measuring. A report reads its entry from a rule table or lookup function, lays out name and
 * description first, and places later rows relative to where those end. The two ability functions
 * feed a shared line painter and give back a height, which reports add to the list's top.
 * Install_Report_Hooks makes four reports reachable through the interface hooks.
 */
#include "reports/RuleReports.h"

#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireResearch.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Exception.h"
#include "foundation/Facilities.h"
#include "foundation/Formations.h"
#include "foundation/Globals.h"
#include "foundation/IntelProjects.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "interface/DialogPainting.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "reports/ReportDrawing.h"

namespace {

// Ability types whose descriptions carry the shield points.
constexpr uint16_t Ability_Shield_Generation = 27;
constexpr uint16_t Ability_Phased_Shield_Generation = 28;

// Any mode other than Report_Mode_Draw counts as measuring.
bool Drawing(int32_t Mode) { return Mode == Report_Mode_Draw; }

// The wrapped text drawn in the box, or measured: its height either way.
int32_t Wrapped(TCanvas& Canvas, const std::string& Text, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                int32_t Mode) {
  // The result depends on the font now set in Canvas, so callers must choose the font before
  // calling, in measuring mode too. Height plays no part in measuring.
  if (!Drawing(Mode)) return Get_Wrapped_Text_Height(Canvas, Text, Width);
  return Draw_Wrapped_Text(Canvas, Text, Bounds(X, Y, Width, Height));
}

// Sets only the colour; face and size are whatever the caller selected last. A label takes no room
// by itself, so callers count its row in their own offsets.
void Label(TCanvas& Canvas, int32_t X, int32_t Y, const std::string& Text, int32_t Mode) {
  if (!Drawing(Mode)) return;
  Canvas.Font.Colour = Report_Colours::Label;
  Canvas.Text_Out(X, Y, Text);
}

// Counterpart of Label for the right-hand column. It sets its own colour because the label drawn
// just before it leaves the label colour in the font.
void Value(TCanvas& Canvas, int32_t X, int32_t Y, const std::string& Text, int32_t Mode) {
  if (!Drawing(Mode)) return;
  Canvas.Font.Colour = Colours::White;
  Canvas.Text_Out(X, Y, Text);
}

// The picture copied whole to (X, Y); a picture that cannot be loaded
// leaves its band empty rather than stopping the report.
void Draw_Picture_File(TCanvas& Canvas, int32_t X, int32_t Y, const std::string& File) {
  // Before the path settings exist there is nowhere to load from, so the band stays empty.
  if (!Path_Settings) return;
  TBitmap Picture;
  try {
    Path_Settings->Load_Graphic(&Picture, File);
  } catch (const Exception&) {
    return;
  }
  Canvas.Draw(X, Y, Picture);
}

// Picture, name and description of the three picture reports; gives the
// y of the first row (below the 132-pixel picture band or the description).
int32_t Draw_Picture_Header(TCanvas& Canvas, const TRect& R, const std::string& Picture_File,
                            const std::string& Name, const std::string& Description, int32_t Mode) {
  // A clear brush keeps text from painting a filled box behind its letters.
  Canvas.Brush.Style = TBrush_Style::Clear;
  if (Drawing(Mode)) Draw_Picture_File(Canvas, R.Left, R.Top, Picture_File);
  // Up to 4 pixels before the right edge, wherever the report starts.
  const int32_t X = R.Left + 132;
  // With Left 10 and Right 310, X is 142 and Width 164, so the text ends at 306, 4 pixels short of
  // the edge.
  const int32_t Width = R.Right - X - 4;
  Set_Button_Font(Canvas.Font);
  // The name may wrap, so its real height, not the 70-pixel box, decides where the description
  // starts.
  const int32_t Name_H = Wrapped(Canvas, Name, X, R.Top, Width, 70, Mode);
  Set_Small_Font(Canvas.Font);
  Canvas.Font.Colour = Report_Colours::Dim;
  const int32_t Desc_H = Wrapped(Canvas, Description, X, R.Top + Name_H + 2, Width, 200, Mode);
  // The rows that follow are written in this font; callers rely on it and do not set it
  // themselves.
  Set_Medium_Font(Canvas.Font);
  // Measured from the report's top, so a report drawn lower down keeps
  // its rows 4 pixels below the description.
  const int32_t Below = Name_H + 2 + Desc_H + 4 - 132;
  // A name of 20 and a description of 60 pixels give Below = -46, so the rows start under the
  // picture at Top + 132. With a description of 150, Below is 44 and they start at Top + 176, 4
  // pixels below the text.
  return R.Top + 132 + (Below > 0 ? Below : 0);
}

// Name in the button font and description in the medium font, both in
// boxes from Left + 4; gives the y below the description.
int32_t Draw_Name_And_Description(TCanvas& Canvas, const TRect& R, const std::string& Name,
                                  const std::string& Description, int32_t Desc_Width, int32_t Mode) {
  Set_Button_Font(Canvas.Font);
  const int32_t Name_H = Wrapped(Canvas, Name, R.Left + 4, R.Top, R.Width() - 8, 70, Mode);
  Set_Medium_Font(Canvas.Font);
  const int32_t Desc_H = Wrapped(Canvas, Description, R.Left + 4, R.Top + Name_H + 15, Desc_Width, 200, Mode);
  // Ends exactly at the description's last pixel row with no gap, so callers add their own: 16 for
  // a tech area, 15 for a mount.
  return R.Top + Name_H + 15 + Desc_H;
}

// The ability lines of Draw_Abilities, one text per line.
int32_t Draw_Ability_Lines(TCanvas& Canvas, const TRect& R, const std::vector<std::string>& Lines, bool Show_None,
                           int32_t Mode) {
  // Gives the height used, not a y. Y and Used grow by the same steps, but Used starts at zero so
  // that it can also tell whether a line was shown.
  Set_Medium_Font(Canvas.Font);
  Canvas.Brush.Style = TBrush_Style::Clear;
  Canvas.Font.Colour = Colours::White;
  int32_t Y = R.Top;
  int32_t Used = 0;
  for (const std::string& Text : Lines) {
    // An ability without text takes no room and does not count as a line, so a list of nothing but
    // empty texts still ends in "None".
    if (Text.empty()) continue;
    if (Drawing(Mode)) Draw_Small_Icon(Canvas, 1, R.Left, Y + 2);
    // The 15 pixels on the left leave room for the icon, and 6 stay free on the right. Each line
    // adds 4 pixels of spacing: texts of 15 and 30 pixels use 19 + 34 = 53.
    const int32_t H = Wrapped(Canvas, Text, R.Left + 15, Y, R.Width() - 21, R.Height(), Mode) + 4;
    Y += H;
    Used += H;
  }
  // Zero proves that no line was shown, since even the shortest one adds its 4 pixels of spacing.
  if (Used == 0 && Show_None) {
    if (Drawing(Mode)) Canvas.Text_Out(R.Left + 15, Y, "None");
    // Counted outside the drawing test, so that both modes give the same height.
    Used += 19;
  }
  return Used;
}

// The cost row shared by the facility and vehicle-size reports.
void Draw_Cost_Row(TCanvas& Canvas, const TRect& R, const TResource_Cost& Cost, int32_t Y, int32_t Mode) {
  // Fills a single row at Y and reports no height; the callers' fixed offsets allow for it.
  Label(Canvas, R.Left + 4, Y, "Cost", Mode);
  if (!Drawing(Mode)) return;
  TResource_Amounts Amounts{0, 0, 0};
  Cost.Get_Amounts(Amounts);
  // The three amounts end at 140, 190 and 240 pixels from the left edge.
  Draw_Resource_Amounts(Canvas, Amounts, Y, R.Left + 140, 50, true, true);
}

std::string Percent(int32_t N) { return std::to_string(N) + "%"; }

}  // namespace

// Mount is the number of a component enhancement, 0 for none. Rows hang from a running base: Y0
// below the header, then C for the last general row, then F for the last weapon row. Inserting a
// row therefore means moving the base that follows it. Index is used unchecked and must name an
// existing component.
int32_t Draw_Component_Report(TCanvas& Canvas, const TRect& R, int32_t Index, int32_t Mode, uint8_t Mount) {
  const TShip_Component& Component = Ship_Components[Index];
  const int32_t Y0 =
      Draw_Picture_Header(Canvas, R, Component.Get_Picture_File_Name(), Component.Name, Component.Description, Mode);
  const int32_t L = R.Left + 4, V = R.Left + 130;
  // Both halves matter: the type decides whether weapon rows make sense, and the pointer test
  // allows the dereference further down.
  const bool Weapon = Component.Weapon_Type != 0 && Component.Weapon;
  // Decides only whether the mount's name is shown. Cost, size, resistance and supply use receive
  // Mount as passed.
  const bool Mount_Applies = Mount != 0 && Component.Can_Have_Enhancement(Mount);
  // A weapon names its mount beside "Damage At Range" instead, so the separate row would repeat
  // it.
  const bool Mount_Row = Mount_Applies && !Weapon;
  Label(Canvas, L, Y0, "Cost", Mode);
  Label(Canvas, L, Y0 + 15, "Size", Mode);
  Label(Canvas, L, Y0 + 30, "Damage Resistance", Mode);
  Label(Canvas, L, Y0 + 45, "Supplies Used", Mode);
  Label(Canvas, L, Y0 + 60, "Vehicle Types", Mode);
  if (Mount_Row) Label(Canvas, L, Y0 + 75, "Mount Used", Mode);
  if (Drawing(Mode)) {
    TResource_Amounts Cost{0, 0, 0};
    Component.Get_Cost(Mount, Cost);
    Draw_Resource_Amounts(Canvas, Cost, Y0, R.Left + 158, 50, true, true);
  }
  Value(Canvas, V, Y0 + 15, Tonnage_Text(Component.Get_Tonnage(Mount)), Mode);
  Value(Canvas, V, Y0 + 30, Tonnage_Text(Component.Get_Structure(Mount)), Mode);
  Value(Canvas, V, Y0 + 45, std::to_string(Component.Get_Supply_Usage(Mount)), Mode);
  Value(Canvas, V, Y0 + 60, Component.Get_Vehicle_Type_Description(), Mode);
  if (Mount_Row) Value(Canvas, V, Y0 + 75, Component_Enhancements[Mount].Long_Name, Mode);
  // C is the y of the last row written. With Y0 = 132 it is 192, or 207 with the mount row, and
  // everything below moves along.
  int32_t C = Mount_Row ? Y0 + 75 : Y0 + 60;
  if (Weapon) {
    const TWeapon_Properties& W = *Component.Weapon;
    // Type 2 is the kind with a speed and a damage resistance of its own, which adds one row to
    // the block.
    const bool Seeking = Component.Weapon_Type == 2;
    std::string Type = Weapon_Type_Name(Component.Weapon_Type);
    if (Seeking) {
      Type += " (Speed ";
      Type += std::to_string(W.Seeker_Speed);
      Type += ")";
    }
    Label(Canvas, L, C + 22, "Weapon Type", Mode);
    Value(Canvas, V, C + 22, Type, Mode);
    Label(Canvas, L, C + 37, "Can Target", Mode);
    Value(Canvas, V, C + 37, W.Get_Target_Description(), Mode);
    Label(Canvas, L, C + 52, "Fire Rate", Mode);
    Value(Canvas, V, C + 52, std::to_string(W.Reload_Rate), Mode);
    Label(Canvas, L, C + 67, "Damage Type", Mode);
    Value(Canvas, V, C + 67, Damage_Type_Name(W.Damage_Type), Mode);
    if (Seeking) {
      Label(Canvas, L, C + 82, "Seeker Dmg Res", Mode);
      Value(Canvas, V, C + 82, Tonnage_Text(W.Seeker_Damage_Resistance), Mode);
    }
    // The last row before the table, which the seeker row pushes down by 15. From C = 192, F is
    // 274 for a seeker and 259 otherwise.
    const int32_t F = Seeking ? C + 82 : C + 67;
    Label(Canvas, L, F + 15, "Damage At Range", Mode);
    if (Mount_Applies) Value(Canvas, V, F + 15, Component_Enhancements[Mount].Long_Name, Mode);
    if (Drawing(Mode)) {
      const int32_t X0 = R.Left + 14;
      Set_Small_Font(Canvas.Font);
      Canvas.Pen.Style = TPen_Style::Solid;
      Canvas.Pen.Width = 1;
      Canvas.Pen.Colour = Report_Colours::Frame;
      // Three lines enclose two bands of 24 pixels, for ranges 1 to 10 and 11 to 20.
      for (const int32_t Line_Y : {F + 34, F + 58, F + 82}) {
        Canvas.Move_To(X0, Line_Y);
        Canvas.Line_To(X0 + 250, Line_Y);
      }
      // Eleven lines are needed to close ten columns of 25 pixels.
      for (int32_t N = 1; N <= 11; ++N) {
        Canvas.Move_To(X0 + 25 * (N - 1), F + 34);
        Canvas.Line_To(X0 + 25 * (N - 1), F + 82);
      }
      for (int32_t Range = 1; Range <= 20; ++Range) {
        // Range 13 gives (13 - 1) % 10 = 2, the third column at X0 + 52, in the lower band.
        const int32_t Column_X = X0 + 25 * ((Range - 1) % 10) + 2;
        const int32_t Row_Y = Range <= 10 ? F + 34 : F + 58;
        Label(Canvas, Column_X, Row_Y, std::to_string(Range), Mode);
        Value(Canvas, Column_X, Row_Y + 12, Component.Get_Damage_At_Range_Text(Range, Mount), Mode);
      }
      // Undoes the small font of the table, since the ability heading below is written in whatever
      // font is set.
      Set_Medium_Font(Canvas.Font);
    }
    // Measuring skips the table but keeps its height, so a measured report
    // is never shorter than the drawn one.
    C = F + 58;
  }
  // For a weapon this is F + 94, 12 pixels under the table's bottom line at F + 82.
  Label(Canvas, L, C + 36, "Abilities", Mode);
  const int32_t Used = Draw_Component_Abilities(
      Canvas, Bounds(L, C + 51, R.Width() - 8, R.Height() - (C + 51)), Index, Mount, true, Mode);
  return C + 51 + Used;
}

// The cost stands at Y0, the heading two rows down and the list from Y0 + 45. The list's height
// added to that start gives the report's bottom.
int32_t Draw_Facility_Report(TCanvas& Canvas, const TRect& R, int32_t Index, int32_t Mode) {
  const TFacility& Facility = Facility_Types[Index];
  const int32_t Y0 =
      Draw_Picture_Header(Canvas, R, Facility.Get_Picture_File_Name(), Facility.Name, Facility.Description, Mode);
  Draw_Cost_Row(Canvas, R, Facility.Cost, Y0, Mode);
  Label(Canvas, R.Left + 4, Y0 + 30, "Abilities", Mode);
  return Y0 + 45 + Draw_Abilities(Canvas, Bounds(R.Left + 4, Y0 + 45, R.Width() - 8, R.Height() - (Y0 + 45)),
                                  &Facility.Abilities, true, Mode);
}

int32_t Draw_Vehicle_Size_Report(TCanvas& Canvas, const TRect& R, int32_t Index, int32_t Mode) {
  const TVehicle_Size& Size = Vehicle_Sizes[Index];
  // The portrait is asked for by the current player, so the same hull can show a different picture
  // for another viewer.
  const int32_t Y0 = Draw_Picture_Header(Canvas, R, Size.Get_Portrait_File_Name(Current_Player), Size.Name,
                                         Size.Description, Mode);
  Draw_Cost_Row(Canvas, R, Size.Cost, Y0, Mode);
  Label(Canvas, R.Left + 4, Y0 + 15, "Size", Mode);
  Label(Canvas, R.Left + 4, Y0 + 30, "Vehicle Type", Mode);
  Label(Canvas, R.Left + 4, Y0 + 60, "Abilities", Mode);
  Value(Canvas, R.Left + 110, Y0 + 15, Tonnage_Text(Size.Get_Tonnage()), Mode);
  Value(Canvas, R.Left + 110, Y0 + 30, Get_Vehicle_Type_Name(Size.Vehicle_Type), Mode);
  return Y0 + 75 + Draw_Abilities(Canvas, Bounds(R.Left + 4, Y0 + 75, R.Width() - 8, R.Height() - (Y0 + 75)),
                                  &Size.Abilities, true, Mode);
}

int32_t Draw_Tech_Area_Report(TCanvas& Canvas, const TRect& R, int32_t Index, int32_t Mode, bool Show_Results) {
  const TTech_Area& Area = Tech_Areas[Index];
  int32_t Y = Draw_Name_And_Description(Canvas, R, Area.Name, Area.Description, R.Width() - 12, Mode);
  // Without results the report ends at the description, and the empire's research is not looked
  // at.
  if (!Show_Results) return Y;
  Y += 16;
  Label(Canvas, R.Left + 4, Y, "Expected Results", Mode);
  Y += 16;
  std::vector<std::string> Areas, Mounts, Projects, Facilities, Components, Hulls;
  // Without an empire or its research the six lists stay empty, and the report falls through to
  // "None".
  const TEmpire* Viewer = Empires()[Current_Player];
  if (Viewer && Viewer->Research)
    Viewer->Research->List_Next_Level_Unlocks(Index, Areas, Mounts, Projects, Facilities, Components, Hulls);
  const int32_t Start = Y;
  // Sets the order on the page, which differs from the argument order of the call above. Pointers
  // spare copying the lists.
  const std::pair<const std::vector<std::string>*, const char*> Lists[] = {
      {&Areas, "Tech Areas "},   {&Hulls, "Vehicle Sizes "},           {&Components, "Components "},
      {&Facilities, "Facilities "}, {&Projects, "Intelligence Projects "}, {&Mounts, "Weapon Mounts "}};
  for (const auto& [Names, Heading] : Lists)
    Y = Draw_Expected_Results(Canvas, *Names, Heading, R.Left + 8, R, Mode, Y);
  // An unchanged Y means that every list was empty, because Draw_Expected_Results moves it by at
  // least the 16-pixel heading otherwise.
  if (Y == Start) {
    Set_Medium_Font(Canvas.Font);
    if (Drawing(Mode)) Canvas.Text_Out(R.Left + 8, Y, "None");
    Y += 15;
  }
  return Y;
}

// Gives the y below the group, or Y itself for an empty list, so that groups can be chained and
// empty ones leave no gap.
int32_t Draw_Expected_Results(TCanvas& Canvas, const std::vector<std::string>& Names, const std::string& Heading,
                              int32_t X, const TRect& R, int32_t Mode, int32_t Y) {
  if (Names.empty()) return Y;
  Set_Medium_Font(Canvas.Font);
  if (Drawing(Mode)) Canvas.Text_Out(X, Y, Heading);
  Y += 16;
  std::string Joined;
  for (const std::string& Name : Names) {
    if (!Joined.empty()) Joined += ", ";
    Joined += Name;
  }
  Set_Small_Font(Canvas.Font);
  Canvas.Font.Colour = Report_Colours::Dim;
  // The names are indented 10 pixels under their heading and wrap as one comma-separated text.
  return Y + Wrapped(Canvas, Joined, X + 10, Y, R.Width() - 10 - 16, 200, Mode);
}

int32_t Draw_Intel_Project_Report(TCanvas& Canvas, const TRect& R, int32_t Index, int32_t Mode) {
  const TIntel_Project& Project = Intel_Projects[Index];
  return Draw_Name_And_Description(Canvas, R, Project.Name, Project.Description, R.Width() - 8, Mode);
}

int32_t Draw_Treaty_Report(TCanvas& Canvas, const TRect& R, int32_t Kind, int32_t Mode) {
  return Draw_Name_And_Description(Canvas, R, Get_Treaty_Name(Kind), Get_Treaty_Description(Kind), R.Width() - 8,
                                   Mode);
}

// Name and description share a fixed band of 80 pixels, 25 + 55, so the square grid below starts
// at the same place for every formation.
int32_t Draw_Formation_Report(TCanvas& Canvas, const TRect& R, int32_t Index, int32_t Mode) {
  const TFormation& Formation = Formations[Index];
  const int32_t S = R.Width() - 8;
  const int32_t L = R.Left + 4, T = R.Top + 80;
  Canvas.Brush.Style = TBrush_Style::Clear;
  Set_Button_Font(Canvas.Font);
  Wrapped(Canvas, Formation.Name, L, R.Top, S, 25, Mode);
  Set_Small_Font(Canvas.Font);
  Canvas.Font.Colour = Report_Colours::Dim;
  const int32_t Desc_H = Wrapped(Canvas, Formation.Description, L, R.Top + 25, S, 55, Mode);
  if (Drawing(Mode)) {
    // Whole pixels only: a width of 308 gives S = 300 and cells of 15, so the grid spans 285 and
    // the remaining 15 pixels at the right and bottom stay black.
    const int32_t Cell = S / 19;
    Canvas.Brush.Style = TBrush_Style::Solid;
    Canvas.Brush.Colour = Colours::Black;
    Canvas.Fill_Rect(Bounds(L, T, S, S));
    Canvas.Pen.Style = TPen_Style::Solid;
    Canvas.Pen.Width = 1;
    Canvas.Pen.Colour = Report_Colours::Formation_Grid;
    // Runs to 19 inclusive, as 19 cells need 20 lines each way.
    for (int32_t I = 0; I <= 19; ++I) {
      Canvas.Move_To(L, T + I * Cell);
      Canvas.Line_To(L + 19 * Cell, T + I * Cell);
      Canvas.Move_To(L + I * Cell, T);
      Canvas.Line_To(L + I * Cell, T + 19 * Cell);
    }
    // The solid brush was for the background; text written with it would cover the grid lines
    // around each mark.
    Canvas.Brush.Style = TBrush_Style::Clear;
    Set_Small_Font(Canvas.Font);
    // Positions count from 1, so (1, 1) is the top left cell. With 15-pixel cells, Xpos 10 starts
    // at L + 135, and a mark 6 pixels wide is drawn at L + 139.
    const auto Centred = [&](const TFormation_Position& At, const std::string& Text) {
      Canvas.Text_Out(L + (At.Xpos - 1) * Cell + (Cell - Canvas.Text_Width(Text)) / 2,
                      T + (At.Ypos - 1) * Cell + (Cell - Canvas.Text_Height(Text)) / 2, Text);
    };
    Centred(Formation.Get_Leader_Position(), "L");
    for (int32_t N = 1; N <= Formation.Position_Count; ++N) Centred(Formation.Get_Position(N), std::to_string(N));
  }
  return 80 + S + Desc_H;
}

int32_t Draw_Weapon_Mount_Report(TCanvas& Canvas, const TRect& R, int32_t Index, int32_t Mode) {
  const TComponent_Enhancement& Mount = Component_Enhancements[Index];
  Canvas.Brush.Style = TBrush_Style::Clear;
  // G is the y of the next free row. Each row written moves it down, so the order of the
  // statements below is the order on the page.
  int32_t G = Draw_Name_And_Description(Canvas, R, Mount.Long_Name, Mount.Description, R.Width() - 8, Mode) + 15;
  const int32_t L = R.Left + 4, V = R.Left + 170;
  const auto Row = [&](const std::string& Name, const std::string& Text) {
    Label(Canvas, L, G, Name, Mode);
    Value(Canvas, V, G, Text, Mode);
    G += 15;
  };
  Row("Code", Mount.Code);
  const std::pair<const char*, int32_t> Modifiers[] = {{"Construction Cost", Mount.Cost_Percent},
                                                       {"Tonnage", Mount.Tonnage_Percent},
                                                       {"Damage Resistance", Mount.Tonnage_Structure_Percent},
                                                       {"Shields", Mount.Shield_Percent},
                                                       {"Supply Usage", Mount.Supply_Percent}};
  // 100 percent leaves a value as it is, so only real changes get a row.
  for (const auto& [Name, Value_Percent] : Modifiers)
    if (Value_Percent != 100) Row(Name, Percent(Value_Percent));
  Row("Weapon Type", Weapon_Type_Name(Mount.Weapon_Type_Requirement));
  if (Mount.Damage_Percent != 100) Row("Weapon Damage", Percent(Mount.Damage_Percent));
  // Zero is the neutral value here, not 100. A negative modifier keeps its minus sign, as in
  // "-10%".
  if (Mount.Weapon_To_Hit_Modifier != 0) Row("Weapon To-Hit Modifier", Percent(Mount.Weapon_To_Hit_Modifier));
  if (Mount.Range_Modifier != 0) Row("Weapon Range Modifier", std::string("+").append(std::to_string(Mount.Range_Modifier)));
  // Not done through Row, because this text may wrap: G must advance by its measured height
  // instead of a fixed 15. The colour is set by hand since Wrapped leaves it alone.
  if (!Mount.Vehicle_Types.empty()) {
    Label(Canvas, L, G, "Vehicle Type", Mode);
    Canvas.Font.Colour = Colours::White;
    G += Wrapped(Canvas, Mount.Vehicle_Types, V, G, R.Right - 178, 45, Mode);
  }
  // A limit of zero gets no row.
  if (Mount.Vehicle_Size_Minimum != 0) Row("Vehicle Size Minimum", Tonnage_Text(Mount.Vehicle_Size_Minimum));
  if (Mount.Vehicle_Size_Maximum != 0) Row("Vehicle Size Maximum", Tonnage_Text(Mount.Vehicle_Size_Maximum));
  return G;
}

int32_t Draw_Abilities(TCanvas& Canvas, const TRect& R, const TAbilities_Base* Abilities, bool Show_None,
                       int32_t Mode) {
  // No ability list gives no height at all, not even "None", whatever Show_None says.
  if (!Abilities) return 0;
  std::vector<std::string> Lines;
  TAbility_Record Record;
  // Abilities are numbered from 1, so the count itself is the last valid number.
  for (int32_t I = 1; I <= Abilities->Get_Count(); ++I) {
    Abilities->Get_Ability(I, Record);
    Lines.push_back(Record.Description);
  }
  return Draw_Ability_Lines(Canvas, R, Lines, Show_None, Mode);
}

// Works like Draw_Abilities, except that shield points, which can depend on the mount, are worked
// into the descriptions.
int32_t Draw_Component_Abilities(TCanvas& Canvas, const TRect& R, int32_t Index, uint8_t Mount, bool Show_None,
                                 int32_t Mode) {
  const TShip_Component& Component = Ship_Components[Index];
  const TAbilities_Base& Abilities = Component.Abilities;
  std::vector<std::string> Lines;
  int32_t Points = 0;  // the last shield value worked out carries to later lines
  TAbility_Record Record;
  for (int32_t I = 1; I <= Abilities.Get_Count(); ++I) {
    Abilities.Get_Ability(I, Record);
    // Updated before the line's own text is built, so a shield ability shows its own points. Lines
    // ahead of the first shield ability get 0.
    if (Record.Ability_Type == Ability_Shield_Generation) Points = Component.Get_Normal_Shield_Points(Mount);
    if (Record.Ability_Type == Ability_Phased_Shield_Generation) Points = Component.Get_Phased_Shield_Points(Mount);
    // An empty description is passed on empty, so that Draw_Ability_Lines skips it.
    Lines.push_back(Record.Description.empty() ? std::string() : Abilities.Get_Description_With_Shield_Points(I, Points));
  }
  return Draw_Ability_Lines(Canvas, R, Lines, Show_None, Mode);
}

// Must run before anything draws through these hooks. The functions capture nothing, and a null
// canvas yields a height of 0 in either mode.
void Install_Report_Hooks() {
  TInterface_Hooks& H = Interface_Hooks();
  H.Draw_Component_Report = [](TCanvas* Canvas, int32_t L, int32_t T, int32_t R, int32_t B, uint16_t Item,
                               uint8_t Mount, int32_t Mode) {
    // The hook takes Mount before Mode, the report Mode before Mount, so the two change places
    // here.
    return Canvas ? Draw_Component_Report(*Canvas, TRect{L, T, R, B}, Item, Mode, Mount) : 0;
  };
  H.Draw_Facility_Report = [](TCanvas* Canvas, int32_t L, int32_t T, int32_t R, int32_t B, uint16_t Item,
                              int32_t Mode) {
    return Canvas ? Draw_Facility_Report(*Canvas, TRect{L, T, R, B}, Item, Mode) : 0;
  };
  H.Draw_Vehicle_Size_Report = [](TCanvas* Canvas, int32_t L, int32_t T, int32_t R, int32_t B, uint16_t Item,
                                  int32_t Mode) {
    return Canvas ? Draw_Vehicle_Size_Report(*Canvas, TRect{L, T, R, B}, Item, Mode) : 0;
  };
  H.Draw_Intel_Project_Report = [](TCanvas* Canvas, int32_t L, int32_t T, int32_t R, int32_t B, uint16_t Item,
                                   int32_t Mode) {
    return Canvas ? Draw_Intel_Project_Report(*Canvas, TRect{L, T, R, B}, Item, Mode) : 0;
  };
}
