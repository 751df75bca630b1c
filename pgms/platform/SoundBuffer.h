#pragma once
// Streaming sound output: a ring buffer of PCM bytes that the sound device
// plays round and round while it plays, and the device that makes such
// buffers. The music mixer writes the part already played with fresh data
// and reads the play cursor to know how far playback got.
//
// Plain C++ on the outside; the sound device behind it is Qt's audio sink.
#include <cstdint>
#include <memory>

struct TSound_Buffer_Format {
  int32_t Samples_Per_Sec = 44100;
  int32_t Channels = 2;
  int32_t Bits_Per_Sample = 16;  // 8 (unsigned) or 16 (signed)
};

class TSound_Buffer {
public:
  virtual ~TSound_Buffer() = default;
  virtual int32_t Size() const = 0;
  // Plays the buffer looping from the current position; false when the
  // buffer was lost (the device went away).
  virtual bool Play_Looping() = 0;
  virtual void Stop() = 0;
  // The byte offset the device plays next, 0..Size - 1.
  virtual int32_t Get_Current_Position() = 0;
  virtual void Set_Current_Position(int32_t Offset) = 0;
  // Copies Length bytes to Offset (the range stays inside the buffer);
  // gives the bytes taken, or -1 when the buffer was lost.
  virtual int32_t Write(int32_t Offset, const uint8_t* Data, int32_t Length) = 0;
  // Hundredths of a decibel, -10000 (silent) .. 0 (full).
  virtual void Set_Volume(int32_t Volume) = 0;
  // -10000 (left) .. 10000 (right).
  virtual void Set_Pan(int32_t Pan) = 0;
};

class TSound_Device {
public:
  virtual ~TSound_Device() = default;
  // Null when the device cannot make one of that format.
  virtual std::unique_ptr<TSound_Buffer> Create_Buffer(const TSound_Buffer_Format& Format, int32_t Size) = 0;
};

// The system's default output; null when there is no sound device or no
// Qt application.
std::unique_ptr<TSound_Device> Open_Default_Sound_Device();
