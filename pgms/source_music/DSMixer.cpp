/*
 * Streams decoded audio into looping device buffers and holds the one device they share. Play
 * makes the buffer, primes the whole ring and starts the timer; Timer_Tick then has Fill pass the
 * stretch behind the play cursor to Fill_Range, which reads the file into Staging and writes that
 * to the device. Write_Position and End_Position are byte offsets into the ring. A write can lose
 * the buffer in the middle of a fill, so Buffer is tested again afterwards.
 */
#include "source_music/DSMixer.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "source_music/AudioFileRead.h"

namespace {

TSound_Device_Opener& Device_Opener() {
  static TSound_Device_Opener Opener;
  return Opener;
}

int64_t Steady_Milliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// --- the mixer ------------------------------------------------------------------------------------

TDSMixer::TDSMixer() = default;

// Deletes the channels still registered, which must therefore come from new; one deleted earlier
// has left the list and is not freed twice.
TDSMixer::~TDSMixer() {
  Close();
  // Channels unregister themselves as they go.
  while (!Channels.empty()) delete Channels.back();
}

void TDSMixer::Set_Frequency(int32_t Value) { Frequency_Value = std::clamp(Value, 100, 100000); }

void TDSMixer::Set_Device_Opener(TSound_Device_Opener Opener) { Device_Opener() = std::move(Opener); }

void TDSMixer::Open() {
  if (!Active || Device) return;
  Device = Device_Opener() ? Device_Opener()() : Open_Default_Sound_Device();
  if (!Device) throw EDirectXError("No sound output device.", 0);
  Device_Changed();
}

// Buffers go before the device that made them. The files stay open, so a later Play can make new
// buffers.
void TDSMixer::Close() {
  for (TDSMixerChannel* Channel : Channels) Channel->Close_Buffer();
  if (Device) {
    Device.reset();
    Device_Changed();
  }
}

TSound_Device* TDSMixer::Get_DirectSound() {
  Open();
  return Device.get();
}

// --- a channel ------------------------------------------------------------------------------------

TDSMixerChannel::TDSMixerChannel(TDSMixer& Owner) : Tick_Count(Steady_Milliseconds), Mixer(&Owner) {
  Mixer->Channels.push_back(this);
  Timer.Set_Enabled(false);
  Timer.Set_Interval(Timer_Interval);
  Timer.Set_On_Timer([this] {
    try {
      Timer_Tick();
    } catch (...) {
      // A failed refill only ends this tick.
    }
  });
}

TDSMixerChannel::~TDSMixerChannel() {
  auto& List = Mixer->Channels;
  List.erase(std::remove(List.begin(), List.end(), this), List.end());
  Timer.Set_Enabled(false);
  Close_Buffer();
  Close_File();
}

void TDSMixerChannel::Close_Buffer() {
  if (Buffer) Buffer->Stop();
  Buffer.reset();
  Staging.clear();
  Timer.Set_Enabled(false);
  Playing = Primed = Ending = false;
  Write_Position = 0;
  End_Position = -1;
}

// Volume, pan, loop and time limits go with the file, so callers set them after Open, not before.
void TDSMixerChannel::Close_File() {
  File.reset();
  Volume_Value = Pan_Value = 0;
  Loop = false;
  Start_Ms = End_Ms = 0;
  Name.clear();
}

void TDSMixerChannel::Open(const std::string& File_Name) {
  Close_Buffer();
  Close_File();
  if (File_Name.empty()) return;
  // The reader stays local until the checks pass, so a throw leaves the channel without a file.
  // Durations are cut to whole milliseconds: 4988 units of 100 ns give 0, which counts as empty.
  auto Reader = std::make_unique<TAudioFileReader>(File_Name);
  Duration = static_cast<int32_t>(Reader->Duration() / 10000);
  if (Duration == 0) throw Exception("Audio file is empty.");
  if (Reader->Format.Channels != 1 && Reader->Format.Channels != 2) throw Exception("Invalid number of channels.");
  if (Reader->Format.Bits_Per_Sample != 8 && Reader->Format.Bits_Per_Sample != 16)
    throw Exception("Invalid number of bits per sample.");
  Sample_Rate = static_cast<int32_t>(Reader->Format.Samples_Per_Sec);
  Channels = Reader->Format.Channels;
  Bits = Reader->Format.Bits_Per_Sample;
  Block_Align = Reader->Format.Block_Align;
  File = std::move(Reader);
  Set_Start_Time(Start_Ms);
  Set_End_Time(End_Ms);
  Name = File_Name;
}

void TDSMixerChannel::Set_Volume(int32_t Value) {
  Volume_Value = Value;
  if (Buffer) Buffer->Set_Volume(Value);
}

void TDSMixerChannel::Set_Pan(int32_t Value) {
  Pan_Value = Value;
  if (Buffer) Buffer->Set_Pan(Value);
}

void TDSMixerChannel::Set_Start_Time(int32_t Milliseconds) {
  Start_Ms = Milliseconds;
  if (File) File->Set_Start(static_cast<int64_t>(Start_Ms) * 10000);
}

void TDSMixerChannel::Set_End_Time(int32_t Milliseconds) {
  End_Ms = Milliseconds;
  // Uses Start_Ms as it stands, so set the start first: 1000 and 3000 give a length of 20000000.
  // An end not after the start lifts the limit.
  if (File) File->Set_Length(End_Ms > Start_Ms ? static_cast<int64_t>(End_Ms - Start_Ms) * 10000 : 0);
}

void TDSMixerChannel::Ensure_Buffer() {
  if (Buffer) return;
  if (!File) throw Exception("No file opened");
  // At 176400 bytes a second the ring has 705600 bytes and the threshold is 282240. The product is
  // taken in 64 bits because high rates overflow 32.
  Buffer_Size = static_cast<int32_t>(static_cast<int64_t>(File->Format.Avg_Bytes_Per_Sec) * Buffer_Time / 1000);
  End_Threshold = Buffer_Size * 40 / 100;
  Staging.assign(static_cast<size_t>(Buffer_Size), 0);
  TSound_Device* Device = Mixer->Get_DirectSound();
  Buffer = Device->Create_Buffer(TSound_Buffer_Format{Sample_Rate, Channels, Bits}, Buffer_Size);
  if (!Buffer) throw EDirectXError("The sound device does not play this format.", 0);
  Buffer->Set_Volume(Volume_Value);
  Buffer->Set_Pan(Pan_Value);
}

// Staging uses the same offsets as the ring. A short read means the end of the track: a loop
// rewinds and reads on, otherwise End_Position is set and silence follows. With offset 500, length
// 1000 and 300 bytes read, the end is 800 and 700 bytes are silence. Once an end is known, later
// ranges are all silence.
void TDSMixerChannel::Fill_Range(int32_t Offset, int32_t Length) {
  if (Length <= 0) return;
  int32_t At = Offset;
  int32_t Left = Length;
  bool Just_Rewound = false;
  while (Left > 0 && End_Position == -1) {
    const int32_t Got = File->Read(Staging.data() + At, Left);
    if (Got < Left) {
      // A track that gives nothing even from its start has no more to
      // give: end it rather than rewind for ever.
      if (!Loop || (Got == 0 && Just_Rewound)) End_Position = At + Got;
      File->Seek(0);
      Just_Rewound = true;
    }
    if (Got > 0) Just_Rewound = Got < Left;
    At += Got;
    Left -= Got;
  }
  if (Left > 0) std::memset(Staging.data() + At, Bits == 8 ? 128 : 0, static_cast<size_t>(Left));
  const int32_t Written = Buffer->Write(Offset, Staging.data() + Offset, Length);
  if (Written < 0) {
    Close_Buffer();
    if (On_Buffer_Lost) On_Buffer_Lost();
    return;
  }
  if (Written != Length) {
    Stop();
    throw Exception("Locked different size from requested (DSMixer)");
  }
}

void TDSMixerChannel::Fill() {
  Ensure_Buffer();
  if (!Primed) {
    Fill_Range(0, Buffer_Size);
    if (Buffer) Primed = true;
    return;
  }
  const int32_t Cursor = Buffer->Get_Current_Position();
  // The cursor has wrapped, so the played stretch is in two pieces: in a ring of 705600, from
  // 635040 to the top and then from 0 to the cursor.
  if (Cursor < Write_Position) {
    Fill_Range(Write_Position, Buffer_Size - Write_Position);
    if (Buffer) Fill_Range(0, Cursor);
  } else {
    Fill_Range(Write_Position, Cursor - Write_Position);
  }
  Write_Position = Cursor;
}

// Result is 1 to Buffer_Size. With the end at 100000 in a ring of 705600, a cursor at 80000 gives
// 20000 and one at 120000 gives 685600.
int32_t TDSMixerChannel::Distance_To_End(int32_t Cursor) const {
  int32_t Distance = End_Position - Cursor;
  if (Distance <= 0) Distance += Buffer_Size;
  return Distance;
}

void TDSMixerChannel::Timer_Tick() {
  if (!Buffer || !Playing) return;
  // Ending must be set by an earlier tick: a newly found end can also be far ahead of the cursor,
  // and without that mark the distance would look like an end already passed. Stop runs before
  // On_Stop, so the handler finds the channel stopped.
  if (Ending && Distance_To_End(Buffer->Get_Current_Position()) > End_Threshold) {
    Stop();
    if (On_Stop) On_Stop();
    return;
  }
  const int64_t Now = Tick_Count();
  if (Now - Last_Refill < Timer_Interval) return;
  Last_Refill = Now;
  if (End_Position != -1 && Distance_To_End(Buffer->Get_Current_Position()) <= End_Threshold) Ending = true;
  Fill();
}

void TDSMixerChannel::Play() {
  if (Playing) return;
  Ensure_Buffer();
  if (!Primed) Fill();
  if (!Buffer) return;  // lost while priming
  if (!Buffer->Play_Looping()) {
    Close_Buffer();
    if (On_Buffer_Lost) On_Buffer_Lost();
    return;
  }
  Playing = true;
  Last_Refill = Tick_Count();
  Timer.Set_Enabled(true);
}

// Rewinds as well as stops, so the next Play primes the ring afresh from the start of the track.
void TDSMixerChannel::Stop() {
  if (!Buffer) return;
  Timer.Set_Enabled(false);
  Buffer->Stop();
  Playing = false;
  Buffer->Set_Current_Position(0);
  Write_Position = 0;
  if (File) File->Seek(0);
  Primed = false;
  End_Position = -1;
  Ending = false;
}
