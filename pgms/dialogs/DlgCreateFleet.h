#pragma once
// Asks for the name of a new fleet at a location, proposing a free one
// ("Alpha Fleet", "Beta Fleet", ...); OK or Enter creates the fleet in the
// empire's fleet list, Cancel or Esc creates nothing.
#include <cstdint>
#include <string>

#include "interface/DlgSimpleInput.h"

class TEmpire;

class TDlg_Create_Fleet : public TDlg_Simple_Input {
public:
  explicit TDlg_Create_Fleet(QWidget* Owner);

  void Setup(uint8_t System, uint8_t Sector, TEmpire* Empire);
  // The created fleet's number; 0 until one is created.
  uint16_t Get_Fleet_Id() const { return Fleet_Id; }

  // The first name "<letters> Fleet" from the empire's count of created
  // fleets on that no fleet of the empire bears.
  static std::string Propose_Name(const TEmpire& Empire);
  // Greek letter names of parts of N joined by blanks, then " Fleet".
  static std::string Numbered_Name(int32_t N);

protected:
  void Form_Close() override;

private:
  uint16_t Fleet_Id = 0;
  uint8_t Fleet_System = 0;
  uint8_t Fleet_Sector = 0;
  TEmpire* Fleet_Empire = nullptr;
  std::string Proposed;
};
