#include "interface/DialogLinks.h"

// An empty entry is the quiet default: the launchers and the dialog bases
// skip it (nothing shown, nothing chosen).
TDialog_Links& Dialog_Links() {
  static TDialog_Links Links;
  return Links;
}

void Reset_Dialog_Links() { Dialog_Links() = TDialog_Links{}; }

TScoped_Dialog_Links::TScoped_Dialog_Links() : Saved(Dialog_Links()) {}
TScoped_Dialog_Links::~TScoped_Dialog_Links() { Dialog_Links() = Saved; }

