/*
 * Checks how many simulation sub-steps a tick runs at each game speed, and which clocks a tick
 * moves on in each screen mode. The state is global and shared between the tests, so they set the
 * mode and speed they need first and compare counters by their difference, not their value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/LoopState.h"
#include "app/Tick.h"
#include "save/Autosave.h"

namespace {
// Sub-steps run in each of `ticks` successive ticks at one speed.
std::vector<int> SubStepsPerTick(int speed, int ticks) {
    GameSpeed = speed;
    // Slow speeds count down between sub-steps; a countdown left from an earlier speed would shift
    // the expected pattern.
    SlowMotionCountdown = 0;
    std::vector<int> counts;
    for (int i = 0; i < ticks; ++i) counts.push_back(SubStepsThisTick());
    return counts;
}
}  // namespace

TEST(Tick, SubStepsForEverySpeed) {
    // At -3 the first sub-step comes after three idle ticks, then on every third tick: positions 4
    // and 7. At -2 it comes after two, then on every second. At -1 only the first tick is idle.
    EXPECT_EQ(SubStepsPerTick(-3, 7), (std::vector<int>{0, 0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(SubStepsPerTick(-2, 6), (std::vector<int>{0, 0, 1, 0, 1, 0}));
    EXPECT_EQ(SubStepsPerTick(-1, 4), (std::vector<int>{0, 1, 1, 1}));
    EXPECT_EQ(SubStepsPerTick(0, 3), (std::vector<int>{1, 1, 1}));
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(SubStepsPerTick(n, 2), (std::vector<int>{n, n})) << n;
    GameSpeed = 0;
}

TEST(Tick, SimulationAdvancesOnlyInPlay) {
    struct Case {
        int mode;
        bool paused;
        bool lost;
        int simClockAdvance;
        int screenTicksAdvance;
        int inGameAdvance;
        int autosaveAdvance;  // building counts as play; a paused or lost game does not
    };
    // Tile mode stops the simulation clock but not the in-game or autosave counters; pausing or
    // losing also stops the autosave counter.
    const Case cases[] = {
        {ModeGhost, false, false, 1, 1, 1, 1},
        {ModeTile, false, false, 0, 1, 1, 1},
        {ModeGhost, true, false, 0, 1, 1, 0},
        {ModeGhost, false, true, 0, 1, 1, 0},
        {ModeMainMenu, false, false, 0, 1, 0, 0},
        {ModeIntroVideo, false, false, 0, 0, 0, 0},
        {ModeCredits, false, false, 0, 0, 0, 0},
        {ModeHelp, false, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ScreenMode = c.mode;
        Paused = c.paused;
        GameLost = c.lost;
        GameSpeed = 0;
        // Earlier cases have already moved these counters, so their values are noted just before
        // the tick.
        int sim = SimClock, screen = ScreenTicks, inGame = InGameTicks, autosave = TicksSinceAutosave;
        RunTick(1);
        EXPECT_EQ(SimClock - sim, c.simClockAdvance) << c.mode;
        EXPECT_EQ(ScreenTicks - screen, c.screenTicksAdvance) << c.mode;
        EXPECT_EQ(InGameTicks - inGame, c.inGameAdvance) << c.mode;
        EXPECT_EQ(TicksSinceAutosave - autosave, c.autosaveAdvance) << c.mode;
    }
    ScreenMode = ModeIntroVideo;
    Paused = GameLost = false;
}

TEST(Tick, EightTimesSpeedRunsEightSubStepsATick) {
    ScreenMode = ModeGhost;
    GameSpeed = 8;
    int sim = SimClock;
    RunTick(7);
    EXPECT_EQ(SimClock - sim, 8);
    GameSpeed = 0;
    ScreenMode = ModeIntroVideo;
}
