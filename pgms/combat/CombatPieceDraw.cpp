// How a combat piece looks on the board and which report it opens. The
// pictures and report windows belong to the interface; the engine reaches
// them through the interface hooks, which draw and show nothing headless.
#include "combat/CmbtList.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/SectorTypes.h"
#include "foundation/ShipComponents.h"
#include "galaxy/SpaceObject.h"

void TCombat_Piece::Draw(TCanvas* Canvas, int32_t Pixel_X, int32_t Pixel_Y, uint8_t Options, bool Rotate,
                         int32_t Angle, bool Angle_Given) const {
  const bool Transparent = Options != 0;
  const int32_t Turn = !Rotate || Is_Large() ? 0 : Angle_Given ? Angle : Direction_To_Angle(Facing);

  if (Kind == Piece_Seekers) {
    // Seekers have no object: their sprite is a cell of the owner's flag row,
    // smaller than a square, so it sits inset in it.
    const TShip_Component* Weapon = Seeker_Weapon();
    const int32_t Cell = Weapon ? Weapon->Weapon->Display_Number : 0;
    const uint8_t Player = List ? List->Get_Display_Player(Owner) : Owner;
    Draw_Empire_Cell(Canvas, Pixel_X + 8, Pixel_Y + 8, Player, Transparent, Cell, Turn, Seeker_Count);
    return;
  }

  if (Kind == Piece_Planet && List && List->Simulation) {
    // A simulated colony is not in the game's registry, so its own drawing
    // (which finds its colony marker there) cannot be used.
    const TSector_Type* Type = Space_Object ? Get_Sector_Type(Space_Object->Get_Sector_Type_Index()) : nullptr;
    if (!Type) return;
    Type->Draw_Picture(Canvas, Pixel_X, Pixel_Y, Transparent);
    Draw_Level_Pips(Canvas, Pixel_X + 36, Pixel_Y, List->Get_Empire_Colour(Owner), Get_Count());
    return;
  }

  if (Space_Object) Space_Object->Draw(Canvas, Pixel_X, Pixel_Y, Transparent, Turn, true, Current_Player, false);
}

void TCombat_Piece::Show_Report(TControl* Window) {
  // The piece's object lives in the combat's registry (the simulator's own
  // when simulating), so the report is given the object, not its id.
  if (Kind == Piece_Ownerless)
    Show_Object_Report(Window, Space_Object);
  else
    Show_Combat_Piece_Report(Window, this, Space_Object);
}
