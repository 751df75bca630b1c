#pragma once
// The shipped rule data and the generated pictures of the build folder, two
// empires, and a recorder of the picture hooks, for the report and grid
// tests. Everything it changes comes back at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/ShippedData.h"
#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/GameBitmaps.h"
#include "platform/Canvas.h"
#include "reports/RuleReports.h"

namespace report_test {

inline const std::string Shots = std::string(ORQ_ASSETS_DIR) + "/screenshots/";

// One picture drawn through a hook: "kind picture @x,y".
struct TDrawn_Picture {
  std::string Kind;  // "component", "facility", "hull", "empire"
  int32_t Picture = 0;
  int32_t X = 0;
  int32_t Y = 0;
};

class Report_World : public ::testing::Test {
protected:
  void SetUp() override {
    Folder = std::make_unique<TShipped_Program_Folder>();
    std::filesystem::create_directory_symlink(std::string(ORQ_ASSETS_DIR) + "/pictures", Program_Folder + "pictures");
    ASSERT_TRUE(Folder->Load_All());
    Saved_Bitmaps = std::move(Game_Bitmaps);
    Game_Bitmaps = std::make_unique<TGame_Bitmaps>();
    Install_Picture_Hooks();
    for (int32_t Kind = 1; Kind <= 25; ++Kind) Game_Bitmaps->Load_Bitmap(Kind);
    Install_Report_Hooks();
    Saved_Player = Current_Player;
    Saved_Empire_Count = Empire_Count;
    Empire_Count = 2;
    Current_Player = 1;
    Empires().Create(1).Set_Race("Corvash");
    Empires().Create(2).Set_Race("Mhorrin");
    Empires()[2]->Set_Empire_Name("Mhorrin", "Dominion");
    Empires()[2]->Set_Emperor_Name("Ossek", "Warlord");
    Vehicle_Designs.Reset();
    Reset_Space_Object_List();
    std::filesystem::create_directories(Shots);
  }

  void TearDown() override {
    Reset_Space_Object_List();
    Vehicle_Designs.Reset();
    Reset_Empires();
    Reset_Interface_Hooks();
    Game_Bitmaps = std::move(Saved_Bitmaps);
    Current_Player = Saved_Player;
    Empire_Count = Saved_Empire_Count;
    Folder.reset();
  }

  // The picture hooks record what they are asked to draw and draw nothing,
  // so a cell holds only what the grid itself paints.
  void Record_Pictures() {
    TInterface_Hooks& H = Interface_Hooks();
    H.Draw_Component_Picture = [this](TCanvas*, int32_t X, int32_t Y, bool, int32_t Picture) {
      Drawn.push_back({"component", Picture, X, Y});
    };
    H.Draw_Facility_Picture = [this](TCanvas*, int32_t X, int32_t Y, bool, int32_t Picture) {
      Drawn.push_back({"facility", Picture, X, Y});
    };
    H.Draw_Hull_Picture = [this](TCanvas*, int32_t X, int32_t Y, int32_t, bool, int32_t Column, int32_t) {
      Drawn.push_back({"hull", Column, X, Y});
    };
    H.Draw_Empire_Picture = [this](TCanvas*, int32_t X, int32_t Y, bool, uint8_t Player) {
      Drawn.push_back({"empire", Player, X, Y});
    };
    H.Write_Picture_Text = [](TCanvas*, const std::string&, int32_t, int32_t, TPicture_Text_Anchor) {};
  }

  // The first record of a kind drawn at (X, Y); null for none.
  const TDrawn_Picture* Drawn_At(const std::string& Kind, int32_t X, int32_t Y) const {
    for (const TDrawn_Picture& P : Drawn)
      if (P.Kind == Kind && P.X == X && P.Y == Y) return &P;
    return nullptr;
  }

  // A design of empire Owner on the hull; its id.
  static uint16_t Design(uint8_t Owner, const std::string& Name, uint16_t Hull, std::vector<uint16_t> Components) {
    TVehicle_Design Draft;
    Draft.Set_Owner(Owner);
    Draft.Set_Name(Name);
    Draft.Set_Vehicle_Size(Hull);
    for (uint16_t Component : Components) Draft.Add_Component(Component, 0);
    return Vehicle_Designs.Append_Design(Draft).Get_Id();
  }

  // The first rule-table number whose item passes the test; 0 for none.
  template <class Table, class Test>
  static int32_t First_Of(const Table& Items, int32_t Count, Test&& Passes) {
    for (int32_t N = 1; N <= Count; ++N)
      if (Passes(Items[N])) return N;
    return 0;
  }

  std::vector<TDrawn_Picture> Drawn;

private:
  std::unique_ptr<TShipped_Program_Folder> Folder;
  std::unique_ptr<TGame_Bitmaps> Saved_Bitmaps;
  uint8_t Saved_Player = 0;
  uint8_t Saved_Empire_Count = 0;
};

// Every pixel of a bitmap the same as of another of the same size.
inline bool Same_Pixels(const TBitmap& A, const TBitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
  for (int32_t Y = 0; Y < A.Height(); ++Y)
    for (int32_t X = 0; X < A.Width(); ++X)
      if (A.Canvas().Get_Pixel(X, Y) != B.Canvas().Get_Pixel(X, Y)) return false;
  return true;
}

// Pixels of the rectangle that are not Colour.
inline int32_t Count_Other_Than(const TBitmap& B, const TRect& R, TColour Colour) {
  int32_t Count = 0;
  for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
    for (int32_t X = R.Left; X < R.Right; ++X)
      if (B.Canvas().Get_Pixel(X, Y) != Colour) ++Count;
  return Count;
}

// Pixels of the rectangle that are exactly Colour.
inline int32_t Count_Of(const TBitmap& B, const TRect& R, TColour Colour) {
  int32_t Count = 0;
  for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
    for (int32_t X = R.Left; X < R.Right; ++X)
      if (B.Canvas().Get_Pixel(X, Y) == Colour) ++Count;
  return Count;
}

inline void Fill(TBitmap& B, TColour Colour) {
  B.Canvas().Brush.Style = TBrush_Style::Solid;
  B.Canvas().Brush.Colour = Colour;
  B.Canvas().Fill_Rect(TRect{0, 0, B.Width(), B.Height()});
}

}  // namespace report_test
