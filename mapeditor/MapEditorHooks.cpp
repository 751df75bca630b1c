/*
 * Fills the engine's table of interface hooks with functions that show standard boxes and drive
 * one progress window. Messages and questions go through Box_Owner, so they appear over the dialog
 * in use. The progress hooks share a guarded pointer, and the window's owner is whatever
 * TScoped_Progress_Owner has set at the time of opening.
 */
#include "MapEditorHooks.h"

#include <QApplication>
#include <QPointer>

#include <string>
#include <vector>

#include "DlgProgress.h"
#include "FrmMapMain.h"
#include "foundation/InterfaceHooks.h"
#include "interface/GameBitmaps.h"
#include "platform/EventLoop.h"
#include "platform/StandardDialogs.h"

namespace Map_Editor {

namespace {

// Null outside a TScoped_Progress_Owner scope; the main window then owns the progress window.
QWidget* Progress_Owner = nullptr;
// Guarded: the owner may be freed first, and frees it then.
QPointer<TDlg_Progress> Progress_Window;

TStandard_Box_Kind Box_Kind(int32_t Kind) {
  switch (Kind) {
    case Message_Kind_Warning: return TStandard_Box_Kind::Warning;
    case Message_Kind_Error: return TStandard_Box_Kind::Error;
    case Message_Kind_Information: return TStandard_Box_Kind::Information;
    default: return TStandard_Box_Kind::Plain;
  }
}

void Show_Ok(const std::string& Title, const std::string& Text) {
  Show_Standard_Message(Box_Owner(), TStandard_Box_Kind::Plain, Title, Text);
}

bool Ask(const std::string& Title, const std::string& Text) { return Ask_Standard_Question(Box_Owner(), Title, Text); }

}  // namespace

QWidget* Box_Owner() {
  // A box owned by the main window while a modal dialog is up could end up behind that dialog.
  if (QWidget* Modal = QApplication::activeModalWidget()) return Modal;
  return Frm_Map_Main;
}

// Scopes may nest: each puts back the owner it found, so they must end in reverse order.
TScoped_Progress_Owner::TScoped_Progress_Owner(QWidget* Owner) : Saved(Progress_Owner) { Progress_Owner = Owner; }
TScoped_Progress_Owner::~TScoped_Progress_Owner() { Progress_Owner = Saved; }

void Install_Map_Editor_Hooks() {
  Install_Picture_Hooks();
  TInterface_Hooks& Hooks = Interface_Hooks();
  Hooks.Show_Message_Box = [](const std::string& Title, const std::string& Text, int32_t Kind) {
    Show_Standard_Message(Box_Owner(), Box_Kind(Kind), Title, Text);
  };
  Hooks.Show_Ok_Message = Show_Ok;
  Hooks.Show_Ok_Message_Wide = Show_Ok;
  Hooks.Ask_Yes_No = Ask;
  Hooks.Ask_Yes_No_Wide = Ask;
  // The third argument goes unused; the question is asked like any other.
  Hooks.Ask_Yes_No_At_Sector = [](const std::string& Title, const std::string& Text, uint8_t) {
    return Ask(Title, Text);
  };
  Hooks.Show_Data_File_Errors = [](const std::vector<std::string>& Errors, const std::string& Title) {
    std::string Text;
    // The line break goes before each line but the first, so "a" and "b" give "a\nb" with none at
    // the end.
    for (const std::string& Line : Errors) Text += (Text.empty() ? "" : "\n") + Line;
    Show_Standard_Message(Box_Owner(), TStandard_Box_Kind::Error, Title, Text);
  };
  Hooks.Process_Messages = [] { Pump_Messages(); };
  Hooks.Progress_Open = [] {
    // Opening twice replaces the window. Deleting is harmless when there is none, and the guarded
    // pointer turns null by itself.
    delete Progress_Window;
    Progress_Window = new TDlg_Progress(Progress_Owner ? Progress_Owner : Frm_Map_Main);
    Progress_Window->show();
    // Lets the new window appear before the caller goes on with its work.
    Pump_Messages();
  };
  Hooks.Progress_Set_Message = [](const std::string& Text) {
    // Reports that come before opening or after closing are dropped.
    if (Progress_Window) Progress_Window->Set_Message(Text);
  };
  Hooks.Progress_Set_Progress = [](int32_t Percent) {
    if (Progress_Window) Progress_Window->Set_Progress(Percent);
  };
  Hooks.Progress_Close = [] { delete Progress_Window; };
}

}  // namespace Map_Editor
