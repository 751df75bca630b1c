#pragma once
// Which facilities of one colony to scrap: one row per facility (an entry
// of three facilities gives three rows, all with the entry's position as
// id) with what scrapping it returns at the colony's reclamation percent.
// The dialog only hands back the ticked positions and that percent; the
// caller scraps them, best with Scrap_Colony_Facilities.
#include <cstdint>

#include "dialogs/DlgBaseCheckList.h"

class TSpace_Object;

class TDlg_Scrap_Facility : public TDlg_Base_CheckList {
public:
  explicit TDlg_Scrap_Facility(QWidget* Owner);
  ~TDlg_Scrap_Facility() override;

  // Lists the planet's facilities and works out the percent for its place.
  void Set_Planet(uint16_t Planet_Id);
  int32_t Get_Scrap_Limit() const { return Reclamation_Percent; }

protected:
  void Fill_List() override;
  int32_t Get_Column_Count() override { return 6; }
  void Setup_Header() override;
  void Draw_Cell(TBitmap& Bitmap, int32_t Row_Id, int32_t Column_Id, int32_t Left, bool Hovered) override;
  void Item_Right_Click(int32_t Row) override;
  int32_t Get_Row_Height() override { return 36; }
  void Get_Dialog_Size(int32_t& Width, int32_t& Height) override {
    Width = 420;
    Height = 520;
  }
  void Paint_Extra() override;

private:
  // The facility type of a row id (an entry position); 0 for none.
  uint16_t Facility_Of(int32_t Position) const;

  TSpace_Object* Planet = nullptr;
  int32_t Reclamation_Percent = 0;
};

// Scraps the facilities at the entry positions (refunds at Percent to the
// colony's owner), drops what the colony's queue can no longer build and
// recomputes the planet's derived values (detection, concealment, cloak),
// so nothing the scrapped facilities gave outlives them.
void Scrap_Colony_Facilities(TSpace_Object& Planet, const TWordList& Positions, int32_t Percent);
// What follows any scrapping of the planet's facilities: its queue drops
// what it can no longer build and its derived values are recomputed.
void After_Facilities_Scrapped(TSpace_Object& Planet);

namespace Launch {
// The dialog's whole life over the planet: the ticked positions (empty
// after Cancel) and the percent to scrap them with.
void Select_Facilities_To_Scrap(QWidget* Owner, uint16_t Planet_Id, TWordList& Positions, int32_t& Percent);
}  // namespace Launch
