#pragma once
// The window the diplomacy hub and the empire log open that other work
// builds: the message composer. The entry does the dialog's whole life with
// the given owner (created, shown modally, freed). Quiet: nothing is shown.
#include <cstdint>
#include <functional>

#include "foundation/LinkTable.h"

class QWidget;

struct TDiplomacy_Window_Links {
  // TDlg_Send_Message toward Empire (Set_Empire), from the current player.
  std::function<void(QWidget* Owner, uint8_t Empire)> Send_Message;

  static TDiplomacy_Window_Links Quiet() {
    TDiplomacy_Window_Links Links;
    Links.Send_Message = [](QWidget*, uint8_t) {};
    return Links;
  }
};

inline TDiplomacy_Window_Links& Diplomacy_Window_Links() { return Links_Of<TDiplomacy_Window_Links>(); }
