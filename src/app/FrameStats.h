#pragma once
// Frame statistics for measuring the game on a given machine: with the
// environment variable WRAITHLY_FRAME_STATS=1 the main loop times each of
// its phases, the world drawing counts its draw calls and every vertex
// upload is counted in bytes, and at exit one line per phase is printed
// with the median, 95th percentile and maximum in milliseconds, followed
// by the ten longest passes with what each of them did.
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

// What a pass did besides its usual work, so that a long pass names its
// cause in the report. Noted wherever it happens, whether or not the
// statistics are on (a bit set costs nothing); each pass starts afresh.
enum FrameEvent : uint32_t {
    FrameEventLoading = 1u << 0,         // the loading screen stepped the loader
    FrameEventTextureLoad = 1u << 1,     // a picture was read and uploaded: its first use
    FrameEventSave = 1u << 2,            // the game was saved (with its picture)
    FrameEventLoadGame = 1u << 3,        // a saved game was read and applied
    FrameEventGuideSlide = 1u << 4,      // the guide began to slide in
    FrameEventLevelUp = 1u << 5,         // the house reached a new reputation level
    FrameEventUnderGuideDraw = 1u << 6,  // the game held under the guide was drawn afresh
    FrameEventProgramBuilt = 1u << 7,    // a shader program was compiled and linked: its first use
    FrameEventWarmUp = 1u << 8,          // the loading screen drew its warm-up quads
    FrameEventSoundLoaded = 1u << 9,     // a sound was read and decoded: its first play
    FrameEventNewGame = 1u << 10,        // a new game was begun: its first frame is prepared afresh
    FrameEventSavePictureAhead = 1u << 11,  // a piece of the next save's picture was drawn ahead
};
inline uint32_t FrameEvents = 0;
inline void NoteFrameEvent(uint32_t event) { FrameEvents |= event; }
// A picture loaded this pass: counted, and the first one's file is named.
void NoteTextureLoaded(const std::string& path);

// The phases a pass is made of (the whole pass is their sum).
constexpr int PassPhaseCount = PhaseSwap + 1;

// One of the longest passes of the run and what it did.
struct LongPass {
    uint64_t pass = 0;  // the pass's number, from 1
    double milliseconds = 0.0;
    uint32_t events = 0;
    int textures = 0;
    std::string firstTexture;            // the file name only
    double phases[PassPhaseCount] = {};  // where the time went
    bool afterMenu = false;              // the main menu had been shown before it
};
constexpr size_t LongPassesKept = 10;
// The pass is over and took this long: it joins the longest ones if it
// is one of them. Call before EndFramePass.
void NotePassLength(double milliseconds);
// Longest first.
const std::vector<LongPass>& LongestPasses();
// "a save, 3 pictures loaded (first BobBody.png)"; "nothing noted".
std::string DescribeLongPass(const LongPass& pass);

// The main menu is drawn: the first time, the passes from then on are the
// ones a player waits through, and the report gives their longest apart.
void NoteMenuShown();
// The number of the pass that first showed the menu; 0 before it.
uint64_t MenuFirstPass();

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
