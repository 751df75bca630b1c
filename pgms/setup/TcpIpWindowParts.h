#pragma once
// What the TCP/IP host and player windows share: their event table's
// do-nothing entries, coming forward when a turn needs the person, the
// chat view, the background of the game setup screen and the Enter key of
// the chat box.
#include <string>
#include <vector>

#include "setup/TcpIpFunctions.h"

class QEvent;
class QWidget;
class TBitmap;
class TOrqStringList;

// Every entry set to a handler that does nothing, so that while a window is
// open the main window's own handling is off; the window then sets its own.
TNet_Event_Table Window_Net_Event_Table();
// Restores the program and brings the window to the front when the person
// is elsewhere.
void Bring_Window_Forward(QWidget& Window);
// The chat view refilled from the chat log and scrolled to its end.
void Refill_Chat_View(TOrqStringList& View, const std::vector<std::string>& Chat);
// "starmap.bmp" of the 800x600 systems pictures; a picture that does not
// load is said in a message box and the screen goes on without it.
bool Load_Setup_Background(TBitmap& Background);
// A key press of Enter (either key).
bool Is_Enter_Press(const QEvent& Event);
