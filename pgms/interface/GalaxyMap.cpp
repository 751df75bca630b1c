/*
 * Draws the galaxy as a grid of cells on a canvas and turns a pixel back into a cell. Each drawing
 * entry point builds its cell geometry from an area size and origin, or takes it ready made, then
 * places systems by their column and row and paints them with shared dot, triangle, ring and name
 * routines. Overlays repaint whole cells, so they must run after the base map and with the same
 * area and origin to line up with it. What a player has explored decides most of what is shown.
 * The canvas pen, brush and font are shared state that the routines change and don't restore.
 */
#include "interface/GalaxyMap.h"

#include <string>

#include "empires/Empire.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "galaxy/SystemList.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"

namespace {

// The result can be null, so code handed a single system number tests it, while loops from 1 to
// Count dereference directly.
TSystem* System_At(uint8_t System) { return System_List().Get_System(System); }

// Top-left corner of a system's cell.
TPoint Cell_Corner(const TGalaxy_Cells& Cells, const TSystem& System) {
  // Column 0 starts at X0 itself: with X0 10 and cells 8 wide, column 3 starts at 34.
  return TPoint{Cells.X0 + System.Column * Cells.Width, Cells.Y0 + System.Row * Cells.Height};
}

TPoint Cell_Centre(const TGalaxy_Cells& Cells, const TSystem& System) {
  const TPoint Corner = Cell_Corner(Cells, System);
  return TPoint{Corner.X + Cells.Width / 2, Corner.Y + Cells.Height / 2};
}

// A filled disc over the cell and a ring just outside it: the mark of the
// current system and of contested claims.
void Draw_Disc_And_Ring(TCanvas& Canvas, const TGalaxy_Cells& Cells, uint8_t System, int32_t X, int32_t Y,
                        TColour Colour) {
  Canvas.Pen = TPen{Colour, 1, TPen_Style::Solid};
  Canvas.Brush = TBrush{Colour, TBrush_Style::Solid};
  // The box matches the one in Draw_System_Dot, so the disc covers a dot already drawn there. The
  // ring comes second because it switches the brush to clear, which would leave the disc unfilled.
  Canvas.Ellipse(TRect{X, Y, X + Cells.Width + 1, Y + Cells.Height + 1});
  Draw_System_Ring(Canvas, Cells, System, X, Y, Colour);
}

}  // namespace

TGalaxy_Cells Galaxy_Cells(int32_t Area_Width, int32_t Area_Height, int32_t X0, int32_t Y0) {
  // Integer division drops the remainder, so the grid can end short of the area's right and bottom
  // edges. An area with fewer pixels than columns gives cells of width 0.
  return TGalaxy_Cells{Area_Width / Galaxy_Columns, Area_Height / Galaxy_Rows, X0, Y0};
}

bool Is_System_Shown(uint8_t System, uint8_t Player) {
  TSystem* The_System = System_At(System);
  // A missing system counts as not shown, so a true result also tells callers that the pointer is
  // not null. Player 0 sees every existing system.
  if (!The_System) return false;
  return Player == 0 || The_System->Is_Explored_By(Player);
}

TColour Empire_Map_Colour(int32_t Player) {
  // The mask keeps the low 24 bits, so 0x02FF8000 becomes 0xFF8000. Black stands for a missing
  // empire, and Draw_Galaxy_System relies on that when it picks a colour.
  const TEmpire* Empire = Empires()[Player];
  return Empire ? (Empire->Color & 0xFFFFFFu) : Colours::Black;
}

// --- the map -----------------------------------------------------------------------------------

void Draw_Galaxy_Map(TCanvas& Canvas, int32_t Area_Width, int32_t Area_Height, int32_t X0, int32_t Y0,
                     const TRect& Clip, bool Show_Grid, bool /*Show_Names*/, bool Show_Warp_Lines, bool Plain,
                     uint8_t Highlighted, uint8_t Current, uint8_t Marked, TColour Mark_Colour, bool Name_All,
                     uint8_t Player) {
  const TGalaxy_Cells Cells = Galaxy_Cells(Area_Width, Area_Height, X0, Y0);
  const TSystem_List& Systems = System_List();
  const int32_t Count = Systems.Count();

  if (Show_Grid) {
    Canvas.Pen = TPen{Galaxy_Map_Colours::Grid, 1, TPen_Style::Solid};
    // The loop includes Galaxy_Rows itself because a grid of N rows needs N + 1 lines to close its
    // last edge; the columns work the same way.
    for (int32_t I = 0; I <= Galaxy_Rows; ++I) {
      Canvas.Move_To(X0, Y0 + Cells.Height * I);
      Canvas.Line_To(X0 + Galaxy_Columns * Cells.Width, Y0 + Cells.Height * I);
    }
    for (int32_t J = 0; J <= Galaxy_Columns; ++J) {
      Canvas.Move_To(X0 + Cells.Width * J, Y0);
      Canvas.Line_To(X0 + Cells.Width * J, Y0 + Galaxy_Rows * Cells.Height);
    }
  }

  // Lines go down before the systems so that the filled dots cover their ends at the cell centres.
  if (Show_Warp_Lines) {
    Canvas.Pen = TPen{Galaxy_Map_Colours::Warp_Line, 1, TPen_Style::Solid};
    for (int32_t S = 1; S <= Count; ++S) {
      // Lines start only from shown systems, so a link between two unexplored ones leaves no
      // trace.
      if (!Is_System_Shown(static_cast<uint8_t>(S), Player)) continue;
      TSystem& From = *Systems.Get_System(S);
      const TPoint A = Cell_Centre(Cells, From);
      const int32_t Warp_Points = From.Get_Warp_Point_Count();
      for (int32_t K = 1; K <= Warp_Points; ++K) {
        const uint8_t D = From.Get_Warp_Destination(K);
        TSystem* To = Systems.Get_System(D);
        if (D == 0 || !To) continue;
        const TPoint B = Cell_Centre(Cells, *To);
        if (Is_System_Shown(D, Player)) {
          // A link between shown systems 3 and 7 is drawn when S is 3 and skipped when S is 7, so
          // it depends on the lower-numbered system listing it. A link from a system to itself is
          // dropped too.
          if (S >= D) continue;  // each connection once
          Canvas.Move_To(A.X, A.Y);
          Canvas.Line_To(B.X, B.Y);
        } else if (A.X != B.X || A.Y != B.Y) {
          // Into unexplored space: a stub two cells long.
          int32_t Ex = A.X, Ey = A.Y;
          // The stub gives away the direction but not the destination. Its length is measured in
          // cell widths whatever the angle, and the test above rules out equal points, which have
          // no direction.
          Point_Toward(A.X, A.Y, B.X, B.Y, 2.0 * Cells.Width, Ex, Ey);
          Canvas.Move_To(A.X, A.Y);
          Canvas.Line_To(Ex, Ey);
        }
      }
    }
  }

  // Unexplored systems are drawn as well, in their own colour; only their names and links are held
  // back.
  for (int32_t S = 1; S <= Count; ++S) {
    const TPoint Corner = Cell_Corner(Cells, *Systems.Get_System(S));
    Draw_Galaxy_System(Canvas, Cells, Clip, static_cast<uint8_t>(S), Corner.X, Corner.Y, Plain, Current, Player);
  }

  // Naming every system replaces the highlight entirely, so no highlight ring is drawn in that
  // mode.
  if (Name_All) {
    for (int32_t S = 1; S <= Count; ++S) {
      if (!Is_System_Shown(static_cast<uint8_t>(S), Player)) continue;
      const TPoint Corner = Cell_Corner(Cells, *Systems.Get_System(S));
      Draw_System_Name(Canvas, Cells, Clip, static_cast<uint8_t>(S), Corner.X, Corner.Y,
                       Galaxy_Map_Colours::Highlight);
    }
  } else if (TSystem* Hovered = Systems.Get_System(Highlighted)) {
    // The ring appears even on an unexplored system, but its name needs the player to have
    // explored it.
    const TPoint Corner = Cell_Corner(Cells, *Hovered);
    Draw_System_Ring(Canvas, Cells, Highlighted, Corner.X, Corner.Y, Galaxy_Map_Colours::Highlight);
    if (Is_System_Shown(Highlighted, Player))
      Draw_System_Name(Canvas, Cells, Clip, Highlighted, Corner.X, Corner.Y, Galaxy_Map_Colours::Highlight);
  }

  // Drawn last, so when the marked and highlighted systems are the same, the mark's ring and name
  // land over the highlight's.
  if (TSystem* Marked_System = Systems.Get_System(Marked)) {
    const TPoint Corner = Cell_Corner(Cells, *Marked_System);
    Draw_System_Ring(Canvas, Cells, Marked, Corner.X, Corner.Y, Mark_Colour);
    if (Is_System_Shown(Marked, Player)) Draw_System_Name(Canvas, Cells, Clip, Marked, Corner.X, Corner.Y, Mark_Colour);
  }
}

void Draw_Galaxy_System(TCanvas& Canvas, const TGalaxy_Cells& Cells, const TRect& Clip, uint8_t System, int32_t X,
                        int32_t Y, bool Plain, uint8_t Current, uint8_t Player) {
  Canvas.Pen.Style = TPen_Style::Solid;
  Canvas.Brush.Style = TBrush_Style::Clear;
  const bool Shown = Is_System_Shown(System, Player);
  TColour Colour = Shown ? Galaxy_Map_Colours::Known : Galaxy_Map_Colours::Unexplored;
  if (Plain || !Shown) {
    Draw_System_Dot(Canvas, Cells, Clip, X, Y, Colour);
  } else {
    TEmpire_Flags Present{};
    // The pointer cannot be null here, because Shown is false for a missing system. The call fills
    // Present, indexed by empire number minus one, and returns how many empires it found.
    const int32_t Seen = System_At(System)->Get_Visible_Empires(Present, Player);
    // With nobody visible the dot keeps the Known colour; a single empire lends it its own.
    if (Seen < 2) {
      if (Seen == 1) {
        for (int32_t E = 1; E <= Max_Empires; ++E)
          if (Present[E - 1]) Colour = Empire_Map_Colour(E);
      }
      Draw_System_Dot(Canvas, Cells, Clip, X, Y, Colour);
    } else {
      const TColour Own = Empire_Map_Colour(Player);
      // The player's own colour wins if the player is present, otherwise the highest-numbered
      // empire's does. With empires 2 and 5 present, player 2 sees colour 2 and player 3 sees
      // colour 5. The number check must come first, since player 0 would index Present at -1.
      if (Is_Empire_Number(Player) && Present[Player - 1] && Own != Colours::Black) {
        Colour = Own;
      } else {
        for (int32_t E = Max_Empires; E >= 1; --E) {
          if (Present[E - 1]) {
            Colour = Empire_Map_Colour(E);
            break;
          }
        }
      }
      Draw_Contested_Mark(Canvas, Cells, X, Y, Colour);
    }
  }
  // Painted over the dot or triangle in the colour chosen above, so the current system still shows
  // who is there.
  if (System == Current) Draw_Disc_And_Ring(Canvas, Cells, System, X, Y, Colour);
}

void Draw_System_Dot(TCanvas& Canvas, const TGalaxy_Cells& Cells, const TRect& Clip, int32_t X, int32_t Y,
                     TColour Colour) {
  if (!Rects_Overlap(Bounds(X, Y, Cells.Width, Cells.Height), Clip)) return;
  Canvas.Pen = TPen{Colour, 1, TPen_Style::Solid};
  // The black fill hides grid and warp lines under the cell, and lets an overlay replace an
  // earlier dot.
  Canvas.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  Canvas.Ellipse(TRect{X, Y, X + Cells.Width + 1, Y + Cells.Height + 1});
}

void Draw_Contested_Mark(TCanvas& Canvas, const TGalaxy_Cells& Cells, int32_t X, int32_t Y, TColour Colour) {
  Canvas.Pen = TPen{Colour, 1, TPen_Style::Solid};
  Canvas.Brush = TBrush{Colour, TBrush_Style::Solid};
  // The base runs along the cell's bottom edge and the apex sits at the middle of the top.
  Canvas.Polygon({TPoint{X + Cells.Width, Y + Cells.Height}, TPoint{X, Y + Cells.Height},
                  TPoint{X + Cells.Width / 2, Y}});
}

void Draw_System_Ring(TCanvas& Canvas, const TGalaxy_Cells& Cells, uint8_t System, int32_t X, int32_t Y,
                      TColour Colour) {
  // The number serves only to check that the system exists; the position comes from X and Y.
  if (!System_At(System)) return;
  Canvas.Pen = TPen{Colour, 1, TPen_Style::Solid};
  Canvas.Brush.Style = TBrush_Style::Clear;
  // The box reaches 2 pixels beyond the dot's on each side, and the clear brush keeps what is
  // already drawn inside.
  Canvas.Ellipse(TRect{X - 2, Y - 2, X + Cells.Width + 3, Y + Cells.Height + 3});
}

void Draw_System_Name(TCanvas& Canvas, const TGalaxy_Cells& Cells, const TRect& Clip, uint8_t System, int32_t X,
                      int32_t Y, TColour Colour) {
  TSystem* The_System = System_At(System);
  if (!The_System) return;
  // The font must be set before the text is measured, or the extent would belong to whatever font
  // was used last.
  Set_Medium_Font(Canvas.Font);
  Canvas.Font.Colour = Colour;
  const std::string& Name = The_System->Name;
  const TPoint Size = Canvas.Text_Extent(Name);
  const int32_t Tw = Size.X, Th = Size.Y, Cw = Cells.Width;
  // Tried in order: upper right, lower right, upper left, lower left. With X 100, a cell 8 wide
  // and text 30 wide, the right-hand places start at 112 and the left-hand ones run from 58 to 88.
  const TPoint Places[] = {{X + Cw + 4, Y - Th - 4}, {X + Cw + 4, Y + 4}, {X - Cw - Tw - 4, Y - Th - 4},
                           {X - Cw - Tw - 4, Y + 4}};
  // Lower left is the fallback when no place fits wholly inside Clip; the name may then be cut
  // off, and it is dropped if it misses Clip altogether.
  TRect Place = Bounds(Places[3].X, Places[3].Y, Tw, Th);
  for (const TPoint& P : Places) {
    const TRect Candidate = Bounds(P.X, P.Y, Tw, Th);
    if (Rect_Contains(Clip, Candidate)) {
      Place = Candidate;
      break;
    }
  }
  if (!Rects_Overlap(Place, Clip)) return;
  Canvas.Brush.Style = TBrush_Style::Clear;
  Canvas.Text_Out(Place.Left, Place.Top, Name);
}

// --- overlays ---------------------------------------------------------------------------------

void Draw_Galaxy_Markers(TCanvas& Canvas, int32_t Area_Width, int32_t Area_Height, int32_t X0, int32_t Y0,
                         const TRect& Clip, uint8_t Player, const TEmpire_Flags& Empires) {
  const TGalaxy_Cells Cells = Galaxy_Cells(Area_Width, Area_Height, X0, Y0);
  const TSystem_List& Systems = System_List();
  for (int32_t S = 1; S <= Systems.Count(); ++S) {
    if (!Is_System_Shown(static_cast<uint8_t>(S), Player)) continue;
    TSystem& System = *Systems.Get_System(S);
    int32_t Claims = 0, Claimant = 0;
    for (int32_t E = 1; E <= Max_Empires; ++E) {
      // Empires is the flag parameter here and hides the function of that name. Only flagged
      // empires count: with 1 and 4 flagged, a system claimed by 1, 4 and 6 has two claims.
      if (Empires[E - 1] && System.Is_Claimed_By(static_cast<uint8_t>(E))) {
        ++Claims;
        Claimant = E;
      }
    }
    const TPoint Corner = Cell_Corner(Cells, System);
    // Claimant holds the last match, so it is used only when there is exactly one claim. No claims
    // repaints the dot in the Known colour.
    if (Claims >= 2)
      Draw_Disc_And_Ring(Canvas, Cells, static_cast<uint8_t>(S), Corner.X, Corner.Y, Colours::Yellow);
    else
      Draw_System_Dot(Canvas, Cells, Clip, Corner.X, Corner.Y,
                      Claims == 1 ? Empire_Map_Colour(Claimant) : Galaxy_Map_Colours::Known);
  }
}

void Draw_Avoided_Systems(TCanvas& Canvas, int32_t Area_Width, int32_t Area_Height, int32_t X0, int32_t Y0,
                          const TRect& Clip, uint8_t Player) {
  const TEmpire* Empire = Empires()[Player];
  // Without an empire there is no avoid list to read, so nothing is drawn.
  if (!Empire) return;
  const TGalaxy_Cells Cells = Galaxy_Cells(Area_Width, Area_Height, X0, Y0);
  const TSystem_List& Systems = System_List();
  for (int32_t S = 1; S <= Systems.Count(); ++S) {
    if (!Is_System_Shown(static_cast<uint8_t>(S), Player) || !Empire->Is_System_To_Avoid(static_cast<uint8_t>(S)))
      continue;
    const TPoint Corner = Cell_Corner(Cells, *Systems.Get_System(S));
    Draw_System_Dot(Canvas, Cells, Clip, Corner.X, Corner.Y, Empire_Map_Colour(Player));
  }
}

void Draw_Colony_Statistic_Markers(TCanvas& Canvas, int32_t Area_Width, int32_t Area_Height, int32_t X0, int32_t Y0,
                                   const TRect& Clip, uint8_t Player, int32_t Entry) {
  const TGalaxy_Cells Cells = Galaxy_Cells(Area_Width, Area_Height, X0, Y0);
  const TSystem_List& Systems = System_List();
  // The figure comes through a callable looked up once before the loop; Entry is passed on to it
  // unread.
  const auto& Statistic = Link_Of(&TGalaxy_Map_Links::Get_Colony_Statistic);
  for (int32_t S = 1; S <= Systems.Count(); ++S) {
    if (!Is_System_Shown(static_cast<uint8_t>(S), Player)) continue;
    TSystem& System = *Systems.Get_System(S);
    if (!System.Has_Colony_Of(Player)) continue;
    const TPoint Corner = Cell_Corner(Cells, System);
    // Zero and negative figures both come out yellow. Systems without a colony of the player keep
    // the dot they had.
    Draw_System_Dot(Canvas, Cells, Clip, Corner.X, Corner.Y,
                    Statistic(System, Player, Entry) > 0 ? Colours::Green : Colours::Yellow);
  }
}

void Draw_Galaxy_Distances(TCanvas& Canvas, int32_t Area_Width, int32_t Area_Height, int32_t X0, int32_t Y0,
                           const TRect& /*Clip*/, uint8_t From_System) {
  TSystem* From = System_At(From_System);
  if (!From) return;
  const TGalaxy_Cells Cells = Galaxy_Cells(Area_Width, Area_Height, X0, Y0);
  const TSystem_List& Systems = System_List();
  Set_Tiny_Font(Canvas.Font);
  Canvas.Font.Colour = Colours::White;
  Canvas.Brush.Style = TBrush_Style::Clear;
  // Every system gets a label, explored or not, including the starting one.
  for (int32_t S = 1; S <= Systems.Count(); ++S) {
    const std::string Text = std::to_string(From->Get_Scaled_Distance_To(static_cast<uint8_t>(S)));
    const TPoint Corner = Cell_Corner(Cells, *Systems.Get_System(S));
    // Subtracting the text height puts the label's bottom 2 pixels above the cell's top edge.
    Canvas.Text_Out(Corner.X + Cells.Width + 2, Corner.Y - Canvas.Text_Height(Text) - 2, Text);
  }
}

void Galaxy_Point_To_Cell(int32_t X, int32_t Y, int32_t& Column, int32_t& Row) {
  // The geometry comes from the current game settings, so the result fits only a map drawn with
  // that same size and offset.
  const TGame_Settings& Layout = Current_Game_Settings();
  const int32_t Cell_Width = Layout.Galaxy_Map_Width / Galaxy_Columns;
  const int32_t Cell_Height = Layout.Galaxy_Map_Height / Galaxy_Rows;
  // With offset 20 and cells 8 wide, X 45 gives 25 / 8, column 3. A zero cell size yields 0
  // instead of dividing by zero. Nothing is clamped, so callers must check the range before using
  // the result.
  Column = Cell_Width == 0 ? 0 : (X - Layout.Galaxy_Map_Offset_X) / Cell_Width;
  Row = Cell_Height == 0 ? 0 : (Y - Layout.Galaxy_Map_Offset_Y) / Cell_Height;
}

TGalaxy_Map_Links TGalaxy_Map_Links::Quiet() {
  TGalaxy_Map_Links Links;
  // Returning 0 keeps Draw_Colony_Statistic_Markers callable with no real statistic behind it;
  // each colony it draws is then yellow.
  Links.Get_Colony_Statistic = [](TSystem&, uint8_t, int32_t) { return 0; };
  return Links;
}
