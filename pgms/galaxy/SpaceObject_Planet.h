#pragma once
// Planets and asteroid fields (type code 4). For now a member of the family
// with the base answers: its record holds the head, the inherent abilities
// and the changed flag; the planet's own data, colony and overrides come
// with the planet unit.
#include "galaxy/SpaceObject.h"

class TPlanet : public TSpace_Object {
public:
  TPlanet() = default;

  uint8_t Get_Object_Type() const override { return Object_Type_Planet; }
  std::string Get_Kind_Name() const override { return ""; }
  std::unique_ptr<TSpace_Object> New_Instance() const override;
  bool Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const override;
  bool Read_From_Stream(TStream_Reader& Reader, bool Player_Update) override;
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override;
  void Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t Direction, bool Use_Direction,
            uint8_t Viewer, bool Hide_Count) override;
};
