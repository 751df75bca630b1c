#pragma once
// Ships and bases (type code 5). TShipBase is the movement part and is never
// created by itself; TShip is the ship. For now both are members of the
// family with the base answers: the record holds the head, the inherent
// abilities and the changed flag; the ship's fields, movement, supply and
// overrides come with the ship unit.
#include "galaxy/SpaceObject.h"

class TShipBase : public TSpace_Object {
protected:
  TShipBase() = default;
};

class TShip : public TShipBase {
public:
  TShip() = default;

  uint8_t Get_Object_Type() const override { return Object_Type_Ship; }
  std::string Get_Kind_Name() const override { return ""; }
  std::unique_ptr<TSpace_Object> New_Instance() const override;
  bool Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const override;
  bool Read_From_Stream(TStream_Reader& Reader, bool Player_Update) override;
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override;
  void Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t Direction, bool Use_Direction,
            uint8_t Viewer, bool Hide_Count) override;
};
