// The combat replay window offscreen: its layouts, hovering, the overview
// map, keys and options, the effects of shots and hits, and a combat
// recorded in a turn-based game, saved with it, loaded and played to its end.
// Screenshots of the start and of a shot's explosion in both layouts go to
// the build folder (screenshots/).
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatFixtureGame.h"
#include "combat/CmbtRepl.h"
#include "combat/CombtLog.h"
#include "combat/SectorCombat.h"
#include "empires/EmpireOptions.h"
#include "foundation/MachineOptions.h"
#include "foundation/Scenarios.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject_Ship.h"
#include "interface/CombatReplay.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqListVariants.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "turns/GameFiles.h"

namespace {

using namespace combat_fixture;
namespace fs = std::filesystem;

class Combat_Replay_Window : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    Game = std::make_unique<TCombat_Fixture_Game>(2);
    fs::create_directory_symlink(fs::path(ORQ_ASSETS_DIR) / "pictures", Game->Program_Path() / "pictures");
    for (int32_t Kind = 1; Kind <= 25; ++Kind) Bitmaps().Load_Bitmap(Kind);
    const char* Races[] = {"", "Aumrethi", "Corvash"};
    const TColour Colours_Of[] = {0, 0x3030E0, 0xE08030};
    Bitmaps().Empire_Flags.Clear(100, 40);
    for (uint8_t E = 1; E <= 2; ++E) {
      Empires()[E]->Set_Race(Races[E]);
      Empires()[E]->Set_Color(Colours_Of[E]);
      Bitmaps().Empire_Flags.Canvas().Brush = TBrush{Colours_Of[E], TBrush_Style::Solid};
      Bitmaps().Empire_Flags.Canvas().Fill_Rect(Bounds(0, (E - 1) * 20, 100, 20));
      const std::string Folder = Program_Folder + "pictures/races/" + Races[E] + "/" + Races[E];
      Cache_Picture_File(Frigate_Hull, E, Folder + "_Mini_Frigate.bmp");
      Cache_Picture_File(Fighter_Hull, E, Folder + "_Mini_Fighter.bmp");
    }
    // The hulls' portraits, as the race pictures name them.
    Vehicle_Sizes[Frigate_Hull].Primary_Bitmap_Name = "Frigate";
    Vehicle_Sizes[Fighter_Hull].Primary_Bitmap_Name = "Fighter";
    Options().Replay_Quick_Tactical = true;
    Options().Replay_Animate_Movement = false;
    Machine_Options.Play_Sounds = true;
    Set_Wave_Player([this](const std::string& Path, bool) { Sounds.push_back(File_Name_Part(Slash_Path(Path))); });
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    Set_Wave_Player(nullptr);
    Window.reset();
    Log.reset();
    Game.reset();
    Set_Screen_Size(1024, 768);
    TPicture_Test::TearDown();
  }

  static TEmpire_Options& Options() { return *Empires()[1]->Options; }

  // Writes combat 1 with the pieces, then turn 1 with nothing, then the end.
  void Write_Combat(const std::function<void(TCombat_Log&)>& Pieces) {
    TCombat_Log Writer;
    Writer.Open_For_Writing(Combat_Replay_File(), true);
    Writer.Write_Combat_Start(Combat_System, Combat_Sector, 1, 24010);
    Pieces(Writer);
    Writer.Write_Combat_Turn(1);
    Writer.Write_Combat_End(1);
    Writer.Close();
  }

  // The window over combat 1, built as Show_Combat_Replay builds it.
  TDlg_Combat_Replay& Open() {
    Log = std::make_unique<TCombat_Log>();
    Log->Open_For_Reading(Combat_Replay_File());
    uint8_t System = 0, Sector = 0;
    EXPECT_TRUE(Log->Seek_Combat(1, System, Sector));
    Window = std::make_unique<TDlg_Combat_Replay>(nullptr, Log.get());
    Window->Set_Location(System, Sector);
    Window->show();
    QApplication::processEvents();
    return *Window;
  }

  void Shoot(uint16_t From, uint16_t At, bool Hit, bool Shields, bool Destroyed, int32_t Damage,
             uint8_t Display = 2) {
    TCombat_Record R;
    R.Record_Type = Combat_Record_Fire;
    R.Piece_Id = From;
    R.Target_Id = At;
    R.Hit = Hit;
    R.Shields_Hit = Shields;
    R.Destroyed = Destroyed;
    R.Damage = Damage;
    R.Display_Type = Display;
    R.Weapon_Picture = 1;
    R.Sound_File = "beam.wav";
    R.Amount = 1;
    Sounds.clear();
    Window->Trace = TReplay_Effect_Trace{};
    Window->Apply_Record(R);
  }

  void Shot(const std::string& Name) {
    EXPECT_TRUE(Window->grab().save(QString::fromStdString(Ui_Test::Screenshot_Path(Name))));
  }

  std::unique_ptr<TCombat_Fixture_Game> Game;
  std::unique_ptr<TCombat_Log> Log;
  std::unique_ptr<TDlg_Combat_Replay> Window;
  std::vector<std::string> Sounds;
};

// Two ships side by side, a third further off, a planet of empire 2 with
// its colony, a fighter group, and one ship with a design number the
// design list does not have.
void Write_Skirmish(TCombat_Log& Log, const TCombat_Fixture_Game& Game) {
  Log.Write_Add_Piece(1, "Lancer One", 1, Game.Designs[1].Lancer, Piece_Ship, 3, 3, 1, 1);
  Log.Write_Add_Piece(2, "Lancer Two", 2, Game.Designs[2].Lancer, Piece_Ship, 4, 3, 3, 1);
  Log.Write_Add_Piece(3, "Archer", 2, Game.Designs[2].Archer, Piece_Ship, 10, 8, 3, 1);
  Log.Write_Add_Piece(4, "Veyra II", 2, 1, Piece_Planet, 12, 2, 0, 500);
  Log.Write_Add_Piece(5, "Wasps", 1, Game.Designs[1].Wasp, Piece_Fighters, 3, 3, 1, 6);
  Log.Write_Add_Piece(6, "Stranger", 2, 30000, Piece_Ship, 6, 10, 0, 1);
  Log.Write_Add_Piece(7, "Gnats", 2, 1, Piece_Seekers, 13, 3, 3, 2);
  Log.Write_Add_Piece(8, "Stray", 0, 1, Piece_Ship, 8, 12, 3, 1);
}

TEST_F(Combat_Replay_Window, LayoutFollowsTheScreenSize) {
  struct TCase {
    int32_t Width, Height, Columns, Rows, Panel, Grid;
  };
  for (const TCase& C : {TCase{1024, 768, 21, 20, 190, 289}, TCase{800, 600, 15, 15, 140, 181}}) {
    Set_Screen_Size(C.Width, C.Height);
    Write_Combat([this](TCombat_Log& L) { Write_Skirmish(L, *Game); });
    TDlg_Combat_Replay& W = Open();
    const std::string Size = std::to_string(C.Width);
    EXPECT_EQ(W.Client_Width(), C.Width) << Size;
    EXPECT_EQ(W.Board_Rect.Left, 10);
    EXPECT_EQ(W.Board_Rect.Top, 38);
    EXPECT_EQ(W.Board_Rect.Width(), C.Width - 256);
    EXPECT_EQ(W.View_Columns, C.Columns) << Size;
    EXPECT_EQ(W.View_Rows, C.Rows) << Size;
    EXPECT_EQ(W.Panel_Rect.Height(), C.Panel) << Size;
    EXPECT_EQ(W.Grid_Rect.Height(), C.Grid) << Size;
    EXPECT_EQ(W.Grid_Rect.Top, W.Panel_Rect.Bottom);
    EXPECT_EQ(W.Overview_Rect.Left, C.Width - 230);
    EXPECT_EQ(W.Overview_Rect.Top, C.Height - 196);
    // Cell (0, 0) sits in the centred view; a cell outside has no rectangle.
    const TRect First = W.Cell_Rect(0, 0);
    EXPECT_EQ(First.Left, 10 + (W.Board_Rect.Width() - C.Columns * 36) / 2 + 2);
    EXPECT_EQ(W.Cell_Rect(C.Columns, 0).Width(), 0);
    // The start: turn 0, every piece placed, the empire list 1, 2.
    EXPECT_EQ(W.Replay_Turn, 0);
    EXPECT_EQ(W.Pieces.size(), 8u);
    EXPECT_EQ(W.Empire_List.Count(), 2);
    Shot("combat_replay_start_" + Size + ".png");
    Window.reset();
  }
}

TEST_F(Combat_Replay_Window, HoverOverviewClicksKeysAndOptions) {
  Write_Combat([this](TCombat_Log& L) { Write_Skirmish(L, *Game); });
  TDlg_Combat_Replay& W = Open();

  // A shared cell shows its first non-seeker piece: the ship, not the fighters.
  const TRect Cell = W.Cell_Rect(3, 3);
  Ui_Test::Move(&W, Cell.Left + 5, Cell.Top + 5);
  EXPECT_EQ(W.Shown_Piece_Id, 1);
  EXPECT_EQ(W.Shown_Design_Id, Game->Designs[1].Lancer);
  EXPECT_EQ(W.Get_Grids().Choice, TReplay_Piece_Grids::TChoice::Components);
  // A seeker keeps what the panel shows; the planet lists its units.
  const TRect Seeker = W.Cell_Rect(13, 3);
  Ui_Test::Move(&W, Seeker.Left + 5, Seeker.Top + 5);
  EXPECT_EQ(W.Shown_Piece_Id, 1);  // a seeker inside the planet's area: no piece lies exactly there
  const TRect Planet = W.Cell_Rect(14, 4);
  Ui_Test::Move(&W, Planet.Left + 5, Planet.Top + 5);
  EXPECT_EQ(W.Shown_Piece_Id, 4);
  EXPECT_EQ(W.Get_Grids().Choice, TReplay_Piece_Grids::TChoice::Units);
  // A design number outside the design list: no picture, no design lines.
  const TRect Stranger = W.Cell_Rect(6, 10);
  Ui_Test::Move(&W, Stranger.Left + 5, Stranger.Top + 5);
  EXPECT_EQ(W.Shown_Piece_Id, 6);
  EXPECT_EQ(W.Shown_Design_Id, 0);
  EXPECT_TRUE(W.Shown_Portrait.Empty());
  int32_t Lit = 0;
  for (int32_t Y = Stranger.Top; Y < Stranger.Bottom; ++Y)
    for (int32_t X = Stranger.Left; X < Stranger.Right; ++X) Lit += W.Backing().Canvas().Get_Pixel(X, Y) != 0;
  TBitmap Empty_Cell(36, 36);
  W.Draw_Cell_At(Empty_Cell.Canvas(), 6, 11, 0, 0);  // the background of an empty cell
  int32_t Lit_Empty = 0;
  for (int32_t Y = 0; Y < 36; ++Y)
    for (int32_t X = 0; X < 36; ++X) Lit_Empty += Empty_Cell.Canvas().Get_Pixel(X, Y) != 0;
  EXPECT_LE(Lit, Lit_Empty + 36 * 36 / 4);  // drawn without picture, nothing raised

  // Overview clicks near the right and bottom edges stop at the last view.
  Ui_Test::Press(&W, W.Overview_Rect.Right - 2, W.Overview_Rect.Bottom - 2);
  EXPECT_EQ(W.Origin_X, 72 - W.View_Columns);
  EXPECT_EQ(W.Origin_Y, 63 - W.View_Rows);
  Ui_Test::Press(&W, W.Overview_Rect.Left + 1, W.Overview_Rect.Top + 1);
  EXPECT_EQ(W.Origin_X, 0);
  EXPECT_EQ(W.Origin_Y, 0);
  Ui_Test::Press(&W, W.Overview_Rect.Left + 36 * 3, W.Overview_Rect.Top + 30 * 3);
  EXPECT_EQ(W.Origin_X, 36 - W.View_Columns / 2);
  EXPECT_EQ(W.Origin_Y, 30 - W.View_Rows / 2);

  // Space plays the next turn; after the end record "Next" does nothing.
  Ui_Test::Key(&W, Qt::Key_Space);
  EXPECT_TRUE(W.Replay_Ended);
  EXPECT_EQ(W.Replay_Turn, 1);
  Ui_Test::Key(&W, Qt::Key_Space);
  EXPECT_EQ(W.Replay_Turn, 1);

  // The options page stores its checks back; "Stop Replay" closes the window.
  Ui_Test::When_Showing<TDlg_Combat_Replay_Options>([](TDlg_Combat_Replay_Options* Page) {
    EXPECT_TRUE(Page->Get_List().Get_Checked(4));   // fast, as set up
    EXPECT_FALSE(Page->Get_List().Get_Checked(6));  // no grid
    Page->Get_List().Set_Checked(6, true);
    Page->Get_List().Set_Checked(4, false);
    Page->Button_Column_Click(TDlg_Combat_Replay_Options::Stop_Button_Id);
  });
  W.Button_Click(TDlg_Combat_Replay::Options_Button_Id);
  EXPECT_TRUE(W.Was_Stopped);
  EXPECT_FALSE(W.isVisible());
  EXPECT_TRUE(Options().Replay_Show_Grid);
  EXPECT_FALSE(Options().Replay_Quick_Tactical);

  // Escape closes.
  W.show();
  Ui_Test::Key(&W, Qt::Key_Escape);
  EXPECT_FALSE(W.isVisible());
}

TEST_F(Combat_Replay_Window, ShotsAndHitsInFastAndNormalMode) {
  Write_Combat([this](TCombat_Log& L) { Write_Skirmish(L, *Game); });
  TDlg_Combat_Replay& W = Open();
  for (const bool Fast : {true, false}) {
    Options().Replay_Quick_Tactical = Fast;
    const std::string Mode = Fast ? "fast" : "normal";
    // Pieces under 6 pixels apart: no beam (the fighters share the ship's cell).
    Shoot(5, 1, true, false, false, 20);
    EXPECT_EQ(W.Trace.Beam_Steps, 0) << Mode;
    // Next-door ships: a beam of 36 / 6 steps, then the damage's explosion row.
    Shoot(1, 2, true, false, false, 20);
    EXPECT_EQ(W.Trace.Beam_Steps, 6) << Mode;
    EXPECT_EQ(W.Trace.Explosion_Row, 2) << Mode;
    EXPECT_DOUBLE_EQ(W.Trace.Explosion_Delay, Fast ? 0.02 : 0.1) << Mode;
    EXPECT_EQ(Sounds, (std::vector<std::string>{"beam.wav", "boom2.wav"})) << Mode;
    // Shields only: the flash during the beam, no explosion, no boom, and the
    // first shield frame unless fast.
    Shoot(1, 3, true, true, false, 30);
    EXPECT_GT(W.Trace.Shield_Flash_Frames, 0) << Mode;
    EXPECT_EQ(W.Trace.Explosion_Row, 0) << Mode;
    EXPECT_EQ(Sounds, (std::vector<std::string>{"beam.wav"})) << Mode;
    EXPECT_EQ(W.Trace.Shield_Frame_Drawn, !Fast) << Mode;
    // Torpedoes: 6 pixels a step when fast, 4 otherwise.
    Shoot(3, 1, false, false, false, 10, 3);
    EXPECT_EQ(W.Trace.Torpedo_Step, Fast ? 6 : 4) << Mode;
  }
  Options().Replay_Quick_Tactical = true;
  // Damage 3 booms softly; a miss shows no hit.
  Shoot(1, 2, true, false, false, 3);
  EXPECT_EQ(Sounds.back(), "boom1.wav");
  EXPECT_EQ(W.Trace.Explosion_Row, 1);
  Shoot(1, 2, false, false, false, 0);
  EXPECT_EQ(Sounds, (std::vector<std::string>{"beam.wav"}));
  EXPECT_EQ(W.Trace.Explosion_Row, 0);
  // Damage rows, a destroyed ship's big explosion, row 11 for a destroyed
  // seeker or ownerless piece; every destroyed target booms loudest.
  struct TRow {
    uint16_t Target;
    bool Destroyed;
    int32_t Damage;
    int32_t Row;
  };
  for (const TRow& C : {TRow{2, false, 0, 1}, TRow{2, false, 45, 3}, TRow{2, false, 61, 5}, TRow{2, false, 76, 11},
                        TRow{2, true, 1, -1}, TRow{7, true, 90, 11}, TRow{8, true, 2, 11}}) {
    Shoot(3, C.Target, true, false, C.Destroyed, C.Damage, 1);
    EXPECT_EQ(W.Trace.Explosion_Row, C.Row) << "damage " << C.Damage;
    if (C.Destroyed) {
      EXPECT_EQ(Sounds.back(), "boom3.wav");
    }
  }
}

TEST_F(Combat_Replay_Window, NextRedrawsTheCellsOfAPieceThatWasRemoved) {
  // Turn 1: the Archer is shot to pieces and leaves the board.
  TCombat_Log Writer;
  Writer.Open_For_Writing(Combat_Replay_File(), true);
  Writer.Write_Combat_Start(Combat_System, Combat_Sector, 1, 24010);
  Write_Skirmish(Writer, *Game);
  Writer.Write_Combat_Turn(1);
  Writer.Write_Remove_Piece(3);
  Writer.Write_Combat_Turn(2);
  Writer.Write_Combat_End(1);
  Writer.Close();
  Options().Replay_Quick_Tactical = true;
  TDlg_Combat_Replay& W = Open();
  const TRect Cell = W.Cell_Rect(10, 8);
  const auto On_Screen = [&] { return Bitmap_Image(W.Backing()).copy(Cell.Left, Cell.Top, 36, 36); };
  const QImage With_Archer = On_Screen();
  Ui_Test::Key(&W, Qt::Key_Space);
  ASSERT_EQ(W.Find_Piece(3), nullptr);
  TBitmap Empty(36, 36);
  W.Draw_Cell_At(Empty.Canvas(), 10, 8, 0, 0);
  EXPECT_NE(On_Screen(), With_Archer);
  EXPECT_EQ(On_Screen(), Bitmap_Image(Empty).copy()) << "the board still shows the removed piece";
  Shot("combat_replay_after_removal.png");
}

// The window the replay was opened from (the log) takes keys again once
// the replay closes, without a click.
TEST_F(Combat_Replay_Window, TheOpeningWindowHasTheKeyboardBackAfterTheReplay) {
  Write_Combat([this](TCombat_Log& L) { Write_Skirmish(L, *Game); });
  TForm Opener(nullptr);
  Opener.Set_Client_Size(300, 200);
  Opener.show();
  Opener.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &Opener);
  Log = std::make_unique<TCombat_Log>();
  Log->Open_For_Reading(Combat_Replay_File());
  uint8_t System = 0, Sector = 0;
  ASSERT_TRUE(Log->Seek_Combat(1, System, Sector));
  Window = std::make_unique<TDlg_Combat_Replay>(&Opener, Log.get());
  Window->Set_Location(System, Sector);
  bool Had_Keyboard = false;
  Ui_Test::When_Showing<TDlg_Combat_Replay>([&Had_Keyboard](TDlg_Combat_Replay* Replay) {
    // A busy machine may deliver the activation a moment after the show.
    Had_Keyboard = Ui_Test::Wait_Until([Replay] { return QApplication::activeWindow() == Replay; });
    Ui_Test::Key(Replay, Qt::Key_Escape);
  });
  Window->Show_Modal();
  Ui_Test::Wait_Until([&Opener] { return QApplication::activeWindow() == &Opener; });
  EXPECT_TRUE(Had_Keyboard);
  EXPECT_EQ(QApplication::activeWindow(), &Opener);
  Window.reset();
}

TEST_F(Combat_Replay_Window, ScreenshotsOfAShotWithItsExplosion) {
  for (const int32_t Width : {1024, 800}) {
    Set_Screen_Size(Width, Width == 1024 ? 768 : 600);
    Write_Combat([this](TCombat_Log& L) { Write_Skirmish(L, *Game); });
    TDlg_Combat_Replay& W = Open();
    W.Hover_Cell(3, 3);
    Options().Replay_Quick_Tactical = true;
    // The picture is taken in the middle of the explosion.
    int32_t Frames = 0;
    bool Taken = false;
    const auto Saved = W.Canvas().On_Change;
    W.Canvas().On_Change = [&](const TRect& R) {
      if (Saved) Saved(R);
      if (W.Trace.Explosion_Row != 0 && ++Frames == 4 && !Taken) {
        Taken = true;
        Shot("combat_replay_explosion_" + std::to_string(Width) + ".png");
      }
    };
    Shoot(1, 2, true, false, true, 40);
    W.Canvas().On_Change = Saved;
    EXPECT_TRUE(Taken);
    Window.reset();
  }
}

TEST_F(Combat_Replay_Window, ACombatNotInTheFileIsReportedAndAMissingFileRaises) {
  Game_Options().Turn_Based_Movement = true;
  Game_Options().Simultaneous_Movement = false;
  Write_Combat([this](TCombat_Log& L) { Write_Skirmish(L, *Game); });
  Show_Combat_Replay(2, nullptr);
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Combat Replay Error");
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "Unable to display the combat replay for this combat.");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  Delete_Combat_Replay_Files();
  EXPECT_ANY_THROW(Show_Combat_Replay(1, nullptr));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // Simultaneous games replay the turn's own log beside the saved game.
  Game_Options().Turn_Based_Movement = false;
  Game_Options().Simultaneous_Movement = true;
  EXPECT_EQ(Combat_Replay_Source_File(), Game_Options().Get_Save_Game_Folder() + "Skirmish_Combat.cmb");
}

// A combat fought in a seeded turn-based game with replays on, saved with
// the game, loaded into a fresh world and replayed from Show_Combat_Replay
// to its end: the last board holds the ships that survived.
TEST_F(Combat_Replay_Window, ARecordedCombatTravelsWithItsSavedGameAndPlaysToItsEnd) {
  Game_Options().Turn_Based_Movement = true;
  Game_Options().Simultaneous_Movement = false;
  Game_Options().Play_Style = 1;
  Random_State = 4711;
  for (int32_t I = 0; I < 3; ++I) TCombat_Fixture_Game::Build(Game->Designs[1].Lancer, 1);
  TCombat_Fixture_Game::Build(Game->Designs[2].Lancer, 2);
  TCombat_Fixture_Game::Build(Game->Designs[2].Archer, 2);
  Fight_Sector_Combat(Combat_System, Combat_Sector, nullptr);
  ASSERT_TRUE(File_Exists(Combat_Replay_File()));

  std::string Name = Game_Options().Get_Save_Game_Folder() + "game1.gam";
  ASSERT_TRUE(Save_Game(false, false, Name, true));
  EXPECT_TRUE(File_Exists(Game_Options().Get_Save_Game_Folder() + "game1_current_replay_combat.cmb"));

  // A fresh world: no ships, no replays; loading brings both back.
  Reset_Space_Object_List();
  Delete_Combat_Replay_Files();
  ASSERT_FALSE(File_Exists(Combat_Replay_File()));
  ASSERT_TRUE(Load_Game(Name, false, true, true, true, false));
  ASSERT_TRUE(File_Exists(Combat_Replay_File()));
  Current_Player = 1;

  std::multimap<uint8_t, std::string> Survivors;
  for (const TSpace_Object* Object : Space_Object_List().Objects())
    if (Object->Get_Object_Type() == Object_Type_Ship && Object->Is_In_System(Combat_System))
      Survivors.emplace(Object->Get_Owner(), Object->Get_Name());
  ASSERT_FALSE(Survivors.empty());
  EXPECT_LT(Survivors.size(), 5u);  // the fight destroyed ships

  std::multimap<uint8_t, std::string> Last_Board;
  int32_t Turns = 0;
  bool Ended = false;
  Ui_Test::When_Showing<TDlg_Combat_Replay>([&](TDlg_Combat_Replay* W) {
    while (!W->Replay_Ended && Turns < 100) {
      W->Next_Turn();
      ++Turns;
    }
    Ended = W->Replay_Ended;
    for (const auto& Piece : W->Pieces)
      if (Piece->Piece_Kind == Piece_Ship) Last_Board.emplace(Piece->Owner, Piece->Name);
    W->close();
  });
  Show_Combat_Replay(1, nullptr);
  EXPECT_TRUE(Ended);
  EXPECT_GT(Turns, 0);
  EXPECT_EQ(Last_Board, Survivors);
}

}  // namespace
