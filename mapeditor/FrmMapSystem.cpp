/*
 * Draws the selected system as a grid of 13 by 13 sectors and lets the user pick a sector by mouse
 * or keyboard. Redraw paints everything into the bitmap Drawn, and paintEvent merely copies that
 * to the screen, so a change of the map or the selection shows only after Redraw. A click or an
 * arrow key sets the shared Selected_Sector, redraws, and has the ship list refill itself. Ctrl
 * keys are handed on to the ship list.
 */
#include "FrmMapSystem.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <array>

#include "FrmMapMain.h"
#include "FrmMapShipList.h"
#include "foundation/Exception.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "interface/DialogPainting.h"
#include "platform/QtBridge.h"
#include "platform/StandardDialogs.h"
#include "MapEditorHooks.h"

namespace Map_Editor {

namespace {

constexpr TColour Grid_Colour = 0x3B2015;
// Sectors are numbered row by row from 0, so the last of 13 by 13 is 13 * 13 - 1 = 168. Arrays
// indexed by sector need one entry more.
constexpr int32_t Last_Sector = 168;

// The clear brush leaves the sector's contents visible inside the outline. Pen and brush stay
// changed afterwards.
void Frame(TCanvas& Canvas, TPoint Origin, TColour Colour) {
  Canvas.Pen = TPen{Colour, 1, TPen_Style::Solid};
  Canvas.Brush.Style = TBrush_Style::Clear;
  Canvas.Rectangle(Bounds(Origin.X, Origin.Y, TFrm_Map_System::Sector_Size, TFrm_Map_System::Sector_Size));
}

}  // namespace

TFrm_Map_System::TFrm_Map_System(QWidget* Owner) : TMap_Child_Window(Owner, "Frm_Map_System", "System") {
  resize(Client_Size, Client_Size);
  // Without a focus policy the widget would get no key presses after a click.
  setFocusPolicy(Qt::StrongFocus);
  Selected_Sector = No_Sector;
}

TPoint TFrm_Map_System::Sector_Origin(int32_t Sector) {
  return TPoint{Sector_Size * Sector_X(Sector), Sector_Size * Sector_Y(Sector)};
}

void TFrm_Map_System::Redraw() {
  // A nested call returns at once, for instance when a resize arrives while Load_Background shows
  // its error box, so Drawn is not cleared halfway through a drawing.
  if (Redrawing) return;
  Redrawing = true;
  ++Redraw_Calls;
  // Keeps the bitmap at least 1 by 1 when the window has no size.
  const int32_t Width = std::max(width(), 1), Height = std::max(height(), 1);
  Drawn.Clear(Width, Height);
  TCanvas& Canvas = Drawn.Canvas();
  if (const TSystem* System = System_List().Get_System(Selected_System)) {
    Load_Background(System->Background_Bitmap);
    Reset_Canvas(Canvas);
    if (!Background.Empty()) {
      // Copies only the part both bitmaps have, without scaling: a 900 by 700 window and an 800 by
      // 800 picture give 800 by 700.
      const TRect Area{0, 0, std::min(Width, Background.Width()), std::min(Height, Background.Height())};
      Canvas.Copy_Rect(Area, Background.Canvas(), Area);
    }
    Draw_System(Canvas, Selected_System);
  } else {
    Canvas.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
    Canvas.Fill_Rect(TRect{0, 0, Width, Height});
  }
  update();
  Redrawing = false;
}

// Loads a picture only when its name differs from the last one, since Redraw asks for it on each
// call.
void TFrm_Map_System::Load_Background(const std::string& File_Name) {
  std::string Name = File_Name;
  // Adds the ending when it is absent, ignoring case: "Blue" becomes "Blue.bmp", while "BLUE.BMP"
  // stays.
  if (Lower_Case(Name).find(".bmp") == std::string::npos) Name += ".bmp";
  if (Name == Background_Name) return;
  // Kept also when it fails: the same name is not tried again.
  Background_Name = Name;
  std::string Path = (Path_Settings ? Path_Settings->Get_Systems_800_Folder() : std::string()) + Name;
  try {
    // Absent path settings take the same way out as a failed load, through the message below.
    if (!Path_Settings) throw Exception("no paths");
    Path_Settings->Resolve_File(Path);
    // Loaded into a temporary first, so a load that throws leaves Background as it was.
    TBitmap Loaded;
    Path_Settings->Load_Graphic(&Loaded, Path);
    Background.Assign(Loaded);
  } catch (const Exception&) {
    Show_Standard_Message(Box_Owner(), TStandard_Box_Kind::Error, "Load Error", "Unable to load bitmap " + Path + ".");
  }
}

// The order decides what lies on top: objects, then grid, then labels and frames. The range test
// also protects Draw_Labels, which uses the system without a null check.
void TFrm_Map_System::Draw_System(TCanvas& Canvas, int32_t System) {
  if (System == 0 || System > System_List().Count()) return;
  for (int32_t Sector = 0; Sector <= Last_Sector; ++Sector) Draw_Sector_Objects(Canvas, System, Sector);
  Draw_Grid(Canvas);
  Draw_Labels(Canvas, System);
  // Drawn again after Draw_Labels, whose yellow frame for a starting point in the same sector
  // would otherwise cover the red one.
  if (Selected_Sector <= Last_Sector) Frame(Canvas, Sector_Origin(Selected_Sector), Colours::Red);
  Draw_Place_Text(Canvas, Client_Size, Client_Size, Sector_X(Selected_Sector), Sector_Y(Selected_Sector));
}

// Goes through the whole object list for one sector. Objects sharing the sector are drawn over
// each other in list order, so the number below tells how many there are.
void TFrm_Map_System::Draw_Sector_Objects(TCanvas& Canvas, int32_t System, int32_t Sector) {
  const TPoint Origin = Sector_Origin(Sector);
  int32_t Painted = 0;
  for (TSpace_Object* X : Space_Object_List().Objects()) {
    if (X->Is_Unused() || X->System != System || X->Sector != Sector) continue;
    X->Draw(&Canvas, Origin.X, Origin.Y, true, 0, false, Current_Player, false);
    ++Painted;
  }
  // One object needs no number; two or more get theirs in the bottom left corner.
  if (Painted <= 1) return;
  Set_Tiny_Font(Canvas.Font);
  Canvas.Font.Colour = Colours::White;
  Canvas.Brush.Style = TBrush_Style::Clear;
  Canvas.Text_Out(Origin.X, Origin.Y + Sector_Size - Canvas.Text_Height("R"), std::to_string(Painted));
}

void TFrm_Map_System::Draw_Grid(TCanvas& Canvas) {
  Canvas.Pen = TPen{Grid_Colour, 1, TPen_Style::Solid};
  // The end is included, so the closing line at Client_Size is drawn when the steps reach it.
  for (int32_t At = 0; At <= Client_Size; At += Sector_Size) {
    Canvas.Move_To(At, 0);
    Canvas.Line_To(At, Client_Size);
    Canvas.Move_To(0, At);
    Canvas.Line_To(Client_Size, At);
  }
}

void TFrm_Map_System::Draw_Labels(TCanvas& Canvas, int32_t System_Number) {
  TSystem& System = *System_List().Get_System(System_Number);
  Canvas.Brush.Style = TBrush_Style::Clear;
  Set_Small_Font(Canvas.Font);
  Canvas.Font.Colour = Colours::White;
  // Each pass stacks its labels of one sector downwards from the bottom.
  std::array<int32_t, Last_Sector + 1> Written{};
  const auto Label = [&](int32_t Sector, const std::string& Text) {
    const TPoint Origin = Sector_Origin(Sector);
    const TPoint Size = Canvas.Text_Extent(Text);
    const int32_t I = ++Written[static_cast<size_t>(Sector)];
    // Centred on the sector. With a text height of 10 the first label ends at the sector's lower
    // edge, the second starts there, and the third begins 10 further down, both inside the sectors
    // below.
    Canvas.Text_Out(Origin.X + Sector_Size / 2 - Size.X / 2, Origin.Y + Sector_Size - Size.Y + (I - 1) * Size.Y, Text);
  };
  for (int32_t K = 1; K <= System.Get_Warp_Point_Count(); ++K) {
    const uint8_t D = System.Get_Warp_Destination(K);
    const uint8_t Sector = System.Get_Warp_Point_Sector(K);
    // A warp point gets a name only if it has a destination and the current player has explored
    // that system. The sector test keeps Written within its bounds.
    if (D == 0 || Sector > Last_Sector || !System_List().Is_Explored_By(D, Current_Player)) continue;
    Label(Sector, System_List().Get_System_Name(D));
  }
  // Planet names start again from the bottom line instead of continuing below the warp labels.
  Written.fill(0);
  for (int32_t Sector = 0; Sector <= Last_Sector; ++Sector)
    if (System.Has_Planet_At(static_cast<uint8_t>(Sector)))
      Label(Sector, System.Get_Planet_At(static_cast<uint8_t>(Sector))->Get_Name());
  if (Selected_Sector <= Last_Sector) Frame(Canvas, Sector_Origin(Selected_Sector), Colours::Red);
  const TSystem_List& Systems = System_List();
  // Sets font and brush on each call because Frame changes the brush and the labels before it used
  // white.
  const auto Start_Point = [&](uint16_t Sector, const std::string& Text) {
    if (Sector > Last_Sector) return;
    const TPoint Origin = Sector_Origin(Sector);
    Frame(Canvas, Origin, Colours::Yellow);
    Set_Small_Font(Canvas.Font);
    Canvas.Font.Colour = Colours::Yellow;
    Canvas.Brush.Style = TBrush_Style::Clear;
    Canvas.Text_Out(Origin.X + 2, Origin.Y + 2, Text);
  };
  for (int32_t I = 1; I <= Systems.Player_Start_Systems.Count(); ++I)
    if (Systems.Player_Start_Systems.Get(I) == System_Number)
      Start_Point(Systems.Player_Start_Sectors.Get(I), std::to_string(Systems.Player_Start_Players.Get(I)));
  for (int32_t I = 1; I <= Systems.Open_Start_Systems.Count(); ++I)
    if (Systems.Open_Start_Systems.Get(I) == System_Number) Start_Point(Systems.Open_Start_Sectors.Get(I), "Any");
  Set_Button_Font(Canvas.Font);
  Canvas.Font.Colour = Colours::White;
  Canvas.Brush.Style = TBrush_Style::Clear;
  Canvas.Text_Out(5, 10, System.Name);
}

void TFrm_Map_System::FormMouseDown(int32_t X, int32_t Y) {
  // A click outside the map clears the selection. The test for negatives is needed because integer
  // division rounds towards 0 and would turn a small negative X into column 0. Inside, column 5 in
  // row 2 gives sector 5 + 13 * 2 = 31.
  if (X < 0 || Y < 0 || X >= Client_Size || Y >= Client_Size)
    Selected_Sector = No_Sector;
  else
    Selected_Sector = static_cast<uint8_t>(X / Sector_Size + 13 * (Y / Sector_Size));
  Redraw();
  if (Frm_Map_Main && Frm_Map_Main->Ship_List_Window()) Frm_Map_Main->Ship_List_Window()->Refresh_List();
}

// Returns true when the key was used, so that keyPressEvent passes the others on. An arrow at the
// edge counts as used although the selection stays.
bool TFrm_Map_System::FormKeyDown(int Key, Qt::KeyboardModifiers Shift) {
  if (Shift & Qt::ControlModifier) {
    if (Frm_Map_Main && Frm_Map_Main->Ship_List_Window())
      return Frm_Map_Main->Ship_List_Window()->Handle_Key(Key, Shift);
    return false;
  }
  // Arrows need a sector to start from; with none selected they are left to the base class.
  if (Selected_Sector > Last_Sector) return false;
  const bool Keypad = Shift & Qt::KeypadModifier;
  // Digits move the selection only when they come from the keypad; those of the main row are
  // ignored.
  const auto Is = [&](int Arrow, int Digit) { return Key == Arrow || (Keypad && Key == Digit); };
  int32_t Column = Sector_X(Selected_Sector), Row = Sector_Y(Selected_Sector);
  if (Is(Qt::Key_Up, Qt::Key_8)) {
    if (Row > 0) --Row;
  } else if (Is(Qt::Key_Right, Qt::Key_6)) {
    // Columns run from 0 to 12, so 11 is the last one that may still step right. Rows follow the
    // same limit.
    if (Column <= 11) ++Column;
  } else if (Is(Qt::Key_Down, Qt::Key_2)) {
    if (Row <= 11) ++Row;
  } else if (Is(Qt::Key_Left, Qt::Key_4)) {
    if (Column > 0) --Column;
  } else {
    return false;
  }
  // Turns column and row back into the sector number: the last column and row give 12 + 13 * 12 =
  // 168.
  Selected_Sector = static_cast<uint8_t>(Column + 13 * Row);
  Redraw();
  // The list follows the selected sector at once.
  if (Frm_Map_Main && Frm_Map_Main->Ship_List_Window()) Frm_Map_Main->Ship_List_Window()->Refresh_List();
  return true;
}

void TFrm_Map_System::paintEvent(QPaintEvent*) {
  // Nothing has been drawn before the first Redraw.
  if (Drawn.Empty()) return;
  QPainter Painter(this);
  Painter.drawImage(0, 0, Bitmap_Image(Drawn));
}

void TFrm_Map_System::resizeEvent(QResizeEvent* Event) {
  TMap_Child_Window::resizeEvent(Event);
  // Drawn has the size of the window, so a new size needs a new drawing.
  Redraw();
}

void TFrm_Map_System::mousePressEvent(QMouseEvent* Event) {
  FormMouseDown(static_cast<int32_t>(Event->position().x()), static_cast<int32_t>(Event->position().y()));
}

void TFrm_Map_System::keyPressEvent(QKeyEvent* Event) {
  if (!FormKeyDown(Event->key(), Event->modifiers())) TMap_Child_Window::keyPressEvent(Event);
}

}  // namespace Map_Editor
