/*
 * Keeps list dialog state in the current player's options, with the view at index Page and the
 * sort keys from Page + 1 on.
 */
#include "dialogs/PlayerDialogState.h"

#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "foundation/Globals.h"

TEmpire_Options& Player_Options() { return *Empires().Get(Current_Player)->Options; }

int32_t Stored_Dialog_View(int32_t Page, int32_t First, int32_t Last) {
  const int32_t View = Player_Options().Dialog_State[Page];
  return View < First || View > Last ? First : View;
}

void Store_Dialog_View(int32_t Page, int32_t View) {
  // Unlike the readers, storing tolerates a missing player or options.
  if (TEmpire* Player = Empires().Get(Current_Player); Player && Player->Options) Player->Options->Dialog_State[Page] = View;
}

int32_t* Stored_Dialog_Keys(int32_t Page) { return &Player_Options().Dialog_State[Page + 1]; }
