/*
 * Lets the player walk through the folders and confirm one. Current_Directory is the single record
 * of where the player is: Change_Directory replaces it after testing the new folder, and
 * Refresh_Directories rebuilds the rows and the current folder field from it, so a refresh has to
 * follow each change. Clicking a row, picking a drive and Set_Path all take this path. Callers
 * check Get_Ok before using Get_Path, because browsing moves the folder even if the player then
 * cancels.
 */
#include "dialogs/DlgPathSelect.h"

#include <QDir>
#include <QKeyEvent>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/Globals.h"
#include "interface/ControlFactories.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "platform/Files.h"

namespace {

constexpr TColour Label_Colour = 0xFF9F7D;
constexpr size_t Max_Directory_Entries = 10000;

// The result has at least one entry, which lets callers take front() without a test.
std::vector<std::string> Drives() {
  std::vector<std::string> Roots;
  for (const QFileInfo& Root : QDir::drives()) Roots.push_back(Root.absoluteFilePath().toStdString());
  if (Roots.empty()) Roots.push_back("/");
  return Roots;
}

// The folder as the listing writes it: normal form, no closing separator
// except at a root.
std::string Normal_Folder(const std::string& Folder) {
  // Works on the text alone and does not ask the disk: "/home/user/.." becomes "/home/" here and
  // "/home" after the loop, even if "user" is a link to somewhere else. An empty path ends as "/".
  std::filesystem::path Path = std::filesystem::path(Folder).lexically_normal();
  std::string Text = Path.string();
  while (Text.size() > 1 && Text.back() == '/') Text.pop_back();
  return Text.empty() ? std::string("/") : Text;
}

}  // namespace

TDlg_Path_Select::TDlg_Path_Select(QWidget* Owner) : TForm(Owner) {
  setWindowTitle("Select Directory");
  Set_Client_Size(400, 500);
  Setup_Dialog_Form(this);
  Ok_Flag = 0;
  Create_Combo_Box(this, Drive_Field, 10, 52, 380, 20, Drives().front(), [this](TOrqComboBox*) { Select_Drive(); },
                   false);
  Directory_List = new TOrqStringList(this);
  // Each control is placed from the one above it: a field at 52 that is 20 high puts the list at
  // 52 + 20 + 20 = 92, and the edit box at 92 + 300 + 20 = 412.
  Directory_List->setGeometry(10, Drive_Field->y() + Drive_Field->height() + 20, Drive_Field->width(), 300);
  Directory_List->Hover_Highlight = true;
  Directory_List->On_Line_Click = [this](int32_t Row, TMouse_Button Button) {
    if (Button == TMouse_Button::Left) Open_Directory(Row);
  };
  Create_Edit_Box(this, Current_Field, 10, Directory_List->y() + Directory_List->height() + 20, Drive_Field->width(),
                  20, "");
  Create_Bottom_Buttons(this, Buttons, 2, 1);
  Buttons->Set_Button_Id(1, 1, Id_Ok);
  Buttons->Set_Button_Caption(1, 1, "OK");
  Buttons->Set_Button_Id(2, 1, Id_Cancel);
  Buttons->Set_Button_Caption(2, 1, "Cancel");
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };
  Current_Directory = Normal_Folder(Disk_Path(Program_Folder));
  Refresh_Directories();
  Center_On_Screen(this);
}

TDlg_Path_Select::~TDlg_Path_Select() = default;

std::string TDlg_Path_Select::Current_Drive() const {
  // The first root that the current folder starts with wins; "/" fits every absolute path.
  for (const std::string& Root : Drives())
    if (Current_Directory.compare(0, Root.size(), Root) == 0) return Root;
  return Drives().front();
}

bool TDlg_Path_Select::Change_Directory(const std::string& Folder) {
  const std::string Target = Normal_Folder(Folder);
  std::error_code Error;
  // Opening the folder is the test itself. A missing, unreadable or non-folder target sets Error
  // instead of throwing, and Current_Directory is still untouched at that point.
  std::filesystem::directory_iterator Probe(Target, Error);
  if (Error) return false;
  Current_Directory = Target;
  return true;
}

void TDlg_Path_Select::Set_Path(const std::string& Path) {
  const std::string On_Disk = Disk_Path(Path);
  // A folder that exists but cannot be listed also falls back to the program folder. This has to
  // be settled before the next line, as Current_Drive reads Current_Directory.
  if (Path.empty() || !Folder_Exists(On_Disk) || !Change_Directory(On_Disk))
    Current_Directory = Normal_Folder(Disk_Path(Program_Folder));
  Drive_Field->Set_Text(Current_Drive());
  Refresh_Directories();
}

const std::vector<std::string>& TDlg_Path_Select::Get_Rows() const { return Directory_List->Text_Lines; }

void TDlg_Path_Select::Refresh_Directories() {
  std::vector<std::string> Names = List_Sub_Folders(Current_Directory, Max_Directory_Entries);
  // Plain byte order, so "Zeta" comes before "alpha".
  std::sort(Names.begin(), Names.end());
  Directory_List->Clear();
  // The parent folder everywhere below a root; the folder itself never.
  if (Normal_Folder(Current_Directory + "/..") != Current_Directory) Directory_List->Add_Line("..");
  for (const std::string& Name : Names) Directory_List->Add_Line(Name);
  Directory_List->Update_List();
  Current_Field->SetText(Current_Directory);
}

void TDlg_Path_Select::Open_Directory(int32_t Row) {
  if (Row < 0 || Row >= static_cast<int32_t>(Get_Rows().size())) return;
  std::string Folder = Current_Directory;
  // Only a root already ends in "/", so this gives "/usr/" there and "/home/user/" elsewhere. The
  // ".." row needs no special case: "/home/user/../" is reduced to "/home" by Change_Directory.
  if (Folder.empty() || Folder.back() != '/') Folder += '/';
  Folder += Get_Rows()[static_cast<size_t>(Row)] + "/";
  // A folder that cannot be listed leaves the current one in place.
  Change_Directory(Folder);
  Refresh_Directories();
}

void TDlg_Path_Select::Select_Drive() {
  const std::string Picked = Launch::Pick_From_List(this, Drives(), "Select Drive", "Drives");
  // An empty answer means no drive was picked, and everything stays as it was.
  if (Picked.empty()) return;
  const std::string Previous = Current_Directory;
  if (Change_Directory(Picked)) {
    Drive_Field->Set_Text(Picked);
  } else {
    Current_Directory = Previous;
  }
  Refresh_Directories();
}

void TDlg_Path_Select::Button_Click(int32_t Id) {
  if (Id == Id_Ok) {
    // Set before closing, since this flag is all that tells OK from Cancel, Esc or a window closed
    // by other means.
    Ok_Flag = 1;
    close();
  } else if (Id == Id_Cancel) {
    close();
  }
}

void TDlg_Path_Select::FormKeyDown(int32_t Key) {
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
    Button_Click(Id_Ok);
  } else if (Key == Qt::Key_Escape) {
    Button_Click(Id_Cancel);
  }
}

void TDlg_Path_Select::keyPressEvent(QKeyEvent* Event) { FormKeyDown(Event->key()); }

void TDlg_Path_Select::Paint() {
  TCanvas& C = Canvas();
  Reset_Canvas(C);
  C.Fill_Rect(TRect{0, 0, Client_Width(), Client_Height()});
  Draw_Dialog_Frame(C, Client_Width(), Client_Height());
  C.Brush.Style = TBrush_Style::Clear;
  Set_Button_Font(C.Font);
  C.Text_Out(10, 10, "Select Directory");
  Set_Medium_Font(C.Font);
  C.Font.Colour = Label_Colour;
  // Labels sit 19 above their controls and follow them if the layout changes.
  C.Text_Out(Drive_Field->x(), Drive_Field->y() - 19, "Drive");
  C.Text_Out(Directory_List->x(), Directory_List->y() - 19, "Directory");
  C.Text_Out(Current_Field->x(), Current_Field->y() - 19, "Current Directory");
}
