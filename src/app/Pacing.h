#pragma once
// The 60 Hz pacing rule of the main loop.
#include <cstdint>

// Where the pacing reads the time. The game installs the platform's
// high-resolution counter; tests install a counter of their own.
struct PacingClock {
    uint64_t (*counter)() = nullptr;
    uint64_t (*frequency)() = nullptr;
};

void SetPacingClock(PacingClock clock);

// Forgets the epoch, so the next TickDue starts a new schedule.
void ResetPacing();

// True when the loop may run a tick in this pass: never more than one a
// pass, no more than 60 a second on average, and a lag of more than
// 15 ticks is dropped rather than caught up.
bool TickDue();
