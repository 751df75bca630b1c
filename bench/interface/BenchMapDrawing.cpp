// A full redraw of the galaxy view and of the system view, offscreen, in both
// screen layouts, for the largest galaxy: made by the game's galaxy creator
// from the shipped data with 255 systems allowed, 20 empires with ships in
// every system, every system explored. The system view is the busiest
// system: ships in every sector, many sectors shared by several empires.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "BenchGroups.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/SectorTypes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/GalaxyMap.h"
#include "interface/GameBitmaps.h"
#include "BenchPictures.h"
#include "interface/SystemMap.h"
#include "platform/Canvas.h"
#include "platform/Screen.h"
#include "turns/QuadrantCreator.h"

namespace bench_map_drawing {

// Times the two map-drawing calls against one world that is built once and shared by the
// benchmarks. Run_Group makes the bitmaps, the program folder and the galaxy in that order, leaves
// them in the game's globals and then hands over to main's callback. Each benchmark switches the
// screen layout first, which replaces Game_Settings, and then draws into a bitmap of its own. The
// limit of 255 is also the largest system number that the uint8_t parameters here can carry.
constexpr int System_Count = 255;

// A map object that draws one 36 x 36 picture of the planet sheet, as the
// game's objects do.
class TBench_Object : public TSpace_Object {
public:
  uint8_t Type = Object_Type_Ship;
  uint8_t Owner = 0;
  uint8_t Destination = 0;
  int32_t Picture = 0;
  int32_t Tonnage = 0;

  uint8_t Get_Object_Type() const override { return Type; }
  std::string Get_Kind_Name() const override { return ""; }
  std::string Get_Name() const override { return "Object " + std::to_string(Id); }
  uint8_t Get_Owner() const override { return Owner; }
  bool Is_Stellar_Object() const override { return Type != Object_Type_Ship; }
  bool Is_Warp_Point() const override { return Type == Object_Type_Warp_Point; }
  uint8_t Get_Destination_System() const override { return Destination; }
  uint8_t Get_Stellar_Size() const override { return static_cast<uint8_t>(Picture % 5); }
  int32_t Get_Tonnage() const override { return Tonnage; }
  // Every empire sees the object once it is placed; system 0 means it is nowhere.
  bool Is_Visible_To(uint8_t) const override { return System != 0; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TBench_Object>(); }
  // Streaming is a stub that reports success and moves no data, so these objects cannot survive a
  // save and load.
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  // Copies the place under the new id, then each field of this class. A field added above must be
  // copied here too, or copies would keep its default.
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    const auto& S = Same_Class<TBench_Object>(Source);
    Assign_Place(S, New_Id);
    Type = S.Type;
    Owner = S.Owner;
    Destination = S.Destination;
    Picture = S.Picture;
    Tonnage = S.Tonnage;
  }
  void Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t, bool, uint8_t, bool) override {
    Draw_Planet_Picture(*Canvas, Picture, Left, Top, Transparent);
  }
};

// Places one object and returns the id the list gives it. The draft is a local that dies on
// return, so it is filled in completely before it is handed over. Tonnage follows the picture:
// picture 23 weighs 230.
uint16_t Add(uint8_t System, uint8_t Sector, uint8_t Type, uint8_t Owner, int32_t Picture, uint8_t Destination = 0) {
  TBench_Object Object;
  Object.Place_At(System, Sector);
  Object.Type = Type;
  Object.Owner = Owner;
  Object.Picture = Picture;
  Object.Tonnage = Picture * 10;
  Object.Destination = Destination;
  return Space_Object_List().Add_Object(Object, true);
}

// A sheet of noisy 36 x 36 pictures with black corners, and flag rows.
void Fill_Sheets() {
  TGame_Bitmaps& Bitmaps = *Game_Bitmaps;
  Fill_Bench_Planet_Sheet(Bitmaps);
  Bitmaps.Empire_Flags.Clear(100, 20 * Max_Empires);
  // Empires count from 1 and flag rows from 0, each 20 pixels high: empire 3 gets the row starting
  // at y = 40.
  for (int32_t P = 1; P <= Max_Empires; ++P) {
    Bitmaps.Empire_Flags.Canvas().Brush = TBrush{0x101010u * static_cast<uint32_t>(P), TBrush_Style::Solid};
    Bitmaps.Empire_Flags.Canvas().Fill_Rect(Bounds(0, (P - 1) * 20, 100, 20));
  }
  Bitmaps.Selection.Clear(36, 36);
}

// A program folder over the repository's data (the path settings create
// folders below it, so it is a temporary one).
std::filesystem::path Make_Program_Folder() {
  // The process id keeps two runs at the same time from sharing a folder. The filesystem calls
  // here throw on failure, for example when a link already exists.
  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("orq_bench_maps_" + std::to_string(getpid()));
  std::filesystem::create_directories(Folder);
  const std::filesystem::path Source(ORQ_SOURCE_DIR);
  std::filesystem::create_directory_symlink(Source / "data", Folder / "data");
  std::filesystem::create_symlink(Source / "path.txt", Folder / "path.txt");
  // Set before the path settings are made, since they create their folders below it.
  Program_Folder = Folder.string() + "/";
  Path_Settings = std::make_unique<TPath_Settings>();
  Game_Settings = std::make_unique<TGame_Settings>();
  return Folder;
}

// Needs Make_Program_Folder to have run, because the rule data is loaded through its settings.
// Returns false when a data file does not load or no system was created.
bool Build_Galaxy() {
  if (!Load_Game_Settings() || !Load_Planet_Sizes() || !Load_Sector_Types()) return false;
  Reset_Empires();
  for (int32_t P = 1; P <= Max_Empires; ++P) {
    TEmpire& Empire = Empires().Create(P);
    Empire.Set_Empire_Name("Empire " + std::to_string(P), "");
    Empire.Set_Color(0x0F0F0Fu * static_cast<uint32_t>(P));
    Empire.Options->Show_Planet_Names = true;
    Empire.Options->Show_System_Grid = true;
  }
  Empire_Count = Max_Empires;
  // Comes after Load_Game_Settings and before Create_Galaxy, so that the loaded settings do not
  // replace the limit and the creator sees it.
  Game_Settings->Maximum_Number_Of_Systems = System_Count;
  Game_Options().Quadrant_Size = 3;
  // A fixed seed, so that runs draw the same galaxy and their times can be compared.
  Random_State = 20261214;
  Create_Galaxy();
  TSystem_List& Systems = System_List();
  for (int32_t S = 1; S <= Systems.Count(); ++S) {
    const auto From = static_cast<uint8_t>(S);
    for (int32_t P = 1; P <= Max_Empires; ++P) Systems.Get_System(S)->Set_Explored_By(static_cast<uint8_t>(P), true);
    // One ship per empire. As 11 and 169 share no factor, the 20 ships land in 20 different
    // sectors: in system 1, ship 0 goes to sector 1, ship 1 to 12 and ship 19 to 210 % 169 = 41.
    for (int32_t Ship = 0; Ship < 20; ++Ship)
      Add(From, static_cast<uint8_t>((Ship * 11 + S) % 169), Object_Type_Ship, static_cast<uint8_t>(Ship % 20 + 1),
          20 + Ship % 10);
  }
  // The busiest system: ships in every sector, many shared by several empires.
  for (int32_t Sector = 0; Sector <= Last_Sector; ++Sector) {
    // One to four ships per sector, on top of those added above. The step of 5 keeps the owners in
    // a sector apart: sector 3 gets empires 4, 9, 14 and 19, sector 4 only empire 5.
    for (int32_t K = 0; K < 1 + Sector % 4; ++K)
      Add(1, static_cast<uint8_t>(Sector), Object_Type_Ship, static_cast<uint8_t>((Sector + K * 5) % 20 + 1), 20 + K);
  }
  // Runs once after all the ships are in, rather than after each Add.
  Systems.Update_All_Systems();
  Current_Player = 1;
  Current_System = 1;
  Current_Sector = 0;
  return Systems.Count() > 0;
}

// The settings are made anew after the size is set, so the view sizes are read for that layout.
// This frees the old settings: take references to Game_Settings only after this call.
void Use_Layout(bool Large) {
  Set_Screen_Size(Large ? 1024 : 800, Large ? 768 : 600);
  Game_Settings = std::make_unique<TGame_Settings>();
}

void Galaxy_View(benchmark::State& State, bool Large) {
  Use_Layout(Large);
  const TGame_Settings& Layout = *Game_Settings;
  TBitmap View(Layout.Galaxy_View_Width, Layout.Galaxy_View_Height);
  const TRect Clip = Bounds(0, 0, View.Width(), View.Height());
  // Only the loop is timed; the layout and the bitmap are set up outside it. Filling with black is
  // part of each redraw, so no frame is drawn over the last one.
  for (auto _ : State) {
    View.Canvas().Brush = TBrush{Colours::Black, TBrush_Style::Solid};
    View.Canvas().Fill_Rect(Clip);
    Draw_Galaxy_Map(View.Canvas(), Layout.Galaxy_Map_Width, Layout.Galaxy_Map_Height, Layout.Galaxy_Map_Offset_X,
                    Layout.Galaxy_Map_Offset_Y, Clip, true, false, true, false, 7, Current_System, 0, Colours::Black,
                    false, Current_Player);
    benchmark::DoNotOptimize(View.Canvas().Get_Pixel(0, 0));
  }
}

void System_View(benchmark::State& State, bool Large) {
  Use_Layout(Large);
  const TGame_Settings& Layout = *Game_Settings;
  TBitmap View(Layout.System_View_Width, Layout.System_View_Height);
  TBitmap Background(Layout.System_View_Width, Layout.System_View_Height);
  Background.Canvas().Brush = TBrush{0x201008, TBrush_Style::Solid};
  Background.Canvas().Fill_Rect(Bounds(0, 0, Background.Width(), Background.Height()));
  const TRect All = Bounds(0, 0, View.Width(), View.Height());
  for (auto _ : State) {
    // Copying the prepared background wipes the previous frame, and its cost counts in the figure.
    View.Canvas().Copy_Rect(All, Background.Canvas(), All);
    Draw_System_Contents(View.Canvas(), Current_System, true, true, true);
    benchmark::DoNotOptimize(View.Canvas().Get_Pixel(0, 0));
  }
}

// Returns 0 after a run and 1 when the galaxy could not be built, which main reports as a failure.
// The bitmaps and the folder are removed either way.
int Run_Group(const TRun_Benchmarks& Run_Benchmarks) {
  Game_Bitmaps = std::make_unique<TGame_Bitmaps>();
  Fill_Sheets();
  const std::filesystem::path Folder = Make_Program_Folder();
  const bool Built = Build_Galaxy();
  if (Built) {
    // Added before the run, so that the reporter's context can show how many systems were really
    // made.
    benchmark::AddCustomContext("systems", std::to_string(System_List().Count()));
    Run_Benchmarks();
  }
  Game_Bitmaps.reset();
  // Removes the links themselves without following them, so the repository's data stays.
  std::filesystem::remove_all(Folder);
  return Built ? 0 : 1;
}

// Main calls this for each group before it knows whether the filter picks any of its benchmarks,
// so nothing here may touch the world. The last argument is passed on as Large.
void Register_Group() {
  benchmark::RegisterBenchmark("Galaxy_View/Large", Galaxy_View, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Galaxy_View/Small", Galaxy_View, false)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("System_View/Large", System_View, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("System_View/Small", System_View, false)->Unit(benchmark::kMillisecond);
}

// Main sorts the groups by this name, which puts MapDrawing before MovementReplay.
const TBench_Group_Entry Group_Entry("MapDrawing", Register_Group, Run_Group);

}  // namespace bench_map_drawing
