// Any bytes after a valid scramble header, read as an empire's event log,
// options or ministers record. The first input byte picks the record and
// the file version; the rest is the record. A bad record must end in a read
// error and leave the object as it was; a good one must write back to bytes
// that read and write again unchanged, and the log's queries run on it
// afterwards must not crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ai/Ministers.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireOptions.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"

#include "FuzzRecords.h"

namespace {

const char* const Versions[] = {"0.20", "0.25", "0.37", "0.45", "0.57", "0.60", "1.50", Current_File_Version};

using namespace fuzz_records;

// Reads into Record; a failed read must change nothing, a good one must
// round-trip in the current version.
template <class Object>
void Check(const std::vector<uint8_t>& Bytes, Object& Record, Object& Again) {
  const std::vector<uint8_t> Before = Write_Record(Record);
  if (!Read_Record(Bytes, Record)) {
    if (Write_Record(Record) != Before) std::abort();
    return;
  }
  const std::string Version = File_Version;
  File_Version = Current_File_Version;
  const std::vector<uint8_t> First = Write_Record(Record);
  if (!Read_Record(First, Again) || Write_Record(Again) != First) std::abort();
  File_Version = Version;
}

void Exercise(const TEmpire_Log_Entry_List& Log) {
  for (uint8_t P = 0; P <= Max_Empires + 1; ++P) {
    Log.Find_Politics_Message(P, P & 1, P & 2);
    Log.Count_Won_Combats_With(P);
    uint8_t System = 0, Enemy = 0;
    Log.Find_Lost_Combat(P, System, Enemy);
  }
  for (int32_t I = 1; I <= Log.Get_Count(); ++I) {
    const TLog_Entry& Entry = *Log.Get_Entry(I);
    Entry.Is_Message_Entry();
    if (const TCombat_Message_Values* Report = Entry.Get_Combat_Report())
      for (uint8_t P = 0; P <= Max_Empires + 1; ++P) {
        Report->Get_Result_Category(P);
        Report->Get_Other_Participant(P);
        Report->Is_Captured(P, "x");
      }
  }
  Log.Count_Research_Completions();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t Pick = Data[0];
  File_Version = Versions[(Pick >> 2) % (sizeof(Versions) / sizeof(Versions[0]))];
  Empire_Count = static_cast<uint8_t>(1 + (Pick >> 5) % Max_Empires);
  Game_Date = 24011;

  Use_Table();
  TStream_Writer Head;
  Write_Scramble_Header(Head);
  End_Scramble_Write(Head);
  std::vector<uint8_t> Bytes = Head.Bytes();
  Bytes.insert(Bytes.end(), Data + 1, Data + Size);

  switch (Pick & 3) {
    case 0: {
      TEmpire_Log_Entry_List Log(nullptr), Again(nullptr);
      Log.Add_Entry(1, 2, 3, "held", "before", 0, 0, false, 0, 7, 2, 0, 0);
      Check(Bytes, Log, Again);
      Exercise(Log);
      Log.Trim();
      break;
    }
    case 1: {
      TEmpire_Options Options(nullptr), Again(nullptr);
      Check(Bytes, Options, Again);
      break;
    }
    default: {
      TMinisters Ministers(nullptr), Again(nullptr);
      Check(Bytes, Ministers, Again);
      std::string Text;
      Ministers.Mind.Describe(Text);
      break;
    }
  }
  return 0;
}
