#pragma once
// The game's music: one looping track at a time, drawn at random from the
// intro, background or combat playlist of the game settings. A new
// background track is drawn every fifth game date.
//
// Music never interrupts the game: a track that cannot be decoded, or a
// computer without a sound device, leaves the music silent and is written
// to the log (standard error and Music_Errors()).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QObject;
class TDSMixer;
class TDSMixerChannel;

// In a namespace of their own: the engine's Update_Turn_Music and
// Play_Background_Music_Now forward here through the interface hooks.
namespace Music {

// Made by the main window's creation, freed by its destruction.
void Create_Music(QObject* Owner);
void Free_Music();

void Stop_Music();
bool Is_Music_Playing();
bool Is_Channel_Playing();

void Play_Intro_Music(bool Forced);
void Play_Background_Music(bool Forced);
void Play_Combat_Music(bool Forced);
void Play_Background_Music_Now();
// After the game date advanced at the start of a turn.
void Update_Turn_Music();
bool Is_Music_Change_Turn();
void Apply_Music_Volume();
void Play_Music_File(const std::string& File_Name);

// The channel volume of a "Music Volume" step; none for another value.
std::optional<int32_t> Music_Volume_Level(int32_t Music_Volume);

// --- state, for tests ---
const std::string& Current_Track();
void Set_Current_Track(const std::string& Track);
TDSMixer* Music_Mixer();
TDSMixerChannel* Music_Channel();
// Errors that silenced the music, newest last (at most 50 kept).
const std::vector<std::string>& Music_Errors();
void Clear_Music_Errors();

}  // namespace Music
