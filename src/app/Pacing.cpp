/*
 * Allows a tick once the time since Epoch reaches PacedTicks / 60 seconds; TickDue reads that
 * count but never raises it.
 */
#include "app/Pacing.h"

#include "app/LoopState.h"

namespace {
PacingClock Clock;
bool EpochTaken = false;
uint64_t Epoch = 0;
uint64_t Frequency = 1;
}  // namespace

void SetPacingClock(PacingClock clock) {
    Clock = clock;
    ResetPacing();
}

void ResetPacing() {
    EpochTaken = false;
    PacedTicks = 0;
}

bool TickDue() {
    if (!Clock.counter || !Clock.frequency) return true;
    if (!EpochTaken) {
        Frequency = Clock.frequency();
        if (Frequency == 0) Frequency = 1;
        Epoch = Clock.counter();
        PacedTicks = 0;
        EpochTaken = true;
    }
    uint64_t now = Clock.counter();
    double elapsed = double(now - Epoch) / double(Frequency);
    if (PacedTicks / 60.0 > elapsed) return false;
    // With 60 ticks counted, the schedule restarts once more than 1.25 seconds have passed, since
    // (60 + 15) / 60 = 1.25.
    if (elapsed > (PacedTicks + 15) / 60.0) {
        Epoch = now;
        PacedTicks = 0;
    }
    return true;
}
