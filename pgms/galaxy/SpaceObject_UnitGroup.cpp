#include "galaxy/SpaceObject_UnitGroup.h"

#include "foundation/Exception.h"

// The player part is empty until groups carry units and orders.
bool TUnitGroupBase::Write_To_Stream(TStream_Writer& Writer, bool, bool Player_Update) const {
  if (Player_Update) return true;
  Write_Record_Head(Writer);
  Write_Changed(Writer);
  return true;
}

bool TUnitGroupBase::Read_From_Stream(TStream_Reader& Reader, bool Player_Update) {
  if (Player_Update) return true;
  try {
    Read_Record_Head(Reader);
    Read_Changed(Reader);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// Groups keep no inherent abilities of their own.
void TUnitGroupBase::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  const TUnitGroupBase& Other = Same_Class<TUnitGroupBase>(Source);
  Id = New_Id;
  System = Other.System;
  Sector = Other.Sector;
  Changed = Other.Changed;
}

void TUnitGroupBase::Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) {}

std::unique_ptr<TSpace_Object> TMine_Field::New_Instance() const { return std::make_unique<TMine_Field>(); }
std::unique_ptr<TSpace_Object> TSatellite_Group::New_Instance() const { return std::make_unique<TSatellite_Group>(); }
std::unique_ptr<TSpace_Object> TFighter_Group::New_Instance() const { return std::make_unique<TFighter_Group>(); }
std::unique_ptr<TSpace_Object> TDrone_Group::New_Instance() const { return std::make_unique<TDrone_Group>(); }
