/*
 * Lists the planets the player has detected and pairs them with the player's colony ships.
 * Find_Colony_Ships sorts the ships into idle and bound ones. Fill_List reads the bound ones
 * through Get_Enroute_Ship, so the ship lists have to be built before the planet list is filled.
 * Tab and avoid-button clicks arrive in Button_Clicked, which calls Fill_List: View_Keeps filters,
 * Item_Ids collects, and the sort comes last. Sending a ship queues its orders and, unless
 * movement is turn based, rebuilds the ship lists. The tab and the sort keys are kept in stored
 * dialog state, and the avoid flag in the player's options.
 */
#include "dialogs/DlgPlanets.h"

#include <string>

#include "dialogs/DlgSelectMount.h"
#include "dialogs/PlanetSort.h"
#include "dialogs/PlayerDialogState.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "foundation/Abilities.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "reports/DlgEmpireTables.h"

namespace {

constexpr TColour Grey = 0xA0A0A0;
constexpr TColour Value_1_Colour = 0xCC6446;
// The first of three consecutive ability numbers, 97 to 99, that Find_Colony_Ships searches for.
constexpr int32_t Colonize_Rock_Ability = 97;
// The search in Send_Colony_Ship starts one above this, at 10000, so a distance of 9999 is still
// accepted when no ship is nearer.
constexpr int32_t No_Path = 9999;

// The planet's surface kind as the colonising abilities count them.
int32_t Colonize_Kind(TSpace_Object& Planet) { return Planet.Get_Surface(); }

// Either of the two ruins abilities is enough. An object without an abilities record counts as
// having no ruins.
bool Has_Ruins(TSpace_Object& Planet) {
  TAbilities_Base* Abilities = Planet.Get_Abilities();
  return Abilities && (Abilities->Get_Ancient_Ruins() > 0 || Abilities->Get_Ancient_Ruins_Unique() > 0);
}

}  // namespace

TDlg_Planets::TDlg_Planets(QWidget* Owner) : TDlg_Base_Map_List(Owner) {
  Create_List_Parts();
  Set_Title("Planets");
  static const char* const Tabs[] = {"All",           "Colonizable",  "All Colonies",    "Enemy Colonies", "Ally Colonies",
                                     "Coloniz\\Empty", "Coloniz\\Breathe", "Ship Enroute", "Asteroids",      "Special"};
  // Button row, button id and view number are the same value, which lets Button_Clicked and
  // Fill_List use the tab id directly as a view. Views count from 1 and the captions from 0, so
  // Empty_View (6) takes Tabs[5].
  for (int32_t Row = All_View; Row <= Special_View; ++Row)
    Set_Button(Row, Row, Tabs[Row - 1], false, true, false, Row == All_View);
  Set_Button(No_Avoided_Id, No_Avoided_Id, " No Sys To Avoid", false, false, true, Player_Options().Planets_No_Avoided_Systems);
  Set_Button(Send_Ship_Id, Send_Ship_Id, "Send Colony Ship", false, false, false, false);
  // Comes after the Send button exists, because it enables or disables that button, and before the
  // first fill, because the Ship Enroute view needs the bound ships.
  Find_Colony_Ships();

  const int32_t Stored_View = Stored_Dialog_View(Dialog_State_Planets_Page, All_View, Special_View);
  // The tab has to be selected before the click is simulated: Button_Clicked uses the id just to
  // choose a branch, and Fill_List then asks Get_Selected_Tab for the view.
  Set_Selected_Tab(Stored_View);
  Button_Clicked(Stored_View);
}

TDlg_Planets::~TDlg_Planets() { Store_Dialog_View(Dialog_State_Planets_Page, Get_Selected_Tab()); }

// Returns the stored array itself, so Init_Sort_Keys and Header_Click change the remembered keys
// in place. Its entries are column ids, with 0 for an unset level.
int32_t* TDlg_Planets::Stored_Keys() const { return Stored_Dialog_Keys(Dialog_State_Planets_Page); }

// Rebuilds all four ship lists from scratch. It has to run again after orders change, or a ship
// that was just sent would still count as idle.
void TDlg_Planets::Find_Colony_Ships() {
  Colony_Ships.Clear();
  Bound_Ships.Clear();
  Bound_Targets.Clear();
  Idle_Ships.Clear();
  for (int32_t Ability = Colonize_Rock_Ability; Ability <= Colonize_Rock_Ability + 2; ++Ability) {
    TWordList Found;
    Space_Object_List().Get_Empire_Order_Takers_With_Ability(Current_Player, Found, Ability);
    for (int32_t N = 1; N <= Found.Count(); ++N) Colony_Ships.Add(Found.Get(N));
  }
  for (int32_t N = 1; N <= Colony_Ships.Count(); ++N) {
    TSpace_Object* Ship = Space_Object_List().Get_Object(Colony_Ships.Get(N));
    // A ship that cannot take orders stays in Colony_Ships, and so in the summary's total, but is
    // neither idle nor bound.
    if (!Ship || !Ship->Can_Take_Orders()) continue;
    TOrders_List* Orders = Ship->Get_Orders();
    if (!Orders || Orders->Count() == 0) {
      // A ship with two colonising abilities stands twice among the
      // colony ships but is one idle ship.
      if (!Ship->Is_Mothballed() && !Ship->Is_Out_Of_Supply() && Idle_Ships.Index_Of(Ship->Id) < 0) Idle_Ships.Add(Ship->Id);
      continue;
    }
    // The scan runs through the whole order list, so the last colonize order wins: with targets 12
    // and then 40, the ship is bound for 40. Zero means that no colonize order was found, and such
    // a ship is busy but not bound.
    uint16_t Target = 0;
    for (int32_t Position = 1; Position <= Orders->Count(); ++Position) {
      const TOrder* Order = Orders->Get_Order(static_cast<uint16_t>(Position));
      if (Order && Order->Op == Order_Colonize) Target = Order->Param_Word;
    }
    if (Target != 0 && Bound_Ships.Index_Of(Ship->Id) < 0) {
      // Bound_Ships and Bound_Targets are parallel: position n in one belongs to position n in the
      // other. Both must grow together, since Get_Enroute_Ship looks up a planet in one and reads
      // the ship from the other.
      Bound_Ships.Add(Ship->Id);
      Bound_Targets.Add(Target);
    }
  }
  Set_Button_Disabled(Send_Ship_Id, Idle_Ships.Count() == 0);
  Paint_Buttons();
}

// Gives the first ship bound for the planet when several are, and 0 when none is. List positions
// count from 1, so a result below 1 means not found.
uint16_t TDlg_Planets::Get_Enroute_Ship(uint16_t Planet) const {
  const int32_t At = Bound_Targets.Index_Of(Planet);
  return At > 0 ? Bound_Ships.Get(At) : 0;
}

// Decides from its arguments and the current player's empire, without touching the dialog; that is
// why the caller passes in whether a ship is bound for the planet. Without an empire for the
// player no planet is kept, not even in the All view.
bool TDlg_Planets::View_Keeps(int32_t View, TSpace_Object& Planet, bool Has_Bound_Ship) {
  const TEmpire* Player = Empires().Get(Current_Player);
  if (!Player) return false;
  // A colony the player cannot see right now is treated as uncolonized. It is then missing from
  // the colony views and can turn up in the Empty and Breathable views.
  const bool Colonized = Planet.Is_Visible_To(Current_Player) && Planet.Is_Colonized();
  const uint8_t Owner = Colonized ? Planet.Get_Owner() : 0;
  const bool Enemy = Colonized && Player->Politics && Player->Politics->Is_Enemy(Owner);
  const bool Allied = Colonized && Player->Politics && Player->Politics->Has_Treaty(Owner);
  const bool Colonizable = Player->Can_Colonize(static_cast<uint8_t>(Planet.Get_Surface()),
                                                static_cast<uint8_t>(Planet.Get_Atmosphere()));
  const bool Breathable = Player->Can_Breathe(static_cast<uint8_t>(Planet.Get_Atmosphere()));
  switch (View) {
    case All_View: return true;
    case Colonizable_View: return Colonizable;
    case All_Colonies_View: return Colonized;
    // Wider than the tab's caption: it also takes colonies of empires that are neither enemy nor
    // treaty partner. If the player has no Politics record, every visible foreign colony lands
    // here.
    case Enemy_Colonies_View: return Enemy || (Colonized && !Enemy && !Allied && Owner != Current_Player);
    case Ally_Colonies_View: return Allied;
    case Empty_View: return Colonizable && !Colonized;
    case Breathable_View: return Colonizable && !Colonized && Breathable;
    case Enroute_View: return Has_Bound_Ship;
    case Asteroids_View: return !Planet.Is_Solid_Planet();
    case Special_View: return Has_Ruins(Planet);
    default: return false;
  }
}

void TDlg_Planets::Fill_List() {
  const int32_t View = Get_Selected_Tab();
  TWordList Known;
  // The flag is false just for the asteroid view, where View_Keeps accepts only bodies that are
  // not solid planets.
  System_List().Get_Detected_Planets(Current_Player, View != Asteroids_View, Known);
  const TEmpire* Player = Empires().Get(Current_Player);
  Item_Ids.Clear();
  for (int32_t N = 1; N <= Known.Count(); ++N) {
    TSpace_Object* Planet = Space_Object_List().Get_Object(Known.Get(N));
    if (!Planet || !View_Keeps(View, *Planet, Get_Enroute_Ship(Planet->Id) != 0)) continue;
    // The avoid rule is applied on top of whichever view is selected, so it can also hide a planet
    // that a ship is already heading for.
    if (Get_Button_Down(No_Avoided_Id) && Player && Player->Is_System_To_Avoid(Planet->System)) continue;
    Item_Ids.Add(Planet->Id);
  }
  Sort();
}

void TDlg_Planets::Init_Sort_Keys() {
  // A first key of 0 means that nothing has been chosen yet, and the list then starts ordered by
  // column 2, the name. A remembered choice is left alone.
  if (Stored_Keys()[0] == 0) Stored_Keys()[0] = 2;
}

void TDlg_Planets::Setup_Header() {
  Header->Set_Column(1, 1, "Pic", 40, 0);
  Header->Set_Column(2, 2, "Name", 145, 0);
  Header->Set_Column(3, 3, "Atmosphere", 95, 0);
  // Resources 1 to 3 go to columns 4 to 6. Get_Sort_Key and Draw_Cell subtract the same offset, so
  // moving these columns means changing all three places.
  for (int32_t Resource = 1; Resource <= 3; ++Resource) Header->Set_Column(3 + Resource, 3 + Resource, "Value", 58, Resource);
  Header->Set_Column(7, 7, "Ship Enroute", 2000, 0);
}

void TDlg_Planets::Header_Click(int32_t Column_Id) { Shift_In_Key(Stored_Keys(), Column_Id); }

// Translates a stored column id into a planet sort criterion. Levels count from 1 and the array
// from 0; a level out of range or an unset key gives 0.
int32_t TDlg_Planets::Get_Sort_Key(int32_t Level) {
  if (Level < 1 || Level > Sort_Levels) return 0;
  switch (Stored_Keys()[Level - 1]) {
    // The picture and ship columns have no ordering of their own and both sort by planet size.
    case 1:
    case 7: return Planet_Sort_Size;
    case 2: return Planet_Sort_Name;
    case 3: return Planet_Sort_Atmosphere;
    case 4:
    case 5:
    // The three value criteria are used as consecutive numbers: column 5 gives Planet_Sort_Value_1
    // + 1.
    case 6: return Planet_Sort_Value_1 + Stored_Keys()[Level - 1] - 4;
    default: return 0;
  }
}

void TDlg_Planets::Sort_List(TWordList& Ids, const TSort_Keys& Criteria) { Sort_Planets(Ids, Criteria); }

void TDlg_Planets::Button_Clicked(int32_t Id) {
  if (Id >= All_View && Id <= Special_View) {
    Fill_List();
  } else if (Id == No_Avoided_Id) {
    Player_Options().Planets_No_Avoided_Systems = Get_Button_Down(No_Avoided_Id);
    Fill_List();
  } else if (Id == Send_Ship_Id) {
    Send_Colony_Ship();
    Fill_List();
    // Repaints the summary box, whose ship counts come from the lists that sending may have
    // rebuilt.
    update();
  }
}

void TDlg_Planets::Item_Right_Click(uint16_t Id) {
  if (TSpace_Object* Planet = Space_Object_List().Get_Object(Id)) Launch::Show_Planet_Report(this, *Planet, true, 0, 0, 1);
}

// Lets the player pick one of the planets now listed, then chooses the nearest idle ship able to
// settle its surface and queues the orders. Nothing changes if the pick is cancelled or no ship
// qualifies.
void TDlg_Planets::Send_Colony_Ship() {
  const uint16_t Picked = Launch::Select_Specific_Objects(this, Item_Ids, "Select Planet to Colonize", "Planets",
                                                  Item_List->Get_Top_Row() + 1);
  TSpace_Object* Planet = Picked ? Space_Object_List().Get_Object(Picked) : nullptr;
  if (!Planet) return;
  const bool Simultaneous = Game_Options().Simultaneous_Movement;
  TSpace_Object* Best = nullptr;
  int32_t Best_Distance = No_Path + 1;
  for (int32_t N = 1; N <= Idle_Ships.Count(); ++N) {
    TSpace_Object* Ship = Space_Object_List().Get_Object(Idle_Ships.Get(N));
    if (!Ship) continue;
    TAbilities_Base* Abilities = Ship->Get_Abilities();
    if (!Abilities || !Abilities->Can_Colonize(Colonize_Kind(*Planet))) continue;
    // Without simultaneous movement, a ship that has used up its movement is passed over even if
    // it is the nearest.
    if (!Simultaneous && !Ship->Has_Movement_Left()) continue;
    const int32_t Distance =
        System_List().Get_Travel_Distance(Planet->System, Planet->Sector, Ship->System, Ship->Sector, true, Current_Player);
    // The strict comparison keeps the earlier ship when two are equally far away.
    if (Distance < Best_Distance) {
      Best = Ship;
      Best_Distance = Distance;
    }
  }
  if (!Best || !Best->Get_Orders()) return;
  TOrders_List& Orders = *Best->Get_Orders();
  TCargo* Cargo = Best->Get_Cargo();
  // Orders are queued in the sequence load, move, colonize. Loading comes first, and is skipped
  // when the ship already carries population.
  if (!Cargo || Cargo->Get_Population().Get_Total() == 0) Orders.Add_Order(Order_Load, 0, 0, 1, 0, "");
  Orders.Add_Order(Order_Move_To, Planet->System, Planet->Sector, 0, 0, "");
  // This is the order Find_Colony_Ships looks for when it decides that a ship is bound.
  Orders.Add_Order(Order_Colonize, Planet->System, Planet->Sector, 0, Planet->Id, "");
  Best->Changed = true;
  Sent_Ship = Best->Id;
  // With turn-based movement the dialog gives way to the chosen ship. Otherwise it stays open, and
  // the rescan takes the ship out of the idle list so that the next send picks another.
  if (Game_Options().Turn_Based_Movement)
    Goto_Object_And_Close(Best->Id);
  else
    Find_Colony_Ships();
}

// --- painting ----------------------------------------------------------------------------------------

void TDlg_Planets::Paint_Contents() {
  TCanvas& C = Begin_Summary_Box();
  static const char* const Labels[] = {"Known Systems",
                                       "Number of Planets",
                                       "Number of Colonizable Planets",
                                       "... which are owned by Enemies",
                                       "... which are owned by Allies",
                                       "... which are owned by Non-Aligned",
                                       "... which are not Colonized",
                                       "... which are Breathable"};
  for (int32_t N = 0; N < 8; ++N) C.Text_Out(18, 40 + 16 * N, Labels[N]);
  C.Text_Out(18, 184, "Colonizing Ships");
  C.Text_Out(18, 200, "... which are available");

  TPlanet_Statistics S;
  // The figures cover all systems for the current player and do not depend on the selected tab or
  // the avoid button.
  Get_Empire_Planet_Statistics(System_List(), Current_Player, S);
  // Must stay in the same order as Labels, since the two arrays are joined by index alone. The
  // eight rows are 16 pixels apart, from y = 40 to y = 152.
  const int32_t Values[] = {S.System_Count,      S.Planet_Count,       S.Colonizable_Count, S.Colonizable_Enemy,
                            S.Colonizable_Treaty, S.Colonizable_Other, S.Colonizable_Free,  S.Colonizable_Free_Breathable};
  C.Font.Colour = Colours::White;
  for (int32_t N = 0; N < 8; ++N) Text_Right(C, 289, 40 + 16 * N, std::to_string(Values[N]));
  Text_Right(C, 289, 184, std::to_string(Colony_Ships.Count()));
  Text_Right(C, 289, 200, std::to_string(Idle_Ships.Count()));
}

void TDlg_Planets::Draw_Cell(TBitmap& Bitmap, uint16_t Id, int32_t Column_Id, int32_t Left, bool Hovered) {
  (void)Hovered;
  TSpace_Object* Planet = Space_Object_List().Get_Object(Id);
  if (!Planet) return;
  TCanvas& C = Bitmap.Canvas();
  const int32_t X = Left + Header->Indent;
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  switch (Column_Id) {
    case 1: Planet->Draw(&C, Left, 0, true, 0, false, Current_Player, false); break;
    case 2:
      Draw_Wrapped_Text(C, Planet->Get_Name(), TRect{X, 0, X + 145, 16});
      C.Font.Colour = Grey;
      C.Text_Out(X + 5, 16, Planet->Get_Surface_Text() + " - " + Planet->Get_Planet_Size_Text());
      break;
    case 3: Draw_Wrapped_Text(C, Planet->Get_Atmosphere_Text(), TRect{X, 0, X + 90, 36}); break;
    case 4:
    case 5:
    case 6: {
      static const TColour Colours_Of[] = {Value_1_Colour, Colours::Green, Colours::Red};
      // Column 5 takes the second colour here and resource 2 below: the colours count from 0, the
      // resources from 1.
      C.Font.Colour = Colours_Of[Column_Id - 4];
      C.Text_Out(X, 0, Planet->Get_Resource_Value_Text(static_cast<uint8_t>(Column_Id - 3)));
      break;
    }
    case 7:
      if (TSpace_Object* Ship = Space_Object_List().Get_Object(Get_Enroute_Ship(Id)))
        Draw_Wrapped_Text(C, Ship->Get_Name(), TRect{X, 0, X + 70, 36});
      break;
    default: break;
  }
}
