#pragma once
// The tactical combat window: the 72 x 63 board of 36-pixel squares with its
// pieces, the selected-piece and target panels, the weapon grid, the
// mini-map and scrolling, and the display hooks through which the combat
// engine animates moves, turns, shots, seeker impacts and explosions.
//
// The window works on the current combat list and changes the combat only
// through the engine. The player's commands (buttons, keys, board clicks)
// act for the selected piece only when it belongs to the empire whose part
// of the combat turn runs; "End Turn" hands the turn on (Run_Turn).
//
// To fight a combat in the window: make the current combat list, create the
// window, call Pump_Messages, Show_Modal, free it. It closes itself when the
// combat is over (after Finish_Combat) or when the combat options' "Stop
// Combat" was pressed (simulations only: Stop_Requested is then set and the
// combat was not finished).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/CombatHooks.h"
#include "foundation/Lists.h"
#include "platform/Canvas.h"
#include "interface/CombatBoardArt.h"
#include "platform/Forms.h"

class QMouseEvent;
class QWheelEvent;
class TCombat_List;
class TCombat_Piece;
class TOrqBitmapButtonPanel;
class TOrqTextButtons;
struct TFiring_Results;
struct TSeeker_Step;
struct TRam_Result;

// The weapon grid under the selected-piece panel: one cell per mount, a
// mark count per mount (the reload left) and the mounts chosen to fire. The
// window tells the slot what to show; the slot keeps it and shows it in the
// component grid connected to it.
class TTactical_Weapon_Grid {
public:
  virtual ~TTactical_Weapon_Grid() = default;
  virtual void Place(QWidget* Owner, const TRect& Area) { (void)Owner, (void)Area; }
  virtual void Clear() {
    Components.Clear();
    Enhancements.Clear();
    Destroyed.clear();
    Marks.Clear();
    Selected.clear();
    Chances.Clear();
  }
  // One cell per mount; the marks are the reloads.
  virtual void Load(const TWordList& New_Components, const TWordList& New_Enhancements,
                    const std::vector<bool>& New_Destroyed, const TbyteList& Reloads) {
    Components.Assign(New_Components);
    Enhancements.Assign(New_Enhancements);
    Destroyed = New_Destroyed;
    Marks.Assign(Reloads);
    Selected.assign(static_cast<size_t>(Components.Count()), false);
  }
  // Mount numbers are 1-based.
  virtual void Select(int32_t Mount, bool On) {
    if (Mount >= 1 && Mount <= static_cast<int32_t>(Selected.size())) Selected[static_cast<size_t>(Mount - 1)] = On;
  }
  virtual void Set_Mark_Counts(const TWordList& Mounts, uint8_t Count) {
    for (int32_t I = 1; I <= Mounts.Count(); ++I) {
      const int32_t Mount = Mounts.Get(I);
      if (Mount >= 1 && Mount <= Marks.Count()) Marks.Put(Mount, Count);
    }
  }
  // The to-hit chance of each mount against the hovered piece; an empty
  // list hides them.
  virtual void Show_Chances(const TbyteList& New_Chances) { Chances.Assign(New_Chances); }
  virtual void Redraw() { ++Redraws; }
  // One page (row of cells) back or forward.
  virtual void Page(bool Back) { Pages += Back ? -1 : 1; }
  bool Is_Selected(int32_t Mount) const {
    return Mount >= 1 && Mount <= static_cast<int32_t>(Selected.size()) && Selected[static_cast<size_t>(Mount - 1)];
  }

  TWordList Components;
  TWordList Enhancements;
  std::vector<bool> Destroyed;
  TbyteList Marks;
  std::vector<bool> Selected;
  TbyteList Chances;
  int32_t Redraws = 0;
  int32_t Pages = 0;  // pages turned, forward less back
};

// What the last effects did, for whoever looks at the window's work.
struct TTactical_Effect_Trace {
  std::array<int32_t, 9> Hook_Calls{};  // per hook slot, in slot order
  bool Beam_Drawn = false;
  TPoint Shot_Start;
  TPoint Shot_End;
  int32_t Beam_Steps = 0;
  int32_t Shield_Glow_Frames = 0;
  int32_t Turn_Step = 0;
  int32_t Turn_Frames = 0;
  int32_t Explosion_Row = 0;  // row of "explosions.bmp"; 0 none, -1 the owner's big explosion
  TRect Explosion_Area;
  std::string Explosion_Sound;
  int32_t Explosions = 0;
};

inline constexpr uint16_t Cell_Shared = 9999;  // more than one piece covers the square

// The combat mini-map at (Left, Top) of Canvas: 3 pixels per square, the
// view rectangle (in squares) dotted when Show_Rectangle, then every piece
// of the current combat in list order in its owner's colour.
void Draw_Combat_Mini_Map(TCanvas& Canvas, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                          bool Show_Rectangle, const TRect& View);

// Cursors of the board.
inline constexpr int32_t Combat_Cursor_Normal = 998;
inline constexpr int32_t Combat_Cursor_Attack = 997;
inline constexpr int32_t Combat_Cursor_Pending = 999;

class TDlg_Tactical_Combat : public TCombat_Board_Form {
public:
  enum class TCycle_Mode { Movement, Weapons };
  enum class TGroup_Role { Leader, Member };

  static constexpr int32_t Square = 36;
  static constexpr int32_t Max_Large_Pictures = 30;

  explicit TDlg_Tactical_Combat(QWidget* Owner);
  ~TDlg_Tactical_Combat() override;

  // --- layout ---
  TRect Board_Rect;
  int32_t Visible_Columns = 0;
  int32_t Visible_Rows = 0;
  int32_t Margin_X = 0;
  int32_t Margin_Y = 0;
  int32_t First_Column = 0;
  int32_t First_Row = 0;
  bool Show_Target_Panel = true;
  TRect Selected_Panel_Rect;
  TRect Weapon_Grid_Rect;
  TRect Target_Panel_Rect;
  TRect Damage_Line_Rect;
  TRect Mini_Map_Rect;
  TRect Command_Buttons_Rect;
  // A square's 36 x 36 rectangle (on the form, or on the board bitmap
  // without the screen offset); empty outside the view.
  TRect Cell_Screen_Rect(int32_t Column, int32_t Row, bool Screen_Offset = true) const;
  bool In_View(int32_t Column, int32_t Row) const;

  // --- state ---
  std::array<std::array<uint16_t, 63>, 72> Cell_Grid{};  // [column][row]
  uint16_t Selected_Piece = 0;
  uint16_t Target_Piece = 0;
  uint8_t Current_Empire = 0;
  uint16_t Hidden_Piece = 0;
  bool Busy = false;
  bool Not_Begun = true;
  bool Stop_Requested = false;
  bool Auto_Rest = false;
  bool Key_Busy = false;
  uint8_t Empire_Position = 0;
  int32_t Pending_Command = 0;  // 0 none, 1 ram, 2 capture
  int32_t Cursor_Id = Combat_Cursor_Normal;

  // --- pictures ---
  TBitmap Tile_Background;
  TBitmap Next_Prev_Sheet;
  TBitmap Close_Sheet;
  TBitmap Beams;
  TBitmap Torpedoes;
  TBitmap Explosions;
  TBitmap Shields;
  TBitmap Big_Explosions;
  std::array<int32_t, 21> Empire_Row{};  // empire 1..20 to its row of the two strips; -1 none
  std::vector<std::pair<uint16_t, std::unique_ptr<TBitmap>>> Large_Pictures;
  const TBitmap* Large_Picture(uint16_t Piece_Id) const;

  // --- the board ---
  void Build_Cell_Grid();
  void Draw_Board();
  void Redraw_Cell(int32_t Column, int32_t Row);
  void Redraw_Area(int32_t Column, int32_t Row, int32_t Width, int32_t Height);
  void Redraw_Piece(uint16_t Piece_Id);
  void Draw_Cell(int32_t Column, int32_t Row, TCanvas& Target, int32_t X, int32_t Y);
  void Scroll_To(int32_t Column, int32_t Row);
  void Center_View_On(int32_t Column, int32_t Row);
  void Keep_In_View(uint16_t Piece_Id);
  void Mini_Map_Click(int32_t X, int32_t Y);
  void Mouse_Wheel(int32_t Delta);

  // --- panels ---
  void Select_Piece(uint16_t Id, bool Force, bool Redraw_Board, bool List_Mode, const TWordList* Weapon_List);
  void Set_Target_Piece(uint16_t Id);
  void Draw_Selected_Panel();
  void Draw_Target_Panel();
  void Draw_Status_Bars(TCanvas& Target, int32_t X, int32_t Y, uint16_t Piece_Id);
  void Draw_Damage_Line(int32_t Shield_Damage, int32_t Structure_Damage);
  void Draw_Empires_Strip();
  void Draw_Turn_Number();
  void Draw_Mini_Map();
  void Paint_Window() override;
  TTactical_Weapon_Grid& Get_Weapon_Grid() const { return *Weapon_Grid; }
  void Set_Weapon_Grid(std::unique_ptr<TTactical_Weapon_Grid> Grid);
  TOrqTextButtons& Get_Command_Buttons() const { return *Command_Buttons; }
  // Blocks in a status bar row for a value: ceil(value / 30), 43 past 50.
  static int32_t Status_Blocks(int32_t Value);
  static std::string Status_Value_Text(int32_t Value);

  // --- commands and the turn cycle ---
  // The next empire's part of the combat turn; computer parts that follow
  // at once, and the rest of the combat after "Resolve Combat", run in the
  // same loop.
  void Run_Turn();
  // True when a new combat turn began.
  bool Next_Empire();
  // Pending window messages, unless every side is computer-controlled.
  void Pump_Messages();
  void Auto_Click();
  void End_Turn_Click();
  void Show_Options();
  void Show_Orders_Menu();
  void Run_Menu_Choice(int32_t Choice);
  void Cycle_Piece(TCycle_Mode Mode, bool Forward);
  void Board_Click(bool Left_Button, int32_t Column, int32_t Row);
  void Move_Selected(uint16_t Piece_Id, int32_t Column, int32_t Row);
  void Fire_At(uint16_t Target_Id);
  void Ram_Target(uint16_t Target_Id);
  void Capture_Target(uint16_t Target_Id);
  void Launch_Units();
  void Launch_Fighter_Groups();
  void Drop_Troops();
  void Begin_Ram() { Pending_Command = 1; }
  void Begin_Capture() { Pending_Command = 2; }
  void Resolve_Combat();
  void Set_Group(TGroup_Role Role, int32_t Number);
  void Choose_Group(TGroup_Role Role);
  void Clear_All_Groups();
  void Select_All_Weapons(bool On);
  void End_Combat();
  void Key_Down(int Key, bool Alt, bool Ctrl, bool Shift);
  void Board_Mouse_Move(int32_t Column, int32_t Row);
  // The board square under a window point; false off the board.
  bool Square_At(int32_t X, int32_t Y, int32_t& Column, int32_t& Row) const;
  // The piece a click on the square means: the cell grid's, or for a shared
  // square the last non-seeker piece covering it.
  uint16_t Piece_On_Square(int32_t Column, int32_t Row) const;
  // The selected piece when it belongs to the empire whose part runs.
  TCombat_Piece* Own_Selected_Piece() const;
  void Button_Click(int32_t Id);
  void Cycle_Button_Click(int32_t Id);
  void Set_Board_Cursor(int32_t Id);

  // --- hooks and effects ---
  void Fill_Combat_Callbacks(TCombat_Hooks& Hooks);
  void Hook_Before_Move(uint16_t Piece_Id);
  void Hook_Step(uint16_t Piece_Id, int32_t Old_X, int32_t Old_Y, int32_t New_X, int32_t New_Y);
  void Hook_Turn(uint16_t Piece_Id, int32_t X, int32_t Y, uint8_t Old_Facing, uint8_t New_Facing);
  void Hook_Seeker_Impact(const TSeeker_Step& Step);
  void Hook_Seeker_Stepped(const TSeeker_Step& Step);
  void Hook_Redraw_Area(int32_t X, int32_t Y, int32_t Width, int32_t Height);
  void Hook_Weapon_Fired(const TFiring_Results& Shot);
  void Hook_Shot_Result(const TFiring_Results& Shot);
  void Hook_Explosion(const TRam_Result& Ram);
  void Draw_Shot(const TFiring_Results& Shot);
  void Draw_Beam(TPoint Start, TPoint End, int32_t Picture);
  void Draw_Torpedo(TPoint Start, TPoint End, int32_t Picture);
  void Start_Shield_Glow(uint16_t Target_Id);
  void Step_Shield_Glow();
  void Stop_Shield_Glow() { Glow_Active = false; }
  void Show_Explosion(int32_t Column, int32_t Row, bool Impact_Point, int32_t Owner, bool Is_Seeker, int32_t Height,
                      int32_t Width, bool Is_Large, bool Destroyed, int32_t Structure_Damage, int32_t Shield_Damage,
                      int32_t Damage);
  // The explosion row for damage that did not destroy: 1..5, else 11.
  static int32_t Explosion_Row_For(int32_t Damage);
  TTactical_Effect_Trace Trace;
  TPoint Impact_Point;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  bool Close_Query() override;

private:
  TCombat_List& List() const;
  void Compute_Layout();
  void Load_Pictures();
  void Build_Tile_Background();
  void Load_Large_Piece_Pictures();
  void Draw_Piece_In_Cell(const TCombat_Piece& Piece, int32_t Column, int32_t Row, TCanvas& Target, int32_t X,
                          int32_t Y, bool Badges);
  void Draw_Grid_Lines(TCanvas& Target, int32_t Column, int32_t Row, int32_t X, int32_t Y) const;
  void Draw_Piece_Panel(TCanvas& Target, const TCombat_Piece& Piece, bool Target_Panel);
  void Draw_Group_Badge(TCanvas& Target, const TCombat_Piece& Piece, int32_t X, int32_t Y) const;
  void Draw_Owner_Shield(int32_t Column, int32_t Row, int32_t Owner);
  TPoint Footprint_Centre(const TCombat_Piece& Piece) const;
  bool Fast() const;
  void Run_Close_Action(bool Capture, uint16_t Target_Id);
  void Hide_Chances();

  TOrqTextButtons* Command_Buttons = nullptr;
  TOrqBitmapButtonPanel* Close_Button = nullptr;
  TOrqBitmapButtonPanel* Cycle_Buttons = nullptr;
  std::unique_ptr<TTactical_Weapon_Grid> Weapon_Grid;
  TBitmap Board_Bitmap;
  TBitmap Scratch;
  bool Drawing_Board = false;
  bool Drawing_Cell = false;
  // Shield glow.
  bool Glow_Active = false;
  int32_t Glow_Row = 0;
  int32_t Glow_Frame = 0;
  int32_t Glow_Step = 0;
  TBitmap Glow_Background;
  TPoint Glow_Position;
};
