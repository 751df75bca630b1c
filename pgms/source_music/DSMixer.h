#pragma once
// The music mixer: TDSMixer holds the sound device, TDSMixerChannel streams
// one file into a 4-second ring buffer of it, refilling the part already
// played every 400 ms from a timer on the interface thread. The ring always
// plays looping; the end of a file played without loop is found when the
// play cursor passes the end of its data (the distance to it jumps from at
// most 40 % of the buffer to more), and silence written after the end keeps
// the buffer quiet until then.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "platform/EventLoop.h"
#include "platform/SoundBuffer.h"

class TAudioFileReader;

class EDirectXError : public Exception {
public:
  EDirectXError(const std::string& Message, uint32_t Code) : Exception(Message), ErrorCode(Code) {}
  uint32_t ErrorCode;
};

// Makes the sound device; null when there is none.
using TSound_Device_Opener = std::function<std::unique_ptr<TSound_Device>()>;

class TDSMixerChannel;

class TDSMixer {
public:
  enum class TBits { bs8Bit, bs16Bit };
  enum class TLevel { lNormal = 1, lPriority = 2, lExclusive = 3 };

  TDSMixer();
  virtual ~TDSMixer();
  TDSMixer(const TDSMixer&) = delete;
  TDSMixer& operator=(const TDSMixer&) = delete;

  int32_t Frequency() const { return Frequency_Value; }
  void Set_Frequency(int32_t Value);  // held in 100..100000
  bool Stereo = true;
  TBits BitsPerSample = TBits::bs16Bit;
  TLevel Level = TLevel::lPriority;
  int32_t SpeakerConfig = 4;
  bool Active = true;

  // Opens the device when active and not open yet; raises EDirectXError
  // when there is no sound device.
  void Open();
  // Closes every channel's buffer and the device.
  void Close();
  TSound_Device* Get_DirectSound();
  bool Is_Open() const { return Device != nullptr; }

  // Called after the device was made and after it was released.
  virtual void Device_Changed() {}

  // The device maker (null: the system's default output). Tests put a
  // fake device here.
  static void Set_Device_Opener(TSound_Device_Opener Opener);

private:
  friend class TDSMixerChannel;
  int32_t Frequency_Value = 44100;
  std::unique_ptr<TSound_Device> Device;
  std::vector<TDSMixerChannel*> Channels;  // registered; freed with the mixer
};

class TDSMixerChannel {
public:
  static constexpr int32_t Buffer_Time = 4000;    // ms
  static constexpr int32_t Timer_Interval = 400;  // ms

  explicit TDSMixerChannel(TDSMixer& Mixer);
  ~TDSMixerChannel();
  TDSMixerChannel(const TDSMixerChannel&) = delete;
  TDSMixerChannel& operator=(const TDSMixerChannel&) = delete;

  // Closes buffer and file, then opens File_Name (an empty name only
  // closes). The reader's errors and the format checks raise.
  void Open(const std::string& File_Name);
  void Play();
  void Stop();
  bool Is_Playing() const { return Playing; }

  void Set_Volume(int32_t Value);
  void Set_Pan(int32_t Value);
  void Set_Loop(bool Value) { Loop = Value; }
  void Set_Start_Time(int32_t Milliseconds);
  void Set_End_Time(int32_t Milliseconds);

  // One tick of the refill timer (the timer calls it; errors in it are
  // swallowed there).
  void Timer_Tick();

  // Milliseconds of a steady clock; tests set their own.
  std::function<int64_t()> Tick_Count;
  std::function<void()> On_Stop;
  std::function<void()> On_Buffer_Lost;

  // --- state, for the music and tests ---
  const std::string& File_Name() const { return Name; }
  int32_t Volume() const { return Volume_Value; }
  int32_t Pan() const { return Pan_Value; }
  bool Loop_On() const { return Loop; }
  int32_t Duration_Ms() const { return Duration; }
  int32_t Get_Buffer_Size() const { return Buffer_Size; }
  int32_t Get_End_Threshold() const { return End_Threshold; }
  int32_t Get_Write_Position() const { return Write_Position; }
  int32_t Get_End_Position() const { return End_Position; }
  bool Is_Primed() const { return Primed; }
  bool Is_Ending() const { return Ending; }
  bool Has_Buffer() const { return Buffer != nullptr; }
  bool Timer_Enabled() const { return Timer.Enabled(); }
  TSound_Buffer* Get_Buffer() { return Buffer.get(); }
  TAudioFileReader* Reader() { return File.get(); }

private:
  friend class TDSMixer;
  void Close_Buffer();
  void Close_File();
  void Ensure_Buffer();
  void Fill();
  void Fill_Range(int32_t Offset, int32_t Length);
  int32_t Distance_To_End(int32_t Cursor) const;

  TDSMixer* Mixer;
  std::unique_ptr<TSound_Buffer> Buffer;
  std::vector<uint8_t> Staging;
  std::unique_ptr<TAudioFileReader> File;
  std::string Name;
  int32_t Sample_Rate = 0, Channels = 0, Bits = 0, Block_Align = 0, Duration = 0;
  int32_t Volume_Value = 0, Pan_Value = 0;
  bool Loop = false;
  int32_t Start_Ms = 0, End_Ms = 0;
  int32_t Buffer_Size = 0, End_Threshold = 0;
  bool Playing = false, Primed = false, Ending = false;
  int32_t Write_Position = 0, End_Position = -1;
  int64_t Last_Refill = 0;
  TTimer Timer;
};
