#pragma once
// The ship side panel: class, size, movement, damage and supply gauges,
// experience, fleet, construction, mining and maintenance of the current
// player's own ships, and the details of a foreign ship its scanners read.
// It also hands the ship's queued route to the system view.
#include "reports/IndivReportBase.h"

class TFrm_Ship_Report : public TFrm_Indiv_Report_Base {
public:
  explicit TFrm_Ship_Report(QWidget* Owner);
  void Load_Object(TSpace_Object& Ship, bool No_Commands, bool Simulator);
  void Load_Grids();
  void Refresh();
  void Refresh_Orders();
  void Update_Commands();
  void Show_Route();

  bool Get_Scanned() const { return Scanned; }
  bool Get_Scan_Jammed() const { return Scan_Jammed; }

protected:
  void Draw_Page(TBitmap& Bitmap, int32_t Page) override;
  int32_t Fill_Ability_Lines(std::vector<std::string>& Lines) override;

private:
  void Draw_Page_1(TCanvas& C, int32_t Width);
  uint8_t No_Commands = 0;
  bool Scanned = false;
  bool Scan_Jammed = false;
};

// The damage gauge of a ship: cells and filled cells for N components of
// which D are destroyed (more than 15 components share 15 cells).
void Damage_Gauge_Cells(int32_t N, int32_t D, int32_t& Cells, int32_t& Filled);
// A route shown on the system view from Orders (null: none) of the owner
// from the place, with the route finder when asked; cleared when the
// machine option "Show Ship Movement Lines" is off.
class TOrders_List;
void Show_Orders_Route(TOrders_List* Orders, uint8_t Owner, uint8_t System, uint8_t Sector, bool Route_Finder,
                       int32_t Movement_Left, int32_t Speed);
