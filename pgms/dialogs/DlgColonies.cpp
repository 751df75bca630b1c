/*
 * Draws the current player's colonies as sortable rows whose columns depend on the chosen view.
 * The column ids in View_Columns tie the parts together: the header is built from them, a header
 * click stores one as a sort key, Get_Sort_Key turns it into a planet sort criterion, and
 * Draw_Cell switches on it to paint. A view change rebuilds the header first and then sets the row
 * heights, since the facilities, cargo and orders views need rows as tall as their lists. The two
 * action buttons change the game objects directly and repaint without refilling the list. The
 * chosen tab and the sort keys live in the player's stored dialog state, not in this object.
 */
#include "dialogs/DlgColonies.h"

#include <algorithm>
#include <memory>
#include <string>

#include "dialogs/DlgScrapAllFacilities.h"
#include "dialogs/DlgScrapFacility.h"
#include "dialogs/DlgSelectMount.h"
#include "dialogs/PlanetSort.h"
#include "dialogs/PlayerDialogState.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/Facilities.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "reports/DlgEmpireTables.h"
#include "reports/ReportDrawing.h"

namespace {

constexpr TColour Grey = 0xA0A0A0;
constexpr TColour Value_1_Colour = 0xCC6446;
// The smallest row height; it has room for the two text lines at 0 and 16 that the name and
// population cells draw.
constexpr int32_t Base_Row_Height = 36;

// Mark is 0 for a plain caption and otherwise the number of the resource kind shown. It has to
// agree with the arithmetic in Draw_Cell: column 7 has mark 3 there as 7 - 4, column 13 has mark 2
// as 13 - 11.
struct TColumn {
  int32_t Id;
  const char* Caption;
  int32_t Width;
  int32_t Mark;
};

// The columns after "Pic" and "Name"; the last one's width is the rest.
const std::vector<TColumn>& View_Columns(int32_t View) {
  // Ids are unique across all views, not just within one, because the stored sort keys hold bare
  // column ids and stay in force when the view changes. A new column needs an unused id and its
  // own case in Get_Sort_Key and Draw_Cell.
  static const std::vector<TColumn> Views[] = {
      {{10, "Atmosphere", 90, 0}, {11, "Conditions", 90, 0}, {3, "Pop", 65, 0}, {4, "Mood", 2000, 0}},
      {{23, "Type", 120, 0}, {12, "Value", 70, 1}, {13, "Value", 70, 2}, {14, "Value", 2000, 3}},
      {{5, "Prod", 60, 1}, {6, "Prod", 60, 2}, {7, "Prod", 60, 3}, {8, "Res", 60, 4}, {9, "Intel", 2000, 5}},
      {{15, "Num", 50, 0}, {16, "Max", 50, 0}, {17, "Facilities", 2000, 0}},
      {{18, "Space", 65, 0}, {19, "Max", 65, 0}, {20, "Cargo Items", 2000, 0}},
      {{21, "Under Construction", 200, 0}, {22, "Time Remaining", 2000, 0}},
      {{25, "Status", 2000, 0}},
      {{26, "Races", 2000, 0}},
      {{27, "Orders", 2000, 0}},
  };
  // Views count from 1 and the array from 0; the clamp keeps a stray number inside the table, so 0
  // gives the general columns and 12 the orders columns.
  return Views[std::clamp(View, 1, 9) - 1];
}

// Kinds 4 and 5, research and intelligence, fall through to white.
TColour Resource_Text_Colour(int32_t Kind) {
  switch (Kind) {
    case 1: return Value_1_Colour;
    case 2: return Colours::Green;
    case 3: return Colours::Red;
    default: return Colours::White;
  }
}

// Null both for an id that is not in the object list and for an object without a colony, so
// callers need a single check.
TPlanet_Owner* Colony_Of(uint16_t Id) {
  TSpace_Object* Planet = Space_Object_List().Get_Object(Id);
  return Planet ? Planet->Get_Planet_Owner() : nullptr;
}

}  // namespace

TDlg_Colonies::TDlg_Colonies(QWidget* Owner) : TDlg_Base_Map_List(Owner) {
  const TEmpire* Player = Empires().Get(Current_Player);
  const bool Needs_Spaceports = Player && Player->Race_Traits && Player->Race_Traits->Needs_Spaceports();
  // One flag per system, indexed by the system number from 1, so slot 0 is only padding: 100
  // systems take 101 flags. A race that needs no spaceports starts with every flag set; otherwise
  // all start cleared and the loop sets those of explored systems where the player has a
  // spaceport. The flags are worked out once, when the dialog opens.
  Counting_Systems.assign(static_cast<size_t>(System_List().Count() + 1), !Needs_Spaceports);
  if (Needs_Spaceports)
    for (int32_t S = 1; S <= System_List().Count(); ++S) {
      TSystem* System = System_List().Get_System(S);
      Counting_Systems[static_cast<size_t>(S)] =
          System && System->Is_Explored_By(Current_Player) && System->Has_Spaceport(Current_Player);
    }
  View = General_View;
  Create_List_Parts();
  Set_Title("Colonies");
  static const char* const Tabs[] = {"General", "Value",  "Production", "Facilities", "Cargo",
                                     "Construction", "Status", "Races", "Orders"};
  for (int32_t Row = General_View; Row <= Orders_View; ++Row)
    Set_Button(Row, Row, Tabs[Row - 1], false, true, false, Row == General_View);
  Set_Button(Scrap_Types_Id, Scrap_Types_Id, "Scrap Facil Types", false, false, false, false);
  Set_Button(Set_Type_Id, Set_Type_Id, "Set Colony Type", false, false, false, false);
  const int32_t Stored_View = Stored_Dialog_View(Dialog_State_Colonies_Page, General_View, Orders_View);
  Set_Selected_Tab(Stored_View);
  Fill_List();
  // Selecting the tab does not set View here, so the click handler is called by hand to bring
  // View, header and row heights in line with it. It must follow Fill_List, because the row
  // heights are computed from Item_Ids.
  Button_Clicked(Stored_View);
}

TDlg_Colonies::~TDlg_Colonies() { Store_Dialog_View(Dialog_State_Colonies_Page, Get_Selected_Tab()); }

// Points into the player's stored state, so a write through it changes the remembered sort order
// itself.
int32_t* TDlg_Colonies::Stored_Keys() const { return Stored_Dialog_Keys(Dialog_State_Colonies_Page); }

bool TDlg_Colonies::Production_Set_Apart(uint16_t Planet_Id) const {
  TSpace_Object* Planet = Space_Object_List().Get_Object(Planet_Id);
  TPlanet_Owner* Colony = Planet ? Planet->Get_Planet_Owner() : nullptr;
  if (!Colony) return false;
  // The cast through an unsigned byte keeps the index from going negative. A number past the end
  // of the flags is treated as a system that does not count.
  const auto System = static_cast<size_t>(static_cast<uint8_t>(Planet->System));
  const bool Counts = System < Counting_Systems.size() && Counting_Systems[System];
  return Colony->Has_Enemies_Present() || !Counts;
}

void TDlg_Colonies::Fill_List() {
  System_List().Get_Empire_Colonies(Current_Player, Item_Ids);
  Sort();
}

// Two fixed columns plus those of the view: the production view has 2 + 5 = 7, the status view 2 +
// 1 = 3.
int32_t TDlg_Colonies::Get_Column_Count() { return 2 + static_cast<int32_t>(View_Columns(View).size()); }

void TDlg_Colonies::Init_Sort_Keys() {
  // A first key of 0 means nothing has been chosen yet; the list then starts sorted by column 2,
  // the name.
  if (Stored_Keys()[0] == 0) Stored_Keys()[0] = 2;
}

void TDlg_Colonies::Setup_Header() {
  Header->Set_Column(1, 1, "Pic", 40, 0);
  Header->Set_Column(2, 2, "Name", 150, 0);
  int32_t Index = 3;
  for (const TColumn& Column : View_Columns(View)) Header->Set_Column(Index++, Column.Id, Column.Caption, Column.Width, Column.Mark);
}

void TDlg_Colonies::Header_Click(int32_t Column_Id) { Shift_In_Key(Stored_Keys(), Column_Id); }

// Translates the column id stored at a level, counted from 1, into a sort criterion; 0 stands for
// none. The production and value cases rely on consecutive criteria: column 7 becomes
// Planet_Sort_Production_1 + 2, column 14 Planet_Sort_Value_1 + 2. The races column shares the
// population criterion.
int32_t TDlg_Colonies::Get_Sort_Key(int32_t Level) {
  if (Level < 1 || Level > Sort_Levels) return 0;
  const int32_t Column = Stored_Keys()[Level - 1];
  switch (Column) {
    case 1: return Planet_Sort_Size;
    case 2: return Planet_Sort_Name;
    case 3:
    case 26: return Planet_Sort_Population;
    case 4: return Planet_Sort_Mood;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: return Planet_Sort_Production_1 + Column - 5;
    case 10: return Planet_Sort_Atmosphere;
    case 11: return Planet_Sort_Conditions;
    case 12:
    case 13:
    case 14: return Planet_Sort_Value_1 + Column - 12;
    case 15: return Planet_Sort_Facilities;
    case 16: return Planet_Sort_Max_Facilities;
    case 18: return Planet_Sort_Used_Cargo;
    case 19: return Planet_Sort_Cargo_Capacity;
    case 21: return Planet_Sort_Queue_Item;
    case 22: return Planet_Sort_Queue_Time;
    case 23: return Planet_Sort_Colony_Type;
    default: return 0;
  }
}

void TDlg_Colonies::Sort_List(TWordList& Ids, const TSort_Keys& Criteria) { Sort_Planets(Ids, Criteria); }

// Heights belong to row positions, not to colonies, so they have to be set again whenever the
// order or the length of a colony's list changes.
void TDlg_Colonies::After_Sort() {
  if (View != Facilities_View && View != Cargo_View && View != Orders_View) return;
  for (int32_t Row = 0; Row < Item_Ids.Count(); ++Row) {
    TPlanet_Owner* Colony = Colony_Of(Item_Ids.Get(Row + 1));
    if (!Colony) continue;
    // -1 marks a colony without the storage this view shows, whose row is left alone. An existing
    // but empty list gives 0 and the base height.
    int32_t Lines = -1;
    if (View == Facilities_View && Colony->Facilities) Lines = Colony->Facilities->Get_Count();
    if (View == Cargo_View && Colony->Cargo) Lines = Colony->Cargo->Get_Item_Count();
    if (View == Orders_View && Colony->Orders) Lines = Colony->Orders->Count();
    // Twelve pixels per text line plus a margin of 6, matching the line spacing in Draw_Cell: 5
    // facilities need 12 * 5 + 6 = 66, while 2 would need only 30 and get 36.
    if (Lines >= 0) Item_List->Set_Row_Height_At(Row, std::max(Base_Row_Height, 12 * Lines + 6));
  }
}

void TDlg_Colonies::Button_Clicked(int32_t Id) {
  if (Id >= General_View && Id <= Orders_View) {
    // View has to change before the header is refreshed, because Setup_Header and Get_Column_Count
    // read it.
    View = Id;
    Refresh_Header();
    if (View == Facilities_View || View == Cargo_View || View == Orders_View) {
      After_Sort();
    } else {
      // Brings every row back to one height; otherwise rows stretched by a list view would stay
      // tall here.
      Item_List->Set_Row_Height(Base_Row_Height);
    }
    Item_List->Repaint_List();
  } else if (Id == Scrap_Types_Id) {
    Scrap_Facility_Types();
  } else if (Id == Set_Type_Id) {
    Set_Colony_Type();
  }
}

void TDlg_Colonies::Item_Right_Click(uint16_t Id) {
  if (TSpace_Object* Planet = Space_Object_List().Get_Object(Id)) Launch::Show_Planet_Report(this, *Planet, true, 0, 0, 1);
}

void TDlg_Colonies::Scrap_Facility_Types() {
  TWordList Kinds;
  {
    // The inner block ends the dialog's life before any facility is touched, so the checked kinds
    // are copied out first. An empty selection changes nothing.
    TDlg_Scrap_All_Facilities Dialog(this);
    Dialog.Show_Modal();
    Dialog.Get_Checked_Ids(Kinds);
  }
  if (Kinds.Count() > 0) {
    const int32_t Percent = Current_Game_Settings().Scrap_Facility_Percent_Returned;
    for (int32_t Id = 1; Id <= Space_Object_List().Count(); ++Id) {
      TSpace_Object* Object = Space_Object_List().Get_Object(static_cast<uint16_t>(Id));
      // The loop runs over all objects of the game, so everything that is not the player's own
      // colony with facilities is filtered out here and below.
      if (!Object || Object->Get_Owner() != Current_Player) continue;
      TPlanet_Owner* Colony = Object->Get_Planet_Owner();
      if (!Colony || !Colony->Facilities || Colony->Facilities->Get_Count() == 0) continue;
      Colony->Facilities->Scrap_Kinds(Kinds, Current_Player, Percent);
      // Scrapped veils and sensors stop hiding and seeing now, not next turn.
      After_Facilities_Scrapped(*Object);
    }
  }
  // Scrapping shortens the facility lists, so the row heights are worked out again; in views
  // without lists this call returns at once.
  After_Sort();
  Item_List->Repaint_List();
}

void TDlg_Colonies::Set_Colony_Type() {
  const uint16_t Picked = Launch::Select_Specific_Objects(this, Item_Ids, "Select Planet to Set", "Planets",
                                                          Item_List->Get_Top_Row() + 1);
  TSpace_Object* Planet = Picked ? Space_Object_List().Get_Object(Picked) : nullptr;
  TPlanet_Owner* Colony = Planet ? Planet->Get_Planet_Owner() : nullptr;
  if (!Colony) return;
  // Checked before the type picker opens, so the player is not asked for a choice that would then
  // be refused.
  if (Colony->Homeworld) {
    Show_Ok_Message("Cannot Set Colony Type", "You cannot change the colony type of your homeworld.");
    return;
  }
  Colony->Set_Colony_Type(Launch::Pick_Colony_Type(this));
  Planet->Changed = true;
  Item_List->Repaint_List();
}

// --- painting ----------------------------------------------------------------------------------------

void TDlg_Colonies::Paint_Contents() {
  TCanvas& C = Begin_Summary_Box();
  static const char* const Labels[] = {"System with Colonies", "Number of Colonies", "Number of Blockaded Colonies",
                                       "Total Population", "Research Points Produced", "Intelligence Points Produced"};
  for (int32_t N = 0; N < 6; ++N) C.Text_Out(18, 40 + 16 * N, Labels[N]);
  C.Text_Out(18, 152, "Total Resources Produced");
  C.Text_Out(18, 184, "Maximum Resource Storage");

  TColony_Statistics S;
  Get_Empire_Statistics(System_List(), Current_Player, false, S);
  C.Font.Colour = Colours::White;
  // Plain numbers end at x 289, while those followed by a kind icon end at 271 to leave room for
  // the icon at 273.
  Text_Right(C, 289, 40, std::to_string(S.System_Count));
  Text_Right(C, 289, 56, std::to_string(S.Colony_Count));
  Text_Right(C, 289, 72, std::to_string(S.Besieged_Colony_Count));
  Text_Right(C, 289, 88, Population_Text(S.Population));
  // Production is indexed by kind: 1 to 3 are the resources drawn further down, 4 is research and
  // 5 intelligence.
  Text_Right(C, 271, 104, std::to_string(S.Production[4]));
  Draw_Kind_Icon(C, 4, 273, 105);
  Text_Right(C, 271, 120, std::to_string(S.Production[5]));
  Draw_Kind_Icon(C, 5, 273, 121);
  Draw_Resource_Amounts(C, {S.Production[1], S.Production[2], S.Production[3]}, 168, 68, 70, true, true);
  Draw_Resource_Amounts(C, {S.Storage[1], S.Storage[2], S.Storage[3]}, 200, 68, 70, true, true);
}

void TDlg_Colonies::Draw_Cell(TBitmap& Bitmap, uint16_t Id, int32_t Column_Id, int32_t Left, bool) {
  TSpace_Object* Planet = Space_Object_List().Get_Object(Id);
  TPlanet_Owner* Colony = Planet ? Planet->Get_Planet_Owner() : nullptr;
  if (!Colony) return;
  TCanvas& C = Bitmap.Canvas();
  const int32_t X = Left + Header->Indent;
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  const auto Lines = [&](int32_t Count, const auto& Text_Of) {
    Set_Small_Font(C.Font);
    for (int32_t N = 1; N <= Count; ++N) C.Text_Out(Left, 12 * (N - 1) - 1, Text_Of(N));
  };
  switch (Column_Id) {
    case 1: Planet->Draw(&C, Left, 0, true, 0, false, Current_Player, false); break;
    case 2:
      Draw_Wrapped_Text(C, Planet->Get_Name(), TRect{X, 0, X + 150, 16});
      // The blockade warning takes the place of the surface and size text, so a blockaded colony
      // does not show those here.
      if (Colony->Has_Enemies_Present()) {
        C.Font.Colour = Colours::Red;
        Draw_Wrapped_Text(C, "Blockaded", TRect{X + 5, 16, X + 145, 32});
      } else {
        C.Font.Colour = Grey;
        Draw_Wrapped_Text(C, Planet->Get_Surface_Text() + " - " + Planet->Get_Planet_Size_Text(),
                          TRect{X + 5, 16, X + 145, 32});
      }
      break;
    case 3:
      C.Text_Out(Left, 0, Population_Text(Colony->Population ? Colony->Population->Get_Total() : 0) + " /");
      C.Text_Out(Left, 16, Population_Text(Colony->Get_Max_Population()));
      break;
    case 4: C.Text_Out(Left, 0, Colony->Get_Mood_Text(true)); break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: {
      // Columns 5 to 9 become kinds 1 to 5; column 8 is kind 4, research.
      const int32_t Kind = Column_Id - 4;
      std::string Text = std::to_string(Colony->Get_Production(Kind, false));
      if (Production_Set_Apart(Id)) Text = "(" + Text + ")";
      C.Font.Colour = Resource_Text_Colour(Kind);
      C.Text_Out(X, 0, Text);
      break;
    }
    case 10: Draw_Wrapped_Text(C, Planet->Get_Atmosphere_Text(), TRect{X, 0, X + 80, 36}); break;
    case 11:
      C.Font.Colour = static_cast<TColour>(Planet->Get_Conditions_Color(static_cast<int32_t>(C.Font.Colour)));
      C.Text_Out(X, 0, Planet->Get_Conditions_Text());
      break;
    case 12:
    case 13:
    case 14:
      C.Font.Colour = Resource_Text_Colour(Column_Id - 11);
      C.Text_Out(X, 0, Planet->Get_Resource_Value_Text(static_cast<uint8_t>(Column_Id - 11)));
      break;
    case 15: C.Text_Out(X, 0, std::to_string(Colony->Get_Facility_Count())); break;
    case 16: C.Text_Out(X, 0, std::to_string(Colony->Get_Max_Facilities())); break;
    case 17:
      if (Colony->Facilities)
        Lines(Colony->Facilities->Get_Count(), [&](int32_t N) {
          const TFacility_Storage* Entry = Colony->Facilities->Get_Item(N);
          const TFacility* Facility = Entry ? Facility_Types.Find(Entry->Get_Facility_Id()) : nullptr;
          // A missing entry or unknown facility still yields a line, with an empty name or a count
          // of 0, so the lines drawn match the count the row height was based on.
          return (Facility ? Facility->Name : std::string()) + " - " + std::to_string(Entry ? Entry->Get_Count() : 0);
        });
      break;
    case 18: C.Text_Out(X, 0, std::to_string(Colony->Cargo ? Colony->Cargo->Get_Used_Space() : 0)); break;
    case 19: C.Text_Out(X, 0, std::to_string(Planet->Get_Cargo_Capacity())); break;
    case 20:
      if (Colony->Cargo)
        Lines(Colony->Cargo->Get_Item_Count(), [&](int32_t N) {
          return Colony->Cargo->Get_Item_Name(N) + " - " + std::to_string(Colony->Cargo->Get_Item_Amount(N));
        });
      break;
    case 21:
      if (Colony->Construction_Queue) C.Text_Out(X, 0, Colony->Construction_Queue->Get_Current_Item_Text());
      break;
    case 22:
      if (Colony->Construction_Queue) C.Text_Out(X, 0, Colony->Construction_Queue->Get_Time_Text());
      break;
    case 23: Draw_Wrapped_Text(C, Colony->Colony_Type, TRect{X, 0, X + 110, 32}); break;
    case 25: Draw_Planet_Status_Icons(C, *Planet, X, 0, true, false, true, 0, false); break;
    case 26:
      if (Colony->Population)
        for (int32_t N = 1; N <= Colony->Population->Get_Race_Count(); ++N)
          Colony->Population->Draw_Race(&C, X + 36 * (N - 1), 0, true, N, false);
      break;
    case 27:
      if (Colony->Orders)
        Lines(Colony->Orders->Count(), [&](int32_t N) {
          const TOrder* Order = Colony->Orders->Get_Order(static_cast<uint16_t>(N));
          return Order ? Order->Get_Text() : std::string();
        });
      break;
    default: break;
  }
}
