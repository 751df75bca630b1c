// The music: the file reader over small wave files written here, the
// mixer's ring buffer on a fake sound device, and the playlists.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DlgMachineOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "interface/CommandDialogsTestSupport.h"
#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"
#include "source_music/AudioFileRead.h"
#include "source_music/DSMixer.h"
#include "source_music/GameMusic.h"

namespace {

// A PCM wave file of Frames frames; sample n of every channel is Value (n).
void Write_Wave(const std::string& Path, int32_t Rate, int32_t Channels, int32_t Bits, int32_t Frames,
                int32_t (*Value)(int32_t) = nullptr) {
  // Bytes per frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4, so 44100 frames make
  // 176400 data bytes.
  const int32_t Block = Channels * Bits / 8;
  const uint32_t Data_Size = static_cast<uint32_t>(Frames * Block);
  std::ofstream Out(Path, std::ios::binary);
  // Numbers go out as they lie in memory. Wave files are little-endian, so this relies on a
  // little-endian host.
  const auto U32 = [&Out](uint32_t V) { Out.write(reinterpret_cast<const char*>(&V), 4); };
  const auto U16 = [&Out](uint16_t V) { Out.write(reinterpret_cast<const char*>(&V), 2); };
  Out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  U32(36 + Data_Size);
  Out.write("WAVEfmt ", 8);
  U32(16);
  U16(1);
  U16(static_cast<uint16_t>(Channels));
  U32(static_cast<uint32_t>(Rate));
  U32(static_cast<uint32_t>(Rate * Block));
  U16(static_cast<uint16_t>(Block));
  U16(static_cast<uint16_t>(Bits));
  Out.write("data", 4);
  U32(Data_Size);
  for (int32_t F = 0; F < Frames; ++F)
    for (int32_t C = 0; C < Channels; ++C) {
      // The default suits 16-bit files. Cut to 8 bits, 1000 would become 232, so an 8-bit test
      // does better to pass its own Value.
      const int32_t V = Value ? Value(F) : 1000;
      if (Bits == 8) {
        Out.put(static_cast<char>(static_cast<uint8_t>(V)));
      } else {
        U16(static_cast<uint16_t>(static_cast<int16_t>(V)));
      }
    }
}

// A ring buffer the test moves the play cursor of.
class TFake_Buffer : public TSound_Buffer {
public:
  // Filled with 0xEE, which is neither 16-bit silence (0) nor 8-bit silence (128), so a byte the
  // mixer never wrote cannot pass for padding.
  explicit TFake_Buffer(int32_t Size) : Bytes(static_cast<size_t>(Size), 0xEE) {}
  std::vector<uint8_t> Bytes;
  int32_t Cursor = 0;
  bool Playing = false;
  bool Lost = false;
  int32_t Volume = 1;
  int32_t Writes = 0;

  int32_t Size() const override { return static_cast<int32_t>(Bytes.size()); }
  // A lost buffer stops at the first operand: the call returns false and Playing keeps its value.
  // Otherwise the assignment sets Playing and its result, true, is returned.
  bool Play_Looping() override { return !Lost && (Playing = true); }
  void Stop() override { Playing = false; }
  int32_t Get_Current_Position() override { return Cursor; }
  void Set_Current_Position(int32_t Offset) override { Cursor = Offset; }
  int32_t Write(int32_t Offset, const uint8_t* Data, int32_t Length) override {
    if (Lost) return -1;
    ++Writes;
    // There is no wrapping here: Offset + Length must stay within Size, so a refill that crosses
    // the end of the ring has to come as two writes.
    std::memcpy(Bytes.data() + Offset, Data, static_cast<size_t>(Length));
    return Length;
  }
  void Set_Volume(int32_t Value) override { Volume = Value; }
  void Set_Pan(int32_t) override {}
};

class TFake_Device : public TSound_Device {
public:
  // Watches the newest buffer without owning it. The caller of Create_Buffer owns it, so this
  // pointer dangles once that caller lets the buffer go.
  TFake_Buffer* Last = nullptr;
  std::unique_ptr<TSound_Buffer> Create_Buffer(const TSound_Buffer_Format&, int32_t Size) override {
    auto Buffer = std::make_unique<TFake_Buffer>(Size);
    Last = Buffer.get();
    return Buffer;
  }
};

class Music_Files : public ::testing::Test {
protected:
  void SetUp() override {
    Device = new TFake_Device;
    TDSMixer::Set_Device_Opener([this] { return std::unique_ptr<TSound_Device>(Device_Owned()); });
  }
  void TearDown() override {
    // The opener captures this fixture, so it is removed before the fixture goes away.
    TDSMixer::Set_Device_Opener(nullptr);
    delete Device;
  }
  // Hands the waiting device over to the opener's caller, which then owns it through the
  // unique_ptr, and keeps a plain pointer in Last_Device for the test to look through. Device then
  // holds a fresh spare that nobody else owns, which is why TearDown can delete it.
  TSound_Device* Device_Owned() {
    TSound_Device* D = Device;
    Device = new TFake_Device;  // a later open gets a fresh one
    Last_Device = static_cast<TFake_Device*>(D);
    return D;
  }
  std::string File(const std::string& Name) { return Folder.Path() + Name; }

  TTemp_Folder Folder;
  TFake_Device* Device = nullptr;
  TFake_Device* Last_Device = nullptr;
};

// --- the reader -------------------------------------------------------------------------------

TEST_F(Music_Files, ReaderDeliversToTheEndAndAgainAfterARewind) {
  Write_Wave(File("a.wav"), 8000, 1, 16, 8000);  // one second
  TAudioFileReader Reader(File("a.wav"));
  // Times are counted in units of 100 ns, so one second is 10000000.
  EXPECT_EQ(Reader.Duration(), 10000000);
  EXPECT_EQ(Reader.Format.Block_Align, 2);
  std::vector<uint8_t> Buffer(6000);
  int32_t Total = 0;
  // The 16000 bytes arrive as 6000, 6000 and 4000; the next read gives 0, which ends the loop.
  for (int32_t Got; (Got = Reader.Read(Buffer.data(), 6000)) > 0;) Total += Got;
  EXPECT_EQ(Total, 16000);
  EXPECT_EQ(Reader.Read(Buffer.data(), 6000), 0);
  Reader.Seek(0);
  EXPECT_EQ(Reader.Read(Buffer.data(), 6000), 6000);
  // After the rewind, 6000 bytes at 16000 bytes per second are 0.375 s, or 3750000 units.
  EXPECT_EQ(Reader.Position(), 30000000 / 8);

  try {
    // A size of zero throws, which keeps a caller's mistake apart from the 0 returned at the end
    // of the data.
    Reader.Read(Buffer.data(), 0);
    FAIL() << "a zero-size read passed";
  } catch (const EAudioReadError& E) {
    EXPECT_EQ(E.Message(), "Invalid buffer size.");
    EXPECT_EQ(E.ErrorCode, 0x08000001u);
  }
}

TEST_F(Music_Files, ReaderLengthCutsWholeBlocksAndIsHeldInItsLimits) {
  Write_Wave(File("b.wav"), 11025, 2, 16, 11025 * 3);  // three seconds
  TAudioFileReader Reader(File("b.wav"));
  // Half a second at 11025 Hz is 5512.5 frames, so the start falls between two frames; the reads
  // must still come in whole 4-byte blocks.
  Reader.Set_Start(5000000);  // from 0.5 s
  Reader.Set_Length(20000000);
  std::vector<uint8_t> Buffer(7000);
  int32_t Total = 0;
  for (int32_t Got; (Got = Reader.Read(Buffer.data(), 7000)) > 0;) {
    EXPECT_EQ(Got % 4, 0);
    Total += Got;
  }
  EXPECT_EQ(Total, 11025 * 2 * 4);  // two seconds of whole blocks
  // Position counts from the start of the file, not from the set start: 5000000 + 20000000.
  EXPECT_EQ(Reader.Position(), 25000000);

  // 5000 units are half a millisecond; the length is raised to the lower limit of 100000, which is
  // 10 ms.
  Reader.Set_Length(5000);
  EXPECT_EQ(Reader.Length(), 100000);
  Reader.Set_Length(TAudioFileReader::Max_Length * 2);
  EXPECT_EQ(Reader.Length(), TAudioFileReader::Max_Length);
}

TEST_F(Music_Files, ResultCodesGiveTheirMessages) {
  const std::pair<uint32_t, std::string> Cases[] = {
      {0x80040403, "No stream can be found with the specified attributes."},
      {0x80070057, "One of the parameters is invalid."},
      {0x12345678, "Unrecognized error value."},
  };
  // Zero means success and passes without a throw. Codes with no text of their own get the general
  // message, while ErrorCode keeps the number as given.
  EXPECT_NO_THROW(Check_Audio_Result(0));
  for (const auto& Case : Cases) {
    try {
      Check_Audio_Result(Case.first);
      ADD_FAILURE() << Case.first;
    } catch (const EAudioReadError& E) {
      EXPECT_EQ(E.Message(), Case.second);
      EXPECT_EQ(E.ErrorCode, Case.first);
    }
  }
  EXPECT_THROW(TAudioFileReader Missing(File("none.wav")), EAudioReadError);
}

// --- the mixer ------------------------------------------------------------------------------------

TEST_F(Music_Files, MixerFrequencyIsHeldInItsRange) {
  TDSMixer Mixer;
  Mixer.Set_Frequency(50);
  EXPECT_EQ(Mixer.Frequency(), 100);
  Mixer.Set_Frequency(200000);
  EXPECT_EQ(Mixer.Frequency(), 100000);
}

TEST_F(Music_Files, ShortTrackWithoutLoopIsPaddedWithSilenceAndStopsAfterItsEnd) {
  // One second of 44.1 kHz 16-bit stereo: a quarter of the ring.
  Write_Wave(File("short.wav"), 44100, 2, 16, 44100);
  TDSMixer Mixer;
  auto* Channel = new TDSMixerChannel(Mixer);
  int64_t Now = 0;
  // The channel reads its time from Now, so the test can step past the refill interval without
  // waiting.
  Channel->Tick_Count = [&Now] { return Now; };
  int32_t Stops = 0;
  Channel->On_Stop = [&Stops] { ++Stops; };
  Channel->Open(File("short.wav"));
  Channel->Play();
  // Taken after Play, by which time the mixer has opened the device and made its buffer; before
  // that, Last_Device or Last may still be null.
  TFake_Buffer& Ring = *Last_Device->Last;
  // The ring holds four seconds: 44100 frames * 4 bytes * 4 = 705600 bytes. The threshold is 40%
  // of that, 282240, and the track's data ends at byte 176400.
  EXPECT_EQ(Channel->Get_Buffer_Size(), 44100 * 4 * 4);
  EXPECT_EQ(Channel->Get_End_Threshold(), 44100 * 4 * 4 * 40 / 100);
  EXPECT_EQ(Channel->Get_End_Position(), 44100 * 4);
  EXPECT_TRUE(Ring.Playing);
  EXPECT_EQ(Ring.Bytes[0], 1000 & 0xFF);
  EXPECT_EQ(Ring.Bytes[44100 * 4], 0);  // silence after the end
  EXPECT_EQ(Ring.Bytes.back(), 0);

  // The cursor short of the end: still playing, the end is near.
  Ring.Cursor = 44100 * 3;
  // The cursor is at 132300, so 44100 bytes remain before the end. That is below the threshold of
  // 282240, so the channel reports that it is ending but plays on.
  Now += 400;
  Channel->Timer_Tick();
  EXPECT_TRUE(Channel->Is_Ending());
  EXPECT_TRUE(Channel->Is_Playing());
  // Past the end: the distance jumps above the threshold and the channel stops.
  Ring.Cursor = 44100 * 4 + 100;
  // Measured forward round the ring, the end is now 176400 - 176500 + 705600 = 705500 bytes away,
  // far above the threshold. That jump is how the channel learns that the end was passed, so ticks
  // must come often enough to see the distance below the threshold first.
  Now += 400;
  Channel->Timer_Tick();
  EXPECT_FALSE(Channel->Is_Playing());
  EXPECT_EQ(Stops, 1);
  // Stopping also takes the cursor back to the start of the ring.
  EXPECT_EQ(Ring.Cursor, 0);
}

TEST_F(Music_Files, LoopedTrackRestartsInsideTheSameFillWithoutAGap) {
  // Each sample holds its own frame number, so any position in the ring shows which frame was
  // written there. The 64000-byte ring takes more than ten rounds of this track.
  Write_Wave(File("loop.wav"), 8000, 1, 16, 3000, [](int32_t F) { return F; });  // 6000 bytes
  TDSMixer Mixer;
  auto* Channel = new TDSMixerChannel(Mixer);
  Channel->Open(File("loop.wav"));
  Channel->Set_Loop(true);
  Channel->Play();
  const TFake_Buffer& Ring = *Last_Device->Last;
  ASSERT_EQ(Ring.Size(), 8000 * 2 * 4);
  // A looped track has no end in the ring, which is given as -1; 0 would mean an end at the very
  // first byte.
  EXPECT_EQ(Channel->Get_End_Position(), -1);
  // Frame 2999 is followed straight by frame 0 of the next round.
  const auto Sample = [&Ring](int32_t Frame) {
    return static_cast<int16_t>(Ring.Bytes[Frame * 2] | (Ring.Bytes[Frame * 2 + 1] << 8));
  };
  EXPECT_EQ(Sample(2999), 2999);
  EXPECT_EQ(Sample(3000), 0);
  // Frame 6001 is 2 * 3000 + 1, so it is frame 1 of the third round and proves the second restart
  // as well.
  EXPECT_EQ(Sample(6001), 1);
}

TEST_F(Music_Files, RefillWritesOnlyWhatWasPlayedAndWrapsAtTheEnd) {
  // Twenty seconds are 320000 bytes against a ring of 64000, so the data does not run out during
  // the test and each write counted is a refill with sound.
  Write_Wave(File("long.wav"), 8000, 1, 16, 8000 * 20);
  TDSMixer Mixer;
  auto* Channel = new TDSMixerChannel(Mixer);
  int64_t Now = 1000;
  Channel->Tick_Count = [&Now] { return Now; };
  Channel->Open(File("long.wav"));
  Channel->Play();
  TFake_Buffer& Ring = *Last_Device->Last;
  // Counted after Play has filled the ring, so the later differences are refills alone.
  const int32_t Writes = Ring.Writes;
  // Too soon after the last refill: nothing.
  Ring.Cursor = 6400;
  Now += 100;
  Channel->Timer_Tick();
  EXPECT_EQ(Ring.Writes, Writes);
  Now += 400;
  Channel->Timer_Tick();
  // The 6400 bytes already played are replaced in one write, and the write position catches up
  // with the cursor.
  EXPECT_EQ(Channel->Get_Write_Position(), 6400);
  EXPECT_EQ(Ring.Writes, Writes + 1);
  // The cursor wrapped: the tail and the head are both written.
  Ring.Cursor = 100;
  Now += 400;
  Channel->Timer_Tick();
  // One write covers bytes 6400 to 64000 and the other bytes 0 to 100; with the earlier refill
  // that makes three.
  EXPECT_EQ(Ring.Writes, Writes + 3);
  EXPECT_EQ(Channel->Get_Write_Position(), 100);
}

TEST_F(Music_Files, EightBitTrackIsPaddedWith128) {
  Write_Wave(File("eight.wav"), 8000, 1, 8, 800, [](int32_t) { return 200; });
  TDSMixer Mixer;
  auto* Channel = new TDSMixerChannel(Mixer);
  Channel->Open(File("eight.wav"));
  Channel->Play();
  const TFake_Buffer& Ring = *Last_Device->Last;
  EXPECT_EQ(Ring.Bytes[0], 200);
  // With one byte per frame, the 800 frames end at byte 799 and padding starts here. Unsigned
  // 8-bit samples rest at 128; a 0 would be the lowest level, not silence.
  EXPECT_EQ(Ring.Bytes[800], 128);
  EXPECT_EQ(Ring.Bytes.back(), 128);
}

TEST_F(Music_Files, ALoopedTrackThatGivesNothingFromItsStartEnds) {
  // Start beyond the data: every read, also right after the rewind, gives
  // nothing. The fill must end rather than rewind for ever.
  Write_Wave(File("tiny.wav"), 8000, 1, 16, 800);
  TDSMixer Mixer;
  auto* Channel = new TDSMixerChannel(Mixer);
  Channel->Open(File("tiny.wav"));
  Channel->Set_Loop(true);
  // The track lasts 800 / 8000 = 0.1 s, so this start lies well past its end.
  Channel->Set_Start_Time(5000);
  Channel->Play();
  // Although looping is on, the end is recorded at byte 0 instead of -1, and the ring holds
  // silence from there.
  EXPECT_EQ(Channel->Get_End_Position(), 0);
  EXPECT_EQ(Last_Device->Last->Bytes[0], 0);
}

TEST_F(Music_Files, OpenRefusesEmptyAndUnreadableFiles) {
  // This header is well formed but announces no data, so the refusal carries the channel's own
  // message; junk.wav below fails as an EAudioReadError instead.
  Write_Wave(File("empty.wav"), 8000, 1, 16, 0);
  std::ofstream(File("junk.wav")) << "not a sound";
  TDSMixer Mixer;
  TDSMixerChannel Channel(Mixer);
  try {
    Channel.Open(File("empty.wav"));
    ADD_FAILURE() << "an empty file opened";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Audio file is empty.");
  }
  EXPECT_THROW(Channel.Open(File("junk.wav")), EAudioReadError);
  // Neither failed Open leaves a file behind, so Play has nothing to start and throws.
  EXPECT_THROW(Channel.Play(), Exception);  // "No file opened"
}

TEST_F(Music_Files, ALostBufferIsReleasedAndTheNextPlayMakesANewOne) {
  Write_Wave(File("c.wav"), 8000, 1, 16, 8000);
  TDSMixer Mixer;
  auto* Channel = new TDSMixerChannel(Mixer);
  int32_t Lost = 0;
  Channel->On_Buffer_Lost = [&Lost] { ++Lost; };
  Channel->Open(File("c.wav"));
  Channel->Play();
  Channel->Stop();
  Last_Device->Last->Lost = true;
  // Starting the lost buffer does not throw: the callback runs once and the channel drops the
  // buffer. Last then points at a freed object and must not be read until a new buffer is made.
  Channel->Play();
  EXPECT_EQ(Lost, 1);
  EXPECT_FALSE(Channel->Has_Buffer());
  Channel->Play();
  EXPECT_TRUE(Channel->Is_Playing());
}

// --- the game's music -------------------------------------------------------------------------

class Game_Music : public Music_Files {
protected:
  void SetUp() override {
    // The base comes first so that the fake device opener is in place before Create_Music. The
    // settings and wave files also have to exist before any track is chosen.
    Music_Files::SetUp();
    Saved_Folder = Program_Folder;
    Program_Folder = Folder.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    Game_Settings = std::make_unique<TGame_Settings>();
    Game_Settings->Background_Songs = {"one.wav", "two.wav", "three.wav"};
    Game_Settings->Combat_Songs = {"fight.wav"};
    std::filesystem::create_directories(Folder.Path() + "music");
    for (const char* Name : {"one.wav", "two.wav", "three.wav", "fight.wav"})
      Write_Wave(Folder.Path() + "music/" + Name, 8000, 1, 16, 4000);
    Reset_Machine_Options();
    Music::Create_Music(nullptr);
    Music::Clear_Music_Errors();
  }
  void TearDown() override {
    // The music goes first, while the settings and the opener it was set up with are still there;
    // the base TearDown, which removes the opener, runs last.
    Music::Free_Music();
    Game_Settings.reset();
    Path_Settings.reset();
    Program_Folder = Saved_Folder;
    Reset_Machine_Options();
    Game_Date = 24000;
    Music_Files::TearDown();
  }
  std::string Saved_Folder;
};

TEST_F(Game_Music, NothingStartsWhileMusicIsOff) {
  Machine_Options.Play_CD_Music = false;
  Music::Play_Background_Music(true);
  Music::Play_Combat_Music(true);
  EXPECT_EQ(Music::Current_Track(), "");
  EXPECT_FALSE(Music::Is_Music_Playing());
}

TEST_F(Game_Music, PlaylistsChangeByDate) {
  Music::Play_Background_Music(true);
  ASSERT_TRUE(Music::Is_Music_Playing());
  EXPECT_TRUE(Music::Music_Channel()->Loop_On());
  // Not a fifth date: the playing track goes on untouched.
  Music::Set_Current_Track("marker");
  // 24001 leaves 1 when divided by 5, so the turn update keeps the track; 24005 below divides
  // evenly and brings a new one. The marker name shows which happened, since a newly drawn track
  // overwrites it.
  Game_Date = 24001;
  Music::Update_Turn_Music();
  EXPECT_EQ(Music::Current_Track(), "marker");
  // A fifth date always draws a new track from the background list.
  Game_Date = 24005;
  Music::Update_Turn_Music();
  EXPECT_NE(Music::Current_Track(), "marker");
  // rfind with position 0 can match at the very start alone, so this checks that the track's path
  // begins with the music folder.
  EXPECT_EQ(Music::Current_Track().rfind(Path_Settings->Get_Music_Folder(), 0), 0u);
  EXPECT_TRUE(Music::Is_Music_Playing());
  // A combat, then background music again with a fresh draw.
  Music::Play_Combat_Music(true);
  EXPECT_NE(Music::Current_Track().find("fight.wav"), std::string::npos);
  Music::Play_Background_Music(true);
  EXPECT_EQ(Music::Current_Track().find("fight.wav"), std::string::npos);
}

TEST_F(Game_Music, VolumeStepsMapToChannelLevels) {
  const std::pair<int32_t, int32_t> Steps[] = {{0, -10000}, {20, -3000}, {40, -2000},
                                               {60, -1000}, {80, -500},  {100, 0}};
  for (const auto& Step : Steps) EXPECT_EQ(Music::Music_Volume_Level(Step.first), Step.second);
  // 50 is no step: opening a file resets the volume and nothing changes it.
  Machine_Options.Music_Volume = 50;
  Music::Play_Background_Music(true);
  EXPECT_EQ(Music::Music_Channel()->Volume(), 0);
  Machine_Options.Music_Volume = 20;
  // Moves the playing channel to the new level without opening the file again; 20 maps to -3000.
  Music::Apply_Music_Volume();
  EXPECT_EQ(Music::Music_Channel()->Volume(), -3000);
}

// The options dialog's music rows act when it closes: a new volume of
// playing music changes only the volume; music that was off starts.
TEST_F(Game_Music, TheOptionsDialogChangesTheVolumeOrStartsTheMusic) {
  TTemp_Folder Store;
  const std::string Saved_Store = Get_Settings_Store_Folder();
  // Anything the dialogs save goes to a temporary folder, and the former one is put back at the
  // end.
  Set_Settings_Store_Folder(Store.Path());
  Machine_Options.Music_Volume = 40;
  Music::Play_Background_Music(true);
  ASSERT_TRUE(Music::Is_Music_Playing());
  const std::string Track = Music::Current_Track();
  {
    // The inner block destroys the dialog before the checks, because its music choices take effect
    // when it closes.
    TDlg_Machine_Options Dialog(nullptr);
    Dialog_Test::Click_List_Row(Dialog.Get_List(), 10);  // "Music Volume 60%"
  }
  EXPECT_EQ(Machine_Options.Music_Volume, 60);
  EXPECT_EQ(Music::Current_Track(), Track);
  EXPECT_TRUE(Music::Is_Music_Playing());
  EXPECT_EQ(Music::Music_Channel()->Volume(), -1000);

  {
    TDlg_Machine_Options Dialog(nullptr);
    Dialog_Test::Click_List_Row(Dialog.Get_List(), 7);  // "Music Off"
  }
  EXPECT_FALSE(Machine_Options.Play_CD_Music);
  EXPECT_FALSE(Music::Is_Music_Playing());
  {
    TDlg_Machine_Options Dialog(nullptr);
    // The volume is already 60 here, yet choosing the row still switches Play_CD_Music back on and
    // starts the music.
    Dialog_Test::Click_List_Row(Dialog.Get_List(), 10);
  }
  EXPECT_TRUE(Machine_Options.Play_CD_Music);
  EXPECT_TRUE(Music::Is_Music_Playing());
  Set_Settings_Store_Folder(Saved_Store);
}

TEST_F(Game_Music, ABadTrackOrNoDeviceLeavesTheMusicSilentAndLogged) {
  std::ofstream(Folder.Path() + "music/bad.wav") << "garbage";
  // The file exists but is no wave file. The failure is caught inside the music code and logged as
  // one entry instead of reaching the caller.
  EXPECT_NO_THROW(Music::Play_Music_File(Path_Settings->Get_Music_Folder() + "bad.wav"));
  EXPECT_FALSE(Music::Is_Music_Playing());
  ASSERT_EQ(Music::Music_Errors().size(), 1u);

  // From here the opener yields no device, so good tracks fail too. The log adds up over failures:
  // this second one makes two entries.
  TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });
  EXPECT_NO_THROW(Music::Play_Background_Music(true));
  EXPECT_FALSE(Music::Is_Music_Playing());
  EXPECT_EQ(Music::Music_Errors().size(), 2u);
}

}  // namespace
