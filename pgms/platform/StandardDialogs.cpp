/*
 * Shows message, question and file boxes, and brings their answers into one form. Each public call
 * fills a box description and passes it to Answer_Box, which hands it to the installed answerer
 * or, when there is none, to Qt's dialogs. What the caller gets is taken from that answer, so the
 * extension rule for chosen files holds for both routes.
 */
#include "platform/StandardDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <cctype>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/QtBridge.h"

namespace {

// Empty until one is set, and setting an empty one brings the desktop's boxes back.
TStandard_Answerer& Answerer() {
  static TStandard_Answerer Current;
  return Current;
}

// Empty parts are kept, so descriptions and patterns stay in step: "a||b" gives three parts, and a
// text without bars gives one.
std::vector<std::string> Split_Bars(const std::string& Text) {
  std::vector<std::string> Parts;
  size_t Start = 0;
  while (true) {
    const size_t Bar = Text.find('|', Start);
    Parts.push_back(Text.substr(Start, Bar == std::string::npos ? std::string::npos : Bar - Start));
    if (Bar == std::string::npos) break;
    Start = Bar + 1;
  }
  return Parts;
}

std::string Lower(std::string Text) {
  // The cast matters: tolower is undefined for the negative values that bytes above 127 can have
  // as plain char.
  for (char& C : Text) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return Text;
}

QMessageBox::Icon Icon_Of(TStandard_Box_Kind Kind) {
  switch (Kind) {
    case TStandard_Box_Kind::Warning: return QMessageBox::Warning;
    case TStandard_Box_Kind::Error: return QMessageBox::Critical;
    case TStandard_Box_Kind::Information: return QMessageBox::Information;
    case TStandard_Box_Kind::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

// The desktop's own boxes.
TStandard_Answer Show_On_Desktop(QWidget* Owner, const TStandard_Box& Box) {
  TStandard_Answer Answer;
  if (Box.Kind == TStandard_Box_Kind::Open_File || Box.Kind == TStandard_Box_Kind::Save_File) {
    const bool Saving = Box.Kind == TStandard_Box_Kind::Save_File;
    QFileDialog Dialog(Owner, To_QString(Box.Title), To_QString(Disk_Path(Box.Folder)),
                       To_QString(Desktop_File_Filter(Box.Filter)));
    Dialog.setAcceptMode(Saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    Dialog.setFileMode(Saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    Dialog.setDefaultSuffix(To_QString(Box.Default_Extension));
    // A cancelled dialog leaves File as it was constructed; callers take an empty name as no
    // choice.
    if (Dialog.exec() == QDialog::Accepted && !Dialog.selectedFiles().isEmpty())
      Answer.File = From_QString(Dialog.selectedFiles().first());
    return Answer;
  }
  const bool Question = Box.Kind == TStandard_Box_Kind::Question;
  QMessageBox Message(Icon_Of(Box.Kind), To_QString(Box.Title), To_QString(Box.Text),
                      Question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, Owner);
  // A box with only an OK button can never return Yes, so this is false for plain messages.
  Answer.Yes = Message.exec() == QMessageBox::Yes;
  return Answer;
}

TStandard_Answer Answer_Box(QWidget* Owner, const TStandard_Box& Box) {
  return Answerer() ? Answerer()(Owner, Box) : Show_On_Desktop(Owner, Box);
}

}  // namespace

void Set_Standard_Answerer(TStandard_Answerer New_Answerer) { Answerer() = std::move(New_Answerer); }

void Show_Standard_Message(QWidget* Owner, TStandard_Box_Kind Kind, const std::string& Title,
                           const std::string& Text) {
  TStandard_Box Box;
  Box.Kind = Kind;
  Box.Title = Title;
  Box.Text = Text;
  Answer_Box(Owner, Box);
}

bool Ask_Standard_Question(QWidget* Owner, const std::string& Title, const std::string& Text) {
  TStandard_Box Box;
  Box.Kind = TStandard_Box_Kind::Question;
  Box.Title = Title;
  Box.Text = Text;
  return Answer_Box(Owner, Box).Yes;
}

std::string Choose_Standard_File(QWidget* Owner, TStandard_Box_Kind Kind, const std::string& Title,
                                 const std::string& Folder, const std::string& Filter,
                                 const std::string& Default_Extension) {
  TStandard_Box Box;
  Box.Kind = Kind;
  Box.Title = Title;
  Box.Folder = Folder;
  Box.Filter = Filter;
  Box.Default_Extension = Default_Extension;
  std::string File = Answer_Box(Owner, Box).File;
  // An empty name must stay empty: adding the extension would turn a cancelled choice into a file
  // called ".ext".
  if (File.empty() || Default_Extension.empty()) return File;
  const size_t Name_Start = File.find_last_of("/\\");
  // Only the last path part is searched for a dot. With extension "sav", "v1.2/game" becomes
  // "v1.2/game.sav", while "game.old" is kept.
  const std::string Name = Name_Start == std::string::npos ? File : File.substr(Name_Start + 1);
  if (Name.find('.') == std::string::npos) File += "." + Default_Extension;
  return File;
}

// Turns "description|patterns" pairs into Qt's filter form: "Maps (*.MAP)|*.MAP;*.SCN" becomes
// "Maps (*.map *.scn)".
std::string Desktop_File_Filter(const std::string& Filter) {
  const std::vector<std::string> Parts = Split_Bars(Filter);
  std::string Result;
  // Parts are taken in twos; a last one without a partner, such as the empty part after a closing
  // bar, is dropped.
  for (size_t I = 0; I + 1 < Parts.size(); I += 2) {
    std::string Description = Parts[I];
    // The description may name its patterns already: they are given once.
    if (const size_t Open = Description.rfind(" ("); Open != std::string::npos && Description.back() == ')')
      Description.erase(Open);
    // Only the patterns are lowered; the description keeps its case for display.
    std::string Patterns = Lower(Parts[I + 1]);
    for (char& C : Patterns)
      if (C == ';') C = ' ';
    // Qt parts filters with two semicolons, so the single ones inside a pattern list have become
    // spaces by now.
    if (!Result.empty()) Result += ";;";
    Result += Description + " (" + Patterns + ")";
  }
  return Result;
}
