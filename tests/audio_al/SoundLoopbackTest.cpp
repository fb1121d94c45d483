/*
 * Checks the sound code by playing small generated WAVE files and then asking OpenAL itself which
 * sources play, at what gain and from which buffer. The fixture gives its tests a temporary asset
 * folder, an open device and reset game globals. A test writes its files first, then plays them.
 * Time passes only when a test calls SoundUpkeep for fades or renders frames for loudness, so step
 * counts can be exact. The last test runs without the fixture, because it needs the device to be
 * absent.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/LoopState.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "audio/SoundDevice.h"
#include "haunting/EconomyState.h"
#include "platform/CrashComment.h"
#include "platform/ProgramDirectory.h"
#include "tutorial/TutorialState.h"
#include "world/World.h"

namespace fs = std::filesystem;

namespace {
// Every test plays into OpenAL Soft's loopback device: nothing is mixed
// until the test asks, so a started sound stays "playing" for as long as
// the test needs it to.
class SoundLoopback : public ::testing::Test {
protected:
    // Temporary folder named after the process id, so test programs running side by side do not
    // share files. Tests in one process reuse the path, which is why TearDown deletes it.
    fs::path assets;

    void SetUp() override {
        assets = fs::temp_directory_path() / ("wraithly_sound_" + std::to_string(::getpid()));
        fs::create_directories(assets);
        OverrideAssetDirectory(assets.string() + "/");
        ASSERT_EQ(OpenLoopbackSoundDevice(44100), 0);
        // These globals outlive a test. Energy 1000 with awareness 0 is the pair for which
        // MusicStep picks state 1, the calm track, as the last row of the cross-fade test shows.
        MusicState = 0;
        TutorialStep = 0;
        Energy = 1000.0;
        Awareness = 0.0;
        GameWorld.PropValue = 100.0;
    }

    // GoogleTest runs this even when the ASSERT in SetUp fails, so the folder goes away in that
    // case too.
    void TearDown() override {
        CloseSoundDevice();
        MusicState = 0;
        fs::remove_all(assets);
    }

    // A 16-bit mono sine with the plain 44-byte header, half a second long
    // unless said otherwise. `extra` bytes of sample data are appended.
    void WriteWave(const std::string& name, double seconds = 0.5, int extra = 0) {
        const int rate = 22050;
        std::vector<int16_t> samples(size_t(seconds * rate));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = int16_t(12000.0 * std::sin(2.0 * M_PI * 440.0 * double(i) / rate));
        // The declared data size includes the extra bytes: 0.1 seconds gives 2205 samples, or 4410
        // bytes, and one extra byte makes 4411.
        uint32_t bytes = uint32_t(samples.size() * 2 + size_t(extra));
        std::ofstream out(assets / name, std::ios::binary);
        // Both helpers write integers in memory order, which matches the little-endian WAVE format
        // on a little-endian host.
        auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
        put32(36 + bytes);
        out.write("WAVEfmt ", 8);
        // The format block is 16 bytes long: PCM, one channel, the sample rate, bytes per second
        // (22050 * 2 = 44100), 2 bytes per frame and 16 bits per sample.
        put32(16);
        put16(1);
        put16(1);
        put32(rate);
        put32(rate * 2);
        put16(2);
        put16(16);
        out.write("data", 4);
        put32(bytes);
        out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * 2));
        for (int i = 0; i < extra; ++i) out.put(char(i));
    }

    void WriteTracks() {
        for (const char* name : {"Lose.wav", "Music1.wav", "Terror1.wav", "Terror2.wav", "Terror3.wav", "AudioTest.wav"})
            WriteWave(name);
    }

    // Source 0 means the sound has no voice. The state starts at 0, which is not AL_PLAYING, so a
    // query that fails also counts as silent.
    static bool Playing(unsigned source) {
        if (source == 0) return false;
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    // Goes through the sound's current voice, so a sound whose voice was taken by another reads as
    // not playing even while that voice is busy.
    static bool SoundPlaying(const std::string& name) { return Playing(SoundSourceOf(name)); }

    // Starts at -1, a gain OpenAL never allows, so a failed query cannot match an expected volume.
    static float Gain(unsigned source) {
        float gain = -1.0f;
        alGetSourcef(source, AL_GAIN, &gain);
        return gain;
    }

    static int PlayingMusicVoices() {
        int n = 0;
        for (unsigned s : MusicSources()) n += Playing(s);
        return n;
    }

    // Root mean square of the next `frames` mixed frames.
    static double MixedLoudness(int frames) {
        // Two floats per frame, for left and right: 4410 frames are 8820 values, a tenth of a
        // second at 44100 Hz. Each call moves the mix forward, so the next one hears what follows.
        // The frame count must be above zero, or the mean divides by zero.
        std::vector<float> mix(size_t(frames) * 2);
        EXPECT_TRUE(RenderLoopbackSound(mix.data(), frames));
        double sum = 0.0;
        for (float v : mix) sum += double(v) * v;
        return std::sqrt(sum / double(mix.size()));
    }
};
}  // namespace

TEST_F(SoundLoopback, ThirteenthEffectIsDropped) {
    for (int i = 0; i < 13; ++i) WriteWave("Effect" + std::to_string(i) + ".wav");
    for (int i = 0; i < 12; ++i) PlayEffect("Effect" + std::to_string(i) + ".wav");
    std::vector<unsigned> voices;
    for (int i = 0; i < 12; ++i) {
        std::string name = "Effect" + std::to_string(i) + ".wav";
        EXPECT_TRUE(SoundPlaying(name)) << name;
        EXPECT_EQ(SourceOwner(SoundSourceOf(name)), name);
        voices.push_back(SoundSourceOf(name));
    }
    // std::unique compares neighbours only, so equal voices must be sorted next to each other
    // first.
    std::sort(voices.begin(), voices.end());
    EXPECT_EQ(std::unique(voices.begin(), voices.end()), voices.end()) << "two effects share a voice";

    // With all twelve voices busy the file is still loaded but gets no voice, and no playing
    // effect is cut off to make room.
    PlayEffect("Effect12.wav");
    EXPECT_TRUE(SoundIsLoaded("Effect12.wav"));
    EXPECT_EQ(SoundSourceOf("Effect12.wav"), 0u);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(SoundPlaying("Effect" + std::to_string(i) + ".wav")) << i;

    // Once a voice falls silent the next effect takes it, and the sound that
    // had it forgets it.
    unsigned freed = SoundSourceOf("Effect5.wav");
    StopSound("Effect5.wav");
    PlayEffect("Effect12.wav");
    EXPECT_EQ(SoundSourceOf("Effect12.wav"), freed);
    EXPECT_TRUE(Playing(freed));
    EXPECT_EQ(SoundSourceOf("Effect5.wav"), 0u);
    EXPECT_EQ(SourceOwner(freed), "Effect12.wav");
    EXPECT_FLOAT_EQ(Gain(freed), GetChannelVolume("Effect"));
    EXPECT_EQ(std::string(LastLoadedFile), "Effect12.wav");
    EXPECT_EQ(DiagStep, 55);
}

TEST_F(SoundLoopback, SoundSetPicksByRandInNameOrder) {
    // Added out of name order: the pick follows the names, not the adding.
    for (const char* name : {"Scream_Girl_3.wav", "Scream_Girl_1.wav", "Scream_Girl_2.wav"}) {
        WriteWave(name);
        AddToSoundSet("Scream", name, 22);
    }
    const std::string byName[] = {"Scream_Girl_1.wav", "Scream_Girl_2.wav", "Scream_Girl_3.wav"};
    int picked[3] = {0, 0, 0};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // Seeding twice lets the test see the draw first and then rewind, so PlayFromSoundSet
        // draws the same number. A remainder of 1 must play Scream_Girl_2.wav.
        std::srand(seed);
        int expected = std::rand() % 3;
        std::srand(seed);
        PlayFromSoundSet("Scream", 22);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(SoundPlaying(byName[i]), i == expected) << "seed " << seed << " file " << byName[i];
            // Nothing ends by itself here, so each sound is stopped or it would still count as
            // playing for the next seed.
            StopSound(byName[i]);
        }
        picked[expected] += 1;
    }
    // Makes sure the sixty seeds reached all three files, so the loop did not just test one pick.
    for (int count : picked) EXPECT_GT(count, 0);

    // A missing event or owner plays nothing and leaves the random sequence
    // where it was.
    std::srand(99);
    int first = std::rand();
    std::srand(99);
    PlayFromSoundSet("Die", 22);
    EXPECT_EQ(std::rand(), first);
    std::srand(99);
    PlayFromSoundSet("Scream", 23);
    EXPECT_EQ(std::rand(), first);
}

TEST_F(SoundLoopback, FadesStepOverOneHundredTwentyUpkeeps) {
    WriteWave("Rising.wav");
    WriteWave("Falling.wav");
    LoadSound("Rising.wav", "Music");
    LoadSound("Falling.wav", "Music");
    // A volume other than 1 is needed to tell the bare fraction of the first step from the scaled
    // steps after it.
    SetChannelVolume("Music", 0.5f);
    PlayMusic("Falling.wav");
    unsigned falling = SoundSourceOf("Falling.wav");
    ASSERT_TRUE(Playing(falling));

    // Two seconds at sixty upkeeps a second make the 120 steps.
    StartFade("Rising.wav", FadeDirection::In, 2.0);
    StartFade("Falling.wav", FadeDirection::Out, 2.0);
    EXPECT_EQ(SoundSourceOf("Rising.wav"), 0u) << "a fade in starts on the next upkeep";

    for (int k = 1; k <= 120; ++k) {
        SoundUpkeep();
        unsigned rising = SoundSourceOf("Rising.wav");
        ASSERT_TRUE(Playing(rising)) << k;
        // The first step sets the bare fraction, later ones scale the volume.
        float expectedIn = k == 1 ? 1.0f / 120.0f : 0.5f * float(k) / 120.0f;
        EXPECT_NEAR(Gain(rising), expectedIn, 1e-6) << k;
        // At k = 60 both voices stand at 0.25. At k = 120 the falling one has gain 0 but its
        // source still plays, since it is stopped one upkeep later.
        EXPECT_NEAR(Gain(falling), 0.5f * (1.0f - float(k) / 120.0f), 1e-6) << k;
        EXPECT_TRUE(Playing(falling)) << k;
    }
    EXPECT_EQ(FindFade("Rising.wav")->progress, 1.0);
    EXPECT_FALSE(FindFade("Rising.wav")->done);
    EXPECT_FALSE(FindFade("Falling.wav")->done);

    SoundUpkeep();  // the tick after progress reached 1
    EXPECT_FALSE(Playing(falling));
    EXPECT_TRUE(FindFade("Falling.wav")->done);
    EXPECT_TRUE(FindFade("Rising.wav")->done);
    EXPECT_TRUE(SoundPlaying("Rising.wav"));
    EXPECT_FLOAT_EQ(Gain(SoundSourceOf("Rising.wav")), 0.5f);

    // A fade already running the requested way is left alone.
    StartFade("Falling.wav", FadeDirection::In, 2.0);
    SoundUpkeep();
    SoundUpkeep();
    StartFade("Falling.wav", FadeDirection::In, 5.0);
    // Had the second request restarted the fade, the duration would be 5 and the step count would
    // have begun again.
    EXPECT_EQ(FindFade("Falling.wav")->duration, 2.0);
    EXPECT_EQ(FindFade("Falling.wav")->steps, 2);
}

TEST_F(SoundLoopback, ChannelVolumeBeforeAnyVoiceMakesNone) {
    WriteTracks();
    SetChannelVolume("Music", 0.3f);
    SetChannelVolume("Effect", 0.6f);
    EXPECT_TRUE(MusicSources().empty());
    EXPECT_TRUE(EffectSources().empty());
    // Asks OpenAL directly, so a source made but not listed in either pool would show up as well.
    for (ALuint name = 1; name < 64; ++name) EXPECT_FALSE(alIsSource(name)) << name;

    // The voices made later start at the stored volumes.
    SetMusic(1);
    // A pool is made whole at first use: four voices for music here, twelve for effects below.
    ASSERT_EQ(MusicSources().size(), 4u);
    for (unsigned s : MusicSources()) EXPECT_FLOAT_EQ(Gain(s), 0.3f);
    PlayEffect("AudioTest.wav");
    ASSERT_EQ(EffectSources().size(), 12u);
    EXPECT_FLOAT_EQ(Gain(SoundSourceOf("AudioTest.wav")), 0.6f);

    // And the volume of an existing pool moves every voice at once.
    SetChannelVolume("Music", 0.0f);
    for (unsigned s : MusicSources()) EXPECT_FLOAT_EQ(Gain(s), 0.0f);
    EXPECT_FLOAT_EQ(Gain(SoundSourceOf("AudioTest.wav")), 0.6f);
}

TEST_F(SoundLoopback, GameStartPlaysTheCalmTrackAtThreeQuarters) {
    WriteTracks();
    StartGameSound();
    EXPECT_EQ(MusicState, 1);
    EXPECT_FLOAT_EQ(GetChannelVolume("Music"), 0.75f);
    EXPECT_FLOAT_EQ(GetChannelVolume("Effect"), 0.75f);
    EXPECT_TRUE(SoundIsLoaded("AudioTest.wav"));
    for (const char* track : {"Lose.wav", "Music1.wav", "Terror1.wav", "Terror2.wav", "Terror3.wav"})
        EXPECT_TRUE(SoundIsLoaded(track)) << track;

    unsigned voice = SoundSourceOf("Music1.wav");
    ASSERT_TRUE(Playing(voice));
    EXPECT_NE(std::find(MusicSources().begin(), MusicSources().end(), voice), MusicSources().end());
    EXPECT_FLOAT_EQ(Gain(voice), 0.75f);
    ALint looping = 0;
    alGetSourcei(voice, AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE);
    EXPECT_EQ(PlayingMusicVoices(), 1);

    // It is really heard, and the channel volume is what sets its level.
    double loud = MixedLoudness(4410);
    // Silence would measure 0. A sine peaking at 12000 of 32768 with gain 0.75 has a root mean
    // square near 0.19 before the mixer spreads it over the channels, far above this limit.
    EXPECT_GT(loud, 0.01);
    // Half of 0.75, so the loudness should halve. A tenth of a second holds 44 whole cycles of the
    // 440 Hz tone, so where the measurement starts hardly matters.
    SetChannelVolume("Music", 0.375f);
    MixedLoudness(2048);  // let the mixer's gain ramp settle
    double half = MixedLoudness(4410);
    EXPECT_NEAR(half / loud, 0.5, 0.05);
}

TEST_F(SoundLoopback, LosingSilencesTheMusicAndRestartBringsTheCalmTrack) {
    WriteTracks();
    StartGameSound();
    Energy = 50.0;
    MusicStep();  // cross-fade to Terror1; its fade in begins on the next upkeep
    ASSERT_EQ(MusicState, 2);
    PlayLoseMusic();
    // More than the 121 upkeeps a two-second fade needs: 120 steps and one more to stop the voice.
    for (int i = 0; i < 130; ++i) SoundUpkeep();
    EXPECT_EQ(PlayingMusicVoices(), 0) << "no track may sound after the game is lost";
    unsigned jingle = SoundSourceOf("Lose.wav");
    ASSERT_TRUE(Playing(jingle));
    // The jingle uses an effect voice, so it is not counted among the music voices above.
    EXPECT_NE(std::find(EffectSources().begin(), EffectSources().end(), jingle), EffectSources().end());
    EXPECT_EQ(MusicState, 2);

    // A new game: through the lose state back to the calm track.
    BusyTimer = 120.0;
    RestartMusic();
    EXPECT_EQ(MusicState, 1);
    EXPECT_EQ(BusyTimer, 300.0);
    ASSERT_NE(FindFade("Lose.wav"), nullptr);
    EXPECT_EQ(FindFade("Lose.wav")->direction, FadeDirection::Out);
    EXPECT_EQ(FindFade("Music1.wav")->direction, FadeDirection::In);
    SoundUpkeep();
    EXPECT_TRUE(SoundPlaying("Music1.wav"));
    // The first of 120 steps down: 0.75 * 119 / 120 = 0.74375.
    EXPECT_FLOAT_EQ(Gain(jingle), 0.75f * (1.0f - 1.0f / 120.0f));
    for (int i = 0; i < 120; ++i) SoundUpkeep();
    EXPECT_FALSE(Playing(jingle));
    EXPECT_FLOAT_EQ(Gain(SoundSourceOf("Music1.wav")), 0.75f);
    EXPECT_EQ(PlayingMusicVoices(), 1);

    // A second new game in the same run fades the calm track in again,
    // even in the middle of the previous restart's fade.
    for (int attempt = 0; attempt < 2; ++attempt) {
        RestartMusic();
        // The restart silences every music voice at once; the calm track sounds again only from
        // the next upkeep.
        EXPECT_EQ(PlayingMusicVoices(), 0);
        // Thirty upkeeps are a quarter of the fade, so the second restart arrives while the first
        // is still fading in.
        for (int i = 0; i < 30; ++i) SoundUpkeep();
        EXPECT_TRUE(SoundPlaying("Music1.wav")) << attempt;
        EXPECT_EQ(PlayingMusicVoices(), 1) << attempt;
    }
}

TEST_F(SoundLoopback, CrossFadesKeepAtMostTwoTracks) {
    WriteTracks();
    StartGameSound();
    // Calm -> Terror2 -> Terror3 -> Terror1 -> calm, each as soon as allowed.
    const struct {
        // Each row sets the two inputs and the state MusicStep must choose from them: at energy
        // 1000, awareness 150 gives 3 and 500 gives 4, while energy 50 with awareness 0 gives 2.
        double energy, awareness;
        int state;
    } path[] = {{1000, 150, 3}, {1000, 500, 4}, {50, 0, 2}, {1000, 0, 1}};
    for (const auto& step : path) {
        Energy = step.energy;
        Awareness = step.awareness;
        MusicStep();
        ASSERT_EQ(MusicState, step.state);
        // MusicStep runs on every tick, as the inputs stay the same, so this also shows that it
        // does not start the change over. By the end only the new track is left.
        for (int tick = 0; tick < 300; ++tick) {
            SoundUpkeep();
            MusicStep();
            EXPECT_LE(PlayingMusicVoices(), 2);
        }
        EXPECT_EQ(PlayingMusicVoices(), 1);
        EXPECT_TRUE(SoundPlaying(MusicTrack(step.state))) << step.state;
        EXPECT_FLOAT_EQ(Gain(SoundSourceOf(MusicTrack(step.state))), 0.75f);
    }
}

TEST_F(SoundLoopback, BrokenAndOddFilesLoadSafely) {
    std::ofstream(assets / "Text.wav") << "not a sound at all, but long enough to have a header......";
    // The loader reports problems on standard output, so the text is captured to be checked.
    testing::internal::CaptureStdout();
    LoadSound("Text.wav", "Effect");
    PlayEffect("Text.wav");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(SoundIsLoaded("Text.wav"));
    EXPECT_NE(out.find("this is not a valid WAVE file"), std::string::npos);

    // One stray byte after the 16-bit samples: the sound loads without it.
    WriteWave("Odd.wav", 0.1, 1);
    testing::internal::CaptureStdout();
    PlayEffect("Odd.wav");
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("There was an Error"), std::string::npos) << out;
    ALint size = 0;
    alGetBufferi(SoundBufferOf("Odd.wav"), AL_SIZE, &size);
    // The header declares 4411 bytes, but the buffer holds 4410, a whole number of 2-byte samples.
    EXPECT_EQ(size, 2 * 2205);
    EXPECT_TRUE(SoundPlaying("Odd.wav"));

    testing::internal::CaptureStdout();
    PlayEffect("Nowhere.wav");
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "The Audio File nullcould not be found");
    EXPECT_FALSE(SoundIsLoaded("Nowhere.wav"));
}

TEST_F(SoundLoopback, FreeingAnOwnerReleasesItsSounds) {
    WriteWave("Die_Man_1.wav");
    WriteWave("Die_Man_2.wav");
    AddToSoundSet("Die", "Die_Man_1.wav", 5);
    AddToSoundSet("Die", "Die_Man_2.wav", 5);
    AddToSoundSet("Die", "Die_Man_1.wav", 6);  // another type shares a file
    LoadSoundSets();
    ASSERT_TRUE(SoundIsLoaded("Die_Man_1.wav"));
    // Buffer and voice are noted before the owner is freed, because the lookups by name no longer
    // lead to them afterwards.
    unsigned buffer = SoundBufferOf("Die_Man_1.wav");
    PlayEffect("Die_Man_1.wav");
    unsigned voice = SoundSourceOf("Die_Man_1.wav");
    ASSERT_TRUE(Playing(voice));

    FreeSoundSet(5);
    EXPECT_EQ(SoundSetFiles("Die", 5), nullptr);
    EXPECT_FALSE(SoundIsLoaded("Die_Man_1.wav"));
    EXPECT_FALSE(SoundIsLoaded("Die_Man_2.wav"));
    EXPECT_FALSE(Playing(voice));
    // OpenAL refuses to delete a buffer still attached to a source, so this passes only if the
    // playing voice let go of it first.
    EXPECT_FALSE(alIsBuffer(buffer)) << "the buffer was not deleted";

    // The other owner still plays the shared file: it is read again.
    testing::internal::CaptureStdout();
    PlayFromSoundSet("Die", 6);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("There was an Error"), std::string::npos) << out;
    EXPECT_TRUE(SoundPlaying("Die_Man_1.wav"));
}

TEST(SoundDevice, MissingDeviceIsOneLineAndSilence) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(OpenNamedSoundDevice("Wraithly's missing sound card"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "failed to open sound device\n");
    // Every file is there, so the silence has nothing missing to tell.
    const fs::path assets = fs::temp_directory_path() / ("wraithly_nodevice_" + std::to_string(::getpid()));
    fs::create_directories(assets);
    for (const char* name : {"AudioTest.wav", "Lose.wav", "Music1.wav", "Terror1.wav", "Terror2.wav", "Terror3.wav"})
        std::ofstream(assets / name) << "RIFF";
    OverrideAssetDirectory(assets.string() + "/");
    testing::internal::CaptureStdout();
    MusicState = 0;
    StartGameSound();
    PlayEffect("AudioTest.wav");
    for (int i = 0; i < 10; ++i) SoundUpkeep();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(SoundIsLoaded("AudioTest.wav"));
    // Without a loopback device rendering reports failure; with zero frames the null buffer has
    // nothing to receive.
    EXPECT_FALSE(RenderLoopbackSound(nullptr, 0));
    // No fixture cleans up here, so the sound state, music state and asset folder are put back by
    // hand for tests that follow.
    ResetSound();
    MusicState = 0;
    OverrideAssetDirectory("");
    fs::remove_all(assets);
}
