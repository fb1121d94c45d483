/*
 * Plays effects and music through an installed driver and keeps the tables that tell which sound
 * sits on which voice. LoadSound turns a file into a buffer; PlayEffect and PlayMusic take a free
 * voice from their own pool, attach the buffer and record the pair both ways, in Sounds and in
 * SourceOwners. StartFade only notes a fade, which SoundUpkeep then carries out call by call.
 * Without a driver nothing sounds, yet volumes, sound sets and fades are still tracked.
 */
#include "audio/Sound.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/Files.h"
#include "app/FrameStats.h"
#include "app/LoopState.h"
#include "audio/SoundDriver.h"
#include "platform/CrashComment.h"

// Counts upkeep calls and runs on below zero, so readers test for more than 0. Set to 300 by a
// cross-fade, it reaches 0 on the 300th upkeep.
double BusyTimer = 0.0;

namespace {
// A source of 0 means no voice. A finished or stopped sound keeps its number until NextFreeSource
// hands that voice to someone else.
struct SoundEntry {
    unsigned source = 0;
    unsigned buffer = 0;
};

struct SourcePool {
    std::vector<unsigned> sources;  // empty until first used
    int cursor = 0;                 // the voice handed out last
};

const SoundDriver* Driver = nullptr;
// Matters only without a driver: false then makes LoadSound return before it looks for the file.
bool SoundFilesLookedFor = true;
std::map<std::string, SoundEntry> Sounds;
std::map<std::string, float> ChannelVolumes;
SourcePool MusicPool;
SourcePool EffectPool;
// The last sound put on each voice, still listed after it ends. Several voices may name one sound,
// because an effect played again while it sounds takes another voice; its SoundEntry knows only
// the latest.
std::map<unsigned, std::string> SourceOwners;
// Owner, then event, then file names. The inner set ignores a file added twice.
std::map<int, std::map<std::string, std::set<std::string>>> SoundSets;
// Finished fades stay listed, because their direction decides whether StartFade accepts the next
// request.
std::map<std::string, FadeEntry> Fades;

// Makes the pool's voices on first use, at the channel's volume so that the
// first sound on them already plays at the level the player chose.
bool EnsurePool(SourcePool& pool, int size, const char* channel) {
    if (!pool.sources.empty()) return true;
    if (!Driver) return false;
    float gain = GetChannelVolume(channel);
    std::vector<unsigned> made;
    for (int i = 0; i < size; ++i) {
        unsigned s = Driver->newSource();
        if (s == 0) {
            // The pool is made whole or not at all: it stays empty after a failure, so the next
            // play tries again.
            for (unsigned m : made) Driver->deleteSource(m);
            return false;
        }
        Driver->setGain(s, gain);
        made.push_back(s);
    }
    pool.sources = std::move(made);
    pool.cursor = 0;
    return true;
}

// Round robin from the voice handed out last: a busy voice moves the cursor
// on, reaching the end sends it back to the first voice (which uses up a
// step). After `size` steps without a free voice the request is dropped.
unsigned NextFreeSource(SourcePool& pool, int size, const char* channel, int diagStep) {
    DiagStep = diagStep;
    if (!Driver || !EnsurePool(pool, size, channel)) return 0;
    unsigned taken = 0;
    // With size 4, the cursor on voice 3 and all voices busy, the steps are: test 3, wrap to 0,
    // test 0, test 1. The cursor then rests on 2, where the next request begins.
    for (int step = 0; step < size; ++step) {
        if (pool.cursor < size) {
            unsigned s = pool.sources[size_t(pool.cursor)];
            if (!Driver->isPlaying(s)) {
                taken = s;
                break;
            }
            pool.cursor += 1;
        } else {
            pool.cursor = 0;
        }
    }
    if (taken == 0) return 0;
    // The voice's former sound must let go of it first, or stopping that sound by name would
    // silence the new one.
    auto owner = SourceOwners.find(taken);
    if (owner != SourceOwners.end()) {
        auto entry = Sounds.find(owner->second);
        // The sound may have moved to another voice since; only this voice is lost.
        if (entry != Sounds.end() && entry->second.source == taken) entry->second.source = 0;
        SourceOwners.erase(owner);
    }
    return taken;
}

void SetPoolGain(const SourcePool& pool, float gain) {
    if (!Driver) return;
    for (unsigned s : pool.sources) Driver->setGain(s, gain);
}

// Lets go of a sound: its voices stop and drop the buffer (a buffer still
// attached to a voice cannot be deleted), then the buffer goes.
void ReleaseSound(const std::string& fileName) {
    auto entry = Sounds.find(fileName);
    if (entry == Sounds.end()) return;
    // Every owner is checked, not just the entry's own source, since overlapping plays can leave
    // the buffer attached to several voices.
    for (auto it = SourceOwners.begin(); it != SourceOwners.end();) {
        if (it->second == fileName) {
            if (Driver) {
                Driver->stop(it->first);
                Driver->attachBuffer(it->first, 0);
            }
            it = SourceOwners.erase(it);
        } else {
            ++it;
        }
    }
    if (Driver) Driver->deleteBuffer(entry->second.buffer);
    Sounds.erase(entry);
}

const std::vector<unsigned> NoSources;
}  // namespace

void InstallSoundDriver(const SoundDriver* driver) { Driver = driver; }

void LookForSoundFiles(bool look) { SoundFilesLookedFor = look; }

const SoundDriver* InstalledSoundDriver() { return Driver; }

// The level is remembered even before the pool exists, and EnsurePool applies it later. A running
// fade sets its own voice's gain again on the next upkeep.
void SetChannelVolume(const std::string& channel, float volume) {
    ChannelVolumes[channel] = volume;
    if (channel == "Music") SetPoolGain(MusicPool, volume);
    else if (channel == "Effect") SetPoolGain(EffectPool, volume);
}

float GetChannelVolume(const std::string& channel) {
    // A channel nobody has set is entered at full volume, 1.0.
    return ChannelVolumes.try_emplace(channel, 1.0f).first->second;
}

void LoadSound(const std::string& fileName, const std::string& channel) {
    DiagStep = 53;
    SetLastLoadedFile(fileName);
    if (!Driver && !SoundFilesLookedFor) return;
    // A missing file is told even on a machine without a sound device, so
    // a broken install shows the same on every machine.
    std::string path = AssetPath(fileName);
    if (path == "null") {
        std::printf("The Audio File %scould not be found", path.c_str());
        std::fflush(stdout);
        return;
    }
    if (!Driver) return;
    // Loading twice is harmless: the first buffer stays, along with any voice playing it.
    if (Sounds.count(fileName)) return;
    WaveData wave;
    if (!ReadWave(path, wave)) return;
    unsigned buffer = Driver->newBuffer();
    Driver->checkErrors("At Gen Error");
    if (buffer == 0) return;
    WaveFormat format = ChooseWaveFormat(wave.channels, wave.bitsPerSample);
    // A count that ends inside a sample frame would make the library refuse
    // the whole sound; the broken last frame is dropped instead.
    size_t bytes = wave.byteCount - wave.byteCount % size_t(WaveFrameBytes(format));
    // With frames of 4 bytes, a count of 1002 arrives here as 1000.
    Driver->fillBuffer(buffer, format, wave.samples.data(), bytes, wave.sampleRate);
    wave.samples = {};
    Driver->checkErrors("At Buffer the Data");
    // Only a sound that got a buffer is listed, so being listed means loaded. After a failed load,
    // the next PlayEffect tries the file again.
    Sounds[fileName] = SoundEntry{0, buffer};
    NoteFrameEvent(FrameEventSoundLoaded);
}

void PlayEffect(const std::string& fileName) {
    DiagStep = 50;
    SetLastLoadedFile(fileName);
    GetChannelVolume("Effect");
    if (!Sounds.count(fileName)) {
        LoadSound(fileName, "Effect");
        if (!Sounds.count(fileName)) return;
    }
    unsigned s = NextFreeSource(EffectPool, EffectPoolSize, "Effect", 55);
    if (s == 0) return;
    SoundEntry& entry = Sounds[fileName];
    entry.source = s;
    Driver->attachBuffer(s, entry.buffer);
    Driver->setLooping(s, false);
    Driver->setGain(s, GetChannelVolume("Effect"));
    Driver->play(s);
    SourceOwners[s] = fileName;
    Driver->checkErrors("Play Error");
}

// Unlike PlayEffect this never loads, so the track must have been loaded before. The voice keeps
// its present gain; SoundUpkeep sets the gain itself after starting a fade-in.
void PlayMusic(const std::string& fileName) {
    DiagStep = 51;
    SetLastLoadedFile(fileName);
    auto entry = Sounds.find(fileName);
    if (entry == Sounds.end()) return;
    unsigned s = NextFreeSource(MusicPool, MusicPoolSize, "Music", 54);
    if (s == 0) return;
    Driver->attachBuffer(s, entry->second.buffer);
    Driver->setLooping(s, true);
    // Must come after NextFreeSource, which clears this field when the free voice last carried the
    // same track.
    entry->second.source = s;
    Driver->play(s);
    SourceOwners[s] = fileName;
    Driver->checkErrors("Play Error");
}

// Stops only the latest voice of the sound; earlier overlapping plays run to their end.
void StopSound(const std::string& fileName) {
    DiagStep = 52;
    SetLastLoadedFile(fileName);
    auto entry = Sounds.find(fileName);
    if (entry == Sounds.end() || entry->second.source == 0 || !Driver) return;
    Driver->stop(entry->second.source);
}

void AddToSoundSet(const std::string& event, const std::string& fileName, int owner) {
    SoundSets[owner][event].insert(fileName);
}

void PlayFromSoundSet(const std::string& event, int owner) {
    auto sets = SoundSets.find(owner);
    if (sets == SoundSets.end()) return;
    auto files = sets->second.find(event);
    if (files == sets->second.end() || files->second.empty()) return;
    int r = std::rand();
    auto it = files->second.begin();
    // The files are in sorted order: with three of them and r = 7, the index is 1, the second
    // name. The empty check above keeps the remainder from dividing by zero.
    std::advance(it, size_t(r) % files->second.size());
    PlayEffect(*it);
}

void LoadSoundSets() {
    for (auto& [owner, events] : SoundSets)
        for (auto& [event, files] : events)
            for (const std::string& file : files) LoadSound(file, "Effect");
}

// A file that another owner also lists is released too; that owner's next play loads it again.
void FreeSoundSet(int owner) {
    auto sets = SoundSets.find(owner);
    if (sets == SoundSets.end()) return;
    // The sound leaves the table with its buffer, so a later play or load
    // reads the file again instead of finding a deleted buffer.
    for (auto& [event, files] : sets->second)
        for (const std::string& file : files) ReleaseSound(file);
    SoundSets.erase(sets);
}

void StartFade(const std::string& fileName, FadeDirection direction, double durationSeconds) {
    auto found = Fades.find(fileName);
    if (found == Fades.end()) {
        FadeEntry fresh;
        // A new entry starts out facing the other way, so that the check below does not take the
        // first request for a repeat.
        fresh.direction = direction == FadeDirection::In ? FadeDirection::Out : FadeDirection::In;
        found = Fades.emplace(fileName, fresh).first;
    }
    FadeEntry& fade = found->second;
    // Asking again for the same direction changes nothing, even after the fade is done. Hence
    // ForgetFades must run before a track can fade in twice in a row.
    if (fade.direction == direction) return;
    fade.name = fileName;
    fade.duration = durationSeconds;
    fade.progress = 0.0;
    fade.steps = 0;
    fade.direction = direction;
    fade.done = false;
}

// RunTick calls this once a tick, on menu screens too, and fade lengths are reckoned at 60 calls a
// second.
void SoundUpkeep() {
    BusyTimer -= 1.0;
    for (auto& [fileName, fade] : Fades) {
        if (fade.done) continue;
        enum { None, Start, Stop } action = None;
        if (fade.direction == FadeDirection::In) {
            if (fade.steps == 0) action = Start;
            else if (fade.progress >= 1.0) {
                fade.done = true;
                continue;
            }
        } else if (fade.progress >= 1.0) {
            action = Stop;
            fade.done = true;
        }
        // Counting whole steps keeps a two-second fade at exactly 120 ticks;
        // adding 1/120 a tick would fall just short of 1 and take one more.
        fade.steps += 1;
        // Two seconds make 120 ticks: call 1 gives 1/120, call 120 gives exactly 1, and call 121
        // marks the fade done, stopping the voice if it faded out. A duration of 0 or less reaches
        // 1 in one call.
        double ticks = fade.duration * 60.0;
        fade.progress = ticks > 0.0 ? fade.steps / ticks : 1.0;
        double g = fade.direction == FadeDirection::In ? fade.progress : 1.0 - fade.progress;

        auto entry = Sounds.find(fileName);
        // Checked only after counting, so a fade ends on time even when its sound is not loaded or
        // there is no device.
        if (entry == Sounds.end() || !Driver) continue;
        if (action == Start) {
            // PlayMusic neither adds nor removes entries in Sounds, so the iterator stays valid
            // and shows the new voice afterwards.
            PlayMusic(fileName);
            if (entry->second.source != 0) Driver->setGain(entry->second.source, float(std::clamp(g, 0.0, 1.0)));
        } else if (action == Stop) {
            if (entry->second.source != 0) Driver->stop(entry->second.source);
        } else if (entry->second.source != 0) {
            float v = GetChannelVolume("Music");
            float gain = g > 1.0 ? v : g < 0.0 ? 0.0f : float(v * g);
            Driver->setGain(entry->second.source, gain);
        }
    }
}

void StopMusicSourcesExcept(const std::string& keep) {
    if (!Driver) return;
    for (unsigned s : MusicPool.sources) {
        if (!Driver->isPlaying(s)) continue;
        auto owner = SourceOwners.find(s);
        if (owner == SourceOwners.end() || owner->second != keep) Driver->stop(s);
    }
}

// Fades are left alone, so a fade-in that has not begun would still start its track; callers
// wanting silence also call ForgetFades.
void StopOwnedMusicSources() {
    if (!Driver) return;
    for (unsigned s : MusicPool.sources)
        if (Driver->isPlaying(s) && SourceOwners.count(s)) Driver->stop(s);
}

void ForgetFades() { Fades.clear(); }

// Voices go before buffers, because a buffer still attached cannot be deleted. The driver stays
// installed, and it must be the one that made these voices and buffers.
void ResetSound() {
    if (Driver) {
        for (SourcePool* pool : {&MusicPool, &EffectPool})
            for (unsigned s : pool->sources) {
                Driver->stop(s);
                Driver->attachBuffer(s, 0);
                Driver->deleteSource(s);
            }
        for (auto& [name, entry] : Sounds) Driver->deleteBuffer(entry.buffer);
    }
    MusicPool = {};
    EffectPool = {};
    Sounds.clear();
    SourceOwners.clear();
    SoundSets.clear();
    Fades.clear();
    ChannelVolumes.clear();
    BusyTimer = 0.0;
}

bool SoundIsLoaded(const std::string& fileName) { return Sounds.count(fileName) != 0; }

// 0 means either not loaded or not on a voice.
unsigned SoundSourceOf(const std::string& fileName) {
    auto entry = Sounds.find(fileName);
    return entry == Sounds.end() ? 0 : entry->second.source;
}

unsigned SoundBufferOf(const std::string& fileName) {
    auto entry = Sounds.find(fileName);
    return entry == Sounds.end() ? 0 : entry->second.buffer;
}

std::string SourceOwner(unsigned source) {
    auto owner = SourceOwners.find(source);
    return owner == SourceOwners.end() ? std::string() : owner->second;
}

const std::vector<unsigned>& MusicSources() { return MusicPool.sources; }

const std::vector<unsigned>& EffectSources() { return EffectPool.sources; }

// The pointer holds until ForgetFades or ResetSound, since adding other fades does not move a
// map's entries.
const FadeEntry* FindFade(const std::string& fileName) {
    auto found = Fades.find(fileName);
    return found == Fades.end() ? nullptr : &found->second;
}

// Null when the owner or the event has no entry; otherwise valid until FreeSoundSet for this owner
// or ResetSound.
const std::set<std::string>* SoundSetFiles(const std::string& event, int owner) {
    auto sets = SoundSets.find(owner);
    if (sets == SoundSets.end()) return nullptr;
    auto files = sets->second.find(event);
    return files == sets->second.end() ? nullptr : &files->second;
}
