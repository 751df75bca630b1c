/*
 * Draws one star system's 13 by 13 sector map and plays the short animations on it. A drawing call
 * first has Fill_Sector_Display condense the system's objects into a per-sector record of what the
 * player may see; Draw_Layers then paints grid, sectors, overlays and planned path in that order.
 * Sector positions are relative to the system view's bitmap, and code that paints on the main
 * window adds the view's own position. The moving and turning animations take their objects off
 * the map for a scope, repair the view bitmap without them and paint the frames on the window. The
 * planned path is kept between calls and must be created before it can be set.
 */
#include "interface/SystemMap.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <memory>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "foundation/Abilities.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "interface/CombatAnimations.h"
#include "interface/DialogPainting.h"
#include "interface/FrmTactical.h"
#include "interface/GalaxyMap.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/MovementReplay.h"
#include "platform/Forms.h"
#include "platform/Screen.h"

namespace {

// Sector pictures are squares of this many pixels, centred in a cell by Sector_Picture_Pos. The
// annotations use the same size to find the picture's right and bottom edges.
constexpr int32_t Picture_Size = 36;
// Sectors along each side of the map, so the grid needs one line more than this in each direction.
constexpr int32_t Grid_Size = 13;

const TGame_Settings& Map_Layout() { return Current_Game_Settings(); }
int32_t Cell_Width() { return Map_Layout().Sector_Cell_Width; }
int32_t Cell_Height() { return Map_Layout().Sector_Cell_Height; }

// Id 0 stands for no object and gives null without a lookup. Callers also test the result for an
// id the list no longer knows.
TSpace_Object* Map_Object_Of(uint16_t Id) { return Id == 0 ? nullptr : Space_Object_List().Get_Object(Id); }

// Null while Current_Player is not an empire number, so each drawing step that depends on the
// player's options or politics tests it first.
TEmpire* Current_Empire() { return Is_Empire_Number(Current_Player) ? Empires()[Current_Player] : nullptr; }

// --- the planned path --------------------------------------------------------------------------

struct TShown_Path {
  TWordList Systems;
  TWordList Sectors;
  int32_t First_Turn_Moves = 0;
  int32_t Moves_Per_Turn = 0;
};
// Null until Create_Path_Lists has run and again after Free_Path_Lists; setting or drawing a path
// does nothing meanwhile.
std::unique_ptr<TShown_Path> Map_Shown_Path;

// The counts are compared first, so the loop never reads past the end of the shorter list. Order
// matters: the same entries in another order are a different path.
bool Same_List(const TWordList& A, const TWordList& B) {
  if (A.Count() != B.Count()) return false;
  for (int32_t I = 1; I <= A.Count(); ++I)
    if (A.Get(I) != B.Get(I)) return false;
  return true;
}

// --- one sector ----------------------------------------------------------------------------------

// The current player's active fleet the object belongs to; none otherwise.
const TFleet* Own_Fleet_Of(const TSpace_Object& Object) {
  TEmpire* Viewer = Current_Empire();
  const uint16_t Number = Object.Get_Fleet_Id();
  // The owner is tested before the lookup because the number is resolved in the viewer's own
  // fleets, where another empire's fleet number would mean a different fleet.
  if (!Viewer || Number == 0 || Object.Get_Owner() != Current_Player || !Viewer->Fleets->Is_Fleet_Active(Number))
    return nullptr;
  return Viewer->Fleets->Get_Fleet(Number);
}

// Sets only the font's colour and leaves it set. Font size and brush are the caller's, which must
// choose them beforehand.
void Write_Count(TCanvas& Canvas, int32_t Count, TColour Colour, int32_t X, int32_t Y) {
  Canvas.Font.Colour = Colour;
  Canvas.Text_Out(X, Y, std::to_string(Count));
}

// One short text shown on a friendly colony's picture, the option that switches it on and the
// conditions that make it appear.
struct TAbbreviation {
  int32_t Toggle;  // Show_Facility_Markers entry
  const char* Text;
  std::vector<uint16_t> Types;  // any of these ability types shows it
};

// Special entries of the first toggle, tested on the colony, not on types.
constexpr uint16_t Resupply_Test = 0xFFFD, Spaceport_Test = 0xFFFE, Space_Yard_Test = 0xFFFF;

// Built once, on the first call. The order of entries is also the order of drawing: the first one
// shown takes the bottom-right corner and later ones go to its left, then to the lines above.
const std::vector<TAbbreviation>& Abbreviations() {
  static const std::vector<TAbbreviation> Table = {
      {1, "R", {Resupply_Test}},   {1, "S", {Spaceport_Test}}, {1, "Y", {Space_Yard_Test}},
      {2, "Ca", {128}},            {2, "Cc", {23}},            {2, "Cv", {20, 21, 22}},
      {3, "St", {84}},             {3, "Ft", {85}},            {4, "Rc", {89}},
      {4, "Rr", {90}},             {5, "Sst", {133}},          {5, "Sft", {134}},
      {6, "Spv", {79}},            {6, "Spc", {80}},           {7, "Sph", {83}},
      {7, "Spa", {87}},            {8, "Scm", {77}},           {8, "Sdm", {78}},
      {9, "Srm", {139}},           {9, "Ssm", {140}},          {10, "Spp", {88}},
      {10, "Src", {86}},           {11, "Sbe", {81}},          {11, "Sbi", {82}},
      {12, "Slr", {135}},
  };
  return Table;
}

// Writes the abbreviations that apply to a colony over its picture, from the bottom-right corner
// leftwards and then upwards. Nothing is written unless the colony belongs to the current player
// or an ally and the planet is visible to that player.
void Draw_Ability_Abbreviations(TCanvas& Canvas, TSpace_Object& Planet, int32_t Px, int32_t Py) {
  TPlanet_Owner* Colony = Planet.Get_Planet_Owner();
  TEmpire* Viewer = Current_Empire();
  if (!Colony || !Viewer) return;
  const uint8_t Owner = Colony->Owner;
  const bool Friendly = Owner == Current_Player || (Viewer->Politics && Viewer->Politics->Is_Allied(Owner));
  if (!Friendly || !Planet.Is_Visible_To(Current_Player)) return;

  // The ability types are collected once here, so testing the whole table does not query the
  // colony again for each entry. A colony without an ability record leaves the list empty, and
  // then only the three special tests can succeed.
  TWordList Types;
  if (Colony->Abilities) Colony->Abilities->Get_Ability_Types(Types);
  const auto Has_Type = [&Types](uint16_t Type) { return Types.Index_Of(Type) > 0; };

  // Font and brush are saved here and put back at the end, so the caller's drawing settings
  // survive. The early returns above come before any change and need no restoring.
  const TFont Saved_Font = Canvas.Font;
  const TBrush Saved_Brush = Canvas.Brush;
  Set_Tiny_Font(Canvas.Font);
  Canvas.Font.Colour = Empire_Map_Colour(Owner);
  Canvas.Brush.Style = TBrush_Style::Clear;
  const int32_t Line_Height = Canvas.Text_Height("R");
  int32_t X = Px + Picture_Size;
  int32_t Y = Py + Picture_Size - Line_Height;
  const auto& Toggles = Viewer->Options->Show_Facility_Markers;
  for (const TAbbreviation& Entry : Abbreviations()) {
    if (!Toggles[Entry.Toggle]) continue;
    bool Shown = false;
    // One matching type is enough. An entry with several types, such as the one with 20, 21 and
    // 22, is still written only once.
    for (uint16_t Type : Entry.Types) {
      if (Type == Resupply_Test) Shown = Shown || Colony->Has_Supply_Generation();
      else if (Type == Spaceport_Test) Shown = Shown || Colony->Has_Spaceport();
      else if (Type == Space_Yard_Test) Shown = Shown || Planet.Has_Space_Yard();
      else Shown = Shown || Has_Type(Type);
    }
    if (!Shown) continue;
    const int32_t Width = Canvas.Text_Width(Entry.Text);
    // X is the right edge of the free space, so the text's width is taken off before drawing. With
    // Px 100 and texts 12 wide, X goes from 136 to 124 and 112; the third would reach 100, which
    // is not right of Px, so it starts the next line up at 124.
    X -= Width;
    if (X <= Px) {
      Y -= Line_Height;
      X = Px + Picture_Size - Width;
    }
    Canvas.Text_Out(X, Y, Entry.Text);
  }
  Canvas.Font = Saved_Font;
  Canvas.Brush = Saved_Brush;
}

void Draw_Stellar_Annotations(TCanvas& Canvas, TSpace_Object& Stellar, int32_t Stellar_Count, int32_t Px,
                              int32_t Py) {
  TEmpire* Viewer = Current_Empire();
  if (Viewer && Stellar.Is_Solid_Planet()) {
    // A colony counts only when the player can see it. A planet with an unseen colony therefore
    // keeps its colonizable mark, and the mark's absence gives nothing away.
    const bool Seen_Colony = Stellar.Is_Colonized() && Stellar.Is_Visible_To(Current_Player);
    const auto Surface = static_cast<uint8_t>(Stellar.Get_Surface());
    const auto Atmosphere = static_cast<uint8_t>(Stellar.Get_Atmosphere());
    // The icon also tells whether the atmosphere is breathable for the player's empire: icon 1 if
    // it is, icon 3 if not.
    if (Viewer->Options->Show_Colonizable_Planets && Viewer->Can_Colonize(Surface, Atmosphere) && !Seen_Colony)
      Draw_Tiny_Icon(Canvas, Viewer->Can_Breathe(Atmosphere) ? 1 : 3, Px + 24, Py);
    if (Stellar.Is_Colonized()) {
      const auto& Toggles = Viewer->Options->Show_Facility_Markers;
      // Entry 0 is skipped because the abbreviation table starts at toggle 1. With all the others
      // off there is nothing to write, and the colony is not examined.
      if (std::any_of(Toggles.begin() + 1, Toggles.end(), [](bool On) { return On; }))
        Draw_Ability_Abbreviations(Canvas, Stellar, Px, Py);
    }
  }
  // The number appears from two stellar objects upwards, since only one of them is drawn and the
  // others would otherwise go unnoticed.
  if (Stellar_Count > 1) {
    Set_Tiny_Font(Canvas.Font);
    Canvas.Font.Colour = Colours::White;
    Canvas.Brush.Style = TBrush_Style::Clear;
    Canvas.Text_Out(Px, Py + Picture_Size - Canvas.Text_Height("R"), std::to_string(Stellar_Count));
  }
}

// Paints one sector from the prepared record: the stellar object with its annotations first, then
// the signs of the empires present. One empire alone in a sector without a stellar object gets a
// real picture; in the other cases flags and counts stand for the ships.
void Draw_Sector(TCanvas& Canvas, const TSystem& System, const TSector_Display_Info& Info, int32_t S) {
  const TPoint Pos = Sector_Picture_Pos(S);
  const int32_t Px = Pos.X, Py = Pos.Y;
  TSpace_Object* Stellar = Map_Object_Of(Info.Stellar_Object[S]);
  if (Stellar) {
    TEmpire* Viewer = Current_Empire();
    const bool Transparent =
        System.Mask_Background_Objs || (Map_Layout().Small_Screen && Viewer && Viewer->Options->Show_System_Grid);
    Stellar->Draw(&Canvas, Px, Py, Transparent, 0, false, Current_Player, false);
    Draw_Stellar_Annotations(Canvas, *Stellar, Info.Stellar_Count[S], Px, Py);
  }
  Set_Tiny_Font(Canvas.Font);
  // The annotations may have left a clear brush behind, so a solid black one is set for the counts
  // that follow.
  Canvas.Brush = TBrush{Colours::Black, TBrush_Style::Solid};

  const int32_t Present = Info.Owner_Count[S];
  if (Present == 1) {
    // Finds the one empire present. The last number needs no test, because Owner_Count is 1 and
    // the earlier ones have been ruled out. Owner_Present is indexed from 0 by empire number less
    // one, Owner_Object_Count by the number itself.
    int32_t E = 1;
    while (E < Max_Empires && !Info.Owner_Present[S][E - 1]) ++E;
    const int32_t Count = Info.Owner_Object_Count[S][E];
    if (Stellar) {
      Draw_Empire_Flag(Canvas, Px, Py, E, false);
      if (Count >= 1) Write_Count(Canvas, Count, Empire_Map_Colour(E), Px + 14, Py);
    } else if (TSpace_Object* Top = Map_Object_Of(Info.Top_Object[S])) {
      // If the top object is in one of the player's own active fleets, the fleet's picture
      // replaces the object's. For other empires' objects the object itself is drawn, so their
      // fleets are not shown as such.
      const TFleet* Fleet = Own_Fleet_Of(*Top);
      if (Fleet)
        Fleet->Draw_Picture(&Canvas, Px, Py, true, 0, false, Current_Player, Count > 1);
      else
        Top->Draw(&Canvas, Px, Py, true, 0, false, Current_Player, Count > 1);
      if (Count > 1) {
        // Font and brush are set again because the picture was drawn on the same canvas just
        // before. The text must be measured in the font it is written in, or it would miss the
        // bottom-right corner.
        Set_Tiny_Font(Canvas.Font);
        Canvas.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
        const std::string Text = std::to_string(Count);
        const TPoint Size = Canvas.Text_Extent(Text);
        Write_Count(Canvas, Count, Empire_Map_Colour(E), Px + Picture_Size - Size.X, Py + Picture_Size - Size.Y);
      }
    }
  } else if (Present > 1) {
    // Flags are stacked 10 pixels apart, or closer if they would not fit the cell. With a cell 40
    // high, three empires need 30 and keep 10, while five would need 50 and get 40 / 5 = 8.
    int32_t Step = 10;
    if (10 * Present > Cell_Height()) Step = Cell_Height() / Present;
    // K counts only the empires drawn, not empire numbers, so the stack has no gaps for absent
    // ones.
    int32_t K = 0;
    for (int32_t E = 1; E <= Max_Empires; ++E) {
      if (!Info.Owner_Present[S][E - 1]) continue;
      Draw_Empire_Flag(Canvas, Px, Py + K * Step, E, false);
      const int32_t Count = Info.Owner_Object_Count[S][E];
      if (Count > 0) Write_Count(Canvas, Count, Empire_Map_Colour(E), Px + 14, Py + K * Step);
      ++K;
    }
  }
}

// --- the layers over the sectors ------------------------------------------------------------------

void Draw_System_Grid(TCanvas& Canvas, bool Labels) {
  TEmpire* Viewer = Current_Empire();
  if (!Labels || !Viewer || !Viewer->Options->Show_System_Grid) return;
  const int32_t Ox = Map_Layout().System_View_Margin_X, Oy = Map_Layout().System_View_Margin_Y;
  const int32_t Cw = Cell_Width(), Ch = Cell_Height();
  Canvas.Pen = TPen{Galaxy_Map_Colours::Grid, 1, TPen_Style::Solid};
  // Both ends are included: 14 lines each way enclose 13 cells, with the last ones closing the
  // right and bottom edges.
  for (int32_t I = 0; I <= Grid_Size; ++I) {
    Canvas.Move_To(Ox + I * Cw, Oy);
    Canvas.Line_To(Ox + I * Cw, Oy + Grid_Size * Ch);
    Canvas.Move_To(Ox, Oy + I * Ch);
    Canvas.Line_To(Ox + Grid_Size * Cw, Oy + I * Ch);
  }
}

// A name under a sector's cell; each further name of the sector one line lower.
void Draw_Sector_Name(TCanvas& Canvas, std::array<int32_t, System_Sector_Count>& Names_Drawn, int32_t Sector,
                      const std::string& Name) {
  const TRect Cell = Sector_Cell(Sector);
  const TPoint Size = Canvas.Text_Extent(Name);
  // The first name stands on the cell's bottom edge, later ones below it. With the bottom at 200
  // and text 12 high, the first is written at 188 and the second at 200.
  const int32_t Y = Cell.Bottom - Size.Y + Names_Drawn[Sector] * Size.Y;
  Canvas.Text_Out(Cell.Left + (Cell.Width() - Size.X) / 2, Y, Name);
  ++Names_Drawn[Sector];
}

// The aqua frame of a waypoint or tagged mine field, with its label in the
// cell's bottom-right corner.
void Draw_Location_Mark(TCanvas& Canvas, int32_t Sector, const std::string& Label) {
  const TRect Cell = Sector_Cell(Sector);
  Canvas.Pen = TPen{Galaxy_Map_Colours::Highlight, 1, TPen_Style::Solid};
  // A clear brush leaves the inside of the frame unfilled, so the sector's contents already drawn
  // there stay visible.
  Canvas.Brush.Style = TBrush_Style::Clear;
  Canvas.Rectangle(Cell);
  Set_Small_Font(Canvas.Font);
  Canvas.Font.Colour = Galaxy_Map_Colours::Highlight;
  const TPoint Size = Canvas.Text_Extent(Label);
  Canvas.Text_Out(Cell.Right - 1 - Size.X, Cell.Bottom - Size.Y, Label);
}

// Adds what lies over the sectors: names, waypoint and mine field marks and the selection, all of
// which need Labels and a current empire. The title and the order prompt are written in any case.
void Draw_System_Overlays(TCanvas& Canvas, const TSystem& System, const TSector_Display_Info& Info, bool Labels) {
  TEmpire* Viewer = Current_Empire();
  if (Labels && Viewer) {
    // Cleared on each labelled drawing and set again below only if the current sector gets its
    // mark, so the value describes the latest drawing.
    Marked_Sector = No_Sector;
    Set_Small_Font(Canvas.Font);
    Canvas.Font.Colour = Colours::White;
    Canvas.Brush.Style = TBrush_Style::Clear;
    // Shared by warp point and planet names, so a planet's name in a sector that already shows a
    // warp point's destination goes one line lower instead of over it.
    std::array<int32_t, System_Sector_Count> Names_Drawn{};
    if (Viewer->Options->Show_Warp_Point_Names) {
      for (int32_t K = 1; K <= System.Get_Warp_Point_Count(); ++K) {
        TSystem* To = System_List().Get_System(System.Get_Warp_Destination(K));
        const uint8_t Sector = System.Get_Warp_Point_Sector(K);
        // A destination is named only if the player has explored that system; an unexplored one
        // leaves the warp point without a name.
        if (To && Sector <= Last_Sector && To->Is_Explored_By(Current_Player))
          Draw_Sector_Name(Canvas, Names_Drawn, Sector, To->Name);
      }
    }
    if (Viewer->Options->Show_Planet_Names) {
      // One pass over the system's planets, then sector by sector in their order.
      TWordList Planets;
      System.Get_Planets(Planets, false);
      std::array<std::vector<TSpace_Object*>, System_Sector_Count> By_Sector;
      for (int32_t I = 1; I <= Planets.Count(); ++I) {
        TSpace_Object* Planet = Map_Object_Of(Planets.Get(I));
        if (Planet && Planet->System == System.Index && Planet->Sector <= Last_Sector)
          By_Sector[Planet->Sector].push_back(Planet);
      }
      for (int32_t S = 0; S <= Last_Sector; ++S)
        for (TSpace_Object* Planet : By_Sector[S])
          if (Planet->Is_Detected_By(Current_Player)) Draw_Sector_Name(Canvas, Names_Drawn, S, Planet->Get_Name());
    }
    for (int32_t N = 1; N <= Waypoint_Count; ++N) {
      if (!Viewer->Has_Waypoint(N)) continue;
      std::string Name;
      uint8_t Where_System = 0, Where_Sector = 0;
      Viewer->Get_Waypoint(N, Name, Where_System, Where_Sector);
      if (Where_System == Current_System && Where_Sector <= Last_Sector)
        Draw_Location_Mark(Canvas, Where_Sector, std::to_string(N));
    }
    const TbyteList& Mine_Systems = Viewer->Tagged_Minefield_Systems;
    const TbyteList& Mine_Sectors = Viewer->Tagged_Minefield_Sectors;
    for (int32_t I = 1; I <= Mine_Systems.Count() && I <= Mine_Sectors.Count(); ++I) {
      if (Mine_Systems.Get(static_cast<uint16_t>(I)) == System.Index &&
          Mine_Sectors.Get(static_cast<uint16_t>(I)) <= Last_Sector)
        Draw_Location_Mark(Canvas, Mine_Sectors.Get(static_cast<uint16_t>(I)), "M");
    }
    const uint8_t S = Current_Sector;
    if (System.Index == Current_System && S <= Last_Sector &&
        (Info.Stellar_Object[S] != 0 || Info.Top_Object[S] != 0 || Info.Owner_Count[S] > 0)) {
      // A sector in which the player sees nothing gets no selection mark, and Marked_Sector stays
      // at No_Sector. The mark is recorded even when the bitmaps are not loaded and no picture can
      // be drawn.
      if (System.Count_Visible_Objects_In_Sector(S, Current_Player, false) > 0 || Info.Stellar_Object[S] != 0) {
        Marked_Sector = S;
        if (Game_Bitmaps) {
          const TPoint Pos = Sector_Picture_Pos(S);
          Draw_Transparent(Canvas, Game_Bitmaps->Selection.Canvas(), Pos.X, Pos.Y, 0, 0,
                           Game_Bitmaps->Selection.Width(), Game_Bitmaps->Selection.Height());
        }
      }
    }
  }

  Set_Button_Font(Canvas.Font);
  Canvas.Font.Colour = Colours::White;
  Canvas.Brush.Style = TBrush_Style::Clear;
  std::string Title = System.Name;
  const std::string Replay = Movement_Replay_Text();
  if (!Replay.empty()) Title += "  (" + Replay + ")";
  Canvas.Text_Out(5, 10, Title);

  std::string Prompt;
  bool Show_Prompt = false;
  // A pending order goes before a location pick. If its object no longer exists, its prompt is
  // passed over and a location pick, if one is active, shows its own.
  if (Pending_Order_Object != 0 && Map_Object_Of(static_cast<uint16_t>(Pending_Order_Object))) {
    Prompt = Pending_Order_Prompt;
    Show_Prompt = true;
  } else if (Location_Pick_Active) {
    Prompt = Location_Pick_Prompt;
    Show_Prompt = true;
  }
  if (Show_Prompt) {
    // Centres the prompt across the 13 columns and puts it in the last row. With cells 40 wide and
    // a text of 100, X is 260 - 50 = 210. A text wider than the map gives a negative X and runs
    // out on both sides.
    const double X = 13.0 * Cell_Width() / 2 - Canvas.Text_Width(Prompt) / 2.0;
    Canvas.Text_Out(static_cast<int32_t>(X), 12 * Cell_Height() + 8, Prompt);
  }
}

// Common path of the whole-system and single-sector drawing. The order of the calls is the
// stacking order: the grid lies under the pictures, names and marks over them, the planned path on
// top. A negative Only_Sector means the whole system.
void Draw_Layers(TCanvas& Canvas, uint8_t System_Number, int32_t Only_Sector, bool Labels, bool Overlays,
                 bool Path) {
  const TSystem* System = System_List().Get_System(System_Number);
  if (!System) return;
  TSector_Display_Info Info;
  // The record covers the whole system even when one sector is drawn, because the overlays read it
  // for the current sector, which may be another one.
  Fill_Sector_Display(*System, Current_Player, Info);
  if (Overlays) Draw_System_Grid(Canvas, Labels);
  if (Only_Sector >= 0) {
    Draw_Sector(Canvas, *System, Info, Only_Sector);
  } else {
    for (int32_t S = 0; S <= Last_Sector; ++S) Draw_Sector(Canvas, *System, Info, S);
  }
  if (Overlays) Draw_System_Overlays(Canvas, *System, Info, Labels);
  if (Path) Draw_Shown_Path(Canvas, System_Number);
}

// --- animations ---------------------------------------------------------------------------------

int32_t Animations_Running = 0;

// While an animation runs, the pauses between its pictures let the window
// system deliver events: clicks, keys and the wheel are dropped then, so no
// command runs while objects are off the map.
class TInput_Blocker : public QObject {
protected:
  // Installed on the application object, so it sees events before the widget they are meant for
  // does.
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    switch (Event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      // Qt sends this before a key press to ask whether a widget wants the key instead of a
      // shortcut, so blocking the key press alone would not cover it.
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::Wheel:
        // True ends the delivery here. Other events, painting and timers among them, go on as
        // usual.
        return true;
      default:
        return QObject::eventFilter(Watched, Event);
    }
  }
};

// Takes objects off the map for an animation and puts each back where it
// was when the scope ends, whatever ends it; the map counts as busy and
// input is blocked meanwhile.
class TOff_Map_Objects {
public:
  explicit TOff_Map_Objects(const TWordList& Ids) {
    // A counter rather than a flag, so that with nested scopes the map stays busy until the
    // outermost one ends.
    ++Animations_Running;
    if (QCoreApplication* Application = QCoreApplication::instance()) Application->installEventFilter(&Blocker);
    for (int32_t I = 1; I <= Ids.Count(); ++I) {
      TSpace_Object* Object = Map_Object_Of(Ids.Get(I));
      if (!Object) continue;
      // A handle is kept instead of the pointer, because the object may be gone by the time the
      // scope ends. The place is recorded before Place_At overwrites it.
      TPlace Place{Space_Object_List().Get_Handle(Object->Id), Object->System, Object->Sector, 0, 0};
      // Only the first object found has its previous location kept and put back. It is read before
      // Place_At and restored after it, so the order of the two calls does not affect it.
      if (Places.empty()) Object->Get_Previous_Location(Place.Previous_System, Place.Previous_Sector);
      Places.push_back(Place);
      // In system 0 the object no longer matches the shown system, and Fill_Sector_Display leaves
      // it out while the animation runs.
      Object->Place_At(0, 0);
    }
  }
  ~TOff_Map_Objects() {
    for (size_t I = 0; I < Places.size(); ++I) {
      TSpace_Object* Object = Space_Object_List().Get_Object(Places[I].Handle);
      // An object that disappeared during the animation is skipped; the rest are still put back.
      if (!Object) continue;
      Object->Place_At(Places[I].System, Places[I].Sector);
      if (I == 0) Object->Set_Previous_Location(Places[I].Previous_System, Places[I].Previous_Sector);
    }
    if (QCoreApplication* Application = QCoreApplication::instance()) Application->removeEventFilter(&Blocker);
    --Animations_Running;
  }
  // A copy would put the objects back a second time and count Animations_Running down twice.
  TOff_Map_Objects(const TOff_Map_Objects&) = delete;
  TOff_Map_Objects& operator=(const TOff_Map_Objects&) = delete;

  // Null if none of the ids named an object, or if the first object has since gone. Callers test
  // it before they use First_System or First_Sector, which give 0 for an empty list.
  TSpace_Object* First() const { return Places.empty() ? nullptr : Space_Object_List().Get_Object(Places[0].Handle); }
  uint8_t First_System() const { return Places.empty() ? 0 : Places[0].System; }
  uint8_t First_Sector() const { return Places.empty() ? 0 : Places[0].Sector; }

private:
  struct TPlace {
    TSpace_Object_Handle Handle;
    uint8_t System;
    uint8_t Sector;
    uint8_t Previous_System;
    uint8_t Previous_Sector;
  };
  std::vector<TPlace> Places;
  TInput_Blocker Blocker;
};

// The sector's cell of the view bitmap from the background picture, with
// the sector's contents drawn again.
void Restore_View_Cell(TBitmap& View, TBitmap* Background, uint8_t System, uint8_t Sector) {
  const TRect Cell = Sector_Cell(Sector);
  // View and background share coordinates, so one rectangle serves for both. Copying the
  // background first wipes the old picture; without a background the new contents go over what was
  // there.
  if (Background) View.Canvas().Copy_Rect(Cell, Background->Canvas(), Cell);
  Draw_Sector_Contents(View.Canvas(), System, Sector, true, true, true);
}

// Top-left corner of the system view on the main window, to be added to a sector position before
// painting on the window instead of the view bitmap.
TPoint View_Position() { return TPoint{Map_Layout().System_View_Left, Map_Layout().System_View_Top}; }

}  // namespace

// --- the record -------------------------------------------------------------------------------------

void Fill_Sector_Display(const TSystem& System, uint8_t Player, TSector_Display_Info& Info) {
  // Starts from an empty record, so nothing of an earlier system or player remains. One pass over
  // the object ids then fills all sectors.
  Info = TSector_Display_Info{};
  TWordList Ids;
  System.Get_Object_Ids(Ids);
  std::array<uint8_t, System_Sector_Count> Stellar_Size{};
  for (int32_t I = 1; I <= Ids.Count(); ++I) {
    TSpace_Object* Object = Map_Object_Of(Ids.Get(I));
    // An object an animation has taken off the map is left out.
    if (!Object || Object->System != System.Index || Object->Sector > Last_Sector) continue;
    const uint8_t S = Object->Sector;
    if (Object->Is_Stellar_Object()) {
      // Stellar objects need only be detected by the player, while ships and other objects must be
      // visible. Stellar objects also never count towards an empire's presence.
      if (!Object->Is_Detected_By(Player)) continue;
      const uint8_t Size = Object->Get_Stellar_Size();
      // The largest stellar object represents the sector, the first one winning a tie: sizes 2, 3,
      // 3 keep the second. The count test lets the first one in even if its size is 0.
      if (Info.Stellar_Count[S] == 0 || Size > Stellar_Size[S]) {
        Info.Stellar_Object[S] = Object->Id;
        Stellar_Size[S] = Size;
      }
      ++Info.Stellar_Count[S];
      continue;
    }
    if (!Object->Is_Visible_To(Player)) continue;
    // A unit group gives way to an object that is not one, whatever their tonnage. Otherwise only
    // a strictly heavier object takes over, so the first of equals stays.
    if (TSpace_Object* Kept = Map_Object_Of(Info.Top_Object[S])) {
      if ((Kept->Is_Unit_Group() && !Object->Is_Unit_Group()) || Object->Get_Tonnage() > Kept->Get_Tonnage())
        Info.Top_Object[S] = Object->Id;
    } else {
      Info.Top_Object[S] = Object->Id;
    }
    const uint8_t Owner = Object->Get_Owner();
    // An object whose owner is not an empire can be the sector's top object, but it adds nothing
    // to the empire counts. The test also keeps Owner - 1 within the array.
    if (!Is_Empire_Number(Owner)) continue;
    // Only an empire's first object in the sector raises Owner_Count; each further one raises just
    // its object count. Three ships of one empire give 1 and 3.
    if (!Info.Owner_Present[S][Owner - 1]) {
      Info.Owner_Present[S][Owner - 1] = true;
      ++Info.Owner_Count[S];
    }
    ++Info.Owner_Object_Count[S][Owner];
  }
}

// Column and row times the cell size, moved by the view's margins. With cells of 40 and margins of
// 10, column 3 and row 2 give 130 and 90.
TPoint Sector_Pos(int32_t Sector) {
  return TPoint{Sector_X(Sector) * Cell_Width() + Map_Layout().System_View_Margin_X,
                Sector_Y(Sector) * Cell_Height() + Map_Layout().System_View_Margin_Y};
}

// Half of the spare space goes on each side: in a cell 40 wide the 36 pixel picture starts 2
// pixels in.
TPoint Sector_Picture_Pos(int32_t Sector) {
  const TPoint Pos = Sector_Pos(Sector);
  return TPoint{Pos.X + (Cell_Width() - Picture_Size) / 2, Pos.Y + (Cell_Height() - Picture_Size) / 2};
}

TRect Sector_Cell(int32_t Sector) {
  const TPoint Pos = Sector_Pos(Sector);
  return Bounds(Pos.X, Pos.Y, Cell_Width(), Cell_Height());
}

void Draw_System_Contents(TCanvas& Canvas, uint8_t System, bool Labels, bool Overlays, bool Path) {
  Draw_Layers(Canvas, System, -1, Labels, Overlays, Path);
}

void Draw_Sector_Contents(TCanvas& Canvas, uint8_t System, uint8_t Sector, bool Labels, bool Overlays, bool Path) {
  if (Sector > Last_Sector) return;
  Draw_Layers(Canvas, System, Sector, Labels, Overlays, Path);
}

// Tells in which turn a step is reached, 0 being the current one. Step 1 is the start and costs no
// move. With 2 moves left now and 3 per turn, step 3 takes 2 moves and gives 0, steps 4 to 6 give
// 1, and step 7 gives (6 - 2 - 1) / 3 + 1 = 2. Without moves per turn the answer is 0, which also
// avoids a division by zero.
int32_t Path_Step_Turn(int32_t Step, int32_t First_Turn_Moves, int32_t Moves_Per_Turn) {
  const int32_t Moves = Step - 1;
  if (Moves <= First_Turn_Moves || Moves_Per_Turn <= 0) return 0;
  return (Moves - First_Turn_Moves - 1) / Moves_Per_Turn + 1;
}

// --- the planned path ----------------------------------------------------------------------------------

void Create_Path_Lists() { Map_Shown_Path = std::make_unique<TShown_Path>(); }
void Free_Path_Lists() { Map_Shown_Path.reset(); }

void Set_Shown_Path(const TWordList* Systems, const TWordList* Sectors, int32_t First_Turn_Moves,
                    int32_t Moves_Per_Turn) {
  // With movement lines switched off the stored path is left as it is, neither replaced nor
  // cleared.
  if (!Machine_Options.Show_Ship_Movement_Lines || !Map_Shown_Path) return;
  TShown_Path& Path = *Map_Shown_Path;
  // Both lists are needed; if either is null, the call clears the path.
  const bool Given = Systems && Sectors;
  const bool New_Empty = !Given || Systems->Count() == 0;
  const bool Old_Empty = Path.Systems.Count() == 0;
  // The comparison has to come before the assignment below, which overwrites the old path. It
  // spares the view a redraw when the same route is set again, and clearing an already empty path
  // causes none either.
  bool Changed = New_Empty != Old_Empty;
  if (!Changed && Given) Changed = !Same_List(*Systems, Path.Systems) || !Same_List(*Sectors, Path.Sectors);
  if (Given) {
    Path.Systems.Assign(*Systems);
    Path.Sectors.Assign(*Sectors);
    Path.First_Turn_Moves = First_Turn_Moves;
    Path.Moves_Per_Turn = Moves_Per_Turn;
  } else {
    Path.Systems.Clear();
    Path.Sectors.Clear();
    Path.First_Turn_Moves = 0;
    Path.Moves_Per_Turn = 0;
  }
  // Comes last, because redrawing the view reads the path just stored.
  if (Changed) Main_Window::Draw_System_View();
}

void Draw_Shown_Path(TCanvas& Canvas, uint8_t System) {
  if (!Machine_Options.Show_Ship_Movement_Lines || !Map_Shown_Path) return;
  const TShown_Path& Path = *Map_Shown_Path;
  // Only steps present in both lists are drawn.
  const int32_t N = std::min(Path.Systems.Count(), Path.Sectors.Count());
  if (N == 0) return;
  Set_Tiny_Font(Canvas.Font);
  Canvas.Brush.Style = TBrush_Style::Clear;
  Canvas.Pen = TPen{Colours::Blue, 1, TPen_Style::Solid};
  // Centres a step's turn number on its circle. It relies on the tiny font and clear brush set
  // above.
  const auto Write_Turn = [&](int32_t Step, TPoint Centre) {
    const std::string Text = std::to_string(Path_Step_Turn(Step, Path.First_Turn_Moves, Path.Moves_Per_Turn));
    const TPoint Size = Canvas.Text_Extent(Text);
    Canvas.Text_Out(Centre.X - Size.X / 2, Centre.Y - Size.Y / 2, Text);
  };
  // 0 means that no step in this system has been drawn yet, so the first one found has no line
  // leading to it.
  int32_t Earlier_Step = 0;
  TPoint Earlier_Centre;
  for (int32_t I = 1; I <= N; ++I) {
    if (Path.Systems.Get(I) != System || Path.Sectors.Get(I) > Last_Sector) continue;
    const TPoint Pic = Sector_Picture_Pos(Path.Sectors.Get(I));
    // The 8 pixel circle starts 14 pixels into the picture, so its centre is at 14 + 4 = 18, the
    // middle of the 36 pixels. Step 1, the start, gets no circle.
    const TPoint Point{Pic.X + 14, Pic.Y + 14};
    if (I >= 2) Canvas.Ellipse(Bounds(Point.X, Point.Y, 8, 8));
    const TPoint Centre{Point.X + 4, Point.Y + 4};
    if (Earlier_Step != 0) {
      Canvas.Move_To(Earlier_Centre.X, Earlier_Centre.Y);
      Canvas.Line_To(Centre.X, Centre.Y);
      // A step's number waits until the line leaving it has been drawn; written earlier, it would
      // be crossed by that line.
      if (Earlier_Step >= 2) Write_Turn(Earlier_Step, Earlier_Centre);
    }
    Earlier_Step = I;
    Earlier_Centre = Centre;
    // Testing for the last step first keeps Get(I + 1) within the list. A step after which the
    // path leaves the system has its number written at once, as the next step is not drawn here.
    const bool Last_Here = I == N || Path.Systems.Get(I + 1) != System;
    if (Last_Here) Write_Turn(I, Centre);
  }
}

// --- on the main window ------------------------------------------------------------------------------------

namespace {

// The main window's screen, its system view and the view's background;
// none without a window (the command-line host, tests of the map alone).
TCanvas* Window_Canvas() { return Frm_Tactical ? &Frm_Tactical->Canvas() : nullptr; }
TBitmap* Window_View() { return Frm_Tactical ? Frm_Tactical->Get_System_View_Bitmap() : nullptr; }
TBitmap* Window_Background() { return Frm_Tactical ? Frm_Tactical->Get_Background_Bitmap() : nullptr; }

}  // namespace

// Draws the frame on the window alone, not in the view bitmap. Without a window, or for a sector
// out of range, nothing happens.
void Mark_Sector(uint8_t Sector) {
  TCanvas* Window = Window_Canvas();
  if (!Window || Sector > Last_Sector) return;
  const TRect Cell = Sector_Cell(Sector);
  const TPoint View = View_Position();
  Draw_Line_Rect(*Window, Bounds(View.X + Cell.Left, View.Y + Cell.Top, Cell.Width(), Cell.Height()));
}

void Place_Near_Sector(uint8_t Sector, TForm* Form) {
  if (!Form || Sector > Last_Sector) return;
  const TRect Cell = Sector_Cell(Sector);
  const TPoint View = View_Position();
  const int32_t Left = View.X + Cell.Right;
  int32_t Top = View.Y + Cell.Top;
  // Moves the form up until its bottom meets the screen's: with a screen 768 high, a form of 300
  // wanted at 600 goes to 468.
  if (Top + Form->height() > Screen_Height()) Top = Screen_Height() - Form->height();
  Form->move(Left, Top);
}

// True as long as at least one TOff_Map_Objects scope is open.
bool Is_Map_Animation_Running() { return Animations_Running > 0; }

// Shows the first object gliding from one cell to the other. This is only the picture of a move:
// when the function ends, the objects are back where they were, and changing their sector is up to
// the caller.
void Animate_Move(const TWordList& Objects, uint8_t System, uint8_t From_Sector, uint8_t To_Sector) {
  if (!Machine_Options.Animate_Normal_Movement) return;
  TBitmap* View = Window_View();
  TCanvas* Window = Window_Canvas();
  if (!View || !Window || From_Sector > Last_Sector || To_Sector > Last_Sector) return;
  TBitmap* Background = Window_Background();

  // Must come before the cell is restored, or the moving objects would be drawn into the
  // background and seen twice. Its destructor covers the early return below as well.
  TOff_Map_Objects Off_Map(Objects);
  TSpace_Object* First = Off_Map.First();
  if (!First) return;
  Restore_View_Cell(*View, Background, System, From_Sector);

  const TRect From = Sector_Cell(From_Sector);
  const TRect To = Sector_Cell(To_Sector);
  // The smallest rectangle holding both cells, whichever way the move goes. Cells starting at 80
  // and 40, each 40 wide, give 40 to 120.
  const TRect Span{std::min(From.Left, To.Left), std::min(From.Top, To.Top),
                   std::max(From.Left, To.Left) + Cell_Width(), std::max(From.Top, To.Top) + Cell_Height()};
  TAnimate_Movement Movement;
  // The background comes from the view bitmap, which was just cleared of the moving objects. Its
  // coordinates are the view's, and Set_Offset supplies the view's place on the window.
  Movement.Set_Background(Span, View->Canvas());
  Movement.Set_Canvas(*Window);
  const TPoint View_At = View_Position();
  Movement.Set_Offset(View_At.X, View_At.Y);
  Movement.Set_Start(From);
  First->Draw(&Movement.Get_Sprite_Canvas(), (Cell_Width() - Picture_Size) / 2, (Cell_Height() - Picture_Size) / 2,
              false, 0, false, Current_Player, false);
  Movement.Set_End(To);
  Movement.Play(1, false);
}

// Lists the angles of a turn in steps of 5 degrees, going the shorter way round, without the
// starting angle. From 350 to 20 degrees, Up is 30 and Down 330, giving 355, 0, 5, 10, 15, 20. A
// half turn counts upwards, and equal directions give an empty list.
std::vector<int32_t> Turn_Angles(int32_t From_Direction, int32_t To_Direction) {
  const int32_t From = Direction_To_Angle(From_Direction);
  const int32_t To = Direction_To_Angle(To_Direction);
  // In C++ the remainder of a negative number is negative, so 360 is added and the remainder taken
  // again: 20 - 350 gives -330, then 30.
  const int32_t Up = ((To - From) % 360 + 360) % 360;
  const int32_t Down = ((From - To) % 360 + 360) % 360;
  const int32_t Step = Down < Up ? -5 : 5;
  const int32_t Frames = std::min(Up, Down) / 5;
  std::vector<int32_t> Angles;
  int32_t Angle = From;
  for (int32_t I = 0; I < Frames; ++I) {
    Angle = ((Angle + Step) % 360 + 360) % 360;
    Angles.push_back(Angle);
  }
  return Angles;
}

void Animate_Turn(const TWordList& Objects, uint8_t Sector, int32_t From_Direction, int32_t To_Direction) {
  if (!Machine_Options.Animate_Normal_Movement || Sector > Last_Sector) return;
  TBitmap* View = Window_View();
  TCanvas* Window = Window_Canvas();
  if (!View || !Window) return;
  TBitmap* Background = Window_Background();

  TOff_Map_Objects Off_Map(Objects);
  TSpace_Object* First = Off_Map.First();
  if (!First) return;
  // The object's own cell: the sector argument only has to be a valid sector.
  const TRect Cell = Sector_Cell(Off_Map.First_Sector());
  // Like the move, the turn needs the view cell without the object; it is the source copied for
  // each frame below.
  Restore_View_Cell(*View, Background, Off_Map.First_System(), Off_Map.First_Sector());
  const TPoint View_At = View_Position();
  for (int32_t Angle : Turn_Angles(From_Direction, To_Direction)) {
    // Each frame starts from a fresh copy of the empty cell, so the previous angle leaves no
    // traces. Composing it off screen means the window receives only finished frames.
    TBitmap Scratch(Cell.Width(), Cell.Height());
    const TRect Whole = Bounds(0, 0, Cell.Width(), Cell.Height());
    Scratch.Canvas().Copy_Rect(Whole, View->Canvas(), Cell);
    First->Draw(&Scratch.Canvas(), (Cell.Width() - Picture_Size) / 2, (Cell.Height() - Picture_Size) / 2, true,
                Angle, true, Current_Player, false);
    Window->Copy_Rect(Bounds(View_At.X + Cell.Left, View_At.Y + Cell.Top, Cell.Width(), Cell.Height()),
                      Scratch.Canvas(), Whole);
    // Holds each frame for a hundredth of a second. Input arriving during the pause is dropped by
    // the blocker in Off_Map.
    Delay_Seconds(0.01);
  }
}

// Plays an explosion over a sector's picture; Big only selects another set of frames. No objects
// are taken off the map, so Is_Map_Animation_Running does not report it.
void Animate_Explosion(bool Big, uint8_t Sector) {
  TCanvas* Window = Window_Canvas();
  if (!Window || Sector > Last_Sector || !Game_Bitmaps) return;
  const TPoint Pos = Sector_Picture_Pos(Sector);
  const TPoint View_At = View_Position();
  TAnimate_In_Place Explosion;
  // Here the background is taken from the window itself, so the rectangle already includes the
  // view's position and no offset is set.
  Explosion.Set_Background(Bounds(View_At.X + Pos.X, View_At.Y + Pos.Y, Picture_Size, Picture_Size), *Window);
  Explosion.Set_Frames(Game_Bitmaps->General, 0, Big ? 100 : 64, Picture_Size, Picture_Size, 8);
  Explosion.Set_Delay(0.1);
  Explosion.Play(false);
  Play_Sound("boom1.wav", true);
  Delay_Seconds(0.5);
  // The sector is drawn again from the map's present state after the sound and the pause, so what
  // the caller changed before the call shows up only now.
  Main_Window::Redraw_Sector(Sector);
}

