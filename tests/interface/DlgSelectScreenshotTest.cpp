// Screenshots of the pickers, drawn with the generated skin pictures of
// the build's program folder, written under build/screenshots/ for a
// person to look at: a ship pick, a technology pick with "Any" and the
// weapon-mount picker. The checks are what the pictures must show.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

#include "dialogs/DlgSelectAnything.h"
#include "dialogs/DlgSelectMount.h"
#include "empires/SelectionWorld.h"
#include "foundation/TechAreas.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/QtBridge.h"

namespace {

class DlgSelectScreenshotTest : public TSkin_Picture_Test {
protected:
  // The number of pixel rows of the list area (x 10..330) that hold some
  // light pixel: text drawn there.
  static int32_t Text_Rows(const QImage& Shot, int32_t Top, int32_t Bottom) {
    int32_t Rows = 0;
    for (int32_t Y = Top; Y < Bottom; ++Y)
      for (int32_t X = 14; X < 300; ++X)
        if (qGray(Shot.pixel(X, Y)) > 160) {
          ++Rows;
          break;
        }
    return Rows;
  }

  selection_test::TSelection_World World;
};

TEST_F(DlgSelectScreenshotTest, AShipPickAndATechnologyPickWithAny) {
  for (const char* Name : {"Hawk", "Crow", "Osprey", "Kestrel"}) World.Add_Ship(1, 5, 2, Name, 1U << 1);
  System_List().Update_All_Systems();
  TDlg_Select_Anything Ships(nullptr);
  Ships.Setup(Select_Mode_Seen_Ship, 1, 2, false, 0);
  ASSERT_EQ(Ships.Get_Items().Count(), 4);
  const QImage Ship_Shot = Ships.grab().toImage();
  ASSERT_EQ(Ship_Shot.size(), QSize(340, 370));
  EXPECT_TRUE(Ship_Shot.save(QString::fromStdString(Ui_Test::Screenshot_Path("select_ship.png"))));
  EXPECT_GT(Text_Rows(Ship_Shot, 56, 56 + 4 * 36), 20);  // four names
  EXPECT_EQ(Text_Rows(Ship_Shot, 56 + 4 * 36 + 2, 320), 0);  // nothing below them

  for (const char* Name : {"Physics", "Armor", "Weapons Research"}) {
    auto Area = std::make_unique<TTech_Area>();
    Area->Name = Name;
    Area->Maximum_Level = 10;
    Tech_Areas.Put_Last(Tech_Areas.Count() + 1, std::move(Area));
  }
  TDlg_Select_Anything Technologies(nullptr);
  Technologies.Setup(Select_Mode_Technology, 1, 0, true, 0);
  ASSERT_GE(Technologies.Get_Items().Count(), 2);
  const QImage Tech_Shot = Technologies.grab().toImage();
  EXPECT_TRUE(Tech_Shot.save(QString::fromStdString(Ui_Test::Screenshot_Path("select_technology_any.png"))));
  EXPECT_GT(Text_Rows(Tech_Shot, 56, 56 + 17), 5);  // the Any row on top
  Tech_Areas.Clear();
}

TEST_F(DlgSelectScreenshotTest, TheWeaponMountPicker) {
  World.Add_Mount("Heavy Mount", 100, "Larger weapons that do more damage at the cost of more room on the hull.");
  World.Add_Mount("Long Range Mount", 100,
                  "Adds range to a weapon by giving it a longer barrel and better targeting, at the cost of some "
                  "damage at the closest ranges and of a larger price in minerals.");
  World.Add_Mount("Compact Mount", 100, "");
  TDlg_Select_Mount Mounts(nullptr);
  Mounts.Set_Vehicle_Type(Vehicle_Type_Ship);
  Mounts.Set_Vehicle_Size(selection_test::Hull_Frigate);
  Mounts.Set_Empire(1);
  ASSERT_EQ(Mounts.Get_Items().Count(), 4);
  const QImage Shot = Mounts.grab().toImage();
  ASSERT_EQ(Shot.size(), QSize(420, 520));
  EXPECT_TRUE(Shot.save(QString::fromStdString(Ui_Test::Screenshot_Path("select_weapon_mount.png"))));
  EXPECT_GT(Text_Rows(Shot, 56, 200), 30);
}

}  // namespace
