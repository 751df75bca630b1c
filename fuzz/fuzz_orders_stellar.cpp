// Saved order queues and star, warp point, storm and comet records from
// outside input. The first byte picks the record (0 an order queue, 1 a star,
// 2 a warp point, 3 a storm, 4 a comet), the second the file version (even:
// current, odd: before order texts). A bad input must end in a read error or
// a false answer; a record that reads must write, read and write again to the
// same bytes, and its texts and answers must be safe to ask for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "galaxy/Orders.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"

namespace {

// A fixed table, as the logs use, so that inputs need no header.
std::shared_ptr<TEncryptionGrid>& Fuzz_Table() {
  static std::shared_ptr<TEncryptionGrid> Table = Create_Scramble_Grid(13, 2, 3, 1, 2, 5, 23);
  return Table;
}

void Restart_Keys() {
  Select_Scramble_Grid(Fuzz_Table());
  Set_Scramble_Position(1, 1);
}

std::vector<uint8_t> Queue_Bytes(const TOrders_List& Queue) {
  Restart_Keys();
  TStream_Writer Writer;
  Queue.Write_To_Stream(Writer);
  return Writer.Bytes();
}

void Fuzz_Queue(const uint8_t* Data, size_t Size) {
  TOrders_List Queue;
  try {
    Restart_Keys();
    TStream_Reader Reader(Data, Size);
    Queue.Read_From_Stream(Reader);
  } catch (const EReadError&) {
    if (Queue.Count() != 0) std::abort();  // a failed read changes nothing
    return;
  }
  if (Queue.Current < 1 || (Queue.Count() > 0 && Queue.Current > Queue.Count())) std::abort();
  Queue.Get_Text();
  // Writers always write the current form.
  File_Version = Current_File_Version;
  const std::vector<uint8_t> First = Queue_Bytes(Queue);
  TOrders_List Copy;
  Restart_Keys();
  TStream_Reader Again(First.data(), First.size());
  Copy.Read_From_Stream(Again);
  if (Queue_Bytes(Copy) != First) std::abort();
  Queue.Remove_Invalid_Target_Orders(1, true);
  while (Queue.Count() > 0) Queue.Delete_Order(static_cast<uint16_t>(Queue.Count()));
}

std::vector<uint8_t> Record_Bytes(const TSpace_Object& Object) {
  Restart_Keys();
  TStream_Writer Writer;
  Object.Write_To_Stream(Writer, false, false);
  return Writer.Bytes();
}

void Fuzz_Object(uint8_t Type_Code, const uint8_t* Data, size_t Size) {
  std::unique_ptr<TSpace_Object> Object = Create_Space_Object(Type_Code);
  Restart_Keys();
  TStream_Reader Reader(Data, Size);
  if (!Object->Read_From_Stream(Reader, false)) return;
  if (Object->System > 10 || Object->Sector > 168) std::abort();
  Object->Get_Name();
  Object->Get_Kind_Name();
  Object->Get_Picture_File();
  Object->Get_Destination_Name();
  if (Object->Get_Destination_System() > 10) std::abort();
  Object->Draw(nullptr, 0, 0, true, 0, false, 1, false);
  const std::vector<uint8_t> First = Record_Bytes(*Object);
  std::unique_ptr<TSpace_Object> Copy = Create_Space_Object(Type_Code);
  Restart_Keys();
  TStream_Reader Again(First.data(), First.size());
  if (!Copy->Read_From_Stream(Again, false)) std::abort();
  if (Record_Bytes(*Copy) != First) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool Ready = [] {
    for (int32_t S = 1; S <= 10; ++S) System_List().Append_System();
    return true;
  }();
  (void)Ready;
  if (Size < 2) return 0;
  File_Version = (Data[1] % 2 == 0) ? Current_File_Version : "1.50";
  static const uint8_t Type_Codes[] = {Object_Type_Star, Object_Type_Warp_Point, Object_Type_Storm,
                                       Object_Type_Comet};
  const uint8_t Pick = Data[0] % 5;
  if (Pick == 0)
    Fuzz_Queue(Data + 2, Size - 2);
  else
    Fuzz_Object(Type_Codes[Pick - 1], Data + 2, Size - 2);
  return 0;
}
