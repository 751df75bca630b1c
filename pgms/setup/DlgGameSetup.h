#pragma once
// The new-game setup screen: eight pages of options ("Quadrant", "Events",
// "Technology", "Player Settings", "Players", "Victory Conditions", "Game
// Settings", "Mechanics"), the galaxy map generated, loaded or saved in
// advance, and the empires the game starts with. "Begin Game" checks the
// entries and writes them into the game options, the victory conditions
// and the empire array; the caller then starts the game, generating the
// galaxy only when Map_Pending says no map was made here.
//
// The TCP/IP windows show the screen read-only (Read_Options): the game's
// options as they stand, and only the player list usable, to add one
// empire to a running game.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Globals.h"
#include "setup/DlgBaseSpaceMenu.h"

class TEmpire;
class TGame_Options;
class TOrqArrowsBox;
class TOrqBoolList;
class TOrqEditBox;
class TOrqGroupList;
class TOrqHeader;
class TOrqOptionList;
class TOrqPaintBox;
class TOrqTextButtons;

class TDlg_Game_Setup : public TDlg_Base_Space_Menu {
public:
  // The victory conditions' rows.
  static constexpr int32_t Victory_Rows = 6;
  // The first temporary owner of a setup empire's designs is one above.
  static constexpr int32_t First_Design_Owner = 99;

  explicit TDlg_Game_Setup(QWidget* Owner = nullptr);
  ~TDlg_Game_Setup() override;

  bool Map_Pending() const { return Map_Pending_Flag; }
  bool Is_Preview_Shown() const { return Preview_Shown; }
  bool Is_Read_Only() const { return Read_Only; }

  // The read-only screen of the TCP/IP windows (Host_Adding: the host's).
  void Read_Options(bool Host_Adding_Value);
  // Writes the screen's choices into Options; unless Skip, also the victory
  // conditions and (outside a TCP/IP game) the empire array. Always true.
  bool Write_Options(TGame_Options& Options, bool Skip);
  bool Validate() override;
  // Every setup empire has spent no more racial points than page 4 allows.
  bool Racial_Points_Valid() const;

  // The controls' handlers.
  void Victory_Value_Arrow(TOrqArrowsBox* Box, bool Left, bool Right);
  void Victory_Row_Changed(int32_t Row);
  void Units_Arrow(TOrqArrowsBox* Box, bool Left, bool Right);
  void Ships_Arrow(TOrqArrowsBox* Box, bool Left, bool Right);
  void Update_Connection_List();
  void Map_Button_Click(int32_t Id);
  void Generate_Map();
  void Load_Map();
  void Save_Map();
  void Paint_Map_Preview();
  void Update_Player_Buttons();
  // The five list buttons' handler: "Add New", "Add Existing", "Edit",
  // "Remove", "Save To File".
  void Player_Button_Click(int32_t Id);
  // An empire read from a file fits the options chosen here; shows why not.
  bool Empire_Fits_Setup(const TEmpire& Empire);
  // The flags the list draws: each entry's by its player number.
  void Load_Empire_Pictures();
  // Fills the player list with the setup empires, row 1 selected.
  void Refill_Player_List();
  // The empire name's column in the player list, in pixels.
  static constexpr int32_t Empire_Name_Width = 135;
  // A name that does not fit its column even in the small font.
  static bool Empire_Name_Cut(const std::string& Name);

  std::string Get_Title() const override { return "Game Setup"; }
  void Paint_Page(int32_t Page) override;
  int32_t Get_Page_Count() const override { return 8; }
  int32_t Get_Start_Page() const override { return 5; }
  std::string Get_Page_Name(int32_t Page) const override;
  std::string Get_Accept_Caption() const override { return "Begin Game"; }
  std::string Get_Picture_File(int32_t N) const override;

  // Every control of a page (1..8), for showing, hiding and disabling.
  std::vector<QWidget*> Page_Controls(int32_t Page) const override;

  // --- page 1 "Quadrant" ---
  TOrqOptionList* Quadrant_Type_List = nullptr;
  TOrqOptionList* Quadrant_Size_List = nullptr;
  TOrqBoolList* Map_Options_List = nullptr;
  TOrqPaintBox* Map_Preview = nullptr;
  TOrqTextButtons* Map_Buttons = nullptr;
  // --- page 2 "Events" ---
  TOrqOptionList* Event_Frequency_List = nullptr;
  TOrqOptionList* Event_Severity_List = nullptr;
  // --- page 3 "Technology" ---
  TOrqOptionList* Tech_Cost_List = nullptr;
  TOrqBoolList* Tech_Areas_List = nullptr;
  // --- page 4 "Player Settings" ---
  TOrqOptionList* Starting_Resources_List = nullptr;
  TOrqOptionList* Home_Value_List = nullptr;
  TOrqOptionList* Starting_Planets_List = nullptr;
  TOrqBoolList* Placement_List = nullptr;
  TOrqOptionList* Score_Display_List = nullptr;
  TOrqOptionList* New_Player_Tech_List = nullptr;
  TOrqOptionList* Racial_Points_List = nullptr;
  // --- page 5 "Players" ---
  TOrqGroupList* Players_List = nullptr;
  TOrqHeader* Players_Header = nullptr;
  TOrqTextButtons* Player_Buttons = nullptr;
  TOrqBoolList* Random_Empires_List = nullptr;
  TOrqOptionList* Computer_Count_List = nullptr;
  TOrqOptionList* Computer_Difficulty_List = nullptr;
  TOrqOptionList* Computer_Bonus_List = nullptr;
  // --- page 6 "Victory Conditions" ---
  TOrqBoolList* Victory_List = nullptr;
  std::array<TOrqArrowsBox*, Victory_Rows + 1> Victory_Values{};  // [1..6]
  // --- page 7 "Game Settings" ---
  TOrqEditBox* Master_Password_Edit = nullptr;
  TOrqArrowsBox* Max_Units_Box = nullptr;
  TOrqArrowsBox* Max_Ships_Box = nullptr;
  TOrqBoolList* General_Options_List = nullptr;
  // --- page 8 "Mechanics" ---
  TOrqOptionList* Play_Style_List = nullptr;
  TOrqOptionList* Turn_Style_List = nullptr;
  TOrqEditBox* Game_File_Edit = nullptr;
  TOrqEditBox* Save_Folder_Edit = nullptr;
  TOrqOptionList* Autosave_List = nullptr;
  TOrqOptionList* Connection_List = nullptr;

  // --- the player list's empires (entry n has player number n) ---
  std::array<std::unique_ptr<TEmpire>, Max_Empires + 1> Setup_Empires;  // [1..20]
  std::array<int32_t, Max_Empires + 1> Design_Owners{};                 // [1..20]
  int32_t Setup_Empire_Count = 0;
  int32_t Next_Design_Owner = First_Design_Owner;

private:
  void Create_Page_1();
  void Create_Page_2();
  void Create_Page_3();
  void Create_Page_4();
  void Create_Page_5();
  void Create_Page_6();
  void Create_Page_7();
  void Create_Page_8();
  // The label of a control, 19 pixels above its top at its left.
  void Label_Above(const QWidget* Control, const std::string& Text);
  void Draw_Empire_Row(TBitmap& Bitmap, int32_t Item, bool Hovered);
  // The grid's hint under the mouse: the whole name of a row whose name
  // is cut, else none.
  void Show_Empire_Row_Hint(int32_t X, int32_t Y);
  void Show_Player_Count();
  void Add_New_Empire();
  void Add_Existing_Empire();
  void Edit_Empire(int32_t Entry);
  void Remove_Empire(int32_t Entry);
  void Save_Empire_To_File(int32_t Entry);
  // Takes a copy of the empire as a new last entry with its designs' owner.
  void Add_Entry(const TEmpire& Empire, int32_t Design_Owner);
  // Shows the empire setup screen over Empire with the page-4 budget; true
  // when it was accepted.
  bool Run_Empire_Setup(TEmpire& Empire, bool Fixed_Control);
  // The connection list counts only while it can be used.
  bool Connection_Chosen() const;
  // Every option control of every page enabled or not (the player list aside).
  void Set_Options_Enabled(bool Enabled);

  // The flags sheet as the running game had it, kept at the list's first
  // change of it and put back when the screen closes without a new game.
  std::unique_ptr<TBitmap> Game_Flags;
  bool Map_Pending_Flag = true;
  bool Preview_Shown = false;
  bool Busy = false;
  bool Initialising = false;
  bool Read_Only = false;
  bool Host_Adding = false;
};

// Who opens the setup screen: the main window's New Game and the start
// menu, or a network window, which reads the session's options into it
// (Host_Adding: the host adding an empire to a game under way).
struct TSetup_Screen_Use {
  bool Network = false;
  bool Host_Adding = false;
};

// The setup screen over its starmap picture, shown modally. True when it
// was accepted ("Begin Game"); New_Galaxy then says whether the galaxy is
// still to be made (no map was generated or loaded on the screen).
bool Run_Game_Setup(QWidget* Owner, bool& New_Galaxy, TSetup_Screen_Use Use = {});
