#pragma once
// Decodes a music file (WAV, OGG, FLAC, MP3: whatever libsndfile reads) into
// PCM blocks on demand, for the streaming mixer. Times are signed 64-bit
// counts of 100 ns. Samples come as 16-bit signed, or 8-bit unsigned for
// files stored with 8-bit samples.
#include <cstdint>
#include <string>

#include "foundation/Exception.h"

class EAudioReadError : public Exception {
public:
  EAudioReadError(const std::string& Message, uint32_t Code) : Exception(Message), ErrorCode(Code) {}
  uint32_t ErrorCode;
};

// Result codes of the reader.
enum : uint32_t {
  Audio_Pending = 0x00040001,
  Audio_No_Update = 0x00040002,
  Audio_End_Of_Stream = 0x00040003,
  Audio_Invalid_Size = 0x08000001,
  Audio_No_Interface = 0x80004002,
  Audio_Invalid_Pointer = 0x80004003,
  Audio_Aborted = 0x80004004,
  Audio_No_Stream = 0x80040403,
  Audio_Invalid_Argument = 0x80070057,
};

// 0 passes; any other code raises EAudioReadError with its message.
void Check_Audio_Result(uint32_t Code);

// The PCM wave format of the decoded stream.
struct TWave_Format {
  uint16_t Format_Tag = 1;  // PCM
  uint16_t Channels = 0;
  uint32_t Samples_Per_Sec = 0;
  uint32_t Avg_Bytes_Per_Sec = 0;
  uint16_t Block_Align = 0;
  uint16_t Bits_Per_Sample = 0;
  uint16_t Extra_Size = 0;
};

class TAudioFileReader {
public:
  static constexpr int64_t Min_Length = 100000;                // 10 ms
  static constexpr int64_t Max_Length = 1000000000000000LL;  // 10^15

  // Opens the file (a game path); raises EAudioReadError when it cannot be
  // opened or decoded.
  explicit TAudioFileReader(const std::string& File_Name);
  ~TAudioFileReader();
  TAudioFileReader(const TAudioFileReader&) = delete;
  TAudioFileReader& operator=(const TAudioFileReader&) = delete;

  // Bytes delivered into Buffer (whole blocks), 0 at the end.
  int32_t Read(uint8_t* Buffer, int32_t Size);
  void Seek(int64_t Time);
  void Set_Start(int64_t Time);
  void Set_Length(int64_t Time);

  TWave_Format Format;
  const std::string& File_Name() const { return Name; }
  int64_t Duration() const { return Duration_Time; }
  int64_t Position() const { return Position_Time; }
  int64_t Start() const { return Start_Time; }
  int64_t Length() const { return Length_Time; }

private:
  int64_t Frame_Time(int64_t Frame) const;
  int64_t Time_Frame(int64_t Time) const;

  struct TImpl;
  TImpl* Impl = nullptr;
  std::string Name;
  int64_t Duration_Time = 0;
  int64_t Position_Time = 0;
  int64_t Start_Time = 0;
  int64_t Length_Time = 0;
  int64_t Sample_Start = 0;
  int64_t Sample_End = 0;
};
