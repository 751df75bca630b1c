/*
 * Moves cargo and people between the objects of two lists, one click at a time. Set_Location must
 * come first, because objects are looked up by id in the list it supplies; then Set_Source or
 * Set_Vehicles fills both sides. Fill_Side flattens each side into rows, a heading per object
 * followed by its people and cargo, with a parallel table naming the object behind each row.
 * Clicking a heading selects that object, and clicking an item sends it to the object selected on
 * the other side, after which both lists are rebuilt. In simulator mode the right side is a
 * temporary storehouse, removed again on closing.
 */
#include "dialogs/DlgCargoTransfer.h"

#include <algorithm>
#include <memory>

#include "dialogs/PlayerDialogState.h"
#include "dialogs/TwoListLayout.h"
#include "empires/EmpireOptions.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "empires/SelectionCandidates.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/SectorTypes.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqListVariants.h"

namespace {

constexpr int32_t Storehouse_Units_Each = 1000;
constexpr int32_t Storehouse_Population = 10000;
constexpr const char* Storehouse_Name = "Storehouse";

bool Has_Cargo_Room(TSpace_Object& Object) { return Object.Get_Cargo_Capacity() > 0; }

// Only the whole units are returned; the remainder is dropped. Move_Cargo uses the result as the
// limit for people going into a cargo hold.
int32_t Free_Cargo_Units(TSpace_Object& Object) {
  int32_t Units = 0, Remainder = 0;
  Object.Get_Free_Cargo_Units(Units, Remainder);
  return Units;
}

}  // namespace

TDlg_Cargo_Transfer::TDlg_Cargo_Transfer(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Transfer Cargo");
  Set_Button(1, Move_One_Id, "Move One", false, true, false, false);
  Set_Button(2, Move_Five_Id, "Move Five", false, true, false, false);
  Set_Button(3, Move_Ten_Id, "Move Ten", false, true, false, false);
  Set_Button(4, Move_Hundred_Id, "Move Hundred", false, true, false, false);
  Set_Button(5, Move_All_Id, "Move All", false, true, false, true);
  From_List = Make_List(Two_Lists::Left_X, Two_Lists::Left_Width, true);
  To_List = Make_List(Two_Lists::Right_X, Two_Lists::Right_Width, false);
  // The destructor stores the selected tab under the same key, so the amount last used is offered
  // again.
  Set_Selected_Tab(Stored_Dialog_View(Dialog_State_Cargo_Transfer_Page, Move_One_Id, Move_All_Id));
}

TDlg_Cargo_Transfer::~TDlg_Cargo_Transfer() {
  Store_Dialog_View(Dialog_State_Cargo_Transfer_Page, Get_Selected_Tab());
  // Form_Close normally has done this already, and a second call does nothing because Storehouse
  // is then 0. The object list is only borrowed and must outlive the storehouse put into it.
  Remove_Storehouse();
}

TOrqOptionItemList* TDlg_Cargo_Transfer::Make_List(int32_t Left, int32_t Width, bool From_Side) {
  auto* List = new TOrqOptionItemList(this);
  List->setGeometry(Left, Two_Lists::Top, Width, Two_Lists::Height);
  // The list selects a heading by itself; an item click needs its row,
  // since equal item numbers stand under different objects.
  List->On_Item_Click = [this, List, From_Side](int32_t) { Row_Click(From_Side, List->Get_Selected_Row()); };
  List->On_Draw_Item = [this, From_Side](TCanvas& C, int32_t, int32_t, int32_t Text_X, int32_t Id, int32_t Index,
                                         bool, bool Is_Heading) {
    Draw_Row(C, Text_X, Id, Index, Is_Heading, From_Side ? From_Row_Objects : To_Row_Objects);
  };
  return List;
}

// Move All falls to the default, and 0 stands for "everything" in Move_Cargo.
int32_t TDlg_Cargo_Transfer::Tab_Amount(int32_t Tab) {
  switch (Tab) {
    case Move_One_Id: return 1;
    case Move_Five_Id: return 5;
    case Move_Ten_Id: return 10;
    case Move_Hundred_Id: return 100;
    default: return 0;
  }
}

// Id 0, an id without an object and an object marked unused all give null, so callers need just
// one test.
TSpace_Object* TDlg_Cargo_Transfer::Object(uint16_t Id) const {
  TSpace_Object* Found = Objects && Id != 0 ? Objects->Get_Object(Id) : nullptr;
  return Found && !Found->Is_Unused() ? Found : nullptr;
}

void TDlg_Cargo_Transfer::Set_Location(uint8_t New_System, uint8_t New_Sector, TSpace_Object_List* New_Objects) {
  System = New_System;
  Sector = New_Sector;
  Objects = New_Objects;
}

// Puts the source and the rest of its fleet on the left and the other usable objects of the sector
// on the right. Only ships and colonies of Current_Player with cargo capacity are taken; an
// unknown system leaves both sides empty.
void TDlg_Cargo_Transfer::Set_Source(uint16_t Source_Id) {
  From_Objects.Clear();
  To_Objects.Clear();
  const TSpace_Object* Source = Object(Source_Id);
  const uint16_t Fleet = Source ? Source->Get_Fleet_Id() : 0;
  TWordList Here;
  if (const TSystem* Star_System = System_List().Get_System(System)) Star_System->Get_Objects_In_Sector(Sector, Here);
  for (int32_t N = 1; N <= Here.Count(); ++N) {
    TSpace_Object* Candidate = Object(Here.Get(N));
    if (!Candidate || Candidate->Get_Owner() != Current_Player || !Candidate->Is_Ship_Or_Colony() ||
        !Has_Cargo_Room(*Candidate))
      continue;
    // Fleet 0 means no fleet. Without that test, a source outside any fleet would draw every other
    // fleetless object to the left side.
    const bool Same_Fleet = Fleet != 0 && Candidate->Get_Fleet_Id() == Fleet;
    (Candidate->Id == Source_Id || Same_Fleet ? From_Objects : To_Objects).Add(Candidate->Id);
  }
  Rebuild_Lists();
}

// The vehicles are taken as given, without the owner and capacity tests of Set_Source. An earlier
// storehouse is removed before a new one is made, so repeated calls leave no more than one.
void TDlg_Cargo_Transfer::Set_Vehicles(const TWordList& Vehicles, uint8_t Empire) {
  Simulator_Mode = true;
  From_Objects.Assign(Vehicles);
  To_Objects.Clear();
  Remove_Storehouse();
  Make_Storehouse(Empire);
  Rebuild_Lists();
}

// Builds the storehouse from a copy of the current player's first colony, so the colony itself is
// not touched. Without a colony or an object list there is no storehouse and the right side stays
// empty.
void TDlg_Cargo_Transfer::Make_Storehouse(uint8_t Empire) {
  TWordList Colonies;
  System_List().Get_Empire_Colonies(Current_Player, Colonies);
  const TSpace_Object* Colony = Colonies.Count() > 0 ? Space_Object_List().Get_Object(Colonies.Get(1)) : nullptr;
  if (!Colony || !Objects) return;
  std::unique_ptr<TSpace_Object> Copy = Create_Space_Object(Colony->Get_Object_Type());
  if (!Copy) return;
  Copy->Assign(*Colony, 0);
  if (TPlanet_Owner* Owner = Copy->Get_Planet_Owner()) {
    Owner->Set_Owner(Empire);
    // A plague of the colony copied would keep every unit in the store.
    Owner->Clear_Plague();
  }
  Copy->Set_Name(Storehouse_Name);
  // Gives the copy room for its stock: with 12 known unit designs that is 12 x 1000 units plus
  // 10000 people.
  Copy->Inherent_Abilities.Add_Ability(30, "Massive cargo storage ability.", 500000000, 0);
  if (Copy->Is_Colonized()) {
    TWordList Designs;
    for (int32_t Id = 1; Id <= Vehicle_Designs.Get_Count(); ++Id) {
      const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Id);
      // Stocks the player's own unit designs and those of others that the player knows.
      if (Design && Design->Is_Unit() &&
          (Design->Get_Owner() == Current_Player || Design->Get_Known_Since(Current_Player) >= 1))
        Designs.Add(static_cast<uint16_t>(Id));
    }
    if (TCargo* Cargo = Copy->Get_Cargo(); Cargo && Designs.Count() > 0) {
      Sort_Designs(Designs, TDesign_Sort_Keys{Design_Key_Owner_Name, Design_Key_Size_Too, Design_Key_Name, 0, 0});
      for (int32_t N = 1; N <= Designs.Count(); ++N) Cargo->Add_Units(Designs.Get(N), Storehouse_Units_Each);
      Cargo->Get_Population().Add(Empire, Storehouse_Population);
    }
  }
  // The simulation's registry stands apart from the galaxy: no system of
  // it is refreshed.
  Storehouse = Objects->Add_Object(*Copy, true);
  // An id of 0 means nothing was registered, so nothing is listed and Remove_Storehouse has
  // nothing to undo.
  if (Storehouse != 0) To_Objects.Add(Storehouse);
}

void TDlg_Cargo_Transfer::Remove_Storehouse() {
  if (Storehouse == 0) return;
  if (Objects) Objects->Remove_Object(Storehouse);
  // Runs backwards because a deletion shifts the later entries down, which a forward loop would
  // skip. Storehouse is reset last, since the loop still compares against it.
  for (int32_t N = To_Objects.Count(); N >= 1; --N)
    if (To_Objects.Get(N) == Storehouse) To_Objects.Delete(N);
  Storehouse = 0;
}

void TDlg_Cargo_Transfer::Form_Close() {
  Remove_Storehouse();
  TDlg_Base_Main::Form_Close();
}

// --- the two lists --------------------------------------------------------------------------------

void TDlg_Cargo_Transfer::Fill_Side(TOrqOptionItemList& List, const TWordList& Side_Objects, TWordList& Row_Objects) {
  // Remembers the selected object rather than its row, and does so before the tables are cleared.
  // If an object above loses its last unit of an item, a heading at row 5 moves to row 4 and is
  // still found by its id.
  const int32_t Selected = List.Get_Selected();
  const uint16_t Kept = Selected >= 1 && Selected <= Row_Objects.Count() ? Row_Objects.Get(Selected) : 0;
  const int32_t Top = List.Get_Top_Row();
  List.Clear();
  Row_Objects.Clear();
  int32_t Select_Row = 0;
  for (int32_t N = 1; N <= Side_Objects.Count(); ++N) {
    TSpace_Object* Listed = Object(Side_Objects.Get(N));
    if (!Listed) continue;
    // Each row added to the list needs its entry in Row_Objects straight after; one missing entry
    // would make the later rows act on the wrong object.
    List.Add_Option(Listed->Id);
    Row_Objects.Add(Listed->Id);
    if (Listed->Id == Kept) Select_Row = List.Get_Count();
    if (const TPlanet_Owner* Colony = Listed->Is_Colonized() ? Listed->Get_Planet_Owner() : nullptr) {
      for (int32_t R = 1; R <= Colony->Population->Get_Race_Count(); ++R) {
        // The offset tells a colony's people from cargo items, which are numbered from 1. Entry 2
        // becomes Race_Item_Base + 2, and Draw_Row and Move_Cargo subtract the base again.
        List.Add_Item(Race_Item_Base + R);
        Row_Objects.Add(Listed->Id);
      }
    }
    if (const TCargo* Cargo = Listed->Is_Ship_Or_Colony() && Has_Cargo_Room(*Listed) ? Listed->Get_Cargo() : nullptr) {
      for (int32_t Item = 1; Item <= Cargo->Get_Item_Count(); ++Item) {
        List.Add_Item(Item);
        Row_Objects.Add(Listed->Id);
      }
    }
  }
  List.Set_Option_Heights();
  // If the object selected before is gone, the first row is taken, which is a heading because each
  // object starts with one. An empty list gets 0, no selection.
  if (Select_Row == 0 && List.Get_Count() > 0) Select_Row = 1;
  List.Set_Selected(Select_Row);
  // Restores the scroll position unless the list has become too short for it.
  if (Top < List.Get_Count()) List.Set_Top_Row(Top);
}

void TDlg_Cargo_Transfer::Rebuild_Lists() {
  // Keeps Draw_Row from painting while a list and its row table are out of step; the repaint
  // follows once both sides are complete.
  Filling = true;
  Fill_Side(*From_List, From_Objects, From_Row_Objects);
  Fill_Side(*To_List, To_Objects, To_Row_Objects);
  Filling = false;
  for (TOrqOptionItemList* List : {From_List, To_List}) {
    List->Repaint_List();
    List->Paint_Track();
  }
}

uint16_t TDlg_Cargo_Transfer::Selected_Object(bool From_Side) const {
  const TOrqOptionItemList& List = From_Side ? *From_List : *To_List;
  const TWordList& Rows = From_Side ? From_Row_Objects : To_Row_Objects;
  const int32_t Selected = List.Get_Selected();
  return Selected >= 1 && Selected <= Rows.Count() ? Rows.Get(Selected) : 0;
}

// Row is 0-based, as are the heading bits, while Ids, Rows and the selection are 1-based: a click
// on row 4 reads entry 5.
void TDlg_Cargo_Transfer::Row_Click(bool From_Side, int32_t Row) {
  TOrqOptionItemList& List = From_Side ? *From_List : *To_List;
  const TWordList& Rows = From_Side ? From_Row_Objects : To_Row_Objects;
  if (Row < 0 || Row >= List.Get_Count()) return;
  if (List.Option_Bits.Get_Bit(Row)) {
    List.Set_Selected(Row + 1);
    List.Repaint_List();
    return;
  }
  const int32_t Item = List.Ids.Get(Row + 1);
  TSpace_Object* Source = Object(Rows.Get(Row + 1));
  // The target is whatever is selected on the opposite side, so the same code moves cargo in both
  // directions. With nothing selected there, the click has no effect.
  TSpace_Object* Destination = Object(Selected_Object(!From_Side));
  if (Item == 0 || !Source || !Destination) return;
  Move_Cargo(*Source, *Destination, Item);
  Rebuild_Lists();
}

// Item is a row's item number: above Race_Item_Base an entry of the source colony's people, below
// it an item of the source's cargo. People go into a colony's population if the destination is
// one, otherwise into its cargo hold; other items go from cargo to cargo.
void TDlg_Cargo_Transfer::Move_Cargo(TSpace_Object& Source, TSpace_Object& Destination, int32_t Item) {
  Source.Changed = true;
  Destination.Changed = true;
  TPlanet_Owner* Source_Colony = Source.Is_Colonized() ? Source.Get_Planet_Owner() : nullptr;
  if (Source_Colony && Source_Colony->Plague_Level != 0) {
    Show_Ok_Message("Cargo Transfer",
                    "No cargo can be loaded from " + Source.Get_Name() + " because it is quarantined with plague.");
    return;
  }
  if (!Source.Is_Ship_Or_Colony() || !Destination.Is_Ship_Or_Colony()) return;
  TCargo* From_Cargo = Source.Get_Cargo();
  TCargo* To_Cargo = Destination.Get_Cargo();
  TPlanet_Owner* To_Colony = Destination.Is_Colonized() ? Destination.Get_Planet_Owner() : nullptr;
  const int32_t Amount = Tab_Amount(Get_Selected_Tab());
  // The people's own transfer reads an amount of 0 as none and a limit of
  // 0 as no limit: "all" is the entry's whole amount, and a destination
  // without room takes nobody.
  const auto Move_People = [Amount](TPopulation& To, TPopulation& From, int32_t Entry, int32_t Room, bool Keep_One) {
    if (Room <= 0 || Entry < 1 || Entry > From.Get_Race_Count()) return;
    // For an entry of 120 people, Move All asks for 120 and Move Ten for 10; Room goes along as
    // the limit.
    const int32_t Wanted = Amount == 0 ? From.Get_Amount(Entry) : Amount;
    To.Transfer_From(From, Room, Wanted, Entry, Keep_One);
  };
  if (Item >= Race_Item_Base) {
    if (!Source_Colony) return;
    const int32_t Entry = Item - Race_Item_Base;
    if (To_Colony) {
      // Room here is the colony's free population room, not its cargo space. Transfers out of a
      // colony pass true for Keep_One, those out of a cargo hold pass false.
      Move_People(*To_Colony->Population, *Source_Colony->Population, Entry, To_Colony->Get_Free_Population_Room(),
                  true);
    } else if (To_Cargo) {
      Move_People(To_Cargo->Get_Population(), *Source_Colony->Population, Entry, Free_Cargo_Units(Destination), true);
    }
    return;
  }
  if (!From_Cargo || Item > From_Cargo->Get_Item_Count()) return;
  const int32_t Kind = From_Cargo->Get_Item_Kind(Item);
  if (Kind == Cargo_Kind_Population) {
    if (To_Colony) {
      // The item number is used directly as the population entry, which relies on the cargo
      // numbering its people before its other items.
      Move_People(*To_Colony->Population, From_Cargo->Get_Population(), Item, To_Colony->Get_Free_Population_Room(),
                  false);
    } else if (To_Cargo) {
      Move_People(To_Cargo->Get_Population(), From_Cargo->Get_Population(), Item, Free_Cargo_Units(Destination),
                  false);
    }
    return;
  }
  const int32_t Space = Destination.Get_Free_Cargo_Space();
  // Here an Amount of 0 is passed on unchanged, unlike for people. The Space test stops a full
  // destination before the transfer is tried.
  if (To_Cargo && Space > 0)
    To_Cargo->Transfer_From(*From_Cargo, Kind, From_Cargo->Get_Item_Design_Id(Item), Amount, Space);
}

// --- painting -------------------------------------------------------------------------------------------

void TDlg_Cargo_Transfer::Draw_Heading(TCanvas& C, int32_t X, TSpace_Object& Listed) {
  const TPlanet_Owner* Colony = Listed.Is_Colonized() ? Listed.Get_Planet_Owner() : nullptr;
  // In the simulator a colony is shown by its sector type's picture, with pips for its population
  // in its owner's colour; the storehouse gets no pips. Other objects draw themselves.
  if (Simulator_Mode && Colony) {
    if (const TSector_Type* Type = Get_Sector_Type(Listed.Get_Sector_Type_Index())) Type->Draw_Picture(&C, X, 0, true);
    if (Listed.Id != Storehouse)
      Draw_Level_Pips(C, X + 36, 0, Get_Group_Colour(Colony->Owner), Colony->Population->Get_Total());
  } else {
    Listed.Draw(&C, X, 0, true, 0, false, Current_Player, false);
  }
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Text_Out(X + 40, 2, Listed.Get_Name());
  C.Text_Out(X + 50, 16, Listed.Get_Cargo_Space_Text());
}

void TDlg_Cargo_Transfer::Draw_Row(TCanvas& C, int32_t Text_X, int32_t Id, int32_t Index, bool Is_Heading,
                                   const TWordList& Row_Objects) {
  // Index is the 1-based row and must lie within the row table, which Fill_Side empties and
  // refills.
  if (Filling || Index < 1 || Index > Row_Objects.Count()) return;
  TSpace_Object* Listed = Object(Row_Objects.Get(Index));
  if (!Listed) return;
  if (Is_Heading) {
    Draw_Heading(C, Text_X, *Listed);
    return;
  }
  std::string Name, Space;
  if (Id >= Race_Item_Base) {
    const TPlanet_Owner* Colony = Listed->Is_Colonized() ? Listed->Get_Planet_Owner() : nullptr;
    const int32_t Entry = Id - Race_Item_Base;
    // A row whose entry no longer exists is left blank instead of reading past the population's
    // entries.
    if (!Colony || Entry > Colony->Population->Get_Race_Count()) return;
    Colony->Population->Draw_Race(&C, Text_X, 0, true, Entry, true);
    Name = Colony->Population->Get_Entry_Name(Entry);
    Space = Colony->Population->Get_Entry_Mass_Text(Entry);
  } else if (const TCargo* Cargo = Listed->Get_Cargo(); Cargo && Id <= Cargo->Get_Item_Count()) {
    Cargo->Draw_Item(&C, Text_X, 0, true, Id);
    Name = Cargo->Get_Item_Name(Id);
    Space = Cargo->Get_Item_Tonnage_Text(Id);
  } else {
    return;
  }
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Text_Out(Text_X + 40, 2, Name);
  C.Text_Out(Text_X + 50, 16, Space);
}

void TDlg_Cargo_Transfer::Paint_Contents() {
  // Both sides get the same hint because items can be clicked in either list.
  const char* Hint = "(click cargo item to move it to selected vehicle)";
  Two_Lists::Paint_Labels(Canvas(), "Cargo From", "Cargo To", Hint, Hint);
}
