#pragma once
// The world and the hands of the diplomatic dialogs' tests: empires 1
// "Zarn" (the current player), 2 "Mirra" and, unless only two are asked
// for, 3 "Alpha", all known to each other with no treaty; systems Sol,
// Vega and Rigel, of which Zarn explored Sol and Vega; tech areas Physics
// and Armor, Mirra at level 1 of Physics; turn-based play with gifts,
// surrender and tech trades allowed. Clicks go to the real controls.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPlainTextEdit>

#include <string>
#include <vector>

#include "empires/EmpireResearch.h"
#include "empires/SelectionWorld.h"
#include "foundation/Io.h"
#include "foundation/MachineOptions.h"
#include "foundation/TechAreas.h"
#include "interface/DlgBaseMain.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"

namespace talks_test {

class TTalks_World : public selection_test::TSelection_World {
public:
  explicit TTalks_World(int32_t Empire_Total = 3) {
    if (Empire_Total == 2) {
      galaxy_test::Create_Test_Empires(2, {{1, 2, Treaty_None}});
      for (int32_t P = 1; P <= 2; ++P) Empires()[P]->Set_Atmosphere(3);
    }
    const char* Names[] = {"", "Zarn", "Mirra", "Alpha"};
    for (int32_t P = 1; P <= Empire_Total; ++P) Empires()[P]->Set_Empire_Name(Names[P], "");
    System_List().Get_System(1)->Set_Explored_By(1, true);
    System_List().Get_System(2)->Set_Explored_By(1, true);
    Saved_Version = File_Version;
    File_Version = Current_File_Version;
    Clear_Tech_Areas();
    std::string Text = "T\n*BEGIN*\n----\n\n";
    for (const char* Area : {"Physics", "Armor"})
      Text += std::string("Name := ") + Area +
              "\nGroup := Science\nDescription := D\nMaximum Level := 3\nLevel Cost := 100\nStart Level := 0\n"
              "Raise Level := 0\nRacial Area := 0\nUnique Area := 0\nCan Be Removed := FALSE\n"
              "Number of Tech Req := 0\n\n";
    TGame_Tech_Data_File_Loader Loader("data\\TechArea.txt");
    Loader.Load_From_Text(Text + "*END*\n");
    EXPECT_TRUE(Loader.Get_Errors().empty());
    Empire(2).Research->Set_Tech_Level(1, 1);
    Game_Options().Simultaneous_Movement = false;
    Game_Options().Allow_Gifts = true;
    Game_Options().Allow_Surrender = true;
    Game_Options().Allow_Tech_Trades = true;
    Current_Player = 1;
    Saved_Sounds = Machine_Options.Play_Sounds;
    Machine_Options.Play_Sounds = false;
  }
  ~TTalks_World() {
    Clear_Tech_Areas();
    File_Version = Saved_Version;
    Machine_Options.Play_Sounds = Saved_Sounds;
  }

private:
  std::string Saved_Version;
  bool Saved_Sounds = false;
};

// A press and release on grid row Row (from 0) of a list, scrolled into sight.
inline void Click_List_Row(TOrqList& List, int32_t Row, Qt::MouseButton Button = Qt::LeftButton,
                           Qt::KeyboardModifiers Keys = Qt::NoModifier) {
  List.Set_Top_Row(std::max(0, Row - 1));
  for (int32_t Y = 0; Y < List.Grid()->height(); ++Y) {
    if (List.Row_At(20, Y) != Row) continue;
    QWidget* Grid = List.Grid();
    const QPointF At(20, Y + 2);
    QMouseEvent Down(QEvent::MouseButtonPress, At, Grid->mapToGlobal(At), Button, Button, Keys);
    QCoreApplication::sendEvent(Grid, &Down);
    QMouseEvent Up(QEvent::MouseButtonRelease, At, Grid->mapToGlobal(At), Button, Qt::NoButton, Keys);
    QCoreApplication::sendEvent(Grid, &Up);
    return;
  }
  ADD_FAILURE() << "row " << Row << " not in sight";
}

// A click on the row of a group list that holds Id.
inline void Click_Group_Item(TOrqGroupList& List, int32_t Id, Qt::MouseButton Button = Qt::LeftButton,
                             Qt::KeyboardModifiers Keys = Qt::NoModifier) {
  for (int32_t R = 1; R <= List.Row_Ids.Count(); ++R)
    if (List.Row_Ids.Get(R) == Id) return Click_List_Row(List, R - 1, Button, Keys);
  ADD_FAILURE() << "item " << Id << " not listed";
}

// A click on the line of a string list that reads Text.
inline void Click_Line(TOrqStringList& List, const std::string& Text) {
  for (size_t R = 0; R < List.Text_Lines.size(); ++R)
    if (List.Text_Lines[R] == Text) return Click_List_Row(List, static_cast<int32_t>(R));
  ADD_FAILURE() << "line \"" << Text << "\" not listed";
}

// A click on row Row (1..14) of a dialog's button column.
inline void Click_Column_Row(TDlg_Base_Main& Dialog, int32_t Row) {
  TOrqTextButtons& B = Dialog.Get_Buttons();
  const int32_t H = B.height() / TDlg_Base_Main::Column_Rows;
  Ui_Test::Press(&B, B.width() / 2, (Row - 1) * H + H / 2);
  Ui_Test::Release(&B, B.width() / 2, (Row - 1) * H + H / 2);
}

// Types Text into a memo box key by key.
inline void Type_Text(TOrqMemoBox& Box, const std::string& Text) {
  for (char Ch : Text) {
    QKeyEvent Event(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(Ch)));
    QCoreApplication::sendEvent(Box.Memo(), &Event);
  }
}

// The headings and items of a group list in row order; headings as
// "[name]", items as their ids.
inline std::vector<std::string> Rows_Of(const TOrqGroupList& List) {
  std::vector<std::string> Rows;
  for (int32_t R = 1; R <= List.Row_Ids.Count(); ++R) {
    const int32_t Id = List.Row_Ids.Get(R);
    Rows.push_back(Id >= Group_Heading_Base ? "[" + List.Headings[static_cast<size_t>(Id - Group_Heading_Base - 1)] + "]"
                                            : std::to_string(Id));
  }
  return Rows;
}

}  // namespace talks_test
