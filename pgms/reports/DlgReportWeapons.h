#pragma once
// The weapons report: the weapon components the current player has
// researched, by weapon type, with name, size, reload rate and the damage
// at ten ranges at a time, optionally as a chosen weapon mount changes
// them. When the game settings allow it, Export writes four fixed-column
// text files of the rule data into the savegame folder.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"
#include "interface/GraphicControl.h"
#include "platform/Canvas.h"

class TOrqList;
class TOrqHeader;

class TDlg_Report_Weapons : public TDlg_Base_Main {
public:
  // Button ids (equal to their rows).
  enum : int32_t {
    Tab_All = 1,
    Tab_Direct_Fire = 2,
    Tab_Seeking = 3,
    Tab_Point_Defense = 4,
    Tab_Warhead = 5,
    Export_Button = 9,
    Mount_Button = 10,
    Only_Latest_Button = 11,
    Near_Ranges_Button = 12,
    Far_Ranges_Button = 13,
  };

  explicit TDlg_Report_Weapons(QWidget* Owner);
  ~TDlg_Report_Weapons() override;

  // Only for the mount picker.
  void Set_Vehicle_Type(uint8_t Value) { Vehicle_Type = Value; }
  void Set_Vehicle_Size(uint16_t Value) { Vehicle_Size = Value; }

  const TWordList& Get_Component_Ids() const { return Component_Ids; }
  int32_t Get_First_Range() const { return First_Range; }
  uint8_t Get_Mount() const { return Mount; }
  TOrqList& Get_List() const { return *List; }
  TOrqHeader& Get_Header() const { return *Header; }
  // The text of header column 1..13 in list row Row (from 0); empty below the last weapon.
  std::string Cell_Text(int32_t Row, int32_t Column) const;

  // The list's hooks, public for the list and tests.
  void Draw_Row(int32_t Row, const TRect& Rect);
  void List_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y);
  void Button_Clicked(int32_t Id) override;

protected:
  void Paint_Contents() override;

private:
  void Fill_List();
  void Set_Ranges(int32_t First);

  TOrqList* List = nullptr;
  TOrqHeader* Header = nullptr;
  TWordList Component_Ids;
  int32_t First_Range = 1;
  uint8_t Mount = 0;
  uint8_t Vehicle_Type = 0;
  uint16_t Vehicle_Size = 0;
};

// --- the rule-data exports -----------------------------------------------------------------

// The lines of each export file, header and dash line first; components in
// rule-table order, without a mount.
std::vector<std::string> Weapons_Export_Lines();
std::vector<std::string> Components_Export_Lines();
std::vector<std::string> Weapon_Families_Export_Lines();
std::vector<std::string> Component_Families_Export_Lines();
// Writes the four files ("Weapons.txt", "Comps.txt", "WeaponFamilies.txt",
// "CompFamilies.txt") into the folder, each on its own: a confirmation
// after each save, an "Export Error" box (unless message boxes are off)
// after each failure. Lines end in CR LF; each file replaces the old one
// only when written whole.
void Export_Rule_Data(const std::string& Folder);
