// The tactical window's commands and turn cycle: buttons, keys and board
// clicks, and the hand-over of the combat turn from empire to empire.
#include <QCursor>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatBoarding.h"
#include "combat/CombatEngine.h"
#include "combat/CombatFire.h"
#include "combat/CombatLaunches.h"
#include "combat/CombatPlacement.h"
#include "combat/CombatSeekers.h"
#include "dialogs/DlgSelectAnything.h"
#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "interface/CombatTactical.h"
#include "interface/CombatTacticalDialogs.h"
#include "interface/CombatWindows.h"
#include "interface/DialogLaunchers.h"
#include "interface/OrqTextButtons.h"
#include "interface/TacticalCommands.h"
#include "platform/EventLoop.h"
#include "platform/QtBridge.h"

namespace {

// Missiles and drones are skipped when Cycle_Piece looks for the next piece to select, even if the
// current empire owns them.
bool Is_Player_Piece(const TCombat_Piece& Piece) {
  return Piece.Kind != Piece_Seekers && Piece.Kind != Piece_Drones;
}

}  // namespace

// --- helpers -----------------------------------------------------------------------------------

TCombat_Piece* TDlg_Tactical_Combat::Own_Selected_Piece() const {
  // The selection is kept as an id and looked up afresh, so a piece that has since left the list
  // gives null. Null also comes back between turns, when Current_Empire is 0, and for a selected
  // foreign piece, so callers need this one test before giving an order.
  TCombat_Piece* Piece = List().Find_Piece(Selected_Piece);
  return Piece && Current_Empire != 0 && Piece->Owner == Current_Empire ? Piece : nullptr;
}

// Converts window pixels to a board square, and leaves Column and Row untouched when the point
// lies outside the visible squares. With Square at 40 and First_Column at 10, a BX of 95 gives
// column 10 + 2 = 12.
bool TDlg_Tactical_Combat::Square_At(int32_t X, int32_t Y, int32_t& Column, int32_t& Row) const {
  const int32_t BX = X - Board_Rect.Left - Margin_X;
  const int32_t BY = Y - Board_Rect.Top - Margin_Y;
  // Negative offsets must be turned away before the division, because integer division rounds
  // towards zero and would put a point just left of the board in the first column.
  if (BX < 0 || BY < 0 || BX >= Visible_Columns * Square || BY >= Visible_Rows * Square) return false;
  Column = First_Column + BX / Square;
  Row = First_Row + BY / Square;
  // The visible area can reach past the edge of the board, so the computed square still needs its
  // own test.
  return Is_On_Board(Column, Row);
}

uint16_t TDlg_Tactical_Combat::Piece_On_Square(int32_t Column, int32_t Row) const {
  if (!Is_On_Board(Column, Row)) return 0;
  const uint16_t Cell = Cell_Grid[static_cast<size_t>(Column)][static_cast<size_t>(Row)];
  // A grid cell normally holds a piece id. Cell_Shared is a marker rather than an id, and for it
  // the list is searched instead. The grid answers for the last Build_Cell_Grid, which is why
  // commands that add or remove pieces rebuild it.
  return Cell == Cell_Shared ? List().Piece_At(Column, Row) : Cell;
}

void TDlg_Tactical_Combat::Set_Board_Cursor(int32_t Id) {
  // Mouse movement calls this constantly, so the cursor is set only when its id changes.
  if (Id == Cursor_Id) return;
  Cursor_Id = Id;
  setCursor(Game_Cursor(Id));
}

void TDlg_Tactical_Combat::Pump_Messages() {
  // Nothing is pumped while every side is run by the computer. The leading :: is needed to reach
  // the free function, since the plain name would call this method again.
  if (!List().All_Computer_Controlled()) ::Pump_Messages();
}

// --- the turn cycle ----------------------------------------------------------------------------

bool TDlg_Tactical_Combat::Next_Empire() {
  // Empire_Position counts from 1, and 0 means that no empire has moved yet. The return value is
  // true only when the step wrapped round and ended a combat turn.
  TbyteList Present;
  List().Get_Empires(Present);
  bool New_Turn = false;
  // The position advances only if the current empire still stands in its slot. With empires 1, 3,
  // 5 and position 2, losing empire 3 leaves 1, 5, so position 2 already names empire 5 and a
  // further step would skip it.
  if (Empire_Position == 0)
    Empire_Position = 1;
  else if (Empire_Position <= Present.Count() && Present.Get(Empire_Position) == Current_Empire)
    ++Empire_Position;
  // Going past the last empire closes the combat turn before the first empire moves again. The
  // very first call starts at position 1, so it does not end a turn unless the list is empty.
  if (Empire_Position > Present.Count()) {
    Empire_Position = 1;
    End_Combat_Turn(List());
    New_Turn = true;
  }
  // With no empires present, the current empire becomes 0, which Run_Turn and Own_Selected_Piece
  // treat as nobody's turn.
  Current_Empire = Empire_Position <= Present.Count() ? Present.Get(Empire_Position) : 0;
  return New_Turn;
}

void TDlg_Tactical_Combat::Run_Turn() {
  // A loop rather than a call per part: computer parts and the rest of a
  // resolved combat would otherwise nest a call (and a message pump) each.
  for (;;) {
    // Busy keeps a second turn from starting inside this one, and also makes buttons and board
    // clicks do nothing while the phases below run.
    if (Busy) return;
    Busy = true;
    Command_Buttons->Set_Button_Disabled(1, 2, true);
    Command_Buttons->update();
    // The first pass through here begins the combat. The button that started it becomes the End
    // Turn button, and the one at column 2, row 1 is released unless the rest runs on auto.
    if (Not_Begun) {
      Not_Begun = false;
      Command_Buttons->Set_Button_Caption(2, 2, "End Turn");
      if (!Auto_Rest) Command_Buttons->Set_Button_Disabled(2, 1, false);
    }
    const bool New_Turn = Next_Empire();
    if (Current_Empire != 0) {
      Draw_Empires_Strip();
      Draw_Turn_Number();
      update();
      Set_Target_Piece(0);
      {
        TCombat_Hooks Hooks;
        Fill_Combat_Callbacks(Hooks);
        // This runs for every empire, human ones included, and comes before that empire's seekers
        // move.
        Run_Computer_Moves(Current_Empire, As_Owner(this), Hooks);
      }
      {
        TCombat_Hooks Hooks;
        Fill_Combat_Callbacks(Hooks);
        Move_Seekers(Current_Empire, Hooks);
      }
      // Only a computer empire has its pieces played here. The cell grid is rebuilt afterwards so
      // that clicks and hovering find the pieces where they now stand.
      if (List().Is_Computer_Controlled(Current_Empire)) {
        TCombat_Hooks Hooks;
        Fill_Combat_Callbacks(Hooks);
        Run_Computer_Pieces(Current_Empire, As_Owner(this), Hooks, false);
        Build_Cell_Grid();
        Pump_Messages();
      }
    }
    Busy = false;
    const bool Over = Combat_Is_Over(List());
    bool Follows = false;
    if (!Over) {
      if (List().Is_Computer_Controlled(Current_Empire)) {
        // A combat with only computer sides stops for the viewer at certain points: at each new
        // turn in a simulation, or when the human participant's empire has just been played.
        // Otherwise a computer empire passes straight on to the next one.
        const bool Pause = List().All_Computer_Controlled() &&
                           ((New_Turn && List().Simulation) || Current_Empire == List().Get_Human_Participant());
        Follows = !Pause;
      } else {
        // A human empire gets its next movable piece selected, and the loop then ends to wait for
        // orders.
        Cycle_Piece(TCycle_Mode::Movement, true);
      }
    }
    if (!Auto_Rest) Command_Buttons->Set_Button_Disabled(1, 2, false);
    Command_Buttons->update();
    // Auto_Rest overrides the pause, so a resolved combat runs on until it is over. Busy is
    // already false here, which lets the next pass through the test at the top.
    if (!Over && (Follows || Auto_Rest)) {
      Pump_Messages();
      continue;
    }
    if (Over) End_Combat();
    return;
  }
}

void TDlg_Tactical_Combat::End_Combat() {
  Show_Ok_Message("Combat Complete", "Combat has ended");
  Finish_Combat(List());
  close();
}

bool TDlg_Tactical_Combat::Close_Query() {
  // Closing is allowed once a stop was asked for, when there is no combat list, or when the combat
  // is over.
  const TCombat_List* Current = Current_Combat_List();
  return Stop_Requested || !Current || Combat_Is_Over(*Current);
}

void TDlg_Tactical_Combat::Auto_Click() {
  TCombat_List& L = List();
  // Reads the button's state after the click: down hands every empire to the computer, up restores
  // the normal control of each one.
  if (Command_Buttons->Get_Button_Down(1, 2)) {
    L.Set_Computer_Control_All(true);
    return;
  }
  TbyteList Present;
  L.Get_Empires(Present);
  for (int32_t I = 1; I <= Present.Count(); ++I) {
    const uint8_t Empire = Present.Get(I);
    const TEmpire* Record = Empires().Get(Empire);
    // In a simulation empire 1 is the human side and all others are the computer's. Elsewhere the
    // empire's own record decides, and an empire without a record counts as human.
    L.Set_Computer_Control(Empire, L.Simulation ? Empire != 1 : Record && Record->Computer_Controlled);
  }
}

void TDlg_Tactical_Combat::End_Turn_Click() {
  // The E key arrives here without passing through the button, so the disabled state has to be
  // tested as well. This is what keeps the key idle after Resolve_Combat has disabled the buttons.
  if (!Busy && !Command_Buttons->Get_Button_Disabled(2, 2)) Run_Turn();
}

void TDlg_Tactical_Combat::Button_Click(int32_t Id) {
  if (Busy) return;
  switch (Id) {
    case 1: Show_Options(); break;
    case 2: Show_Orders_Menu(); break;
    case 3: Auto_Click(); break;
    case 4: End_Turn_Click(); break;
    default: break;
  }
}

void TDlg_Tactical_Combat::Cycle_Button_Click(int32_t Id) {
  if (Busy) return;
  switch (Id) {
    case 1: Cycle_Piece(TCycle_Mode::Movement, false); break;
    case 2: Cycle_Piece(TCycle_Mode::Movement, true); break;
    case 7: Cycle_Piece(TCycle_Mode::Weapons, false); break;
    case 8: Cycle_Piece(TCycle_Mode::Weapons, true); break;
    default: break;
  }
}

// --- the two dialogs ---------------------------------------------------------------------------

void TDlg_Tactical_Combat::Show_Options() {
  bool Stop = false;
  {
    // The inner block matters: the dialog writes its settings back in its destructor, so it must
    // be gone before the board and the mini map are redrawn with them.
    TDlg_Combat_Options Options(this, List().Simulation);
    Options.Show_Modal();
    Stop = Options.Stop_Requested();
  }
  if (Stop) {
    // Stop_Requested has to be set before close(), because Close_Query otherwise refuses while the
    // combat is still undecided.
    Stop_Requested = true;
    close();
    return;
  }
  Draw_Board();
  Draw_Mini_Map();
}

void TDlg_Tactical_Combat::Show_Orders_Menu() {
  int32_t Choice = 0;
  {
    // The menu is destroyed before its command runs, so dialogs opened by the command do not stack
    // on top of it.
    TDlg_Combat_Special_Menu Menu(this);
    Menu.Show_Modal();
    Choice = Menu.Get_Choice();
  }
  Run_Menu_Choice(Choice);
}

void TDlg_Tactical_Combat::Run_Menu_Choice(int32_t Choice) {
  // These numbers are the positions of the captions in TDlg_Combat_Special_Menu, and both lists
  // must change together.
  switch (Choice) {
    case 1: Launch_Units(); break;
    case 2: Launch_Fighter_Groups(); break;
    case 3: Drop_Troops(); break;
    case 4: Begin_Ram(); break;
    case 5: Begin_Capture(); break;
    case 6: Resolve_Combat(); break;
    case 7: Choose_Group(TGroup_Role::Leader); break;
    case 8: Choose_Group(TGroup_Role::Member); break;
    // Number 0 takes the piece out of its group, and the role is not looked at in that case.
    case 9: Set_Group(TGroup_Role::Leader, 0); break;
    case 10: Clear_All_Groups(); break;
    default: break;  // "Cancel"
  }
}

// --- selection ---------------------------------------------------------------------------------

void TDlg_Tactical_Combat::Cycle_Piece(TCycle_Mode Mode, bool Forward) {
  // Makes up to three passes, each looser than the last. The first takes only group leaders that
  // can still act, the second any piece that can. The third falls back on the empire's planets
  // when cycling for movement. If nothing fits, the selection stays as it was.
  TCombat_List& L = List();
  const int32_t Count = L.Count();
  int32_t Start = 0;  // none: the walk begins at the list's end (or start)
  for (int32_t I = 1; I <= Count; ++I)
    if (Selected_Piece != 0 && L.Get_Piece(I)->Piece_Id == Selected_Piece) Start = I;
  // Each pass walks the whole list once, ending on the starting piece.
  for (int32_t Pass = 0; Pass <= 2; ++Pass)
    for (int32_t K = 1; K <= Count; ++K) {
      int32_t Index;
      if (Start == 0)
        Index = Forward ? K : Count + 1 - K;
      else
        Index = ((Start - 1 + (Forward ? K : -K)) % Count + Count) % Count + 1;
      const TCombat_Piece& Piece = *L.Get_Piece(Index);
      if (Piece.Owner != Current_Empire || !Is_Player_Piece(Piece)) continue;
      bool Accept;
      if (Mode == TCycle_Mode::Movement && Pass == 2)
        Accept = Piece.Kind == Piece_Planet;
      else if (Pass == 0 && Piece.Formation_Leader_Number == 0)
        Accept = false;
      else
        Accept = Mode == TCycle_Mode::Movement ? Piece.Movement_Left > 0 : Piece.Count_Ready_Weapons() > 0;
      if (Accept) {
        Select_Piece(Piece.Piece_Id, true, true, false, nullptr);
        return;
      }
    }
}

void TDlg_Tactical_Combat::Select_All_Weapons(bool On) {
  const TCombat_Piece* Piece = List().Find_Piece(Selected_Piece);
  if (!Piece) return;
  // Switching on picks only mounts that are ready to fire, and clears the others. Switching off
  // clears them all.
  for (int32_t Mount = 1; Mount <= Piece->Get_Mount_Count(); ++Mount)
    Weapon_Grid->Select(Mount, On && Piece->Is_Weapon_Ready(Mount));
  Weapon_Grid->Redraw();
}

// --- the board ---------------------------------------------------------------------------------

void TDlg_Tactical_Combat::Board_Click(bool Left_Button, int32_t Column, int32_t Row) {
  if (Busy || !Is_On_Board(Column, Row)) return;
  const uint16_t Id = Piece_On_Square(Column, Row);
  TCombat_Piece* Clicked = List().Find_Piece(Id);
  if (!Left_Button) {
    if (Clicked) Clicked->Show_Report(As_Owner(this));
    return;
  }
  TCombat_Piece* Selected = List().Find_Piece(Selected_Piece);
  // A selected drone takes no orders from clicks, so with one selected a click can only select
  // another piece.
  const bool Selected_Acts = Selected && Selected->Kind != Piece_Drones;
  if (Pending_Command != 0 && Selected_Acts) {
    const int32_t Command = Pending_Command;
    // The pending order is used up by this click whether or not it hits a piece, so clicking an
    // empty square cancels the ram or capture.
    Pending_Command = 0;
    Set_Board_Cursor(Combat_Cursor_Normal);
    if (Clicked) {
      // Command 1 is ramming, and any other pending value means capture.
      if (Command == 1)
        Ram_Target(Id);
      else
        Capture_Target(Id);
    }
    return;
  }
  // A square holding seekers counts as empty, so the selected piece can be sent onto it.
  if (!Clicked || Clicked->Kind == Piece_Seekers) {
    if (Selected_Acts && !Not_Begun) {
      if (Selected->Owner != Current_Empire) return;
      // The id and group number are copied first because the move may destroy the piece, after
      // which the pointer must not be read.
      const uint16_t Mover = Selected->Piece_Id;
      const uint8_t Leads = Selected->Formation_Leader_Number;
      Move_Selected(Mover, Column, Row);
      // Members follow only if the leader survived its move. Each one is looked up again and sent
      // to the cell that Get_Formation_Cell gives for it, since earlier moves can have removed
      // pieces.
      if (Leads != 0 && List().Find_Piece(Mover)) {
        TWordList Members;
        Get_Formation_Members(List(), Leads, Current_Empire, Members);
        for (int32_t I = 1; I <= Members.Count(); ++I) {
          const TCombat_Piece* Member = List().Find_Piece(Members.Get(I));
          int32_t X = 0, Y = 0;
          if (Member && Get_Formation_Cell(List(), *Member, X, Y)) Move_Selected(Member->Piece_Id, X, Y);
        }
      }
    }
    return;
  }
  // Once combat has begun, a click on a foreign piece is an order to fire. Before that, or with
  // nothing able to act, it falls through and selects the piece.
  if ((Clicked->Owner != Current_Empire && !Not_Begun) || Clicked->Kind == Piece_Drones) {
    if (Selected_Acts) {
      Fire_At(Id);
      return;
    }
  }
  Select_Piece(Id, true, false, false, nullptr);
}

void TDlg_Tactical_Combat::Move_Selected(uint16_t Piece_Id, int32_t Column, int32_t Row) {
  const TCombat_Piece* Piece = List().Find_Piece(Piece_Id);
  if (!Piece || Piece->Owner != Current_Empire || Current_Empire == 0) return;
  // Board clicks and buttons are ignored while Move_Piece runs, so no second order can interrupt
  // it.
  Busy = true;
  TCombat_Hooks Hooks;
  Fill_Combat_Callbacks(Hooks);
  Move_Piece(Hooks, Piece_Id, Column, Row, false);
  Busy = false;
  // The piece may not have survived the move, so it is looked up by id again, and the selection is
  // cleared if it is gone.
  if (List().Find_Piece(Piece_Id))
    Select_Piece(Piece_Id, true, false, false, nullptr);
  else
    Select_Piece(0, true, false, false, nullptr);
}

void TDlg_Tactical_Combat::Fire_At(uint16_t Target_Id) {
  TCombat_Piece* Attacker = Own_Selected_Piece();
  const TCombat_Piece* Target = List().Find_Piece(Target_Id);
  // Pieces owned by empire 0 cannot be fired on.
  if (!Attacker || !Target || Target->Owner == 0) return;
  if (!List().Are_Hostile(Attacker->Owner, Target->Owner)) {
    Show_Ok_Message("Cannot Fire Weapons", "You cannot fire on your allies.");
    return;
  }
  Busy = true;
  const uint16_t Attacker_Id = Attacker->Piece_Id;
  TWordList Chosen;
  for (int32_t Mount = 1; Mount <= Attacker->Get_Mount_Count(); ++Mount)
    if (Weapon_Grid->Is_Selected(Mount)) Chosen.Add(static_cast<uint16_t>(Mount));
  // Only the mounts picked in the weapon grid are aimed, and this must come before Fire_Piece.
  Attacker->Set_Mount_Targets(Chosen, Target_Id);
  TCombat_Hooks Hooks;
  Fill_Combat_Callbacks(Hooks);
  TWordList Fired;
  Fire_Piece(Attacker_Id, false, Hooks, &Fired, false);
  // Mounts that were aimed but did not fire lose their target again. With mounts 1, 2 and 4 chosen
  // and 1 and 4 fired, only mount 2 is reset. The attacker is looked up afresh because it may be
  // gone after firing.
  if (TCombat_Piece* Still = List().Find_Piece(Attacker_Id))
    for (int32_t I = 1; I <= Chosen.Count(); ++I)
      if (Fired.Index_Of(Chosen.Get(I)) < 0) Still->Set_Weapon_Target(Chosen.Get(I), 0, true);
  Busy = false;
}

void TDlg_Tactical_Combat::Ram_Target(uint16_t Target_Id) { Run_Close_Action(false, Target_Id); }

void TDlg_Tactical_Combat::Capture_Target(uint16_t Target_Id) { Run_Close_Action(true, Target_Id); }

void TDlg_Tactical_Combat::Run_Close_Action(bool Capture, uint16_t Target_Id) {
  const TCombat_Piece* Source = Own_Selected_Piece();
  if (!Source) return;
  // The target is marked just for the length of the action and unmarked again below.
  Set_Target_Piece(Target_Id);
  TCombat_Hooks Hooks;
  Fill_Combat_Callbacks(Hooks);
  if (Capture)
    Capture_Ship(As_Owner(this), Hooks, Source->Piece_Id, Target_Id);
  else
    Ram_Ship(As_Owner(this), Hooks, Source->Piece_Id, Target_Id);
  Set_Target_Piece(0);
  // Either ship may have gone or changed, so the grid is rebuilt before anything is drawn, and a
  // lost selection is cleared.
  Build_Cell_Grid();
  Draw_Mini_Map();
  if (List().Find_Piece(Selected_Piece))
    Draw_Selected_Panel();
  else
    Select_Piece(0, true, false, false, nullptr);
  Draw_Board();
}

// --- launching and landing ---------------------------------------------------------------------

void TDlg_Tactical_Combat::Launch_Units() {
  TCombat_Piece* Piece = Own_Selected_Piece();
  if (!Piece || !Piece->Space_Object) return;
  TCombat_List& L = List();
  TLaunch_Record Record;
  Piece->Get_Launch_Record(Record);
  Launch::Show_Combat_Units_Transfer(this, Piece->Space_Object, L.Object_Registry, L.Combat_System, L.Combat_Sector,
                                     Record);
  // The transfer dialog edits a copy of the launch record. The piece is looked up again after it
  // closes, and only then is the copy written back and the launched groups placed on the piece's
  // square.
  if (!(Piece = L.Find_Piece(Selected_Piece))) return;
  Piece->Set_Launch_Record(Record);
  Add_Launched_Groups(L, Piece->Owner, Piece->Piece_Id, Piece->X, Piece->Y);
  Build_Cell_Grid();
  Draw_Board();
  Draw_Mini_Map();
}

void TDlg_Tactical_Combat::Launch_Fighter_Groups() {
  Pump_Messages();
  const std::string Picked = Launch::Pick_From_List(this, {"5", "8", "10", "15", "20", "30", "40", "50"},
                                                    "Select Fighters Per group", "Amount");
  // An empty pick gives size 0, which ends the command below. The piece is fetched only after the
  // dialog, so no pointer is held while it is open.
  const int32_t Size = Picked.empty() ? 0 : std::atoi(Picked.c_str());
  TCombat_Piece* Piece = Own_Selected_Piece();
  if (!Piece || Size <= 0) return;
  if (Launch_Fighters(*Piece, Size)) {
    Build_Cell_Grid();
    Draw_Board();
    Draw_Mini_Map();
  }
}

void TDlg_Tactical_Combat::Drop_Troops() {
  const TCombat_Piece* Piece = Own_Selected_Piece();
  if (!Piece) return;
  // The :: selects the free function, which the method of the same name would otherwise hide.
  if (::Drop_Troops(As_Owner(this), Piece->Piece_Id)) {
    Build_Cell_Grid();
    Draw_Board();
  }
}

void TDlg_Tactical_Combat::Resolve_Combat() {
  if (!Ask_Yes_No("Resolve Combat", "Are you sure you want to execute the rest of the combat on auto?")) return;
  // Auto_Rest must be set before Run_Turn, since it keeps the loop going without pauses and stops
  // it from enabling the buttons again.
  Auto_Rest = true;
  List().Set_Computer_Control_All(true);
  Command_Buttons->Set_Button_Down(1, 2, true);
  for (int32_t Row = 1; Row <= 2; ++Row)
    for (int32_t Column = 1; Column <= 2; ++Column) Command_Buttons->Set_Button_Disabled(Column, Row, true);
  Command_Buttons->update();
  Run_Turn();
}

// --- groups ------------------------------------------------------------------------------------

void TDlg_Tactical_Combat::Set_Group(TGroup_Role Role, int32_t Number) {
  TCombat_Piece* Piece = Own_Selected_Piece();
  // Group numbers are stored in one byte, so anything outside 0 to 255 is refused.
  if (!Piece || Piece->Kind == Piece_Seekers || Number < 0 || Number > 255) return;
  if (Number == 0) {
    Leave_Formation(*Piece);
  } else {
    const uint8_t N = static_cast<uint8_t>(Number);
    // A piece must be ungrouped, or already lead this same number. A leader of group 3 may choose
    // 3 again to pick another formation, but must leave the group before taking 4.
    const bool Free = (Piece->Formation_Leader_Number == 0 || Piece->Formation_Leader_Number == N) &&
                      Piece->Formation_Number == 0;
    if (!Free) return;
    if (Role == TGroup_Role::Leader) {
      Set_Formation_Leader(List(), *Piece, N);
      // The piece is made leader before the formation is asked for, so a dialog left without a
      // choice has to undo that by leaving the group.
      const int32_t Formation = Launch::Select_Formation(this);
      if (Formation > 0)
        Set_Formation_Id(*Piece, static_cast<uint16_t>(Formation));
      else
        Leave_Formation(*Piece);
    } else {
      Join_Formation(List(), *Piece, N);
    }
  }
  Redraw_Piece(Piece->Piece_Id);
  Draw_Selected_Panel();
}

void TDlg_Tactical_Combat::Choose_Group(TGroup_Role Role) {
  const int32_t Number = Launch::Select_Combat_Group(this);
  // 0 means no group was picked. Passing it on would clear the piece's present group instead of
  // leaving it alone.
  if (Number != 0) Set_Group(Role, Number);
}

void TDlg_Tactical_Combat::Clear_All_Groups() {
  // Without this test, pieces owned by empire 0 would match when it is nobody's turn.
  if (Current_Empire == 0) return;
  for (const auto& Piece : List().Pieces)
    if (Piece->Owner == Current_Empire && (Piece->Formation_Leader_Number != 0 || Piece->Formation_Number != 0))
      Leave_Formation(*Piece);
  Draw_Selected_Panel();
  Draw_Board();
}

// --- keys and the mouse ------------------------------------------------------------------------

void TDlg_Tactical_Combat::Key_Down(int Key, bool Alt, bool Ctrl, bool Shift) {
  // Key commands can open dialogs, so Key_Busy drops further keys until the current one has
  // finished. It is cleared at the single exit below, so a return added in between would lock the
  // keyboard commands.
  if (Key_Busy) return;
  Key_Busy = true;
  const bool Digit = Key >= Qt::Key_0 && Key <= Qt::Key_9;
  if (Alt) {
    // Qt's digit keys are consecutive, so Alt+3 makes the piece leader of group 3, and Alt+0 takes
    // it out of its group. Ctrl with a digit does the same for members.
    if (Digit) Set_Group(TGroup_Role::Leader, Key - Qt::Key_0);
  } else if (Ctrl) {
    if (Digit)
      Set_Group(TGroup_Role::Member, Key - Qt::Key_0);
    else if (!Busy && Key == Qt::Key_N)
      Cycle_Piece(TCycle_Mode::Movement, false);
    else if (!Busy && Key == Qt::Key_B)
      Cycle_Piece(TCycle_Mode::Movement, true);
    else if (!Busy && Key == Qt::Key_F)
      Cycle_Piece(TCycle_Mode::Weapons, false);
    else if (!Busy && Key == Qt::Key_D)
      Cycle_Piece(TCycle_Mode::Weapons, true);
  } else if (Shift) {
    if (Key == Qt::Key_A) Select_All_Weapons(true);
    if (Key == Qt::Key_C) Select_All_Weapons(false);
  } else {
    switch (Key) {
      case Qt::Key_Space:
        if (!Busy) Cycle_Piece(TCycle_Mode::Movement, false);
        break;
      case Qt::Key_L: Launch_Units(); break;
      case Qt::Key_T: Drop_Troops(); break;
      case Qt::Key_R: Begin_Ram(); break;
      case Qt::Key_C: Begin_Capture(); break;
      case Qt::Key_E: End_Turn_Click(); break;
      default: break;
    }
  }
  Key_Busy = false;
}

void TDlg_Tactical_Combat::Hide_Chances() {
  Set_Target_Piece(0);
  // This runs on nearly every mouse move, so the weapon grid is redrawn only if it was showing
  // chances.
  if (Weapon_Grid->Chances.Count() == 0) return;
  Weapon_Grid->Show_Chances(TbyteList());
  Weapon_Grid->Redraw();
}

void TDlg_Tactical_Combat::Board_Mouse_Move(int32_t Column, int32_t Row) {
  if (Busy || !Is_On_Board(Column, Row)) {
    Set_Board_Cursor(Combat_Cursor_Normal);
    return;
  }
  // While a ram or capture waits for its target, or before combat starts, no hit chances or move
  // arrows are shown.
  if (Pending_Command != 0 || Not_Begun) {
    Set_Board_Cursor(Pending_Command != 0 ? Combat_Cursor_Pending : Combat_Cursor_Normal);
    Hide_Chances();
    return;
  }
  const uint16_t Id = Piece_On_Square(Column, Row);
  const TCombat_Piece* Hovered = List().Find_Piece(Id);
  const TCombat_Piece* Selected = List().Find_Piece(Selected_Piece);
  if (Hovered && Hovered->Kind != Piece_Seekers) {
    // Only pieces of another real empire give the attack cursor. The hit chances appear with it if
    // the player's option asks for them.
    if (Hovered->Owner != Current_Empire && Selected && Hovered->Owner != 0) {
      Set_Board_Cursor(Combat_Cursor_Attack);
      if (Machine_Options.Combat_Tactical_Show_Weapon_To_Hit_Chances) {
        TbyteList Chances;
        Selected->Get_To_Hit_Chances(Hovered, Chances);
        Weapon_Grid->Show_Chances(Chances);
        Weapon_Grid->Redraw();
      }
      Set_Target_Piece(Id);
    } else {
      Set_Board_Cursor(Combat_Cursor_Normal);
      Hide_Chances();
    }
    return;
  }
  if (Selected) {
    Hide_Chances();
    if (Selected->Kind == Piece_Drones) return;
    const int32_t PX = Selected->X, PY = Selected->Y;
    int32_t Cursor;
    // Picks an arrow by where the mouse lies from the selected piece, with rows growing downwards.
    // For a piece at 10,10 and the mouse at 12,8 the column is greater and the row smaller, which
    // gives 993. The piece's own square gives 998.
    if (Column > PX)
      Cursor = Row > PY ? 995 : Row == PY ? 991 : 993;
    else if (Column == PX)
      Cursor = Row > PY ? 990 : Row == PY ? 998 : 989;
    else
      Cursor = Row > PY ? 996 : Row == PY ? 992 : 994;
    Set_Board_Cursor(Cursor);
    return;
  }
  Set_Board_Cursor(Combat_Cursor_Normal);
}
