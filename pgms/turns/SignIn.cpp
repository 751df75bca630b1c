/*
 * Turns a chosen entry and a typed password into a verdict, and keeps the list, selection and
 * signed flag that the login window works on. Run_Player_Sign_In builds this model, hands it to
 * the window hook and reads the answer back once the hook returns. Only an accepted check sets the
 * flag, so without one the answer is 0.
 */
#include "turns/SignIn.h"

#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"

TSign_In_Check Check_Sign_In(uint8_t Entry, const std::string& Typed) {
  if (Entry == Game_Master_Entry)
    return Game_Options().Check_Master_Password(Typed) ? TSign_In_Check::Accepted : TSign_In_Check::Wrong_Password;
  // The table is indexed only for an entry that passes the in-play test; the rest end as
  // Nothing_Selected.
  const TEmpire* Empire = Is_Empire_In_Play(Entry) ? Empires()[Entry] : nullptr;
  if (Empire == nullptr) return TSign_In_Check::Nothing_Selected;
  if (!Empire->Check_Password(Typed)) return TSign_In_Check::Wrong_Password;
  // The files are compared last, so a wrong password is reported first. The Game Master has
  // already returned above.
  return Game_Options().Data_Files_Match() ? TSign_In_Check::Accepted : TSign_In_Check::Data_Files_Differ;
}

bool Next_Player_Needs_Password(uint8_t Player) {
  const TEmpire* Empire = Empires()[Player];
  return Empire != nullptr && Empire->Has_Password() &&
         !Verify_Password(Empire->Get_Password(), Get_Default_Master_Password());
}

bool Check_Next_Player_Password(uint8_t Player, const std::string& Typed) {
  const TEmpire* Empire = Empires()[Player];
  return Empire != nullptr && Empire->Check_Password(Typed);
}

TPlayer_Sign_In::TPlayer_Sign_In() { Fill(true); }

void TPlayer_Sign_In::Players_Only() { Fill(false); }

void TPlayer_Sign_In::Fill(bool With_Game_Master) {
  Entries.Clear();
  for (uint8_t Player = 1; Player <= Empire_Count; ++Player) Entries.Add(Player);
  if (With_Game_Master) Entries.Add(Game_Master_Entry);
  // The Game Master alone is not selected: the list then shows no empire.
  Selection = Empire_Count >= 1 ? Entries.Get(1) : 0;
}

// Positions start at 1. After Players_Only, entry 99 is not found and clears the selection.
void TPlayer_Sign_In::Select(uint8_t Entry) { Selection = Entries.Index_Of(Entry) >= 1 ? Entry : 0; }

uint8_t TPlayer_Sign_In::Get_Selected_Player() const {
  // With 99 selected this gives 0, while Get_Selection still gives 99.
  return Selection >= 1 && Selection < Game_Master_Entry ? Selection : 0;
}

// A refused attempt leaves Selection and Signed untouched, so the next try starts from the same
// state.
void TPlayer_Sign_In::Try_Login(const std::string& Typed) {
  switch (Check_Sign_In(Selection, Typed)) {
    case TSign_In_Check::Nothing_Selected:
      return;
    case TSign_In_Check::Wrong_Password:
      Show_Ok_Message(Login_Error_Title, Login_Error_Text);
      return;
    case TSign_In_Check::Data_Files_Differ:
      Show_Ok_Message(Invalid_Data_Files_Title, Invalid_Data_Files_Text);
      return;
    case TSign_In_Check::Accepted:
      Signed = true;
      return;
  }
}

std::string TPlayer_Sign_In::Row_Name(uint8_t Entry) {
  if (Entry == Game_Master_Entry) return "Game Master";
  const TEmpire* Empire = Empires()[Entry];
  if (Empire == nullptr) return std::string();
  return Empire->Eliminated ? "Dead" : Empire->Get_Name();
}

std::string TPlayer_Sign_In::Row_Emperor(uint8_t Entry) {
  if (Entry == Game_Master_Entry) return "(Host)";
  const TEmpire* Empire = Empires()[Entry];
  if (Empire == nullptr || Empire->Eliminated) return std::string();
  return Empire->Get_Emperor_Name();
}

uint8_t Run_Player_Sign_In(bool Players_Only) {
  TPlayer_Sign_In Sign_In;
  if (Players_Only) Sign_In.Players_Only();
  Show_Sign_In(Sign_In);
  if (!Sign_In.Signed_In()) return 0;
  return Sign_In.Get_Selection();
}
