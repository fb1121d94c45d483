#pragma once
// Frame statistics for measuring the game on a given machine: with the
// environment variable WRAITHLY_FRAME_STATS=1 the main loop times each of
// its phases, the world drawing counts its draw calls and every vertex
// upload is counted in bytes, and at exit one line per phase is printed
// with the median, 95th percentile and maximum in milliseconds.
#include <cstdint>
#include <string>
#include <vector>

enum FramePhase : int {
    PhaseEvents = 0,
    PhaseTick,     // only passes that ran a tick
    PhasePrepare,  // only passes that prepared a frame
    PhaseRender,
    PhaseSwap,
    PhasePass,      // the whole loop pass
    PhaseTickPass,  // the whole pass, only passes that ran a tick
    PhaseCount,
};

// Counted during a pass (the uploads by the upload watch of the drawing
// side); EndFramePass adds them to the run's totals.
inline uint64_t FrameDrawCalls = 0;
inline uint64_t FrameUploadedBytes = 0;

inline void CountDrawCall() { ++FrameDrawCalls; }

// Reads the environment once.
bool FrameStatsEnabled();
// Tests and tools switch it by hand.
void SetFrameStatsEnabled(bool on);

void RecordPhase(int phase, double milliseconds);
// The pass is over: its counters join the totals and start again at zero.
void EndFramePass();
void ResetFrameStats();

struct PhaseSummary {
    size_t samples = 0;
    double median = 0.0;
    double p95 = 0.0;
    double max = 0.0;
};
PhaseSummary SummarisePhase(int phase);
// Nearest-rank percentile (0 < p <= 100) of unsorted samples; 0 for none.
double Percentile(std::vector<double> samples, double p);

// The report printed at exit.
std::string FrameStatsReport();
void PrintFrameStatsIfEnabled();

// Times the phases of one loop pass; does nothing while the statistics
// are off.
class PassClock {
public:
    void Start();
    // The time since the last lap (or the start) goes to the phase.
    void Lap(int phase);
    // Records the whole pass and closes it.
    void EndPass();

private:
    bool on_ = false;
    bool ticked_ = false;
    double start_ = 0.0;
    double last_ = 0.0;
};
