/*
 * Shows a trade as two package lists side by side and a single package in a small report, and
 * supplies the grouping and drawing of package items that the package editor uses too. The lists
 * hold positions within a package, not copies of its items, so a list has to be refilled after its
 * package changes. The trade dialog opens the editor on one side and refills that side's list when
 * the editor closes. The launchers fill each dialog before showing it modally, and the hook
 * installer makes them reachable through the interface hook table.
 */
#include "dialogs/DlgSelectTrade.h"

#include <QKeyEvent>

#include <functional>
#include <set>

#include "dialogs/DlgSelectPackage.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/InterfaceHooks.h"
#include "interface/CombatWindows.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"

namespace {

constexpr TColour SelectTrade_Label_Colour = 0xFF9F7D;

// A list of package items: 17-pixel headings, a right click opens the
// item's report, a left click does nothing.
TOrqGroupList* New_Package_List(QWidget* Owner, std::function<const TMessage_Package*()> Shown, int32_t Left,
                                int32_t Top, int32_t Width, int32_t Height) {
  // Shown is asked again at each draw and click instead of once here, because the dialogs create
  // their lists before they are given a package. While it answers null, nothing is drawn and
  // clicks are ignored.
  auto* List = new TOrqGroupList(Owner);
  List->setGeometry(Left, Top, Width, Height);
  List->Heading_Height = 17;
  List->Set_On_Draw_Item([Shown](TBitmap& Bitmap, int32_t Position, bool) {
    if (const TMessage_Package* Package = Shown()) Draw_Package_Item(Bitmap, *Package, Position);
  });
  List->Set_On_Item_Mouse_Down([Owner, Shown](int32_t Position, TMouse_Button Button, TShiftState) {
    const TMessage_Package* Package = Shown();
    if (Package && Button == TMouse_Button::Right && Position >= 1 && Position <= Package->Get_Count())
      Package->Show_Item_Details(As_Owner(Owner), Position);
  });
  return List;
}

}  // namespace

void Fill_Package_List(TOrqGroupList& List, const TMessage_Package& Package) {
  List.Clear();
  // The set drops repeated kinds and sorts them by text, which fixes the order of the headings.
  // Items 1 "Ship", 2 "Planet", 3 "Ship" come out as Planet: 2, then Ship: 1, 3. Within a kind the
  // package's order is kept; an empty package gives no headings.
  std::set<std::string> Kinds;
  for (int32_t I = 1; I <= Package.Get_Count(); ++I) Kinds.insert(Package.Get_Item_Kind_Text(I));
  for (const std::string& Kind : Kinds) {
    List.Add_Heading(Kind);
    for (int32_t I = 1; I <= Package.Get_Count(); ++I)
      if (Package.Get_Item_Kind_Text(I) == Kind) List.Add_Item(I);
  }
  List.Update_List();
}

void Draw_Package_Item(TBitmap& Bitmap, const TMessage_Package& Package, int32_t Position) {
  // Guards against a position the package no longer has, for example when it shrank after the list
  // was filled.
  if (Position < 1 || Position > Package.Get_Count()) return;
  TCanvas& C = Bitmap.Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Colours::White;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(10, -2, Package.Get_Item_Text(Position));
}

// --- the trade dialog --------------------------------------------------------------------

TDlg_Select_Trade::TDlg_Select_Trade(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Select Trade");
  Set_Button(1, Change_Give_Id, "Change Give", false, false, false, false);
  Set_Button(2, Change_Want_Id, "Change Want", false, false, false, false);
  // Row 14 stays the base's "Close", which Esc and Enter press too.
  Give_List = New_Package_List(this, [this] { return Give; }, 17, 57, 272, 390);
  Want_List = New_Package_List(this, [this] { return Want; }, 296, 57, 278, 390);
}

void TDlg_Select_Trade::Setup(TMessage_Package& Want_Package, TMessage_Package& Give_Package, uint8_t Other_Player,
                              bool View) {
  // Both packages remain the caller's and must outlive the dialog. The pointers have to be set
  // before the lists are filled from them.
  Want = &Want_Package;
  Give = &Give_Package;
  Other = Other_Player;
  View_Only = View;
  Fill_Package_List(*Want_List, *Want);
  Fill_Package_List(*Give_List, *Give);
  // Viewing disables both change buttons, and Button_Clicked tests View_Only again, so neither
  // package can be edited from here.
  if (View_Only) {
    Set_Title("View Trade");
    Set_Button_Disabled(1, true);
    Set_Button_Disabled(2, true);
  }
}

void TDlg_Select_Trade::Button_Clicked(int32_t Id) {
  if (View_Only || !Want || !Give) return;
  if (Id == Change_Give_Id) {
    // The editor is modal and works on the package itself, so on return Give already holds the
    // changes and only its list is out of date.
    Launch::Select_Message_Package(this, *Give, "Give", true, Other);
    Fill_Package_List(*Give_List, *Give);
  } else if (Id == Change_Want_Id) {
    // The false marks the wanted side: the editor then asks for candidates to get from Other, not
    // to give.
    Launch::Select_Message_Package(this, *Want, "Get", false, Other);
    Fill_Package_List(*Want_List, *Want);
  }
}

void TDlg_Select_Trade::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = SelectTrade_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  // The left list shows Give and the right one Want in both modes; only the wording turns round,
  // as a viewed trade is the other side's offer.
  C.Text_Out(17, 40, View_Only ? "They Will Give (Package)" : "We Will Give (Package)");
  C.Text_Out(296, 40, View_Only ? "They Want (Package)" : "We Want (Package)");
}

// --- the package report ------------------------------------------------------------------

TDlg_Package_Report::TDlg_Package_Report(QWidget* Owner) : TForm(Owner) {
  // Lets the form itself take the keyboard focus, so that Escape reaches keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);
  setWindowTitle("View Package");
  Set_Client_Size(318, 420);
  Setup_Dialog_Form(this);
  // Comes before the list, whose height is worked out from the top of these buttons.
  Create_Bottom_Buttons(this, Buttons, 1, 1);
  Buttons->Set_Button_Id(1, 1, Close_Id);
  Buttons->Set_Button_Caption(1, 1, "Close");
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };
  // The list starts at 36, below the title, and ends 10 pixels above the buttons: with those at y
  // 380 it is 334 high and ends at 370.
  List = New_Package_List(this, [this] { return Package; }, 10, 36, Client_Width() - 20, Buttons->y() - 10 - 36);
  Center_On_Screen(this);
}

TDlg_Package_Report::~TDlg_Package_Report() = default;

void TDlg_Package_Report::Set_Package(const TMessage_Package& Shown) {
  // The address is kept for later draws and clicks, so the package must live as long as the report
  // is open.
  Package = &Shown;
  Fill_Package_List(*List, Shown);
}

void TDlg_Package_Report::Button_Click(int32_t Id) {
  if (Id == Close_Id) close();
}

void TDlg_Package_Report::keyPressEvent(QKeyEvent* Event) {
  // Other keys are ignored: the base class's handler is not called.
  if (Event->key() == Qt::Key_Escape) close();
}

void TDlg_Package_Report::Paint() {
  // The frame goes first, so that the title is drawn on top of it.
  Paint_Framed_Dialog(*this);
  Set_Button_Font(Canvas().Font);
  Canvas().Text_Out(10, 10, "View Package");
}

// --- launchers ---------------------------------------------------------------------------

namespace Launch {

void Select_Message_Package(QWidget* Owner, TMessage_Package& Package, const std::string& Caption, bool Giving,
                            uint8_t Other) {
  TDlg_Select_Package Dialog(Owner);
  // Nothing is returned because the edits land in the caller's package as they are made.
  Dialog.Setup(Package, Caption, Giving, Other);
  Dialog.Show_Modal();
}

void Select_Message_Trade(QWidget* Owner, TMessage_Package& Want, TMessage_Package& Give, uint8_t Other,
                          bool View_Only) {
  TDlg_Select_Trade Dialog(Owner);
  // Want comes before Give here and in Setup. Both have the same type, so a swap would compile and
  // silently exchange the two sides.
  Dialog.Setup(Want, Give, Other, View_Only);
  Dialog.Show_Modal();
}

void Show_Package_Report(QWidget* Owner, const TMessage_Package& Package) {
  TDlg_Package_Report Dialog(Owner);
  Dialog.Set_Package(Package);
  Dialog.Show_Modal();
}

void Install_Package_Dialog_Hooks() {
  // The hooks carry a TControl owner while the launchers take a QWidget, so each lambda converts
  // it with Owner_Widget. They capture nothing, and installing them again just stores the same
  // functions.
  TInterface_Hooks& Hooks = Interface_Hooks();
  Hooks.Select_Message_Package = [](TControl* Owner, TMessage_Package& Package, const std::string& Caption,
                                    bool Giving, uint8_t Other) {
    Select_Message_Package(Owner_Widget(Owner), Package, Caption, Giving, Other);
  };
  Hooks.Select_Message_Trade = [](TControl* Owner, TMessage_Package& Requested, TMessage_Package& Offered,
                                  uint8_t Other, bool View_Only) {
    // The hook's requested package becomes Want and its offered one Give.
    Select_Message_Trade(Owner_Widget(Owner), Requested, Offered, Other, View_Only);
  };
  Hooks.Show_Received_Package = [](TControl* Owner, const TMessage_Package& Package) {
    Show_Package_Report(Owner_Widget(Owner), Package);
  };
}

}  // namespace Launch
