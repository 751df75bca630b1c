#include "galaxy/SpaceObject_Ship.h"

#include "foundation/Exception.h"

std::unique_ptr<TSpace_Object> TShip::New_Instance() const { return std::make_unique<TShip>(); }

// The player part is empty until ships carry orders and cargo.
bool TShip::Write_To_Stream(TStream_Writer& Writer, bool, bool Player_Update) const {
  if (Player_Update) return true;
  Write_Record_Head_And_Abilities(Writer);
  Write_Changed(Writer);
  return true;
}

bool TShip::Read_From_Stream(TStream_Reader& Reader, bool Player_Update) {
  if (Player_Update) return true;
  try {
    Read_Record_Head_And_Abilities(Reader);
    Read_Changed(Reader);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void TShip::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  const TShip& Other = Same_Class<TShip>(Source);
  Assign_Place(Other, New_Id);
  Changed = Other.Changed;
}

void TShip::Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) {}
