#pragma once
// The title screen and main menu: two logos and the intro picture in turn,
// the rule settings, picture sheets and rule data loaded in stages behind a
// gauge, then eight buttons that lead into a game (quick start, new game,
// resume, load, tutorial, scenario), the scrolling credits and Quit Game.
// Once a game is entered the menu closes; its caller reads Game_Chosen and
// Quit_Chosen. The main window reopens it over a game with Skip_Intro (no
// loading then). The command line runs it hidden until tmr_load stops.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Forms.h"

class TOrqPaintBox;
class TOrqTextButtons;

// One line of the credits: the gap in line heights before it (0..3), its
// text, and whether it is bold.
struct TCredits_Line {
  int32_t Gap;
  const char* Text;
  bool Bold;
};
const std::vector<TCredits_Line>& Credits_Lines();

// A game just loaded whose host answered that he goes on with it as the
// TCP/IP host is not entered at once, from the start menu or the main
// window alike: the host window takes over, resumed (the players connect
// again by name), and the game is entered only when the host plays his
// turn. Loaded_Game_Goes_On_As_Host says whether the last load asked for
// that; Run_Loaded_Game_Host_Session opens the window for it, given the name
// of the file the game was loaded from. A file other than the game's own
// (a copy, an autosave) holding another turn becomes the game's file only
// when the host says so, the game's file kept; else no window opens.
enum class THost_Session_End {
  Not_Opened,  // the host did not go on from the file loaded; nothing was written
  Quit,        // Quit Game
  Play,        // Play Turn: the host plays his turn
  Closed,      // the window closed otherwise
};
bool Loaded_Game_Goes_On_As_Host();
THost_Session_End Run_Loaded_Game_Host_Session(QWidget* Owner, const std::string& Loaded);

class TDlg_Start_Menu : public TForm {
public:
  // Button ids, by the menu's columns and rows.
  enum : int32_t {
    Btn_Quick_Start = 1,
    Btn_New_Game,
    Btn_Resume_Game,
    Btn_Load_Game,
    Btn_Tutorial,
    Btn_Scenario,
    Btn_Credits,
    Btn_Quit_Game,
  };
  static constexpr int32_t Credits_Width = 200;
  static constexpr int32_t Credits_Height = 300;
  // The scroll stops once the text is this far above the box.
  static constexpr int32_t Credits_End = -1820;
  static constexpr int32_t Gauge_Step = 100 / 41;

  // Hidden: the command line's menu, which only loads (no intro music).
  explicit TDlg_Start_Menu(QWidget* Owner = nullptr, bool Hidden = false);  // FormCreate
  ~TDlg_Start_Menu() override;                         // FormDestroy

  bool Game_Chosen() const { return Game_Started; }
  bool Quit_Chosen() const { return Load_Failed || Quit_Requested; }
  void Skip_Intro();
  void Button_Click(int32_t Id);

  // The handlers of the form and its timers (tests call them in place of
  // waiting).
  void tmr_loadTimer();
  void FormKeyDown();
  void FormMouseDown();
  // Stage 1 or 2: the intro picture at once and the loading now, as a key
  // or click does; nothing in stage 3.
  void Skip_Logos();
  void Scroll_Credits();
  void Draw_Credits();

  void Quick_Start();
  void New_Game();
  void Resume_Game();
  void Load_Game();
  void Tutorial();
  void Scenario();
  void Credits();
  void Quit();

  TTimer tmr_load;
  TTimer Credits_Timer;

  int32_t Get_Stage() const { return Stage; }
  bool Is_Load_Failed() const { return Load_Failed; }
  bool Is_Loading_Done() const { return Loading_Done; }
  bool Is_Reopened() const { return Reopened; }
  bool Is_Credits_Running() const { return Credits_Running; }
  int32_t Get_Credits_Offset() const { return Credits_Offset; }
  int32_t Get_Credits_Left() const { return Credits_Left; }
  int32_t Get_Credits_Top() const { return Credits_Top; }
  const TBitmap* Get_Title_Picture() const { return Title_Picture.get(); }
  const TBitmap& Get_Starmap_Picture() const { return *Starmap_Picture; }
  TOrqTextButtons* Get_Menu_Buttons() const { return Menu_Buttons; }
  // The gauge: a paint box, its position 0..100.
  TOrqPaintBox* Get_Gauge() const { return Gauge; }
  int32_t Get_Gauge_Position() const { return Gauge_Position; }
  // Every gauge position the staged loading showed, in order.
  const std::vector<int32_t>& Gauge_History() const { return Gauge_Positions; }
  const TRect& Get_Menu_Area() const { return Menu_Area; }
  // A button of the menu by id.
  bool Button_Enabled(int32_t Id) const;

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;

private:
  void Show_Title_Stage(int32_t N);
  void Draw_Buttons_Over_Title();
  void Show_Menu(bool Enabled, bool Visible);
  void Load_Game_Data();
  void Set_Gauge_Position(int32_t Position);
  void Reset_For_Game();
  void Enter_Game();
  bool Open_Loaded_Game(const std::string& Loaded);
  void Play_Scenario(bool Is_Tutorial);

  int32_t Stage = 1;
  bool Load_Failed = false;
  bool Quit_Requested = false;
  bool Game_Started = false;
  bool Loading_Done = false;
  bool Reopened = false;
  std::unique_ptr<TBitmap> Title_Picture;
  std::unique_ptr<TBitmap> Starmap_Picture;
  TOrqTextButtons* Menu_Buttons = nullptr;
  TOrqPaintBox* Gauge = nullptr;
  int32_t Gauge_Position = 0;
  std::vector<int32_t> Gauge_Positions;
  bool Credits_Running = false;
  int32_t Credits_Offset = 300;
  TBitmap Credits_Background;
  bool Credits_Background_Taken = false;
  int32_t Credits_Left = 0;
  int32_t Credits_Top = 0;
  TRect Menu_Area;
};
