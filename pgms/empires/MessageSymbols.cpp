/*
 * Turns a message template into finished text by putting names, titles and an amount in place of
 * its "[%...]" symbols. Replace_Message_Symbols looks up what the given ids stand for, then runs
 * Replace_All once per symbol over a working copy. An empire, object, design, tech area or
 * facility that is not found gives empty text, so its symbol vanishes from the message instead of
 * showing.
 */
#include "empires/MessageSymbols.h"

#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "foundation/Facilities.h"
#include "foundation/Globals.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"

namespace {

// Every occurrence of Token, in any letter case, replaced by Value; the
// search goes on after the inserted value.
void Replace_All(std::string& Text, const std::string& Token, const std::string& Value) {
  // The search runs on a lower-case copy while both texts are changed at the same position. This
  // needs Lower_Case to keep a text's length, or the positions would drift apart.
  const std::string Lower_Token = Lower_Case(Token);
  std::string Lower_Text = Lower_Case(Text);
  size_t At = Lower_Text.find(Lower_Token);
  while (At != std::string::npos) {
    Text.replace(At, Token.size(), Value);
    Lower_Text.replace(At, Token.size(), Lower_Case(Value));
    // Going past the value also ends the loop when the value contains the token itself. Putting
    // "Ion" for the 11 characters of "[%TechName]" at position 0 resumes at 3.
    At = Lower_Text.find(Lower_Token, At + Value.size());
  }
}

const TSpace_Object* Object_Of(int32_t Id) {
  // The range is tested before the cast to a word, which would turn 65537 into object 1.
  return Id >= 1 && Id <= 65535 ? Space_Object_List().Get_Object(static_cast<uint16_t>(Id)) : nullptr;
}

// Serves vehicles, planets, stars and warp points alike, as all are looked up in the one object
// list.
std::string Object_Name(int32_t Id) {
  const TSpace_Object* Object = Object_Of(Id);
  return Object ? Object->Get_Name() : std::string();
}

// Other kinds, such as 0, give empty text without asking Get_Treaty_Name.
std::string Treaty_Name(int32_t Kind) { return Kind >= 1 && Kind <= 11 ? Get_Treaty_Name(Kind) : std::string(); }

// The empire's text through Field, empty without the empire.
template <class F>
std::string Empire_Text(int32_t Player, F Field) {
  const TEmpire* Empire = Empires().Get(Player);
  return Empire ? Field(*Empire) : std::string();
}

}  // namespace

std::string Replace_Message_Symbols(const std::string& Text, int32_t System, int32_t Sector, int32_t Source_Empire,
                                    int32_t Target_Empire, int32_t Other_Empire, int32_t Design, int32_t Vehicle,
                                    int32_t Planet, int32_t Tech_Area, int32_t Treaty, int32_t Proposed_Treaty,
                                    int32_t Facility, int32_t Star, int32_t Warp_Point, const std::string& Amount_Text) {
  // All symbols begin with "[%", so a plain text is returned before any lookup is made.
  if (Text.find("[%") == std::string::npos) return Text;
  auto Name_Of = [](const TEmpire& E) { return E.Get_Name(); };
  auto Title_Of = [](const TEmpire& E) { return E.Emperor_Title; };
  auto Emperor_Of = [](const TEmpire& E) { return E.Emperor_Name; };

  // Each name starts empty and is filled only when its lookup succeeds, so the replacements below
  // need no tests.
  std::string System_Name;
  if (const TSystem* Found = System >= 1 ? System_List().Get_System(System) : nullptr) System_Name = Found->Name;
  std::string Vehicle_Size;
  // An object without a vehicle size leaves this empty, though its name can still fill
  // [%VehicleName].
  if (const TSpace_Object* Object = Object_Of(Vehicle))
    if (const TVehicle_Size* Size = Object->Get_Vehicle_Size()) Vehicle_Size = Size->Name;
  std::string Design_Name;
  if (const TVehicle_Design* Found = Design >= 1 ? Vehicle_Designs.Get_Design(Design) : nullptr)
    Design_Name = Found->Get_Name();
  std::string Tech_Name;
  if (const TTech_Area* Area = Tech_Areas.Find(Tech_Area)) Tech_Name = Area->Name;
  std::string Facility_Name;
  if (const TFacility* Found = Facility_Types.Find(Facility)) Facility_Name = Found->Name;

  std::string Result = Text;
  // Every pass scans the whole text again, including values put in by earlier passes.
  Replace_All(Result, "[%SystemName]", System_Name);
  Replace_All(Result, "[%SectorName]", Sector_Coordinates_Text(Sector));
  // The Source and Our symbols both read Source_Empire. This one goes through Get_Emperor_Name(),
  // while [%OurEmperorName] takes the Emperor_Name field directly.
  Replace_All(Result, "[%SourceEmperorName]", Empire_Text(Source_Empire, [](const TEmpire& E) { return E.Get_Emperor_Name(); }));
  Replace_All(Result, "[%SourceEmpireName]", Empire_Text(Source_Empire, Name_Of));
  Replace_All(Result, "[%OurEmperorTitle]", Empire_Text(Source_Empire, Title_Of));
  Replace_All(Result, "[%OurEmperorName]", Empire_Text(Source_Empire, Emperor_Of));
  Replace_All(Result, "[%OurEmpireName]", Empire_Text(Source_Empire, Name_Of));
  Replace_All(Result, "[%TargetEmperorTitle]", Empire_Text(Target_Empire, Title_Of));
  Replace_All(Result, "[%TargetEmperorName]", Empire_Text(Target_Empire, Emperor_Of));
  Replace_All(Result, "[%TargetEmpireName]", Empire_Text(Target_Empire, Name_Of));
  Replace_All(Result, "[%OtherEmperorTitle]", Empire_Text(Other_Empire, Title_Of));
  Replace_All(Result, "[%OtherEmperorName]", Empire_Text(Other_Empire, Emperor_Of));
  Replace_All(Result, "[%OtherEmpireName]", Empire_Text(Other_Empire, Name_Of));
  Replace_All(Result, "[%VehicleName]", Object_Name(Vehicle));
  Replace_All(Result, "[%VehicleSize]", Vehicle_Size);
  Replace_All(Result, "[%PlanetName]", Object_Name(Planet));
  Replace_All(Result, "[%DesignName]", Design_Name);
  Replace_All(Result, "[%TechName]", Tech_Name);
  Replace_All(Result, "[%TreatyName]", Treaty_Name(Treaty));
  Replace_All(Result, "[%FacilityName]", Facility_Name);
  Replace_All(Result, "[%ProposedTreatyName]", Treaty_Name(Proposed_Treaty));
  Replace_All(Result, "[%StarName]", Object_Name(Star));
  Replace_All(Result, "[%WarpPointName]", Object_Name(Warp_Point));
  Replace_All(Result, "[%ActualAmount]", Amount_Text);
  return Result;
}
