/*
 * Edits the construction queue of one space object, or fills a temporary queue meant for several
 * objects at once. After construction, Set_Queue_Object or Set_Multi_Add_Objects picks the mode;
 * the second leaves Object null and creates Temporary_Queue, and the other methods tell the modes
 * apart by these two. Fill_Items builds the left list from Tab and the latest-only option, a click
 * there adds to the queue returned by Shown_Queue, and a click in the queue list deletes from it.
 * For a single object each edit reaches the game's queue at once, while in the other mode nothing
 * reaches the objects until Apply_Multi_Add is called.
 */
#include "dialogs/DlgConstructionQueueSet.h"

#include <QKeyEvent>

#include <algorithm>
#include <utility>
#include <map>
#include <memory>

#include "ai/AIPurchasing.h"
#include "dialogs/DlgBaseOrderList.h"
#include "dialogs/DlgSelectAnything.h"
#include "dialogs/DlgTypeSelect.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireResearch.h"
#include "empires/FacilityStorageList.h"
#include "foundation/AbilityAggregators.h"
#include "foundation/Facilities.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/LinkTable.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "interface/DialogLaunchers.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqList.h"
#include "interface/TacticalCommands.h"
#include "reports/DlgEmpireTables.h"
#include "reports/OrqQueueItemDescr.h"
#include "reports/ReportDrawing.h"

namespace {
constexpr TColour Label_Colour = 0xFF9F7D;
constexpr TColour Heading_Colour = 0xC0C0C0;
constexpr TColour Dim_Colour = 0xA0A0A0;
// The right edge of the queue list, 311 + 262; right-aligned texts end here, so it has to move
// with the list's geometry.
constexpr int32_t Queue_Right = 573;

// The sizes are compared first, so the walk over A cannot run past the end of B. The casts matter
// because std::tolower is undefined for negative values, which a plain char may hold.
bool Same_Ignoring_Case(const std::string& A, const std::string& B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
           return std::tolower(static_cast<unsigned char>(X)) == std::tolower(static_cast<unsigned char>(Y));
         });
}

std::string Lower(std::string Text) {
  for (char& C : Text) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return Text;
}

// A quantity of 3 adds " x 3" to the name; a single item shows the name alone.
std::string Queue_Item_Text(const TConstruction_Queue_Item& Item) {
  return Item.Get_Name() + (Item.Quantity > 1 ? " x " + std::to_string(Item.Quantity) : "");
}
}  // namespace

TDlg_Construction_Queue_Set::TDlg_Construction_Queue_Set(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Set Construction Queue");
  // The first number is the row, the second the id. Both have to agree for the buttons, because
  // Set_Button_Down is called with plain rows in Set_Queue_Object and with an id in
  // Button_Clicked.
  Set_Button(1, Ships_Tab, "Ships", false, true, false, true);
  Set_Button(2, Facilities_Tab, "Facilities", false, true, false, false);
  Set_Button(3, Units_Tab, "Units", false, true, false, false);
  Set_Button(4, Upgrades_Tab, "Upgrades", false, true, false, false);
  Set_Button(5, Only_Latest_Id, "Only Latest", false, false, true, Options().Latest_Items_Only);
  Set_Button(6, Emergency_Id, "Emergency build", false, false, true, false);
  Set_Button(7, Repeat_Id, "Repeat Build", false, false, true, false);
  Set_Button(8, On_Hold_Id, "Queue On Hold", false, false, true, false);
  Set_Button(9, Set_Move_To_Id, "Set Move To", false, false, false, false);
  Set_Button(10, Clear_Move_To_Id, "Clear Move To", false, false, false, false);
  Set_Button(11, Fill_Queue_Id, "Fill Queue", false, false, false, false);
  Set_Button(12, Clear_Queue_Id, "Clear Queue", false, false, false, false);
  Set_Button(13, Reorder_Id, "Reorder Queue", false, false, false, false);

  Items_List = new TOrqList(this);
  Items_List->setGeometry(16, 56, 287, 386);
  Items_List->Set_Row_Height(20);
  Items_List->Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    // The row is painted into a bitmap of its own and then copied to its place in the list, so
    // Draw_Item_Row can work with coordinates that start at 0.
    TBitmap Picture(Rect.Width(), Rect.Height());
    Draw_Item_Row(Picture, Row, Row == Items_List->Get_Row_Over());
    Items_List->Get_Canvas().Draw(Rect.Left, Rect.Top, Picture);
  });
  Items_List->Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) {
    Item_Mouse_Down(Items_List->Row_At(X, Y), Button == TMouse_Button::Right);
  });
  Items_List->Set_On_Mouse_Move(
      [this](QObject*, TShiftState, int32_t X, int32_t Y) { Item_Hover(Items_List->Row_At(X, Y)); });

  Queue_List = new TOrqList(this);
  Queue_List->setGeometry(311, 116, 262, 182);
  Queue_List->Set_Row_Height(20);
  Queue_List->Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    TBitmap Picture(Rect.Width(), Rect.Height());
    TCanvas& C = Picture.Canvas();
    C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
    C.Fill_Rect(Bounds(0, 0, Rect.Width(), Rect.Height()));
    if (Row == Queue_List->Get_Row_Over() && Game_Bitmaps) C.Draw(0, 0, Game_Bitmaps->Row_Grid);
    TConstruction_Queue* Queue = Shown_Queue();
    // List rows count from 0 and queue positions from 1. Without a queue, or past its end, the row
    // stays black.
    if (const TConstruction_Queue_Item* Item = Queue ? Queue->Get_Item(Row + 1) : nullptr) {
      Set_Medium_Font(C.Font);
      C.Brush.Style = TBrush_Style::Clear;
      C.Text_Out(1, 1, Queue_Item_Text(*Item));
    }
    Queue_List->Get_Canvas().Draw(Rect.Left, Rect.Top, Picture);
  });
  Queue_List->Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) {
    Queue_Mouse_Down(Queue_List->Row_At(X, Y), Button == TMouse_Button::Right);
  });
  Queue_List->Set_On_Mouse_Move(
      [this](QObject*, TShiftState, int32_t X, int32_t Y) { Queue_Hover(Queue_List->Row_At(X, Y)); });

  Summary_Box = new TOrqPaintBox(this);
  Summary_Box->setGeometry(311, 56, 263, 60);
  Summary_Box->OnPaint = [this](QObject*) { Draw_Summary(); };
  Summary_Box->OnMouseDown = [this](QObject*, TMouse_Button Button, TShiftState, int32_t, int32_t) {
    // Only a single object has a report to open; in the multi-add mode Object is null and the
    // click does nothing.
    if (Button == TMouse_Button::Right && Object) Launch::Show_Object_Report(this, *Object, true, 0, 0, 1);
  };

  Item_Panel = new TOrqQueueItemDescr(this);
  Item_Panel->setGeometry(311, 318, 262, 124);
  Tab = Ships_Tab;
  // A first fill with no object yet. Both Set_ methods choose the tab anew and fill the list
  // again.
  Fill_Items();
}

TDlg_Construction_Queue_Set::~TDlg_Construction_Queue_Set() {
  // Tab may hold Only_Latest_Id here if no tab was enabled; Select_Start_Tab rejects such a value
  // when it reads the page back.
  Options().Dialog_State[Dialog_State_Queue_Editor_Page] = Tab;
}

// The current player must be an existing empire with options, since both pointers are followed
// without a check, even from the constructor and destructor.
TEmpire_Options& TDlg_Construction_Queue_Set::Options() const { return *Empires().Get(Current_Player)->Options; }

// The temporary queue takes precedence. The result is null before a mode is set and for an object
// without a queue, so callers have to check it.
TConstruction_Queue* TDlg_Construction_Queue_Set::Shown_Queue() const {
  if (Temporary_Queue) return Temporary_Queue.get();
  return Object ? Object->Get_Construction_Queue() : nullptr;
}

// Ships and units are both vehicle designs and share one kind; the two tabs differ only in which
// designs Fill_Items lists.
uint8_t TDlg_Construction_Queue_Set::Item_Kind() const {
  switch (Tab) {
    case Facilities_Tab: return Queue_Item_Facility;
    case Upgrades_Tab: return Queue_Item_Upgrade;
    default: return Queue_Item_Vehicle;
  }
}

// Reopens the tab used last if it is a real tab and enabled, otherwise the first enabled one. The
// tabs must therefore be enabled or disabled before this is called.
void TDlg_Construction_Queue_Set::Select_Start_Tab() {
  int32_t Start = Options().Dialog_State[Dialog_State_Queue_Editor_Page];
  if (Start < Ships_Tab || Start > Upgrades_Tab || Get_Button_Disabled(Start)) {
    Start = Only_Latest_Id;  // no tab enabled: the list stays empty
    for (int32_t Row = 1; Row <= Upgrades_Tab; ++Row)
      if (!Get_Button_Disabled(Row)) {
        Start = Row;
        break;
      }
  }
  Tab = Start;
  if (Tab <= Upgrades_Tab) Set_Selected_Tab(Tab);
  Fill_Items();
}

void TDlg_Construction_Queue_Set::Set_Queue_Object(uint16_t Object_Id) {
  Object = Space_Object_List().Get_Object(Object_Id);
  if (!Object || !Object->Get_Construction_Queue()) return;
  // Marked as soon as the queue is opened for editing. The repeat, hold, move-to, clear, fill and
  // reorder actions do not set the flag themselves.
  Object->Changed = true;
  Item_Panel->Set_Location(Object);
  Set_Button_Disabled(Ships_Tab, !Object->Can_Queue_Ships());
  Set_Button_Disabled(Facilities_Tab, !Object->Can_Queue_Facilities());
  Set_Button_Disabled(Units_Tab, !Object->Can_Queue_Units());
  Set_Button_Disabled(Upgrades_Tab, !Object->Can_Queue_Facility_Upgrades());
  Select_Start_Tab();
  TConstruction_Queue& Queue = *Object->Get_Construction_Queue();
  // The button is set up anew instead of just pressed, because a queue in slow build must also
  // show it disabled.
  Set_Button(6, Emergency_Id, "Emergency build", Queue.Is_Slow_Build(), false, true, Queue.Emergency_Build);
  Set_Button_Down(7, Queue.Repeat_Build);
  Set_Button_Down(8, Queue.On_Hold);
  Refresh_Queue();
}

void TDlg_Construction_Queue_Set::Set_Multi_Add_Objects(const TWordList& Ids) {
  Multi_Add_Ids.Assign(Ids);
  // A null Object is what keeps the single-object handlers from acting, so it has to be cleared in
  // case an object was set before.
  Object = nullptr;
  Item_Panel->Set_Location(nullptr);
  TSpace_Object* First = Ids.Count() > 0 ? Space_Object_List().Get_Object(Ids.Get(1)) : nullptr;
  Temporary_Queue = std::make_unique<TConstruction_Queue>(First);
  // A tab stays enabled only if every listed object with a queue can build that type: one colony
  // among five that cannot queue ships disables Ships for all. Objects without a queue have no
  // say.
  bool Ships = true, Units = true;
  for (int32_t I = 1; I <= Ids.Count(); ++I) {
    TSpace_Object* Listed = Space_Object_List().Get_Object(Ids.Get(I));
    if (!Listed || !Listed->Get_Construction_Queue()) continue;
    Ships = Ships && Listed->Can_Queue_Ships();
    Units = Units && Listed->Can_Queue_Units();
  }
  // With no ids the loop never runs and both flags stay true, so the empty list has to disable the
  // tabs separately.
  const bool Empty = Ids.Count() == 0;
  Set_Button_Disabled(Ships_Tab, Empty || !Ships);
  Set_Button_Disabled(Facilities_Tab, true);
  Set_Button_Disabled(Units_Tab, Empty || !Units);
  Set_Button_Disabled(Upgrades_Tab, true);
  Select_Start_Tab();
  // These buttons act on the queue of Object, which is null in this mode. Only Latest stays usable
  // because it affects just the item list. The loop relies on the ids from Emergency_Id to
  // Reorder_Id being consecutive.
  for (int32_t Row = Emergency_Id; Row <= Reorder_Id; ++Row) Set_Button_Disabled(Row, true);
  Refresh_Queue();
}

// Adds every item of the temporary queue to the queue of each listed object, skipping objects that
// are gone or have no queue. The temporary queue is not emptied, so a second call would add
// everything again.
void TDlg_Construction_Queue_Set::Apply_Multi_Add() {
  if (!Temporary_Queue || Temporary_Queue->Get_Count() == 0) return;
  for (int32_t I = 1; I <= Multi_Add_Ids.Count(); ++I) {
    TSpace_Object* Listed = Space_Object_List().Get_Object(Multi_Add_Ids.Get(I));
    TConstruction_Queue* Queue = Listed ? Listed->Get_Construction_Queue() : nullptr;
    if (!Queue) continue;
    for (int32_t P = 1; P <= Temporary_Queue->Get_Count(); ++P) {
      const TConstruction_Queue_Item& Item = *Temporary_Queue->Get_Item(P);
      // Refusal texts are dropped here, so the player gets no message for each object and item.
      std::string Refusal;
      Queue->Add_Item(Item.Kind, Item.Item_Id, Item.Quantity, Refusal);
    }
    Listed->Changed = true;
    // Runs once per object, after all items have been offered to its queue.
    Queue->Remove_Unbuildable_Items();
  }
}

void TDlg_Construction_Queue_Set::Fill_Items() {
  // Row_Ids mixes headings and items. An entry from Heading_Base up is a heading whose offset is
  // its index in Group_Names; a smaller one is a design or facility id. Both lists are emptied
  // together because the offsets would otherwise point at old names.
  Row_Ids.Clear();
  Group_Names.clear();
  const TEmpire* Player = Empires().In_Play(Current_Player);
  TWordList Items;
  const bool Latest = Options().Latest_Items_Only;
  // With no enabled tab, Tab lies outside this range and the list stays empty.
  if (Player && Tab >= Ships_Tab && Tab <= Upgrades_Tab) {
    const TEmpire_Research& Research = *Player->Research;
    if (Tab == Ships_Tab || Tab == Units_Tab) {
      Research.List_Designs(Items, Tab == Ships_Tab, Latest, Tab == Units_Tab);
    } else if (Tab == Facilities_Tab) {
      Research.List_Researched_Facilities(Items, Latest);
    } else if (Object && Object->Can_Queue_Facilities()) {
      Research.List_Facility_Upgrades(Items, Object->Id);
    }
  }
  const bool Designs = Tab == Ships_Tab || Tab == Units_Tab;
  // An id with no design or facility behind it gets an empty group name and lands under a blank
  // heading instead of being dropped.
  const auto Group_Of = [Designs](uint16_t Id) -> std::string {
    if (Designs) {
      const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Id);
      return Design ? Design->Get_Type_Name() : "";
    }
    const TFacility* Facility = Facility_Types.Find(Id);
    return Facility ? Facility->General_Group : "";
  };
  // Groups sorted without regard to case; names differing only in case are one group.
  std::map<std::string, std::string> Groups;
  // The lower-case key gives the order, and emplace keeps the first spelling met: with "Mines"
  // followed by "mines", one group headed "Mines" results.
  for (int32_t I = 1; I <= Items.Count(); ++I) Groups.emplace(Lower(Group_Of(Items.Get(I))), Group_Of(Items.Get(I)));
  for (const auto& [Key, Name] : Groups) {
    // The third group gets Heading_Base + 2. Item ids have to stay below Heading_Base, or they
    // would be drawn and treated as headings.
    Row_Ids.Add(static_cast<uint16_t>(Heading_Base + static_cast<int32_t>(Group_Names.size())));
    Group_Names.push_back(Name);
    // The items are scanned again for each group, which keeps the order the research list gave
    // them within a group.
    for (int32_t I = 1; I <= Items.Count(); ++I)
      if (Same_Ignoring_Case(Group_Of(Items.Get(I)), Name)) Row_Ids.Add(Items.Get(I));
  }
  Items_List->Set_Count_Reset(Row_Ids.Count());
}

void TDlg_Construction_Queue_Set::Draw_Item_Row(TBitmap& Picture, int32_t Row, bool Hovered) const {
  TCanvas& C = Picture.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, Picture.Width(), Picture.Height()));
  // A row outside the list is left black, so leftovers of an earlier and longer list do not show.
  if (Row < 0 || Row >= Row_Ids.Count()) return;
  const int32_t Id = Row_Ids.Get(Row + 1);
  C.Brush.Style = TBrush_Style::Clear;
  if (Id >= Heading_Base) {
    Set_Button_Font(C.Font);
    C.Font.Colour = Heading_Colour;
    C.Text_Out(0, 0, Group_Names[static_cast<size_t>(Id - Heading_Base)]);
    return;
  }
  if (Hovered && Game_Bitmaps) C.Draw(0, 0, Game_Bitmaps->Row_Grid);
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  if (Item_Kind() == Queue_Item_Vehicle) {
    const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Id);
    if (!Design) return;
    // Designs that cannot be built are still listed, only dimmed; Item_Mouse_Down refuses to add
    // them, though a right click opens their report.
    if (!Design->Is_Buildable()) C.Font.Colour = Dim_Colour;
    C.Text_Out(10, 0, Design->Get_Name());
  } else if (const TFacility* Facility = Facility_Types.Find(static_cast<uint16_t>(Id))) {
    C.Text_Out(10, 0, Facility->Name);
  }
}

// How many facilities at the object could be upgraded to this one; 0 when there is no object or it
// holds no facilities.
int32_t TDlg_Construction_Queue_Set::Upgradeable_Count(uint16_t Facility) const {
  if (!Object || !Object->Can_Queue_Facilities() || !Object->Get_Facilities()) return 0;
  return Object->Get_Facilities()->Count_Upgradable(Facility);
}

void TDlg_Construction_Queue_Set::Item_Hover(int32_t Row) {
  if (Row < 0 || Row >= Row_Ids.Count() || Row_Ids.Get(Row + 1) >= Heading_Base) return;
  const uint16_t Id = Row_Ids.Get(Row + 1);
  const uint8_t Kind = Item_Kind();
  // For an upgrade the details cover all facilities it would apply to, as a click would queue
  // them; other items are described singly.
  const int32_t Count = Kind == Queue_Item_Upgrade && Object && Object->Can_Queue_Facilities() ? Upgradeable_Count(Id) : 1;
  Item_Panel->Show_Item(Kind, Id, static_cast<uint16_t>(Count), false);
}

void TDlg_Construction_Queue_Set::Item_Mouse_Down(int32_t Row, bool Right) {
  // Headings and empty space take no clicks; this also keeps a heading number from being used as
  // an item id below.
  if (Row < 0 || Row >= Row_Ids.Count() || Row_Ids.Get(Row + 1) >= Heading_Base) return;
  const uint16_t Id = Row_Ids.Get(Row + 1);
  const uint8_t Kind = Item_Kind();
  if (Right) {
    if (Kind == Queue_Item_Vehicle) {
      Launch::Show_Design_Report(this, Id, Current_Player);
    } else {
      Launch::Show_Facility_Report(this, Id);
    }
    return;
  }
  TConstruction_Queue* Queue = Shown_Queue();
  if (!Queue) return;
  const bool Multi = Temporary_Queue != nullptr;
  // The amount to add; 0 means nothing is queued. Ships and facilities keep the 1, units ask the
  // player, and upgrades take the number of facilities they apply to.
  int32_t Count = 1;
  std::string Message;
  if (Tab == Ships_Tab || Tab == Units_Tab) {
    const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Id);
    if (!Design || !Design->Is_Buildable()) Count = 0;
  }
  if (Tab == Units_Tab && Count > 0) {
    const std::string Choice = Launch::Pick_Amount(this, !Multi);
    // The comparison is with the literal text the picker returns, so the two have to stay
    // identical.
    if (Choice == "One Turn's Worth") {
      Count = Count_Items_Buildable_In_One_Turn(TConstruction_Queue_Item(Kind, Id, 1), *Queue);
    } else {
      // An empty answer adds nothing. Otherwise the leading number counts: "5" gives 5, while text
      // without a number or a negative amount gives 0.
      Count = Choice.empty() ? 0 : std::max(0, std::atoi(Choice.c_str()));
    }
  } else if (Kind == Queue_Item_Upgrade && Count > 0 && !Multi) {
    // Object is not null here: outside the multi-add mode the queue found above came from it.
    if (Object->Can_Queue_Facilities()) Count = Upgradeable_Count(Id);
    if (Count == 0) Message = "There are no facilities of this type to upgrade.";
  }
  // Tells the player about a system-wide ability that is already present in the system. It is only
  // a note: the facility is queued all the same, and the break limits it to one message however
  // many abilities match.
  if (Kind == Queue_Item_Facility && !Multi) {
    const TFacility* Facility = Facility_Types.Find(Id);
    TSystem* Here = System_List().Get_System(Object->System);
    if (Facility && Here) {
      TSystem_Abilities Present(Here);
      Present.Set_Empire(Current_Player);
      TWordList Types;
      Facility->Abilities.Get_Ability_Types(Types);
      for (int32_t I = 1; I <= Types.Count(); ++I)
        if (TAbilities_Base::Is_System_Wide_Ability(Types.Get(I)) && Present.Has_Ability(Types.Get(I))) {
          Show_Ok_Message("Note", "You already have a facility in this system with similiar system-wide abilities.");
          break;
        }
    }
  }
  if (Count > 0) {
    // The quantity is passed as 16 bits; without the limit a count of 65536 would wrap to 0.
    // Add_Item also receives Message, so a refusal is shown below like the missing-upgrade
    // warning.
    Queue->Add_Item(Kind, Id, static_cast<uint16_t>(std::min(Count, 65535)), Message);
    if (!Multi) Object->Changed = true;
  }
  if (Message.empty()) {
    Refresh_Queue();
  } else {
    Show_Ok_Message("Warning", Message);
  }
}

void TDlg_Construction_Queue_Set::Queue_Hover(int32_t Row) {
  if (Temporary_Queue || !Object) return;
  const TConstruction_Queue_Item* Item = Object->Get_Construction_Queue()->Get_Item(Row + 1);
  // The last argument marks row 0, the item under construction right now.
  if (Item) Item_Panel->Show_Item(Item->Kind, Item->Item_Id, Item->Quantity, Row == 0);
}

void TDlg_Construction_Queue_Set::Queue_Mouse_Down(int32_t Row, bool Right) {
  TConstruction_Queue* Queue = Shown_Queue();
  const TConstruction_Queue_Item* Item = Queue ? Queue->Get_Item(Row + 1) : nullptr;
  if (!Item) return;
  if (Right) {
    if (Item->Kind == Queue_Item_Vehicle) {
      Launch::Show_Design_Report(this, Item->Item_Id, Current_Player);
    } else {
      Launch::Show_Facility_Report(this, Item->Item_Id);
    }
    return;
  }
  // The question comes only for the first item of a real queue and only if the player's option
  // asks for it; the conditions before it short-circuit, so other deletions go through silently.
  if (!Temporary_Queue && Row == 0 && Options().Confirm_Delete_First_Queue_Item &&
      !Ask_Yes_No("Remove First Queue Item", "Are you sure you want to delete the item currently being constructed?"))
    return;
  Queue->Delete_Item(Row + 1);
  if (Object) Object->Changed = true;
  Refresh_Queue();
}

// To be called after the number or order of queue items changes: the list gets its new row count,
// the summary is redrawn, and the update repaints the dialog with its status line.
void TDlg_Construction_Queue_Set::Refresh_Queue() {
  TConstruction_Queue* Queue = Shown_Queue();
  Queue_List->Set_Count_Reset(Queue ? Queue->Get_Count() : 0);
  Draw_Summary();
  update();
}

void TDlg_Construction_Queue_Set::Draw_Summary() {
  // Drawn into the paint box's backing bitmap, whose size is matched to the box first. Before
  // either mode is set nothing is drawn.
  TBitmap& Backing = Summary_Box->Backing();
  Backing.Set_Size(Summary_Box->width(), Summary_Box->height());
  const TRect Whole{0, 0, Summary_Box->width(), Summary_Box->height()};
  if (Temporary_Queue) {
    Draw_Multi_Add_Summary(Backing.Canvas(), Whole, Multi_Add_Ids.Count(), true);
  } else if (Object) {
    Draw_Queue_Summary(Backing.Canvas(), Whole, Object->Id, true);
  }
}

void TDlg_Construction_Queue_Set::Draw_Status_Line() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  // Both strips are blacked out before the early return, so texts such as "On Hold" disappear once
  // they no longer apply.
  C.Fill_Rect(Bounds(260, 7, 460, 20));
  C.Fill_Rect(Bounds(165, 442, 408, 18));
  if (Temporary_Queue || !Object) return;
  const TConstruction_Queue& Queue = *Object->Get_Construction_Queue();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Colours::Yellow;
  C.Brush.Style = TBrush_Style::Clear;
  const std::string Mode = Queue.Get_Build_Mode_Text();
  if (!Mode.empty()) C.Text_Out(270, 11, Mode);
  if (Queue.Repeat_Build) C.Text_Out(512, 11, "Repeat Top Build Item");
  if (Queue.On_Hold) C.Text_Out(658, 11, "On Hold");
  const TEmpire* Player = Empires().In_Play(Current_Player);
  // Waypoint 0 means no destination. The player must also still have the waypoint, otherwise the
  // line is left out.
  if (Queue.Move_To_Waypoint != 0 && Player && Player->Has_Waypoint(Queue.Move_To_Waypoint)) {
    std::string Name;
    uint8_t System = 0, Sector = 0;
    Player->Get_Waypoint(Queue.Move_To_Waypoint, Name, System, Sector);
    const TSystem* Where = System_List().Get_System(System);
    Text_Right(C, Queue_Right, 446,
               "Automatic Move To: " + Name + " (" + (Where ? Where->Name : std::string()) + ")");
  }
}

void TDlg_Construction_Queue_Set::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(16, 40, "Construction Items");
  if (!Temporary_Queue) C.Text_Out(311, 40, "Construction Queue");
  C.Text_Out(311, 302, "Item Details");
  Set_Small_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Text_Out(16, 441, "(click item to add to queue)");
  Text_Right(C, Queue_Right, 297, "(click item to delete from queue)");
  Draw_Status_Line();
}

void TDlg_Construction_Queue_Set::Button_Clicked(int32_t Id) {
  // Taken from Object and not from Shown_Queue, so in the multi-add mode it is null and the queue
  // actions below do nothing.
  TConstruction_Queue* Queue = Object ? Object->Get_Construction_Queue() : nullptr;
  switch (Id) {
    case Ships_Tab:
    case Facilities_Tab:
    case Units_Tab:
    case Upgrades_Tab:
      Tab = Id;
      Fill_Items();
      break;
    case Only_Latest_Id:
      // The option is read from the button's own state and kept with the player, so it also
      // applies the next time the dialog opens.
      Options().Latest_Items_Only = Get_Button_Down(Only_Latest_Id);
      Fill_Items();
      break;
    case Emergency_Id:
      if (!Queue) break;
      Queue->Set_Emergency_Build(!Queue->Emergency_Build);
      // The button follows what the queue reports after the call. If the queue is then in slow
      // build, the button is disabled as well, the same rule as when the dialog opens.
      Set_Button_Down(Emergency_Id, Queue->Emergency_Build);
      if (Queue->Is_Slow_Build()) Set_Button_Disabled(Emergency_Id, true);
      Draw_Summary();
      update();
      break;
    case Repeat_Id:
      if (Queue) Queue->Repeat_Build = !Queue->Repeat_Build;
      update();
      break;
    case On_Hold_Id:
      if (Queue) Queue->On_Hold = !Queue->On_Hold;
      update();
      break;
    case Set_Move_To_Id:
      if (Queue) {
        const int32_t Waypoint = Launch::Select_Waypoint(this, Current_Player);
        // A result of 0 or less leaves the earlier destination in place; only Clear Move To
        // removes it.
        if (Waypoint > 0) Queue->Move_To_Waypoint = static_cast<uint8_t>(Waypoint);
      }
      update();
      break;
    case Clear_Move_To_Id:
      if (Queue) Queue->Move_To_Waypoint = 0;
      update();
      break;
    case Fill_Queue_Id: Fill_Queue(); break;
    case Clear_Queue_Id:
      if (!Queue) break;
      // An empty queue is cleared without a question. The confirmation shares the option for
      // deleting the first item, since clearing removes that one too.
      if (Queue->Get_Count() > 0 && Options().Confirm_Delete_First_Queue_Item &&
          !Ask_Yes_No("Remove All Queue Items",
                      "Are you sure you want to remove all of the queue items including the one currently being "
                      "constructed?"))
        break;
      Queue->Clear();
      Refresh_Queue();
      break;
    case Reorder_Id: Reorder_Queue(); break;
    default: break;
  }
}

void TDlg_Construction_Queue_Set::Fill_Queue() {
  TConstruction_Queue* Queue = Object ? Object->Get_Construction_Queue() : nullptr;
  if (!Queue) return;
  int32_t Type = 0;
  {
    // The picker lives only in this block, so it is gone before any warning about a refused item
    // appears.
    auto Picker = std::make_unique<TDlg_Queue_Type_Create>(this);
    Picker->Set_Queue_Object(Object->Id);
    Picker->Show_Modal();
    Type = Picker->Get_Selected_Type();
  }
  const TEmpire* Player = Empires().In_Play(Current_Player);
  // Queue types count from 1, and a selection of 0 adds nothing.
  if (Type > 0 && Player && Type <= Player->Queue_Types->Get_Count()) {
    const TConstruction_Queue& Template = Player->Queue_Types->Get_Queue(Type);
    for (int32_t P = 1; P <= Template.Get_Count(); ++P) {
      const TConstruction_Queue_Item& Item = *Template.Get_Item(P);
      std::string Refusal;
      // The queue is not cleared first, so the template's items join those already there. A
      // refused item brings its own warning and the loop goes on with the next one.
      Queue->Add_Item(Item.Kind, Item.Item_Id, Item.Quantity, Refusal);
      if (!Refusal.empty()) Show_Ok_Message("Warning", Refusal);
    }
  }
  Refresh_Queue();
}

// Entry N names the old position of the item that belongs at N: {3, 1, 2} puts the former third
// item first and moves the other two down. The order is reached purely by swaps within the queue,
// so no item is removed or added again.
void TDlg_Construction_Queue_Set::Apply_Order(TConstruction_Queue& Queue, std::vector<int32_t> Old_Positions) {
  Apply_Order_By_Swaps(std::move(Old_Positions), [&Queue](int32_t A, int32_t B) { Queue.Swap_Items(A, B); });
}

void TDlg_Construction_Queue_Set::Reorder_Queue() {
  TConstruction_Queue* Queue = Object ? Object->Get_Construction_Queue() : nullptr;
  if (!Queue) return;
  std::vector<std::string> Names;
  TWordList Ids;
  for (int32_t P = 1; P <= Queue->Get_Count(); ++P) {
    Names.push_back(Queue_Item_Text(*Queue->Get_Item(P)));
    // The id is the item's present position, so the ids that come back in the new order say where
    // each item came from, even when two items have the same text.
    Ids.Add(static_cast<uint16_t>(P));
  }
  auto Dialog = std::make_unique<TDlg_Base_Order_List>(this);
  Dialog->Set_Items(Names, Ids, "Construction Queue Order");
  Dialog->Show_Modal();
  if (!Dialog->Ok_Pressed) return;
  Dialog->Get_Items(Names, Ids);
  std::vector<int32_t> Order;
  for (int32_t I = 1; I <= Ids.Count(); ++I) Order.push_back(Ids.Get(I));
  // The order {1, 3, 2} leaves the current item in front and needs no question, while {2, 1, 3}
  // displaces it and costs its progress.
  const bool First_Moves = !Order.empty() && Order[0] != 1;
  if (First_Moves && Options().Confirm_Delete_First_Queue_Item &&
      !Ask_Yes_No("Move First Queue Item",
                  "Are you sure you want to move the item currently being constructed and lose any progress made on "
                  "it?"))
    return;
  // Done only once the player has agreed, and before the swaps, while the item being built still
  // stands first.
  if (First_Moves) Queue->Clear_Progress();
  Apply_Order(*Queue, Order);
  Refresh_Queue();
}

void TDlg_Construction_Queue_Set::keyPressEvent(QKeyEvent* Event) {
  // The base dialog handles the key first, so its usual keys keep working whatever follows.
  TDlg_Base_Main::keyPressEvent(Event);
  if (Temporary_Queue || !Object || !Game_Options().Cheat_Codes_Allowed) return;
  if (!(Event->modifiers() & Qt::ControlModifier)) return;
  const int Key = Event->key();
  if (Key < Qt::Key_A || Key > Qt::Key_Z) return;
  // Letters typed with Control held gather in one string, which works because Qt numbers the keys
  // A to Z consecutively. Other keys are ignored and do not break the sequence.
  Typed_Letters += static_cast<char>('a' + (Key - Qt::Key_A));
  // The word may stand anywhere in the string, so wrong letters before it do no harm, but its four
  // letters must follow each other directly.
  if (Lower(Typed_Letters).find("zorp") == std::string::npos) return;
  Object->Get_Construction_Queue()->Fill_Progress();
  // Without this the word would still be found after the next letter, and every further one would
  // fill the progress again.
  Typed_Letters.clear();
  update();
}
