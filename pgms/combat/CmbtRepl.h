#pragma once
// Watching a recorded combat again: the board the combat log's records are
// applied to (pieces, the empires met, which cell holds whom), and the
// replay files that travel with saved games.
//
// Turn-based games keep their replays in the history folder: a new game
// empties it, saving copies the replays beside the saved game as
// "<game>_current_replay_combat.cmb", loading copies them back. In
// simultaneous games the turn's own log beside the saved game is the replay.
//
// The board is played by TCombat_Replay_Model; the replay window derives
// from it and shows each change through the effect entries, which do
// nothing here (a model alone plays without a screen).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Lists.h"

class TCanvas;
class TCombat_Log;
struct TCombat_Record;
class TSector_Type;
class TUnit_List;
class TVehicle_Design;

inline constexpr int32_t Replay_Board_Columns = 72;
inline constexpr int32_t Replay_Board_Rows = 63;
// An occupancy cell held by more than one piece.
inline constexpr uint16_t Replay_Cell_Shared = 9999;

// One piece on the replay board.
class TReplay_Combat_Piece {
public:
  TReplay_Combat_Piece();
  ~TReplay_Combat_Piece();
  TReplay_Combat_Piece(const TReplay_Combat_Piece&) = delete;
  TReplay_Combat_Piece& operator=(const TReplay_Combat_Piece&) = delete;

  // The values of an add-piece record.
  void Set_From_Record(const TCombat_Record& Record);
  // The new cell; the piece faces the way it went.
  void Move_To(uint8_t New_X, uint8_t New_Y);
  // Planets and ownerless objects are 4 x 4 cells, everything else 1 x 1.
  bool Is_Big() const;
  int32_t Width_In_Cells() const;
  int32_t Height_In_Cells() const;
  bool Occupies(int32_t Cell_X, int32_t Cell_Y) const;
  // The piece's 36 x 36 picture at (Left, Top): turned to its facing, or to
  // Angle when given, unless Rotate is off.
  void Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Angle_Given, int32_t Angle, bool Rotate,
            bool Transparent) const;
  // The large picture of the piece; empty when it has none.
  std::string Get_Portrait_File() const;
  // The size of a planet's sector type; 0 for other pieces.
  uint8_t Get_Planet_Size() const;
  uint16_t Get_Design_Id() const;
  // The log comes from outside (a simultaneous game's from the host): a
  // picture number is looked up only inside its table, else there is none.
  const TVehicle_Design* Get_Design() const;
  const TSector_Type* Get_Sector_Type() const;
  // Planets, unit groups and drones list units; ships list components.
  bool Shows_Units() const;
  bool Shows_Components() const;
  void Set_Owner(uint8_t New_Owner) { Owner = New_Owner; }
  void Set_Amount(int32_t New_Amount) { Amount = New_Amount; }

  uint16_t Piece_Id = 0;
  std::string Name;
  uint8_t Owner = 0;
  int16_t Picture_Id = 0;
  uint8_t Piece_Kind = 0;
  uint8_t X = 0;
  uint8_t Y = 0;
  uint8_t Facing = 0;
  int32_t Amount = 0;
  std::unique_ptr<TUnit_List> Units;
};

// The replay's board: pieces in the order they were added, the empires met,
// the occupancy grid and how far the combat has been played. Records are
// read from a log positioned at the combat's start record.
class TCombat_Replay_Model {
public:
  TCombat_Replay_Model();
  virtual ~TCombat_Replay_Model();
  TCombat_Replay_Model(const TCombat_Replay_Model&) = delete;
  TCombat_Replay_Model& operator=(const TCombat_Replay_Model&) = delete;

  // Reads and applies records up to the end of combat turn Turn: the first
  // record of a later turn is applied too (it changes nothing), so the next
  // call goes on from there. Stops at the end record and when the records
  // run out (a cut file ends at its last whole record).
  void Play_To_Turn(int32_t Turn);
  void Apply_Record(TCombat_Record& Record);
  void Rebuild_Occupancy();

  // The first piece of that id; null when none.
  TReplay_Combat_Piece* Find_Piece(uint16_t Id) const;
  // The piece a hover over the cell shows: the cell's only piece, or for a
  // shared cell the first non-seeker piece whose cell is exactly this one;
  // null for an empty cell or off the board.
  TReplay_Combat_Piece* Piece_At(int32_t Cell_X, int32_t Cell_Y) const;
  uint16_t Get_Occupancy(int32_t Cell_X, int32_t Cell_Y) const;
  // The row of the empire in the per-empire sheets (0-based); -1 when the
  // empire was not met.
  int32_t Empire_Row(uint8_t Owner) const;

  void Set_Log(TCombat_Log* New_Log) { Log = New_Log; }
  TCombat_Log* Get_Log() const { return Log; }

  std::vector<std::unique_ptr<TReplay_Combat_Piece>> Pieces;
  TbyteList Empire_List;
  std::vector<uint16_t> Occupancy = std::vector<uint16_t>(Replay_Board_Columns * Replay_Board_Rows);
  int32_t Replay_Turn = 0;
  bool Replay_Ended = false;
  bool Replay_Loading = false;

protected:
  // What the window shows of the records; nothing here. Called only while
  // not loading.
  virtual void Turn_Piece(TReplay_Combat_Piece& Piece, int32_t Old_X, int32_t Old_Y, uint8_t Old_Facing,
                          uint8_t New_Facing) {
    (void)Piece, (void)Old_X, (void)Old_Y, (void)Old_Facing, (void)New_Facing;
  }
  virtual void Move_Piece(TReplay_Combat_Piece& Piece, int32_t Old_X, int32_t Old_Y, int32_t New_X, int32_t New_Y) {
    (void)Piece, (void)Old_X, (void)Old_Y, (void)New_X, (void)New_Y;
  }
  virtual void Show_Shot(const TCombat_Record& Record) { (void)Record; }
  virtual void Show_Hit(const TCombat_Record& Record, bool From_Shot) { (void)Record, (void)From_Shot; }
  // After an impact: the board is drawn anew.
  virtual void Redraw_Board() {}
  // After a piece left the board: its cells are drawn anew.
  virtual void Redraw_Area(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
    (void)X, (void)Y, (void)Width, (void)Height;
  }
  // The end record: the window disables "Next".
  virtual void Replay_Has_Ended() {}
  // After each record while not loading: the overview map and turn number.
  virtual void Record_Played() {}

private:
  TCombat_Log* Log = nullptr;
};

// The turn-based replay file: the history folder + "Current_Replay_Combat.cmb".
std::string Combat_Replay_File();
// The file a replay of the running game reads: the turn-based replay file,
// or in simultaneous play the turn's combat log beside the saved game.
std::string Combat_Replay_Source_File();

// Whether a lower-cased name is one the replay copies of a save are made of
// ("current_replay_combat" ... ".cmb").
bool Is_Combat_Replay_Copy_Name(const std::string& Lower_Name);
// Removes the replay copies beside the save.
void Remove_Combat_Replay_Copies(const std::string& Save_File_Name);
// Copies every history "*.cmb" beside the save as "<game>_<file name>",
// after removing the copies the save's name held.
void Save_Combat_Replays(const std::string& Save_File_Name);
// Replaces the history replays with the save's copies: files whose names
// begin with "<game>_current_replay_combat", under the rest of their name.
void Load_Combat_Replays(const std::string& Save_File_Name);
// A new turn-based game with replays on starts without replays.
void Clear_Combat_Replays();
void Delete_Combat_Replay_Files();
