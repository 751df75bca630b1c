/*
 * Lists the log entries of the current player that are unread or were read on the current game
 * date, and shows the selected one in a form that depends on its kind. Item ids are positions in
 * the empire's log, so Entry turns an id straight into its entry. Choosing a tab refills the list;
 * drawing an entry then settles the layout, picture, map and button states. The chosen tab, entry
 * and scroll row are kept in the empire's options, from which the constructor restores them.
 */
#include "reports/DlgLog.h"

#include <memory>

#include "ai/AIPoliticsScripts.h"
#include "ai/Ministers.h"
#include "dialogs/DlgIntelligence.h"
#include "dialogs/DlgSendMessage.h"
#include "dialogs/DlgConstructionQueues.h"
#include "dialogs/DlgDesigns.h"
#include "dialogs/DlgEmpireOptions.h"
#include "dialogs/DlgResearch.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireOptions.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "galaxy/SystemList.h"
#include "interface/CombatReplay.h"
#include "interface/DialogPainting.h"
#include "interface/GalaxyMap.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqList.h"
#include "platform/Files.h"
#include "reports/DlgPolitics.h"
#include "reports/ReportDrawing.h"

namespace {
constexpr int32_t Log_Map_Width = 272;
constexpr int32_t Log_Map_Height = 190;
constexpr int32_t Tab_Count = 8;
const char* const Tab_Captions[Tab_Count] = {"All",    "Construction", "Research", "Intelligence",
                                             "Events", "Politics",     "Combat",   "Misc"};

// Null when the current player has no empire; callers test for it.
TEmpire* Player_Empire() { return Empires().Get(Current_Player); }

// A read date of 0 means unread. Entries read earlier on the same game date stay listed, so the
// log can be reopened within the turn without losing them.
bool Listable(const TLog_Entry& Entry) { return Entry.Read_Date == 0 || Entry.Read_Date == Game_Date; }

// When true, diplomatic messages are no longer given the memo in Draw_Detail. Missing settings
// count as false.
bool Use_Old_Message_Display() { return Game_Settings && Game_Settings->Use_Old_Log_Political_Message_Display; }
}  // namespace

TDlg_Log::TDlg_Log(QWidget* Owner) : TDlg_Base_Tab_List_Detail(Owner) {
  Set_Title("Log");
  // Indexed by tab from 1, with slot 0 unused: an entry of group 1 marks tab 2.
  bool Present[Tab_Count + 1] = {};
  TEmpire* Empire = Player_Empire();
  if (Empire) {
    TEmpire_Log_Entry_List& Log = *Empire->Log;
    for (int32_t P = 1; P <= Log.Get_Count(); ++P) {
      const TLog_Entry& E = *Log.Get_Entry(P);
      if (Listable(E) && E.Group >= 1 && E.Group <= Tab_Count - 1) Present[E.Group + 1] = true;
    }
    Log.Mark_All_Read();
  }
  // A tab without a listable entry is disabled, except "All", which stays available even for an
  // empty log.
  for (int32_t Tab = 1; Tab <= Tab_Count; ++Tab)
    Set_Button(Tab, Tab, Tab_Captions[Tab - 1], Tab != All_Tab && !Present[Tab], true, false, Tab == All_Tab);
  Set_Button(Send_Reply_Row, Send_Reply_Id, "Send Reply", true, false, false, false);
  Set_Button(Combat_Replay_Row, Combat_Replay_Id, "Combat Replay", true, false, false, false);
  Set_Button(Queues_Row, Queues_Id, "Constr. Queues", false, false, false, false);
  Set_Button(Goto_Row, Goto_Id, "Goto", false, false, false, false);

  Item_List->resize(Item_List->width(), 207);
  Mini_Map = new TOrqPaintBox(this);
  Mini_Map->setGeometry(17, 272, Log_Map_Width, Log_Map_Height);
  Mini_Map->OnPaint = [this](QObject*) { Draw_Mini_Map(); };

  int32_t Tab = Empire ? Empire->Options->Dialog_State[Dialog_State_Log_Page] : All_Tab;
  // The stored tab may have nothing to show this turn: a stored 7 (Combat) without any combat
  // falls back to "All".
  if (Tab < 1 || Tab > Tab_Count || Get_Button_Disabled(Tab)) Tab = All_Tab;
  // The tab is selected before Button_Clicked runs, because Fill_Items filters by the selected tab
  // and not by the id passed in. The call also stores the tab, so a fallback replaces the old
  // value.
  Set_Selected_Tab(Tab);
  Button_Clicked(Tab);
  // Restored only after the list is filled. The first value is the entry's log position, 0 for
  // none, and the second the top row of the list.
  if (Empire && Empire->Options->Dialog_State[Dialog_State_Log_Work_1] > 0)
    Select_Item(Empire->Options->Dialog_State[Dialog_State_Log_Work_1],
                Empire->Options->Dialog_State[Dialog_State_Log_Work_2]);
}

TDlg_Log::~TDlg_Log() = default;

// Returns a pointer into the empire's log, which the dialog does not own, or null for a position
// outside 1 to the count. Callers rely on this to treat "nothing selected", id 0, like a missing
// entry.
TLog_Entry* TDlg_Log::Entry(int32_t Position) const {
  const TEmpire* Empire = Player_Empire();
  if (Empire == nullptr || Position < 1 || Position > Empire->Log->Get_Count()) return nullptr;
  return Empire->Log->Get_Entry(Position);
}

void TDlg_Log::Fill_Items() {
  Item_Ids.Clear();
  const TEmpire* Empire = Player_Empire();
  if (Empire == nullptr) return;
  const int32_t Tab = Get_Selected_Tab();
  const TEmpire_Log_Entry_List& Log = *Empire->Log;
  for (int32_t P = 1; P <= Log.Get_Count(); ++P) {
    const TLog_Entry& E = *Log.Get_Entry(P);
    // Log positions are stored rather than row numbers, so an id means the same entry on every
    // tab.
    if (Listable(E) && (Tab == All_Tab || Tab == E.Group + 1)) Item_Ids.Add(static_cast<uint16_t>(P));
  }
}

void TDlg_Log::Get_Item_Name(int32_t Id, std::string& Text) {
  if (const TLog_Entry* E = Entry(Id)) Text = E->Title;
}

void TDlg_Log::Refresh_List() {
  Refresh_Items();
  // With nothing listed there is nothing to answer or replay.
  if (Get_Current_Item() == 0) {
    Set_Button_Disabled(Send_Reply_Row, true);
    Set_Button_Disabled(Combat_Replay_Row, true);
    Paint_Buttons();
  }
}

// Whenever this stops early or fails, Picture is left as it was.
void TDlg_Log::Load_Picture(const TLog_Entry& E) {
  std::string Name;
  E.Get_Picture_Name(Name);
  if (Name.empty() || Path_Settings == nullptr) return;
  // The path is resolved in a copy, so the error message can still show the name the entry gave.
  std::string Path = Name;
  // A picture that is not there keeps the one shown last, silently.
  if (!Path_Settings->Resolve_File(Path) || !File_Exists(Path)) return;
  try {
    // Loaded into a temporary first: if loading throws, Picture has not been touched.
    TBitmap Loaded;
    Path_Settings->Load_Graphic(&Loaded, Path);
    Picture.Assign(Loaded);
  } catch (const std::exception&) {
    Show_Message("Unable to load \"" + Name + "\".", Message_Kind_Error);
  }
}

// The picture's height also serves as its width when the title is placed beside it. A height of
// 128 puts the title at Left + 138, the date at Top + 138 and the text at Top + 158. With_Text is
// false when the memo shows the text instead.
void TDlg_Log::Draw_Plain(TCanvas& C, const TLog_Entry& E, const TRect& Rect, bool With_Text) {
  const int32_t Picture_Height = Picture.Empty() ? 0 : Picture.Height();
  if (!Picture.Empty()) C.Draw(Rect.Left, Rect.Top, Picture);
  C.Brush.Style = TBrush_Style::Clear;
  Set_Button_Font(C.Font);
  const int32_t Title_Left = Rect.Left + Picture_Height + 10;
  Draw_Wrapped_Text(C, E.Title, TRect{Title_Left, Rect.Top, Rect.Right - 2, Rect.Top + std::max(Picture_Height, 20)});
  const int32_t Y = Rect.Top + Picture_Height + 10;
  Set_Medium_Font(C.Font);
  C.Font.Colour = Report_Colours::Label;
  C.Text_Out(Rect.Left + 4, Y, "Date:");
  C.Font.Colour = Colours::White;
  C.Text_Out(Rect.Left + 40, Y, Tenths_Text(E.Date));
  if (With_Text)
    Draw_Wrapped_Text(C, E.Text, Bounds(Rect.Left + 4, Rect.Top + Picture_Height + 30, Rect.Width() - 8, 300));
}

// Draws just the part above the forces list, including that list's column headings; the rows come
// from Draw_Sub_Item.
void TDlg_Log::Draw_Combat(TCanvas& C, const TLog_Entry& E, const TRect& Rect) {
  const int32_t Picture_Height = Picture.Empty() ? 0 : Picture.Height();
  if (!Picture.Empty()) C.Draw(Rect.Left, Rect.Top, Picture);
  C.Brush.Style = TBrush_Style::Clear;
  Set_Button_Font(C.Font);
  const int32_t Title_Left = Rect.Left + 132;
  Draw_Wrapped_Text(C, "Combat in " + System_List().Get_System_Name(E.System),
                    Bounds(Title_Left, Rect.Top, Rect.Width() - Title_Left - 4, 55));
  const int32_t Y = Rect.Top + Picture_Height + 10;
  Set_Medium_Font(C.Font);
  C.Font.Colour = Report_Colours::Label;
  C.Text_Out(Rect.Left + 4, Y, "Date:");
  C.Text_Out(Rect.Left + 132, Y, "Coord:");
  C.Text_Out(Rect.Left + 4, Y + 32, "Combat Forces");
  // 200 is the x at which Draw_Sub_Item writes the damage, so the two must change together.
  C.Text_Out(200, Y + 32, "Damage");
  C.Font.Colour = Colours::White;
  C.Text_Out(Rect.Left + 40, Y, Tenths_Text(E.Date));
  C.Text_Out(Rect.Left + 180, Y, Sector_Position_Text(E.Sector));
}

// Builds two parallel lists with one entry per row: an empire row with piece 0, then a row for
// each of its ships. Player 2 with two ships and player 5 with one give players 2, 2, 2, 5, 5 and
// pieces 0, 1, 2, 0, 1. Without a combat report the lists stay empty.
void TDlg_Log::Fill_Combat_Forces(const TLog_Entry& E) {
  Sub_Ids.Clear();
  Forces_Players.Clear();
  Forces_Pieces.Clear();
  // Borrowed from the log and kept so that later row drawing can find the report; it is valid only
  // while the entry exists.
  Forces_Entry = &E;
  if (const TCombat_Message_Values* Report = E.Get_Combat_Report()) {
    for (int32_t P = 1; P <= Max_Empires; ++P) {
      if (!Report->Get_Took_Part(static_cast<uint8_t>(P))) continue;
      Forces_Players.Add(static_cast<uint8_t>(P));
      Forces_Pieces.Add(0);
      const int32_t Pieces = static_cast<int32_t>(Report->Ship_Names[static_cast<size_t>(P)].size());
      for (int32_t N = 1; N <= Pieces; ++N) {
        Forces_Players.Add(static_cast<uint8_t>(P));
        Forces_Pieces.Add(static_cast<uint16_t>(N));
      }
    }
  }
  // Sub ids are plain row numbers from 1, which Draw_Sub_Item uses to index both lists.
  for (int32_t Row = 1; Row <= Forces_Players.Count(); ++Row) Sub_Ids.Add(static_cast<uint16_t>(Row));
  Sub_List->Set_Count_Reset(Sub_Ids.Count());
}

// Empire rows, rows out of range and a missing report give an empty text.
std::string TDlg_Log::Forces_Status(int32_t Row) const {
  if (Forces_Entry == nullptr || Row < 1 || Row > Forces_Players.Count() || Forces_Pieces.Get(Row) == 0) return "";
  const TCombat_Message_Values* Report = Forces_Entry->Get_Combat_Report();
  if (Report == nullptr) return "";
  const auto Player = static_cast<size_t>(Forces_Players.Get(Row));
  const std::string& Name = Report->Ship_Names[Player][Forces_Pieces.Get(Row) - 1U];
  const std::vector<std::string>& Left = Report->Survivor_Names[Player];
  // A ship is matched to the survivors by name within its player, and its damage stands at the
  // same place in the parallel list. That list counts from 1, so index 2 here reads value 3. A
  // ship not found among them is either captured or destroyed.
  for (size_t I = 0; I < Left.size(); ++I)
    if (Left[I] == Name && static_cast<int32_t>(I) < Report->Survivor_Damage[Player].Count())
      return std::to_string(Report->Survivor_Damage[Player].Get(static_cast<int32_t>(I) + 1)) + "%";
  return Report->Is_Captured(static_cast<uint8_t>(Player), Name) ? "Taken" : "Dead";
}

void TDlg_Log::Draw_Sub_Item(TBitmap& Bitmap, int32_t Sub_Id, const TRect&) {
  if (Forces_Entry == nullptr || Sub_Id < 1 || Sub_Id > Forces_Players.Count()) return;
  const TCombat_Message_Values* Report = Forces_Entry->Get_Combat_Report();
  if (Report == nullptr) return;
  TCanvas& C = Bitmap.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  const uint8_t Player = Forces_Players.Get(Sub_Id);
  const uint16_t Piece = Forces_Pieces.Get(Sub_Id);
  if (Piece == 0) {
    Draw_Empire_Flag(&C, 4, 0, Player, true);
    const TEmpire* Empire = Empires().Get(Player);
    C.Text_Out(34, 0, Empire ? Empire->Get_Name() : "");
    return;
  }
  std::string Name = Report->Ship_Names[Player][Piece - 1U];
  const std::vector<std::string>& Codes = Report->Hull_Codes[Player];
  // The hull codes may be fewer than the names, so the size is tested before the code is read.
  if (Piece <= Codes.size() && !Codes[Piece - 1U].empty()) Name += " (" + Codes[Piece - 1U] + ")";
  // 188 is the room between the name at 12 and the damage at 200; longer names are shortened to
  // fit.
  C.Text_Out(12, 0, Fit_Text(C, Name, 188));
  C.Text_Out(200, 0, Forces_Status(Sub_Id));
}

// Chooses among four forms: a message with its text in the memo, a combat with its forces list, an
// entry that draws its own report, or plain picture and text. The order of the tests matters, as a
// message shown in the memo is never treated as a combat.
void TDlg_Log::Draw_Detail(TBitmap& Bitmap, int32_t Id, bool& Copy, const TRect& Rect) {
  TLog_Entry* E = Entry(Id);
  if (E == nullptr) return;
  const bool Memo_Entry = E->Is_Message_Entry() && !Use_Old_Message_Display();
  const bool Combat = !Memo_Entry && E->Is_Combat_Entry();
  // The sub list changes the detail box's size: the box is drawn again at
  // the new size, and this pass stops.
  if (Sub_List->isVisible() != Combat && !Laying_Out) {
    // The rows are filled before the list appears, so it does not open with those of an earlier
    // combat.
    if (Combat) Fill_Combat_Forces(*E);
    // Showing or hiding the list can lead back into this method. The flag lets that inner pass
    // draw instead of changing the layout again, which matters because isVisible stays false while
    // the dialog itself is not yet shown.
    Laying_Out = true;
    Show_Sub_List(Combat);
    Laying_Out = false;
    // Nothing was drawn in this pass's bitmap, so it must not be copied over the result of the
    // inner pass.
    Copy = false;
    return;
  }
  TCanvas& C = Bitmap.Canvas();
  const bool New_Entry = Id != Last_Drawn;
  // The picture is read once per entry shown, not at every paint.
  if ((Memo_Entry || Combat || !E->Is_Drawn_Entry()) && (New_Entry || Picture_Entry != Id)) {
    Load_Picture(*E);
    // Set even if loading failed, so a missing or broken picture is not tried again, with its
    // message, at every repaint.
    Picture_Entry = Id;
  }
  if (Memo_Entry) {
    Draw_Plain(C, *E, Rect, false);
    // The memo keeps its place while the same text shows.
    if (!Get_Memo().isVisible() || New_Entry) {
      Show_Memo(true);
      Set_Memo_Text(E->Text);
    }
  } else {
    if (Get_Memo().isVisible()) Show_Memo(false);
    if (Combat) {
      // Also refilled when the rows belong to another entry, since Forces_Status reads its report
      // through Forces_Entry.
      if (New_Entry || Forces_Entry != E) Fill_Combat_Forces(*E);
      Draw_Combat(C, *E, Rect);
    } else if (E->Is_Drawn_Entry()) {
      E->Draw_Report(&C, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    } else {
      Draw_Plain(C, *E, Rect, true);
    }
  }
  Show_Location(E->System);
  // Updated only after drawing, because New_Entry above compares with the entry drawn before. The
  // early return for a layout change leaves it alone, so the inner pass still sees a new entry.
  Last_Drawn = Id;
  Update_Buttons();
}

// An entry without a system leaves the map at the last one shown, and a repeated system costs no
// redraw.
void TDlg_Log::Show_Location(uint8_t System) {
  if (System == 0 || System == Shown_System) return;
  Shown_System = System;
  Draw_Mini_Map();
  Mini_Map->update();
}

void TDlg_Log::Draw_Mini_Map() {
  TBitmap Map(Log_Map_Width, Log_Map_Height);
  TCanvas& C = Map.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, Log_Map_Width, Log_Map_Height});
  // Until an entry with a system has been shown, the map is just a black box with its frame.
  if (Shown_System != 0)
    Draw_Galaxy_Map(C, Log_Map_Width, Log_Map_Height, 0, 0, TRect{0, 0, Log_Map_Width, Log_Map_Height}, true, false, true, false,
                    Shown_System, 0, 0, Colours::Black, false, Current_Player);
  Draw_Line_Rect(C, TRect{0, 0, Log_Map_Width, Log_Map_Height});
  Mini_Map->Backing().Set_Size(Log_Map_Width, Log_Map_Height);
  Mini_Map->Canvas().Draw(0, 0, Map);
}

// "Constr. Queues" depends on no entry and is left out here. A replay needs both the game setting
// and a combat entry.
void TDlg_Log::Update_Buttons() {
  const TLog_Entry* E = Entry(Get_Current_Item());
  if (E == nullptr) return;
  Set_Button_Disabled(Send_Reply_Row, E->Category != Log_Category_Politics_Message);
  Set_Button_Disabled(Combat_Replay_Row,
                      !(Game_Settings && Game_Settings->Create_Combat_Replay && E->Is_Combat_Entry()));
  Set_Button_Disabled(Goto_Row, E->Link_Kind == Log_Link_None);
  Paint_Buttons();
}

// Get_Current_Item gives a log position, which the constructor passes back to Select_Item together
// with the top row.
void TDlg_Log::Save_Position() {
  if (TEmpire* Empire = Player_Empire()) {
    Empire->Options->Dialog_State[Dialog_State_Log_Work_1] = Get_Current_Item();
    Empire->Options->Dialog_State[Dialog_State_Log_Work_2] = Get_Top_Row();
  }
}

// Closing is never refused; this is used just to store the position.
bool TDlg_Log::Close_Query() {
  Save_Position();
  return true;
}

// Does nothing unless the entry holds a message from another existing empire.
void TDlg_Log::Send_Reply() {
  const TLog_Entry* E = Entry(Get_Current_Item());
  const TPolitics_Message_Values* Message = E ? E->Get_Politics_Message() : nullptr;
  if (Message == nullptr) return;
  const uint8_t Sender = Message->Sender;
  const TEmpire* Other = Empires().Get(Sender);
  if (Sender == 0 || Sender == Current_Player || Other == nullptr) return;
  // The other empire's log is searched for a message from the current player, which limits replies
  // to one per empire and turn.
  if (Other->Log->Has_Message_From_Today(Current_Player)) {
    Show_Ok_Message("Cannot Reply", "A message has already been sent.");
    return;
  }
  // The speech file chosen by the player's ministers is loaded before the message dialog opens.
  if (const TEmpire* Empire = Player_Empire()) Load_AI_Speech(Empire->Ministers->Get_Speech_File());
  Launch::Send_Message(this, Sender);
}

// A map link closes the log and leaves the main window at the place; the other links open their
// dialog over the log, which stays open.
void TDlg_Log::Go_To() {
  const TLog_Entry* E = Entry(Get_Current_Item());
  if (E == nullptr) return;
  Save_Position();
  switch (E->Link_Kind) {
    case Log_Link_Map:
      // Without a system there is nowhere to go, so the log stays open and the current location is
      // unchanged.
      if (E->System == 0) return;
      // The new location is set before the redraws, so that they show it rather than the old one.
      Current_System = E->System;
      Current_Sector = E->Sector;
      Main_Window::Draw_System_View();
      Main_Window::Refresh_Sector_Objects();
      Main_Window::Draw_Galaxy_View();
      close();
      break;
    case Log_Link_Construction_Queues: std::make_unique<TDlg_Construction_Queues>(this)->Show_Modal(); break;
    case Log_Link_Research: std::make_unique<TDlg_Research>(this)->Show_Modal(); break;
    case Log_Link_Intelligence: std::make_unique<TDlg_Intelligence>(this)->Show_Modal(); break;
    case Log_Link_Empire_Options: Show_Empire_Options(this); break;
    case Log_Link_Designs: std::make_unique<TDlg_Designs>(this)->Show_Modal(); break;
    case Log_Link_Politics: Show_Politics(this); break;
    default: break;
  }
}

void TDlg_Log::Button_Clicked(int32_t Id) {
  if (Id >= 1 && Id <= Tab_Count) {
    // The list is filled from the selected tab, so the selection must already have changed when a
    // tab id arrives here.
    Refresh_List();
    if (TEmpire* Empire = Player_Empire()) Empire->Options->Dialog_State[Dialog_State_Log_Page] = Id;
    return;
  }
  switch (Id) {
    case Send_Reply_Id: Send_Reply(); break;
    case Combat_Replay_Id:
      // The report is tested as well as the entry, because its combat number is what the replay is
      // started with.
      if (const TLog_Entry* E = Entry(Get_Current_Item()); E && E->Get_Combat_Report())
        Show_Combat_Replay(E->Get_Combat_Report()->Combat_Number, this);
      break;
    case Queues_Id: std::make_unique<TDlg_Construction_Queues>(this)->Show_Modal(); break;
    case Goto_Id: Go_To(); break;
    default: break;
  }
}

void TDlg_Log::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Label_Font(C);
  C.Text_Out(17, 40, "Log Messages");
  C.Text_Out(296, 40, "Log Details");
  C.Text_Out(450, 40, "Game Date:");
  C.Font.Colour = Colours::White;
  C.Text_Out(530, 40, Tenths_Text(Game_Date));
}

void Show_Empire_Log(QWidget* Owner) {
  TDlg_Log Dialog(Owner);
  Dialog.Show_Modal();
}
