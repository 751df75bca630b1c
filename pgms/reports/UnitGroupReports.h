#pragma once
// The panels of unit groups in space (minefields, satellite, fighter and
// drone groups): one area with the group's picture, owner, name and a few
// values drawn straight onto the form, and below it the grid of the units
// that form the group. Same conventions as the other side panels: goto
// button, dialog mode, owner-flag click, command enabling.
#include <cstdint>
#include <string>

#include "galaxy/SpaceObjectList.h"
#include "platform/Forms.h"

class TSpace_Object;
class TOrqCargoGrid;
class TOrqTextButtons;
class TOrqBitmapButtonPanel;

class TFrm_Indiv_Report_Group_Base : public TForm {
public:
  ~TFrm_Indiv_Report_Group_Base() override;

  void Load_Object(TSpace_Object& Group, bool No_Commands, bool Simulator);
  void Refresh();
  void Refresh_Orders();
  virtual void Update_Commands();
  void Set_Goto_Button_Visible(bool Flag);
  void Goto_Object();
  void Setup_As_Dialog();
  // A mouse press on the form (the owner flag's click).
  void Form_Mouse_Down(bool Right, int32_t X, int32_t Y);

  TSpace_Object* Get_Shown_Object() const { return Shown_Object; }
  // Forgets the shown object once the registry no longer holds it.
  TSpace_Object* Check_Shown_Object();
  TOrqCargoGrid* Get_Cargo_Grid() const { return Cargo_Grid; }
  TOrqBitmapButtonPanel* Get_Goto_Button() const { return Goto_Button; }
  TOrqTextButtons* Get_Close_Buttons() const { return Close_Buttons; }
  bool Get_Dialog_Mode() const { return Dialog_Mode; }
  bool Get_Scanned() const { return Scanned; }
  bool Get_Scan_Jammed() const { return Scan_Jammed; }
  // The top area as Redraw_Panel draws it (290 x 144).
  void Draw_Top_Area(TBitmap& Bitmap);

protected:
  explicit TFrm_Indiv_Report_Group_Base(QWidget* Owner);
  void Paint() override;
  void mousePressEvent(QMouseEvent* Event) override;
  // The labels and values of the kind.
  virtual void Draw_Values(TCanvas& C, bool Own) = 0;
  // Fighter and drone groups show their route.
  virtual bool Has_Route() const { return false; }
  void Show_Route();
  void Redraw_Panel();

  TOrqTextButtons* Close_Buttons = nullptr;
  bool Dialog_Mode = false;
  TBitmap Picture;
  std::string Picture_File;
  TSpace_Object* Shown_Object = nullptr;
  TSpace_Object_Handle Shown_Handle;
  TOrqCargoGrid* Cargo_Grid = nullptr;
  uint8_t Simulator_Flag = 0;
  TOrqBitmapButtonPanel* Goto_Button = nullptr;
  bool Scanned = false;
  bool Scan_Jammed = false;
  bool No_Commands = false;
};

class TFrm_Minefield_Report : public TFrm_Indiv_Report_Group_Base {
public:
  explicit TFrm_Minefield_Report(QWidget* Owner) : TFrm_Indiv_Report_Group_Base(Owner) {}

protected:
  void Draw_Values(TCanvas& C, bool Own) override;
};

class TFrm_SatelliteGroup_Report : public TFrm_Indiv_Report_Group_Base {
public:
  explicit TFrm_SatelliteGroup_Report(QWidget* Owner) : TFrm_Indiv_Report_Group_Base(Owner) {}

protected:
  void Draw_Values(TCanvas& C, bool Own) override;
};

class TFrm_FighterGroup_Report : public TFrm_Indiv_Report_Group_Base {
public:
  explicit TFrm_FighterGroup_Report(QWidget* Owner) : TFrm_Indiv_Report_Group_Base(Owner) {}

protected:
  void Draw_Values(TCanvas& C, bool Own) override;
  bool Has_Route() const override { return true; }
};

class TFrm_DroneGroup_Report : public TFrm_Indiv_Report_Group_Base {
public:
  explicit TFrm_DroneGroup_Report(QWidget* Owner) : TFrm_Indiv_Report_Group_Base(Owner) {}

protected:
  void Draw_Values(TCanvas& C, bool Own) override;
  bool Has_Route() const override { return true; }
};
