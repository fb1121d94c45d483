#pragma once
// A small deterministic synthesiser for the game's sounds: oscillators,
// envelopes, filters, noise, a formant voice and a plain reverb. Every
// random choice comes from a seeded generator, so the same name always
// gives the same sound.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sound {

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;

using Signal = std::vector<float>;

inline size_t Samples(double seconds) { return size_t(std::lround(std::max(0.0, seconds) * Rate)); }
inline double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// FNV-1a: turns a file name into a seed.
uint64_t HashName(const std::string& text);

// xorshift64*: small, fast and the same everywhere.
struct Rng {
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed ? seed : 0x9e3779b97f4a7c15ull) {}
    uint64_t Next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ull;
    }
    double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    float Noise() { return float(Uniform() * 2.0 - 1.0); }  // white, [-1, 1)
    int Pick(int n) { return int(Next() % uint64_t(n)); }
};

// Phase-accumulating oscillator; the frequency may change every sample.
struct Osc {
    double phase = 0.0;  // 0..1
    double Advance(double hz) {
        double dt = hz / Rate;
        phase += dt;
        phase -= std::floor(phase);
        return dt;
    }
    float Sine(double hz) {
        float v = float(std::sin(TwoPi * phase));
        Advance(hz);
        return v;
    }
    // Band-limited saw and pulse (polyBLEP corrections at the jumps).
    float Saw(double hz);
    float Pulse(double hz, double width);
    float Triangle(double hz) {
        float v = float(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        Advance(hz);
        return v;
    }
};

// The RBJ biquad: low-pass, high-pass, band-pass (0 dB peak), peaking.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void LowPass(double hz, double q);
    void HighPass(double hz, double q);
    void BandPass(double hz, double q);
    void Peak(double hz, double q, double gainDb);
    float Run(float x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return float(y);
    }
};

struct OnePole {
    double a = 0.0, y = 0.0;
    void LowPass(double hz) { a = std::exp(-TwoPi * hz / Rate); }
    float Run(float x) {
        y = x + a * (y - x);
        return float(y);
    }
};

// Piecewise-linear curve through (time, value) points; flat outside.
struct Curve {
    std::vector<std::pair<double, double>> points;
    Curve(std::initializer_list<std::pair<double, double>> p) : points(p) {}
    double At(double t) const;
};

// Attack-decay-sustain-release amplitude for a note `length` seconds long
// (the release follows the length).
double Adsr(double t, double length, double attack, double decay, double sustain, double release);

// Exponential decay to 1/1000 (-60 dB) after `seconds`.
inline double Decay(double t, double seconds) { return t < 0 ? 0.0 : std::exp(-6.907755 * t / seconds); }

// A vowel as four formants (Hz) for an adult male; voices scale them.
struct Vowel {
    double f[4];
};
Vowel VowelOf(char name);  // 'a', 'e', 'i', 'o', 'u', 'r' (a scream's open "aa")
Vowel Mix(const Vowel& a, const Vowel& b, double t);

// Parallel band-pass resonators shaping a source into a vowel.
struct FormantBank {
    Biquad band[4];
    double gain[4] = {1.0, 0.7, 0.35, 0.2};
    int countdown = 0;
    float Run(float source, const Vowel& vowel, double scale, double sharpness);
};

// Schroeder reverb: four combs and two all-passes, mono, linear.
struct Reverb {
    std::vector<float> comb[4];
    size_t combPos[4] = {0, 0, 0, 0};
    float combStore[4] = {0, 0, 0, 0};
    std::vector<float> pass[2];
    size_t passPos[2] = {0, 0};
    float feedback, damp;
    // `spread` lengthens every delay by that many samples: two reverbs a
    // little apart give the left and right of a stereo room.
    Reverb(double roomSize, double damping, int spread = 0);
    float Run(float x);
};

// Adds `wet` of a reverberated copy; the signal grows by `tailSeconds`.
void AddReverb(Signal& s, double roomSize, double damping, double wet, double tailSeconds);

// Mixes `src` into `dst` from sample `at`, growing `dst` as needed.
void MixInto(Signal& dst, const Signal& src, size_t at, float gain = 1.0f);

// Scales to the given peak; silence stays silence.
void Normalise(Signal& s, float peak);
void FadeEdges(Signal& s, double inSeconds, double outSeconds);
void SoftClip(Signal& s, float drive);
// Removes a DC offset with a gentle high-pass.
void RemoveDc(Signal& s);

// Two channels of the same length.
struct StereoSignal {
    Signal left, right;
};

// Loudness as we level by: the RMS of the loudest 400 ms (of both channels
// together), in dB below full scale; a sound shorter than that is taken whole.
double LoudestWindowDb(const Signal& left, const Signal* right = nullptr);

// Brings a sound to `loudnessDb` and then holds every peak at or below
// `ceilingDb` with a look-ahead limiter (a 2 ms gain dip that never lets a
// sample through above the ceiling), so leveling never clips.
void Level(Signal& s, double loudnessDb, double ceilingDb);
void Level(StereoSignal& s, double loudnessDb, double ceilingDb);

// 16-bit PCM with the plain 44-byte header, mono or interleaved stereo.
void WriteWave(const std::filesystem::path& path, const Signal& s, int rate = Rate);
void WriteWave(const std::filesystem::path& path, const StereoSignal& s, int rate = Rate);

}  // namespace sound
