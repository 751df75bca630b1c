#pragma once
// The desktop's standard message boxes, questions and file choices, for
// windows built from standard controls (the map editor), not the game's
// skinned boxes.
//
// Every box goes through one answerer. By default it shows the box to the
// player; a test puts its own in place and answers without a screen.
#include <cstdint>
#include <functional>
#include <string>

class QWidget;

enum class TStandard_Box_Kind : int32_t {
  Warning,      // warning icon, OK
  Error,        // error icon, OK
  Information,  // information icon, OK
  Plain,        // no icon, OK
  Question,     // question icon, Yes and No
  Open_File,    // a file to read
  Save_File,    // a file to write
};

// What is asked. File choices fill Folder, Filter and Default_Extension.
struct TStandard_Box {
  TStandard_Box_Kind Kind = TStandard_Box_Kind::Plain;
  std::string Title;
  std::string Text;
  std::string Folder;             // where the choice starts (a game path)
  std::string Filter;             // "Description|*.EXT" pairs, "|" between them
  std::string Default_Extension;  // without the dot
};

// The answer: Yes for a question, the chosen file (empty: cancelled) for a
// file choice; boxes with only OK need neither.
struct TStandard_Answer {
  bool Yes = false;
  std::string File;
};

using TStandard_Answerer = std::function<TStandard_Answer(QWidget* Owner, const TStandard_Box& Box)>;
// Null puts the desktop's own boxes back.
void Set_Standard_Answerer(TStandard_Answerer Answerer);

void Show_Standard_Message(QWidget* Owner, TStandard_Box_Kind Kind, const std::string& Title,
                           const std::string& Text);
// True for Yes.
bool Ask_Standard_Question(QWidget* Owner, const std::string& Title, const std::string& Text);
// Kind is Open_File or Save_File. The chosen file's path, empty when
// cancelled; a name without an extension gets the default extension, as a
// name typed into the box would.
std::string Choose_Standard_File(QWidget* Owner, TStandard_Box_Kind Kind, const std::string& Title,
                                 const std::string& Folder, const std::string& Filter,
                                 const std::string& Default_Extension);

// The filter as the desktop's file box takes it: "Map files (*.map)|*.MAP"
// gives "Map files (*.map)". Patterns are lower-cased: the box matches them
// in any letter case.
std::string Desktop_File_Filter(const std::string& Filter);
