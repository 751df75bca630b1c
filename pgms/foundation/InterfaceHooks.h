#pragma once
// What the engine asks of the interface: message boxes, questions, the
// data-file error window, the progress window, message pumping during long
// work, redraws of the main window,
// picture drawing, report windows and music.
//
// The engine calls the free functions below; each forwards to one entry of
// the hook table, which the interface fills at start-up. Until then (tests,
// the command-line host) the headless defaults are in place: messages,
// questions and error lists are recorded in Headless_Interface_Log () for
// tests to read, questions answer No, drawing and redraws do nothing.
//
// To add a hook: a member in TInterface_Hooks, its headless default in
// Reset_Interface_Hooks, and a forwarding function beside the others.
//
// Pictures are drawn onto the platform's canvas and bitmap types, known
// here only by name; the engine never sees their insides.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class TCanvas;
class TBitmap;
struct TFont;
class TControl;  // an owner window; null means the main window
class TSpace_Object;
class TCombat_Piece;
class TPlayer_Sign_In;
class TPlanet_Combat;
class TMessage_Package;

// What a combat window hook reports: no window was shown (headless), or the
// window fought the combat, or the player chose tactical combat instead.
enum class TCombat_Window_Answer { No_Window, Fought, Tactical_Chosen };

// Kinds of Show_Message_Box.
enum : int32_t {
  Message_Kind_Warning = 0,
  Message_Kind_Error = 1,
  Message_Kind_Information = 2,
  Message_Kind_Confirmation = 3,
  Message_Kind_Plain = 4,
};

// Where the text of Write_Picture_Text sits relative to (X, Y).
enum class TPicture_Text_Anchor {
  Top_Left,      // (X, Y) is the text's top-left corner
  Bottom_Right,  // X is the text's right edge, Y its bottom
};

// The per-empire sheets of the interface's picture holder.
enum class TEmpire_Sheet : int32_t {
  Main_Pictures,         // 100 x 20 per empire
  Portraits,             // 36 x 36 per empire
  Small_Pictures,        // 20 x 20 per empire
  Group_Small_Pictures,  // four 36 x 36 cells per empire
};

struct TInterface_Hooks {
  // --- message boxes and questions (No_Dialogs is checked before these) ---
  std::function<void(const std::string& Title, const std::string& Text, int32_t Kind)> Show_Message_Box;
  std::function<void(const std::string& Title, const std::string& Text)> Show_Ok_Message;
  std::function<void(const std::string& Title, const std::string& Text)> Show_Ok_Message_Wide;
  std::function<bool(const std::string& Title, const std::string& Text)> Ask_Yes_No;
  std::function<bool(const std::string& Title, const std::string& Text)> Ask_Yes_No_Wide;
  std::function<bool(const std::string& Title, const std::string& Text, uint8_t Sector)> Ask_Yes_No_At_Sector;
  std::function<void(const std::vector<std::string>& Errors, const std::string& Title)> Show_Data_File_Errors;

  // --- progress window ---
  std::function<void()> Process_Messages;
  std::function<void()> Progress_Open;
  std::function<void(const std::string& Text)> Progress_Set_Message;
  std::function<void(int32_t Percent)> Progress_Set_Progress;
  std::function<void()> Progress_Close;

  // --- main window ---
  std::function<void()> Draw_Frame;
  std::function<void()> Draw_Galaxy_View;
  std::function<void()> Draw_System_View;
  std::function<void(uint8_t Sector)> Redraw_Sector;
  std::function<void()> Refresh_Report_Panel;
  std::function<void()> Refresh_Sector_Objects;
  // The empire log over the main window, modal: a human player's turn starts with it.
  std::function<void()> Open_Empire_Log;
  std::function<void()> Return_To_Start_Menu;
  std::function<void(uint16_t Object_Id)> Select_Object;
  std::function<void(std::vector<uint16_t>& Object_Ids)> Get_Selected_Objects;
  std::function<void()> Set_Host_Buttons;
  std::function<void(bool Hidden)> Set_Map_Hidden;
  std::function<void(bool Show)> Set_Show_Player_Turn;
  std::function<void(bool Show)> Set_Show_Host_Prompt;
  std::function<void()> Setup_Corner_Buttons;
  // The moves of orders that run at once, on the system view: the objects
  // (the first stands for the group) turn to a heading in degrees, fly from
  // one sector to the next, vanish into a warp point; a mine explodes.
  std::function<void(const std::vector<uint16_t>& Object_Ids, int32_t Heading)> Animate_Turn;
  std::function<void(const std::vector<uint16_t>& Object_Ids, uint8_t System, uint8_t From_Sector,
                     uint8_t To_Sector)>
      Animate_Move;
  std::function<void(const std::vector<uint16_t>& Object_Ids, uint16_t Warp_Point_Id)> Animate_Warp;
  std::function<void(uint8_t Sector)> Animate_Mine_Explosion;

  // --- pictures and fonts ---
  std::function<void(TCanvas* Canvas, int32_t X, int32_t Y, uint16_t Planet_Id)> Draw_Colony_Marker;
  std::function<void(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, int32_t Picture)> Draw_Component_Picture;
  std::function<void(TCanvas* Canvas, const std::string& Text, int32_t X, int32_t Y, TPicture_Text_Anchor Anchor)>
      Write_Picture_Text;
  std::function<void(TCanvas* Canvas, int32_t Width, int32_t Height)> Draw_Dialog_Frame;
  std::function<void(TCanvas* Canvas, int32_t X, int32_t Y, uint8_t Player, bool Large)> Draw_Empire_Flag;
  // The numbered box and the colour that stand for side N of a simulated
  // combat, where sides are numbers rather than empires.
  std::function<void(TCanvas* Canvas, int32_t X, int32_t Y, uint8_t N, bool Large)> Draw_Group_Number;
  std::function<uint32_t(int32_t N)> Group_Colour;
  // The 20 x 20 cell Cell (0..2) of the player's row of the flag sheet,
  // turned by Angle degrees, with Count written in its corner when above 1.
  std::function<void(TCanvas* Canvas, int32_t X, int32_t Y, uint8_t Player, bool Transparent, int32_t Cell,
                     int32_t Angle, int32_t Count)>
      Draw_Empire_Cell;
  // A 16 x 10 box ending at Right_X with 0 to 3 pips for Value.
  std::function<void(TCanvas* Canvas, int32_t Right_X, int32_t Y, uint32_t Colour, int32_t Value)> Draw_Level_Pips;
  std::function<void(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, uint8_t Player)> Draw_Empire_Picture;
  std::function<void(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, int32_t Picture)> Draw_Facility_Picture;
  std::function<void(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Kind, int32_t Unused, uint8_t Player,
                     bool Transparent)>
      Draw_Group_Picture;
  std::function<void(TCanvas* Canvas, int32_t X, int32_t Y, int32_t Frame, bool Transparent, int32_t Column,
                     int32_t Row)>
      Draw_Hull_Picture;
  std::function<void(TCanvas* Canvas, int32_t Picture, int32_t X, int32_t Y, bool Transparent)> Draw_Planet_Picture;
  std::function<std::string(TCanvas* Canvas, const std::string& Text, int32_t Width)> Fit_Text;
  std::function<void(TFont* Font)> Set_Medium_Font;
  std::function<void(TFont* Font)> Set_Small_Font;
  std::function<void(TFont* Font)> Set_Tiny_Font;
  // Loads a picture file into Picture; raises Exception when it cannot.
  std::function<void(TBitmap* Picture, const std::string& Path)> Load_Picture;
  std::function<void()> Load_Empire_Bitmaps;
  std::function<TBitmap*(TEmpire_Sheet Sheet)> Get_Empire_Sheet;
  std::function<bool(int32_t Index, int32_t Group)> Is_Picture_Cached;
  std::function<void(int32_t Index, int32_t Group, TBitmap* Picture)> Cache_Picture;
  // Loads a picture file into cell Cell (0-based) of the player's row of an
  // empire sheet; raises Exception when it cannot.
  std::function<void(TEmpire_Sheet Sheet, uint8_t Player, int32_t Cell, const std::string& Path)> Load_Empire_Picture;
  // Loads a picture file into the picture cache under (Index, Group); raises
  // Exception when it cannot.
  std::function<void(int32_t Index, int32_t Group, const std::string& Path)> Cache_Picture_File;

  // --- rule-item reports drawn into a rectangle (mode 0 draws, 1 measures);
  // each gives the y below its last line (headless: 0, nothing drawn) ---
  std::function<int32_t(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                        uint16_t Component, uint8_t Mount, int32_t Mode)>
      Draw_Component_Report;
  std::function<int32_t(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                        uint16_t Facility, int32_t Mode)>
      Draw_Facility_Report;
  std::function<int32_t(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                        uint16_t Vehicle_Size, int32_t Mode)>
      Draw_Vehicle_Size_Report;
  std::function<int32_t(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                        uint16_t Project, int32_t Mode)>
      Draw_Intel_Project_Report;

  // --- report windows and pickers ---
  std::function<void(TControl* Owner, uint16_t Design_Id, uint8_t Viewing_Player)> Show_Design_Report;
  std::function<void(TControl* Owner, int32_t Facility)> Show_Facility_Report;
  std::function<void(int32_t Kind)> Show_Game_Ending;
  std::function<void(TControl* Owner, uint8_t Race, uint8_t Viewing_Player)> Show_Race_Report;
  std::function<void(TControl* Owner, uint8_t System)> Show_System_Report;
  std::function<void(TControl* Owner, uint16_t Object_Id, uint8_t Viewing_Player)> Show_Object_Report;
  // The report of an object that may live outside the game's registry (a
  // simulated combat's objects).
  std::function<void(TControl* Owner, TSpace_Object* Object)> Show_Space_Object_Report;
  std::function<void(TControl* Owner, TCombat_Piece* Piece, TSpace_Object* Object)> Show_Combat_Piece_Report;
  std::function<void(TControl* Owner, int32_t Tech_Area, int32_t Level)> Show_Tech_Area_Report;
  std::function<void(TControl* Owner, int32_t Treaty_Kind)> Show_Treaty_Report;
  // True and the name when a colony type was chosen.
  std::function<bool(uint8_t Player, std::string& Colony_Type_Name)> Pick_Colony_Type;
  // The pick dialog's entries the message composer asks for its targets:
  // the picked id, 0 when nothing was picked (headless: 0), 60000 for "Any".
  std::function<int32_t(TControl* Owner)> Select_Treaty;
  std::function<int32_t(TControl* Owner, uint8_t Player, bool Any)> Select_System;
  std::function<int32_t(TControl* Owner, uint8_t Viewer, uint8_t Planet_Owner, bool Any)> Select_Seen_Planet;
  std::function<int32_t(TControl* Owner, uint8_t Player, uint8_t Excluded, bool Any)> Select_Empire;
  std::function<int32_t(TControl* Owner, uint8_t Player, bool Any)> Select_Known_Planet;
  std::function<int32_t(TControl* Owner, uint8_t Player, bool Any)> Select_Own_Planet;
  // The package dialogs of a diplomatic message (headless: the packages
  // stay as they are, nothing is shown). Select_Message_Package edits one
  // package: the sender's own items when Giving, else items wanted from
  // Other. Select_Message_Trade edits (or with View_Only shows) both sides
  // of a trade; Show_Received_Package shows a received package's items.
  std::function<void(TControl* Owner, TMessage_Package& Package, const std::string& Caption, bool Giving,
                     uint8_t Other)>
      Select_Message_Package;
  std::function<void(TControl* Owner, TMessage_Package& Requested, TMessage_Package& Offered, uint8_t Other,
                     bool View_Only)>
      Select_Message_Trade;
  std::function<void(TControl* Owner, const TMessage_Package& Package)> Show_Received_Package;
  // The sign-in window over the model, modal; the outcome stays in the model.
  std::function<void(TPlayer_Sign_In& Sign_In)> Show_Sign_In;
  // The scenario text window over the main window, opened on page Page,
  // modal; gives the page the player left it on (headless: Page).
  std::function<uint16_t(uint16_t Page)> Show_Scenario_Display;

  // --- music ---
  std::function<void()> Update_Turn_Music;
  std::function<void()> Play_Background_Music_Now;

  // --- combat windows (headless: none is shown and the engine fights the
  // combat automatically) ---
  // The announcement before a computer player's combat is offered.
  std::function<void()> Announce_Space_Combat;
  // The strategic window offering tactical or strategic combat; a strategic
  // choice is fought in the window.
  std::function<TCombat_Window_Answer()> Offer_Combat_Type;
  std::function<TCombat_Window_Answer()> Show_Tactical_Combat;
  // Every side computer-controlled, fought in the strategic window.
  std::function<TCombat_Window_Answer()> Show_Strategic_Combat;
  // Announces the ground combat when Announce is set, then runs it to its
  // end in the ground window, modal.
  std::function<TCombat_Window_Answer(TControl* Owner, TPlanet_Combat& Combat, bool Announce, uint8_t Attacker,
                                      uint8_t Defender)>
      Run_Ground_Combat_Window;
};

// The one hook table.
TInterface_Hooks& Interface_Hooks();
// Every hook back to its headless default (the log is not cleared).
void Reset_Interface_Hooks();

// What the headless defaults saw, newest last; each list keeps the last
// Max_Entries entries.
struct TRecorded_Message {
  std::string Source;  // the function called: "Show_Message_Box", "Show_Ok_Message", "Ask_Yes_No" ...
  std::string Title;
  std::string Text;
  int32_t Kind = 0;  // Show_Message_Box only
};

struct TRecorded_Error_List {
  std::string Title;
  std::vector<std::string> Lines;
};

struct THeadless_Interface_Log {
  static constexpr size_t Max_Entries = 200;
  std::deque<TRecorded_Message> Messages;     // message boxes shown
  std::deque<TRecorded_Message> Questions;    // questions asked (all answered No)
  std::deque<TRecorded_Error_List> Error_Lists;  // data-file error windows
  std::deque<std::string> Calls;  // main-window, report and progress requests, e.g. "Redraw_Sector 12"
  void Clear();
};

THeadless_Interface_Log& Headless_Interface_Log();

// Installs other hooks for a scope (a test that answers Yes, say) and puts
// the previous table back at its end.
class TScoped_Interface_Hooks {
public:
  TScoped_Interface_Hooks();
  ~TScoped_Interface_Hooks();
  TScoped_Interface_Hooks(const TScoped_Interface_Hooks&) = delete;
  TScoped_Interface_Hooks& operator=(const TScoped_Interface_Hooks&) = delete;

private:
  TInterface_Hooks Saved;
};

// --- what the engine calls ------------------------------------------------

// An unattended run (No_Dialogs set) says what went wrong in one line on
// standard error, "orq: " and the text; otherwise this does nothing.
void Note_Unattended(const std::string& Text);
// Message boxes: nothing is shown when No_Dialogs is set; the title and text
// go to standard error instead (Note_Unattended).
void Show_Message_Box(const std::string& Title, const std::string& Text, int32_t Kind);
void Show_Ok_Message(const std::string& Title, const std::string& Text);
void Show_Ok_Message_Wide(const std::string& Title, const std::string& Text);
// Questions: true for Yes; false without asking when No_Dialogs is set.
bool Ask_Yes_No(const std::string& Title, const std::string& Text);
bool Ask_Yes_No_Wide(const std::string& Title, const std::string& Text);
bool Ask_Yes_No_At_Sector(const std::string& Title, const std::string& Text, uint8_t Sector);
// The error-list window, owned by the main window, modal. With No_Dialogs set
// nothing is shown: the title and then each line, indented by two blanks, go
// to standard error.
void Show_Data_File_Errors(const std::vector<std::string>& Errors, const std::string& Title);

// Lets the interface handle pending events during long work.
void Process_Messages();
void Progress_Open();
void Progress_Set_Message(const std::string& Text);
void Progress_Set_Progress(int32_t Percent);
void Progress_Close();

// The main window (TFrm_Tactical).
namespace Main_Window {
void Draw_Frame();
void Draw_Galaxy_View();
void Draw_System_View();
void Redraw_Sector(uint8_t Sector);
void Refresh_Report_Panel();
void Refresh_Sector_Objects();
void Open_Empire_Log();
void Return_To_Start_Menu();
void Select_Object_Message(uint16_t Object_Id);  // selects the object as a click on it would
std::vector<uint16_t> Selected_Objects();
void Set_Host_Buttons();
void Set_Map_Hidden(bool Hidden);
void Set_Show_Player_Turn(bool Show);
void Set_Show_Host_Prompt(bool Show);
void Setup_Corner_Buttons();
void Animate_Turn(const std::vector<uint16_t>& Object_Ids, int32_t Heading);
void Animate_Move(const std::vector<uint16_t>& Object_Ids, uint8_t System, uint8_t From_Sector, uint8_t To_Sector);
void Animate_Warp(const std::vector<uint16_t>& Object_Ids, uint16_t Warp_Point_Id);
void Animate_Mine_Explosion(uint8_t Sector);
}  // namespace Main_Window

void Draw_Colony_Marker(TCanvas* Canvas, int32_t X, int32_t Y, uint16_t Planet_Id);
void Draw_Component_Picture(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, int32_t Picture);
// Writes Text over a rule picture (roman numerals, mount names) in the small
// game font with a transparent brush.
void Write_Picture_Text(TCanvas* Canvas, const std::string& Text, int32_t X, int32_t Y, TPicture_Text_Anchor Anchor);
void Draw_Dialog_Frame(TCanvas* Canvas, int32_t Width, int32_t Height);
void Draw_Empire_Flag(TCanvas* Canvas, int32_t X, int32_t Y, uint8_t Player, bool Large);
void Draw_Group_Number(TCanvas* Canvas, int32_t X, int32_t Y, uint8_t N, bool Large);
uint32_t Group_Colour(int32_t N);
void Draw_Empire_Cell(TCanvas* Canvas, int32_t X, int32_t Y, uint8_t Player, bool Transparent, int32_t Cell,
                      int32_t Angle, int32_t Count);
void Draw_Level_Pips(TCanvas* Canvas, int32_t Right_X, int32_t Y, uint32_t Colour, int32_t Value);
void Draw_Empire_Picture(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, uint8_t Player);
void Draw_Facility_Picture(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, int32_t Picture);
void Draw_Group_Picture(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Kind, int32_t Unused, uint8_t Player,
                        bool Transparent);
void Draw_Hull_Picture(TCanvas* Canvas, int32_t X, int32_t Y, int32_t Frame, bool Transparent, int32_t Column,
                       int32_t Row);
void Draw_Planet_Picture(TCanvas* Canvas, int32_t Picture, int32_t X, int32_t Y, bool Transparent);
// Longest leading part of Text that fits Width (headless: all of it).
std::string Fit_Text(TCanvas* Canvas, const std::string& Text, int32_t Width);
void Set_Medium_Font(TFont* Font);
void Set_Small_Font(TFont* Font);
void Set_Tiny_Font(TFont* Font);
// Raises Exception when the file cannot be loaded (headless: when it is missing).
void Load_Picture(TBitmap* Picture, const std::string& Path);
void Load_Empire_Bitmaps();
TBitmap* Get_Empire_Sheet(TEmpire_Sheet Sheet);  // null headless
bool Is_Picture_Cached(int32_t Index, int32_t Group);
void Cache_Picture(int32_t Index, int32_t Group, TBitmap* Picture);
// The main, portrait and small sheets take the picture's top-left cell; the
// group sheet takes the whole picture scaled into the cell and grows to hold
// the player's row. Raises Exception when the file cannot be loaded
// (headless: when it is missing; a loaded file is recorded in the calls as
// "Load_Empire_Picture <sheet> <player> <cell> <path>").
void Load_Empire_Picture(TEmpire_Sheet Sheet, uint8_t Player, int32_t Cell, const std::string& Path);
// Raises Exception when the file cannot be loaded (headless: when it is
// missing; a loaded file is recorded as "Cache_Picture_File <index> <group> <path>").
void Cache_Picture_File(int32_t Index, int32_t Group, const std::string& Path);

int32_t Draw_Component_Report(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                              uint16_t Component, uint8_t Mount, int32_t Mode);
int32_t Draw_Facility_Report(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                             uint16_t Facility, int32_t Mode);
int32_t Draw_Vehicle_Size_Report(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                                 uint16_t Vehicle_Size, int32_t Mode);
int32_t Draw_Intel_Project_Report(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                                  uint16_t Project, int32_t Mode);

void Show_Design_Report(TControl* Owner, uint16_t Design_Id, uint8_t Viewing_Player);
void Show_Facility_Report(TControl* Owner, int32_t Facility);
void Show_Game_Ending(int32_t Kind);
void Show_Race_Report(TControl* Owner, uint8_t Race, uint8_t Viewing_Player);
void Show_System_Report(TControl* Owner, uint8_t System);
void Show_Object_Report(TControl* Owner, uint16_t Object_Id, uint8_t Viewing_Player);
// Nothing without an object.
void Show_Object_Report(TControl* Owner, TSpace_Object* Object);
void Show_Combat_Piece_Report(TControl* Owner, TCombat_Piece* Piece, TSpace_Object* Object);
void Show_Tech_Area_Report(TControl* Owner, int32_t Tech_Area, int32_t Level);
void Show_Treaty_Report(TControl* Owner, int32_t Treaty_Kind);
bool Pick_Colony_Type(uint8_t Player, std::string& Colony_Type_Name);
int32_t Select_Treaty(TControl* Owner);
int32_t Select_System(TControl* Owner, uint8_t Player, bool Any);
int32_t Select_Seen_Planet(TControl* Owner, uint8_t Viewer, uint8_t Planet_Owner, bool Any);
int32_t Select_Empire(TControl* Owner, uint8_t Player, uint8_t Excluded, bool Any);
int32_t Select_Known_Planet(TControl* Owner, uint8_t Player, bool Any);
int32_t Select_Own_Planet(TControl* Owner, uint8_t Player, bool Any);
void Select_Message_Package(TControl* Owner, TMessage_Package& Package, const std::string& Caption, bool Giving,
                            uint8_t Other);
void Select_Message_Trade(TControl* Owner, TMessage_Package& Requested, TMessage_Package& Offered, uint8_t Other,
                          bool View_Only);
void Show_Received_Package(TControl* Owner, const TMessage_Package& Package);
// Shows the sign-in window; headless there is none and nobody signs in.
void Show_Sign_In(TPlayer_Sign_In& Sign_In);
// Shows a scenario's page Page; the page left on (headless: Page itself).
uint16_t Show_Scenario_Display(uint16_t Page);

void Update_Turn_Music();
void Play_Background_Music_Now();

// The combat windows; No_Window headless (nothing is fought then).
namespace Combat_Windows {
void Announce_Space_Combat();
TCombat_Window_Answer Offer_Combat_Type();
TCombat_Window_Answer Show_Tactical_Combat();
TCombat_Window_Answer Show_Strategic_Combat();
TCombat_Window_Answer Run_Ground_Combat_Window(TControl* Owner, TPlanet_Combat& Combat, bool Announce,
                                               uint8_t Attacker, uint8_t Defender);
}  // namespace Combat_Windows
