/*
 * Turns a button click into one order for the acting ship. A click is confirmed, its target is
 * found and the order is added to the ship's list; with turn-based movement the order is then
 * executed and animated before pictures and buttons are rebuilt, otherwise the dialog closes. The
 * ship is held as a handle and looked up again after each step that can remove it, while its name,
 * system and sector are kept from Set_Object. The captions, order codes, confirmation texts and
 * ability tests all follow the same numbering from 1 to 13, so an action must hold the same place
 * in each.
 */
#include "dialogs/DlgStellarManipulation.h"

#include <exception>

#include "dialogs/DlgGalaxy.h"
#include "dialogs/DlgPickObject.h"
#include "dialogs/DlgSelectAnything.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "foundation/Abilities.h"
#include "foundation/GameOptions.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "galaxy/Orders.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/CombatAnimations.h"
#include "interface/DlgMessageBox.h"
#include "interface/FrmTactical.h"
#include "interface/InterfaceFonts.h"
#include "reports/ReportDrawing.h"
#include "turns/OrderExecution.h"

namespace {

// Loads a picture file with black transparent; the message and an empty
// picture when it cannot be read.
void Load_Transparent(TBitmap& Picture, const std::string& File) {
  // The picture is read into a local bitmap first, so Picture is replaced only after a successful
  // load. Missing path settings are thrown as an exception to share the message and the empty
  // picture of a failed read.
  try {
    if (!Path_Settings) throw std::runtime_error("no paths");
    TBitmap Loaded;
    Path_Settings->Load_Graphic(&Loaded, File);
    Picture.Assign(Loaded);
    Picture.Transparent = true;
  } catch (const std::exception&) {
    Picture.Clear(0, 0);
    Show_Message("Unable to load \"" + File + "\".", Message_Kind_Error);
  }
}

struct TTarget_Texts {
  const char* Prompt;
  const char* None;
};

// The default serves the two remaining orders that look for an object, creating nebulae and
// creating a black hole; both use up a star of the sector.
TTarget_Texts Target_Texts(uint8_t Order) {
  switch (Order) {
    case Order_Close_Warp_Point: return {"Please select warp point to close:", "There is no warp point in this sector."};
    case Order_Destroy_Storm: return {"Please select storm to destroy:", "There is no storm in this sector."};
    case Order_Destroy_Planet: return {"Please select planet to destroy:", "There is no planet in this sector."};
    case Order_Destroy_Sun: return {"Please select star to destroy:", "There is no star in this sector."};
    case Order_Stellar_Construction:
      return {"Please select a star to construct around:", "There is no star in this sector."};
    default: return {"Please select star to use:", "There is no star in this sector."};
  }
}

// The default accepts stars for four orders: destroying a star, constructing around one, and
// creating nebulae or a black hole.
bool Is_Candidate(TSpace_Object& Object, uint8_t Order) {
  switch (Order) {
    case Order_Close_Warp_Point: return Object.Is_Warp_Point();
    case Order_Destroy_Storm: return Object.Get_Object_Type() == Object_Type_Storm;
    case Order_Destroy_Planet: return Object.Is_Solid_Planet();
    default: return Object.Get_Object_Type() == Object_Type_Star;
  }
}

}  // namespace

TDlg_Stellar_Manipulation::TDlg_Stellar_Manipulation(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Stellar Manipulation");
  static const char* const Captions[Action_Count] = {
      "Create Planet",  "Destroy Planet",   "Create Star",       "Destroy Star",       "Open Warp Point",
      "Close Warp Point", "Create Storm",   "Destroy Storm",     "Create Nebulae",     "Destroy Nebulae",
      "Create Black Hole", "Destroy Black Hole", "Construct"};
  for (int32_t Id = 1; Id <= Action_Count; ++Id) Set_Button(Id, Id, Captions[Id - 1], true, false, false, false);
}

// Give_Order may have moved the main window's selection, so the ship's sector is selected again on
// the way out. System stays 0 until Set_Object finds a usable object, and then the selection is
// left alone.
TDlg_Stellar_Manipulation::~TDlg_Stellar_Manipulation() {
  if (Frm_Tactical && System != 0) Frm_Tactical->Select_Sector(Sector);
}

// Ids outside 1 to 13 give 0.
uint8_t TDlg_Stellar_Manipulation::Order_Of_Button(int32_t Id) {
  static const uint8_t Orders[Action_Count] = {
      Order_Create_Planet,  Order_Destroy_Planet,  Order_Create_Sun,       Order_Destroy_Sun,
      Order_Open_Warp_Point, Order_Close_Warp_Point, Order_Create_Storm,   Order_Destroy_Storm,
      Order_Create_Nebulae, Order_Destroy_Nebulae, Order_Create_Black_Hole, Order_Destroy_Black_Hole,
      Order_Stellar_Construction};
  return Id >= 1 && Id <= Action_Count ? Orders[Id - 1] : 0;
}

std::string TDlg_Stellar_Manipulation::Confirmation_Text(int32_t Id, const std::string& Size_Name) {
  switch (Id) {
    case 1: return "Are you sure you want to create a new planet in this sector?";
    case 2: return "Are you sure you want to destroy the planet in this sector?";
    case 3: return "Are you sure you want to create a new star in this sector?";
    case 4: return "Are you sure you want to destroy the star in this sector?";
    case 5: return "Are you sure you want to open a new warp point in this sector?";
    case 6: return "Are you sure you want to close the warp point in this sector?";
    case 7: return "Are you sure you want to create a new storm in this sector?";
    case 8: return "Are you sure you want to destroy the storm in this sector?";
    case 9: return "Are you sure you want to create a nebulae in this system?";
    case 10: return "Are you sure you want to destroy the nebulae in this system?";
    case 11: return "Are you sure you want to create a black hole in this system?";
    case 12: return "Are you sure you want to collapse the black hole in this system?";
    case 13: return "Are you sure you want to construct a " + Size_Name + " around this star?";
    default: return "";
  }
}

// Stellar construction has no strip and gets the empty name, which makes Animate skip loading and
// playing.
std::string TDlg_Stellar_Manipulation::Animation_File(uint8_t Order) {
  switch (Order) {
    case Order_Open_Warp_Point: return "WPOpen.bmp";
    case Order_Close_Warp_Point: return "WPClose.bmp";
    case Order_Create_Storm: return "StormCreate.bmp";
    case Order_Destroy_Storm: return "StormDestroy.bmp";
    case Order_Create_Planet: return "PlanetCreate.bmp";
    case Order_Destroy_Planet: return "PlanetDestroy.bmp";
    case Order_Create_Sun: return "StarCreate.bmp";
    case Order_Destroy_Sun: return "StarDestroy.bmp";
    case Order_Create_Nebulae: return "NebulaeCreate.bmp";
    case Order_Destroy_Nebulae: return "NebulaeDestroy.bmp";
    case Order_Create_Black_Hole: return "BlackHoleCreate.bmp";
    case Order_Destroy_Black_Hole: return "BlackHoleDestroy.bmp";
    default: return "";
  }
}

// Looked up afresh on each call because executing an order can use the ship up. Callers must test
// for null and must not keep the pointer across a modal dialog or an execution.
TSpace_Object* TDlg_Stellar_Manipulation::Get_Ship() const {
  return Ship.Is_Null() ? nullptr : Space_Object_List().Get_Object(Ship);
}

// The name is stored beside the handle because Give_Order compares it after the order has run. An
// id without a usable object clears the handle, which disables all the buttons, but leaves System
// and Sector as they were.
void TDlg_Stellar_Manipulation::Set_Object(uint16_t Object_Id) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Object_Id);
  if (Object && !Object->Is_Unused()) {
    Ship = Space_Object_List().Get_Handle(Object_Id);
    Ship_Name = Object->Get_Name();
    System = Object->System;
    Sector = Object->Sector;
  } else {
    Ship = TSpace_Object_Handle{};
  }
  Load_Pictures();
  Enable_Buttons();
  update();
}

// Both pictures are cleared before anything is looked up, so a ship or target that has gone leaves
// an empty picture and not its old one.
void TDlg_Stellar_Manipulation::Load_Pictures() {
  TSpace_Object* Object = Get_Ship();
  Ship_Picture.Clear(0, 0);
  if (Object && !Object->Get_Picture_File().empty()) Load_Transparent(Ship_Picture, Object->Get_Picture_File());
  Target_Picture.Clear(0, 0);
  const TSystem* Here = System_List().Get_System(System);
  if (!Here) return;
  TWordList Ids;
  Here->Get_Objects_In_Sector(Sector, Ids);
  // The first visible stellar object whose picture loads is shown. A failed load leaves
  // Target_Picture empty, so the search goes on to the next object in the sector.
  for (int32_t N = 1; N <= Ids.Count() && Target_Picture.Empty(); ++N) {
    TSpace_Object* X = Space_Object_List().Get_Object(Ids.Get(N));
    if (X && X->Is_Stellar_Object() && X->Is_Visible_To(Current_Player) && !X->Get_Picture_File().empty())
      Load_Transparent(Target_Picture, X->Get_Picture_File());
  }
}

// The flags stand in button order, entry 0 for button 1. Abilities that are a size, a distance or
// a construction value count as present when above zero; without a ship or abilities every flag is
// false.
void TDlg_Stellar_Manipulation::Enable_Buttons() {
  TSpace_Object* Object = Get_Ship();
  const TAbilities_Base* A = Object ? Object->Get_Abilities() : nullptr;
  const bool Allowed[Action_Count] = {
      A && A->Get_Create_Planet_Size() > 0, A && A->Get_Destroy_Planet_Size() > 0,
      A && A->Can_Create_Star(),            A && A->Can_Destroy_Star(),
      A && A->Get_Open_Warp_Point_Distance() > 0, A && A->Can_Close_Warp_Point(),
      A && A->Can_Create_Storm(),           A && A->Can_Destroy_Storm(),
      A && A->Can_Create_Nebulae(),         A && A->Can_Destroy_Nebulae(),
      A && A->Can_Create_Black_Hole(),      A && A->Can_Destroy_Black_Hole(),
      A && A->Get_Create_Constructed_Planet() > 0};
  for (int32_t Id = 1; Id <= Action_Count; ++Id) Set_Button_Disabled(Id, !Allowed[Id - 1]);
  Paint_Buttons();
}

// Composes the view off screen and copies it to the form at (22, 60) in one step. Animate relies
// on this origin and on the target's place in the view.
void TDlg_Stellar_Manipulation::Draw_View() {
  TBitmap View(384, 384);
  TCanvas& C = View.Canvas();
  const TSystem* Here = System_List().Get_System(System);
  // Nebula_Background is set only while the creation of nebulae is being animated, so the star map
  // already shows behind the strip. If the map cannot be read, the ship and target are still
  // drawn, without a background.
  if ((Here && Here->Non_Tiled_Center_Pic) || Nebula_Background) {
    TBitmap Background;
    try {
      if (Path_Settings) Path_Settings->Load_Graphic(&Background, Path_Settings->Get_Systems_1024_Folder() + "starmap.bmp");
    } catch (const std::exception&) {
      Background.Clear(0, 0);
    }
    if (!Background.Empty()) C.Draw(0, 0, Background);
  } else if (Frm_Tactical) {
    C.Draw(0, 0, *Frm_Tactical->Get_Background_Bitmap());
  }
  if (!Ship_Picture.Empty()) C.Draw(192, 192, Ship_Picture);
  // The target is left out during an animation, because the strip plays in its place.
  if (!Animating && !Target_Picture.Empty()) C.Draw(64, 64, Target_Picture);
  Canvas().Draw(22, 60, View);
}

void TDlg_Stellar_Manipulation::Paint_Contents() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(21, 38, 284, 190));
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Font.Colour = Report_Colours::Label;
  const TSystem* Here = System_List().Get_System(System);
  C.Text_Out(22, 40, (Here ? Here->Name : std::string()) + " System");
  Draw_View();
}

// Without an empire in play, or with the player's option switched off, the action goes ahead
// unasked.
bool TDlg_Stellar_Manipulation::Confirm(const std::string& Text) const {
  const TEmpire* Empire = Empires().In_Play(Current_Player);
  if (!Empire || !Empire->Options->Confirm_Stellar_Manipulation) return true;
  return Ask_Yes_No("Confirm Action", Text);
}

// False means the order must be dropped; true with Target 0 means the order needs no target. A
// warp point takes a system id from the galaxy map, the other targets are space-object ids.
bool TDlg_Stellar_Manipulation::Get_Target(uint8_t Order, uint16_t& Target) {
  Target = 0;
  switch (Order) {
    case Order_Open_Warp_Point: {
      TDlg_Galaxy Galaxy(this);
      Galaxy.Set_Pick_Mode(System);
      Galaxy.Show_Modal();
      Target = Galaxy.Get_Picked_System();
      return Target != 0;
    }
    // These act on the sector or system as a whole, so there is nothing to pick.
    case Order_Create_Storm:
    case Order_Create_Planet:
    case Order_Create_Sun:
    case Order_Destroy_Nebulae:
    case Order_Destroy_Black_Hole: return true;
    default: break;
  }
  TWordList Candidates;
  if (const TSystem* Here = System_List().Get_System(System)) {
    TWordList Ids;
    Here->Get_Objects_In_Sector(Sector, Ids);
    for (int32_t N = 1; N <= Ids.Count(); ++N)
      if (TSpace_Object* X = Space_Object_List().Get_Object(Ids.Get(N)); X && Is_Candidate(*X, Order))
        Candidates.Add(Ids.Get(N));
  }
  const TTarget_Texts Texts = Target_Texts(Order);
  if (Candidates.Count() == 0) {
    Show_Ok_Message("Cannot Perform Action", Texts.None);
    return false;
  }
  // A single candidate is taken without asking: one storm in the sector is targeted at once, two
  // bring up the picker. A picker left without a choice gives 0 and drops the order.
  if (Candidates.Count() == 1) {
    Target = Candidates.Get(1);
    return true;
  }
  Target = Pick_Object(Frm_Tactical ? static_cast<QWidget*>(Frm_Tactical) : this, Candidates, Texts.Prompt);
  return Target != 0;
}

void TDlg_Stellar_Manipulation::Give_Order(uint8_t Order) {
  TSpace_Object* Object = Get_Ship();
  if (!Object || !Object->Can_Take_Orders() || !Object->Get_Orders()) return;
  uint16_t Target = 0;
  if (!Get_Target(Order, Target)) return;
  Object = Get_Ship();  // the pick ran the event loop
  if (!Object || !Object->Get_Orders()) return;
  const uint16_t Id = Ship.Id;
  // Construction holds the chosen planet size only while Construct is calling; all other orders
  // pass 0 in its place.
  Object->Get_Orders()->Add_Order(Order, 0, 0, Order == Order_Stellar_Construction ? Construction : 0, Target, "");
  Object->Changed = true;
  if (Frm_Tactical) {
    Frm_Tactical->Refresh_Sector_Objects();
    Frm_Tactical->Draw_System_View();
    Frm_Tactical->Select_Sector(170);
  }
  Process_Messages();
  // Without turn-based movement the order stays in the ship's list to be executed later, so there
  // is no result to show here.
  if (!Game_Options().Turn_Based_Movement) {
    close();
    return;
  }
  // Only a completed order is animated. Load_Pictures has to wait until afterwards, since Animate
  // still tests the target picture from before the order.
  if (Execute_Ship_Orders(Id) == Order_Done) {
    Process_Messages();
    Animate(Order);
  }
  // The ship may have been consumed by its own order. An object that is unused or bears another
  // name is not taken for the same ship, and the cleared handle then disables every button.
  TSpace_Object* After = Get_Ship();
  if (!After || After->Is_Unused() || After->Get_Name() != Ship_Name) Ship = TSpace_Object_Handle{};
  Load_Pictures();
  Enable_Buttons();
  update();
}

// Both flags are read by Draw_View and must be reset on every path, so a failed load falls through
// to the end instead of returning. Frames_Played stays 0 unless the strip has been played.
void TDlg_Stellar_Manipulation::Animate(uint8_t Order) {
  Animating = true;
  Frames_Played = 0;
  if (Order == Order_Create_Nebulae) Nebula_Background = true;
  const std::string File = Animation_File(Order);
  if (!File.empty() && Path_Settings) {
    TBitmap Strip;
    bool Loaded = true;
    try {
      Path_Settings->Load_Graphic(&Strip, Path_Settings->Get_Stellar_Pictures_Folder() + File);
    } catch (const std::exception&) {
      Loaded = false;
      Show_Message("Unable to load \"" + File + "\".", Message_Kind_Error);
    }
    if (Loaded) {
      // Redrawn with Animating set, which removes the target from the canvas before the player is
      // given that area as its background.
      Draw_View();
      // With no target to replace, the plain view stays up for half a second before something
      // appears in it.
      if (Target_Picture.Empty()) {
        Process_Messages();
        Delay_Seconds(0.5);
      }
      Strip.Transparent = true;
      TAnimate_In_Place Player;
      // The view's origin (22, 60) plus the target's offset (64, 64) gives (86, 124). Moving
      // either in Draw_View means moving this rectangle too.
      Player.Set_Background(Bounds(86, 124, 128, 128), Canvas());
      Player.Set_Frames(Strip, 0, 0, 128, 128, Frame_Count);
      Player.Set_Delay(0.1);
      Player.Play(false);
      Frames_Played = Frame_Count;
    }
  }
  Animating = false;
  Nebula_Background = false;
}

// The size is chosen before the confirmation because the question names it. Leaving the choice or
// refusing the question gives no order.
void TDlg_Stellar_Manipulation::Construct() {
  TSpace_Object* Object = Get_Ship();
  const TAbilities_Base* A = Object ? Object->Get_Abilities() : nullptr;
  const int32_t Value = A ? A->Get_Create_Constructed_Planet() : 0;
  if (Value <= 0) return;
  const int32_t Size = Launch::Select_Construction_Name(this, Value);
  if (Size <= 0) return;
  const TPlanet_Size* Planet_Size = Planet_Sizes.Find(Size);
  if (!Confirm(Confirmation_Text(Id_Construct, Planet_Size ? Planet_Size->Name : std::string()))) return;
  // Give_Order takes the size from this member, not from a parameter, so it is set just for the
  // call and cleared after it.
  Construction = static_cast<uint8_t>(Size);
  Give_Order(Order_Stellar_Construction);
  Construction = 0;
}

// Construct asks its own confirmation, while buttons 1 to 12 share the plain path. Other ids are
// ignored.
void TDlg_Stellar_Manipulation::Button_Clicked(int32_t Id) {
  if (Id == Id_Construct) {
    Construct();
  } else if (Id >= 1 && Id < Id_Construct) {
    if (Confirm(Confirmation_Text(Id))) Give_Order(Order_Of_Button(Id));
  }
}

void Show_Stellar_Manipulation_Dialog(QWidget* Owner, uint16_t Object_Id) {
  TDlg_Stellar_Manipulation Dialog(Owner);
  Dialog.Set_Object(Object_Id);
  Dialog.Show_Modal();
}
