// Any bytes as a save stream: a scramble header, then readers picked by the
// input itself. The first byte says how many picks follow it; the rest is
// the stream. A malformed stream must end in a read error, nothing else.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzScramble.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"

namespace {

void Read_One(TStream_Reader& Reader, uint8_t Pick, TBitList& Bits) {
  switch (Pick % 16) {
    case 0: Read_Byte(Reader); break;
    case 1: Read_Word(Reader); break;
    case 2: Read_Integer(Reader); break;
    case 3: Read_Longint(Reader); break;
    case 4: Read_Cardinal(Reader); break;
    case 5: Read_Longword(Reader); break;
    case 6: Read_Boolean(Reader); break;
    case 7: Read_String(Reader); break;
    case 8: Read_Float(Reader); break;
    case 9: Read_Chars(Reader, Pick / 16 * 7); break;  // 0..105: past 100 is refused
    case 10: Read_Bit_List(Reader, Bits); break;
    case 11: Read_Tagged_Integer(Reader); break;
    case 12: Reader.Check_Count(Read_Word(Reader), Pick / 16); break;
    default: Read_String(Reader); break;
  }
}

// The table of the last header read. Filling a table is the costly part of
// a header, and most inputs keep the header of the input they came from;
// selecting the same table before the read changes nothing the read does.
void Select_Last_Header_Table(const uint8_t* Stream, size_t Size) {
  static std::shared_ptr<TEncryptionGrid> Last;
  int32_t Values[6];
  try {
    TStream_Reader Peek(Stream, Size);
    for (int32_t& Value : Values) Value = Read_Tagged_Integer(Peek);
  } catch (const EReadError&) {
    return;
  }
  const auto [Selector, A, B, C, D, E] = Values;
  if (!Last || Last->Fill_Selector != Selector || Last->Fill_A != A || Last->Fill_B != B || Last->Fill_C != C ||
      Last->Fill_D != D) {
    Last = Create_Scramble_Grid(A, B, C, 1, Selector, E, D);
  }
  Select_Scramble_Grid(Last);
}

const std::shared_ptr<TEncryptionGrid>& Log_Table() {
  static const std::shared_ptr<TEncryptionGrid> Table = Create_Scramble_Grid(17, 2, 3, 1, 1, 5, 29);
  return Table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const size_t Pick_Count = Data[0] < Size - 1 ? Data[0] : Size - 1;
  const uint8_t* Picks = Data + 1;
  const uint8_t* Stream = Picks + Pick_Count;
  const size_t Stream_Size = Size - 1 - Pick_Count;

  // A log's table is active while some files are read, as during a replay.
  if (Pick_Count > 0 && Picks[0] & 0x80) {
    Select_Log_Table(Log_Table());
  } else {
    Reset_Scramble_State();
    Select_Last_Header_Table(Stream, Stream_Size);
  }
  TStream_Reader Reader(Stream, Stream_Size);
  TStream_Reader Second(Stream, Stream_Size);
  TBitList Bits;
  try {
    Read_Scramble_Header(Reader);
    for (size_t I = 0; I < Pick_Count; ++I) {
      if (Picks[I] % 16 == 13) {
        // Another file open at the same time, over the same bytes.
        try {
          Read_Scramble_Header(Second);
          Read_Integer(Second);
        } catch (const EReadError&) {
        }
        continue;
      }
      Read_One(Reader, Picks[I], Bits);
    }
    End_Scramble_Read(Reader);
  } catch (const EReadError&) {
  }
  Reset_Scramble_State();
  return 0;
}
