/*
 * Times the passes of the main loop and turns them into a text report. PassClock::Start opens a
 * pass, Lap files the time since the previous lap under a phase, and EndPass records the whole,
 * offers it to the list of longest passes and then clears the notes of that pass. Meanwhile other
 * code adds events and texture loads to those notes. Passes counts finished passes, so the running
 * one is Passes + 1. The state is plain globals without a lock.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
int Enabled = -1;  // not read yet
// Every sample is kept until ResetFrameStats, because a percentile needs them all; the lists grow
// as long as the stats are on.
std::vector<double> Samples[PhaseCount];
uint64_t Passes = 0;
uint64_t TotalDrawCalls = 0;
uint64_t TotalUploadedBytes = 0;

std::vector<LongPass> Longest;  // longest first
// From here to FramePhases: notes on the running pass, which EndFramePass clears.
int FrameTextures = 0;
std::string FrameFirstTexture;
double FramePhases[PassPhaseCount] = {};
uint64_t MenuPass = 0;          // the pass that first drew the menu
double LongestAfterMenu = 0.0;  // of the passes after that one

// Indexed by phase number, so the order must follow the phase constants.
const char* const PhaseNames[PhaseCount] = {"events", "tick",       "PrepareFrame", "RenderFrame",
                                            "swap",   "whole pass", "pass w/ tick"};
}  // namespace

// The environment is read at the first call only, and just the exact value "1" switches the stats
// on.
bool FrameStatsEnabled() {
    if (Enabled < 0) {
        const char* value = std::getenv("WRAITHLY_FRAME_STATS");
        Enabled = (value != nullptr && std::strcmp(value, "1") == 0) ? 1 : 0;
    }
    return Enabled == 1;
}

// Called before the first FrameStatsEnabled, this also keeps the environment from being read at
// all.
void SetFrameStatsEnabled(bool on) { Enabled = on ? 1 : 0; }

void RecordPhase(int phase, double milliseconds) {
    if (phase < 0 || phase >= PhaseCount) return;
    Samples[phase].push_back(milliseconds);
    // Only the parts of a pass are summed here; the whole-pass phases would count the same time
    // twice. A phase lapped twice in one pass adds up.
    if (phase < PassPhaseCount) FramePhases[phase] += milliseconds;
}

void NoteTextureLoaded(const std::string& path) {
    // Noted before the check, so the event bit is set even with the stats off, while the count and
    // the name are not.
    NoteFrameEvent(FrameEventTextureLoad);
    if (!FrameStatsEnabled()) return;
    if (FrameTextures++ == 0) {
        // Either slash ends a directory, so "a/b\c.png" is kept as "c.png".
        const size_t slash = path.find_last_of("/\\");
        FrameFirstTexture = slash == std::string::npos ? path : path.substr(slash + 1);
    }
}

void NoteMenuShown() {
    // The first call wins, and 0 means not shown yet. With 41 passes finished, the menu's pass is
    // 42.
    if (MenuPass == 0) MenuPass = Passes + 1;
}

uint64_t MenuFirstPass() { return MenuPass; }

// Must run before EndFramePass, which clears the notes copied here and moves Passes on.
void NotePassLength(double milliseconds) {
    // Strictly greater, so the pass that first drew the menu is itself left out.
    const bool afterMenu = MenuPass != 0 && Passes + 1 > MenuPass;
    if (afterMenu) LongestAfterMenu = std::max(LongestAfterMenu, milliseconds);
    // Once the list is full, a pass has to beat the shortest one kept; an equal one is turned
    // away.
    if (Longest.size() == LongPassesKept && !(milliseconds > Longest.back().milliseconds)) return;
    LongPass pass{Passes + 1, milliseconds, FrameEvents, FrameTextures, FrameFirstTexture};
    std::copy(std::begin(FramePhases), std::end(FramePhases), pass.phases);
    pass.afterMenu = afterMenu;
    // After the passes at least as long, so the earlier of two equal
    // passes is named first.
    auto at = std::upper_bound(Longest.begin(), Longest.end(), milliseconds,
                               [](double ms, const LongPass& p) { return ms > p.milliseconds; });
    // With 30, 20 and 10 in the list, a new 20 goes in just before the 10.
    Longest.insert(at, std::move(pass));
    if (Longest.size() > LongPassesKept) Longest.pop_back();
}

const std::vector<LongPass>& LongestPasses() { return Longest; }

std::string DescribeLongPass(const LongPass& pass) {
    static const struct {
        uint32_t event;
        const char* text;
    } names[] = {
        {FrameEventLoading, "loading"},
        {FrameEventSave, "a save"},
        {FrameEventLoadGame, "a saved game loaded"},
        {FrameEventGuideSlide, "the guide sliding in"},
        {FrameEventLevelUp, "a level-up"},
        {FrameEventUnderGuideDraw, "the game under the guide drawn afresh"},
        {FrameEventProgramBuilt, "a shader program built"},
        {FrameEventWarmUp, "the renderer warmed up"},
        {FrameEventSoundLoaded, "a sound read"},
        {FrameEventNewGame, "a new game begun"},
        {FrameEventSavePictureAhead, "a piece of the save picture drawn ahead"},
    };
    std::string out;
    auto add = [&out](const std::string& part) { out += (out.empty() ? "" : ", ") + part; };
    // Named in the table's order, not in the order they happened. Texture loads follow separately
    // because they carry a count and a file name.
    for (const auto& n : names)
        if (pass.events & n.event) add(n.text);
    if (pass.events & FrameEventTextureLoad) {
        if (pass.textures > 0)
            add(std::to_string(pass.textures) + (pass.textures == 1 ? " picture" : " pictures") + " loaded (first " +
                pass.firstTexture + ")");
        else
            add("pictures loaded");
    }
    return out.empty() ? "nothing noted" : out;
}

void EndFramePass() {
    FrameEvents = 0;
    FrameTextures = 0;
    FrameFirstTexture.clear();
    std::fill(std::begin(FramePhases), std::end(FramePhases), 0.0);
    // From here on the pass counts as finished; its draw calls and bytes move into the totals
    // before their counters go back to zero.
    ++Passes;
    TotalDrawCalls += FrameDrawCalls;
    TotalUploadedBytes += FrameUploadedBytes;
    FrameDrawCalls = 0;
    FrameUploadedBytes = 0;
}

// Clears all that was measured but leaves the stats switched on or off as they were.
void ResetFrameStats() {
    for (auto& s : Samples) s.clear();
    Passes = TotalDrawCalls = TotalUploadedBytes = 0;
    Longest.clear();
    FrameEvents = 0;
    FrameTextures = 0;
    FrameFirstTexture.clear();
    std::fill(std::begin(FramePhases), std::end(FramePhases), 0.0);
    MenuPass = 0;
    LongestAfterMenu = 0.0;
    FrameDrawCalls = FrameUploadedBytes = 0;
}

// Takes its samples by value because it sorts them; the caller's list keeps its order.
double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    // Nearest rank, counted from 1: of 10 samples, p = 50 gives rank 5 and p = 95 gives ceil(9.5)
    // = 10, the largest. The clamp lifts rank 0, from p = 0, to 1.
    size_t rank = size_t(std::ceil(p / 100.0 * double(samples.size())));
    rank = std::clamp<size_t>(rank, 1, samples.size());
    return samples[rank - 1];
}

PhaseSummary SummarisePhase(int phase) {
    PhaseSummary s;
    if (phase < 0 || phase >= PhaseCount) return s;
    const std::vector<double>& v = Samples[phase];
    s.samples = v.size();
    if (v.empty()) return s;
    s.median = Percentile(v, 50.0);
    s.p95 = Percentile(v, 95.0);
    s.max = *std::max_element(v.begin(), v.end());
    return s;
}

namespace {
// " (events 0.1, tick 0.2, prepare 1.5, draw 80.2, swap 6.0 ms; after the
// menu)": where a long pass spent its time, when the loop's clock timed it.
std::string DescribePhases(const LongPass& p) {
    static const char* const names[PassPhaseCount] = {"events", "tick", "prepare", "draw", "swap"};
    std::string out;
    char part[48];
    for (int i = 0; i < PassPhaseCount; ++i) {
        // A phase without time is left out, so a pass whose phases were not timed shows no
        // figures.
        if (!(p.phases[i] > 0.0)) continue;
        std::snprintf(part, sizeof part, "%s%s %.1f", out.empty() ? "" : ", ", names[i], p.phases[i]);
        out += part;
    }
    if (!out.empty()) out += " ms";
    if (p.afterMenu) out += out.empty() ? "after the menu" : "; after the menu";
    return out.empty() ? out : " (" + out + ")";
}
}  // namespace

std::string FrameStatsReport() {
    std::string out;
    char line[200];
    for (int p = 0; p < PhaseCount; ++p) {
        PhaseSummary s = SummarisePhase(p);
        std::snprintf(line, sizeof line, "frame stats: %-12s n=%zu median=%.3f ms p95=%.3f ms max=%.3f ms\n",
                      PhaseNames[p], s.samples, s.median, s.p95, s.max);
        out += line;
    }
    // Dividing by 1 before any pass has finished gives zeros instead of a division by zero.
    double passes = Passes ? double(Passes) : 1.0;
    // Not every pass need prepare a frame: 1000 bytes over 10 passes with 4 prepared are 100 a
    // pass but 250 a prepared frame.
    size_t prepared = Samples[PhasePrepare].size();
    std::snprintf(line, sizeof line,
                  "frame stats: passes=%llu draw calls/pass=%.1f uploaded bytes/pass=%.0f "
                  "uploaded bytes/prepared frame=%.0f\n",
                  static_cast<unsigned long long>(Passes), double(TotalDrawCalls) / passes,
                  double(TotalUploadedBytes) / passes, double(TotalUploadedBytes) / double(prepared ? prepared : 1));
    out += line;
    out += "frame stats: longest passes:\n";
    for (const LongPass& p : Longest) {
        std::snprintf(line, sizeof line, "frame stats:   pass %llu: %.3f ms: ", static_cast<unsigned long long>(p.pass),
                      p.milliseconds);
        // Joined as strings, since the descriptions may be longer than the line buffer.
        out += line + DescribeLongPass(p) + DescribePhases(p) + "\n";
    }
    if (MenuPass != 0) {
        std::snprintf(line, sizeof line,
                      "frame stats: the menu first shown at pass %llu; the longest pass after it: %.3f ms\n",
                      static_cast<unsigned long long>(MenuPass), LongestAfterMenu);
        out += line;
    }
    return out;
}

void PrintFrameStatsIfEnabled() {
    if (!FrameStatsEnabled()) return;
    std::fputs(FrameStatsReport().c_str(), stdout);
    std::fflush(stdout);
}

namespace {
double NowMilliseconds() {
    using namespace std::chrono;
    // A steady clock, so a change of the system time cannot make a lap negative.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void PassClock::Start() {
    // Held for the whole pass, so a switch in the middle takes effect at the next Start.
    on_ = FrameStatsEnabled();
    if (!on_) FrameEvents = 0;  // nobody closes the pass to clear them
    ticked_ = false;
    if (on_) start_ = last_ = NowMilliseconds();
}

void PassClock::Lap(int phase) {
    if (!on_) return;
    const double now = NowMilliseconds();
    if (phase == PhaseTick) ticked_ = true;
    // Measured from the previous lap: laps at 2 and 7 ms record 2 and 5. Time nobody lapped falls
    // to the next phase, and time after the last lap shows only in the whole pass.
    RecordPhase(phase, now - last_);
    last_ = now;
}

void PassClock::EndPass() {
    if (!on_) return;
    const double pass = NowMilliseconds() - start_;
    RecordPhase(PhasePass, pass);
    // Passes with a tick are also sampled apart, so those without one do not pull their median
    // down.
    if (ticked_) RecordPhase(PhaseTickPass, pass);
    NotePassLength(pass);
    EndFramePass();
}
