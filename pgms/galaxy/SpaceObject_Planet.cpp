#include "galaxy/SpaceObject_Planet.h"

#include "foundation/Exception.h"

std::unique_ptr<TSpace_Object> TPlanet::New_Instance() const { return std::make_unique<TPlanet>(); }

// The player part is empty until planets carry colonies.
bool TPlanet::Write_To_Stream(TStream_Writer& Writer, bool, bool Player_Update) const {
  if (Player_Update) return true;
  Write_Record_Head_And_Abilities(Writer);
  Write_Changed(Writer);
  return true;
}

bool TPlanet::Read_From_Stream(TStream_Reader& Reader, bool Player_Update) {
  if (Player_Update) return true;
  try {
    Read_Record_Head_And_Abilities(Reader);
    Read_Changed(Reader);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void TPlanet::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  const TPlanet& Other = Same_Class<TPlanet>(Source);
  Assign_Place(Other, New_Id);
  Changed = Other.Changed;
}

void TPlanet::Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) {}
