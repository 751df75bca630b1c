#pragma once
// The whole technology tree of the rule data in two views: "Tech Areas"
// lists what every area requires (areas at a level, a racial trait, or
// that it must be found); "Tech Levels" lists for every level of every
// area the vehicle sizes, components, facilities and intelligence projects
// that need exactly that level. Export writes the shown view to a text
// file in the savegame folder. The research dialog opens it when the game
// lets players see the complete tree; it changes nothing in the game.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"

class TOrqGroupList;
class TBitmap;

class TDlg_Tech_Tree : public TDlg_Base_Main {
public:
  enum : int32_t { Areas_Id = 1, Levels_Id = 2, Export_Id = 13 };

  explicit TDlg_Tech_Tree(QWidget* Owner);

  TOrqGroupList* Get_List() const { return List; }
  bool Get_Levels_View() const { return Levels_View; }
  // The export lines of the shown view, one per row in row order.
  std::vector<std::string> Export_Lines() const;
  // Where Export writes the shown view.
  std::string Export_Path() const;
  // The two texts of row Number of Area in the areas view.
  static void Requirement_Texts(int32_t Area, int32_t Number, std::string& Name, std::string& Level);
  void Export();

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  void Fill();
  void Add_Row(int32_t Area, int32_t Number, int32_t Level, const std::string& Text);
  void Draw_Row(TBitmap& Bitmap, int32_t Row) const;

  TOrqGroupList* List = nullptr;
  TWordList Row_Areas;
  TWordList Row_Numbers;
  bool Levels_View = false;
  std::vector<std::string> Row_Texts;
  TWordList Row_Levels;
};
