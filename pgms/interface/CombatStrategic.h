#pragma once
// The strategic combat window: the forces of each empire with how many are
// still there and how many were lost, the combat mini-map and the combat
// turn, refreshed after every combat turn that the computer fights for every
// side. It first offers the choice between strategic and tactical combat
// when tactical combat is allowed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Lists.h"
#include "interface/CombatBoardArt.h"

class TOrqList;

class TDlg_Strategic_Combat : public TCombat_Dialog {
public:
  static constexpr int32_t Max_Planets = 5;

  explicit TDlg_Strategic_Combat(QWidget* Owner);
  ~TDlg_Strategic_Combat() override;

  void Offer_Combat_Type();
  bool Tactical_Chosen() const { return Choice == 1; }
  void Run_Combat();
  void Count_Forces(bool Reset);
  void Fill_Forces_List();
  void Draw_Mini_Map();
  void Draw_Combat_Turn();
  void Click(int32_t Id) { Button_Clicked(Id); }

  // The counts of a vehicle size (1-based) of an empire.
  int32_t Initial(uint8_t Empire, int32_t Size) const;
  int32_t Lost(uint8_t Empire, int32_t Size) const;

  TOrqList& Get_Forces_List() const { return *Forces_List; }
  TRect Mini_Map_Rect() const;

  TbyteList Row_Empire;
  TWordList Row_Hull;
  TbyteList Row_Planet;
  std::array<std::vector<std::string>, 21> Planet_Names;
  std::array<std::vector<bool>, 21> Planet_Present;
  bool Running = false;
  int32_t Choice = 0;

protected:
  void Button_Clicked(int32_t Id) override;
  bool Close_Query() override;
  void Paint_Parts() override;

private:
  void Draw_Row(int32_t Row, const TRect& Rect);
  void Current_Counts(std::vector<int32_t>& Counts) const;
  int32_t& At(std::vector<int32_t>& Table, uint8_t Empire, int32_t Size) const;

  TOrqList* Forces_List = nullptr;
  int32_t Sizes = 0;
  std::vector<int32_t> Initial_Count;  // [empire * (Sizes + 1) + size]
  std::vector<int32_t> Lost_Count;
};
