#pragma once
// Unit groups in space: mine fields (7), satellite groups (8), fighter
// groups (9) and drone groups (10) over their common base TUnitGroupBase,
// which is never created by itself. For now members of the family with the
// base answers: a group's record holds the head and the changed flag (groups
// carry no inherent list); owner, units, orders, movement and supply come
// with the unit-group unit.
#include "galaxy/SpaceObject.h"

class TUnitGroupBase : public TSpace_Object {
public:
  std::string Get_Kind_Name() const override { return ""; }
  bool Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const override;
  bool Read_From_Stream(TStream_Reader& Reader, bool Player_Update) override;
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override;
  void Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t Direction, bool Use_Direction,
            uint8_t Viewer, bool Hide_Count) override;

protected:
  TUnitGroupBase() = default;
};

class TMine_Field : public TUnitGroupBase {
public:
  uint8_t Get_Object_Type() const override { return Object_Type_Mine_Field; }
  std::unique_ptr<TSpace_Object> New_Instance() const override;
};

class TSatellite_Group : public TUnitGroupBase {
public:
  uint8_t Get_Object_Type() const override { return Object_Type_Satellite_Group; }
  std::unique_ptr<TSpace_Object> New_Instance() const override;
};

class TFighter_Group : public TUnitGroupBase {
public:
  uint8_t Get_Object_Type() const override { return Object_Type_Fighter_Group; }
  std::unique_ptr<TSpace_Object> New_Instance() const override;
};

class TDrone_Group : public TUnitGroupBase {
public:
  uint8_t Get_Object_Type() const override { return Object_Type_Drone_Group; }
  std::unique_ptr<TSpace_Object> New_Instance() const override;
};
