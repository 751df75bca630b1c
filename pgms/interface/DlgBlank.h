#pragma once
// A plain black form covering the screen while a new game replaces the old.
#include "platform/Forms.h"

class TDlg_Blank : public TForm {
public:
  explicit TDlg_Blank(QWidget* Owner = nullptr);
};
