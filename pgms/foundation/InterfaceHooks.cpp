/*
 * Routes what the engine asks of the interface through a single table of replaceable callbacks. A
 * free function fetches the table, tests its entry and calls it, or falls back to a neutral result
 * such as false, 0, null or No_Window when the entry is empty. The table starts with headless
 * callbacks, many of which write to a shared, bounded log, so a run without windows can be
 * inspected afterwards. Message boxes, questions and error lists look at No_Dialogs before the
 * table, so an unattended run reaches neither an installed window nor the log. Table and log are
 * separate function-local statics: resetting or restoring hooks leaves the recorded entries alone.
 */
#include "foundation/InterfaceHooks.h"

#include <iostream>

#include "foundation/Exception.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObject.h"
#include "platform/Files.h"

namespace {

// Appends first and trims afterwards, so the newest entry survives and the oldest goes. With
// Max_Entries at 200, the 201st entry pushes out the first. This keeps a long headless run from
// growing the log without bound.
template <typename T>
void Keep_Last(std::deque<T>& List, T Entry) {
  // Entry is the function's own copy, so it can be moved into the list without affecting the
  // caller.
  List.push_back(std::move(Entry));
  while (List.size() > THeadless_Interface_Log::Max_Entries) List.pop_front();
}

// Kind stays 0 for callers that have none, so a 0 in the log means a warning only when Source is
// "Show_Message_Box".
void Record_Message(const char* Source, const std::string& Title, const std::string& Text, int32_t Kind = 0) {
  Keep_Last(Headless_Interface_Log().Messages, TRecorded_Message{Source, Title, Text, Kind});
}

// Questions go to their own list rather than among the messages. The fixed false is the headless
// answer No, and the headless question hooks hand it straight back to the engine.
bool Record_Question(const char* Source, const std::string& Title, const std::string& Text) {
  Keep_Last(Headless_Interface_Log().Questions, TRecorded_Message{Source, Title, Text, 0});
  return false;
}

// Takes the finished line by value and moves it on; the text format is up to the callers, usually
// by way of Join.
void Record_Call(std::string Call) { Keep_Last(Headless_Interface_Log().Calls, std::move(Call)); }

// Builds a log line from a name and numbers separated by single blanks: "Redraw_Sector" with {12}
// gives "Redraw_Sector 12", and an empty list gives the bare name. The int64_t elements accept the
// narrower integers and flags passed here without a narrowing error, and make a uint8_t print as a
// number rather than as a character. A bool prints as 0 or 1.
std::string Join(const char* Name, std::initializer_list<int64_t> Arguments) {
  std::string Call = Name;
  for (int64_t Argument : Arguments) {
    Call += ' ';
    Call += std::to_string(Argument);
  }
  return Call;
}

// Builds a fresh table by value, used both for the first set-up and for a reset, so the two cannot
// drift apart. A hook left out here would simply be empty, and its forwarding function would then
// use its fallback. The lambdas capture nothing; what they remember goes into the shared log.
TInterface_Hooks Headless_Hooks() {
  TInterface_Hooks H;
  // Does nothing and leaves no trace in the log, so frequent pumping during long work does not
  // push useful entries out.
  H.Process_Messages = [] {};
  H.Show_Message_Box = [](const std::string& Title, const std::string& Text, int32_t Kind) {
    Record_Message("Show_Message_Box", Title, Text, Kind);
  };
  H.Show_Ok_Message = [](const std::string& Title, const std::string& Text) {
    Record_Message("Show_Ok_Message", Title, Text);
  };
  H.Show_Ok_Message_Wide = [](const std::string& Title, const std::string& Text) {
    Record_Message("Show_Ok_Message_Wide", Title, Text);
  };
  H.Ask_Yes_No = [](const std::string& Title, const std::string& Text) {
    return Record_Question("Ask_Yes_No", Title, Text);
  };
  H.Ask_Yes_No_Wide = [](const std::string& Title, const std::string& Text) {
    return Record_Question("Ask_Yes_No_Wide", Title, Text);
  };
  // The sector is dropped; only title and text are recorded.
  H.Ask_Yes_No_At_Sector = [](const std::string& Title, const std::string& Text, uint8_t) {
    return Record_Question("Ask_Yes_No_At_Sector", Title, Text);
  };
  // The hook receives the lines before the title, while the record stores the title first, so the
  // order is turned round here.
  H.Show_Data_File_Errors = [](const std::vector<std::string>& Errors, const std::string& Title) {
    Keep_Last(Headless_Interface_Log().Error_Lists, TRecorded_Error_List{Title, Errors});
  };

  // Progress requests are recorded in the order they arrive, so a test can check that opening,
  // updates and closing follow each other properly. They share the 200-entry Calls list with
  // redraws and reports, so many percentage updates can push out older calls.
  H.Progress_Open = [] { Record_Call("Progress_Open"); };
  H.Progress_Set_Message = [](const std::string& Text) { Record_Call("Progress_Set_Message " + Text); };
  H.Progress_Set_Progress = [](int32_t Percent) { Record_Call(Join("Progress_Set_Progress", {Percent})); };
  H.Progress_Close = [] { Record_Call("Progress_Close"); };

  H.Draw_Frame = [] { Record_Call("Draw_Frame"); };
  H.Draw_Galaxy_View = [] { Record_Call("Draw_Galaxy_View"); };
  H.Draw_System_View = [] { Record_Call("Draw_System_View"); };
  H.Redraw_Sector = [](uint8_t Sector) { Record_Call(Join("Redraw_Sector", {Sector})); };
  H.Refresh_Report_Panel = [] { Record_Call("Refresh_Report_Panel"); };
  H.Refresh_Sector_Objects = [] { Record_Call("Refresh_Sector_Objects"); };
  H.Open_Empire_Log = [] { Record_Call("Open_Empire_Log"); };
  H.Return_To_Start_Menu = [] { Record_Call("Return_To_Start_Menu"); };
  // Logged under the name of the forwarding function, Select_Object_Message, not under the hook's
  // own name. A test searching the calls must use that longer name.
  H.Select_Object = [](uint16_t Id) { Record_Call(Join("Select_Object_Message", {Id})); };
  // Headless there is no selection, so the list is emptied even if it came in with entries. The
  // query itself is not recorded.
  H.Get_Selected_Objects = [](std::vector<uint16_t>& Ids) { Ids.clear(); };
  H.Set_Host_Buttons = [] { Record_Call("Set_Host_Buttons"); };
  // The flag becomes a number: hiding the map logs "Set_Map_Hidden 1", showing it logs
  // "Set_Map_Hidden 0".
  H.Set_Map_Hidden = [](bool Hidden) { Record_Call(Join("Set_Map_Hidden", {Hidden})); };
  H.Set_Show_Player_Turn = [](bool Show) { Record_Call(Join("Set_Show_Player_Turn", {Show})); };
  H.Set_Show_Host_Prompt = [](bool Show) { Record_Call(Join("Set_Show_Host_Prompt", {Show})); };
  H.Setup_Corner_Buttons = [] { Record_Call("Setup_Corner_Buttons"); };
  // The four animations return at once and are not logged, unlike the redraw requests above.
  H.Animate_Turn = [](const std::vector<uint16_t>&, int32_t) {};
  H.Animate_Move = [](const std::vector<uint16_t>&, uint8_t, uint8_t, uint8_t) {};
  H.Animate_Warp = [](const std::vector<uint16_t>&, uint16_t) {};
  H.Animate_Mine_Explosion = [](uint8_t) {};

  // Drawing onto a canvas is ignored and not logged. The canvas pointer is never touched, so these
  // defaults work with a null canvas too.
  H.Draw_Colony_Marker = [](TCanvas*, int32_t, int32_t, uint16_t) {};
  H.Draw_Component_Picture = [](TCanvas*, int32_t, int32_t, bool, int32_t) {};
  H.Write_Picture_Text = [](TCanvas*, const std::string&, int32_t, int32_t, TPicture_Text_Anchor) {};
  H.Draw_Dialog_Frame = [](TCanvas*, int32_t, int32_t) {};
  H.Draw_Empire_Flag = [](TCanvas*, int32_t, int32_t, uint8_t, bool) {};
  H.Draw_Group_Number = [](TCanvas*, int32_t, int32_t, uint8_t, bool) {};
  // Gives the same 0 that the forwarding function returns when the hook is empty.
  H.Group_Colour = [](int32_t) { return uint32_t{0}; };
  H.Draw_Empire_Cell = [](TCanvas*, int32_t, int32_t, uint8_t, bool, int32_t, int32_t, int32_t) {};
  H.Draw_Level_Pips = [](TCanvas*, int32_t, int32_t, uint32_t, int32_t) {};
  H.Draw_Empire_Picture = [](TCanvas*, int32_t, int32_t, bool, uint8_t) {};
  H.Draw_Facility_Picture = [](TCanvas*, int32_t, int32_t, bool, int32_t) {};
  H.Draw_Group_Picture = [](TCanvas*, int32_t, int32_t, int32_t, int32_t, uint8_t, bool) {};
  H.Draw_Hull_Picture = [](TCanvas*, int32_t, int32_t, int32_t, bool, int32_t, int32_t) {};
  H.Draw_Planet_Picture = [](TCanvas*, int32_t, int32_t, int32_t, bool) {};
  // Without a font to measure with, the width is ignored and the whole text comes back as a copy.
  H.Fit_Text = [](TCanvas*, const std::string& Text, int32_t) { return Text; };
  H.Set_Medium_Font = [](TFont*) {};
  H.Set_Small_Font = [](TFont*) {};
  H.Set_Tiny_Font = [](TFont*) {};
  // A missing file raises Exception as a real load would, so callers' error handling runs headless
  // too. When the file exists nothing is read: its contents are not checked and the bitmap stays
  // as it was.
  H.Load_Picture = [](TBitmap*, const std::string& Path) {
    if (!File_Exists(Path)) throw Exception("Cannot open file \"" + Shown_Path(Path) + "\"");
  };
  H.Load_Empire_Bitmaps = [] { Record_Call("Load_Empire_Bitmaps"); };
  // There are no sheets headless, so callers must be ready for null.
  H.Get_Empire_Sheet = [](TEmpire_Sheet) -> TBitmap* { return nullptr; };
  // Stays false even after Cache_Picture or Cache_Picture_File was called for the same index and
  // group, because neither headless default keeps anything. A caller that loads whatever is not
  // cached will therefore ask for the load again each time.
  H.Is_Picture_Cached = [](int32_t, int32_t) { return false; };
  H.Cache_Picture = [](int32_t, int32_t, TBitmap*) {};
  // The existence check comes first, so a failed load raises Exception and leaves no log entry.
  H.Load_Empire_Picture = [](TEmpire_Sheet Sheet, uint8_t Player, int32_t Cell, const std::string& Path) {
    if (!File_Exists(Path)) throw Exception("Cannot open file \"" + Shown_Path(Path) + "\"");
    // The scoped enum needs the cast to become a number. Portraits is 1, so player 3 and cell 0
    // log "Load_Empire_Picture 1 3 0 " followed by the path. The path comes last, so blanks inside
    // it do not disturb the numbers before it.
    Record_Call(Join("Load_Empire_Picture", {static_cast<int32_t>(Sheet), Player, Cell}) + " " + Path);
  };
  H.Cache_Picture_File = [](int32_t Index, int32_t Group, const std::string& Path) {
    if (!File_Exists(Path)) throw Exception("Cannot open file \"" + Shown_Path(Path) + "\"");
    Record_Call(Join("Cache_Picture_File", {Index, Group}) + " " + Path);
  };

  // The result is the y below the last line drawn. Headless it is 0 whatever Top and the mode are,
  // so a measuring call yields no height. The three report defaults below do the same.
  H.Draw_Component_Report = [](TCanvas*, int32_t, int32_t, int32_t, int32_t, uint16_t, uint8_t, int32_t) {
    return 0;
  };
  H.Draw_Facility_Report = [](TCanvas*, int32_t, int32_t, int32_t, int32_t, uint16_t, int32_t) { return 0; };
  H.Draw_Vehicle_Size_Report = [](TCanvas*, int32_t, int32_t, int32_t, int32_t, uint16_t, int32_t) { return 0; };
  H.Draw_Intel_Project_Report = [](TCanvas*, int32_t, int32_t, int32_t, int32_t, uint16_t, int32_t) { return 0; };
  // The owner window is left out of the log; only the values that identify the report are
  // recorded.
  H.Show_Design_Report = [](TControl*, uint16_t Id, uint8_t Viewer) {
    Record_Call(Join("Show_Design_Report", {Id, Viewer}));
  };
  H.Show_Facility_Report = [](TControl*, int32_t Facility) { Record_Call(Join("Show_Facility_Report", {Facility})); };
  H.Show_Game_Ending = [](int32_t Kind) { Record_Call(Join("Show_Game_Ending", {Kind})); };
  H.Show_Race_Report = [](TControl*, uint8_t Race, uint8_t Viewer) {
    Record_Call(Join("Show_Race_Report", {Race, Viewer}));
  };
  H.Show_System_Report = [](TControl*, uint8_t System) { Record_Call(Join("Show_System_Report", {System})); };
  H.Show_Object_Report = [](TControl*, uint16_t Id, uint8_t Viewer) {
    Record_Call(Join("Show_Object_Report", {Id, Viewer}));
  };
  // A null object is logged as 0 instead of being dereferenced. Show_Object_Report filters null
  // out beforehand, but a direct call of the hook does not.
  H.Show_Space_Object_Report = [](TControl*, TSpace_Object* Object) {
    Record_Call(Join("Show_Space_Object_Report", {Object ? Object->Id : 0}));
  };
  // Only the object's Id is logged, with 0 for null; the combat piece itself is not recorded.
  H.Show_Combat_Piece_Report = [](TControl*, TCombat_Piece*, TSpace_Object* Object) {
    Record_Call(Join("Show_Combat_Piece_Report", {Object ? Object->Id : 0}));
  };
  H.Show_Tech_Area_Report = [](TControl*, int32_t Area, int32_t Level) {
    Record_Call(Join("Show_Tech_Area_Report", {Area, Level}));
  };
  H.Show_Treaty_Report = [](TControl*, int32_t Kind) { Record_Call(Join("Show_Treaty_Report", {Kind})); };
  // The pickers answer 0, meaning nothing was picked, and are not logged. Callers must treat 0 as
  // a cancelled choice, not as an id.
  H.Select_Treaty = [](TControl*) { return 0; };
  H.Select_System = [](TControl*, uint8_t, bool) { return 0; };
  H.Select_Seen_Planet = [](TControl*, uint8_t, uint8_t, bool) { return 0; };
  H.Select_Empire = [](TControl*, uint8_t, uint8_t, bool) { return 0; };
  H.Select_Known_Planet = [](TControl*, uint8_t, bool) { return 0; };
  H.Select_Own_Planet = [](TControl*, uint8_t, bool) { return 0; };
  // The caption becomes part of the logged name: caption "Gift" and Other 4 give
  // "Select_Message_Package Gift 4". The temporary string behind c_str() lives until the whole
  // statement ends, and Join copies it, so the pointer stays valid long enough. The Giving flag is
  // not recorded and the package is not changed.
  H.Select_Message_Package = [](TControl*, TMessage_Package&, const std::string& Caption, bool, uint8_t Other) {
    Record_Call(Join(("Select_Message_Package " + Caption).c_str(), {Other}));
  };
  H.Select_Message_Trade = [](TControl*, TMessage_Package&, TMessage_Package&, uint8_t Other, bool View_Only) {
    Record_Call(Join("Select_Message_Trade", {Other, View_Only ? 1 : 0}));
  };
  H.Show_Received_Package = [](TControl*, const TMessage_Package&) { Record_Call("Show_Received_Package"); };
  // Acts like a cancelled dialog: the request is logged, the name emptied and false returned, so
  // no old name can pass for a choice.
  H.Pick_Colony_Type = [](uint8_t Player, std::string& Name) {
    Record_Call(Join("Pick_Colony_Type", {Player}));
    Name.clear();
    return false;
  };
  // Only the request is logged; the model is left as it came, so its outcome is whatever it held
  // before.
  H.Show_Sign_In = [](TPlayer_Sign_In&) { Record_Call("Show_Sign_In"); };
  // Returns the page it was given, as if the player had closed the window without turning a page.
  H.Show_Scenario_Display = [](uint16_t Page) {
    Record_Call(Join("Show_Scenario_Display", {Page}));
    return Page;
  };

  H.Update_Turn_Music = [] {};
  H.Play_Background_Music_Now = [] {};
  H.Announce_Space_Combat = [] {};
  // No_Window tells the engine that no window fought this combat, so it has to resolve it by
  // itself. Returning Fought here would leave the combat unresolved.
  H.Offer_Combat_Type = [] { return TCombat_Window_Answer::No_Window; };
  H.Show_Tactical_Combat = [] { return TCombat_Window_Answer::No_Window; };
  H.Show_Strategic_Combat = [] { return TCombat_Window_Answer::No_Window; };
  H.Run_Ground_Combat_Window = [](TControl*, TPlanet_Combat&, bool, uint8_t, uint8_t) {
    return TCombat_Window_Answer::No_Window;
  };
  return H;
}

// The table is built on the first call, not at program start, so code that runs during static
// initialisation can already install or call hooks.
TInterface_Hooks& Hooks_Table() {
  static TInterface_Hooks Table = Headless_Hooks();
  return Table;
}

}  // namespace

// Hands out the table itself, not a copy: assigning to a member of the result installs that hook
// for the whole program.
TInterface_Hooks& Interface_Hooks() { return Hooks_Table(); }

// Overwrites the whole table, including hooks the interface installed. It must not be called from
// inside a running hook, because the forwarding functions call through a reference into this table
// and the assignment destroys the callable being run.
void Reset_Interface_Hooks() { Hooks_Table() = Headless_Hooks(); }

// Empties all four lists. The log outlives a reset of the hooks, so a test that counts entries
// should call this first.
void THeadless_Interface_Log::Clear() {
  Messages.clear();
  Questions.clear();
  Error_Lists.clear();
  Calls.clear();
}

// One log for the whole program, created on first use. It lies outside the hook table, so swapping
// hooks neither clears nor replaces it.
THeadless_Interface_Log& Headless_Interface_Log() {
  static THeadless_Interface_Log Log;
  return Log;
}

// Copies the current table but changes nothing in it; the caller assigns its own hooks afterwards,
// and those it leaves alone keep working as before.
TScoped_Interface_Hooks::TScoped_Interface_Hooks() : Saved(Interface_Hooks()) {}

// Puts back the full table, so any hook changed within the scope is undone, including changes by
// Reset_Interface_Hooks. Nested scopes must end in reverse order, as local variables do, or an
// outer table would be overwritten by an inner one. An early return or an exception restores it as
// well.
TScoped_Interface_Hooks::~TScoped_Interface_Hooks() { Interface_Hooks() = Saved; }

// --- forwarding ---------------------------------------------------------------
// An entry the interface left empty does the quiet thing.

void Process_Messages() {
  // The test matters because calling an empty std::function throws std::bad_function_call. The
  // reference avoids copying the callable on each call. No_Dialogs plays no part here, so an
  // installed pump also runs unattended.
  if (auto& Hook = Interface_Hooks().Process_Messages) Hook();
}

// Writes only in an unattended run, so callers can report a problem without checking No_Dialogs
// themselves.
void Note_Unattended(const std::string& Text) {
  if (!No_Dialogs) return;
  std::string Line = "orq: ";
  // Each line break character becomes a blank, which keeps one message on one output line. A CR LF
  // pair gives two blanks: "a\r\nb" comes out as "orq: a  b".
  for (const char C : Text) Line += C == '\r' || C == '\n' ? ' ' : C;
  std::cerr << Line << std::endl;
}

// Unattended, the title and text are joined as "Title: Text" and Kind is lost, so an error and a
// plain note look alike on standard error. The early return keeps the message from the hook, and
// so from the headless log.
void Show_Message_Box(const std::string& Title, const std::string& Text, int32_t Kind) {
  if (No_Dialogs) {
    Note_Unattended(Title + ": " + Text);
    return;
  }
  if (auto& Hook = Interface_Hooks().Show_Message_Box) Hook(Title, Text, Kind);
}

// Same order as Show_Message_Box: No_Dialogs decides before the table is looked at.
void Show_Ok_Message(const std::string& Title, const std::string& Text) {
  if (No_Dialogs) {
    Note_Unattended(Title + ": " + Text);
    return;
  }
  if (auto& Hook = Interface_Hooks().Show_Ok_Message) Hook(Title, Text);
}

void Show_Ok_Message_Wide(const std::string& Title, const std::string& Text) {
  if (No_Dialogs) {
    Note_Unattended(Title + ": " + Text);
    return;
  }
  if (auto& Hook = Interface_Hooks().Show_Ok_Message_Wide) Hook(Title, Text);
}

// Unattended, the answer is No and nothing is written, so a caller that wants a trace must use
// Note_Unattended itself. An empty hook also counts as No. Questions should be worded so that No
// is the harmless answer.
bool Ask_Yes_No(const std::string& Title, const std::string& Text) {
  if (No_Dialogs) return false;
  auto& Hook = Interface_Hooks().Ask_Yes_No;
  return Hook ? Hook(Title, Text) : false;
}

bool Ask_Yes_No_Wide(const std::string& Title, const std::string& Text) {
  if (No_Dialogs) return false;
  auto& Hook = Interface_Hooks().Ask_Yes_No_Wide;
  return Hook ? Hook(Title, Text) : false;
}

// The sector reaches an installed hook only; in an unattended run it is ignored along with the
// question.
bool Ask_Yes_No_At_Sector(const std::string& Title, const std::string& Text, uint8_t Sector) {
  if (No_Dialogs) return false;
  auto& Hook = Interface_Hooks().Ask_Yes_No_At_Sector;
  return Hook ? Hook(Title, Text, Sector) : false;
}

void Show_Data_File_Errors(const std::vector<std::string>& Errors, const std::string& Title) {
  // A modal window would wait for a click that an unattended run never
  // gives; the list goes to standard error instead.
  if (No_Dialogs) {
    std::cerr << Title << '\n';
    // Lines are written as they are, without the line-break replacement of Note_Unattended, so an
    // entry containing a break spreads over several output lines and only its first is indented.
    for (const std::string& Line : Errors) std::cerr << "  " << Line << '\n';
    std::cerr << std::flush;
    return;
  }
  if (auto& Hook = Interface_Hooks().Show_Data_File_Errors) Hook(Errors, Title);
}

// The progress functions do not look at No_Dialogs: an unattended run still calls whatever hooks
// are installed, and with the headless defaults they end up in the log.
void Progress_Open() {
  if (auto& Hook = Interface_Hooks().Progress_Open) Hook();
}
void Progress_Set_Message(const std::string& Text) {
  if (auto& Hook = Interface_Hooks().Progress_Set_Message) Hook(Text);
}
// The percentage is passed on unchecked; keeping it in a sensible range is up to the caller and
// the hook.
void Progress_Set_Progress(int32_t Percent) {
  if (auto& Hook = Interface_Hooks().Progress_Set_Progress) Hook(Percent);
}
void Progress_Close() {
  if (auto& Hook = Interface_Hooks().Progress_Close) Hook();
}

namespace Main_Window {
void Draw_Frame() {
  if (auto& Hook = Interface_Hooks().Draw_Frame) Hook();
}
void Draw_Galaxy_View() {
  if (auto& Hook = Interface_Hooks().Draw_Galaxy_View) Hook();
}
void Draw_System_View() {
  if (auto& Hook = Interface_Hooks().Draw_System_View) Hook();
}
void Redraw_Sector(uint8_t Sector) {
  if (auto& Hook = Interface_Hooks().Redraw_Sector) Hook(Sector);
}
void Refresh_Report_Panel() {
  if (auto& Hook = Interface_Hooks().Refresh_Report_Panel) Hook();
}
void Refresh_Sector_Objects() {
  if (auto& Hook = Interface_Hooks().Refresh_Sector_Objects) Hook();
}
void Open_Empire_Log() {
  if (auto& Hook = Interface_Hooks().Open_Empire_Log) Hook();
}
void Return_To_Start_Menu() {
  if (auto& Hook = Interface_Hooks().Return_To_Start_Menu) Hook();
}
// Forwards to the hook named Select_Object; the two names differ, which matters when installing a
// replacement.
void Select_Object_Message(uint16_t Object_Id) {
  if (auto& Hook = Interface_Hooks().Select_Object) Hook(Object_Id);
}
// Starts from an empty list that the hook fills by reference, so an empty hook yields no selection
// rather than an error.
std::vector<uint16_t> Selected_Objects() {
  std::vector<uint16_t> Ids;
  if (auto& Hook = Interface_Hooks().Get_Selected_Objects) Hook(Ids);
  return Ids;
}
void Set_Host_Buttons() {
  if (auto& Hook = Interface_Hooks().Set_Host_Buttons) Hook();
}
void Set_Map_Hidden(bool Hidden) {
  if (auto& Hook = Interface_Hooks().Set_Map_Hidden) Hook(Hidden);
}
void Set_Show_Player_Turn(bool Show) {
  if (auto& Hook = Interface_Hooks().Set_Show_Player_Turn) Hook(Show);
}
void Set_Show_Host_Prompt(bool Show) {
  if (auto& Hook = Interface_Hooks().Set_Show_Host_Prompt) Hook(Show);
}
void Setup_Corner_Buttons() {
  if (auto& Hook = Interface_Hooks().Setup_Corner_Buttons) Hook();
}
void Animate_Turn(const std::vector<uint16_t>& Object_Ids, int32_t Heading) {
  if (auto& Hook = Interface_Hooks().Animate_Turn) Hook(Object_Ids, Heading);
}
void Animate_Move(const std::vector<uint16_t>& Object_Ids, uint8_t System, uint8_t From_Sector, uint8_t To_Sector) {
  if (auto& Hook = Interface_Hooks().Animate_Move) Hook(Object_Ids, System, From_Sector, To_Sector);
}
void Animate_Warp(const std::vector<uint16_t>& Object_Ids, uint16_t Warp_Point_Id) {
  if (auto& Hook = Interface_Hooks().Animate_Warp) Hook(Object_Ids, Warp_Point_Id);
}
void Animate_Mine_Explosion(uint8_t Sector) {
  if (auto& Hook = Interface_Hooks().Animate_Mine_Explosion) Hook(Sector);
}
}  // namespace Main_Window

void Draw_Colony_Marker(TCanvas* Canvas, int32_t X, int32_t Y, uint16_t Planet_Id) {
  if (auto& Hook = Interface_Hooks().Draw_Colony_Marker) Hook(Canvas, X, Y, Planet_Id);
}
void Write_Picture_Text(TCanvas* Canvas, const std::string& Text, int32_t X, int32_t Y, TPicture_Text_Anchor Anchor) {
  if (auto& Hook = Interface_Hooks().Write_Picture_Text) Hook(Canvas, Text, X, Y, Anchor);
}

void Draw_Component_Picture(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, int32_t Picture) {
  if (auto& Hook = Interface_Hooks().Draw_Component_Picture) Hook(Canvas, X, Y, Transparent, Picture);
}
void Draw_Dialog_Frame(TCanvas* Canvas, int32_t Width, int32_t Height) {
  if (auto& Hook = Interface_Hooks().Draw_Dialog_Frame) Hook(Canvas, Width, Height);
}
void Draw_Empire_Flag(TCanvas* Canvas, int32_t X, int32_t Y, uint8_t Player, bool Large) {
  if (auto& Hook = Interface_Hooks().Draw_Empire_Flag) Hook(Canvas, X, Y, Player, Large);
}
void Draw_Group_Number(TCanvas* Canvas, int32_t X, int32_t Y, uint8_t N, bool Large) {
  if (auto& Hook = Interface_Hooks().Draw_Group_Number) Hook(Canvas, X, Y, N, Large);
}
// With an empty hook the colour is 0, which a caller cannot tell apart from a real colour of value
// 0.
uint32_t Group_Colour(int32_t N) {
  auto& Hook = Interface_Hooks().Group_Colour;
  return Hook ? Hook(N) : 0;
}
void Draw_Empire_Cell(TCanvas* Canvas, int32_t X, int32_t Y, uint8_t Player, bool Transparent, int32_t Cell,
                      int32_t Angle, int32_t Count) {
  if (auto& Hook = Interface_Hooks().Draw_Empire_Cell) Hook(Canvas, X, Y, Player, Transparent, Cell, Angle, Count);
}
void Draw_Level_Pips(TCanvas* Canvas, int32_t Right_X, int32_t Y, uint32_t Colour, int32_t Value) {
  if (auto& Hook = Interface_Hooks().Draw_Level_Pips) Hook(Canvas, Right_X, Y, Colour, Value);
}
void Draw_Empire_Picture(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, uint8_t Player) {
  if (auto& Hook = Interface_Hooks().Draw_Empire_Picture) Hook(Canvas, X, Y, Transparent, Player);
}
void Draw_Facility_Picture(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, int32_t Picture) {
  if (auto& Hook = Interface_Hooks().Draw_Facility_Picture) Hook(Canvas, X, Y, Transparent, Picture);
}
// Passes the argument named Unused on unchanged, so the hook's parameter order stays matched with
// the callers'.
void Draw_Group_Picture(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Kind, int32_t Unused, uint8_t Player,
                        bool Transparent) {
  if (auto& Hook = Interface_Hooks().Draw_Group_Picture) Hook(Canvas, Left, Top, Kind, Unused, Player, Transparent);
}
void Draw_Hull_Picture(TCanvas* Canvas, int32_t X, int32_t Y, int32_t Frame, bool Transparent, int32_t Column,
                       int32_t Row) {
  if (auto& Hook = Interface_Hooks().Draw_Hull_Picture) Hook(Canvas, X, Y, Frame, Transparent, Column, Row);
}
// Picture comes before X and Y here, while the component and facility pictures take it last. All
// three are int32_t, so swapped arguments would compile without complaint.
void Draw_Planet_Picture(TCanvas* Canvas, int32_t Picture, int32_t X, int32_t Y, bool Transparent) {
  if (auto& Hook = Interface_Hooks().Draw_Planet_Picture) Hook(Canvas, Picture, X, Y, Transparent);
}
// With no hook the full text is returned, so the result may be wider than Width.
std::string Fit_Text(TCanvas* Canvas, const std::string& Text, int32_t Width) {
  auto& Hook = Interface_Hooks().Fit_Text;
  return Hook ? Hook(Canvas, Text, Width) : Text;
}
void Set_Medium_Font(TFont* Font) {
  if (auto& Hook = Interface_Hooks().Set_Medium_Font) Hook(Font);
}
void Set_Small_Font(TFont* Font) {
  if (auto& Hook = Interface_Hooks().Set_Small_Font) Hook(Font);
}
void Set_Tiny_Font(TFont* Font) {
  if (auto& Hook = Interface_Hooks().Set_Tiny_Font) Hook(Font);
}
// An Exception from the hook passes through to the caller. With an empty hook nothing is raised
// and Picture keeps its contents, so a normal return does not by itself prove that a picture was
// loaded.
void Load_Picture(TBitmap* Picture, const std::string& Path) {
  if (auto& Hook = Interface_Hooks().Load_Picture) Hook(Picture, Path);
}
void Load_Empire_Bitmaps() {
  if (auto& Hook = Interface_Hooks().Load_Empire_Bitmaps) Hook();
}
// Null when the hook is empty or has no sheet to give, so the result needs a check before use.
TBitmap* Get_Empire_Sheet(TEmpire_Sheet Sheet) {
  auto& Hook = Interface_Hooks().Get_Empire_Sheet;
  return Hook ? Hook(Sheet) : nullptr;
}
// False with an empty hook, which sends callers down the loading path instead of making them rely
// on a picture that is not there.
bool Is_Picture_Cached(int32_t Index, int32_t Group) {
  auto& Hook = Interface_Hooks().Is_Picture_Cached;
  return Hook ? Hook(Index, Group) : false;
}
void Cache_Picture(int32_t Index, int32_t Group, TBitmap* Picture) {
  if (auto& Hook = Interface_Hooks().Cache_Picture) Hook(Index, Group, Picture);
}
void Load_Empire_Picture(TEmpire_Sheet Sheet, uint8_t Player, int32_t Cell, const std::string& Path) {
  if (auto& Hook = Interface_Hooks().Load_Empire_Picture) Hook(Sheet, Player, Cell, Path);
}
void Cache_Picture_File(int32_t Index, int32_t Group, const std::string& Path) {
  if (auto& Hook = Interface_Hooks().Cache_Picture_File) Hook(Index, Group, Path);
}

// Callers that stack reports use the result as the next y. The 0 given for an empty hook is not
// relative to Top, so it can lie above the rectangle.
int32_t Draw_Component_Report(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                              uint16_t Component, uint8_t Mount, int32_t Mode) {
  auto& Hook = Interface_Hooks().Draw_Component_Report;
  return Hook ? Hook(Canvas, Left, Top, Right, Bottom, Component, Mount, Mode) : 0;
}
int32_t Draw_Facility_Report(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                             uint16_t Facility, int32_t Mode) {
  auto& Hook = Interface_Hooks().Draw_Facility_Report;
  return Hook ? Hook(Canvas, Left, Top, Right, Bottom, Facility, Mode) : 0;
}
int32_t Draw_Vehicle_Size_Report(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                                 uint16_t Vehicle_Size, int32_t Mode) {
  auto& Hook = Interface_Hooks().Draw_Vehicle_Size_Report;
  return Hook ? Hook(Canvas, Left, Top, Right, Bottom, Vehicle_Size, Mode) : 0;
}
int32_t Draw_Intel_Project_Report(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                                  uint16_t Project, int32_t Mode) {
  auto& Hook = Interface_Hooks().Draw_Intel_Project_Report;
  return Hook ? Hook(Canvas, Left, Top, Right, Bottom, Project, Mode) : 0;
}

void Show_Design_Report(TControl* Owner, uint16_t Design_Id, uint8_t Viewing_Player) {
  if (auto& Hook = Interface_Hooks().Show_Design_Report) Hook(Owner, Design_Id, Viewing_Player);
}
void Show_Facility_Report(TControl* Owner, int32_t Facility) {
  if (auto& Hook = Interface_Hooks().Show_Facility_Report) Hook(Owner, Facility);
}
void Show_Game_Ending(int32_t Kind) {
  if (auto& Hook = Interface_Hooks().Show_Game_Ending) Hook(Kind);
}
void Show_Race_Report(TControl* Owner, uint8_t Race, uint8_t Viewing_Player) {
  if (auto& Hook = Interface_Hooks().Show_Race_Report) Hook(Owner, Race, Viewing_Player);
}
void Show_System_Report(TControl* Owner, uint8_t System) {
  if (auto& Hook = Interface_Hooks().Show_System_Report) Hook(Owner, System);
}
// This overload names the object by id and leaves finding it to the hook; the one below takes the
// object itself and goes to a different hook. Replacing one hook does not affect the other.
void Show_Object_Report(TControl* Owner, uint16_t Object_Id, uint8_t Viewing_Player) {
  if (auto& Hook = Interface_Hooks().Show_Object_Report) Hook(Owner, Object_Id, Viewing_Player);
}
void Show_Object_Report(TControl* Owner, TSpace_Object* Object) {
  // Returns before the table is consulted, so a null object is not logged headless either.
  if (!Object) return;
  if (auto& Hook = Interface_Hooks().Show_Space_Object_Report) Hook(Owner, Object);
}
// No null check is made here, unlike in the object overload above: both pointers reach the hook as
// given, and a replacement hook must cope with null if callers may pass it.
void Show_Combat_Piece_Report(TControl* Owner, TCombat_Piece* Piece, TSpace_Object* Object) {
  if (auto& Hook = Interface_Hooks().Show_Combat_Piece_Report) Hook(Owner, Piece, Object);
}
void Show_Tech_Area_Report(TControl* Owner, int32_t Tech_Area, int32_t Level) {
  if (auto& Hook = Interface_Hooks().Show_Tech_Area_Report) Hook(Owner, Tech_Area, Level);
}
void Show_Treaty_Report(TControl* Owner, int32_t Treaty_Kind) {
  if (auto& Hook = Interface_Hooks().Show_Treaty_Report) Hook(Owner, Treaty_Kind);
}
// The name is emptied before the hook is looked at, so a caller reusing a string does not find an
// old choice in it when the hook is empty. Only a true result means that the name was chosen.
bool Pick_Colony_Type(uint8_t Player, std::string& Colony_Type_Name) {
  Colony_Type_Name.clear();
  auto& Hook = Interface_Hooks().Pick_Colony_Type;
  return Hook ? Hook(Player, Colony_Type_Name) : false;
}

void Show_Sign_In(TPlayer_Sign_In& Sign_In) {
  if (auto& Hook = Interface_Hooks().Show_Sign_In) Hook(Sign_In);
}

// With an empty hook the page comes back unchanged, so callers can store the result without a
// special case.
uint16_t Show_Scenario_Display(uint16_t Page) {
  auto& Hook = Interface_Hooks().Show_Scenario_Display;
  return Hook ? Hook(Page) : Page;
}

void Update_Turn_Music() {
  if (auto& Hook = Interface_Hooks().Update_Turn_Music) Hook();
}
void Play_Background_Music_Now() {
  if (auto& Hook = Interface_Hooks().Play_Background_Music_Now) Hook();
}

namespace Combat_Windows {
void Announce_Space_Combat() {
  if (auto& Hook = Interface_Hooks().Announce_Space_Combat) Hook();
}
// No_Window is also the answer for an empty hook, so a partly filled table still lets the engine
// settle the combat itself. The other combat window functions with an answer share this rule.
TCombat_Window_Answer Offer_Combat_Type() {
  auto& Hook = Interface_Hooks().Offer_Combat_Type;
  return Hook ? Hook() : TCombat_Window_Answer::No_Window;
}
TCombat_Window_Answer Show_Tactical_Combat() {
  auto& Hook = Interface_Hooks().Show_Tactical_Combat;
  return Hook ? Hook() : TCombat_Window_Answer::No_Window;
}
TCombat_Window_Answer Show_Strategic_Combat() {
  auto& Hook = Interface_Hooks().Show_Strategic_Combat;
  return Hook ? Hook() : TCombat_Window_Answer::No_Window;
}
// Combat is passed by reference, so a hook that fights it works on the caller's own object. It
// must be fought to its end before Fought is returned, since the caller has only that answer to go
// by.
TCombat_Window_Answer Run_Ground_Combat_Window(TControl* Owner, TPlanet_Combat& Combat, bool Announce,
                                               uint8_t Attacker, uint8_t Defender) {
  auto& Hook = Interface_Hooks().Run_Ground_Combat_Window;
  return Hook ? Hook(Owner, Combat, Announce, Attacker, Defender) : TCombat_Window_Answer::No_Window;
}
}  // namespace Combat_Windows

// The pickers share one result rule: 0 for nothing picked, which an empty hook also gives.
int32_t Select_Treaty(TControl* Owner) {
  const auto& Hook = Interface_Hooks().Select_Treaty;
  return Hook ? Hook(Owner) : 0;
}
int32_t Select_System(TControl* Owner, uint8_t Player, bool Any) {
  const auto& Hook = Interface_Hooks().Select_System;
  return Hook ? Hook(Owner, Player, Any) : 0;
}
int32_t Select_Seen_Planet(TControl* Owner, uint8_t Viewer, uint8_t Planet_Owner, bool Any) {
  const auto& Hook = Interface_Hooks().Select_Seen_Planet;
  return Hook ? Hook(Owner, Viewer, Planet_Owner, Any) : 0;
}
// Player and Excluded are both uint8_t, so exchanging them would compile but ask a different
// question.
int32_t Select_Empire(TControl* Owner, uint8_t Player, uint8_t Excluded, bool Any) {
  const auto& Hook = Interface_Hooks().Select_Empire;
  return Hook ? Hook(Owner, Player, Excluded, Any) : 0;
}
int32_t Select_Known_Planet(TControl* Owner, uint8_t Player, bool Any) {
  const auto& Hook = Interface_Hooks().Select_Known_Planet;
  return Hook ? Hook(Owner, Player, Any) : 0;
}
int32_t Select_Own_Planet(TControl* Owner, uint8_t Player, bool Any) {
  const auto& Hook = Interface_Hooks().Select_Own_Planet;
  return Hook ? Hook(Owner, Player, Any) : 0;
}
// The hook edits the caller's package in place and nothing is returned, so a caller cannot tell
// from here whether anything changed. An empty hook leaves the package as it was.
void Select_Message_Package(TControl* Owner, TMessage_Package& Package, const std::string& Caption, bool Giving,
                            uint8_t Other) {
  if (const auto& Hook = Interface_Hooks().Select_Message_Package) Hook(Owner, Package, Caption, Giving, Other);
}
// The requested side comes before the offered one. Both have the same type, so a swap would go
// unnoticed by the compiler and reverse the trade.
void Select_Message_Trade(TControl* Owner, TMessage_Package& Requested, TMessage_Package& Offered, uint8_t Other,
                          bool View_Only) {
  if (const auto& Hook = Interface_Hooks().Select_Message_Trade) Hook(Owner, Requested, Offered, Other, View_Only);
}
void Show_Received_Package(TControl* Owner, const TMessage_Package& Package) {
  if (const auto& Hook = Interface_Hooks().Show_Received_Package) Hook(Owner, Package);
}
