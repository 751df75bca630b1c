// Writing and reading back one million mixed scrambled values through the
// save stream, the bulk of saving and loading a large game.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "foundation/Io.h"

namespace bench_save_stream {

// Divisible by 8, so each of the eight kinds below is written 125,000 times.
constexpr int Value_Count = 1000000;
const std::string Names[] = {"", "Scout", "Heavy Cruiser Mk IV", std::string(40, 'n')};

// The kind of a value follows from its index alone, so Read_Values can choose the matching read
// without any further record.
void Write_Values(TStream_Writer& Writer) {
  for (int I = 0; I < Value_Count; ++I) {
    switch (I % 8) {
      case 0: Write_Byte(Writer, static_cast<uint8_t>(I)); break;
      // The cast keeps the low 16 bits: I = 65537 is written as 1.
      case 1: Write_Word(Writer, static_cast<uint16_t>(I)); break;
      // Covers both signs within 32 bits, from -2999986 at I = 2 to 3999958 at I = 999994.
      case 2: Write_Integer(Writer, I * 7 - 3000000); break;
      case 3: Write_Boolean(Writer, I % 3 == 0); break;
      case 4: Write_Cardinal(Writer, static_cast<uint32_t>(I) * 2654435761u); break;
      case 5: Write_String(Writer, Names[I % 4]); break;
      case 6: Write_Float(Writer, I * 0.25); break;
      default: Write_Longint(Writer, -I); break;
    }
  }
}

// Must keep the same cases in the same order as Write_Values, or a read would meet a value of
// another kind. The sum makes use of each value read and needs 64 bits for the cardinals.
int64_t Read_Values(TStream_Reader& Reader) {
  int64_t Sum = 0;
  for (int I = 0; I < Value_Count; ++I) {
    switch (I % 8) {
      case 0: Sum += Read_Byte(Reader); break;
      case 1: Sum += Read_Word(Reader); break;
      case 2: Sum += Read_Integer(Reader); break;
      case 3: Sum += Read_Boolean(Reader); break;
      case 4: Sum += Read_Cardinal(Reader); break;
      case 5: Sum += static_cast<int64_t>(Read_String(Reader).size()); break;
      // The cast drops the fraction: I = 14 was written as 3.5 and adds 3.
      case 6: Sum += static_cast<int64_t>(Read_Float(Reader)); break;
      default: Sum += Read_Longint(Reader); break;
    }
  }
  return Sum;
}

void BM_Save_Stream_Write_Read(benchmark::State& State) {
  Random_State = 1;
  size_t Produced = 0;
  for (auto _ : State) {
    // Each pass starts from a reset scramble state and an empty writer, so no pass builds on the
    // one before.
    Reset_Scramble_State();
    TStream_Writer Writer;
    Write_Scramble_Header(Writer);
    Write_Values(Writer);
    End_Scramble_Write(Writer);
    Produced = Writer.Bytes().size();

    TStream_Reader Reader(Writer.Bytes().data(), Writer.Bytes().size());
    Read_Scramble_Header(Reader);
    benchmark::DoNotOptimize(Read_Values(Reader));
    End_Scramble_Read(Reader);
  }
  State.counters["bytes"] = static_cast<double>(Produced);
  State.counters["values"] = Value_Count;
}

BENCHMARK(BM_Save_Stream_Write_Read)->Unit(benchmark::kMillisecond);

}  // namespace bench_save_stream
