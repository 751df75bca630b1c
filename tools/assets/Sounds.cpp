// Interface and weapon sounds and the music tracks, synthesised from
// tones, sweeps and filtered noise.
#include <algorithm>
#include <cmath>
#include <set>

#include "Art.h"
#include "AssetFiles.h"
#include "Families.h"

namespace {

const double Pi = 3.14159265358979323846;
// Samples per second, used both to turn seconds into sample counts and as the rate handed to
// Write_Wav, so pitch and length stay right together.
constexpr int32_t Rate = 22050;

using TBuffer = std::vector<double>;

// Sets the final length of a sound, since Add_Sweep and Add_Noise mix into the buffer and never
// lengthen it. Fractions are cut: 0.07 s gives 1543 samples.
TBuffer Silence(double Seconds) { return TBuffer(static_cast<size_t>(Seconds * Rate), 0.0); }

// Attack then exponential-ish decay over the whole length.
double Envelope(size_t I, size_t Length, double Attack_Seconds) {
  const double T = static_cast<double>(I) / Rate;
  // The lower bound of 1e-4 prevents a division by zero when no attack is wanted.
  const double Attack = std::min(1.0, T / std::max(1e-4, Attack_Seconds));
  // Falls from 1 towards 0 and is squared below, so halfway through the level is already down to
  // 0.25.
  const double Left = 1.0 - static_cast<double>(I) / static_cast<double>(Length);
  return Attack * Left * Left;
}

// A tone whose frequency slides from From to To; added into Buffer at Start.
void Add_Sweep(TBuffer& Buffer, double Start, double Seconds, double From, double To, double Volume,
               double Attack = 0.005, bool Square = false) {
  const size_t First = static_cast<size_t>(Start * Rate);
  const size_t Length = static_cast<size_t>(Seconds * Rate);
  // The phase is summed sample by sample because the frequency slides; computing it from the
  // current frequency times the elapsed time would bend the pitch wrongly. At 1200 Hz each sample
  // adds about 0.342 radians.
  double Phase = 0;
  for (size_t I = 0; I < Length && First + I < Buffer.size(); ++I) {
    const double Frequency = From + (To - From) * static_cast<double>(I) / static_cast<double>(Length);
    Phase += 2 * Pi * Frequency / Rate;
    double Wave = std::sin(Phase);
    // A square wave carries more energy than a sine of equal height. At 0.6 its effective level is
    // 0.6, against about 0.707 for the sine.
    if (Square) Wave = Wave >= 0 ? 0.6 : -0.6;
    Buffer[First + I] += Wave * Volume * Envelope(I, Length, Attack);
  }
}

// Noise through a one-pole low-pass whose cut-off slides from Bright to Dark
// (0..1, 1 = unfiltered).
void Add_Noise(TBuffer& Buffer, double Start, double Seconds, double Bright, double Dark, double Volume,
               uint32_t Seed, double Attack = 0.003) {
  TArt_Random Random(Seed);
  const size_t First = static_cast<size_t>(Start * Rate);
  const size_t Length = static_cast<size_t>(Seconds * Rate);
  double Low = 0;
  for (size_t I = 0; I < Length && First + I < Buffer.size(); ++I) {
    const double Cut = Bright + (Dark - Bright) * static_cast<double>(I) / static_cast<double>(Length);
    // Low moves the fraction Cut of the way towards a fresh random value. A Cut of 1 passes the
    // noise unchanged, while 0.03 smooths out quick changes and leaves a dull, quieter rumble.
    Low += (Random.Unit() * 2 - 1 - Low) * Cut;
    Buffer[First + I] += Low * Volume * Envelope(I, Length, Attack);
  }
}

std::vector<int16_t> To_Samples(const TBuffer& Buffer) {
  // Starting above zero keeps the division below valid for a silent or empty buffer.
  double Peak = 1e-9;
  for (double Value : Buffer) Peak = std::max(Peak, std::fabs(Value));
  // Only loud buffers are scaled: a peak of 1.7 is halved to 0.85, while a peak of 0.5 keeps its
  // level. Layers may therefore sum past 1 without clipping.
  const double Gain = std::min(1.0, 0.85 / Peak) * 32767.0;
  std::vector<int16_t> Samples;
  Samples.reserve(Buffer.size());
  for (double Value : Buffer)
    Samples.push_back(static_cast<int16_t>(std::clamp(std::lround(Value * Gain), -32767l, 32767l)));
  return Samples;
}

TBuffer Interface_Sound(const std::string& Name) {
  TBuffer Sound;
  const uint32_t Seed = Name_Seed(Name);
  if (Name == "button") {
    Sound = Silence(0.07);
    Add_Sweep(Sound, 0, 0.07, 1200, 1150, 0.6);
  } else if (Name == "close") {
    Sound = Silence(0.1);
    Add_Sweep(Sound, 0, 0.1, 900, 500, 0.6);
  } else if (Name == "cmdbtn") {
    Sound = Silence(0.12);
    Add_Sweep(Sound, 0, 0.06, 700, 700, 0.5);
    // Starts 0.01 s before the first tone ends and finishes exactly with the buffer.
    Add_Sweep(Sound, 0.05, 0.07, 1000, 1000, 0.5);
  } else if (Name == "ordbtn") {
    Sound = Silence(0.09);
    Add_Sweep(Sound, 0, 0.09, 1000, 1400, 0.5, 0.005, true);
  } else if (Name == "endturn") {
    Sound = Silence(0.5);
    const double Notes[] = {392, 494, 587, 784};
    // Each note starts 0.08 s after the one before and lasts until 0.5 s, so they pile into a
    // chord. The fourth runs from 0.24 s for 0.26 s.
    for (int32_t I = 0; I < 4; ++I) Add_Sweep(Sound, I * 0.08, 0.5 - I * 0.08, Notes[I], Notes[I], 0.35);
  } else if (Name.rfind("boom", 0) == 0) {
    const double Size = Name == "boom1" ? 0.5 : Name == "boom2" ? 0.75 : 1.1;
    Sound = Silence(Size);
    Add_Noise(Sound, 0, Size, 0.5, 0.03, 1.0, Seed);
    Add_Sweep(Sound, 0, Size, 90, 40, 0.6);
  } else if (Name == "cloakon" || Name == "cloakoff") {
    const bool On = Name == "cloakon";
    Sound = Silence(0.5);
    Add_Sweep(Sound, 0, 0.5, On ? 300 : 1200, On ? 1200 : 300, 0.5, 0.05);
    // Slightly detuned from the sweep above, so the two beat against each other: 6 times a second
    // at 300 and 306 Hz, 12 times at 1200 and 1212 Hz.
    Add_Sweep(Sound, 0, 0.5, On ? 306 : 1212, On ? 1212 : 306, 0.3, 0.05);
  } else if (Name == "openwp" || Name == "closewp") {
    const bool Open = Name == "openwp";
    Sound = Silence(0.9);
    Add_Noise(Sound, 0, 0.9, Open ? 0.02 : 0.3, Open ? 0.3 : 0.02, 0.8, Seed, 0.3);
    Add_Sweep(Sound, 0, 0.9, Open ? 120 : 400, Open ? 400 : 120, 0.4, 0.2);
  } else if (Name.rfind("crte", 0) == 0) {
    Sound = Silence(1.0);
    const double Base = Name == "crteplnt" ? 110 : Name == "crtestrm" ? 160 : 220;
    // Three voices at 1, 1.5 and 2 times Base each glide up from 80% of their pitch. For a Base of
    // 110 they end at 110, 165 and 220 Hz.
    for (int32_t I = 0; I < 3; ++I) Add_Sweep(Sound, 0, 1.0, Base * (1 + I * 0.5) * 0.8, Base * (1 + I * 0.5), 0.3, 0.4);
    if (Name == "crtestrm") Add_Noise(Sound, 0, 1.0, 0.02, 0.2, 0.5, Seed, 0.5);
  } else {  // destplnt, deststrm, destsun
    Sound = Silence(1.2);
    Add_Noise(Sound, 0, 1.2, 0.6, 0.02, 1.0, Seed);
    Add_Sweep(Sound, 0, 1.2, Name == "destsun" ? 160 : 80, 30, 0.7);
  }
  return Sound;
}

TBuffer Weapon_Sound(const std::string& Name) {
  const uint32_t Seed = Name_Seed(Name);
  TArt_Random Random(Seed);
  TBuffer Sound = Silence(0.45);
  const double Pitch = 0.8 + Random.Unit() * 0.5;
  // The first matching fragment decides, so a name with both "missile" and "cannon" sounds like a
  // missile. Names with no listed fragment fall through to the energy sound.
  if (Name.find("missile") != std::string::npos || Name.find("torpedo") != std::string::npos) {
    Add_Noise(Sound, 0, 0.45, 0.05, 0.4, 0.8, Seed, 0.05);
    Add_Sweep(Sound, 0, 0.45, 200 * Pitch, 500 * Pitch, 0.3, 0.05);
  } else if (Name.find("blast") != std::string::npos || Name.find("driver") != std::string::npos ||
             Name.find("cannon") != std::string::npos || Name.find("rifle") != std::string::npos) {
    Add_Noise(Sound, 0, 0.3, 0.7, 0.05, 1.0, Seed);
    Add_Sweep(Sound, 0, 0.25, 160 * Pitch, 60 * Pitch, 0.8);
  } else {
    // Energy weapons: a falling zap with a buzzing edge.
    Add_Sweep(Sound, 0, 0.35, 1800 * Pitch, 300 * Pitch, 0.6, 0.002, Name.find("disruptor") != std::string::npos);
    Add_Sweep(Sound, 0, 0.35, 1810 * Pitch, 310 * Pitch, 0.3);
  }
  return Sound;
}

// A short piece: a chord progression played as arpeggios over a soft pad;
// combat tracks are faster, in minor, with a noise beat.
TBuffer Music_Track(const std::string& Name, bool Combat, bool Intro) {
  const double Seconds = 16.0;
  TBuffer Track = Silence(Seconds);
  TArt_Random Random(Name_Seed(Name));
  // Each step of the random number raises the root by one semitone; 3 gives about 130.8 Hz.
  const double Root = 110.0 * std::pow(2.0, Random.Range(0, 7) / 12.0);
  // Each row is a chord in semitones from Root, and negative values lie below it.
  const int32_t Major[][3] = {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {-3, 0, 4}};
  const int32_t Minor[][3] = {{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-5, -1, 2}};
  const double Bar = Combat ? 2.0 : 4.0;
  const int32_t Steps = Combat ? 8 : Intro ? 4 : 6;
  for (int32_t Chord = 0; Chord * Bar < Seconds; ++Chord) {
    // Combat walks its rows in order. Other tracks draw a random offset per chord, from the same
    // generator as Root, so an added or moved draw changes the tunes.
    const int32_t* Notes = Combat ? Minor[Chord % 4] : Major[(Chord + Random.Range(0, 1)) % 4];
    const double Start = Chord * Bar;
    for (int32_t Voice = 0; Voice < 3; ++Voice) {
      const double Frequency = Root * std::pow(2.0, Notes[Voice] / 12.0);
      Add_Sweep(Track, Start, Bar, Frequency, Frequency, 0.12, Bar * 0.3);
    }
    for (int32_t Step = 0; Step < Steps; ++Step) {
      // Plays an octave above the pad, and every fourth step one octave higher still. Adding Chord
      // makes successive chords begin on a different note of the three.
      const double Frequency = Root * 2 * std::pow(2.0, Notes[(Step + Chord) % 3] / 12.0) * (Step % 4 == 3 ? 2 : 1);
      // Notes last one and a half steps and overlap the next; at the end of the track Add_Sweep
      // cuts them off at the buffer's end.
      Add_Sweep(Track, Start + Step * Bar / Steps, Bar / Steps * 1.5, Frequency, Frequency, 0.18, 0.01);
      if (Combat && Step % 2 == 0)
        Add_Noise(Track, Start + Step * Bar / Steps, 0.12, 0.3, 0.05, 0.35, Name_Seed(Name) + Step);
    }
  }
  // Fade in and out so a loop never clicks.
  for (size_t I = 0; I < Track.size(); ++I) {
    const double T = static_cast<double>(I) / Rate;
    Track[I] *= std::min({1.0, T / 0.5, (Seconds - T) / 1.0});
  }
  return Track;
}

}  // namespace

void Generate_Sounds(const TRule_Names& Names) {
  // A name added here needs its own branch in Interface_Sound, or it gets the final destruction
  // sound.
  const char* Interface[] = {"button",  "close",   "cmdbtn",   "ordbtn",   "endturn",  "boom1",
                             "boom2",   "boom3",   "cloakon",  "cloakoff", "openwp",   "closewp",
                             "crteplnt", "crtestrm", "crtesun", "destplnt", "deststrm", "destsun"};
  // The machine options choose between the classic folder and "new"; both get every sound.
  for (const char* Folder : {"sounds/new/", "sounds/"}) {
    for (const char* Name : Interface)
      Write_Wav(std::string(Folder) + Name + ".wav", To_Samples(Interface_Sound(Name)), Rate);
    // The set makes a sound shared by several components get written once per folder.
    std::set<std::string> Weapons;
    for (const TComponent_Art& Component : Names.Components)
      if (!Component.Weapon_Sound.empty()) Weapons.insert(Component.Weapon_Sound);
    // Weapon names are used as whole file names, so no ".wav" is added as it is for the interface
    // sounds.
    for (const std::string& Name : Weapons) Write_Wav(Folder + Name, To_Samples(Weapon_Sound(Name)), Rate);
  }
}

void Generate_Music(const TRule_Names& Names) {
  // One track per song name, in the style of its playlist.
  for (const std::string& Name : Names.Intro_Songs) Write_Wav("music/" + Name, To_Samples(Music_Track(Name, false, true)), Rate);
  for (const std::string& Name : Names.Background_Songs)
    Write_Wav("music/" + Name, To_Samples(Music_Track(Name, false, false)), Rate);
  for (const std::string& Name : Names.Combat_Songs) Write_Wav("music/" + Name, To_Samples(Music_Track(Name, true, false)), Rate);
}
