#pragma once
// Composes conversions of stored resources from one kind into another for
// an object with the conversion ability: a tab picks the target kind, a
// click on a source kind adds a step (1000, or 10000 / 100000 with a
// multiplier on) to that conversion, a click on a conversion takes a step
// off. Each line shows what arrives after the object's loss. The caller
// turns the confirmed list into the object's orders.
#include <cstdint>
#include <string>

#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"

class TOrqStringList;

class TDlg_Convert_Resources : public TDlg_Base_Main {
public:
  // Button ids (= rows of the column).
  enum : int32_t {
    Id_Minerals = 1,
    Id_Organics = 2,
    Id_Radioactives = 3,
    Id_Times_10000 = 10,
    Id_Times_100000 = 11,
    Id_Ok = 13,
    Id_Cancel = 14,
  };

  explicit TDlg_Convert_Resources(QWidget* Owner);
  ~TDlg_Convert_Resources() override;

  // The loss comes from the colony's abilities for a colony, else from the
  // object's own; an unknown object keeps the loss.
  void Set_Object(uint16_t Object_Id);
  bool Get_Confirmed() const { return Confirmed; }
  void Get_Conversions(TLongintList& From, TLongintList& To, TLongintList& Amounts) const;
  int32_t Get_Loss_Percent() const { return Loss_Percent; }

  // The amount that arrives of Amount at a loss of Loss percent: truncated,
  // in 64-bit integers, exactly as the conversion order computes it.
  static int64_t Arriving_Amount(int32_t Amount, int32_t Loss);

  // The lists' clicks (rows from 0), public for their owners and tests.
  void Source_Click(int32_t Row);
  void Conversion_Click(int32_t Row);

  TOrqStringList& Get_Source_List() const { return *Source_List; }
  TOrqStringList& Get_Conversion_List() const { return *Conversion_List; }

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  int32_t Step() const;
  void Refresh_Lists();

  int32_t Loss_Percent = 50;
  TLongintList From_Kinds;
  TLongintList Amounts;
  TLongintList To_Kinds;
  TOrqStringList* Source_List = nullptr;
  TOrqStringList* Conversion_List = nullptr;
  bool Confirmed = false;
  bool Busy = false;
};
