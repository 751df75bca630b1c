#pragma once
// The combat replay window: a recorded combat played back on its 72 x 63
// board one combat turn per "Next" (or Space), with the moves, shots,
// shield flashes and explosions of tactical combat and their sounds, a
// piece panel for the piece under the mouse and an overview map that moves
// the view. Its options page chooses the animation and drawing options.
//
// Show_Combat_Replay opens combat N of the running game's replay file; the
// log dialog calls it with the combat number kept in a combat entry.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "combat/CmbtRepl.h"
#include "interface/DlgBaseMain.h"
#include "platform/Canvas.h"
#include "interface/CombatBoardArt.h"
#include "platform/Forms.h"

class QKeyEvent;
class QMouseEvent;
class TCombat_Log;
class TEmpire_Options;
class TOrqBoolList;
class TOrqTextButtons;
class TUnit_List;

// The component grid and the cargo grid below the piece panel. The window
// tells the slot what to show; the slot shows it in the grids.
class TReplay_Piece_Grids {
public:
  enum class TChoice { None, Components, Units };
  virtual ~TReplay_Piece_Grids() = default;
  // Both grids lie in Area, one over the other; the cargo grid hidden.
  virtual void Place(QWidget* Owner, const TRect& Area) { (void)Owner, (void)Area; }
  // A ship: its design's components, the cargo grid hidden.
  virtual void Show_Components(uint16_t Design_Id) {
    Choice = TChoice::Components;
    Design_Id_Shown = Design_Id;
  }
  // Planets, unit groups and drones: their units, the component grid empty.
  virtual void Show_Units(const TUnit_List& Units) {
    (void)Units;
    Choice = TChoice::Units;
    Design_Id_Shown = 0;
  }
  // Other pieces: an empty component grid.
  virtual void Show_Nothing() {
    Choice = TChoice::None;
    Design_Id_Shown = 0;
  }
  TChoice Choice = TChoice::None;
  uint16_t Design_Id_Shown = 0;
};

// What the last effects did, for whoever looks at the window's work.
struct TReplay_Effect_Trace {
  int32_t Beam_Steps = 0;          // steps of the last beam drawn, 0 when none was
  int32_t Torpedo_Step = 0;        // pixels per step of the last torpedo
  int32_t Explosion_Row = 0;       // row of "explosions.bmp"; 0 none, -1 a big explosion
  double Explosion_Delay = 0;      // its frame delay
  bool Shield_Frame_Drawn = false; // the first shield frame over a shields-only hit
  int32_t Shield_Flash_Frames = 0; // shield frames drawn by the last flash
};

class TDlg_Combat_Replay : public TCombat_Board_Form, public TCombat_Replay_Model {
public:
  static constexpr int32_t Options_Button_Id = 1;
  static constexpr int32_t Next_Button_Id = 2;

  // The log stands at the combat's start record; records up to turn 0 are
  // applied at once.
  TDlg_Combat_Replay(QWidget* Owner, TCombat_Log* Log);
  ~TDlg_Combat_Replay() override;

  // The combat's place; builds the background and the big-piece pictures.
  void Set_Location(uint8_t System, uint8_t Sector);
  // "Next" or Space: plays one more turn.
  void Next_Turn();
  void Button_Click(int32_t Id);
  void Show_Options();

  // --- layout ---
  TRect Board_Rect;
  int32_t View_Columns = 0;
  int32_t View_Rows = 0;
  int32_t View_X_Offset = 0;
  int32_t View_Y_Offset = 0;
  int32_t Origin_X = 0;
  int32_t Origin_Y = 0;
  TRect Overview_Rect;
  TRect Buttons_Rect;
  TRect Panel_Rect;
  TRect Grid_Rect;
  // The cell's screen rectangle; empty outside the view.
  TRect Cell_Rect(int32_t Column, int32_t Row) const;
  bool In_View(int32_t Column, int32_t Row) const;

  // --- drawing ---
  void Paint_Window() override;
  void Draw_Board();
  void Draw_Cell(int32_t Column, int32_t Row);
  void Draw_Overview_Map();
  void Draw_Turn_Number();
  void Draw_Piece_Panel();
  // A cell with its background, grid and pieces at (X, Y) of Target.
  void Draw_Cell_At(TCanvas& Target, int32_t Column, int32_t Row, int32_t X, int32_t Y);

  // --- the piece panel ---
  uint16_t Shown_Piece_Id = 0;
  std::string Shown_Name;
  uint8_t Shown_Owner = 0;
  uint16_t Shown_Design_Id = 0;
  TBitmap Shown_Portrait;
  TReplay_Piece_Grids& Get_Grids() const { return *Grids; }
  // Where the panel's grids are connected; the window owns them.
  void Set_Grids(std::unique_ptr<TReplay_Piece_Grids> New_Grids);
  void Hover_Cell(int32_t Column, int32_t Row);

  // --- pictures ---
  TBitmap Background;
  TBitmap Beams;
  TBitmap Torpedoes;
  TBitmap Explosions;
  TBitmap Shields;
  TBitmap Big_Explosions;
  std::map<uint16_t, std::unique_ptr<TBitmap>> Big_Piece_Pictures;

  // --- effects ---
  void Draw_Beam(TPoint Source, TPoint Target, int32_t Sprite, int32_t Heading);
  void Fly_Torpedo(TPoint Source, TPoint Target, int32_t Sprite);
  void Start_Shield_Flash(uint16_t Target_Id);
  void Step_Shield_Flash();
  void End_Shield_Flash();
  void Draw_Shield(TPoint Cell_Position, int32_t Owner_Row);
  TReplay_Effect_Trace Trace;

  bool Replay_Turn_Playing = false;
  bool Was_Stopped = false;
  uint8_t Location_System = 0;
  uint8_t Location_Sector = 0;

protected:
  // The effects of the records (the model calls them while not loading).
  void Turn_Piece(TReplay_Combat_Piece& Piece, int32_t Old_X, int32_t Old_Y, uint8_t Old_Facing,
                  uint8_t New_Facing) override;
  void Move_Piece(TReplay_Combat_Piece& Piece, int32_t Old_X, int32_t Old_Y, int32_t New_X, int32_t New_Y) override;
  void Show_Shot(const TCombat_Record& Record) override;
  void Show_Hit(const TCombat_Record& Record, bool From_Shot) override;
  void Redraw_Board() override { Draw_Board(); }
  void Redraw_Area(int32_t X, int32_t Y, int32_t Width, int32_t Height) override;
  void Replay_Has_Ended() override;
  void Record_Played() override;

  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;

private:
  void Compute_Layout();
  void Load_Pictures();
  void Build_Tiled_Background(const std::string& Base);
  void Cache_Big_Pieces();
  void Overview_Click(int32_t X, int32_t Y);
  // The centre of a piece's cell area on screen.
  TPoint Piece_Centre(const TReplay_Combat_Piece& Piece) const;

  TOrqTextButtons* Buttons = nullptr;
  std::unique_ptr<TReplay_Piece_Grids> Grids;
  TBitmap Board_Bitmap;
  TBitmap Cell_Bitmap;
  uint16_t Animated_Id = 0;
  bool Drawing_Board = false;
  bool Moving_View = false;
  // The remembered square of the last shot at a big target.
  TRect Shot_Square;
  // Shield flash.
  bool Flash_On = false;
  int32_t Flash_Row = 0;
  int32_t Flash_Frame = 0;
  int32_t Flash_Step = 0;
  TBitmap Flash_Background;
  TPoint Flash_Position;
};

// The options of the replay: animation, speed, view rectangle, grid.
class TDlg_Combat_Replay_Options : public TDlg_Base_Main {
public:
  static constexpr int32_t Stop_Button_Id = 1;
  explicit TDlg_Combat_Replay_Options(QWidget* Owner);
  // Stores the four checks back into the current player's options and
  // saves the machine options.
  ~TDlg_Combat_Replay_Options() override;
  bool Was_Stopped() const { return Stopped; }
  TOrqBoolList& Get_List() const { return *Options_List; }

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  TOrqBoolList* Options_List = nullptr;
  bool Stopped = false;
};

// The current player's options the replay reads; a fixed default set when
// there is no current player.
TEmpire_Options& Replay_Options();

// Opens combat N of the running game's replay file and shows it modally.
// A combat not in the file: the "Combat Replay Error" message. A missing
// file raises the file's error to the caller; the log is freed either way.
void Show_Combat_Replay(uint16_t Combat_Number, QWidget* Owner);
