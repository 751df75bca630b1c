/*
 * Keeps a worksheet of planned resource conversions in three parallel lists, where entry N of
 * From_Kinds, Amounts and To_Kinds describes one conversion. Clicks on the source list add the
 * current step to a conversion or start a new one, and clicks on the conversion list take a step
 * off. Both then rebuild the visible lines from the lists, so the lists are the only state to
 * change. Nothing is converted here: OK merely sets Confirmed before closing, and the owner
 * fetches the lists with Get_Conversions.
 */
#include "dialogs/DlgConvertResources.h"

#include "empires/PlanetOwner.h"
#include "foundation/Abilities.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqListVariants.h"
#include "reports/ReportDrawing.h"

TDlg_Convert_Resources::TDlg_Convert_Resources(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Convert Resources");
  Set_Button(1, Id_Minerals, "Minerals", false, true, false, true);
  Set_Button(2, Id_Organics, "Organics", false, true, false, false);
  Set_Button(3, Id_Radioactives, "Radioactives", false, true, false, false);
  Set_Button(10, Id_Times_10000, "x 10000", false, false, true, false);
  Set_Button(11, Id_Times_100000, "x 100000", false, false, true, false);
  Set_Button(13, Id_Ok, "OK", false, false, false, false);
  Set_Button(14, Id_Cancel, "Cancel", false, false, false, false);

  Source_List = new TOrqStringList(this);
  Source_List->Hover_Highlight = true;
  Source_List->setGeometry(17, 57, 272, 390);
  Source_List->On_Line_Click = [this](int32_t Row, TMouse_Button) { Source_Click(Row); };
  Conversion_List = new TOrqStringList(this);
  Conversion_List->Hover_Highlight = true;
  Conversion_List->setGeometry(296, 57, 278, 390);
  Conversion_List->On_Line_Click = [this](int32_t Row, TMouse_Button) { Conversion_Click(Row); };
  // Both list controls must exist by now. Until Set_Object is called the lines use the initial
  // loss.
  Refresh_Lists();
}

TDlg_Convert_Resources::~TDlg_Convert_Resources() = default;

// Abilities that are missing altogether count as a loss of 0. The lines are rebuilt because each
// one shows an amount computed from the loss.
void TDlg_Convert_Resources::Set_Object(uint16_t Object_Id) {
  if (TSpace_Object* Object = Space_Object_List().Get_Object(Object_Id)) {
    const TPlanet_Owner* Colony = Object->Get_Planet_Owner();
    const TAbilities_Base* Abilities = Colony ? Colony->Abilities.get() : Object->Get_Abilities();
    Loss_Percent = Abilities ? Abilities->Get_Resource_Conversion() : 0;
  }
  Refresh_Lists();
}

// The three results stay parallel: the same index in each describes one conversion.
void TDlg_Convert_Resources::Get_Conversions(TLongintList& From, TLongintList& To, TLongintList& Amount_List) const {
  From.Assign(From_Kinds);
  To.Assign(To_Kinds);
  Amount_List.Assign(Amounts);
}

int64_t TDlg_Convert_Resources::Arriving_Amount(int32_t Amount, int32_t Loss) {
  // Widening comes before the multiplication, which could overflow 32 bits: 100000000 at 50% gives
  // 5000000000 on the way. Dividing last keeps the precision: 1999 at 33% is 133933 / 100 = 1339.
  return int64_t{Amount} * (100 - Loss) / 100;
}

// Button_Clicked keeps at most one multiplier down, so the order of the tests does not matter;
// with neither down a step is 1000.
int32_t TDlg_Convert_Resources::Step() const {
  if (Get_Button_Down(Id_Times_10000)) return 10000;
  if (Get_Button_Down(Id_Times_100000)) return 100000;
  return 1000;
}

void TDlg_Convert_Resources::Refresh_Lists() {
  Source_List->Set_Lines({Resource_Type_Name(1), Resource_Type_Name(2), Resource_Type_Name(3)});
  std::vector<std::string> Lines;
  // Entry N becomes row N - 1 of the list. Conversion_Click relies on this to find the entry
  // again, so no entry may be skipped or sorted here.
  for (int32_t N = 1; N <= From_Kinds.Count(); ++N) {
    const int32_t Amount = Amounts.Get(N);
    std::string Line = Resource_Type_Name(From_Kinds.Get(N));
    Line.append("(").append(std::to_string(Amount)).append(") -> ").append(Resource_Type_Name(To_Kinds.Get(N)));
    Line.append("(").append(std::to_string(Arriving_Amount(Amount, Loss_Percent))).append(")");
    Lines.push_back(std::move(Line));
  }
  Conversion_List->Set_Lines(Lines);
  update();
}

void TDlg_Convert_Resources::Source_Click(int32_t Row) {
  if (Busy || Row < 0 || Row > 2) return;
  // Busy turns away a click that arrives while the lists are being changed and redrawn.
  Busy = true;
  // The tab ids 1 to 3 serve directly as resource kinds, as Row + 1 does for the source.
  const int32_t Target = Get_Selected_Tab();
  const int32_t Source = Row + 1;
  int32_t Found = 0;
  for (int32_t N = 1; N <= From_Kinds.Count(); ++N)
    if (From_Kinds.Get(N) == Source && To_Kinds.Get(N) == Target) Found = N;
  // A pair of kinds has one entry at most. Clicking a source at 1000 and again with x 10000 on
  // leaves a single line of 11000.
  if (Found > 0) {
    Amounts.Put(Found, Amounts.Get(Found) + Step());
  } else {
    From_Kinds.Add(Source);
    Amounts.Add(Step());
    To_Kinds.Add(Target);
  }
  Refresh_Lists();
  Busy = false;
}

void TDlg_Convert_Resources::Conversion_Click(int32_t Row) {
  if (Busy || Row < 0 || Row >= From_Kinds.Count()) return;
  Busy = true;
  const int32_t N = Row + 1;
  const int32_t Amount = Amounts.Get(N);
  // An amount below the step drops to 0 instead of going negative: 11000 less 10000 leaves 1000,
  // and another such click removes the entry.
  const int32_t Left = Amount < Step() ? 0 : Amount - Step();
  if (Left == 0) {
    // All three lists lose the same index, or the later entries would pair the wrong kinds and
    // amounts.
    From_Kinds.Delete(N);
    Amounts.Delete(N);
    To_Kinds.Delete(N);
  } else {
    Amounts.Put(N, Left);
  }
  Refresh_Lists();
  Busy = false;
}

void TDlg_Convert_Resources::Button_Clicked(int32_t Id) {
  switch (Id) {
    case Id_Times_10000:
      // Switching one multiplier on releases the other; switching it off leaves both up, which
      // means steps of 1000.
      if (Get_Button_Down(Id_Times_10000)) Set_Button_Down(Id_Times_100000, false);
      Paint_Buttons();
      break;
    case Id_Times_100000:
      if (Get_Button_Down(Id_Times_100000)) Set_Button_Down(Id_Times_10000, false);
      Paint_Buttons();
      break;
    case Id_Ok:
      Confirmed = true;
      close();
      break;
    case Id_Cancel: close(); break;
    default: break;  // the tabs only pick the target of later clicks
  }
}

void TDlg_Convert_Resources::Paint_Contents() {
  TCanvas& C = Canvas();
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Font.Colour = Report_Colours::Label;
  C.Text_Out(17, 40, "Convert From Resource");
  C.Text_Out(296, 40, "Conversions (at " + std::to_string(Loss_Percent) + "% Loss of resources)");
  Set_Small_Font(C.Font);
  C.Font.Colour = Report_Colours::Label;
  // Each hint keeps under its own list, wrapped when it is wider: at one
  // line each the two ran into one another.
  Draw_Wrapped_Text(C, "(click item to add as conversion of 1000 resources)", Bounds(17, 57 + 390, 272, 26));
  Draw_Wrapped_Text_Right(C, "(click item to remove 1000 resources from conversion)", Bounds(296, 57 + 390, 278, 26));
}
