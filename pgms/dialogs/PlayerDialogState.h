#pragma once
// The current player's remembered state of a list dialog: its view (tab)
// and the five sort keys after it in his empire options, so both outlive
// the dialog and travel in the saved game.
#include <cstdint>

class TEmpire_Options;

// The current player's options; only called while a player is signed in.
TEmpire_Options& Player_Options();
// The view stored at Page; First when the stored one is outside First..Last
// (a damaged or foreign file may hold a view that has no tab).
int32_t Stored_Dialog_View(int32_t Page, int32_t First, int32_t Last);
// Stores View at Page when the current player still has options.
void Store_Dialog_View(int32_t Page, int32_t View);
// The five stored sort keys after Page.
int32_t* Stored_Dialog_Keys(int32_t Page);
