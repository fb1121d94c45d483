#include "audio/Music.h"

#include "audio/Sound.h"
#include "haunting/Economy.h"
#include "tutorial/TutorialState.h"
#include "world/World.h"

int MusicState = 0;

namespace {
constexpr double CrossFadeSeconds = 2.0;
constexpr double TrackHoldTicks = 300.0;
constexpr double LowEnergy = 100.0;

// The track the state of the game calls for: low energy first, then
// awareness beyond twice and beyond once what the house can absorb.
int TensionTarget() {
    double propValue = GameWorld.PropValue;
    if (Energy < LowEnergy) return 2;
    if (Awareness > 2.0 * propValue) return 4;
    if (Awareness > propValue) return 3;
    return 1;
}

// Fades the target in and the current track out, and holds the new track.
// Stray voices (anything but the current track) are silenced first so that
// at most two tracks ever sound together.
void CrossFadeTo(int target) {
    std::string old = MusicTrack(MusicState);
    StopMusicSourcesExcept(old);
    MusicState = target;
    StartFade(MusicTrack(target), FadeDirection::In, CrossFadeSeconds);
    if (!old.empty()) StartFade(old, FadeDirection::Out, CrossFadeSeconds);
    BusyTimer = TrackHoldTicks;
}
}  // namespace

std::string MusicTrack(int state) {
    switch (state) {
        case 1: return "Music1.wav";
        case 2: return "Terror1.wav";
        case 3: return "Terror2.wav";
        case 4: return "Terror3.wav";
        case 5: return "Lose.wav";
        default: return std::string();
    }
}

int SetMusic(int state) {
    if (state < 1 || state > 5 || BusyTimer > 0.0) return MusicState;
    if (MusicState == 0) {
        for (const char* track : {"Lose.wav", "Music1.wav", "Terror1.wav", "Terror2.wav", "Terror3.wav"})
            LoadSound(track, "Music");
        PlayMusic(MusicTrack(state));
        // The first start is the calm track's, whatever was asked for.
        MusicState = 1;
        return MusicState;
    }
    if (state != MusicState) CrossFadeTo(state);
    return MusicState;
}

void MusicStep() {
    if (TutorialStep != 0) return;
    EconomyStep();
    int target = TensionTarget();
    if (target == 1) {
        SetMusic(1);
        return;
    }
    if (BusyTimer > 0.0 || MusicState == target) return;
    CrossFadeTo(target);
}

void PlayLoseMusic() {
    StopSound(MusicTrack(MusicState));
    // A cross-fade caught half-way would otherwise carry on under the
    // jingle, or even start its new track on the next upkeep.
    StopOwnedMusicSources();
    ForgetFades();
    PlayEffect("Lose.wav");
}

void RestartMusic() {
    BusyTimer = 0.0;
    StopOwnedMusicSources();
    // Every track is silent now; finished fades are dropped so that the
    // calm track fades in again even if it has faded in before.
    ForgetFades();
    MusicState = 5;
    SetMusic(1);
}

void ForceTerrorMusic() { SetMusic(4); }

void StartGameSound() {
    SetChannelVolume("Music", 0.75f);
    SetChannelVolume("Effect", 0.75f);
    LoadSound("AudioTest.wav", "Effect");
    SetMusic(1);
}
