#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio/Music.h"
#include "audio/Sound.h"
#include "audio/SoundDriver.h"
#include "haunting/EconomyState.h"
#include "platform/ProblemBox.h"
#include "platform/ProgramDirectory.h"
#include "tutorial/TutorialState.h"
#include "world/World.h"

namespace {
// The core alone: no sound driver, so only the choice of track is audible.
class MusicChoice : public ::testing::Test {
protected:
    void SetUp() override {
        InstallSoundDriver(nullptr);
        ResetSound();
        TutorialStep = 0;
        Energy = 1000.0;
        Awareness = 0.0;
        GameWorld.PropValue = 100.0;
    }
    void TearDown() override {
        ResetSound();
        MusicState = 0;
        TutorialStep = 0;
    }
};
}  // namespace

TEST_F(MusicChoice, TrackFollowsEnergyAndAwareness) {
    struct Case {
        double energy, awareness, propValue;
        int expected;
    };
    const Case cases[] = {
        {99.0, 250.0, 100.0, 2},   // low energy is tested before awareness
        {99.999, 0.0, 100.0, 2},
        {100.0, 0.0, 100.0, 1},    // exactly 100 is not low
        {1000.0, 100.0, 100.0, 1}, // awareness equal to the prop value is calm
        {1000.0, 100.5, 100.0, 3},
        {1000.0, 200.0, 100.0, 3}, // exactly twice is still Terror2
        {1000.0, 200.5, 100.0, 4},
        {1000.0, 0.0, 0.0, 1},     // an empty house with nobody aware
        {1000.0, 0.1, 0.0, 4},
        {-5.0, 0.0, 100.0, 2},
    };
    for (const Case& c : cases) {
        Energy = c.energy;
        Awareness = c.awareness;
        GameWorld.PropValue = c.propValue;
        const int start = c.expected == 1 ? 4 : 1;  // so that every case is a change
        MusicState = start;
        BusyTimer = 0.0;
        MusicStep();
        EXPECT_EQ(MusicState, c.expected) << c.energy << " " << c.awareness << " " << c.propValue;
        EXPECT_EQ(BusyTimer, 300.0) << c.energy << " " << c.awareness << " " << c.propValue;
        const FadeEntry* in = FindFade(MusicTrack(c.expected));
        const FadeEntry* out = FindFade(MusicTrack(start));
        ASSERT_TRUE(in && out);
        EXPECT_EQ(in->direction, FadeDirection::In);
        EXPECT_EQ(out->direction, FadeDirection::Out);
        EXPECT_EQ(in->duration, 2.0);
        ResetSound();
    }
}

TEST_F(MusicChoice, NothingChangesWhenTheTrackAlreadyFits) {
    MusicState = 3;
    Awareness = 150.0;
    MusicStep();
    EXPECT_EQ(MusicState, 3);
    EXPECT_EQ(BusyTimer, 0.0);
    EXPECT_EQ(FindFade("Terror2.wav"), nullptr);
}

TEST_F(MusicChoice, SecondChangeWaitsForTheBusyTimer) {
    MusicState = 1;
    Awareness = 150.0;
    MusicStep();
    ASSERT_EQ(MusicState, 3);

    // One tick is one upkeep and one sub-step. The game grows worse at once,
    // but the track holds for 300 ticks.
    Awareness = 500.0;
    int changedAt = 0;
    for (int tick = 1; tick <= 400 && changedAt == 0; ++tick) {
        SoundUpkeep();
        MusicStep();
        if (MusicState != 3) changedAt = tick;
    }
    EXPECT_EQ(changedAt, 300);
    EXPECT_EQ(MusicState, 4);

    // The way back to calm waits just the same.
    Awareness = 0.0;
    for (int tick = 1; tick < 300; ++tick) {
        SoundUpkeep();
        MusicStep();
    }
    EXPECT_EQ(MusicState, 4);
    SoundUpkeep();
    MusicStep();
    EXPECT_EQ(MusicState, 1);
}

TEST_F(MusicChoice, LessonHoldsTheMusic) {
    MusicState = 1;
    Energy = 10.0;
    TutorialStep = 4;
    for (int i = 0; i < 10; ++i) MusicStep();
    EXPECT_EQ(MusicState, 1);
    EXPECT_EQ(BusyTimer, 0.0);
    EXPECT_EQ(FindFade("Terror1.wav"), nullptr);
    TutorialStep = 0;
    MusicStep();
    EXPECT_EQ(MusicState, 2);
}

TEST_F(MusicChoice, DeveloperKeyForcesTerrorUnlessBusy) {
    MusicState = 1;
    BusyTimer = 12.0;
    ForceTerrorMusic();
    EXPECT_EQ(MusicState, 1);
    BusyTimer = 0.0;
    ForceTerrorMusic();
    EXPECT_EQ(MusicState, 4);
    EXPECT_EQ(BusyTimer, 300.0);
}

TEST_F(MusicChoice, TheFirstStartIsAlwaysTheCalmTrack) {
    for (int asked : {1, 3, 5}) {
        MusicState = 0;
        EXPECT_EQ(SetMusic(asked), 1) << asked;
        EXPECT_EQ(MusicState, 1) << asked;
        ResetSound();
    }
}

TEST_F(MusicChoice, WithoutADeviceEverythingIsSilentAndQuiet) {
    // Every file the start asks for is there, so nothing is missing to tell.
    namespace fs = std::filesystem;
    const fs::path assets = fs::temp_directory_path() / ("wraithly_silent_" + std::to_string(::getpid()));
    fs::create_directories(assets);
    for (const char* name : {"AudioTest.wav", "Lose.wav", "Music1.wav", "Terror1.wav", "Terror2.wav", "Terror3.wav",
                             "Interface_Accept.wav", "Scream_Man_1.wav"})
        std::ofstream(assets / name) << "RIFF";
    OverrideAssetDirectory(assets.string() + "/");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    MusicState = 0;
    StartGameSound();
    PlayEffect("Interface_Accept.wav");
    AddToSoundSet("Scream", "Scream_Man_1.wav", 3);
    LoadSoundSets();
    PlayFromSoundSet("Scream", 3);
    Energy = 10.0;
    for (int i = 0; i < 200; ++i) {
        SoundUpkeep();
        MusicStep();
    }
    PlayLoseMusic();
    RestartMusic();
    FreeSoundSet(3);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
    EXPECT_FALSE(SoundIsLoaded("Music1.wav"));
    EXPECT_FALSE(SoundIsLoaded("AudioTest.wav"));
    EXPECT_TRUE(MusicSources().empty());
    EXPECT_TRUE(EffectSources().empty());
    // The state the options screen and the music read still moves on.
    EXPECT_FLOAT_EQ(GetChannelVolume("Music"), 0.75f);
    EXPECT_FLOAT_EQ(GetChannelVolume("Effect"), 0.75f);
    EXPECT_EQ(MusicState, 1);
    OverrideAssetDirectory("");
    fs::remove_all(assets);
}

// A missing sound is told the same with or without a sound device, and a
// set that is not there draws nothing from the random sequence.
TEST_F(MusicChoice, WithoutADeviceAMissingSoundIsStillTold) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::temp_directory_path() / ("wraithly_missing_" + std::to_string(::getpid()));
    fs::create_directories(assets);
    OverrideAssetDirectory(assets.string() + "/");
    const int shown = ProblemsShown();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    PlayEffect("Nowhere.wav");
    const std::string out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ProblemsShown(), shown + 1);
    EXPECT_EQ(out, "The Audio File nullcould not be found");

    std::srand(7);
    const int first = std::rand();
    std::srand(7);
    PlayFromSoundSet("Scream", 3);
    EXPECT_EQ(std::rand(), first);
    OverrideAssetDirectory("");
    fs::remove_all(assets);
}
