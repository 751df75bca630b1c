// The tactical window's display hooks: what the engine reports is shown
// with moves, turns, beams, torpedoes, shield glows and explosions.
#include <algorithm>
#include <cmath>

#include "combat/CmbtList.h"
#include "combat/CombatBoarding.h"
#include "combat/CombatFire.h"
#include "combat/CombatSeekers.h"
#include "foundation/Globals.h"
#include "foundation/MachineOptions.h"
#include "interface/CombatAnimations.h"
#include "interface/CombatBoardArt.h"
#include "interface/CombatTactical.h"
#include "interface/GameBitmaps.h"

// Each lambda captures this window by pointer, so the hook table must not be called through these
// entries once the window is gone. Every hook counts its calls in Trace.Hook_Calls, with indices 0
// to 8 following the order of assignment here.
void TDlg_Tactical_Combat::Fill_Combat_Callbacks(TCombat_Hooks& Hooks) {
  Hooks.Hook_Before_Move = [this](uint16_t Id) { Hook_Before_Move(Id); };
  Hooks.Hook_Step = [this](uint16_t Id, int32_t Ox, int32_t Oy, int32_t Nx, int32_t Ny) {
    Hook_Step(Id, Ox, Oy, Nx, Ny);
  };
  Hooks.Hook_Turn = [this](uint16_t Id, int32_t X, int32_t Y, uint8_t Old_Facing, uint8_t New_Facing) {
    Hook_Turn(Id, X, Y, Old_Facing, New_Facing);
  };
  Hooks.Hook_Seeker_Impact = [this](const TSeeker_Step& Step) { Hook_Seeker_Impact(Step); };
  Hooks.Hook_Seeker_Stepped = [this](const TSeeker_Step& Step) { Hook_Seeker_Stepped(Step); };
  Hooks.Hook_Redraw_Area = [this](int32_t X, int32_t Y, int32_t W, int32_t H) { Hook_Redraw_Area(X, Y, W, H); };
  Hooks.Hook_Weapon_Fired = [this](const TFiring_Results& Shot) { Hook_Weapon_Fired(Shot); };
  Hooks.Hook_Shot_Result = [this](const TFiring_Results& Shot) { Hook_Shot_Result(Shot); };
  Hooks.Hook_Explosion = [this](const TRam_Result& Ram) { Hook_Explosion(Ram); };
}

// Selects the piece about to move, so that its details are on show during the steps that follow.
// Seekers are passed over, and so is an id that the list no longer holds.
void TDlg_Tactical_Combat::Hook_Before_Move(uint16_t Piece_Id) {
  ++Trace.Hook_Calls[0];
  const TCombat_Piece* Piece = List().Find_Piece(Piece_Id);
  if (Piece && Piece->Kind != Piece_Seekers) Select_Piece(Piece_Id, true, false, false, nullptr);
}

// Shows one step from the old square to the new one. With movement animation on and both squares
// in view the piece glides across; otherwise the two squares are simply redrawn. The mini map and
// the selected panel are refreshed either way.
void TDlg_Tactical_Combat::Hook_Step(uint16_t Piece_Id, int32_t Old_X, int32_t Old_Y, int32_t New_X, int32_t New_Y) {
  ++Trace.Hook_Calls[1];
  if (Machine_Options.Animate_Combat_Movement) {
    Build_Cell_Grid();
    // Must be set before any square is drawn below, since it keeps the moving piece out of the
    // background. It goes back to 0 after the animation, before the grid is rebuilt.
    Hidden_Piece = Piece_Id;
    const TCombat_Piece* Piece = List().Find_Piece(Piece_Id);
    if (!Piece || !In_View(Old_X, Old_Y) || !In_View(New_X, New_Y)) {
      Redraw_Cell(Old_X, Old_Y);
      Redraw_Cell(New_X, New_Y);
    } else {
      // The smallest block of squares holding both ends. A step from (4,7) to (5,6) gives Left 4,
      // Top 6, Columns 1 and Rows 1, so the area is 2 by 2 squares; a straight step gives 2 by 1
      // or 1 by 2.
      const int32_t Left = std::min(Old_X, New_X), Top = std::min(Old_Y, New_Y);
      const int32_t Columns = std::max(Old_X, New_X) - Left, Rows = std::max(Old_Y, New_Y) - Top;
      const TRect Corner = Cell_Screen_Rect(Left, Top);
      const TRect Area = Bounds(Corner.Left, Corner.Top, (Columns + 1) * Square, (Rows + 1) * Square);
      TAnimate_Movement Move;
      Move.Set_Background(Area, Canvas());
      // The background without the moving piece.
      for (int32_t J = 0; J <= Rows; ++J)
        for (int32_t I = 0; I <= Columns; ++I)
          Draw_Cell(Left + I, Top + J, Move.Get_Background(), I * Square, J * Square);
      Move.Set_Start(Cell_Screen_Rect(Old_X, Old_Y));
      Piece->Draw(&Move.Get_Sprite_Canvas(), 0, 0, 0, true, 0, false);
      Move.Set_End(Cell_Screen_Rect(New_X, New_Y));
      Move.Play(1, Fast());
      update(Area.Left, Area.Top, Area.Width(), Area.Height());
    }
    Hidden_Piece = 0;
    Build_Cell_Grid();
    Draw_Mini_Map();
  } else {
    Build_Cell_Grid();
    Redraw_Cell(Old_X, Old_Y);
    Redraw_Cell(New_X, New_Y);
    Draw_Mini_Map();
    // Without the glide, this pause is what keeps successive steps apart to the eye.
    if (!Fast()) Delay_Seconds(0.1);
  }
  Draw_Selected_Panel();
}

// Rotates a piece on its square in 5-degree steps. The square is first redrawn without the piece
// and saved, then each frame is the saved square with the piece drawn over it at the next angle.
// The trace values are cleared before the early returns, so a turn that is not shown leaves them
// at 0.
void TDlg_Tactical_Combat::Hook_Turn(uint16_t Piece_Id, int32_t X, int32_t Y, uint8_t Old_Facing,
                                     uint8_t New_Facing) {
  ++Trace.Hook_Calls[2];
  Trace.Turn_Step = 0;
  Trace.Turn_Frames = 0;
  if (!Machine_Options.Animate_Combat_Movement || !In_View(X, Y)) return;
  const TCombat_Piece* Piece = List().Find_Piece(Piece_Id);
  if (!Piece) return;
  Hidden_Piece = Piece_Id;
  Redraw_Cell(X, Y);
  const TRect Cell = Cell_Screen_Rect(X, Y);
  TBitmap Saved(Square, Square);
  Saved.Canvas().Copy_Rect(Bounds(0, 0, Square, Square), Canvas(), Cell);
  int32_t Angle = Direction_To_Angle(Old_Facing);
  const int32_t New_Angle = Direction_To_Angle(New_Facing);
  // Maps an angle difference to 1..360, so that -90 becomes 270 and 0 becomes 360.
  const auto In_1_360 = [](int32_t A) { return ((A % 360) + 360 - 1) % 360 + 1; };
  // Takes the shorter way round. From 0 to 90 the two differences are 270 and 90, so the step is
  // 5; from 90 to 0 they are 90 and 270, so it is -5. A half turn gives 180 twice and goes by 5.
  const int32_t Step = In_1_360(Angle - New_Angle) < In_1_360(New_Angle - Angle) ? -5 : 5;
  Trace.Turn_Step = Step;
  TBitmap Frame(Square, Square);
  // A target angle off the 5-degree steps is never met exactly: a full turn ends it.
  for (int32_t Guard = 0; Angle != New_Angle && Guard < 72; ++Guard) {
    // Keeps the angle in 0..359 in both directions: 355 + 5 becomes 0, and 0 - 5 becomes 355.
    Angle = ((Angle + Step) % 360 + 360) % 360;
    Frame.Canvas().Draw(0, 0, Saved);
    Piece->Draw(&Frame.Canvas(), 0, 0, 1, true, Angle, true);
    Canvas().Draw(Cell.Left, Cell.Top, Frame);
    update(Cell.Left, Cell.Top, Square, Square);
    ++Trace.Turn_Frames;
    if (!Fast()) Delay_Seconds(0.01);
  }
  Hidden_Piece = 0;
}

void TDlg_Tactical_Combat::Hook_Redraw_Area(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  ++Trace.Hook_Calls[5];
  Build_Cell_Grid();
  Redraw_Area(X, Y, Width, Height);
}

// Brings attacker and target into the panels, then chooses the display by type: 4 only redraws the
// attacker and plays the sound, 2 and 3 go to Draw_Shot, and other values show nothing more. The
// outcome of the shot is shown later by Hook_Shot_Result.
void TDlg_Tactical_Combat::Hook_Weapon_Fired(const TFiring_Results& Shot) {
  ++Trace.Hook_Calls[6];
  const TCombat_Piece* Attacker = List().Find_Piece(Shot.Attacker_Id);
  if (!Attacker) return;
  Select_Piece(Shot.Attacker_Id, true, true, true, &Shot.Mounts);
  Set_Target_Piece(Shot.Target_Id);
  if (Shot.Display_Type == 4) {
    Build_Cell_Grid();
    Redraw_Piece(Shot.Attacker_Id);
    if (Machine_Options.Play_Sounds && !Shot.Sound.empty()) Play_Sound(Shot.Sound, true);
  } else if (Shot.Display_Type == 2 || Shot.Display_Type == 3) {
    Draw_Shot(Shot);
  }
}

// Works out where the shot starts and ends on screen, then plays the sound and the beam or
// torpedo. If either end is out of view nothing is drawn or played.
void TDlg_Tactical_Combat::Draw_Shot(const TFiring_Results& Shot) {
  Trace.Beam_Drawn = false;
  Trace.Shield_Glow_Frames = 0;
  const TCombat_Piece* Attacker = List().Find_Piece(Shot.Attacker_Id);
  if (!Attacker || !In_View(Attacker->X, Attacker->Y) || !In_View(Shot.Target_X, Shot.Target_Y)) return;
  const TPoint Start = Footprint_Centre(*Attacker);
  const TRect Target_Cell = Cell_Screen_Rect(Shot.Target_X, Shot.Target_Y);
  TPoint End{Target_Cell.Left + 18, Target_Cell.Top + 18};
  if (Shot.Target_Is_Large) {
    // Picks the top left corner of an impact box near the middle of the footprint, scattered by
    // about 36 pixels either way, so that repeated hits on a large target do not all land on one
    // spot.
    int32_t Left = Target_Cell.Left + (Shot.Target_Width * Square) / 2 - 18 + Random_Range(1, 72) - 36;
    int32_t Top = Target_Cell.Top + (Shot.Target_Height * Square) / 2 - 18 + Random_Range(1, 72) - 36;
    // The box stays inside the view.
    const int32_t View_Right = Board_Rect.Left + Margin_X + Visible_Columns * Square;
    const int32_t View_Bottom = Board_Rect.Top + Margin_Y + Visible_Rows * Square;
    Left = std::max(Board_Rect.Left + Margin_X, std::min(Left, View_Right - Square));
    Top = std::max(Board_Rect.Top + Margin_Y, std::min(Top, View_Bottom - Square));
    // Kept beyond this call: Show_Explosion places the burst on a large target here when
    // Hook_Shot_Result reports the hit.
    Impact_Point = TPoint{Left, Top};
    End = TPoint{Left + 18, Top + 18};
  }
  if (!Shot.Hit) {
    // A miss ends 18 pixels off on both axes, so the shot passes towards one of the four corners
    // instead of the centre.
    End.X += Random(2) == 0 ? -18 : 18;
    End.Y += Random(2) == 0 ? -18 : 18;
  } else if (const TCombat_Piece* Target = List().Find_Piece(Shot.Target_Id); Target && Target->Shields >= 1) {
    // Has to come before the beam or torpedo is drawn, because it copies the target's square from
    // the canvas as the background of the glow.
    Start_Shield_Glow(Shot.Target_Id);
    const int32_t Dx = End.X - Start.X;
    const int32_t Dy = End.Y - Start.Y;
    // The shot stops 17 pixels short of its aim, at the shield. From (100,100) to (160,180) the
    // length is 100 and Part is 0.83, so the end becomes (149,166). At a length of 17 or less no
    // path is left and the end falls on the start.
    const int32_t L = static_cast<int32_t>(std::sqrt(double(Dx) * Dx + double(Dy) * Dy));
    if (L - 17 >= 1) {
      const double Part = double(L - 17) / L;
      End = TPoint{Start.X + (Dx < 0 ? -1 : 1) * static_cast<int32_t>(Part * std::abs(Dx)),
                   Start.Y + (Dy < 0 ? -1 : 1) * static_cast<int32_t>(Part * std::abs(Dy))};
    } else {
      End = Start;
    }
  }
  Trace.Shot_Start = Start;
  Trace.Shot_End = End;
  Canvas().Pen = TPen{static_cast<TColour>(List().Get_Empire_Colour(Attacker->Owner)), 1, TPen_Style::Solid};
  if (Machine_Options.Play_Sounds && !Shot.Sound.empty()) Play_Sound(Shot.Sound, true);
  if (Shot.Display_Type == 2) {
    Trace.Beam_Drawn = true;
    Draw_Beam(Start, End, Shot.Display_Picture);
    Draw_Board();
  } else {
    Draw_Torpedo(Start, End, Shot.Display_Picture);
  }
  // Needed although both drawing methods stop the glow themselves: Draw_Torpedo returns early,
  // with the glow still running, when the path has no length or there is no torpedo sheet.
  Stop_Shield_Glow();
  Canvas().Pen = TPen{Canvas().Pen.Colour, 1, TPen_Style::Solid};
}

// The callback drives both the screen and the glow: at each beam step it updates a 20 by 20 area
// around the reported point and advances the shield glow.
void TDlg_Tactical_Combat::Draw_Beam(TPoint Start, TPoint End, int32_t Picture) {
  const int32_t Heading = Heading_Angle(Start.X - 5, Start.Y - 5, End.X - 5, End.Y - 5);
  Trace.Beam_Steps = Animate_Beam(Canvas(), Beams, Start, End, Picture, Heading, Fast(), [this](int32_t X, int32_t Y) {
    update(X - 5, Y - 5, 20, 20);
    Step_Shield_Glow();
  });
  Stop_Shield_Glow();
}

// Flies a sprite from Start to End over a copy of the canvas. The 20-pixel border around the path
// holds the 40 by 40 sprite box, which is centred on each end point.
void TDlg_Tactical_Combat::Draw_Torpedo(TPoint Start, TPoint End, int32_t Picture) {
  if ((Start.X == End.X && Start.Y == End.Y) || Torpedoes.Empty()) return;
  const TRect Area{std::min(Start.X, End.X) - 20, std::min(Start.Y, End.Y) - 20, std::max(Start.X, End.X) + 20,
                   std::max(Start.Y, End.Y) + 20};
  // Pictures count from 1 in rows of 20-pixel cells. On a sheet 100 wide, picture 7 is cell 6,
  // found in column 1 and row 1, at (20,20). The lower limits keep a narrow sheet from dividing by
  // zero and turn picture 0 into the first cell.
  const int32_t Per_Row = std::max(1, Torpedoes.Width() / 20);
  const int32_t Cell = std::max(1, Picture) - 1;
  TAnimate_Movement Fly;
  Fly.Set_Background(Area, Canvas());
  Fly.Set_Start(Bounds(Start.X - 20, Start.Y - 20, 40, 40));
  // The 20-pixel image sits at (10,10) in the 40-pixel sprite, which leaves room for its corners
  // at any heading.
  Draw_Rotated(Torpedoes, (Cell % Per_Row) * 20, (Cell / Per_Row) * 20, 20, 20, Fly.Get_Sprite_Canvas(), 10, 10,
               Heading_Angle(Start.X, Start.Y, End.X, End.Y), true);
  Fly.Set_End(Bounds(End.X - 20, End.Y - 20, 40, 40));
  Fly.Play(Fast() ? 6 : 4, Fast(), [this] {
    if (Glow_Active) Step_Shield_Glow();
  });
  update(Area.Left, Area.Top, Area.Width(), Area.Height());
  Stop_Shield_Glow();
}

// Prepares the glow that Step_Shield_Glow advances while a shot is in flight. A large target, or
// one out of view, gets no glow.
void TDlg_Tactical_Combat::Start_Shield_Glow(uint16_t Target_Id) {
  Trace.Shield_Glow_Frames = 0;
  const TCombat_Piece* Target = List().Find_Piece(Target_Id);
  if (!Target || Target->Is_Large() || !In_View(Target->X, Target->Y)) return;
  const TRect Cell = Cell_Screen_Rect(Target->X, Target->Y);
  Glow_Active = true;
  // An owner outside 1..Max_Empires, or one with a negative row, uses the first row of the shield
  // sheet.
  Glow_Row = Target->Owner >= 1 && Target->Owner <= Max_Empires ? std::max(0, Empire_Row[Target->Owner]) : 0;
  Glow_Frame = 0;
  Glow_Step = 0;
  Glow_Position = TPoint{Cell.Left, Cell.Top};
  Glow_Background.Clear(Square, Square);
  Glow_Background.Canvas().Copy_Rect(Bounds(0, 0, Square, Square), Canvas(), Cell);
}

void TDlg_Tactical_Combat::Step_Shield_Glow() {
  if (!Glow_Active) return;
  // Only one call in eight shows a frame, so the eight frames take 64 calls before they repeat.
  Glow_Step = (Glow_Step + 1) % 8;
  if (Glow_Step != 0) return;
  TBitmap Frame(Square, Square);
  // Starting from the saved square each time keeps one glow frame from piling up on the last.
  Frame.Canvas().Draw(0, 0, Glow_Background);
  if (!Shields.Empty())
    Draw_Transparent(Frame.Canvas(), Shields.Canvas(), 0, 0, Glow_Frame * Square, Glow_Row * Square, Square, Square);
  Canvas().Draw(Glow_Position.X, Glow_Position.Y, Frame);
  update(Glow_Position.X, Glow_Position.Y, Square, Square);
  Glow_Frame = (Glow_Frame + 1) % 8;
  ++Trace.Shield_Glow_Frames;
}

// Draws a single still shield, the first frame of the owner's row, straight onto the board. Unlike
// the glow, it draws nothing for an unknown owner.
void TDlg_Tactical_Combat::Draw_Owner_Shield(int32_t Column, int32_t Row, int32_t Owner) {
  if (Shields.Empty() || Owner < 1 || Owner > Max_Empires || !In_View(Column, Row)) return;
  const TRect Cell = Cell_Screen_Rect(Column, Row);
  Draw_Transparent(Canvas(), Shields.Canvas(), Cell.Left, Cell.Top, 0, std::max(0, Empire_Row[Owner]) * Square,
                   Square, Square);
  update(Cell.Left, Cell.Top, Square, Square);
}

// Shows what the shot did. A miss gets no explosion, but the panel, board and mini map are still
// brought up to date.
void TDlg_Tactical_Combat::Hook_Shot_Result(const TFiring_Results& Shot) {
  ++Trace.Hook_Calls[7];
  Build_Cell_Grid();
  if (Shot.Hit)
    Show_Explosion(Shot.Target_X, Shot.Target_Y, true, Shot.Target_Owner, Shot.Target_Is_Seeker, Shot.Target_Height,
                   Shot.Target_Width, Shot.Target_Is_Large, Shot.Destroyed, Shot.Structure_Damage,
                   Shot.Shield_Damage, Shot.Damage);
  Draw_Target_Panel();
  Build_Cell_Grid();
  if (Shot.Attacker_Id == Selected_Piece) Weapon_Grid->Redraw();
  Draw_Board();
  Draw_Mini_Map();
}

// Shows a seeker's hit on a target that survives it.
void TDlg_Tactical_Combat::Hook_Seeker_Impact(const TSeeker_Step& Step) {
  ++Trace.Hook_Calls[3];
  Set_Target_Piece(Step.Target_Id);
  // A destroyed target is left to Hook_Seeker_Stepped, which shows an explosion only in that case,
  // so one impact is not shown twice.
  if (Step.Destroyed) return;
  if (const TCombat_Piece* Target = List().Find_Piece(Step.Target_Id)) {
    // Scrolling comes first, because the shield and the explosion are placed by the view as it
    // then stands.
    if (Machine_Options.Combat_Tactical_Center_On_Current_Ship) Keep_In_View(Step.Target_Id);
    if (Target->Shields > 0 && !Target->Is_Large()) Draw_Owner_Shield(Target->X, Target->Y, Target->Owner);
  }
  // Passed as a small 1 by 1 target whatever its real size, so the burst stays on the square the
  // seeker reached.
  Show_Explosion(Step.New_X, Step.New_Y, false, Step.Target_Owner, Step.Target_Is_Seeker, 1, 1, false, false,
                 Step.Structure_Damage, Step.Shield_Damage, Step.Damage);
  if (!Fast()) Delay_Seconds(0.3);
}

void TDlg_Tactical_Combat::Hook_Seeker_Stepped(const TSeeker_Step& Step) {
  ++Trace.Hook_Calls[4];
  Set_Target_Piece(Step.Target_Id);
  if (Step.Destroyed)
    Show_Explosion(Step.New_X, Step.New_Y, false, Step.Target_Owner, Step.Target_Is_Seeker, Step.Target_Height,
                   Step.Target_Width, Step.Target_Is_Large, true, Step.Structure_Damage, Step.Shield_Damage,
                   Step.Damage);
  Build_Cell_Grid();
  // The limit of 1 makes sure that at least one square is redrawn when the step carries no target
  // size. The seeker's own square is redrawn separately, as it may lie outside the footprint.
  Redraw_Area(Step.Target_X, Step.Target_Y, std::max(1, Step.Target_Width), std::max(1, Step.Target_Height));
  Redraw_Cell(Step.New_X, Step.New_Y);
  Draw_Mini_Map();
}

void TDlg_Tactical_Combat::Hook_Explosion(const TRam_Result& Ram) {
  ++Trace.Hook_Calls[8];
  Set_Target_Piece(Ram.Piece_Id);
  // A nonzero Hit is passed as Destroyed. Damage goes in as structure damage and decides whether a
  // survivor gets an explosion at all, while Damage_Again selects its size.
  Show_Explosion(Ram.X, Ram.Y, false, Ram.Owner, Ram.Is_Seeker, Ram.Height, Ram.Width, Ram.Is_Large, Ram.Hit != 0,
                 Ram.Damage, 0, Ram.Damage_Again);
  Build_Cell_Grid();
  Redraw_Cell(Ram.X, Ram.Y);
  Draw_Mini_Map();
}

// Bands of 15 points: 15 gives row 1, 16 gives row 2 and 75 gives row 5. Anything above 75 gives
// row 11, the row also used for a destroyed seeker.
int32_t TDlg_Tactical_Combat::Explosion_Row_For(int32_t Damage) {
  if (Damage <= 15) return 1;
  if (Damage <= 30) return 2;
  if (Damage <= 45) return 3;
  if (Damage <= 60) return 4;
  if (Damage <= 75) return 5;
  return 11;
}

// Chooses the explosion and its area, redraws the squares beneath, then plays sound and animation.
// When there is no explosion it may show the owner's shield instead. A square out of view shows
// nothing and leaves the trace cleared.
void TDlg_Tactical_Combat::Show_Explosion(int32_t Column, int32_t Row, bool Use_Impact_Point, int32_t Owner,
                                          bool Is_Seeker, int32_t Height, int32_t Width, bool Is_Large,
                                          bool Destroyed, int32_t Structure_Damage, int32_t Shield_Damage,
                                          int32_t Damage) {
  Trace.Explosion_Row = 0;
  Trace.Explosion_Sound.clear();
  if (!In_View(Column, Row)) return;
  // The range test must stand before the lookup, as it guards the index into Empire_Row.
  const bool Owner_Known = Owner >= 1 && Owner <= Max_Empires && Empire_Row[Owner] >= 0;
  int32_t Explosion = 0;  // 0 none, -1 big, else a row of the small sheet
  // A survivor with structure damage gets a row by Damage, so 40 gives row 3; one hit only on its
  // shields gets none. The big explosion needs a known owner, which is why Empire_Row[Owner] can
  // be used without a check further down.
  if (!Destroyed)
    Explosion = Structure_Damage != 0 ? Explosion_Row_For(Damage) : 0;
  else
    Explosion = Is_Seeker || !Owner_Known ? 11 : -1;
  const TRect Cell = Cell_Screen_Rect(Column, Row);
  TRect Area = Cell;
  // The big picture is 72 pixels wide and centred on the footprint. On a small piece it reaches 18
  // pixels past the square on each side.
  if (Explosion == -1)
    Area = Is_Large ? Bounds(Cell.Left + (Width * Square - 72) / 2, Cell.Top + (Height * Square - 72) / 2, 72, 72)
                    : Bounds(Cell.Left - 18, Cell.Top - 18, 72, 72);
  else if (Is_Large && Use_Impact_Point)
    Area = Bounds(Impact_Point.X, Impact_Point.Y, Square, Square);
  Trace.Explosion_Area = Area;
  // Only squares within one of the footprint can lie under the area.
  for (int32_t R = Row - 1; R <= Row + std::max(1, Height); ++R)
    for (int32_t C = Column - 1; C <= Column + std::max(1, Width); ++C) {
      const TRect Square_Rect = Cell_Screen_Rect(C, R);
      if (Square_Rect.Width() == 0) continue;
      // Rectangles that merely touch do not count, so an explosion confined to one square redraws
      // that square and not its neighbours.
      if (Square_Rect.Left < Area.Right && Area.Left < Square_Rect.Right && Square_Rect.Top < Area.Bottom &&
          Area.Top < Square_Rect.Bottom)
        Redraw_Cell(C, R);
    }
  Draw_Damage_Line(Shield_Damage, Structure_Damage);
  if (Explosion != 0) {
    Trace.Explosion_Row = Explosion;
    ++Trace.Explosions;
    // Damage 3 gives the first sound and 4 the second; destruction has its own. The name is
    // recorded even when sounds are off.
    Trace.Explosion_Sound = Destroyed ? "boom3.wav" : Damage < 4 ? "boom1.wav" : "boom2.wav";
    if (Machine_Options.Play_Sounds) Play_Sound(Trace.Explosion_Sound, true);
    const TBitmap& Sheet = Explosion == -1 ? Big_Explosions : Explosions;
    const int32_t Size = Explosion == -1 ? 72 : Square;
    const int32_t Top = Explosion == -1 ? Empire_Row[Owner] * 72 : (Explosion - 1) * Square;
    // With the sheet missing or too short for the row, the animation is left out, but the sound
    // has already been played.
    if (Sheet.Empty() || Top + Size > Sheet.Height()) return;
    TAnimate_In_Place Animation;
    // Relies on the redraw above, since the canvas as it is now becomes the background of all
    // eight frames.
    Animation.Set_Background(Area, Canvas());
    Animation.Set_Frames(Sheet, 0, Top, Size, Size, 8);
    Animation.Set_Delay(Fast() ? 0.02 : 0.1);
    Animation.Play(Fast());
    update(Area.Left, Area.Top, Area.Width(), Area.Height());
    return;
  }
  // Reached only by survivors without structure damage, because destruction always selects an
  // explosion.
  if (Shield_Damage > 0 && !Fast() && !Is_Large) Draw_Owner_Shield(Column, Row, Owner);
}
