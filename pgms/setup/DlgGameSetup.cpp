/*
 * Builds the eight pages on which a game is configured and turns the state of their controls into
 * game options, victory conditions and empires. The constructor creates the controls of every page
 * up front; the base screen then asks for page names, labels and controls as tabs change. Added
 * empires wait in 1-based arrays, their designs filed under separate owner numbers until
 * Write_Options hands both to the game. Validate runs the checks and calls Write_Options last.
 * Read_Options turns the same screen into a locked view of a running game that can take one more
 * empire, and Run_Game_Setup opens the screen in either use.
 */
#include "setup/DlgGameSetup.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "ai/AIComputerPlayers.h"
#include "empires/Empire.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/VictoryConditions.h"
#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/Rounding.h"
#include "foundation/SectorTypes.h"
#include "foundation/SystemTypes.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SystemList.h"
#include "interface/ControlFactories.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/EllipsisText.h"
#include "interface/GalaxyMap.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/DlgSimpleInput.h"
#include "interface/GameBitmaps.h"
#include "empires/EmpireResearch.h"
#include "setup/DlgPlayerSetup.h"
#include "setup/FittingText.h"
#include "platform/Files.h"
#include "turns/GameFiles.h"
#include "turns/QuadrantCreator.h"
#include "turns/RandomEvents.h"

namespace {

// The gap between a control and the one "below" it.
constexpr int32_t Below_Gap = 32;
constexpr int32_t Label_Rise = 19;
// The option lists' text colour when they are disabled.
constexpr TColour Disabled_Option_Colour = 0x606060;

// The order sets the page numbers: Page_Controls and Paint_Page switch on the same numbers,
// counted from 1, so a page moved here must move there too.
const char* const Page_Names[] = {"Quadrant",          "Events",        "Technology", "Player Settings", "Players",
                                  "Victory Conditions", "Game Settings", "Mechanics"};

// The six victory conditions: what the row says and how its value steps.
struct TVictory_Row {
  const char* Text;
  double Step;
  double Minimum;
  double Maximum;
  double Initial;
  // How Victory_Text writes the value. Leading_Number reads all three forms back, because it stops
  // at the first character that is not part of a number, such as the percent sign.
  enum { Whole, Tenths, Percent } Format;
};
// The row order is fixed by position: Write_Options and Read_Options address the conditions as
// rows 1 to 6, so reordering the table without them would swap the conditions. The numbers are
// step, minimum, maximum and starting value.
constexpr TVictory_Row Victory_Table[TDlg_Game_Setup::Victory_Rows] = {
    {"First player to reach a score of", 200000, 100000, 10000000, 5000000, TVictory_Row::Whole},
    {"The following number of years have ellapsed since game start", 1, 3, 500, 10, TVictory_Row::Tenths},
    {"Player has a score of this percent of the second place player", 20, 150, 1000, 300, TVictory_Row::Percent},
    {"Player has this percentage of the total tech areas researched", 10, 10, 100, 50, TVictory_Row::Percent},
    {"Quadrant is completely at peace for this many years", 0.2, 0.2, 10, 1.0, TVictory_Row::Tenths},
    {"Victory Conditions take effect this many years after game start", 1, 1, 100, 5, TVictory_Row::Tenths},
};

// Write_Options and Read_Options pair these rows with option fields by position, and Generate_Map
// reads row 9 for the ruins switch. A new or moved row has to be matched in all three.
const char* const General_Switches[] = {
    "Cheat Codes Allowed",
    "Team Mode: All computer players versus all human players",
    "No Tactical Combat",
    "Players can see complete tech tree",
    "Allow Gifts\\Tributes",
    "Allow Technology Gifts\\Tributes\\Trades",
    "Allow Surrender",
    "Allow Intelligence Projects",
    "No Ruins on planets",
    "Players can only colonize planets with a breathable atmosphere",
    "Players can only colonize home planet type",
    "Players can save the map during the game",
};
// The starting state of each switch above, in the same order. Create_Page_7 walks both arrays with
// one index, so they must have the same length.
constexpr bool General_Defaults[] = {false, false, false, false, true, true, true, true, false, false, false, false};

// Turns between autosaves, indexed by the row of Autosave_List less one: row 4, "Every 3 Turns",
// gives 3. Read_Options searches the same table to get from the turns back to the row.
constexpr int32_t Autosave_Turns[] = {0, 1, 2, 3, 5, 10};

constexpr int32_t Min_Units = 100;
constexpr int32_t Max_Units = 20000;
constexpr int32_t Units_Step = 100;

// The number at the start of a text ("1.4", "300%"); 0 when there is none.
// Independent of the locale, as every number the game shows.
double Leading_Number(const std::string& Text) {
  double Value = 0;
  const char* First = Text.data();
  while (First < Text.data() + Text.size() && *First == ' ') ++First;
  // std::from_chars skips no blanks itself, which is why the loop above does. When no number can
  // be read it leaves Value untouched, so the result stays 0; "300%" gives 300.
  std::from_chars(First, Text.data() + Text.size(), Value);
  return Value;
}

std::string Whole_Text(double Value) { return std::to_string(Round_To_Int(Value)); }

std::string Victory_Text(int32_t Row, double Value) {
  switch (Victory_Table[Row - 1].Format) {
    // Steps of 0.2 have no exact binary form, so the value is rounded to whole tenths before it
    // becomes text: a value a hair below 1.2 still counts as 12 tenths.
    case TVictory_Row::Tenths: return Tenths_Text(static_cast<int32_t>(Round_To_Int(Value * 10)));
    case TVictory_Row::Percent: return Whole_Text(Value) + "%";
    default: return Whole_Text(Value);
  }
}

int32_t Selected(const TOrqOptionList* List) { return List->Get_Selected(); }
uint8_t Selected_Byte(const TOrqOptionList* List) { return static_cast<uint8_t>(List->Get_Selected()); }

}  // namespace

// --- creation --------------------------------------------------------------------------------

TDlg_Game_Setup::TDlg_Game_Setup(QWidget* Owner) : TDlg_Base_Space_Menu(Owner) {
  Current_System = 0;
  Current_Sector = 0;
  Vehicle_Designs.Reset();
  // Has to precede Create_Page_1, which fills its list from the loaded types.
  Load_Quadrant_Types();
  Create_Page_1();
  Create_Page_2();
  Create_Page_3();
  Create_Page_4();
  Create_Page_5();
  Create_Page_6();
  Create_Page_7();
  Create_Page_8();
  Update_Player_Buttons();
  // Comes last because it shows the start page: Paint_Page takes its label positions from the
  // controls, which must exist by then.
  Finish_Setup();
}

TDlg_Game_Setup::~TDlg_Game_Setup() {
  Clear_Quadrant_Types();
  // Load_Empire_Pictures replaces the game's flag strip with the flags of the entries here.
  // Leaving without accepting puts the kept strip back; after accepting, the new flags stay.
  // Game_Flags is null when the strip was never touched.
  if (Game_Flags && !Accepted() && Game_Bitmaps) Game_Bitmaps->Empire_Flags.Assign(*Game_Flags);
}

namespace {

template <typename TList>
TList* New_List(QWidget* Owner, int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  // The list goes to its Qt parent, which deletes it; the pointers kept in the screen do not own
  // it.
  auto* List = new TList(Owner);
  List->Set_No_Scroll_Bar(true);
  List->setGeometry(Left, Top, Width, Height);
  // The rows are measured against the grid's width now, before any resize
  // event of the hidden list arrives.
  List->Arrange_Parts(Width, Height);
  return List;
}

TOrqOptionList* New_Option_List(QWidget* Owner, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                                std::initializer_list<const char*> Items, int32_t Default) {
  auto* List = New_List<TOrqOptionList>(Owner, Left, Top, Width, Height);
  for (const char* Item : Items) List->Add_Option(Item);
  List->Update_Rows();
  // Default counts from 1, like the selections read back later, so the options must be in the list
  // before it is set.
  List->Set_Selected(Default);
  return List;
}

TOrqBoolList* New_Switch_List(QWidget* Owner, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                              const std::vector<std::pair<std::string, bool>>& Items, int32_t Row_Height = 0) {
  auto* List = New_List<TOrqBoolList>(Owner, Left, Top, Width, Height);
  List->Fixed_Row_Height = Row_Height;
  for (const auto& [Caption, On] : Items) List->Add_Item(Caption, On);
  List->Update_List();
  return List;
}

int32_t Bottom_Of(const QWidget* Control) { return Control->y() + Control->height(); }
// The label of a list that has another list 16 pixels to its right ends
// short of that one.
void Label_Beside_Above(TCanvas& Canvas, const QWidget* Control, const std::string& Text) {
  // Lists side by side stand 16 pixels apart. The label may use 12 of them, which leaves 4 before
  // the next label begins.
  Draw_Fitting_Text(Canvas, Control->x(), Control->y() - Label_Rise, Text, Control->width() + 12);
}
int32_t Right_Of(const QWidget* Control) { return Control->x() + Control->width(); }

}  // namespace

void TDlg_Game_Setup::Create_Page_1() {
  const int32_t PL = Page_Rect.Left, PT = Page_Rect.Top;
  Quadrant_Type_List = New_List<TOrqOptionList>(this, PL + 16, PT + 32, 220, 140);
  for (int32_t Type = 1; Type <= Quadrant_Types.Count(); ++Type) Quadrant_Type_List->Add_Option(Quadrant_Types[Type].Name);
  Quadrant_Type_List->Update_Rows();
  // Rows count from 1, and 0 stands for no selection when no quadrant type was loaded.
  Quadrant_Type_List->Set_Selected(Quadrant_Types.Count() > 0 ? 1 : 0);
  Quadrant_Size_List = New_Option_List(this, PL + 16, Bottom_Of(Quadrant_Type_List) + Below_Gap, 220, 60,
                                       {"Small", "Medium", "Large"}, 2);
  // Row numbers are the contract here: Generate_Map, Write_Options and Read_Options pick the
  // switches by row, so a new switch belongs at the end or needs changes in all three.
  Map_Options_List = New_Switch_List(this, PL + 16, Bottom_Of(Quadrant_Size_List) + Below_Gap, 300, 160,
                                     {{"All Warp Points connected", true},
                                      {"No Warp Points", false},
                                      {"Warp Points located anywhere in system", false},
                                      {"All systems seen by all players", false},
                                      {"Omnipresent view of all systems", false},
                                      {"Finite resources", false},
                                      {"All player planets the same size", true}});
  Map_Preview = new TOrqPaintBox(this);
  Map_Preview->setGeometry(Right_Of(Quadrant_Type_List) + 32, PT + 32, 276, 194);
  Map_Preview->OnPaint = [this](QObject*) { Paint_Map_Preview(); };
  Create_Text_Buttons(this, Map_Buttons, 555, 30, 3, 1, 185, 30, PL + 16, Page_Rect.Bottom - 46);
  const char* Captions[] = {"Generate Map Now", "Load Map", "Save Map"};
  for (int32_t Col = 1; Col <= 3; ++Col) {
    // The ids are the numbers Map_Button_Click switches on, in the order of the captions.
    Map_Buttons->Set_Button_Id(Col, 1, Col);
    Map_Buttons->Set_Button_Caption(Col, 1, Captions[Col - 1]);
  }
  Map_Buttons->OnButtonClicked = [this](int32_t Id) { Map_Button_Click(Id); };
}

void TDlg_Game_Setup::Create_Page_2() {
  const int32_t PL = Page_Rect.Left, PT = Page_Rect.Top;
  Event_Frequency_List = New_Option_List(this, PL + 16, PT + 32, 220, 80, {"None", "Low", "Medium", "High"}, 2);
  Event_Severity_List = New_List<TOrqOptionList>(this, PL + 16, Bottom_Of(Event_Frequency_List) + Below_Gap, 220, 80);
  for (int32_t Severity = 1; Severity <= 4; ++Severity) Event_Severity_List->Add_Option(Event_Severity_Name(Severity));
  Event_Severity_List->Update_Rows();
  Event_Severity_List->Set_Selected(4);
}

void TDlg_Game_Setup::Create_Page_3() {
  const int32_t PL = Page_Rect.Left, PT = Page_Rect.Top;
  Tech_Cost_List = New_Option_List(this, PL + 16, PT + 32, 220, 60, {"Low", "Medium", "High"}, 2);
  // Areas that cannot be removed are always in play and not offered.
  std::vector<std::string> Names;
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area)
    if (Tech_Areas[Area].Can_Be_Removed) Names.push_back(Tech_Areas[Area].Name);
  // std::unique drops only equal neighbours, so the names must be sorted first, and by an order
  // that ignores case, so that spellings differing only in case end up side by side for Same_Text.
  std::sort(Names.begin(), Names.end(),
            [](const std::string& A, const std::string& B) { return Lower_Case(A) < Lower_Case(B); });
  Names.erase(std::unique(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) {
                return Same_Text(A, B);
              }),
              Names.end());
  std::vector<std::pair<std::string, bool>> Items;
  for (const std::string& Name : Names) Items.emplace_back(Name, true);
  Tech_Areas_List = New_Switch_List(this, PL + 16, Bottom_Of(Tech_Cost_List) + Below_Gap, 300, 200, Items);
}

void TDlg_Game_Setup::Create_Page_4() {
  const int32_t PL = Page_Rect.Left, PT = Page_Rect.Top;
  Starting_Resources_List = New_Option_List(this, PL + 16, PT + 32, 170, 60,
                                            {"Low (5000)", "Medium (20000)", "High (100000)"}, 2);
  Home_Value_List =
      New_Option_List(this, Right_Of(Starting_Resources_List) + 16, PT + 32, 170, 60, {"Bad", "Average", "Good"}, 2);
  Starting_Planets_List =
      New_Option_List(this, Right_Of(Home_Value_List) + 16, PT + 32, 170, 80, {"1", "3", "5", "10"}, 1);
  Placement_List = New_Switch_List(this, PL + 16, Bottom_Of(Starting_Resources_List) + Below_Gap, 300, 60,
                                   {{"Allowed to start in the same system", false},
                                    {"Evenly distributed through the quadrant", true}});
  Score_Display_List = New_Option_List(this, PL + 16, Bottom_Of(Placement_List) + Below_Gap, 300, 60,
                                       {"Player can only view own score", "Player can view scores of all allied players",
                                        "Player can view scores of all players"},
                                       2);
  // "...scores of all allied players" is a little wide for its row: each
  // choice stays on its one line, in the smaller font when it must, so
  // that all three rows fit the list. The list would give that title two
  // lines and push the last choice out of sight.
  Score_Display_List->Owner_Text = true;
  constexpr int32_t Never_Wraps = 10000;  // pixels: a width that holds any title on one line
  // Titles is indexed from 0 here, while the Index handed to On_Draw_Extra below counts from 1.
  for (int32_t Row = 0; Row < static_cast<int32_t>(Score_Display_List->Titles.size()); ++Row)
    Score_Display_List->Set_Row_Height_At(
        Row, Get_Wrapped_Text_Height(Score_Display_List->Get_Canvas(), Score_Display_List->Titles[Row], Never_Wraps));
  Score_Display_List->On_Draw_Extra = [List = Score_Display_List](TCanvas& C, int32_t, int32_t, int32_t Index, bool) {
    if (Index < 1 || Index > static_cast<int32_t>(List->Titles.size())) return;
    C.Font.Colour = List->Get_List_Enabled() ? Colours::White : Disabled_Option_Colour;
    C.Brush.Style = TBrush_Style::Clear;
    // The text starts 20 pixels in, and the width less 24 leaves 4 free at the right edge. The
    // colour set above survives a change to the small font, because Draw_Fitting_Text carries it
    // over.
    Draw_Fitting_Text(C, 20, 0, List->Titles[static_cast<size_t>(Index - 1)], List->Get_Grid_Width() - 24);
  };
  New_Player_Tech_List =
      New_Option_List(this, PL + 16, Bottom_Of(Score_Display_List) + Below_Gap, 220, 60, {"Low", "Medium", "High"}, 1);
  Racial_Points_List = New_Option_List(this, PL + 16, Bottom_Of(New_Player_Tech_List) + Below_Gap, 220, 80,
                                       {"None (0)", "Low (2000)", "Medium (3000)", "High (5000)"}, 2);
}

void TDlg_Game_Setup::Create_Page_5() {
  const int32_t PL = Page_Rect.Left, PT = Page_Rect.Top;
  Players_List = new TOrqGroupList(this);
  Players_List->setGeometry(PL + 16, PT + 55, 360, 270);
  Players_List->Arrange_Parts(360, 270);
  Players_List->Item_Height = 20;
  // A click picks the entry that "Edit", "Remove" and "Save To File" act on.
  Players_List->Radio_Mode = true;
  Players_List->Set_On_Draw_Item(
      [this](TBitmap& Bitmap, int32_t Item, bool Hovered) { Draw_Empire_Row(Bitmap, Item, Hovered); });
  Players_List->Set_On_Mouse_Move([this](QObject*, TShiftState, int32_t X, int32_t Y) { Show_Empire_Row_Hint(X, Y); });
  Create_Header(this, Players_Header, 360, 20, 4, PL + 16, PT + 55 - 20);
  Players_Header->ShowBottomBorder = false;
  Players_Header->CanBeClicked = false;
  // Left without a caption, and Draw_Empire_Row draws nothing in it: its width only moves the flag
  // 20 pixels to the right.
  Players_Header->Set_Column(1, 1, "", 20, 0);
  Players_Header->Set_Column(2, 2, "Flag", 38, 0);
  Players_Header->Set_Column(3, 3, "Empire Name", 140, 0);
  // The first three columns take 198 of the list's 360 pixels. The oversized width lets the last
  // one use the remaining 162.
  Players_Header->Set_Column(4, 4, "Race Age", 1000, 0);
  Create_Text_Buttons(this, Player_Buttons, 185, 150, 1, 5, 185, 30, PL + 385, Players_List->y());
  const char* Captions[] = {"Add New", "Add Existing", "Edit", "Remove", "Save To File"};
  for (int32_t Row = 1; Row <= 5; ++Row) {
    // The ids are the cases of Player_Button_Click. Update_Player_Buttons also relies on the first
    // two rows being the buttons that add an empire.
    Player_Buttons->Set_Button_Id(1, Row, Row);
    Player_Buttons->Set_Button_Caption(1, Row, Captions[Row - 1]);
  }
  Player_Buttons->OnButtonClicked = [this](int32_t Id) { Player_Button_Click(Id); };

  // As wide as the page: "...controlled Neutral Empires" is wider than the
  // player list and would wrap below the list's foot.
  Random_Empires_List = New_Switch_List(this, PL + 16, Bottom_Of(Players_List) + Below_Gap, Page_Rect.Width() - 32, 40,
                                        {{"Generate random computer controlled Empires", true},
                                         {"Generate random computer controlled Neutral Empires", true}});
  const int32_t Top = Bottom_Of(Random_Empires_List) + Below_Gap;
  Computer_Count_List = New_Option_List(this, PL + 16, Top, 170, 60, {"Low", "Medium", "High"}, 2);
  Computer_Difficulty_List =
      New_Option_List(this, Right_Of(Computer_Count_List) + 16, Top, 170, 60, {"Low", "Medium", "High"}, 2);
  Computer_Bonus_List =
      New_Option_List(this, Right_Of(Computer_Difficulty_List) + 16, Top, 170, 80, {"None", "Low", "Medium", "High"}, 1);
  Refill_Player_List();
}

void TDlg_Game_Setup::Create_Page_6() {
  const int32_t PL = Page_Rect.Left, PT = Page_Rect.Top;
  std::vector<std::pair<std::string, bool>> Rows;
  for (const TVictory_Row& Row : Victory_Table) Rows.emplace_back(Row.Text, false);
  // The fixed row height of 40 has to match the spacing of the value boxes below, which stand
  // beside their rows: the box of row 3 sits 2 * 40 + 5 = 85 pixels below the list's top.
  Victory_List = New_Switch_List(this, PL + 16, PT + 64, 350, 300, Rows, 40);
  Victory_List->On_Change = [this](int32_t Row) { Victory_Row_Changed(Row); };
  // While this is set, Victory_Value_Arrow ignores the text in the box and takes the table's
  // starting value, so one method does the clamping and formatting for both uses.
  Initialising = true;
  for (int32_t Row = 1; Row <= Victory_Rows; ++Row) {
    // A reference to the member's pointer, so that Create_Arrows_Box can store the new box in the
    // array itself. Element 0 is not used, since rows count from 1.
    TOrqArrowsBox*& Box = Victory_Values[static_cast<size_t>(Row)];
    Create_Arrows_Box(this, Box, Right_Of(Victory_List) + 20, Victory_List->y() + (Row - 1) * 40 + 5, 150, 20, "0.0",
                      [this](TOrqArrowsBox* Sender, bool Left, bool Right) { Victory_Value_Arrow(Sender, Left, Right); });
    // Tells Victory_Value_Arrow which row a box belongs to. It must be set before the call below,
    // which would otherwise read row 0, return at once and leave the box at "0.0".
    Box->setProperty("Tag", Row);
    // A value can be changed only while its condition is checked. The conditions start unchecked,
    // and Victory_Row_Changed switches the box along with the row.
    Box->setEnabled(false);
    Victory_Value_Arrow(Box, false, false);
  }
  Initialising = false;
}

void TDlg_Game_Setup::Create_Page_7() {
  const int32_t PL = Page_Rect.Left, PT = Page_Rect.Top;
  Create_Edit_Box(this, Master_Password_Edit, PL + 370, PT + 16, 150, 20, "");
  const TGame_Settings& Settings = Current_Game_Settings();
  Create_Arrows_Box(this, Max_Units_Box, PL + 370, Bottom_Of(Master_Password_Edit) + 16, 150, 20,
                    std::to_string(Settings.Default_Number_Of_Units_Per_Player),
                    [this](TOrqArrowsBox* Sender, bool Left, bool Right) { Units_Arrow(Sender, Left, Right); });
  Create_Arrows_Box(this, Max_Ships_Box, PL + 370, Bottom_Of(Max_Units_Box) + 16, 150, 20,
                    std::to_string(Settings.Default_Number_Of_Ships_Per_Player),
                    [this](TOrqArrowsBox* Sender, bool Left, bool Right) { Ships_Arrow(Sender, Left, Right); });
  // Down and up once: each box starts at its setting held within the bounds.
  Units_Arrow(Max_Units_Box, true, false);
  Units_Arrow(Max_Units_Box, false, true);
  Ships_Arrow(Max_Ships_Box, true, false);
  Ships_Arrow(Max_Ships_Box, false, true);
  std::vector<std::pair<std::string, bool>> Items;
  for (size_t I = 0; I < std::size(General_Switches); ++I) Items.emplace_back(General_Switches[I], General_Defaults[I]);
  General_Options_List = New_Switch_List(this, PL + 16, Bottom_Of(Max_Ships_Box) + 16, 500, 370, Items, 30);
}

void TDlg_Game_Setup::Create_Page_8() {
  const int32_t PL = Page_Rect.Left, PT = Page_Rect.Top;
  const int32_t Width = Page_Rect.Width() - 32;
  Play_Style_List = New_List<TOrqOptionList>(this, PL + 16, PT + 32, Width, 110);
  Play_Style_List->Description_Width = Width - 40;
  Play_Style_List->Add_Described_Option("Hotseat", "All players play on the same computer.");
  Play_Style_List->Add_Described_Option("Different Machines", "Each player takes their turn on a separate computer.");
  Play_Style_List->Update_Rows();
  Play_Style_List->Set_Selected(1);
  Turn_Style_List = New_List<TOrqOptionList>(this, PL + 16, Bottom_Of(Play_Style_List) + Below_Gap, Width, 140);
  Turn_Style_List->Description_Width = Width - 40;
  Turn_Style_List->Add_Described_Option(
      "Turn Based Movement", "Players take their turns in order. Orders and movement are executed immediately.");
  Turn_Style_List->Add_Described_Option(
      "Simultaneous Movement",
      "Players take their turn at the same time as other players. Orders are executed separately by the Host (not "
      "on the player's turn) after all players have finished. Movement is simultaneous.");
  Turn_Style_List->Update_Rows();
  Turn_Style_List->Set_Selected(1);
  // Both handlers are attached after the first selections are made. Update_Connection_List uses
  // Connection_List, which is created at the end of this method, so it must not run before then.
  Play_Style_List->On_Change = [this](int32_t) { Update_Connection_List(); };
  Turn_Style_List->On_Change = [this](int32_t) { Update_Connection_List(); };

  const int32_t Edit_Top = Bottom_Of(Turn_Style_List) + Below_Gap;
  Create_Edit_Box(this, Game_File_Edit, PL + 16, Edit_Top, 200, 20, "");
  Create_Edit_Box(this, Save_Folder_Edit, Page_Rect.Right - 316, Edit_Top, 300, 20, "");
  // The items must stay in the order of Autosave_Turns, which turns the selected row into a number
  // of turns.
  Autosave_List = New_Option_List(this, PL + 16, Bottom_Of(Game_File_Edit) + Below_Gap, 200, 120,
                                  {"None", "Every Turn", "Every 2 Turns", "Every 3 Turns", "Every 5 Turns",
                                   "Every 10 Turns"},
                                  1);
  Connection_List = New_Option_List(this, Save_Folder_Edit->x(), Bottom_Of(Save_Folder_Edit) + Below_Gap, 200, 80,
                                    {"Manual File Moving", "TCP/IP Host", "TCP/IP Player"}, 1);
  // Matches the two first selections above: Update_Connection_List enables the list only when both
  // styles stand on their second row.
  Connection_List->Set_List_Enabled(false);
}

// --- pages -----------------------------------------------------------------------------------

std::string TDlg_Game_Setup::Get_Page_Name(int32_t Page) const {
  return Page >= 1 && Page <= 8 ? Page_Names[Page - 1] : "";
}

std::string TDlg_Game_Setup::Get_Picture_File(int32_t N) const { return Random_Sector_Picture_File(N); }

std::vector<QWidget*> TDlg_Game_Setup::Page_Controls(int32_t Page) const {
  // Showing, hiding and locking all go by these lists. A control missing here would not be hidden
  // when another page is chosen, nor greyed out by Set_Options_Enabled.
  switch (Page) {
    case 1: return {Quadrant_Type_List, Quadrant_Size_List, Map_Options_List, Map_Preview, Map_Buttons};
    case 2: return {Event_Frequency_List, Event_Severity_List};
    case 3: return {Tech_Cost_List, Tech_Areas_List};
    case 4:
      return {Starting_Resources_List, Home_Value_List,      Starting_Planets_List, Placement_List,
              Score_Display_List,      New_Player_Tech_List, Racial_Points_List};
    case 5:
      return {Players_List,        Players_Header,           Player_Buttons,     Random_Empires_List,
              Computer_Count_List, Computer_Difficulty_List, Computer_Bonus_List};
    case 6: {
      std::vector<QWidget*> Controls{Victory_List};
      for (int32_t Row = 1; Row <= Victory_Rows; ++Row) Controls.push_back(Victory_Values[static_cast<size_t>(Row)]);
      return Controls;
    }
    case 7: return {Master_Password_Edit, Max_Units_Box, Max_Ships_Box, General_Options_List};
    case 8: return {Play_Style_List, Turn_Style_List, Game_File_Edit, Save_Folder_Edit, Autosave_List, Connection_List};
    default: return {};
  }
}

void TDlg_Game_Setup::Label_Above(const QWidget* Control, const std::string& Text) {
  // Draws with whatever font, colour and brush the canvas holds, so callers must have the label
  // style set, as Paint_Page_Area does before it calls Paint_Page.
  Canvas().Text_Out(Control->x(), Control->y() - Label_Rise, Text);
}

void TDlg_Game_Setup::Paint_Page(int32_t Page) {
  TCanvas& C = Canvas();
  const int32_t PL = Page_Rect.Left, PT = Page_Rect.Top;
  // The label positions come from the controls themselves, so moving a control moves its label
  // too. The controls need not be visible for this, only created.
  switch (Page) {
    case 1:
      Label_Above(Quadrant_Type_List, "Quadrant Type");
      Label_Above(Quadrant_Size_List, "Quadrant Size");
      Label_Above(Map_Options_List, "General Options");
      Label_Above(Map_Preview, "Quadrant Map");
      break;
    case 2:
      Label_Above(Event_Frequency_List, "Event Frequency");
      Label_Above(Event_Severity_List, "Maximum Event Severity");
      break;
    case 3:
      Label_Above(Tech_Cost_List, "Technology Cost");
      Label_Above(Tech_Areas_List, "Technology Areas Allowed");
      break;
    case 4:
      Label_Beside_Above(C, Starting_Resources_List, "Starting Resources for Player");
      Label_Beside_Above(C, Home_Value_List, "Home Planet Value");
      Label_Above(Starting_Planets_List, "Number of Starting Planets");
      Label_Above(Placement_List, "Empire Placement");
      Label_Above(Score_Display_List, "Score Display");
      Label_Above(New_Player_Tech_List, "Technology Level for New Player");
      Label_Above(Racial_Points_List, "Racial Points for New Players");
      break;
    case 5:
      C.Text_Out(PL + 16, PT + 16, "Players in Game");
      C.Text_Out(PL + 204, PT + 16, "Number of Players:");
      Show_Player_Count();
      // Show_Player_Count leaves the font's own colour and a solid black brush behind. Without
      // setting the label style again, the labels below would lose their colour and be drawn with
      // a filled background.
      Set_Medium_Font(C.Font);
      C.Font.Colour = Label_Colour;
      C.Brush.Style = TBrush_Style::Clear;
      Label_Above(Random_Empires_List, "Random Computer Players");
      Label_Beside_Above(C, Computer_Count_List, "Number of Computer Players");
      Label_Beside_Above(C, Computer_Difficulty_List, "Computer Player Difficulty");
      Label_Above(Computer_Bonus_List, "Computer Player Bonus");
      break;
    case 6:
      C.Text_Out(PL + 16, PT + 16, "The game will end if any of the following conditions are met. If none are selected,");
      C.Text_Out(PL + 16, PT + 32, "then the game will continue until only one empire survives.");
      break;
    case 7:
      C.Text_Out(PL + 16, Master_Password_Edit->y(), "Game Master Password");
      // The labels end short of the value boxes.
      Draw_Fitting_Text(C, PL + 16, Max_Units_Box->y(), "Maximum number of units allowed (in space) per player",
                        Max_Units_Box->x() - 8 - (PL + 16));
      Draw_Fitting_Text(C, PL + 16, Max_Ships_Box->y(), "Maximum number of ships allowed per player",
                        Max_Ships_Box->x() - 8 - (PL + 16));
      break;
    case 8:
      Label_Above(Play_Style_List, "Play Style");
      Label_Above(Turn_Style_List, "Turn Style");
      Label_Above(Game_File_Edit, "Multiplayer Game Filename");
      Label_Above(Save_Folder_Edit, "Save Game Directory Path");
      Label_Above(Autosave_List, "Autosave Frequency");
      Label_Above(Connection_List, "Connection Type");
      break;
    default: break;
  }
}

// --- the player list -------------------------------------------------------------------------

void TDlg_Game_Setup::Update_Player_Buttons() {
  if (!Player_Buttons) return;
  // Greying out the buttons is only the visible half of the limit: Add_New_Empire,
  // Add_Existing_Empire and Add_Entry test it again themselves.
  const bool Full = Setup_Empire_Count >= Max_Empires;
  Player_Buttons->Set_Button_Disabled(1, 1, Full);
  Player_Buttons->Set_Button_Disabled(1, 2, Full);
  Player_Buttons->Paint();
}

void TDlg_Game_Setup::Player_Button_Click(int32_t Id) {
  // The actions below open windows that keep handling events while they are shown. Busy drops a
  // click that arrives meanwhile, so that an entry is not removed or renumbered while another
  // action still works on it.
  if (Id == 0 || Busy) return;
  Busy = true;
  // Selected_Item holds an entry number, because Refill_Player_List adds the entries under their
  // own numbers. It is read before the action runs, since refilling resets it.
  const int32_t Row = Setup_Empire_Count > 0 ? Players_List->Selected_Item : 0;
  // Edit, remove and save use the row as an array index, so without a valid selection they do
  // nothing.
  const bool Has_Row = Row >= 1 && Row <= Setup_Empire_Count;
  switch (Id) {
    case 1: Add_New_Empire(); break;
    case 2: Add_Existing_Empire(); break;
    case 3: if (Has_Row) Edit_Empire(Row); break;
    case 4: if (Has_Row) Remove_Empire(Row); break;
    case 5: if (Has_Row) Save_Empire_To_File(Row); break;
    default: break;
  }
  // Rebuilds the rows after any action, even a cancelled one, and moves the selection back to the
  // first entry.
  Refill_Player_List();
  Players_List->Repaint_List();
  Busy = false;
  Update_Player_Buttons();
}

bool TDlg_Game_Setup::Run_Empire_Setup(TEmpire& Empire, bool Fixed_Control) {
  // Empire is edited in place, so callers pass a scratch copy and take it over only when this
  // returns true.
  auto Screen = std::make_unique<TDlg_Player_Setup>(this);
  TGame_Options& Options = Game_Options();
  const uint8_t Saved = Options.New_Player_Racial_Points;
  // Get_Racial_Points works from the global options, which do not yet hold this screen's choice.
  // The choice is lent to them while the empire screen is open, and the old value goes back once
  // it has closed.
  Options.New_Player_Racial_Points = Selected_Byte(Racial_Points_List);
  Screen->Set_Background(Get_Background());
  Screen->Load_Empire(&Empire);
  Screen->Set_Racial_Points(Options.Get_Racial_Points());
  if (Fixed_Control) Screen->Set_Fixed_Control();
  Screen->Show_Modal();
  Process_Messages();
  Options.New_Player_Racial_Points = Saved;
  return Screen->Accepted();
}

void TDlg_Game_Setup::Add_Entry(const TEmpire& Empire, int32_t Design_Owner) {
  // Reached with the list full, this drops the empire without a word; both callers have tested the
  // limit before.
  if (Setup_Empire_Count >= Max_Empires) return;
  ++Setup_Empire_Count;
  auto Entry = std::make_unique<TEmpire>();
  Entry->Assign(Empire);
  // An entry's Player equals its place in the array. Edit_Empire and Remove_Empire restore this
  // after they copy or move empires.
  Entry->Player = static_cast<uint8_t>(Setup_Empire_Count);
  Setup_Empires[static_cast<size_t>(Setup_Empire_Count)] = std::move(Entry);
  // The designs are found through this number and not through the place, so they can stay filed as
  // they are when places shift.
  Design_Owners[static_cast<size_t>(Setup_Empire_Count)] = Design_Owner;
  Show_Player_Count();
  // The strip's height follows the number of entries, so one more entry means resizing it and
  // loading the flags of all entries again.
  Load_Empire_Pictures();
}

void TDlg_Game_Setup::Add_New_Empire() {
  if (Setup_Empire_Count >= Max_Empires) return;
  TEmpire Scratch;
  // A cancelled screen leaves nothing behind: the scratch empire goes out of scope, and no owner
  // number is used up.
  if (!Run_Empire_Setup(Scratch, true)) return;
  // Takes a number of its own even though no designs were loaded, so that removing this entry
  // later cannot free the designs of another.
  Add_Entry(Scratch, ++Next_Design_Owner);
}

void TDlg_Game_Setup::Add_Existing_Empire() {
  if (Setup_Empire_Count >= Max_Empires) return;
  const std::string File = Launch::Choose_Load_Empire(this);
  if (File.empty()) return;
  TEmpire Scratch;
  // Needed before the load, which files the empire's designs under it. If the load fails the
  // number is simply skipped: the numbers have to differ, not to be consecutive.
  const int32_t Owner = ++Next_Design_Owner;
  if (!::Load_Empire(Scratch, File, static_cast<uint8_t>(Owner), true)) return;
  if (Empire_Fits_Setup(Scratch)) {
    Add_Entry(Scratch, Owner);
  } else {
    // No entry will hand these designs to a player: they would enter the
    // game under an owner no empire has.
    Vehicle_Designs.Free_Empire_Designs(static_cast<uint8_t>(Owner));
  }
}

void TDlg_Game_Setup::Edit_Empire(int32_t Entry) {
  // A reference into the array. It stays valid during the edit because Player_Button_Click lets no
  // other action change the entries meanwhile.
  TEmpire& Current = *Setup_Empires[static_cast<size_t>(Entry)];
  if (Current.Has_Password()) {
    std::string Answer;
    // The box hides what is typed: the screen may be shared.
    if (!Input_Password(this, "Enter Empire Password", Answer)) return;
    // Compared as sign-in compares it: the empire keeps only the hash.
    if (!Current.Check_Password(Answer)) {
      Show_Ok_Message("Invalid Password", "You have entered an incorrect password for this empire.");
      return;
    }
  }
  TEmpire Scratch;
  // The screen edits a copy, so cancelling it leaves the entry as it was.
  Scratch.Assign(Current);
  if (Run_Empire_Setup(Scratch, false)) {
    Current.Assign(Scratch);
    Current.Player = static_cast<uint8_t>(Entry);
  }
  Load_Empire_Pictures();
}

void TDlg_Game_Setup::Remove_Empire(int32_t Entry) {
  Setup_Empires[static_cast<size_t>(Entry)].reset();
  // Must come before the loop, which overwrites this place with the next entry's owner; the wrong
  // designs would be freed otherwise.
  Vehicle_Designs.Free_Empire_Designs(static_cast<uint8_t>(Design_Owners[static_cast<size_t>(Entry)]));
  // Closes the gap by moving later entries down one place. Removing entry 2 of 4 moves 3 to 2 and
  // 4 to 3, and place 4 is then cleared. For the last entry the loop does not run.
  for (int32_t Place = Entry; Place < Setup_Empire_Count; ++Place) {
    Setup_Empires[static_cast<size_t>(Place)] = std::move(Setup_Empires[static_cast<size_t>(Place + 1)]);
    // The number follows the new place, while the design owner moves along unchanged, so no
    // designs need to be refiled.
    Setup_Empires[static_cast<size_t>(Place)]->Player = static_cast<uint8_t>(Place);
    Design_Owners[static_cast<size_t>(Place)] = Design_Owners[static_cast<size_t>(Place + 1)];
  }
  Setup_Empires[static_cast<size_t>(Setup_Empire_Count)].reset();
  // The loop copies owner numbers and does not move them, so the last place still holds an old one
  // until it is cleared here.
  Design_Owners[static_cast<size_t>(Setup_Empire_Count)] = 0;
  --Setup_Empire_Count;
  Show_Player_Count();
  Load_Empire_Pictures();
}

void TDlg_Game_Setup::Save_Empire_To_File(int32_t Entry) {
  const bool With_Designs = Ask_Yes_No("Save Designs", "Do you wish to save your designs with your empire?");
  const std::string File = Launch::Choose_Save_Empire(this);
  if (File.empty()) return;
  // The file takes the designs of the empire's player number, but the
  // entry's designs wait under its design owner until "Begin Game": they
  // stand under the player number only while the file is written.
  const TEmpire& Empire = *Setup_Empires[static_cast<size_t>(Entry)];
  const auto Owner = static_cast<uint8_t>(Design_Owners[static_cast<size_t>(Entry)]);
  if (With_Designs) Vehicle_Designs.Change_Owner(Owner, Empire.Player);
  ::Save_Empire(Empire, File, With_Designs);
  if (With_Designs) Vehicle_Designs.Change_Owner(Empire.Player, Owner);
}

void TDlg_Game_Setup::Load_Empire_Pictures() {
  if (!Game_Bitmaps) return;
  // The game's own strip is copied once, before the first change. A later copy would hold the
  // flags of this screen, and the destructor would then put back the wrong ones.
  if (!Game_Flags) {
    Game_Flags = std::make_unique<TBitmap>();
    Game_Flags->Assign(Game_Bitmaps->Empire_Flags);
  }
  // Gives each entry 20 pixels of height, so three entries make a strip of 100 x 60. With no
  // entries one place remains, which keeps the bitmap from shrinking to nothing.
  Game_Bitmaps->Empire_Flags.Set_Size(100, 20 * std::max(Setup_Empire_Count, 1));
  for (int32_t Entry = 1; Entry <= Setup_Empire_Count; ++Entry)
    if (Setup_Empires[static_cast<size_t>(Entry)]) Setup_Empires[static_cast<size_t>(Entry)]->Load_Pictures(true);
}

bool TDlg_Game_Setup::Empire_Fits_Setup(const TEmpire& Empire) {
  std::string Reason;
  bool Fits = true;
  {
    TGame_Options Scratch;
    Scratch.Assign(Game_Options());
    // Fills a trial copy from the controls, so the running options stay as they are. The second
    // argument stops the writing before the victory conditions and the game's empires, which are
    // global and would be changed by a mere test.
    Write_Options(Scratch, true);
    // Having fewer levels than the setting grants is accepted: with a starting total of 30, an
    // empire with 30 levels fits and one with 31 does not. An empire without research data passes.
    if (Empire.Research && Scratch.Get_Starting_Tech_Total() < Empire.Research->Get_Total_Levels()) {
      Reason = "This empire has a different technology setup than allowed by this game configuration.";
      Fits = false;
    }
  }
  TGame_Options& Options = Game_Options();
  const uint8_t Saved = Options.New_Player_Racial_Points;
  // As in Run_Empire_Setup, the choice is lent to the global options only for the sum below.
  Options.New_Player_Racial_Points = Selected_Byte(Racial_Points_List);
  if (Empire.Race_Traits &&
      Options.Get_Racial_Points() < Empire.Race_Traits->Get_Points_Spent() + Empire.Race_Traits->Get_Traits_Cost()) {
    // When both tests fail this reason replaces the first one, so a single message is shown.
    Reason = "This empire has spent more racial points than are allowed by this game configuration.";
    Fits = false;
  }
  Options.New_Player_Racial_Points = Saved;
  if (!Fits) Show_Ok_Message("Invalid Empire", Reason);
  return Fits;
}

void TDlg_Game_Setup::Refill_Player_List() {
  if (!Players_List) return;
  Players_List->Clear();
  // The entry number doubles as the item's id; Draw_Empire_Row and the row's hint both index the
  // entries with it.
  for (int32_t Entry = 1; Entry <= Setup_Empire_Count; ++Entry) Players_List->Add_Item(Entry);
  Players_List->Update_List();
  // Falls to 0 with an empty list, which Player_Button_Click takes as no selection.
  Players_List->Selected_Item = Setup_Empire_Count > 0 ? 1 : 0;
}

void TDlg_Game_Setup::Draw_Empire_Row(TBitmap& Bitmap, int32_t Item, bool /*Hovered*/) {
  // The list may ask for a row whose entry is gone, so the number and the pointer are both tested
  // before use.
  if (Item < 1 || Item > Setup_Empire_Count || !Setup_Empires[static_cast<size_t>(Item)]) return;
  const TEmpire& Empire = *Setup_Empires[static_cast<size_t>(Item)];
  TCanvas& C = Bitmap.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  // The positions come from the header, so the cells follow its widths: after the indent, the flag
  // starts at 20, the name at 58 and the race age at 198.
  int32_t X = Players_Header->Indent;
  for (int32_t Column = 1; Column <= Players_Header->GetPanelButtonWidth(); ++Column) {
    switch (Players_Header->Get_Column_Id(Column)) {
      case 2: Empire.Draw_Flag(&C, X, 0, true); break;
      // A name too long for its column ends in "..."; the row's hint reads
      // it whole.
      case 3: Draw_Text_Within(C, X, 0, Empire.Get_Name(), Empire_Name_Width); break;
      case 4: C.Text_Out(X, 0, Empire.Get_Race_Age_Text()); break;
      default: break;
    }
    X += Players_Header->Get_Column_Width(Column);
  }
}

bool TDlg_Game_Setup::Empire_Name_Cut(const std::string& Name) {
  // Nothing is drawn on this bitmap. It only supplies a canvas on which the text can be measured.
  TBitmap Scratch(1, 1);
  TCanvas& C = Scratch.Canvas();
  Set_Medium_Font(C.Font);
  if (C.Text_Width(Name) <= Empire_Name_Width) return false;
  Set_Small_Font(C.Font);
  // A name counts as cut only when it is too wide in the medium font and in the small one as well.
  // One that fits in either gets no hint.
  return C.Text_Width(Name) > Empire_Name_Width;
}

void TDlg_Game_Setup::Show_Empire_Row_Hint(int32_t X, int32_t Y) {
  std::string Hint;
  const int32_t Row = Players_List->Row_At(X, Y);
  // Row counts from 0, while Row_Ids is read from 1, hence the + 1 below. Off the rows, the hint
  // stays empty and so clears an earlier one.
  if (Row >= 0 && Row < Players_List->Row_Ids.Count()) {
    const int32_t Item = Players_List->Row_Ids.Get(Row + 1);
    if (Item >= 1 && Item <= Setup_Empire_Count && Setup_Empires[static_cast<size_t>(Item)]) {
      const std::string& Name = Setup_Empires[static_cast<size_t>(Item)]->Get_Name();
      if (Empire_Name_Cut(Name)) Hint = Name;
    }
  }
  const QString Text = QString::fromStdString(Hint);
  // This runs on every mouse move, so the tool tip is set only when its text differs from the
  // present one.
  if (Players_List->Grid()->toolTip() != Text) Players_List->Grid()->setToolTip(Text);
}

void TDlg_Game_Setup::Show_Player_Count() {
  TCanvas& C = Canvas();
  // Set before the width is measured, because the right-aligned position depends on the font.
  Set_Medium_Font(C.Font);
  const std::string Text = std::to_string(Setup_Empire_Count);
  const int32_t X = Right_Of(Players_List) - C.Text_Width(Text);
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  // Wipes the old number first. Its left edge lies 20 pixels before the new text, so going from 10
  // to 9 also clears the wider number, which began further left.
  C.Fill_Rect(Bounds(X - 20, Page_Rect.Top + 16, 40, 16));
  C.Text_Out(X, Page_Rect.Top + 16, Text);
}

bool TDlg_Game_Setup::Racial_Points_Valid() const {
  TGame_Options& Options = Game_Options();
  const uint8_t Saved = Options.New_Player_Racial_Points;
  // The limit is worked out from the list's present choice. An empire that fitted when it was
  // added may exceed it by now, because the choice on page 4 can be changed afterwards.
  Options.New_Player_Racial_Points = Selected_Byte(Racial_Points_List);
  const int32_t Allowed = Options.Get_Racial_Points();
  Options.New_Player_Racial_Points = Saved;
  for (int32_t Entry = 1; Entry <= Setup_Empire_Count; ++Entry) {
    const TEmpire* Empire = Setup_Empires[static_cast<size_t>(Entry)].get();
    // An entry without race traits has spent nothing that could be compared, so it passes.
    if (!Empire || !Empire->Race_Traits) continue;
    if (Allowed < Empire->Race_Traits->Get_Points_Spent() + Empire->Race_Traits->Get_Traits_Cost()) return false;
  }
  return true;
}

// --- the controls' handlers --------------------------------------------------------------------

void TDlg_Game_Setup::Victory_Value_Arrow(TOrqArrowsBox* Box, bool Left, bool Right) {
  // A box without the property gives 0, and the range test below turns it away.
  const int32_t Row = Box ? Box->property("Tag").toInt() : 0;
  if (Row < 1 || Row > Victory_Rows) return;
  const TVictory_Row& Spec = Victory_Table[Row - 1];
  double Value = Leading_Number(Box->Get_Text());
  if (Left) Value -= Spec.Step;
  if (Right) Value += Spec.Step;
  if (Initialising) Value = Spec.Initial;
  // Holds the result within the row's limits: in row 1, a step down from 100000 would give -100000
  // and ends at 100000 again, while a step up gives 300000.
  Value = std::clamp(Value, Spec.Minimum, Spec.Maximum);
  Box->Set_Text(Victory_Text(Row, Value));
  Box->update();
}

void TDlg_Game_Setup::Victory_Row_Changed(int32_t Row) {
  if (Row < 1 || Row > Victory_Rows) return;
  // Only the use of the box changes. Its value stays, and Write_Options stores it whether or not
  // the condition is checked.
  Victory_Values[static_cast<size_t>(Row)]->setEnabled(Victory_List->Get_Checked(Row));
}

namespace {

void Step_Units(TOrqArrowsBox* Box, bool Left, bool Right) {
  int64_t Value = Round_To_Int(Leading_Number(Box->Get_Text()));
  if (Left) Value -= Units_Step;
  if (Right) Value += Units_Step;
  // A step past either end stays at the end: 20000 plus 100 comes back as 20000. A text without a
  // number reads as 0 and becomes 100.
  Value = std::clamp<int64_t>(Value, Min_Units, Max_Units);
  Box->Set_Text(std::to_string(Value));
  Box->update();
}

}  // namespace

// Each acts on its own box, whatever box reports the arrow.
void TDlg_Game_Setup::Units_Arrow(TOrqArrowsBox*, bool Left, bool Right) { Step_Units(Max_Units_Box, Left, Right); }
void TDlg_Game_Setup::Ships_Arrow(TOrqArrowsBox*, bool Left, bool Right) { Step_Units(Max_Ships_Box, Left, Right); }

void TDlg_Game_Setup::Update_Connection_List() {
  // A connection type can be chosen only for play on different machines with simultaneous
  // movement, the second row of both lists.
  const bool Usable = Selected(Play_Style_List) == 2 && Selected(Turn_Style_List) == 2;
  if (Usable == Connection_List->Get_List_Enabled()) return;
  // The enabled state is also the stored answer: Connection_Chosen reads it, so nothing else
  // should switch this list for mere looks.
  Connection_List->Set_List_Enabled(Usable);
  Connection_List->Repaint_List();
}

// Whichever page shows: a choice made on page 8 holds when "Begin Game" is
// pressed on another.
bool TDlg_Game_Setup::Connection_Chosen() const { return Connection_List->Get_List_Enabled(); }

void TDlg_Game_Setup::Map_Button_Click(int32_t Id) {
  // Guards against a second click while a file window is open or a map is being generated, as in
  // Player_Button_Click.
  if (Busy) return;
  Busy = true;
  switch (Id) {
    case 1: Generate_Map(); break;
    case 2: Load_Map(); break;
    case 3: Save_Map(); break;
    default: break;
  }
  Busy = false;
}

void TDlg_Game_Setup::Generate_Map() {
  TGame_Options& Options = Game_Options();
  // The generator takes no arguments and reads the global options, so the choices that shape the
  // map are written there first. The other pages are left for Write_Options.
  Options.All_Warp_Points_Connected = Map_Options_List->Get_Checked(1);
  Options.No_Warp_Points = Map_Options_List->Get_Checked(2);
  Options.Warp_Points_Anywhere = Map_Options_List->Get_Checked(3);
  Options.Quadrant_Size = Selected_Byte(Quadrant_Size_List);
  Options.Quadrant_Type = static_cast<uint16_t>(Selected(Quadrant_Type_List));
  Options.Finite_Resources = Map_Options_List->Get_Checked(6);
  // Row 9 of page 7's switches, "No Ruins on planets": a switch from another page that has to be
  // known when the map is made.
  Options.No_Ruins = General_Options_List->Get_Checked(9);
  // The generator loads and frees the quadrant types itself; this screen's
  // list gets its own again afterwards.
  Clear_Quadrant_Types();
  Create_Galaxy();
  // From now on Run_Game_Setup reports that no new galaxy is needed. Choices changed on page 1
  // afterwards do not set the flag again here.
  Map_Pending_Flag = false;
  Preview_Shown = true;
  Paint_Map_Preview();
  Load_Quadrant_Types();
}

void TDlg_Game_Setup::Load_Map() {
  const std::string File = Launch::Choose_Load_Map(this);
  if (File.empty()) return;
  // A failed load has shown why and put the galaxy back as it was: a map
  // still to be generated stays so, or "Begin Game" would start on none.
  if (!::Load_Map(File)) return;
  Map_Pending_Flag = false;
  Preview_Shown = true;
  Paint_Map_Preview();
}

void TDlg_Game_Setup::Save_Map() {
  const std::string File = Launch::Choose_Save_Map(this);
  if (File.empty()) return;
  ::Save_Map(File);
  Paint_Map_Preview();
}

void TDlg_Game_Setup::Paint_Map_Preview() {
  if (!Map_Preview) return;
  const int32_t W = Map_Preview->width(), H = Map_Preview->height();
  // The map and its frame are put together off screen and drawn in one go, so that no
  // half-finished map is seen.
  TBitmap Picture(W, H);
  TCanvas& C = Picture.Canvas();
  Reset_Canvas(C);
  C.Fill_Rect(TRect{0, 0, W, H});
  // Until a map has been generated or loaded here, the preview is an empty black frame. The map's
  // 272 x 190 at offset 2 leaves a margin of 2 pixels inside the 276 x 194 box.
  if (Preview_Shown)
    Draw_Galaxy_Map(C, 272, 190, 2, 2, TRect{0, 0, W, H}, true, false, true, false, 0, 0, 0, 0, false, 0);
  Draw_Line_Rect(C, TRect{0, 0, W, H});
  Map_Preview->Backing().Set_Size(W, H);
  Map_Preview->Canvas().Draw(0, 0, Picture);
}

// --- begin game ----------------------------------------------------------------------------------

bool TDlg_Game_Setup::Validate() {
  // The list keeps a selected row while it is disabled, so the row counts only together with
  // Connection_Chosen. Row 2 is the host and row 3 the player, and either makes this true.
  const bool Tcp_Ip_Chosen = Connection_Chosen() && Selected(Connection_List) > 1;
  const bool Player_Chosen = Connection_Chosen() && Selected(Connection_List) == 3;
  bool Human_Present = false;
  for (int32_t Entry = 1; Entry <= Setup_Empire_Count; ++Entry)
    if (Setup_Empires[static_cast<size_t>(Entry)] && !Setup_Empires[static_cast<size_t>(Entry)]->Computer_Controlled)
      Human_Present = true;
  const bool Different_Machines = Selected(Play_Style_List) == 2;
  const bool Simultaneous = Selected(Turn_Style_List) == 2;
  const bool No_File_Name = Game_File_Edit->GetText().empty();

  // The tests run in this order and the first failure shows its message and ends the check. In the
  // read-only use only the three tests on the added empire apply, since the options themselves
  // cannot be changed there.
  if (!Human_Present && !Tcp_Ip_Chosen && !Read_Only) {
    Show_Ok_Message("Players", "There must be at least one human player.");
    return false;
  }
  if (!Human_Present && Read_Only) {
    Show_Ok_Message("Players", "You must add or create your empire for this game.");
    return false;
  }
  // The read-only use hands over entry 1 alone, so a second entry is refused here and not silently
  // lost.
  if (Setup_Empire_Count > 1 && Read_Only) {
    Show_Ok_Message("Players", Host_Adding ? "You can only add one empire at a time in this window."
                                           : "You can only add one empire to this game.");
    return false;
  }
  // A running game with every slot taken has no room for the added empire.
  if (Read_Only && Empire_Count >= Max_Empires) {
    Show_Ok_Message("Players", "This game already has 20 empires.");
    return false;
  }
  if (Different_Machines && No_File_Name && !Player_Chosen && !Read_Only) {
    Show_Ok_Message("Multiplayer Game Filename",
                    "There must be Multiplayer Game Filename in a game played on different machines.");
    return false;
  }
  const std::string Folder = Save_Folder_Edit->GetText();
  // An empty folder is accepted; only a path that was entered has to exist.
  if (!Folder.empty() && !Folder_Exists(Folder) && !Read_Only) {
    Show_Ok_Message("Save Game Directory", "You have entered an invalid path for the Save Game Directory Path.");
    return false;
  }
  if (Simultaneous && No_File_Name && !Player_Chosen && !Read_Only) {
    Show_Ok_Message("Multiplayer Game Filename",
                    "There must be Multiplayer Game Filename in a Simultaneous Movement game.");
    return false;
  }
  // Repeated here although entries loaded from a file were tested when added, because the points
  // setting may have been lowered since.
  if (!Racial_Points_Valid() && !Tcp_Ip_Chosen && !Read_Only) {
    Show_Ok_Message("Racial Points", "Some of the empires selected have expended too many racial points.");
    return false;
  }
  // The blanks are trimmed as in Write_Options, so a password of nothing but blanks is refused
  // instead of being stored as empty.
  if (Different_Machines && Simultaneous && Trim_Blanks(Master_Password_Edit->GetText()).empty() && !Player_Chosen &&
      !Read_Only) {
    Show_Ok_Message("Master Password Required",
                    "All multiplayer simultaneous games on different machines require that you specify a game "
                    "master password.");
    return false;
  }
  // Reached only when every test has passed, so a refused screen leaves the options and the game's
  // empires untouched by this call.
  return Write_Options(Game_Options(), false);
}

bool TDlg_Game_Setup::Write_Options(TGame_Options& Options, bool Skip) {
  // The read-only use changes nothing but the list of empires. With Skip set, the call is the
  // trial run of Empire_Fits_Setup, which needs the full set of options even then.
  if (Read_Only && !Skip) {
    // The added empire takes the next slot of the running game.
    if (Empire_Count >= Max_Empires || Setup_Empire_Count < 1 || !Setup_Empires[1]) return true;
    ++Empire_Count;
    auto Empire = std::make_unique<TEmpire>();
    // The game gets a copy. The entry here stays with the screen, which frees it along with the
    // others.
    Empire->Assign(*Setup_Empires[1]);
    Empires().Set(Empire_Count, std::move(Empire));
    return true;
  }
  // Most choices are stored as the row number, counted from 1, which is why Read_Options can pass
  // them straight back to Set_Selected.
  Options.Quadrant_Type = static_cast<uint16_t>(Selected(Quadrant_Type_List));
  Options.Quadrant_Size = Selected_Byte(Quadrant_Size_List);
  Options.All_Warp_Points_Connected = Map_Options_List->Get_Checked(1);
  Options.No_Warp_Points = Map_Options_List->Get_Checked(2);
  Options.Warp_Points_Anywhere = Map_Options_List->Get_Checked(3);
  Options.All_Systems_Seen = Map_Options_List->Get_Checked(4);
  Options.Omnipresent_View = Map_Options_List->Get_Checked(5);
  Options.Finite_Resources = Map_Options_List->Get_Checked(6);
  Options.Same_Size_Home_Planets = Map_Options_List->Get_Checked(7);

  Options.Event_Frequency = Selected_Byte(Event_Frequency_List);
  Options.Max_Event_Severity = Selected_Byte(Event_Severity_List);
  Options.Technology_Cost = Selected_Byte(Tech_Cost_List);

  // Cleared first, because the options may still hold names from earlier use. The areas are kept
  // by name and not by row, since the rows depend on the sorted list; areas that cannot be removed
  // do not appear in it.
  Options.Allowed_Tech_Areas.clear();
  for (int32_t Row = 1; Row <= Tech_Areas_List->Get_Count(); ++Row)
    if (Tech_Areas_List->Get_Checked(Row)) Options.Allowed_Tech_Areas.push_back(Tech_Areas_List->Get_Caption(Row));

  Options.Starting_Resources = Selected_Byte(Starting_Resources_List);
  Options.Home_Planet_Value = Selected_Byte(Home_Value_List);
  Options.Starting_Planets = Selected_Byte(Starting_Planets_List);
  Options.Start_In_Same_System = Placement_List->Get_Checked(1);
  Options.Evenly_Distributed = Placement_List->Get_Checked(2);
  Options.Score_Display = Selected_Byte(Score_Display_List);
  Options.New_Player_Tech_Level = Selected_Byte(New_Player_Tech_List);
  Options.New_Player_Racial_Points = Selected_Byte(Racial_Points_List);
  Options.Random_Computer_Empires = Random_Empires_List->Get_Checked(1);
  Options.Random_Neutral_Empires = Random_Empires_List->Get_Checked(2);
  Options.Computer_Player_Count = Selected_Byte(Computer_Count_List);
  Options.Computer_Difficulty = Selected_Byte(Computer_Difficulty_List);
  Options.Computer_Bonus = Selected_Byte(Computer_Bonus_List);

  // Kept only as its salted hash, as every master password is.
  Options.Set_Master_Password(Trim_Blanks(Master_Password_Edit->GetText()));
  // The arrows hold both boxes between 100 and 20000, which fits the 16 bits of these fields.
  Options.Max_Units_Per_Player = static_cast<uint16_t>(Round_To_Int(Leading_Number(Max_Units_Box->Get_Text())));
  Options.Max_Ships_Per_Player = static_cast<uint16_t>(Round_To_Int(Leading_Number(Max_Ships_Box->Get_Text())));

  // Pointers to the fields in the order of General_Switches, so that the loop can set field Row -
  // 1 from row Row. Read_Options has the same order and must change along with it.
  bool* const General[] = {&Options.Cheat_Codes_Allowed, &Options.Team_Mode,         &Options.No_Tactical_Combat,
                           &Options.Complete_Tech_Tree,  &Options.Allow_Gifts,       &Options.Allow_Tech_Trades,
                           &Options.Allow_Surrender,     &Options.Allow_Intel_Projects, &Options.No_Ruins,
                           &Options.Breathable_Only,     &Options.Home_Type_Only,    &Options.Save_Map_In_Game};
  for (int32_t Row = 1; Row <= static_cast<int32_t>(std::size(General)); ++Row)
    *General[Row - 1] = General_Options_List->Get_Checked(Row);

  Options.Play_Style = Selected_Byte(Play_Style_List);
  Options.Game_File_Name = Game_File_Edit->GetText();
  Options.Save_Folder = Save_Folder_Edit->GetText();
  const int32_t Autosave = Selected(Autosave_List);
  // The range test covers a list without a selection, which counts as no autosave. Row 6 gives 10
  // turns.
  Options.Autosave_Turns = Autosave >= 1 && Autosave <= 6 ? static_cast<uint8_t>(Autosave_Turns[Autosave - 1]) : 0;
  // With the list disabled the type falls back to 1, manual file moving, whatever row is still
  // marked in it.
  Options.Connection = Connection_Chosen() ? Selected_Byte(Connection_List) : 1;
  // Both flags are cleared first, since the options may carry the other style from earlier use; at
  // most one of them is set below.
  Options.Turn_Based_Movement = false;
  Options.Simultaneous_Movement = false;
  if (Selected(Turn_Style_List) == 1) Options.Turn_Based_Movement = true;
  if (Selected(Turn_Style_List) == 2) Options.Simultaneous_Movement = true;
  Options.Compute_Data_Checksums();

  // Everything above went into the options passed in. What follows changes the global victory
  // conditions and empires, so a trial run must end here.
  if (Skip) return true;
  TVictory_Conditions& Victory = Victory_Conditions();
  const auto Value = [this](int32_t Row) { return Leading_Number(Victory_Values[static_cast<size_t>(Row)]->Get_Text()); };
  // These three values are stored as whole tenths: 2.5 years become 25, and Read_Options divides
  // by 10 again.
  const auto Tenths = [&Value](int32_t Row) { return static_cast<int32_t>(Round_To_Int(Value(Row) * 10)); };
  Victory.Score_On = Victory_List->Get_Checked(1);
  Victory.Score_Value = static_cast<int32_t>(Round_To_Int(Value(1)));
  Victory.Date_On = Victory_List->Get_Checked(2);
  Victory.Date_Value = Tenths(2);
  Victory.Ratio_On = Victory_List->Get_Checked(3);
  Victory.Ratio_Percent = static_cast<uint32_t>(Round_To_Int(Value(3)));
  Victory.Tech_On = Victory_List->Get_Checked(4);
  Victory.Tech_Percent = static_cast<uint16_t>(Round_To_Int(Value(4)));
  Victory.Peace_On = Victory_List->Get_Checked(5);
  Victory.Peace_Turns = Tenths(5);
  Victory.Delay_On = Victory_List->Get_Checked(6);
  Victory.Delay_Turns = Tenths(6);

  // For a TCP/IP host or player the game's empires are left alone: the entries on this screen are
  // not handed over, and no computer players are added.
  if (Options.Connection == 2 || Options.Connection == 3) return true;
  // Old empires go before the count is set and the places are filled again from 1.
  Empires().Free_All();
  Empire_Count = static_cast<uint8_t>(Setup_Empire_Count);
  for (int32_t Player = 1; Player <= Setup_Empire_Count; ++Player) {
    auto Empire = std::make_unique<TEmpire>();
    Empire->Assign(*Setup_Empires[static_cast<size_t>(Player)]);
    Empires().Set(Player, std::move(Empire));
    // The entry's designs leave the number they were filed under and now belong to the player's
    // slot. An entry whose designs stayed behind would start without them.
    Vehicle_Designs.Change_Owner(static_cast<uint8_t>(Design_Owners[static_cast<size_t>(Player)]),
                                 static_cast<uint8_t>(Player));
  }
  const TGame_Settings& Settings = Current_Game_Settings();
  if (Options.Random_Computer_Empires) {
    int32_t Count = Settings.Roll_Computer_Player_Value(Options.Computer_Player_Count, false);
    // Held to the free places: with 17 empires and a limit of 20, a roll of 5 becomes 3. With no
    // place left the result is 0 and the call is skipped.
    Count = std::min(Count, Max_Empires - static_cast<int32_t>(Empire_Count));
    if (Count > 0) Add_Computer_Players(Count, Options.Computer_Difficulty, false);
  }
  if (Options.Random_Neutral_Empires) {
    const int32_t Count = Settings.Roll_Computer_Player_Value(Options.Computer_Player_Count, true);
    if (Count > 0) Add_Computer_Players(Count, Options.Computer_Difficulty, true);
  }
  return true;
}

// --- the read-only screen of the network windows ----------------------------------------------

void TDlg_Game_Setup::Read_Options(bool Host_Adding_Value) {
  // Changes what the accept button does: Validate then tests only the added empire, and
  // Write_Options only appends it to the running game.
  Read_Only = true;
  Host_Adding = Host_Adding_Value;
  const TGame_Options& Options = Game_Options();
  Quadrant_Type_List->Set_Selected(Options.Quadrant_Type);
  Quadrant_Size_List->Set_Selected(Options.Quadrant_Size);
  const bool Map_Switches[] = {Options.All_Warp_Points_Connected, Options.No_Warp_Points,
                               Options.Warp_Points_Anywhere,      Options.All_Systems_Seen,
                               Options.Omnipresent_View,          Options.Finite_Resources,
                               Options.Same_Size_Home_Planets};
  // The array above follows the rows of Map_Options_List as Create_Page_1 adds them.
  for (int32_t Row = 1; Row <= 7; ++Row) Map_Options_List->Set_Checked(Row, Map_Switches[Row - 1]);

  Event_Frequency_List->Set_Selected(Options.Event_Frequency);
  Event_Severity_List->Set_Selected(Options.Max_Event_Severity);
  Tech_Cost_List->Set_Selected(Options.Technology_Cost);
  for (int32_t Row = 1; Row <= Tech_Areas_List->Get_Count(); ++Row) {
    const std::string Name = Tech_Areas_List->Get_Caption(Row);
    // Compared by name, because the options hold names in no promised order. A name that this list
    // does not offer is ignored.
    Tech_Areas_List->Set_Checked(Row, std::any_of(Options.Allowed_Tech_Areas.begin(), Options.Allowed_Tech_Areas.end(),
                                                  [&Name](const std::string& Allowed) { return Same_Text(Allowed, Name); }));
  }

  Starting_Resources_List->Set_Selected(Options.Starting_Resources);
  Home_Value_List->Set_Selected(Options.Home_Planet_Value);
  Starting_Planets_List->Set_Selected(Options.Starting_Planets);
  Placement_List->Set_Checked(1, Options.Start_In_Same_System);
  Placement_List->Set_Checked(2, Options.Evenly_Distributed);
  Score_Display_List->Set_Selected(Options.Score_Display);
  New_Player_Tech_List->Set_Selected(Options.New_Player_Tech_Level);
  Racial_Points_List->Set_Selected(Options.New_Player_Racial_Points);
  Random_Empires_List->Set_Checked(1, Options.Random_Computer_Empires);
  Random_Empires_List->Set_Checked(2, Options.Random_Neutral_Empires);
  Computer_Count_List->Set_Selected(Options.Computer_Player_Count);
  Computer_Difficulty_List->Set_Selected(Options.Computer_Difficulty);
  Computer_Bonus_List->Set_Selected(Options.Computer_Bonus);

  // The options hold only the password's hash: the box stays empty.
  Max_Units_Box->Set_Text(std::to_string(Options.Max_Units_Per_Player));
  Max_Ships_Box->Set_Text(std::to_string(Options.Max_Ships_Per_Player));
  // The same order as the pointers in Write_Options; a mismatch would show switches under the
  // wrong captions.
  const bool General[] = {Options.Cheat_Codes_Allowed, Options.Team_Mode,         Options.No_Tactical_Combat,
                          Options.Complete_Tech_Tree,  Options.Allow_Gifts,       Options.Allow_Tech_Trades,
                          Options.Allow_Surrender,     Options.Allow_Intel_Projects, Options.No_Ruins,
                          Options.Breathable_Only,     Options.Home_Type_Only,    Options.Save_Map_In_Game};
  for (int32_t Row = 1; Row <= static_cast<int32_t>(std::size(General)); ++Row)
    General_Options_List->Set_Checked(Row, General[Row - 1]);

  const TVictory_Conditions& Victory = Victory_Conditions();
  const bool On[] = {Victory.Score_On, Victory.Date_On,  Victory.Ratio_On,
                     Victory.Tech_On,  Victory.Peace_On, Victory.Delay_On};
  // Undoes the storing in Write_Options: the three values kept in tenths are divided, so 25 shows
  // as 2.5, and the others are taken as they are.
  const double Values[] = {static_cast<double>(Victory.Score_Value), Victory.Date_Value / 10.0,
                           static_cast<double>(Victory.Ratio_Percent), static_cast<double>(Victory.Tech_Percent),
                           Victory.Peace_Turns / 10.0, Victory.Delay_Turns / 10.0};
  for (int32_t Row = 1; Row <= Victory_Rows; ++Row) {
    Victory_List->Set_Checked(Row, On[Row - 1]);
    // Written directly and not through Victory_Value_Arrow, so the game's own value is shown even
    // when it lies outside the limits of the table.
    Victory_Values[static_cast<size_t>(Row)]->Set_Text(Victory_Text(Row, Values[Row - 1]));
  }

  Play_Style_List->Set_Selected(Options.Play_Style);
  Turn_Style_List->Set_Selected(Options.Simultaneous_Movement ? 2 : 1);
  Game_File_Edit->SetText(Options.Game_File_Name);
  Save_Folder_Edit->SetText(Options.Save_Folder);
  const int32_t* Autosave = std::find(std::begin(Autosave_Turns), std::end(Autosave_Turns), Options.Autosave_Turns);
  // Goes from the turns back to the row: 3 turns are found at index 3, which is row 4. A number
  // that is not in the table shows as "None".
  Autosave_List->Set_Selected(Autosave == std::end(Autosave_Turns)
                                  ? 1
                                  : static_cast<int32_t>(Autosave - std::begin(Autosave_Turns)) + 1);
  Connection_List->Set_Selected(Options.Connection);

  // Done after the controls are filled, and followed by Change_Page, which repaints the page area
  // and shows the current page's controls in their new state.
  Set_Options_Enabled(false);
  Change_Page();
}

void TDlg_Game_Setup::Set_Options_Enabled(bool Enabled) {
  for (int32_t Page = 1; Page <= Get_Page_Count(); ++Page)
    for (QWidget* Control : Page_Controls(Page)) {
      // The player list, its header and its buttons stay usable, because the empire to be added is
      // made or loaded there.
      if (!Control || Control == Players_List || Control == Players_Header || Control == Player_Buttons) continue;
      // The lists keep an enabled state of their own and need a repaint to show it; other controls
      // take Qt's ordinary switch.
      if (auto* List = dynamic_cast<TOrqList*>(Control)) {
        List->Set_List_Enabled(Enabled);
        List->Repaint_List();
      } else {
        Control->setEnabled(Enabled);
      }
    }
  // The buttons in the bar also carry a disabled mark each, which is what Paint then draws.
  for (int32_t Col = 1; Col <= 3; ++Col) Map_Buttons->Set_Button_Disabled(Col, 1, !Enabled);
  Map_Buttons->Paint();
}

// Opens the screen modally and returns whether it was accepted. New_Galaxy is written even after a
// cancel, so the return value has to be looked at first; a map generated or loaded on the screen
// makes it false.
bool Run_Game_Setup(QWidget* Owner, bool& New_Galaxy, TSetup_Screen_Use Use) {
  // Declared before the screen, and so destroyed after it: Set_Background stores only the pointer.
  TBitmap Starmap;
  bool Have_Starmap = false;
  if (Path_Settings) {
    // The network windows are laid out for 800x600 whatever the screen.
    const bool Large = !Use.Network && Current_Game_Settings().Large_Screen;
    const std::string Folder =
        Large ? Path_Settings->Get_Systems_1024_Folder() : Path_Settings->Get_Systems_800_Folder();
    const std::string File = Folder + "starmap.bmp";
    try {
      // A file that cannot be loaded may show as a false result or as an exception. Both end in
      // the same message, and the screen still opens.
      Have_Starmap = Path_Settings->Load_Graphic(&Starmap, File);
    } catch (const Exception&) {
      Have_Starmap = false;
    }
    if (!Have_Starmap) {
      const std::string Text = "Unable to load \"" + Shown_Path(File) + "\".";
      if (Use.Network) {
        Show_Message(Text, 0);
      } else {
        Show_Message_Box("Load Error", Text, Message_Kind_Error);
      }
    }
  }
  auto Setup = std::make_unique<TDlg_Game_Setup>(Owner);
  // Outside the network windows the bitmap is passed on even when it stayed empty, which Paint
  // tests for before it tiles. A network window without the picture keeps a null background
  // instead.
  if (Have_Starmap || !Use.Network) Setup->Set_Background(&Starmap);
  // Must come before Show_Modal, so that the screen is already filled and locked when it appears.
  if (Use.Network) Setup->Read_Options(Use.Host_Adding);
  Setup->Show_Modal();
  Process_Messages();
  // Both answers are read while the screen still exists; it is destroyed when this function
  // returns.
  const bool Accepted = Setup->Accepted();
  New_Galaxy = Setup->Map_Pending();
  return Accepted;
}
