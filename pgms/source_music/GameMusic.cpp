/*
 * Chooses tracks from the playlists and plays them on a single mixer channel. The playlist
 * functions go through Play_List, which remembers its choice in Track, and on to Play_Music_File,
 * which opens and starts it. Create_Music has to come first: while Channel is null, stopping,
 * volume and playing do nothing. Mixer exceptions during playing or stopping end up in Errors.
 */
#include "source_music/GameMusic.h"

#include <iostream>
#include <memory>

#include "foundation/Exception.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "platform/Files.h"
#include "platform/Sound.h"
#include "source_music/DSMixer.h"

namespace Music {

namespace {

std::unique_ptr<TDSMixer> Mixer;
TDSMixerChannel* Channel = nullptr;  // owned by the mixer
std::string Track;
std::vector<std::string> Errors;

void Log_Music_Error(const std::string& Text) {
  std::cerr << "Music: " << Text << '\n';
  if (Errors.size() >= 50) Errors.erase(Errors.begin());
  Errors.push_back(Text);
}

// Without Forced a remembered Track is played again, whichever list it came from. A refused entry
// leaves Track empty, so the next call draws again.
void Play_List(const std::vector<std::string>* List, bool Forced) {
  if (!List || List->empty() || !Machine_Options.Play_CD_Music) return;
  if (Track.empty() || Forced) {
    const int32_t Index = Random_Range(0, static_cast<int32_t>(List->size()) - 1);
    const std::string& Entry = (*List)[static_cast<size_t>(Index)];
    // A name that leads out of the music folder plays nothing.
    Track = Is_Name_Below_Folder(Entry) && Path_Settings ? Path_Settings->Get_Music_Folder() + Entry : std::string();
  }
  if (!Track.empty()) Play_Music_File(Track);
}

}  // namespace

void Create_Music(QObject*) {
  Free_Music();
  Mixer = std::make_unique<TDSMixer>();
  Channel = new TDSMixerChannel(*Mixer);
  Track.clear();
}

// The channel goes first, while the mixer it unregisters from still exists. Clearing the pointer
// makes a second call harmless.
void Free_Music() {
  delete Channel;
  Channel = nullptr;
  Mixer.reset();
}

void Stop_Music() {
  if (!Channel) return;
  try {
    Channel->Stop();
  } catch (const Exception& E) {
    Log_Music_Error(E.Message());
  }
}

bool Is_Music_Playing() { return Channel && Channel->Is_Playing(); }
bool Is_Channel_Playing() { return Channel && Channel->Is_Playing(); }

void Play_Intro_Music(bool Forced) { Play_List(Game_Settings ? &Game_Settings->Intro_Songs : nullptr, Forced); }
void Play_Background_Music(bool Forced) {
  Play_List(Game_Settings ? &Game_Settings->Background_Songs : nullptr, Forced);
}
void Play_Combat_Music(bool Forced) { Play_List(Game_Settings ? &Game_Settings->Combat_Songs : nullptr, Forced); }
void Play_Background_Music_Now() { Play_Background_Music(true); }

bool Is_Music_Change_Turn() { return Game_Date % 5 == 0; }

// Date 2405 draws a new track even while one plays; 2406 only restarts the remembered one if the
// channel is silent.
void Update_Turn_Music() {
  if (Is_Music_Change_Turn()) {
    Play_Background_Music(true);
  } else if (!Is_Channel_Playing()) {
    Play_Background_Music(false);
  }
}

// Only the listed steps have a level. For 50 there is none, and Apply_Music_Volume leaves the
// channel as it was.
std::optional<int32_t> Music_Volume_Level(int32_t Music_Volume) {
  switch (Music_Volume) {
    case 0: return -10000;
    case 20: return -3000;
    case 40: return -2000;
    case 60: return -1000;
    case 80: return -500;
    case 100: return 0;
    default: return std::nullopt;
  }
}

void Apply_Music_Volume() {
  if (!Channel) return;
  if (const auto Level = Music_Volume_Level(Machine_Options.Music_Volume)) Channel->Set_Volume(*Level);
}

void Play_Music_File(const std::string& File_Name) {
  if (!Machine_Options.Play_CD_Music || !Channel) return;
  if (Game_Settings && !Game_Settings->Allow_CD_Music) return;
  std::string Path = File_Name;
  if (Path_Settings) Path_Settings->Resolve_File(Path);
  if (!File_Exists(Path)) return;
  // Music is never worth stopping a turn or a window for.
  try {
    // Open resets volume and loop, so both are set after it and before Play. On an error, opening
    // the empty name closes whatever was half set up.
    Channel->Open(Path);
    Apply_Music_Volume();
    Channel->Set_Loop(true);
    Channel->Play();
  } catch (const Exception& E) {
    Log_Music_Error(Shown_Path(File_Name) + ": " + E.Message());
    try {
      Channel->Open("");
    } catch (const Exception&) {
    }
  }
}

const std::string& Current_Track() { return Track; }
void Set_Current_Track(const std::string& New_Track) { Track = New_Track; }
TDSMixer* Music_Mixer() { return Mixer.get(); }
TDSMixerChannel* Music_Channel() { return Channel; }
// This is the live list, so an error logged later changes what the caller sees.
const std::vector<std::string>& Music_Errors() { return Errors; }
void Clear_Music_Errors() { Errors.clear(); }

}  // namespace Music
