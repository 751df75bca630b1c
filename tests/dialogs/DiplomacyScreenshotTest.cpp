// Screenshots of the diplomatic dialogs with the generated skin pictures
// of the build's program folder, written under build/screenshots/ for a
// person to look at: the composer listing message types and demand kinds,
// the package dialog and the trade dialog. The checks are what the
// pictures must show.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

#include "dialogs/DlgSelectPackage.h"
#include "dialogs/DlgSelectTrade.h"
#include "dialogs/DlgSendMessage.h"
#include "dialogs/DiplomacyDialogsSupport.h"
#include "empires/PoliticsMessageValues.h"
#include "interface/InterfaceTestSupport.h"

namespace {

class Diplomacy_Screenshots : public TSkin_Picture_Test {
protected:
  // Pixel rows between Top and Bottom, in columns Left..Right, that hold
  // some light pixel: text drawn there.
  static int32_t Text_Rows(const QImage& Shot, int32_t Left, int32_t Right, int32_t Top, int32_t Bottom) {
    int32_t Rows = 0;
    for (int32_t Y = Top; Y < Bottom; ++Y)
      for (int32_t X = Left; X < Right; ++X)
        if (qGray(Shot.pixel(X, Y)) > 160) {
          ++Rows;
          break;
        }
    return Rows;
  }
  static void Save(const QImage& Shot, const char* Name) {
    EXPECT_TRUE(Shot.save(QString::fromStdString(Ui_Test::Screenshot_Path(Name))));
  }

  talks_test::TTalks_World World;
};

TEST_F(Diplomacy_Screenshots, TheComposerInBothListModes) {
  TPolitics_Message_Values Offer;
  Offer.Set_Header(8, 2, 1, 2);
  Offer.Offered.Add_Item("Minerals", Item_Resource, 1, 5);
  Offer.Requested.Add_Item("Sol", Item_Star_Chart, 1, 0);
  Empires()[1]->Log->Add_Politics_Entry(1, 0, "Message", "Trade?", Offer);
  TDlg_Send_Message Dialog(nullptr);
  Dialog.Set_Empire(2);
  const QImage Types = Dialog.grab().toImage();
  ASSERT_EQ(Types.size(), QSize(780, 475));
  Save(Types, "send_message_types.png");
  EXPECT_GT(Text_Rows(Types, 175, 560, 57, 297), 100);  // eleven types
  EXPECT_GT(Text_Rows(Types, 24, 144, 100, 330), 30);   // the relations of the panel

  talks_test::Click_Line(*Dialog.Get_Type_List(), "Demand / Request / Warn");
  const QImage Demands = Dialog.grab().toImage();
  Save(Demands, "send_message_demands.png");
  EXPECT_GT(Text_Rows(Demands, 175, 560, 57, 297), 150);  // the list is full
}

TEST_F(Diplomacy_Screenshots, ThePackageAndTheTradeDialogs) {
  World.Add_Ship(1, 3, 2, "Hawk", 1U << 1);
  World.Add_Ship(2, 5, 2, "Osprey", 1U << 1);
  System_List().Update_All_Systems();
  TMessage_Package Want;
  TMessage_Package Give;
  Give.Add_Item("Minerals", Item_Resource, 1, 120);
  Give.Add_Item("Vega", Item_Star_Chart, 2, 0);
  Give.Add_Item("Organics", Item_Resource, 2, 15);
  {
    TDlg_Select_Package Package(nullptr);
    Package.Setup(Want, "Get", false, 2);
    talks_test::Click_Column_Row(Package, 5);  // Ships: Any, Hawk, Osprey
    talks_test::Click_Group_Item(*Package.Get_Item_List(), 2);
    talks_test::Click_Group_Item(*Package.Get_Item_List(), 1);
    const QImage Shot = Package.grab().toImage();
    Save(Shot, "select_package.png");
    EXPECT_GT(Text_Rows(Shot, 30, 280, 57 + 17, 57 + 17 + 3 * 36), 20);  // three ship rows
    EXPECT_GT(Text_Rows(Shot, 305, 560, 57, 120), 15);                     // heading and two items
  }
  TDlg_Select_Trade Trade(nullptr);
  Trade.Setup(Want, Give, 2, false);
  const QImage Shot = Trade.grab().toImage();
  Save(Shot, "select_trade.png");
  EXPECT_GT(Text_Rows(Shot, 30, 280, 57, 140), 20);   // two headings, three items
  EXPECT_GT(Text_Rows(Shot, 305, 560, 57, 110), 10);  // one heading, two items
}

}  // namespace
