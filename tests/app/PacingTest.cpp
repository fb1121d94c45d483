#include <gtest/gtest.h>

#include <cstdint>

#include "app/LoopState.h"
#include "app/Pacing.h"

namespace {
uint64_t FakeNow = 0;
uint64_t Now() { return FakeNow; }
uint64_t Frequency() { return 1000000; }  // microseconds

// Runs the loop as the game does for `passes` passes, each `passMicros`
// long, and answers how many ticks ran.
int TicksOver(int passes, uint64_t passMicros) {
    int ticks = 0;
    for (int i = 0; i < passes; ++i) {
        if (TickDue()) {
            ++ticks;
            PacedTicks += 1;
        }
        FakeNow += passMicros;
    }
    return ticks;
}

class Pacing : public ::testing::Test {
protected:
    void SetUp() override {
        FakeNow = 5000000;
        SetPacingClock({Now, Frequency});
    }
};
}  // namespace

TEST_F(Pacing, A30HertzMachineTicksEveryPass) {
    // One second of 30 passes: every pass may tick (never two a pass).
    EXPECT_EQ(TicksOver(30, 33333), 30);
    // Ten seconds later it still runs one tick a pass: the lag beyond a
    // quarter of a second is dropped, not caught up.
    EXPECT_EQ(TicksOver(300, 33333), 300);
}

TEST_F(Pacing, A120HertzMachineTicksEveryOtherPass) {
    int ticks = TicksOver(1200, 8333);  // ten seconds
    EXPECT_NEAR(ticks, 600, 2);
}

TEST_F(Pacing, RebasesAfterMoreThanFifteenTicksOfLag) {
    EXPECT_TRUE(TickDue());
    PacedTicks += 1;
    // 16 ticks' worth of time passes with no tick run: the schedule is
    // re-based, so PacedTicks starts again at 0.
    FakeNow += 17 * 1000000 / 60;
    EXPECT_TRUE(TickDue());
    EXPECT_EQ(PacedTicks, 0);
    PacedTicks += 1;
    // Right after the re-base we are one tick ahead: no tick.
    EXPECT_FALSE(TickDue());
}

TEST_F(Pacing, DoesNotRebaseWithinFifteenTicksOfLag) {
    EXPECT_TRUE(TickDue());
    PacedTicks += 1;
    FakeNow += 10 * 1000000 / 60;
    EXPECT_TRUE(TickDue());
    EXPECT_EQ(PacedTicks, 1);
}
