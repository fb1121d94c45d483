/*
 * Turns oscillators, filters and envelopes into finished sample buffers, then levels them and
 * writes them out as WAV files. Oscillators, filters and the reverb keep their state between calls
 * and take one sample at a time, so each voice or channel needs its own instance, run in time
 * order. The buffer functions work in place on whole signals. Leveling repeats a loop of
 * measuring, scaling and limiting over all channels with one shared gain. The writer only clamps
 * and rounds, so loudness has to be settled before it.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace sound {

uint64_t HashName(const std::string& text) {
    // The byte is read as unsigned so that characters above 127 hash alike whether plain char is
    // signed or not; the multiplication wraps modulo 2^64.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

namespace {
// Correction for a jump of height 2 at the phase wrap, where t is the phase and dt the phase step
// per sample. It runs from -1 up to 0 in the step after the wrap and from 0 up to 1 in the step
// before it, and is 0 elsewhere.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

float Osc::Saw(double hz) {
    // Capping the step at half a cycle keeps the correction zones before and after the wrap from
    // overlapping.
    double dt = std::min(hz / Rate, 0.5);
    // At phase 0 the raw saw is -1 and the correction -1, giving 0: the fall from 1 to -1 passes
    // through the middle.
    double v = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    Advance(hz);
    return float(v);
}

float Osc::Pulse(double hz, double width) {
    double dt = std::min(hz / Rate, 0.5);
    double v = phase < width ? 1.0 : -1.0;
    // The rising edge sits at phase 0 and the falling edge at `width`. The second correction
    // therefore uses the phase measured from `width`, wrapped back into 0..1, and has the opposite
    // sign.
    v += PolyBlep(phase, dt);
    double shifted = phase - width;
    shifted -= std::floor(shifted);
    v -= PolyBlep(shifted, dt);
    Advance(hz);
    return float(v);
}

namespace {
struct Coefficients {
    double w, cosw, alpha;
};
Coefficients Prepare(double hz, double q) {
    // The upper limit, 19845 Hz, stays below half the sample rate, where sin(w) would reach 0 and
    // the filter would degenerate. q must be above 0, as it divides.
    hz = std::clamp(hz, 10.0, Rate * 0.45);
    double w = TwoPi * hz / Rate;
    return {w, std::cos(w), std::sin(w) / (2.0 * q)};
}
}  // namespace

void Biquad::LowPass(double hz, double q) {
    auto c = Prepare(hz, q);
    // Dividing every coefficient by a0 here lets Run do without it. The delayed samples are
    // untouched, so a filter can be retuned while it runs.
    double a0 = 1 + c.alpha;
    b0 = (1 - c.cosw) / 2 / a0;
    b1 = (1 - c.cosw) / a0;
    b2 = b0;
    a1 = -2 * c.cosw / a0;
    a2 = (1 - c.alpha) / a0;
}

void Biquad::HighPass(double hz, double q) {
    auto c = Prepare(hz, q);
    double a0 = 1 + c.alpha;
    b0 = (1 + c.cosw) / 2 / a0;
    b1 = -(1 + c.cosw) / a0;
    b2 = b0;
    a1 = -2 * c.cosw / a0;
    a2 = (1 - c.alpha) / a0;
}

void Biquad::BandPass(double hz, double q) {
    auto c = Prepare(hz, q);
    double a0 = 1 + c.alpha;
    b0 = c.alpha / a0;
    b1 = 0;
    b2 = -c.alpha / a0;
    a1 = -2 * c.cosw / a0;
    a2 = (1 - c.alpha) / a0;
}

void Biquad::Peak(double hz, double q, double gainDb) {
    auto c = Prepare(hz, q);
    // A is the square root of the linear gain, because it enters both numerator and denominator.
    // For +6 dB, A is about 1.41 and the gain at the centre about 2; at 0 dB the signal passes
    // unchanged.
    double A = std::pow(10.0, gainDb / 40.0);
    double a0 = 1 + c.alpha / A;
    b0 = (1 + c.alpha * A) / a0;
    b1 = -2 * c.cosw / a0;
    b2 = (1 - c.alpha * A) / a0;
    a1 = b1;
    a2 = (1 - c.alpha / A) / a0;
}

// Points must be in ascending time. Two points at one time make a step: with (0,1), (1,2), (1,5),
// (2,5) the value at t = 1 is 2, and just after it 5.
double Curve::At(double t) const {
    if (points.empty()) return 0.0;
    if (t <= points.front().first) return points.front().second;
    for (size_t i = 1; i < points.size(); ++i) {
        if (t <= points[i].first) {
            auto [t0, v0] = points[i - 1];
            auto [t1, v1] = points[i];
            double span = t1 - t0;
            return span <= 0 ? v1 : v0 + (v1 - v0) * (t - t0) / span;
        }
    }
    return points.back().second;
}

double Adsr(double t, double length, double attack, double decay, double sustain, double release) {
    if (t < 0) return 0.0;
    // Level while the note is held. A zero attack or decay skips its branch, so neither is ever a
    // divisor of zero.
    auto held = [&](double u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < length) return held(t);
    double r = t - length;
    if (r >= release) return 0.0;
    // The release starts from the level actually reached, so a short note does not jump: with
    // attack 0.1 and length 0.05 it fades from 0.5.
    return held(length) * (1.0 - r / release);
}

Vowel VowelOf(char name) {
    switch (name) {
        case 'a':
            return {{730, 1090, 2440, 3400}};
        case 'r':
            return {{950, 1350, 2600, 3500}};  // the raised, open "aa" of a scream
        case 'e':
            return {{530, 1840, 2480, 3500}};
        case 'i':
            return {{300, 2290, 3010, 3700}};
        case 'o':
            return {{570, 840, 2410, 3300}};
        case 'u':
            return {{320, 800, 2240, 3200}};
        default:
            return {{500, 1500, 2500, 3500}};  // the neutral schwa
    }
}

Vowel Mix(const Vowel& a, const Vowel& b, double t) {
    Vowel v;
    // t is not clamped; values outside 0..1 extrapolate beyond the two vowels.
    for (int i = 0; i < 4; ++i) v.f[i] = a.f[i] + (b.f[i] - a.f[i]) * t;
    return v;
}

float FormantBank::Run(float source, const Vowel& vowel, double scale, double sharpness) {
    // The counter starts at 0, so the first call tunes the bands before any sample passes. Changes
    // to vowel, scale or sharpness wait for the next refresh.
    if (countdown-- <= 0) {
        countdown = 32;  // the filters follow the vowel every 32 samples
        for (int i = 0; i < 4; ++i) {
            double hz = vowel.f[i] * scale;
            // Q rises with the band number and its frequency. For 'a' at scale 1 and sharpness 6,
            // the 730 Hz band gets about 6.3 and the 1090 Hz band about 16.8.
            double q = sharpness * (1.0 + i * 0.8) * std::clamp(hz / 700.0, 0.6, 3.0);
            // Keep coefficients but not the state: the resonators glide.
            double x1 = band[i].x1, x2 = band[i].x2, y1 = band[i].y1, y2 = band[i].y2;
            band[i].BandPass(hz, q);
            band[i].x1 = x1;
            band[i].x2 = x2;
            band[i].y1 = y1;
            band[i].y2 = y2;
        }
    }
    float y = 0.0f;
    for (int i = 0; i < 4; ++i) y += float(gain[i]) * band[i].Run(source);
    return y;
}

Reverb::Reverb(double roomSize, double damping, int spread) {
    static const int combLengths[4] = {1116, 1188, 1277, 1356};
    static const int passLengths[2] = {556, 441};
    for (int i = 0; i < 4; ++i)
        comb[i].assign(size_t((combLengths[i] + spread) * Rate / 44100 * (0.6 + roomSize)), 0.0f);
    for (int i = 0; i < 2; ++i) pass[i].assign(size_t((passLengths[i] + spread) * Rate / 44100), 0.0f);
    // Feedback stays within 0.7 to 0.98; below 1, so the echoes die away.
    feedback = float(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0));
    damp = float(std::clamp(damping, 0.0, 0.95));
}

float Reverb::Run(float x) {
    float out = 0.0f;
    for (int i = 0; i < 4; ++i) {
        // The slot is read before it is overwritten, which makes the delay equal to the buffer
        // length. The store low-passes what is fed back, so high frequencies fade sooner than low
        // ones.
        float y = comb[i][combPos[i]];
        combStore[i] = y * (1.0f - damp) + combStore[i] * damp;
        comb[i][combPos[i]] = x + combStore[i] * feedback;
        combPos[i] = (combPos[i] + 1) % comb[i].size();
        out += y;
    }
    out *= 0.25f;
    for (int i = 0; i < 2; ++i) {
        float b = pass[i][passPos[i]];
        pass[i][passPos[i]] = out + b * 0.5f;
        out = b - out * 0.5f;
        passPos[i] = (passPos[i] + 1) % pass[i].size();
    }
    return out;
}

void AddReverb(Signal& s, double roomSize, double damping, double wet, double tailSeconds) {
    // The zeros are appended first so that the loop keeps feeding the reverb silence and its tail
    // rings into them.
    s.resize(s.size() + Samples(tailSeconds), 0.0f);
    Reverb r(roomSize, damping);
    for (float& v : s) v += float(wet) * r.Run(v);
}

void MixInto(Signal& dst, const Signal& src, size_t at, float gain) {
    // `src` must not be `dst` itself, since growing one would change the other during the loop.
    // Sums are not clipped.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += gain * src[i];
}

void Normalise(Signal& s, float peak) {
    float top = 0.0f;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top < 1e-9f) return;
    float k = peak / top;
    for (float& v : s) v *= k;
}

void FadeEdges(Signal& s, double inSeconds, double outSeconds) {
    // Both fades are cut to the signal's length and may overlap, in which case their factors
    // multiply. A four-sample fade-in scales by 0, 0.25, 0.5, 0.75.
    size_t in = std::min(Samples(inSeconds), s.size());
    size_t out = std::min(Samples(outSeconds), s.size());
    for (size_t i = 0; i < in; ++i) s[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / float(out);
}

void SoftClip(Signal& s, float drive) {
    // Dividing by tanh(drive) keeps 1 at 1 while quieter samples rise: with drive 2, 0.5 becomes
    // about 0.79. The drive must not be 0.
    float norm = std::tanh(drive);
    for (float& v : s) v = std::tanh(v * drive) / norm;
}

void RemoveDc(Signal& s) {
    Biquad hp;
    hp.HighPass(25.0, 0.707);
    for (float& v : s) v = hp.Run(v);
}

namespace {
// Interleaves the channels given into 16-bit PCM behind the 44-byte header.
void WritePcm(const std::filesystem::path& path, const std::vector<const Signal*>& channels, int rate) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    // Bytes are split by shifting, so the file is little-endian on any host.
    auto put32 = [&](uint32_t v) {
        unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        out.write(reinterpret_cast<const char*>(b), 4);
    };
    auto put16 = [&](uint16_t v) {
        unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
        out.write(reinterpret_cast<const char*>(b), 2);
    };
    const size_t frames = channels.front()->size();
    for (const Signal* c : channels)
        if (c->size() != frames) throw std::runtime_error("channels of different lengths for " + path.string());
    const uint16_t count = uint16_t(channels.size());
    uint32_t bytes = uint32_t(frames * 2 * count);
    out.write("RIFF", 4);
    // The size counts all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8
    // for the data chunk's header, then the samples. Sizes are 32-bit, which limits the length of
    // a sound.
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(count);
    put32(uint32_t(rate));
    put32(uint32_t(rate * 2 * count));
    put16(uint16_t(2 * count));
    put16(16);
    out.write("data", 4);
    put32(bytes);
    std::vector<unsigned char> pcm(bytes);
    size_t k = 0;
    for (size_t i = 0; i < frames; ++i)
        for (const Signal* c : channels) {
            // Scaling by 32767 keeps both signs symmetric, so -1 becomes -32767.
            int v = int(std::lround(std::clamp((*c)[i], -1.0f, 1.0f) * 32767.0f));
            pcm[k++] = uint8_t(v & 0xff);
            pcm[k++] = uint8_t((v >> 8) & 0xff);
        }
    out.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(pcm.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The gain each sample may have so that no sample of any channel passes
// the ceiling: the needed gain, its minimum over +-r samples, then averaged
// over +-r. Every average at i is taken over minima whose windows all hold
// i, so it is never above the gain sample i needs.
std::vector<float> LimiterGain(const std::vector<Signal*>& channels, float ceiling) {
    const size_t n = channels.front()->size();
    // At 44100 Hz r is 88 samples, so a full window holds 177.
    const size_t r = std::max<size_t>(1, Samples(0.002));
    std::vector<float> need(n, 1.0f);
    for (const Signal* c : channels)
        for (size_t i = 0; i < n; ++i) {
            float a = std::fabs((*c)[i]);
            if (a > ceiling) need[i] = std::min(need[i], ceiling / a);
        }
    std::vector<float> low(n, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        if (need[i] >= 1.0f) continue;
        // The indices are unsigned, so the start is tested before subtracting.
        size_t a = i > r ? i - r : 0, b = std::min(n - 1, i + r);
        for (size_t j = a; j <= b; ++j) low[j] = std::min(low[j], need[i]);
    }
    std::vector<float> gain(n, 1.0f);
    double sum = 0.0;
    for (size_t j = 0; j < std::min(n, r + 1); ++j) sum += low[j];
    for (size_t i = 0; i < n; ++i) {
        size_t a = i > r ? i - r : 0, b = std::min(n - 1, i + r);
        // Near the ends the window is shorter, and the sum is divided by the number of samples
        // really in it. The next two lines then slide the sum on to i + 1.
        gain[i] = float(sum / double(b - a + 1));
        if (i + r + 1 < n) sum += low[i + r + 1];
        if (i >= r) sum -= low[i - r];
    }
    return gain;
}

// A sharp sound loses loudness to the limiter; the gain is made up again
// and limited again until it sits within a tenth of a dB (a few rounds).
void LevelChannels(const std::vector<Signal*>& channels, double loudnessDb, double ceilingDb) {
    const float ceiling = float(std::pow(10.0, ceilingDb / 20.0));
    for (int round = 0; round < 6; ++round) {
        double now = LoudestWindowDb(*channels[0], channels.size() > 1 ? channels[1] : nullptr);
        if (now < -120.0) return;  // silence stays silence
        // The first round never stops here, because a sound already at its target may still have
        // peaks above the ceiling. Later rounds measure limited audio, so stopping leaves the
        // peaks held.
        if (round > 0 && std::fabs(now - loudnessDb) < 0.1) return;
        const float k = float(std::pow(10.0, (loudnessDb - now) / 20.0));
        for (Signal* c : channels)
            for (float& v : *c) v *= k;
        std::vector<float> gain = LimiterGain(channels, ceiling);
        for (Signal* c : channels)
            for (size_t i = 0; i < c->size(); ++i) (*c)[i] = std::clamp((*c)[i] * gain[i], -ceiling, ceiling);
    }
}
}  // namespace

double LoudestWindowDb(const Signal& left, const Signal* right) {
    const size_t n = left.size();
    if (n == 0) return -200.0;
    // Running totals give any window's energy by one subtraction. Stereo takes the mean of both
    // channels, so two equal channels measure the same as one; `right` must be at least as long as
    // `left`.
    std::vector<double> energy(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) {
        double e = double(left[i]) * left[i];
        if (right) e = 0.5 * (e + double((*right)[i]) * (*right)[i]);
        energy[i + 1] = energy[i] + e;
    }
    const size_t w = std::min(n, Samples(0.4)), hop = std::max<size_t>(1, Samples(0.01));
    double best = 0.0;
    for (size_t i = 0; i + w <= n; i += hop) best = std::max(best, (energy[i + w] - energy[i]) / double(w));
    // Steps of 441 samples can miss the end, so the last full window is measured too: with 18000
    // samples the loop only tries start 0, and this adds start 360.
    best = std::max(best, (energy[n] - energy[n - w]) / double(w));
    // The mean square needs 10 times the logarithm to give RMS in dB: a constant 0.5 yields about
    // -6. Near-silence returns -200, which the leveling treats as nothing to raise.
    return best > 1e-20 ? 10.0 * std::log10(best) : -200.0;
}

void Level(Signal& s, double loudnessDb, double ceilingDb) { LevelChannels({&s}, loudnessDb, ceilingDb); }
void Level(StereoSignal& s, double loudnessDb, double ceilingDb) {
    LevelChannels({&s.left, &s.right}, loudnessDb, ceilingDb);
}

// The rate only goes into the header; nothing is resampled.
void WriteWave(const std::filesystem::path& path, const Signal& s, int rate) { WritePcm(path, {&s}, rate); }
void WriteWave(const std::filesystem::path& path, const StereoSignal& s, int rate) {
    WritePcm(path, {&s.left, &s.right}, rate);
}

}  // namespace sound
