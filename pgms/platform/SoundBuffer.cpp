/*
 * Plays a looping byte ring through Qt's audio sink, which pulls its data instead of being fed.
 * Write changes the ring's bytes in place, while the sink's reads move the cursor that callers
 * poll to learn how far playback got. The device wrapper checks the format first, then builds a
 * buffer that owns both ring and sink.
 */
#include "platform/SoundBuffer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The ring the sink pulls from: it hands out the bytes from the play cursor
// on, wrapping at the end, for as long as the buffer plays.
class TRing_Device : public QIODevice {
public:
  explicit TRing_Device(int32_t Size) : Bytes(static_cast<size_t>(Size), 0) {}
  std::vector<uint8_t> Bytes;
  int32_t Cursor = 0;
  uint8_t Silence = 0;
  bool Playing = false;

  bool isSequential() const override { return true; }
  // A looping ring has no end, so a full ring is reported at all times and the sink has no reason
  // to stop pulling.
  qint64 bytesAvailable() const override { return static_cast<qint64>(Bytes.size()) + QIODevice::bytesAvailable(); }

protected:
  qint64 readData(char* Data, qint64 Max) override {
    // While stopped, the sink gets silence and the cursor stays put, so playback can resume at the
    // same byte.
    if (!Playing || Bytes.empty()) {
      std::memset(Data, Silence, static_cast<size_t>(Max));
      return Max;
    }
    qint64 Done = 0;
    while (Done < Max) {
      // One run goes at most to the ring's end. With 1000 bytes, the cursor at 900 and 300 wanted,
      // it copies 100, wraps to 0, copies 200 and leaves the cursor at 200.
      const qint64 Run = std::min<qint64>(Max - Done, static_cast<qint64>(Bytes.size()) - Cursor);
      std::memcpy(Data + Done, Bytes.data() + Cursor, static_cast<size_t>(Run));
      Done += Run;
      Cursor = static_cast<int32_t>((Cursor + Run) % static_cast<qint64>(Bytes.size()));
    }
    return Done;
  }
  qint64 writeData(const char*, qint64) override { return -1; }
};

class TSink_Buffer : public TSound_Buffer {
public:
  TSink_Buffer(const QAudioDevice& Device, const QAudioFormat& Format, int32_t Size, uint8_t Silence)
      : Ring(Size), Sink(Device, Format) {
    Ring.Silence = Silence;
    std::fill(Ring.Bytes.begin(), Ring.Bytes.end(), Silence);
    Ring.open(QIODevice::ReadOnly);
  }
  ~TSink_Buffer() override { Sink.stop(); }

  int32_t Size() const override { return static_cast<int32_t>(Ring.Bytes.size()); }
  bool Play_Looping() override {
    Ring.Playing = true;
    if (Sink.state() != QAudio::ActiveState) Sink.start(&Ring);
    // An underrun only means the sink was short of data for a moment; other errors count as a lost
    // buffer.
    return Sink.error() == QAudio::NoError || Sink.error() == QAudio::UnderrunError;
  }
  void Stop() override {
    Ring.Playing = false;
    Sink.stop();
  }
  // This is the next byte to hand to the sink, so it runs ahead of what is heard by whatever the
  // sink has queued.
  int32_t Get_Current_Position() override { return Ring.Cursor; }
  void Set_Current_Position(int32_t Offset) override {
    if (Offset >= 0 && Offset < Size()) Ring.Cursor = Offset;
  }
  int32_t Write(int32_t Offset, const uint8_t* Data, int32_t Length) override {
    if (Sink.error() == QAudio::OpenError || Sink.error() == QAudio::FatalError) return -1;
    if (Offset < 0 || Length < 0 || Offset > Size()) return 0;
    // A range past the end is cut, not wrapped: the caller writes the rest at offset 0 in a second
    // call.
    const int32_t Taken = std::min(Length, Size() - Offset);
    std::memcpy(Ring.Bytes.data() + Offset, Data, static_cast<size_t>(Taken));
    return Taken;
  }
  void Set_Volume(int32_t Volume) override {
    // Hundredths of a decibel to linear gain: -2000 is -20 dB and gives 0.1, 0 gives 1.0. The
    // lowest value is forced to true silence.
    const double Gain = Volume <= -10000 ? 0.0 : std::pow(10.0, Volume / 2000.0);
    Sink.setVolume(std::clamp(Gain, 0.0, 1.0));
  }
  void Set_Pan(int32_t) override {}  // the sink has no balance: kept centred

private:
  TRing_Device Ring;
  // Declared after the ring so that it is destroyed first: it holds a pointer to the ring.
  QAudioSink Sink;
};

class TSink_Device : public TSound_Device {
public:
  explicit TSink_Device(const QAudioDevice& Device) : Device(Device) {}
  std::unique_ptr<TSound_Buffer> Create_Buffer(const TSound_Buffer_Format& Format, int32_t Size) override {
    if (Size <= 0) return nullptr;
    QAudioFormat Q;
    Q.setSampleRate(Format.Samples_Per_Sec);
    Q.setChannelCount(Format.Channels);
    Q.setSampleFormat(Format.Bits_Per_Sample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!Device.isFormatSupported(Q)) return nullptr;
    // Unsigned 8-bit samples rest at 128, signed 16-bit ones at 0.
    return std::make_unique<TSink_Buffer>(Device, Q, Size, Format.Bits_Per_Sample == 8 ? 128 : 0);
  }

private:
  QAudioDevice Device;
};

}  // namespace

std::unique_ptr<TSound_Device> Open_Default_Sound_Device() {
  if (!QCoreApplication::instance()) return nullptr;
  const QAudioDevice Device = QMediaDevices::defaultAudioOutput();
  if (Device.isNull()) return nullptr;
  return std::make_unique<TSink_Device>(Device);
}
