// Any bytes after a valid scramble header, read as a unit list or a cargo.
// The first input byte picks the record and the file version; the rest is
// the record. A bad record must end in a read error and leave the object
// as it was; a good one must write back to bytes that read and write again
// unchanged, and the rules run on it afterwards must not crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "galaxy/Cargo.h"
#include "galaxy/UnitList.h"

#include "FuzzRecords.h"

namespace {

using namespace fuzz_records;

// What the game writes it reads back as the current version.
template <class Object>
void Check_Round_Trip(const Object& Record) {
  const std::string Version = File_Version;
  File_Version = Current_File_Version;
  const std::vector<uint8_t> First = Write_Record(Record);
  Object Again;
  if (!Read_Record(First, Again)) std::abort();
  if (Write_Record(Again) != First) std::abort();
  File_Version = Version;
}

// Parameters for the rules, taken from the bytes the record left unread.
class TParameters {
public:
  TParameters(const std::vector<uint8_t>& Bytes, size_t From) : Bytes(Bytes), At(From) {}
  uint8_t Byte() { return At < Bytes.size() ? Bytes[At++] : 0; }
  int32_t Word() { return Byte() | (Byte() << 8); }

private:
  const std::vector<uint8_t>& Bytes;
  size_t At;
};

void Exercise(TUnit_List& Units, TParameters& P) {
  int32_t Carried = 0;
  Units.Take_Damage(P.Byte() % 33, P.Word() - 100, P.Byte() % 9, P.Byte() & 1, Carried, true);
  Units.Get_Weapon_Component(P.Word(), P.Byte() & 1);
  Units.Is_Weapon_Destroyed(P.Word(), P.Byte() & 1);
  Units.Get_Text();
  Units.Get_Shields_Left();
  TUnit_List Other;
  Other.Transfer_Units(Units, P.Byte() % 9, 0, P.Byte(), P.Word());
  Units.Add_Units_From(Other);
  Units.Apply_Losses();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  if (!Game_Settings) {
    Game_Settings = std::make_unique<TGame_Settings>();
    Game_Settings->Population_Defender_Hit_Points = 15;
  }
  const uint8_t Pick = Data[0];
  File_Version = (Pick & 2) ? "0.64" : Current_File_Version;

  Use_Table();
  TStream_Writer Head;
  Write_Scramble_Header(Head);
  End_Scramble_Write(Head);
  std::vector<uint8_t> Bytes = Head.Bytes();
  Bytes.insert(Bytes.end(), Data + 1, Data + Size);

  size_t Used = 0;
  if (Pick & 1) {
    TCargo Cargo;
    Cargo.Get_Population().Add(1, 7);
    Cargo.Add_Units(Militia_Design_Base + 1, 3);
    if (!Read_Record(Bytes, Cargo, &Used)) {
      // A failed read leaves the cargo as it was.
      if (Cargo.Get_Population().Get_Total() != 7 || Cargo.Get_Unit_Quantity() != 3) std::abort();
      return 0;
    }
    Check_Round_Trip(Cargo);
    TParameters P(Bytes, Used);
    Cargo.Get_Text();
    for (int32_t N = 0; N <= Cargo.Get_Item_Count() + 1; ++N) {
      Cargo.Get_Item_Name(N);
      Cargo.Get_Item_Tonnage(N);
      Cargo.Find_Live_Item(N);
    }
    TWordList Positions, Amounts;
    for (int I = 0; I < 4; ++I) {
      Positions.Add(static_cast<uint16_t>(P.Byte() % 8));
      Amounts.Add(static_cast<uint16_t>(P.Word()));
    }
    Cargo.Jettison(Positions, Amounts);
    TCargo Other;
    Other.Transfer_From(Cargo, P.Byte() % 9, 0, P.Word(), P.Word());
    int32_t Carried = 0;
    Cargo.Take_Damage(P.Byte() % 33, P.Word(), Carried, true);
    if (TUnit_List* Units = Cargo.Get_Units()) Exercise(*Units, P);
    Cargo.Fit_To_Capacity(P.Word());
    Check_Round_Trip(Cargo);
  } else {
    TUnit_List Units;
    Units.Add_Units(Militia_Design_Base + 1, 3);
    if (!Read_Record(Bytes, Units, &Used)) {
      if (Units.Count() != 1 || Units.Get_Total_Quantity() != 3) std::abort();
      return 0;
    }
    Check_Round_Trip(Units);
    TParameters P(Bytes, Used);
    Exercise(Units, P);
    Check_Round_Trip(Units);
  }
  return 0;
}
