// Design lists from outside input: a valid scramble header, then any bytes
// read as a design list. The first input byte picks the form (full, a
// player's merge, an empire's designs) and the file version; the rest is
// the stream after the header. A bad stream must end in a read error and
// leave the list as it was; a full list that reads back must write, read
// and write again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzScramble.h"
#include "empires/Empire.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"

namespace {

const char* const Versions[] = {"1.95", "1.87", "1.86", "1.62", "1.14", "1.03", "0.61",
                                "0.60", "0.39", "0.33", "0.30", "0.26", "0.20"};
constexpr size_t Version_Count = sizeof(Versions) / sizeof(Versions[0]);

// A few rule items, so that the checks of a merge have something to test.
void Make_Rules() {
  auto Area = std::make_unique<TTech_Area>();
  Area->Id = 1;
  Area->Name = "Physics";
  Tech_Areas.Put_Last(1, std::move(Area));

  auto Hull = std::make_unique<TVehicle_Size>();
  Hull->Id = 1;
  Hull->Vehicle_Type = Vehicle_Type_Ship;
  Hull->Tonnage = 200;
  Hull->Engines_Per_Move = 1;
  Hull->Size_Requirements.Uses_Engines = true;
  Vehicle_Sizes.Put_Last(1, std::move(Hull));

  auto Engine = std::make_unique<TShip_Component>();
  Engine->Id = 1;
  Engine->Name = "Engine";
  Engine->Tonnage_Space_Taken = 10;
  Engine->Restriction = 1;
  Engine->Family = 1;
  Engine->Cost.Set_Amount(1, 10);
  Engine->Abilities.Add_Ability(54, "", 1, 0);
  Ship_Components.Put_Last(1, std::move(Engine));

  auto Gun = std::make_unique<TShip_Component>();
  Gun->Id = 2;
  Gun->Name = "Gun";
  Gun->Tonnage_Space_Taken = 20;
  Gun->Restriction = 2;
  Gun->Family = 2;
  Gun->Weapon_Type = 1;
  Gun->Weapon = std::make_unique<TWeapon_Properties>();
  Gun->Weapon->Parse_Damage_At_Range("10 8 6");
  Gun->Requirements.Set_Area(1, 1);
  Ship_Components.Put_Last(2, std::move(Gun));

  auto Mount = std::make_unique<TComponent_Enhancement>();
  Mount->Id = 1;
  Mount->Weapon_Type_Requirement = 1;
  Mount->Vehicle_Size_Minimum = 100;
  Component_Enhancements.Put_Last(1, std::move(Mount));

  Empire_Count = 3;
  Current_Player = 1;
  for (int32_t Player = 1; Player <= Empire_Count; ++Player) Empires().Create(Player);
}

// Fixed, so that every run's header and the bytes after it line up.
const TFuzz_Header& Header() {
  static const TFuzz_Header File_Header = Make_Fuzz_Header(777);
  return File_Header;
}

// The checks after the read write and read without a header, under one
// fixed table, as the logs do.
const std::shared_ptr<TEncryptionGrid>& Check_Table() {
  static const std::shared_ptr<TEncryptionGrid> Table = Create_Scramble_Grid(11, 2, 3, 1, 1, 5, 19);
  return Table;
}

std::vector<uint8_t> Write_Full(const TVehicle_Design_List& List) {
  Select_Log_Table(Check_Table());
  TStream_Writer Writer;
  List.Write_To_Stream(Writer, false);
  return Writer.Bytes();
}

// Reads a full form written by Write_Full; a read error here is a fault.
void Read_Full(const std::vector<uint8_t>& Bytes, TVehicle_Design_List& List) {
  Select_Log_Table(Check_Table());
  TStream_Reader Reader(Bytes.data(), Bytes.size());
  List.Read_From_Stream(Reader, false, nullptr, nullptr);
}

void Check_Numbers(const TVehicle_Design_List& List) {
  for (int32_t N = 1; N <= List.Get_Count(); ++N) {
    if (List.Get_Design(N)->Get_Id() != N) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool Ready = (Make_Rules(), Header(), Check_Table(), true);
  (void)Ready;
  if (Size == 0) return 0;
  const int Form = Data[0] % 3;
  File_Version = Versions[(Data[0] / 3) % Version_Count];

  std::vector<uint8_t> Stream = Header().Bytes;
  Stream.insert(Stream.end(), Data + 1, Data + Size);

  // A list with something in it: a merge and an empire read work on it.
  TVehicle_Design_List List;
  TVehicle_Design Own;
  Own.Set_Owner(1);
  Own.Set_Name("Own");
  Own.Set_Vehicle_Size(1);
  Own.Add_Component(1, 0);
  List.Add_Design(Own);
  Own.Set_Owner(2);
  List.Add_Design(Own);
  const std::vector<uint8_t> Before = Write_Full(List);

  TWordList File_Numbers, New_Numbers;
  Select_Header_Table(Header());
  TStream_Reader Reader(Stream.data(), Stream.size());
  try {
    Read_Scramble_Header(Reader);
    switch (Form) {
      case 0:
        List.Read_From_Stream(Reader, false, nullptr, nullptr);
        break;
      case 1:
        List.Read_From_Stream(Reader, true, &File_Numbers, &New_Numbers);
        break;
      default:
        List.Read_Empire_Designs(Reader, 1);
        break;
    }
  } catch (const EReadError&) {
    File_Version = Current_File_Version;
    if (Write_Full(List) != Before) std::abort();  // a failed read changes nothing
    return 0;
  }
  End_Scramble_Read(Reader);
  Check_Numbers(List);
  if (File_Numbers.Count() != New_Numbers.Count()) std::abort();

  // What was read writes and reads back to the same bytes.
  File_Version = Current_File_Version;
  const std::vector<uint8_t> Written = Write_Full(List);
  TVehicle_Design_List Again;
  Read_Full(Written, Again);
  Check_Numbers(Again);
  if (Write_Full(Again) != Written) std::abort();

  std::vector<std::string> Problems;
  for (int32_t N = 1; N <= List.Get_Count(); ++N) {
    const TVehicle_Design& Design = *List.Get_Design(N);
    Design.Check(Problems, true);
    TResource_Amounts Amounts{};
    Design.Get_Maintenance_Cost(Amounts);
    Design.Get_Retrofit_Cost(1, Amounts);
    Design.Get_Abilities().Get_Standard_Movement();
    Design.Get_Warhead_Damage(nullptr, nullptr);
  }
  return 0;
}
