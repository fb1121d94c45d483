#pragma once
// Sounds, channels and the two voice pools. A sound is known by its file
// name in the asset directory; "Music" and "Effect" are the two channels
// with a volume each. Four voices play music and twelve play effects; when
// every voice of a pool is busy a new request is dropped.
#include <set>
#include <string>
#include <vector>

// Counts down by one a tick; the music sets it at every cross-fade and
// changes track only once it has run out.
extern double BusyTimer;

// Channel volumes. Reading a channel that was never set makes it 1.0.
void SetChannelVolume(const std::string& channel, float volume);
float GetChannelVolume(const std::string& channel);

// Reads the asset into a sound buffer, once. The channel is only a label.
// A missing file is told (the problem box and one line) even without a
// sound device.
void LoadSound(const std::string& fileName, const std::string& channel);

// Tools that carry no sound files at all (simrun) stop looking for them, so
// their output stays free of missing-file lines; the game always looks.
void LookForSoundFiles(bool look);

// Plays once on an effect voice at the "Effect" volume, loading on first use.
void PlayEffect(const std::string& fileName);

// Plays an already loaded sound looping on a music voice.
void PlayMusic(const std::string& fileName);

void StopSound(const std::string& fileName);

// Sound sets: for an owner (a sprite type's Index, -1 for the player's
// traits) and an event ("Scream", "Die", a trait's name) a set of files.
void AddToSoundSet(const std::string& event, const std::string& fileName, int owner);
// Plays one file of the set, chosen by rand() modulo the set's size with the
// files in name order. rand() is drawn only when there is a set to choose
// from, silent game or not, so the sound card never shifts the random sequence.
void PlayFromSoundSet(const std::string& event, int owner);
void LoadSoundSets();
// Releases the owner's sounds and forgets its sets.
void FreeSoundSet(int owner);

enum class FadeDirection { In, Out };

struct FadeEntry {
    FadeDirection direction = FadeDirection::In;
    std::string name;
    double duration = 0.0;  // seconds
    double progress = 0.0;  // 0 to 1 (a little past 1 on the tick that ends it)
    bool done = true;
    int steps = 0;  // upkeeps run; progress is steps / (duration * 60)
};

// A fade in starts the sound on the next upkeep and raises it to the music
// volume; a fade out lowers it and stops it. A fade already running in the
// requested direction goes on unchanged.
void StartFade(const std::string& fileName, FadeDirection direction, double durationSeconds);

// Once a tick: the busy timer and the fades.
void SoundUpkeep();

// Stops every music voice that is playing something other than `keep`.
void StopMusicSourcesExcept(const std::string& keep);
// Stops every music voice that is playing a sound it was given.
void StopOwnedMusicSources();
// Drops every fade, finished or not.
void ForgetFades();

// Stops and releases every voice and buffer and forgets all sounds, sets,
// fades and volumes: the state of a fresh start.
void ResetSound();

// Read-only views of the sound state (the options screen, tests).
bool SoundIsLoaded(const std::string& fileName);
unsigned SoundSourceOf(const std::string& fileName);  // 0: no voice
unsigned SoundBufferOf(const std::string& fileName);  // 0: not loaded
std::string SourceOwner(unsigned source);             // "" when none
const std::vector<unsigned>& MusicSources();          // empty until first used
const std::vector<unsigned>& EffectSources();
const FadeEntry* FindFade(const std::string& fileName);
const std::set<std::string>* SoundSetFiles(const std::string& event, int owner);

constexpr int MusicPoolSize = 4;
constexpr int EffectPoolSize = 12;
