#pragma once
// The two small pop-up windows that show one rule item or one design and
// close on any click or on Escape: the general report (a component with its
// weapon mount, a facility, a vehicle size, a tech area, an intelligence
// project, a treaty kind, a formation or a weapon mount), which sizes its
// height to the content, and the design report (portrait, name, size and
// components; for the viewer's own designs also type, date, costs and key
// values). Right clicks all over the program open them through the
// launchers (interface/DialogLaunchers.h: Show_Component_Report ...
// Show_Mount_Report, Show_Design_Report).
#include <cstdint>

#include "platform/Forms.h"

class TOrqComponentGrid;
class TVehicle_Design;

// Kinds of the general report dialog.
enum class TGeneral_Report_Kind : int32_t {
  Component = 1,
  Facility = 2,
  Vehicle_Size = 3,
  Tech_Area = 4,
  Intel_Project = 5,
  Treaty = 6,
  Formation = 7,
  Mount = 8,
};

class TDlg_General_Report : public TForm {
public:
  // Kinds: 0 none, 1 component, 2 facility, 3 vehicle size, 4 tech area,
  // 5 intelligence project, 6 treaty, 7 formation, 8 weapon mount.
  explicit TDlg_General_Report(QWidget* Owner);
  void Set_Report(int32_t Kind, int32_t Id);
  void Set_Component_Report(int32_t Component, uint8_t Mount);
  void Set_Tech_Area_Report(int32_t Tech_Area, bool Show_Expected_Results);
  // Mode 0 draws on the window, 1 measures; the report's height.
  int32_t Draw_Report(int32_t Mode);

  int32_t Get_Kind() const { return Report_Kind; }
  int32_t Get_Item() const { return Item_Id; }
  uint8_t Get_Mount() const { return Weapon_Mount; }

protected:
  void Paint() override;
  void mousePressEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  int32_t Report_Kind = 0;
  int32_t Item_Id = 0;
  uint8_t Weapon_Mount = 0;
  bool Show_Expected_Results = true;
};

class TDlg_Design_Report : public TForm {
public:
  explicit TDlg_Design_Report(QWidget* Owner);
  ~TDlg_Design_Report() override;
  void Set_Design(uint16_t Design_Id, uint8_t Player);
  // The 302 x 249 content as FormPaint draws it.
  void Draw_Content(TBitmap& Bitmap);

  const TVehicle_Design* Get_Design() const { return Design; }
  TOrqComponentGrid* Get_Component_Grid() const { return Component_Grid; }

protected:
  void Paint() override;
  void mousePressEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  const TVehicle_Design* Design = nullptr;
  uint8_t Viewing_Player = 0;
  TBitmap Portrait;
  TOrqComponentGrid* Component_Grid = nullptr;
};
