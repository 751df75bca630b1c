#pragma once
// Composes one diplomatic message from the current player to another
// empire and sends it: the player picks a type from those allowed toward
// that empire (or a demand kind), is asked for its targets or package, picks
// a tone and edits the text his race's speech script proposes. The latest
// open message from the other empire, and its package, can be looked at.
#include <cstdint>
#include <memory>
#include <string>

#include "interface/DlgBaseMain.h"
#include "platform/Canvas.h"

class TOrqStringList;
class TOrqOptionList;
class TOrqMemoBox;
class TPolitics_Message_Values;

class TDlg_Send_Message : public TDlg_Base_Main {
public:
  enum : int32_t {
    Report_Id = 1,
    View_Trade_Id = 2,
    View_Tribute_Id = 3,
    View_Gift_Id = 4,
    Edit_Package_Id = 5,
    Edit_Trade_Id = 6,
    Start_Again_Id = 7,
    Send_Id = 8,
  };
  // Rows of the column.
  enum : int32_t {
    View_Trade_Row = 2,
    View_Tribute_Row = 3,
    View_Gift_Row = 4,
    Edit_Package_Row = 5,
    Edit_Trade_Row = 6,
  };

  explicit TDlg_Send_Message(QWidget* Owner);
  ~TDlg_Send_Message() override;

  // The recipient: loads its portrait, finds its latest open message to
  // the current player and lists the message types.
  void Set_Empire(uint8_t Player);

  // The message type whose name the line reads; 0 when none.
  static uint8_t Type_Of_Line(const std::string& Line);
  // A click on a line of the type list (from 0).
  void Type_Clicked(int32_t Row);
  void Start_Again();
  void Send_Message();

  uint8_t Get_Recipient() const { return Recipient; }
  bool Was_Sent() const { return Sent; }
  int32_t Get_List_Mode() const { return List_Mode; }
  bool Get_Package_Valid() const { return Package_Valid; }
  const TPolitics_Message_Values& Get_Message() const { return *Message; }
  const TPolitics_Message_Values* Get_Last_Message() const { return Last_Message; }
  TOrqStringList* Get_Type_List() const { return Type_List; }
  TOrqOptionList* Get_Tone_List() const { return Tone_List; }
  TOrqMemoBox* Get_Text_Box() const { return Text_Box; }
  // The area over the recipient's names; its hint reads the names its room
  // cut whole.
  QWidget* Get_Names_Hint_Area() const { return Names_Hint_Area; }

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  uint8_t Selected_Type() const;
  uint8_t Selected_Tone() const;
  void Fill_Type_List();
  void Update_Buttons();
  void Edit_Message_Package();

  uint8_t Recipient = 0;
  TBitmap Portrait;
  const TPolitics_Message_Values* Last_Message = nullptr;
  int32_t List_Mode = 1;
  std::unique_ptr<TPolitics_Message_Values> Message;
  bool Trade_Filled = false;
  bool Package_Valid = true;
  bool Sent = false;
  TOrqStringList* Type_List = nullptr;
  TOrqOptionList* Tone_List = nullptr;
  TOrqMemoBox* Text_Box = nullptr;
  QWidget* Names_Hint_Area = nullptr;
};

namespace Launch {

// Opens the composer toward Player over Owner (null: the application),
// modally; true when a message was sent.
bool Send_Message(QWidget* Owner, uint8_t Player);

}  // namespace Launch
