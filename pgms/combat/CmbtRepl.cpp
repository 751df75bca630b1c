/*
 * Plays a recorded combat back onto a board and moves its replay files between the history folder
 * and saved games. Play_To_Turn reads log records one at a time and hands each to Apply_Record,
 * which adds, moves, changes or removes pieces. The occupancy grid is derived from the pieces and
 * answers which piece stands on a cell, so it must be rebuilt after pieces change and before it is
 * queried. Replay_Loading suppresses the grid rebuilds and nearly all display hooks while records
 * are applied. The file functions at the end share one folder scan and ignore single file errors,
 * so one bad file does not stop the rest.
 */
#include "combat/CmbtRepl.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "combat/CmbtList.h"
#include "combat/CombtLog.h"
#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/Scenarios.h"
#include "foundation/SectorTypes.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/UnitList.h"
#include "platform/Files.h"
#include "turns/GameFileNames.h"
#include "turns/HistoryFiles.h"
#include "turns/MovementPhases.h"

namespace fs = std::filesystem;

// --- TReplay_Combat_Piece ----------------------------------------------------------------------

TReplay_Combat_Piece::TReplay_Combat_Piece() : Units(std::make_unique<TUnit_List>()) {}
// Defined here rather than in the header because the header only forward-declares TUnit_List, and
// unique_ptr needs the complete type to delete it.
TReplay_Combat_Piece::~TReplay_Combat_Piece() = default;

// Leaves Units as it is; a later unit list record for the same piece id fills it.
void TReplay_Combat_Piece::Set_From_Record(const TCombat_Record& Record) {
  Piece_Id = Record.Piece_Id;
  Name = Record.Name;
  Owner = Record.Owner;
  Picture_Id = Record.Picture_Id;
  Piece_Kind = Record.Piece_Kind;
  X = static_cast<uint8_t>(Record.X);
  Y = static_cast<uint8_t>(Record.Y);
  Facing = Record.Facing;
  Amount = Record.Amount;
}

void TReplay_Combat_Piece::Move_To(uint8_t New_X, uint8_t New_Y) {
  // The heading runs from the old cell to the new one, so it must be worked out before X and Y are
  // overwritten.
  Facing = static_cast<uint8_t>(Angle_To_Direction(Heading_Angle(X, Y, New_X, New_Y)));
  X = New_X;
  Y = New_Y;
}

bool TReplay_Combat_Piece::Is_Big() const { return Piece_Kind == Piece_Planet || Piece_Kind == Piece_Ownerless; }
int32_t TReplay_Combat_Piece::Width_In_Cells() const { return Is_Big() ? 4 : 1; }
int32_t TReplay_Combat_Piece::Height_In_Cells() const { return Is_Big() ? 4 : 1; }

// X and Y are the top left cell and the far edges are exclusive: a planet at X 10 covers columns
// 10 to 13.
bool TReplay_Combat_Piece::Occupies(int32_t Cell_X, int32_t Cell_Y) const {
  return Cell_X >= X && Cell_X < X + Width_In_Cells() && Cell_Y >= Y && Cell_Y < Y + Height_In_Cells();
}

const TVehicle_Design* TReplay_Combat_Piece::Get_Design() const {
  if (Picture_Id < 1 || Picture_Id > Vehicle_Designs.Get_Count()) return nullptr;
  return Vehicle_Designs.Get_Design(Picture_Id);
}

const TSector_Type* TReplay_Combat_Piece::Get_Sector_Type() const {
  if (Picture_Id < 1 || Picture_Id > Sector_Type_Count()) return nullptr;
  // The leading :: calls the global lookup; without it the name would resolve to this member,
  // which takes no argument.
  return ::Get_Sector_Type(Picture_Id);
}

void TReplay_Combat_Piece::Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Angle_Given, int32_t Angle,
                                bool Rotate, bool Transparent) const {
  // Rotate off wins over everything and gives 0; otherwise a given Angle replaces the piece's own
  // facing.
  const int32_t Turn = !Rotate ? 0 : Angle_Given ? Angle : Direction_To_Angle(Facing);
  const TEmpire* Empire = Owner != 0 ? Empires().Get(Owner) : nullptr;
  switch (Piece_Kind) {
    case Piece_Ship:
      if (const TVehicle_Design* Design = Get_Design()) Design->Draw_Picture(Canvas, Left, Top, Turn, Transparent);
      return;
    case Piece_Planet:
    case Piece_Ownerless:
      // Sector pictures are drawn unturned, so Turn has no effect on planets and ownerless
      // objects.
      if (const TSector_Type* Type = Get_Sector_Type()) Type->Draw_Picture(Canvas, Left, Top, Transparent);
      if (Empire && Amount > 0) Draw_Level_Pips(Canvas, Left + 36, Top, Empire->Color, Amount);
      return;
    case Piece_Seekers:
      Draw_Empire_Cell(Canvas, Left + 8, Top + 8, Owner, Transparent, Picture_Id, Turn, Amount);
      return;
    case Piece_Fighters:
    case Piece_Mines:
    case Piece_Satellites:
    case Piece_Drones:
      if (const TVehicle_Design* Design = Get_Design()) Design->Draw_Picture(Canvas, Left, Top, Turn, Transparent);
      // The anchor is the bottom right corner of the 36 x 36 picture. The amount is written even
      // when the design lookup found nothing to draw.
      Write_Picture_Text(Canvas, std::to_string(Amount), Left + 36, Top + 36, TPicture_Text_Anchor::Bottom_Right);
      return;
    default:
      return;
  }
}

std::string TReplay_Combat_Piece::Get_Portrait_File() const {
  switch (Piece_Kind) {
    case Piece_Ship: {
      const TVehicle_Design* Design = Get_Design();
      return Design ? Design->Get_Portrait_File_Name() : std::string();
    }
    case Piece_Planet:
    case Piece_Ownerless: {
      const TSector_Type* Type = Get_Sector_Type();
      return Type ? Type->Get_Picture_File_Name() : std::string();
    }
    case Piece_Fighters:
    case Piece_Mines:
    case Piece_Satellites:
    case Piece_Drones: {
      static const char* const Words[] = {"FighterGroup", "MineGroup", "SatelliteGroup", "Drone"};
      // Relies on fighters, mines, satellites and drones being consecutive kinds in this order:
      // mines are Piece_Fighters + 1 and pick "MineGroup". A kind inserted or reordered among them
      // needs the same change in Words.
      const std::string Word = Words[Piece_Kind - Piece_Fighters];
      if (const TEmpire* Empire = Owner != 0 ? Empires().Get(Owner) : nullptr) {
        std::string Own = Empire->Get_Race_Picture_Prefix() + "_Portrait_" + Word + ".bmp";
        // The owner's race picture is used only if it can be found, and is returned as a bare name
        // without a folder. Otherwise, and for pieces without an owner, the generic picture is
        // used.
        if (Path_Settings && Path_Settings->Resolve_File(Own)) return Own;
      }
      const std::string Generic = Path_Settings ? Path_Settings->Get_Race_Generic_Pictures_Folder() : std::string();
      return Generic + "Generic_Portrait_" + Word + ".bmp";
    }
    default:
      return "";
  }
}

// Goes from piece to sector type to planet details to size entry; a missing link anywhere along
// that chain gives 0.
uint8_t TReplay_Combat_Piece::Get_Planet_Size() const {
  if (Piece_Kind != Piece_Planet) return 0;
  const TSector_Type* Type = Get_Sector_Type();
  if (!Type || !Type->Planet_Details) return 0;
  const TPlanet_Size* Size = Planet_Sizes.Find(Type->Planet_Details->Planet_Size_Number);
  return Size ? Size->Stellar_Size : 0;
}

uint16_t TReplay_Combat_Piece::Get_Design_Id() const {
  // For a ship the picture number is also its design number; for other kinds it means something
  // else, hence 0.
  return Piece_Kind == Piece_Ship ? static_cast<uint16_t>(Picture_Id) : 0;
}

// A range test on the kind values, so a new kind numbered between Piece_Planet and Piece_Drones
// would count as listing units too.
bool TReplay_Combat_Piece::Shows_Units() const { return Piece_Kind >= Piece_Planet && Piece_Kind <= Piece_Drones; }
bool TReplay_Combat_Piece::Shows_Components() const { return Piece_Kind == Piece_Ship; }

// --- TCombat_Replay_Model ----------------------------------------------------------------------

TCombat_Replay_Model::TCombat_Replay_Model() = default;
TCombat_Replay_Model::~TCombat_Replay_Model() = default;

void TCombat_Replay_Model::Play_To_Turn(int32_t Turn) {
  if (!Log) return;
  TCombat_Record Record;
  bool Read = false;
  do {
    // A failed read leaves a cleared record, which changes nothing.
    Read = Log->Read_Record(Record);
    if (!Read) Record.Clear();
    Apply_Record(Record);
    // While loading, the grid is not kept up to date. After Replay_Loading is switched off,
    // Rebuild_Occupancy has to run before Piece_At or Get_Occupancy can be relied on.
    if (!Replay_Loading) {
      Rebuild_Occupancy();
      Record_Played();
    }
    Process_Messages();
  } while (Read && Record.Combat_Turn <= Turn && !Replay_Ended);
}

void TCombat_Replay_Model::Apply_Record(TCombat_Record& Record) {
  switch (Record.Record_Type) {
    case Combat_Record_Start:
      Empire_List.Clear();
      return;
    case Combat_Record_Add_Piece: {
      auto Piece = std::make_unique<TReplay_Combat_Piece>();
      Piece->Set_From_Record(Record);
      Pieces.push_back(std::move(Piece));
      // Each owner is entered once, when its first piece is added, so the list keeps the order of
      // first appearance. Owner 0 means no empire and is left out.
      if (Record.Owner != 0 && Empire_List.Index_Of(Record.Owner) < 0) Empire_List.Add(Record.Owner);
      return;
    }
    case Combat_Record_Remove_Piece: {
      const auto It = std::find_if(Pieces.begin(), Pieces.end(),
                                   [&](const auto& Piece) { return Piece->Piece_Id == Record.Piece_Id; });
      if (It == Pieces.end()) return;
      const TReplay_Combat_Piece& Gone = **It;
      // Copied out first because erasing destroys the piece that Gone refers to, and the redraw
      // still needs its area.
      const int32_t X = Gone.X, Y = Gone.Y, Width = Gone.Width_In_Cells(), Height = Gone.Height_In_Cells();
      Pieces.erase(It);
      if (!Replay_Loading) {
        // The grid is rebuilt before the redraw so that a redraw that looks at it no longer finds
        // the removed piece.
        Rebuild_Occupancy();
        Redraw_Area(X, Y, Width, Height);
      }
      return;
    }
    case Combat_Record_Move_Piece: {
      TReplay_Combat_Piece* Piece = Find_Piece(Record.Piece_Id);
      if (!Piece) return;
      const int32_t Old_X = Piece->X;
      const int32_t Old_Y = Piece->Y;
      const uint8_t Old_Facing = Piece->Facing;
      Piece->Move_To(static_cast<uint8_t>(Record.X), static_cast<uint8_t>(Record.Y));
      // The piece already has its new cell and facing when the hooks run, so the old values are
      // passed along, and the turn is shown before the move. The grid still holds the old position
      // here; Play_To_Turn rebuilds it after this record.
      if (!Replay_Loading) {
        if (Piece->Facing != Old_Facing) Turn_Piece(*Piece, Old_X, Old_Y, Old_Facing, Piece->Facing);
        Move_Piece(*Piece, Old_X, Old_Y, Piece->X, Piece->Y);
      }
      return;
    }
    case Combat_Record_Fire: {
      if (!Replay_Loading) {
        // Runs before the target's amount is changed below, so the display still sees the amount
        // from before the shot.
        Show_Shot(Record);
        if (Record.Hit) Show_Hit(Record, true);
      }
      // The record carries the amount left, not the loss: a target at 10 with a record of 7
      // becomes 7. A destroyed target keeps its old amount.
      if (!Record.Destroyed)
        if (TReplay_Combat_Piece* Target = Find_Piece(Record.Target_Id)) Target->Set_Amount(Record.Amount);
      return;
    }
    case Combat_Record_Impact:
      // An impact changes no piece; it only refreshes the display, so there is nothing to do while
      // loading.
      if (!Replay_Loading) {
        if (Record.Destroyed) Show_Hit(Record, false);
        Rebuild_Occupancy();
        Redraw_Board();
      }
      return;
    case Combat_Record_End:
      // The flag ends the loop in Play_To_Turn. Unlike the other hooks, Replay_Has_Ended is called
      // while loading too, so an override must cope with that.
      Replay_Ended = true;
      Replay_Has_Ended();
      return;
    case Combat_Record_Owner_Change:
      if (TReplay_Combat_Piece* Piece = Find_Piece(Record.Piece_Id)) Piece->Set_Owner(Record.Owner);
      return;
    case Combat_Record_Unit_List:
      if (TReplay_Combat_Piece* Piece = Find_Piece(Record.Piece_Id); Piece && Record.Units)
        Piece->Units->Assign(*Record.Units);
      // Play_To_Turn reuses one record for all its reads, so the list is released here, even when
      // no piece matched.
      Record.Units.reset();
      return;
    default:
      return;
  }
}

void TCombat_Replay_Model::Rebuild_Occupancy() {
  std::fill(Occupancy.begin(), Occupancy.end(), uint16_t{0});
  for (const auto& Piece : Pieces) {
    // Clips to the board because positions come from the log. A planet at X 70 would end at 74 but
    // marks only columns 70 and 71; a piece starting beyond the edge marks nothing.
    const int32_t Right = std::min<int32_t>(Piece->X + Piece->Width_In_Cells(), Replay_Board_Columns);
    const int32_t Bottom = std::min<int32_t>(Piece->Y + Piece->Height_In_Cells(), Replay_Board_Rows);
    for (int32_t Row = Piece->Y; Row < Bottom; ++Row)
      for (int32_t Column = Piece->X; Column < Right; ++Column) {
        uint16_t& Cell = Occupancy[static_cast<size_t>(Row * Replay_Board_Columns + Column)];
        // The first piece writes its id, the second turns the cell into the shared mark, and
        // further pieces leave it so.
        Cell = Cell == 0 ? Piece->Piece_Id : Replay_Cell_Shared;
      }
  }
}

// The pointer stays valid when other pieces are added, since the list holds pointers to the
// pieces, but not once this piece is removed.
TReplay_Combat_Piece* TCombat_Replay_Model::Find_Piece(uint16_t Id) const {
  for (const auto& Piece : Pieces)
    if (Piece->Piece_Id == Id) return Piece.get();
  return nullptr;
}

uint16_t TCombat_Replay_Model::Get_Occupancy(int32_t Cell_X, int32_t Cell_Y) const {
  // Off the board reads the same as an empty cell, which lets Piece_At pass on unchecked
  // coordinates.
  if (Cell_X < 0 || Cell_X >= Replay_Board_Columns || Cell_Y < 0 || Cell_Y >= Replay_Board_Rows) return 0;
  return Occupancy[static_cast<size_t>(Cell_Y * Replay_Board_Columns + Cell_X)];
}

TReplay_Combat_Piece* TCombat_Replay_Model::Piece_At(int32_t Cell_X, int32_t Cell_Y) const {
  const uint16_t Cell = Get_Occupancy(Cell_X, Cell_Y);
  if (Cell == 0) return nullptr;
  if (Cell != Replay_Cell_Shared) return Find_Piece(Cell);
  // Compares top left cells only. With a ship at (12, 11) over a planet at (10, 10), cell (12, 11)
  // gives the ship; where both start on the same cell, the one added first wins.
  for (const auto& Piece : Pieces)
    if (Piece->Piece_Kind != Piece_Seekers && Piece->X == Cell_X && Piece->Y == Cell_Y) return Piece.get();
  return nullptr;
}

int32_t TCombat_Replay_Model::Empire_Row(uint8_t Owner) const {
  const int32_t Position = Owner != 0 ? Empire_List.Index_Of(Owner) : -1;
  return Position > 0 ? Position - 1 : -1;
}

// --- replay files ------------------------------------------------------------------------------

namespace {

// Directory entries looked at in one folder.
constexpr size_t Max_Replay_Folder_Entries = 5000;

std::string Replay_Folder() {
  // Callers append a file name directly, so the folder must end with a separator.
  return Path_Settings ? Path_Settings->Get_History_Folder() : Program_Folder + "history\\";
}

bool Is_Replay_Name(const std::string& Lower_Name) {
  // Expects a lower-cased name. The length test keeps the subtraction in range and rejects a bare
  // ".cmb".
  return Lower_Name.size() > 4 && Lower_Name.compare(Lower_Name.size() - 4, 4, ".cmb") == 0;
}

// The "*.cmb" files of a folder, at most Max_Replay_Folder_Entries entries
// looked at.
std::vector<fs::path> Replay_Files(const std::string& Folder) {
  // The whole list is gathered before it is returned, so callers can delete or copy files without
  // disturbing a running directory scan.
  std::vector<fs::path> Files;
  std::error_code Ec;
  fs::directory_iterator It(Disk_Path(Folder), Ec);
  size_t Looked_At = 0;
  // A folder that cannot be opened gives an empty list, and an error while advancing ends the scan
  // with the files found so far. Nothing is thrown for either.
  for (; !Ec && It != fs::directory_iterator() && Looked_At < Max_Replay_Folder_Entries; It.increment(Ec)) {
    // Counts every entry, including subfolders and other files, so the limit bounds the scan and
    // not the number of replays.
    ++Looked_At;
    // Kept apart from Ec so that an entry whose type cannot be read is skipped without ending the
    // loop.
    std::error_code Type_Ec;
    if (It->is_regular_file(Type_Ec) && Is_Replay_Name(Lower_Case(It->path().filename().string())))
      Files.push_back(It->path());
  }
  return Files;
}

}  // namespace

std::string Combat_Replay_File() { return Replay_Folder() + Combat_Replay_File_Name(); }

std::string Combat_Replay_Source_File() {
  return Game_Options().Turn_Based_Movement ? Combat_Replay_File() : Turn_Combat_File();
}

bool Is_Combat_Replay_Copy_Name(const std::string& Lower_Name) {
  std::string Replay = Lower_Case(Combat_Replay_File_Name());
  // Drops the four characters of ".cmb" so that the rest serves as a prefix:
  // "current_replay_combat_2.cmb" passes, "current_replay_combat.bak" does not.
  Replay.erase(Replay.size() - 4);
  return Lower_Name.rfind(Replay, 0) == 0 && Is_Replay_Name(Lower_Name);
}

void Remove_Combat_Replay_Copies(const std::string& Save_File_Name) {
  if (Save_Copy_Base(Save_File_Name).empty()) return;
  for (const fs::path& File : Replay_Files(Save_Copy_Folder(Save_File_Name))) {
    // The name is tested with the save's own prefix taken off, so other files in the same folder
    // are left alone.
    if (!Is_Combat_Replay_Copy_Name(Lower_Case(Save_Copy_Of(Save_File_Name, File.filename().string())))) continue;
    std::error_code Ec;
    fs::remove(File, Ec);
  }
}

// The copies lie in the folder the save's history copies use, so a game
// saved outside the save-game folder finds them again when loaded.
void Save_Combat_Replays(const std::string& Save_File_Name) {
  if (Save_Copy_Base(Save_File_Name).empty()) return;
  // Without this, a copy from an earlier save whose replay has since left the history folder would
  // come back on loading.
  Remove_Combat_Replay_Copies(Save_File_Name);
  for (const fs::path& File : Replay_Files(Replay_Folder())) {
    std::error_code Ec;
    fs::copy_file(File, Disk_Path(Save_Copy_File(Save_File_Name, Lower_Case(File.filename().string()))),
                  fs::copy_options::overwrite_existing, Ec);
  }
}

// Only names that begin with this game's prefix: "mygame1_..." is another
// game's copy, not game1's.
void Load_Combat_Replays(const std::string& Save_File_Name) {
  // Comes before the check of the save name so that replays of the game played before are gone
  // even when this save brings none.
  Delete_Combat_Replay_Files();
  if (Save_Copy_Base(Save_File_Name).empty()) return;
  const fs::path To = Disk_Path(Replay_Folder());
  for (const fs::path& File : Replay_Files(Save_Copy_Folder(Save_File_Name))) {
    // Copies of the replay named with a suffix come back too.
    const std::string Name = Lower_Case(Save_Copy_Of(Save_File_Name, File.filename().string()));
    if (!Is_Combat_Replay_Copy_Name(Name)) continue;
    std::error_code Ec;
    // The copy loses its game prefix: "game1_current_replay_combat.cmb" returns as
    // "current_replay_combat.cmb".
    fs::copy_file(File, To / Name, fs::copy_options::overwrite_existing, Ec);
  }
}

void Clear_Combat_Replays() { Delete_Combat_Replay_Files(); }

// Removes every "*.cmb" file the scan finds in the history folder, whatever the rest of its name.
void Delete_Combat_Replay_Files() {
  for (const fs::path& File : Replay_Files(Replay_Folder())) {
    std::error_code Ec;
    fs::remove(File, Ec);
  }
}
