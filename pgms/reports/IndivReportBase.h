#pragma once
// The base of the side panels that report on one thing (planet, ship,
// system, star, storm, warp point, race): a borderless 290 x 361 form with
// four pages, a strip of four page tabs at the bottom, a goto button in the
// top right corner and grids and a text list made only when a panel needs
// them. Embedded, the main window keeps one panel of the selected object's
// kind in its side panel and reloads it; as a dialog a launcher loads it
// with the no-commands flag, frames it (Setup_As_Dialog) and shows it
// modally.
//
// Also here: what every side panel draws the same way (the owner flag, the
// name line, labels and values, the picture load) and the panels' entry
// points for the main window.
#include <array>
#include <vector>
#include <cstdint>
#include <string>

#include "galaxy/SpaceObjectList.h"
#include "interface/GraphicControl.h"
#include "platform/Forms.h"

class TOrqBitmapButtonPanel;
class TOrqTextButtons;
class TOrqComponentGrid;
class TOrqFacilityGrid;
class TOrqCargoGrid;
class TOrqStringList;
class TSpace_Object;
class TFrm_Indiv_Report_Base;

// One page of a panel: a paint box whose tag is its page number.
class TReport_Page : public TGraphic_Control {
public:
  TReport_Page(TFrm_Indiv_Report_Base* Owner, int32_t Page);
  void Paint() override;
  void MouseDown(TMouse_Button Button, int32_t X, int32_t Y) override;
  const int32_t Tag;
  // Shows the drawn bitmap as the page's face.
  void Show_Bitmap(const TBitmap& Bitmap) { Present(Bitmap); }

private:
  TFrm_Indiv_Report_Base* Panel;
};

class TFrm_Indiv_Report_Base : public TForm {
public:
  explicit TFrm_Indiv_Report_Base(QWidget* Owner);
  ~TFrm_Indiv_Report_Base() override;

  void Create_Facility_Grid();
  void Create_Component_Grid();
  void Create_Cargo_Grid();
  void Create_Text_List();
  void Set_Page(int32_t N);
  void Tab_Click();
  void Repaint_Pages();
  void Paint_Page(TReport_Page& Page);
  void Refresh_Text_List();
  void Page_Mouse_Down(int32_t Page, TMouse_Button Button, int32_t X, int32_t Y);
  // The object's system and sector become the main view's; the main window redraws.
  void Goto_Object();
  void Set_Goto_Button_Visible(bool Flag);
  void Setup_As_Dialog();

  int32_t Get_Current_Page() const { return Current_Page; }
  bool Get_Dialog_Mode() const { return Dialog_Mode; }
  // Non-zero when the shown object belongs to a combat simulation.
  uint8_t Get_Simulator_Flag() const { return Simulator_Flag; }
  TSpace_Object* Get_Shown_Object() const { return Shown_Object; }
  // Forgets the shown object when the registry no longer holds it (a game
  // was loaded or the object freed since it was loaded); the object.
  TSpace_Object* Check_Shown_Object();
  TReport_Page* Get_Page(int32_t N) const { return Pages[static_cast<size_t>(N)]; }
  TOrqBitmapButtonPanel* Get_Page_Tabs() const { return Page_Tabs; }
  TOrqBitmapButtonPanel* Get_Goto_Button() const { return Goto_Button; }
  TOrqTextButtons* Get_Close_Buttons() const { return Close_Buttons; }
  TOrqComponentGrid* Get_Component_Grid() const { return Component_Grid; }
  TOrqFacilityGrid* Get_Facility_Grid() const { return Facility_Grid; }
  TOrqCargoGrid* Get_Cargo_Grid() const { return Cargo_Grid; }
  TOrqStringList* Get_Text_List() const { return Text_List; }
  const TBitmap& Get_Picture() const { return Picture; }
  // A page drawn afresh (what Paint_Page shows), for tests and screenshots.
  void Draw_Page_Into(TBitmap& Bitmap, int32_t Page);
  // Presses the tab of the given id as a click would.
  void Press_Tab(int32_t Id);

protected:
  virtual void Draw_Page(TBitmap& Bitmap, int32_t Page) { (void)Bitmap, (void)Page; }
  virtual int32_t Fill_Ability_Lines(std::vector<std::string>& Lines) { (void)Lines; return 0; }
  virtual void Page_Click(int32_t Page, TMouse_Button Button, int32_t X, int32_t Y) {
    (void)Page, (void)Button, (void)X, (void)Y;
  }
  void Paint() override;
  // Shown as a dialog, Escape closes it as its Close button does.
  void keyPressEvent(QKeyEvent* Event) override;

  // Load steps shared by the panels: the object's picture (base convention).
  void Load_Object_Picture();
  void Set_Tabs_Visible(bool Flag);

  TOrqTextButtons* Close_Buttons = nullptr;
  bool Dialog_Mode = false;
  int32_t Current_Page = 1;
  TOrqBitmapButtonPanel* Page_Tabs = nullptr;
  TOrqBitmapButtonPanel* Goto_Button = nullptr;
  std::array<TReport_Page*, 5> Pages{};  // 1..4
  TBitmap Picture;
  std::string Picture_File;
  TOrqComponentGrid* Component_Grid = nullptr;
  TOrqFacilityGrid* Facility_Grid = nullptr;
  TOrqCargoGrid* Cargo_Grid = nullptr;
  TOrqStringList* Text_List = nullptr;
  // Stores the object and, for one of the registry, its handle.
  void Set_Shown_Object(TSpace_Object* Object);
  TSpace_Object* Shown_Object = nullptr;
  TSpace_Object_Handle Shown_Handle;
  uint8_t Simulator_Flag = 0;
  bool Repainting = false;
  bool Painting = false;
};

// --- what every side panel draws alike ------------------------------------------------------------
namespace Side_Panel {
inline constexpr int32_t Label_X = 130;
inline constexpr int32_t Value_X = 140;
inline constexpr int32_t Gauge_X = 220;
// Loads File into Picture when the name is not empty; a failure is
// reported ("Unable to load "...) and the picture stays as it was. Picture
// names the file last asked for: the same name again is not read again (a
// panel is reloaded after every selection and order).
void Load_Picture(TBitmap& Picture, std::string& Picture_File, const std::string& File);
// The owner's large flag, or with Simulator its numbered box; nothing for owner 0.
void Draw_Owner(TCanvas& C, int32_t X, int32_t Y, uint8_t Owner, bool Simulator);
// The name in the button font at y 4, x = Width - text width - D, held
// at most at 120 and, when Min_X is not negative, at least Min_X.
void Draw_Name(TCanvas& C, const std::string& Name, int32_t Width, int32_t D, int32_t Min_X);
// A label in the label colour and the medium font.
void Draw_Label(TCanvas& C, int32_t X, int32_t Y, const std::string& Text);
// A value in white (or Colour) and the medium font.
void Draw_Value(TCanvas& C, int32_t X, int32_t Y, const std::string& Text, uint32_t Colour = 0xFFFFFF);
void Draw_Value_Right(TCanvas& C, int32_t Right_X, int32_t Y, const std::string& Text);
// The grey word-wrapped description line of page 1.
void Draw_Description(TCanvas& C, const std::string& Text, int32_t Width, uint32_t Colour = 0xA0A0A0);
// The caption strip of a grid page: the caption and the text ending at x 200.
void Draw_Caption_Strip(TCanvas& C, const std::string& Caption, const std::string& Text);
// The movement gauge (speed cells, movement-left cells white) when Speed > 0.
void Draw_Movement_Gauge(TCanvas& C, int32_t Y, int32_t Movement_Left, int32_t Speed);
// 15 supply cells, trunc(Supply / Max x 15) blue (none when Max < 1).
void Draw_Supply_Gauge(TCanvas& C, int32_t Y, double Supply, double Max_Supply);
// The Go To sheet's one button at (Left, 0) of Owner, hidden.
TOrqBitmapButtonPanel* Create_Goto_Button(QWidget* Owner, int32_t Left);
// The handle of an object of the registry (null for one outside it), and
// whether an object taken with that handle is still there.
TSpace_Object_Handle Registry_Handle(const TSpace_Object* Object);
bool Still_Shown(const TSpace_Object* Object, const TSpace_Object_Handle& Handle);
// Moves the main view to the location and asks the main window to redraw.
void Go_To_Location(bool Has_Object, uint8_t System, uint8_t Sector);
// "Close" (id 1) at the bottom centre of Form, closing it.
TOrqTextButtons* Create_Close_Button(TForm* Form);
}  // namespace Side_Panel
