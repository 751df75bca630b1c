/*
 * Decodes a music file through libsndfile into PCM blocks, inside an optional time window. The
 * constructor fills Format, which both time and frame conversions depend on. Each Read that
 * delivers data leaves Position_Time at the end of it, and Seek moves the decoder and
 * Position_Time together. Set_Start and Set_Length define the window and call Seek when the
 * position no longer fits it; a Length_Time of 0 means no limit.
 */
#include "source_music/AudioFileRead.h"

#include <sndfile.h>

#include <cmath>
#include <vector>

#include "platform/Files.h"

namespace {

struct TResult_Text {
  uint32_t Code;
  const char* Text;
};

constexpr TResult_Text Result_Texts[] = {
    {0x00040001, "The asynchronous update is pending."},
    {0x00040002, "Sample was not updated after forced completion."},
    {0x00040003, "Reached the end of the stream; the sample wasn't updated."},
    {0x08000001, "Invalid buffer size."},
    {0x80004002, "No interface."},
    {0x80004003, "This method tried to access an invalid pointer."},
    {0x80004004, "The update aborted."},
    {0x80040110, "This class cannot be created as part of an aggregate."},
    {0x80040154, "A specified class is not registered in the registration database."},
    {0x80040401,
     "An IMediaStream object could not be removed from an IMultiMediaStream object because it still contains at "
     "least one allocated sample."},
    {0x80040402, "The specified purpose ID can't be used for the call."},
    {0x80040403, "No stream can be found with the specified attributes."},
    {0x80040404, "One or more media streams don't support seeking."},
    {0x80040405, "The stream formats are not compatible."},
    {0x80040406, "This sample already has a pending update."},
    {0x80040407,
     "The object can't accept the call because its initialize function or equivalent has not been called."},
    {0x80040408, "Source already defined."},
    {0x80040409, "The stream type is not valid for this operation."},
    {0x8004040A, "The IMultiMediaStream object is not in running state."},
    {0x80070057, "One of the parameters is invalid."},
};

constexpr int64_t Ticks_Per_Second = 10000000;

}  // namespace

// Comes back only for 0, so Read and Seek count on it to leave them at a bad argument or a failed
// seek.
void Check_Audio_Result(uint32_t Code) {
  if (Code == 0) return;
  for (const TResult_Text& Entry : Result_Texts)
    if (Entry.Code == Code) throw EAudioReadError(Entry.Text, Code);
  throw EAudioReadError("Unrecognized error value.", Code);
}

struct TAudioFileReader::TImpl {
  // Info below starts zeroed because libsndfile wants its format field 0 when a file is opened for
  // reading.
  SNDFILE* File = nullptr;
  SF_INFO Info{};
  bool Eight_Bit = false;
  std::vector<int16_t> Samples;  // decoding space of 8-bit reads
};

TAudioFileReader::TAudioFileReader(const std::string& File_Name) : Impl(new TImpl) {
  const std::string Path = Disk_Path(File_Name);
  Impl->File = sf_open(Path.c_str(), SFM_READ, &Impl->Info);
  if (!Impl->File) {
    // A failed open gives no handle, so the library is asked for its reason with null. A
    // constructor that throws gets no destructor call, hence Impl is freed by hand.
    const std::string Why = sf_strerror(nullptr);
    delete Impl;
    Impl = nullptr;
    throw EAudioReadError("Unable to open " + File_Name + ": " + Why, Audio_No_Stream);
  }
  const int32_t Sub_Format = Impl->Info.format & SF_FORMAT_SUBMASK;
  Impl->Eight_Bit = Sub_Format == SF_FORMAT_PCM_U8 || Sub_Format == SF_FORMAT_PCM_S8;
  // Frame_Time divides by the rate and Format.Channels has 16 bits, so unfit values are turned
  // away before Format is filled.
  if (Impl->Info.samplerate <= 0 || Impl->Info.channels <= 0 || Impl->Info.channels > 0xFFFF) {
    sf_close(Impl->File);
    delete Impl;
    Impl = nullptr;
    throw EAudioReadError("The stream formats are not compatible.", 0x80040405);
  }
  Format.Channels = static_cast<uint16_t>(Impl->Info.channels);
  Format.Samples_Per_Sec = static_cast<uint32_t>(Impl->Info.samplerate);
  Format.Bits_Per_Sample = Impl->Eight_Bit ? 8 : 16;
  // For 16-bit stereo this is 2 * 16 / 8 = 4 bytes, and at 44100 Hz 176400 bytes a second.
  Format.Block_Align = static_cast<uint16_t>(Format.Channels * Format.Bits_Per_Sample / 8);
  Format.Avg_Bytes_Per_Sec = Format.Block_Align * Format.Samples_Per_Sec;
  Duration_Time = Frame_Time(Impl->Info.frames);
  Name = File_Name;
}

TAudioFileReader::~TAudioFileReader() {
  if (Impl && Impl->File) sf_close(Impl->File);
  delete Impl;
}

// Multiplies before dividing to keep precision: at 44100 Hz frame 22050 gives 22050 * 10000000 /
// 44100 = 5000000, half a second. Fractions are cut off.
int64_t TAudioFileReader::Frame_Time(int64_t Frame) const {
  return Frame * Ticks_Per_Second / static_cast<int64_t>(Format.Samples_Per_Sec);
}

int64_t TAudioFileReader::Time_Frame(int64_t Time) const {
  return Time * static_cast<int64_t>(Format.Samples_Per_Sec) / Ticks_Per_Second;
}

int32_t TAudioFileReader::Read(uint8_t* Buffer, int32_t Size) {
  if (Size <= 0) Check_Audio_Result(Audio_Invalid_Size);
  if (!Buffer) Check_Audio_Result(Audio_Invalid_Pointer);
  if (Length_Time != 0 && Position_Time >= Start_Time + Length_Time) return 0;
  // A seek by 0 frames only asks where the decoder stands; if that fails, Position_Time stands in.
  const int64_t Frame = sf_seek(Impl->File, 0, SEEK_CUR);
  const sf_count_t Wanted = Size / Format.Block_Align;
  if (Wanted <= 0) return 0;
  sf_count_t Got = 0;
  if (Impl->Eight_Bit) {
    Impl->Samples.resize(static_cast<size_t>(Wanted) * Format.Channels);
    Got = sf_readf_short(Impl->File, Impl->Samples.data(), Wanted);
    // The 8-bit sample sits in the high byte of a signed 16-bit one. Shifting and adding 128 makes
    // it unsigned: -32768 becomes 0, 0 becomes 128, 32512 becomes 255.
    for (sf_count_t I = 0; I < Got * Format.Channels; ++I)
      Buffer[I] = static_cast<uint8_t>((Impl->Samples[static_cast<size_t>(I)] >> 8) + 128);
  } else {
    Got = sf_readf_short(Impl->File, reinterpret_cast<int16_t*>(Buffer), Wanted);
  }
  if (Got <= 0) return 0;
  int64_t Bytes = Got * Format.Block_Align;
  Sample_Start = Frame < 0 ? Position_Time : Frame_Time(Frame);
  Sample_End = Frame_Time((Frame < 0 ? Time_Frame(Position_Time) : Frame) + Got);
  if (Sample_End < Sample_Start) Sample_Start = Sample_End;
  // A read that crosses the window's end is cut in proportion: of 35280 bytes from 9000000 to
  // 11000000, an end at 10000000 keeps 17640. Position_Time then stands at the window's end, so
  // the next Read returns 0.
  if (Length_Time != 0 && Sample_End > Sample_Start && Start_Time + Length_Time < Sample_End) {
    const double Part = static_cast<double>(Start_Time + Length_Time - Sample_Start) * static_cast<double>(Bytes) /
                        static_cast<double>(Sample_End - Sample_Start);
    Bytes = static_cast<int64_t>(std::nearbyint(Part)) & ~static_cast<int64_t>(Format.Block_Align - 1);
    if (Bytes < 0) Bytes = 0;
    Sample_End = Start_Time + Length_Time;
  }
  Position_Time = Sample_End;
  return static_cast<int32_t>(Bytes);
}

void TAudioFileReader::Seek(int64_t Time) {
  if (Time == Position_Time) return;
  // The window's end is applied last and so has the final word. If the decoder refuses, the throw
  // comes before Position_Time changes.
  if (Time < Start_Time) Time = Start_Time;
  if (Time > Duration_Time) Time = Duration_Time;
  if (Length_Time != 0 && Time > Start_Time + Length_Time) Time = Start_Time + Length_Time;
  if (sf_seek(Impl->File, Time_Frame(Time), SEEK_SET) < 0) Check_Audio_Result(0x80040404);
  Position_Time = Time;
}

void TAudioFileReader::Set_Start(int64_t Time) {
  if (Time == Start_Time) return;
  if (Time < 0) Time = 0;
  // Only a start ahead of the reading position moves the reader; otherwise it stays where it is
  // until the next Seek.
  if (Time > Position_Time) Seek(Time);
  Start_Time = Time;
}

void TAudioFileReader::Set_Length(int64_t Time) {
  if (Time == Length_Time) return;
  if (Time != 0 && Time < Min_Length) Time = Min_Length;
  if (Time > Max_Length) Time = Max_Length;
  if (Start_Time + Time < Position_Time) Seek(Start_Time);
  Length_Time = Time;
}
