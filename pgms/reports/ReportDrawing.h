#pragma once
// Small stateless drawing routines many windows share: the three resource
// amounts in their colours, the tonnage format, the rows of status icons of
// a vehicle, a planet and a fleet, the segmented gauge, the three relation
// columns of the diplomacy window and the two summary panels at the head of
// the construction-queue editor.
#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "platform/Canvas.h"

class TSpace_Object;

// Colours of the reports ($BBGGRR).
namespace Report_Colours {
constexpr TColour Minerals = 0xCC6546;
constexpr TColour Organics = 0x008000;
constexpr TColour Radioactives = 0x0000FF;
constexpr TColour Label = 0xFF9F7D;
constexpr TColour Frame = 0xC77E64;
constexpr TColour Dim = 0xA0A0A0;
constexpr TColour Disabled_Frame = 0x2D2D2D;
constexpr TColour Formation_Grid = 0x3B2015;
}  // namespace Report_Colours

// The medium font in the label colour on a clear brush.
void Set_Label_Font(TCanvas& C);

// The colour of resource kind 1..3 (white for any other).
TColour Resource_Colour(int32_t Kind);

// Each text right-aligned to end at X (X += Step between kinds), in its
// kind's colour at height Y; with Icons the kind's icon at (X, Y).
void Draw_Resource_Texts(TCanvas& Canvas, const std::string& Minerals, const std::string& Organics,
                         const std::string& Radioactives, int32_t Y, int32_t X, int32_t Step, bool Icons);
// As Draw_Resource_Texts, each amount in tonnage format or as a plain number.
void Draw_Resource_Amounts(TCanvas& Canvas, const TResource_Amounts& Amounts, int32_t Y, int32_t X, int32_t Step,
                           bool Tonnage, bool Icons);
// Up to 9,999 the plain number; up to 99,999,999 thousands rounded up and
// "kT"; above that millions rounded up and "mT".
std::string Format_Tonnage(int32_t N);

// Rows of 20-pixel status icons from X (leftward: towards the left), one
// row without a per-row count, else at most two rows of Per_Row icons (the
// second below, or above with Upward). Each gives 20 times the number of
// icons that applied, drawn or not.
int32_t Draw_Vehicle_Status_Icons(TCanvas& Canvas, TSpace_Object& Object, int32_t X, int32_t Y, bool Transparent,
                                  bool Leftward, int32_t Per_Row, bool Upward);
int32_t Draw_Planet_Status_Icons(TCanvas& Canvas, TSpace_Object& Planet, int32_t X, int32_t Y, bool Transparent,
                                 bool Leftward, bool Details, int32_t Per_Row, bool Upward);
int32_t Draw_Fleet_Status_Icons(TCanvas& Canvas, uint8_t Player, int32_t Fleet_Number, int32_t X, int32_t Y,
                                bool Transparent, bool Leftward, int32_t Per_Row, bool Upward);

// A frame of 4 x Cells + 4 by 14 pixels holding Cells 3 x 9 blocks, the
// first Filled of them in Fill.
void Draw_Segment_Bar(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Filled, int32_t Cells, TColour Fill,
                      TColour Empty);

// The canvas colour ($BBGGRR) of a treaty kind: red, yellow or green as
// Get_Treaty_Color gives it, which is written red-green-blue.
TColour Treaty_Canvas_Colour(int32_t Kind);

// The diplomacy window's columns, centred on X from the top Y. Columns
// stand Relations_Column_Width apart; the emperor's and the empire's names
// at their head each keep within Relations_Name_Room, so that neighbouring
// names stay apart.
inline constexpr int32_t Relations_Column_Width = 128;
inline constexpr int32_t Relations_Name_Room = 120;
// Where the two names of a column centred on X from the top Y stand.
TRect Relations_Names_Area(int32_t X, int32_t Y);
// The column's hint: each of the empire's two names that its room cuts,
// one a line, whole; empty when both fit.
std::string Relations_Names_Hint(uint8_t Empire);
void Draw_Empire_Relations(TCanvas& Canvas, int32_t X, int32_t Y, uint8_t Empire, bool Message_Sent,
                           int32_t Offered_Type, int32_t Proposed_Treaty);
void Draw_Trade_Amounts(TCanvas& Canvas, int32_t X, int32_t Y, uint8_t Empire, const TResource_Amounts& Trade,
                        int32_t Research_Points, int32_t Intelligence_Points);
void Draw_Tariffs(TCanvas& Canvas, int32_t X, int32_t Y, uint8_t Empire, const TResource_Amounts& Received,
                  const TResource_Amounts& Given);

// The head panels of the construction-queue editor. The id must name an
// existing object.
void Draw_Queue_Summary(TCanvas& Canvas, const TRect& R, uint16_t Object_Id, bool Enabled);
void Draw_Multi_Add_Summary(TCanvas& Canvas, const TRect& R, int32_t Queue_Count, bool Enabled);

