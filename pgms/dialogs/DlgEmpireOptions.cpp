/*
 * Shows the current player's options as a list driven by one constant table, Rows. Each table
 * entry names either a member of TEmpire_Options, a facility marker number, or neither for a
 * heading. The constructor walks the table to build the list, and the destructor walks it again to
 * store the ticks; both go through Option_Of_Row, so a row is read from and written to the same
 * bool. List row r always belongs to Rows[r - 1], which is why headings have entries of their own.
 */
#include "dialogs/DlgEmpireOptions.h"

#include <string>

#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "foundation/Globals.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqListVariants.h"
#include "reports/ReportDrawing.h"

namespace {

// One row of the list: a heading (Field null) or an option's caption and
// the option it stands for.
struct TOption_Row {
  const char* Caption;
  // A pointer to member, so the constant table can name an option without having an options
  // object; Option_Of_Row applies it to the object it is given.
  bool TEmpire_Options::* Field;
  int32_t Marker;  // a facility marker 1..12 instead of Field, else 0
};

// A heading is recognised by Field being null and Marker being 0 together. The constructor tests
// for exactly this pair, and Option_Of_Row returns null for it.
constexpr TOption_Row Heading(const char* Caption) { return {Caption, nullptr, 0}; }
constexpr TOption_Row Option(const char* Caption, bool TEmpire_Options::* Field) { return {Caption, Field, 0}; }
// N must be above 0, otherwise the row would count as a heading. It is used directly as the index
// into Show_Facility_Markers.
constexpr TOption_Row Marker(const char* Caption, int32_t N) { return {Caption, nullptr, N}; }

using O = TEmpire_Options;
// The rows in their fixed order: the option of row r is read from and
// written back to row r.
constexpr TOption_Row Rows[TDlg_Empire_Options::Row_Count] = {
    Heading("General Options"),
    Option("Show log at start of turn", &O::Show_Log_At_Turn_Start),
    Option("Display confirmation dialog when ending turn", &O::Confirm_End_Turn),
    Option("Display confirmation dialog when scrapping items", &O::Confirm_Scrap),
    Option("Display confirmation dialog when using stellar manipulations", &O::Confirm_Stellar_Manipulation),
    Option("Display confirmation dialog when deleting a research project", &O::Confirm_Delete_Research),
    Option("Display confirmation dialog when deleting an intelligence project", &O::Confirm_Delete_Intel_Project),
    Option("Display confirmation dialog when deleting the first queue from a construction queue",
           &O::Confirm_Delete_First_Queue_Item),
    Option("Display select colony type dialog when colonizing planet", &O::Ask_Colony_Type),
    Option("Display note when similiar system-wide abilities exist", &O::Note_Similar_Abilities),
    Heading("Next/Previous"),
    Option("Next/Previous buttons should skip ships under construction", &O::Skip_Ships_Under_Construction),
    Option("Next/Previous buttons should skip ships which are damaged", &O::Skip_Damaged_Ships),
    Option("Next/Previous buttons should only stop at each location once", &O::Stop_Once_Per_Location),
    Option("Next/Previous for ship button should skip ships in fleets", &O::Skip_Fleet_Ships),
    Heading("Ship Movement"),
    Option("Ships should not move through minefields", &O::Avoid_Minefields),
    Option("Ships should not move through restricted systems", &O::Avoid_Restricted_Systems),
    Heading("Ship Orders"),
    Option("Ships should clear their orders upon entering a system containing an enemy presence",
           &O::Clear_Orders_On_Enemy),
    Option("Ships should clear their orders upon entering a system containing any other empire",
           &O::Clear_Orders_On_Other_Empire),
    Heading("System Display"),
    Option("Show Warp Point Names", &O::Show_Warp_Point_Names),
    Option("Show Planet Names", &O::Show_Planet_Names),
    Option("Show Colonizable Planets", &O::Show_Colonizable_Planets),
    Option("Show System Grid", &O::Show_System_Grid),
    Option("Show Coordinate Location", &O::Show_Coordinates),
    Marker("Show Resupply Depots (R), Spaceports (S), and planetary Space Yards(Y)", 1),
    Marker("Show Planet Atmosphere (Ca), Conditions (Cc) and Value (Cv) changing facilities", 2),
    Marker("Show Ship Training (St) and Fleet Training (Ft) facilities", 3),
    Marker("Show Resource Converters (Rc) and Resource Recycler (Rr) facilities", 4),
    Marker("Show System Ship Training (Sst) and System Fleet Training (Sft) facilities", 5),
    Marker("Show System Planet Value Change (Spv) and System Planet Conditions Change (Spc) facilities", 6),
    Marker("Show System Population Happiness (Sph) and System Population Amount (Spa) facilities", 7),
    Marker("Show System Combat Modifier (Scm) and System Damage Modifier (Sdm) facilities", 8),
    Marker("Show System Reduced Maintenance Cost (Srm) and System Shield Modifier (Ssm) facilities", 9),
    Marker("Show System Plague Prevention (Spp) and System Reproduction Change (Src) facilities", 10),
    Marker("Show System Bad Event Prevention (Sbe) and System Bad Intel Prevention (Sbi) facilities", 11),
    Marker("Show System Long Range Scanner (Slr) facilities", 12),
    Heading("Galaxy Display"),
    Option("Show Grid Lines", &O::Show_Grid_Lines),
    Option("Show Warp Lines", &O::Show_Warp_Lines),
    Heading("Latest Items"),
    Option("Only show latest items for construction", &O::Latest_Items_Only),
    Option("Only show latest components for designs", &O::Latest_Components_Only),
    Heading("Politics"),
    Option("Automatically claim any system colonized", &O::Auto_Claim_Colonized_Systems),
};

// Looks the empire up anew on each call. The dialog reads at creation and writes at destruction
// through it, so Current_Player has to stay the same in between, or the ticks would go to another
// empire.
TEmpire_Options* Player_Options() {
  TEmpire* Empire = Empires().Get(Current_Player);
  return Empire ? Empire->Options.get() : nullptr;
}

}  // namespace

// Row 2 gives Rows[1], whose Field is Show_Log_At_Turn_Start, so the address of that member of
// Options is returned. The result points into Options and is valid only as long as that object.
bool* TDlg_Empire_Options::Option_Of_Row(TEmpire_Options& Options, int32_t Row) {
  if (Row < 1 || Row > Row_Count) return nullptr;
  const TOption_Row& R = Rows[Row - 1];
  if (R.Field) return &(Options.*R.Field);
  // The marker rows start at row 28 with marker 1 and end at row 39 with marker 12, so the array
  // must reach index 12.
  if (R.Marker > 0) return &Options.Show_Facility_Markers[static_cast<size_t>(R.Marker)];
  return nullptr;
}

TDlg_Empire_Options::TDlg_Empire_Options(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Options");
  List = new TOrqBoolList(this);
  List->setGeometry(15, 56, 560, 400);
  TEmpire_Options* Options = Player_Options();
  for (int32_t Row = 1; Row <= Row_Count; ++Row) {
    // Null both for a heading and when the player has no options; in the second case the items
    // still appear, unticked, and keep their row numbers.
    const bool* Value = Options ? Option_Of_Row(*Options, Row) : nullptr;
    if (Rows[Row - 1].Field == nullptr && Rows[Row - 1].Marker == 0) List->Add_Group_Header(Rows[Row - 1].Caption);
    else List->Add_Item(Rows[Row - 1].Caption, Value && *Value);
  }
  List->Update_List();
  List->Fit_To_Whole_Rows();
}

TDlg_Empire_Options::~TDlg_Empire_Options() {
  // Heading rows give null from Option_Of_Row and are passed over. The list is still readable
  // here, because the base class is destroyed only after this body has run.
  if (TEmpire_Options* Options = Player_Options())
    for (int32_t Row = 1; Row <= Row_Count; ++Row)
      if (bool* Value = Option_Of_Row(*Options, Row)) *Value = List->Get_Checked(Row);
}

void TDlg_Empire_Options::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Label_Font(C);
  C.Text_Out(15, 38, "Options In Use");
}

void Show_Empire_Options(QWidget* Owner) {
  // The dialog lives on the stack, so its destructor has stored the ticks by the time this
  // function returns to the caller.
  TDlg_Empire_Options Dialog(Owner);
  Dialog.Show_Modal();
}
