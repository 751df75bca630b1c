#pragma once
// The start of the game program: paths, globals, fonts and cursors, the
// main window, the colour-depth check, then the start-up dialog and the
// start menu (or, with command-line parameters, the command-line mode of
// turn processing), the message loop, and the clean-up.
//
// The caller has made the Qt application and stored the screen size
// (platform/Screen.h); Program_Main gives the process's exit code.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/LinkTable.h"
#include "platform/Forms.h"

class TOrqTextButtons;
class TFrm_Tactical;

// The exit code the run sets (the command-line mode sets 1 and 2).
extern int32_t Program_Exit_Code;

int32_t Program_Main();
// The same over the program folder Folder (with its trailing "/"): the
// folder every path of the run starts from. Program_Main () runs over the
// executable's own folder.
int32_t Program_Main(const std::string& Folder);

// The dialog before the start menu: a picture with a column of ten text
// buttons; Choice 1 plays, 2 quits, 0 shows the dialog again.
class TDlg_Startup : public TForm {
public:
  // Smallest client size, what the button column needs.
  static constexpr int32_t Min_Width = 397;
  static constexpr int32_t Min_Height = 530;

  explicit TDlg_Startup(QWidget* Owner = nullptr);  // FormCreate
  ~TDlg_Startup() override;                         // FormDestroy

  void Button_Click(int32_t Id);

  TOrqTextButtons* Buttons = nullptr;
  int32_t Choice = 0;
  TBitmap img_background;

protected:
  void Paint() override;
};

// Opens a document or a web page with the program the desktop gives it, or
// starts a program (Start_Program), without waiting. Tests put their own.
struct TShell_Links {
  std::function<void(const std::string& Target)> Open;
  std::function<void(const std::string& Program)> Start_Program;
  static TShell_Links Quiet();  // the desktop's own
};
inline TShell_Links& Shell_Links() { return Links_Of<TShell_Links>(); }
using TScoped_Shell_Links = TScoped_Links<TShell_Links>;

// --- what start-up asks of the start screens and the command line ----------------------------
struct TStart_Up_Links {
  // Run_Command_Line: true when the command line's player plays his turn in
  // the main window; it sets Program_Exit_Code.
  std::function<bool()> Run_Command_Line;
  // The screen's colour depth in bits per pixel: the platform's own (a test
  // gives the depth of a screen it does not have).
  std::function<int32_t()> Colour_Depth;

  static TStart_Up_Links Quiet();
};
inline TStart_Up_Links& Start_Up_Links() { return Links_Of<TStart_Up_Links>(); }
using TScoped_Start_Up_Links = TScoped_Links<TStart_Up_Links>;

// Shows the main window with the current galaxy, system 1 current.
void Show_Game_Window(TFrm_Tactical& Main);
