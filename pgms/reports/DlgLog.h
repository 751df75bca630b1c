#pragma once
// The current player's log of the turn: the entries read for the first time
// this turn, by category tab, with the selected entry's picture, title and
// text (diplomatic messages in a scrolling memo), a combat's forces, or the
// report of a newly available item; a small galaxy map marks the entry's
// system. Opening it marks every unread entry read. From here a message is
// answered, a combat replayed, and Goto follows the entry to its subject.
#include <cstdint>
#include <string>

#include "dialogs/DlgBaseTabListDetail.h"
#include "foundation/Lists.h"
#include "platform/Canvas.h"

class QWidget;
class TOrqPaintBox;
class TLog_Entry;

class TDlg_Log : public TDlg_Base_Tab_List_Detail {
public:
  // Button ids; the tabs 1..8 are "All" and the groups 1..7 (tab = group + 1).
  enum : int32_t {
    All_Tab = 1,
    Send_Reply_Id = 9,
    Combat_Replay_Id = 10,
    Queues_Id = 11,
    Goto_Id = 12,
  };
  enum : int32_t { Send_Reply_Row = 10, Combat_Replay_Row = 11, Queues_Row = 12, Goto_Row = 13 };

  explicit TDlg_Log(QWidget* Owner);
  ~TDlg_Log() override;

  TOrqPaintBox& Get_Mini_Map() const { return *Mini_Map; }
  uint8_t Get_Shown_System() const { return Shown_System; }
  // The picture drawn for the entry shown last (kept when a picture is missing).
  const TBitmap& Get_Picture() const { return Picture; }
  // The combat forces rows behind the sub list: player and piece (0 for an empire row).
  const TbyteList& Get_Forces_Players() const { return Forces_Players; }
  const TWordList& Get_Forces_Pieces() const { return Forces_Pieces; }
  // The damage column's text of forces row Row (from 1): "12%", "Taken", "Dead" or "".
  std::string Forces_Status(int32_t Row) const;

protected:
  void Fill_Items() override;
  void Get_Item_Name(int32_t Id, std::string& Text) override;
  void Draw_Detail(TBitmap& Bitmap, int32_t Id, bool& Copy, const TRect& Rect) override;
  void Draw_Sub_Item(TBitmap& Bitmap, int32_t Sub_Id, const TRect& Rect) override;
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;
  bool Close_Query() override;

private:
  TLog_Entry* Entry(int32_t Position) const;
  void Refresh_List();
  void Load_Picture(const TLog_Entry& Entry);
  void Draw_Plain(TCanvas& C, const TLog_Entry& Entry, const TRect& Rect, bool With_Text);
  void Draw_Combat(TCanvas& C, const TLog_Entry& Entry, const TRect& Rect);
  void Fill_Combat_Forces(const TLog_Entry& Entry);
  void Show_Location(uint8_t System);
  void Draw_Mini_Map();
  void Update_Buttons();
  void Save_Position();
  void Send_Reply();
  void Go_To();

  TBitmap Picture;
  int32_t Picture_Entry = 0;  // the entry whose picture was loaded last
  int32_t Last_Drawn = 0;
  uint8_t Shown_System = 0;
  TbyteList Forces_Players;
  TWordList Forces_Pieces;
  const TLog_Entry* Forces_Entry = nullptr;
  TOrqPaintBox* Mini_Map = nullptr;
  bool Laying_Out = false;
};

// Opens the log modally over Owner for the current player, then frees it.
void Show_Empire_Log(QWidget* Owner);
