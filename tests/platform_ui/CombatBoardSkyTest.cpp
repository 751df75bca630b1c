// The tactical board's background in a storm sector: 6 x 6 tiles of the
// storm's combat tile stem, each a random pick among its four variants,
// drawn by the real window; a screenshot under build/screenshots/ shows it
// for a person to judge whether it reads as one sky.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <memory>
#include <set>
#include <string>

#include "foundation/SectorTypes.h"
#include "galaxy/StarSystem.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"
#include "interface/CombatTactical.h"
#include "platform/QtBridge.h"
#include "platform_ui/CombatWindowFixture.h"

namespace combat_window_test {
namespace {

TEST_F(Tactical_Combat_Window, AStormSectorsBoardIsLaidWithTheStormsFourTiles) {
  auto Type = std::make_unique<TSector_Type>();
  Type->Physical_Type = 3;
  Type->Description = "Ion Storm";
  Type->Storm_Details = std::make_unique<TSector_Type_Storm_Details>();
  Type->Storm_Details->Combat_Tile = "IonStorm.bmp";
  Sector_Types.Put_Last(2, std::move(Type));
  TStorm Draft;
  Draft.Set_Storm(2);
  Draft.Set_Location(Combat_System, Combat_Sector);
  Space_Object_List().Add_Object(Draft);
  System_List().Get_System(Combat_System)->Update();
  Skirmish();
  Machine_Options.Combat_Tactical_Show_Grid_Lines = false;

  std::vector<QImage> Tiles;
  for (int32_t Variant = 1; Variant <= 4; ++Variant) {
    TBitmap Tile;
    ASSERT_TRUE(Load_Combat_Picture(Tile, Path_Settings->Get_System_Pictures_Folder() + "ionstormTile" +
                                              std::to_string(Variant) + ".bmp"));
    Tiles.push_back(Bitmap_Image(Tile).convertToFormat(QImage::Format_RGB32));
  }
  TDlg_Tactical_Combat& W = Open();
  const QImage Background = Bitmap_Image(W.Tile_Background).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(Background.size(), QSize(432, 432));
  std::set<int32_t> Used;
  for (int32_t Row = 0; Row < 6; ++Row)
    for (int32_t Column = 0; Column < 6; ++Column) {
      const QImage Cell = Background.copy(Column * 72, Row * 72, 72, 72);
      int32_t Found = 0;
      for (int32_t Variant = 1; Variant <= 4; ++Variant)
        if (Cell == Tiles[static_cast<size_t>(Variant - 1)]) Found = Variant;
      EXPECT_NE(Found, 0) << "cell " << Column << ", " << Row;
      Used.insert(Found);
    }
  EXPECT_GE(Used.size(), 3u);  // 36 picks among four
  W.Select_Piece(Lancer_1, true, true, false, nullptr);
  QApplication::processEvents();
  Shot("combat_tactical_board_ion_storm.png");
}

}  // namespace
}  // namespace combat_window_test
