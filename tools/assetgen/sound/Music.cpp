#include <algorithm>
#include <functional>

#include "sound/Instruments.h"
#include "sound/Sounds.h"
#include "sound/Voices.h"

namespace sound {

namespace {
// Where a loop is cut: the 50 ms before the cut and the 50 ms after it at
// the same level, and no bigger jump between the two samples either side
// than the music makes anywhere else. The bar line itself is a bad place
// in a tense track (a tail dying away, then the downbeat's crash), so the
// cut may fall anywhere in the loop, inside a held passage.
size_t QuietestSeam(const StereoSignal& s) {
    const size_t n = s.left.size(), w = Samples(0.05);
    std::vector<double> energy(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i)
        energy[i + 1] = energy[i] + 0.5 * (double(s.left[i]) * s.left[i] + double(s.right[i]) * s.right[i]);
    auto windowDb = [&](size_t from) {  // the w samples from `from`, round the loop
        double e = from + w <= n ? energy[from + w] - energy[from] : energy[n] - energy[from] + energy[from + w - n];
        return 10.0 * std::log10(std::max(e / double(w), 1e-12));
    };
    auto step = [&](size_t at) {  // the jump from sample at-1 to at, round the loop
        size_t before = (at + n - 1) % n;
        return std::max(std::fabs(s.left[at] - s.left[before]), std::fabs(s.right[at] - s.right[before]));
    };
    float biggest = 0.0f;
    for (size_t i = 0; i < n; ++i) biggest = std::max(biggest, step(i));
    auto cost = [&](size_t at) { return std::fabs(windowDb((at + n - w) % n) - windowDb(at)); };
    // The loop's own start is kept when it already meets.
    if (cost(0) < 1.0 && step(0) < 0.5f * biggest) return 0;
    size_t best = 0;
    double bestCost = 1e9;
    for (size_t at = 0; at < n; at += Samples(0.005)) {
        if (step(at) >= 0.5f * biggest) continue;
        double c = cost(at);
        if (c < bestCost) {
            bestCost = c;
            best = at;
        }
    }
    return best;
}

// The tiny sequencer: notes land on beats of a loop of whole bars, each
// placed across the stereo field. Sound that rings past the end of the
// loop is folded back onto its start, so the loop's last sample runs
// straight into its first.
struct Loop {
    double bpm;
    int beats;
    size_t length;        // samples in one pass of the loop
    StereoSignal buffer;  // the loop plus room for ringing tails
    Rng rng;

    Loop(double bpm_, int beats_, uint64_t seed)
        : bpm(bpm_),
          beats(beats_),
          length(size_t(std::llround(beats_ * 60.0 / bpm_ * Rate))),
          buffer{Signal(length + Samples(8.0), 0.0f), Signal(length + Samples(8.0), 0.0f)},
          rng(seed) {}

    double BeatSeconds() const { return 60.0 / bpm; }
    size_t At(double beat) const { return size_t(std::llround(beat * 60.0 / bpm * Rate)); }
    // pan: -1 hard left, 0 centre, +1 hard right (equal power)
    void Add(const Signal& note, double beat, float gain, double pan = 0.0) {
        const double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * Pi / 4;
        MixInto(buffer.left, note, At(beat), float(gain * std::cos(a) * std::sqrt(2.0)));
        MixInto(buffer.right, note, At(beat), float(gain * std::sin(a) * std::sqrt(2.0)));
    }

    // Folds the tails onto the start, cuts the loop where its end meets its
    // start, and levels it to the music's loudness.
    StereoSignal Close(float drive) {
        StereoSignal out;
        for (auto [from, to] : {std::pair{&buffer.left, &out.left}, std::pair{&buffer.right, &out.right}}) {
            RemoveDc(*from);
            to->assign(from->begin(), from->begin() + std::ptrdiff_t(length));
            for (size_t i = length; i < from->size(); ++i) (*to)[(i - length) % length] += (*from)[i];
        }
        // one scale for both channels, so the image stays where it was put
        float top = 0.0f;
        for (const Signal* c : {&out.left, &out.right})
            for (float v : *c) top = std::max(top, std::fabs(v));
        for (Signal* c : {&out.left, &out.right}) {
            for (float& v : *c) v /= std::max(top, 1e-9f);
            SoftClip(*c, drive);
        }
        const size_t cut = QuietestSeam(out);
        for (Signal* c : {&out.left, &out.right}) std::rotate(c->begin(), c->begin() + std::ptrdiff_t(cut), c->end());
        return out;
    }
};

// A slow string-and-organ pad: detuned saws, a filter that breathes.
Signal Pad(double hz, double seconds, double brightness, double attack = 0.8) {
    Signal s(Samples(seconds + 1.6));
    Osc o[4];
    Biquad lp;
    const double detune[4] = {1.0, 1.0045, 0.9962, 2.002};
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / Rate;
        if (i % 32 == 0) lp.LowPass(hz * (1.5 + brightness * (1.0 + 0.5 * std::sin(TwoPi * 0.2 * t))), 0.8);
        double v = 0.0;
        for (int k = 0; k < 4; ++k) v += (k == 3 ? 0.3 : 1.0) * o[k].Saw(hz * detune[k]);
        s[i] = lp.Run(float(v * 0.25)) * float(Adsr(t, seconds, attack, 0.5, 0.85, 1.5));
    }
    return s;
}

// Bowed strings with a fast tremolo, for the tense tracks.
Signal TremoloStrings(double hz, double seconds, double tremoloHz, double brightness) {
    Signal s(Samples(seconds + 0.6));
    Osc o[3], trem;
    Biquad lp;
    lp.LowPass(std::min(hz * (2.0 + 4.0 * brightness), 6000.0), 0.7);
    const double detune[3] = {1.0, 1.006, 0.994};
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / Rate;
        double v = 0.0;
        for (int k = 0; k < 3; ++k) v += o[k].Saw(hz * detune[k]);
        double tremolo = 0.55 + 0.45 * std::sin(TwoPi * trem.phase);
        trem.Advance(tremoloHz);
        s[i] = lp.Run(float(v / 3.0)) * float(tremolo * Adsr(t, seconds, 0.15, 0.2, 0.8, 0.5));
    }
    return s;
}

Signal Bass(double hz, double seconds) {
    Signal s(Samples(seconds + 0.3));
    Osc a, b;
    Biquad lp;
    lp.LowPass(hz * 4.0, 0.9);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / Rate;
        double env = Adsr(t, seconds, 0.01, 0.3, 0.6, 0.25);
        s[i] = float((a.Sine(hz) * 0.8 + lp.Run(b.Saw(hz)) * 0.35) * env);
    }
    return s;
}

// A plucked, palm-muted ostinato note: a filter snapping shut.
Signal Pluck(double hz, double seconds, double snap) {
    Signal s(Samples(seconds + 0.1));
    Osc a, b;
    Biquad lp;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / Rate;
        if (i % 16 == 0) lp.LowPass(hz * (1.2 + snap * 10.0 * Decay(t, 0.12)), 1.4);
        double env = Adsr(t, seconds, 0.004, 0.08, 0.5, 0.06);
        s[i] = lp.Run(float(0.6 * a.Saw(hz) + 0.4 * b.Pulse(hz * 0.5, 0.4))) * float(env);
    }
    return s;
}

Signal Kick(double weight) {
    Signal s(Samples(0.45));
    Osc o;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / Rate;
        s[i] = float(std::tanh(1.5 * o.Sine(45.0 + 110.0 * std::exp(-t * 35.0))) * Decay(t, 0.35 * weight));
    }
    return s;
}

Signal Snare(Rng& rng, double seconds) {
    Signal s(Samples(seconds));
    Osc body;
    Biquad band;
    band.BandPass(2200.0, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / Rate;
        s[i] = float(band.Run(rng.Noise()) * 1.8 * Decay(t, seconds) + body.Sine(190.0) * 0.5 * Decay(t, 0.08));
    }
    return s;
}

Signal Hat(Rng& rng, double seconds) {
    Signal s(Samples(seconds));
    Biquad hp;
    hp.HighPass(7000.0, 0.8);
    for (size_t i = 0; i < s.size(); ++i) s[i] = hp.Run(rng.Noise()) * float(Decay(double(i) / Rate, seconds));
    return s;
}

Signal Tom(double hz) {
    Signal s(Samples(0.5));
    Osc o;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / Rate;
        s[i] = float(o.Sine(hz * (1.0 + 0.6 * std::exp(-t * 20.0))) * Decay(t, 0.4));
    }
    return s;
}

Signal Cymbal(Rng& rng, double seconds) {
    Signal s(Samples(seconds));
    Biquad hp, peak;
    hp.HighPass(4500.0, 0.7);
    peak.Peak(8000.0, 2.0, 6.0);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = peak.Run(hp.Run(rng.Noise())) * float(Decay(double(i) / Rate, seconds) * 0.8);
    return s;
}

// A choir of the dead humming "ooh": a few voices, slightly apart.
Signal Choir(double hz, double seconds, char vowel, Rng& rng) {
    Signal s;
    for (int k = 0; k < 3; ++k) {
        VoiceProfile p;
        p.pitch = hz * (1.0 + (k - 1) * 0.004);
        p.formantScale = hz > 330 ? 1.15 : 1.0;
        p.breath = 0.25;
        p.rough = 0.0;
        p.jitter = 0.003;
        p.vibratoHz = 4.6 + 0.4 * k;
        p.vibratoDepth = 0.2;
        p.sharpness = 5.0;
        VocalLine line;
        line.seconds = seconds + 1.0;
        line.loudness = Curve{{0, 0}, {0.9, 1}, {seconds, 0.9}, {seconds + 1.0, 0}};
        line.vowels = {{0, vowel}};
        MixInto(s, Sing(p, line, rng), Samples(0.03 * k), 0.4f);
    }
    return s;
}

// Wind in the eaves: noise through a slowly moving band. Its movement
// repeats a whole number of times per loop, and the noise runs on past the
// end, fading out as the start fades in, so the seam cannot be heard.
// Each ear hears its own noise, and the gusts cross from side to side.
void Wind(Loop& loop, float gain, double cyclesPerLoop, double lowHz, double highHz) {
    Biquad band[2];
    const double loopSeconds = double(loop.length) / Rate;
    const size_t overlap = Samples(1.0);
    Signal* side[2] = {&loop.buffer.left, &loop.buffer.right};
    for (size_t i = 0; i < loop.length + overlap; ++i) {
        double t = double(i) / Rate;
        double sweep = 0.5 + 0.5 * std::sin(TwoPi * cyclesPerLoop * t / loopSeconds);
        double seam = 1.0;
        if (i < overlap)
            seam = std::sin(0.5 * Pi * double(i) / double(overlap));
        else if (i >= loop.length)
            seam = std::cos(0.5 * Pi * double(i - loop.length) / double(overlap));
        for (int c = 0; c < 2; ++c) {
            double gust = 0.6 + 0.4 * std::sin(TwoPi * 3.0 * cyclesPerLoop * t / loopSeconds + 1.3 + c * 1.6);
            if (i % 64 == 0) band[c].BandPass(lowHz + (highHz - lowHz) * sweep, 3.0);
            (*side[c])[i] += band[c].Run(loop.rng.Noise()) * float(gain * gust * seam);
        }
    }
}

// The room: two reverbs a few samples apart, one for each side.
void WetMix(Loop& loop, double room, double damping, double wet) {
    Reverb left(room, damping), right(room, damping, 23);
    for (float& v : loop.buffer.left) v += float(wet) * left.Run(v);
    for (float& v : loop.buffer.right) v += float(wet) * right.Run(v);
}

struct Chord {
    int notes[4];
};
}  // namespace

StereoSignal CalmTheme() {
    // D minor at a walking pace, a music box over a soft pad; the raised
    // fourth (G sharp) and the humming choir keep it from feeling safe.
    Loop loop(60.0, 32, HashName("Music1"));
    const Chord chords[8] = {{{50, 57, 62, 65}}, {{46, 53, 62, 65}}, {{43, 55, 58, 62}}, {{45, 57, 61, 64}},
                             {{50, 57, 62, 65}}, {{46, 56, 62, 65}}, {{43, 55, 58, 64}}, {{45, 55, 61, 64}}};
    for (int bar = 0; bar < 8; ++bar) {
        for (int k = 1; k < 4; ++k)
            loop.Add(Pad(MidiHz(chords[bar].notes[k]), 3.9, 1.2), bar * 4.0, 0.16f, -0.6 + 0.6 * (k - 1));
        loop.Add(Bass(MidiHz(chords[bar].notes[0] - 12), 1.7), bar * 4.0, 0.5f);
        loop.Add(Bass(MidiHz(chords[bar].notes[0] - 12), 1.2), bar * 4.0 + 2.0, 0.3f);
    }
    // The music-box tune: (beat, note, beats held)
    const struct {
        double beat;
        int note;
        double length;
    } tune[] = {
        {0, 81, 1},  {1, 86, 1},    {2, 89, 1},      {3, 88, 1},       // bar 1
        {4, 86, 2},  {6, 84, 1},    {7, 82, 1},                        // bar 2
        {8, 79, 1},  {9, 82, 1},    {10, 86, 1},     {11, 91, 1},      // bar 3
        {12, 89, 2}, {14, 88, 1.5}, {15.5, 85, 0.5},                   // bar 4
        {16, 93, 2}, {18, 91, 1},   {19, 89, 1},                       // bar 5
        {20, 92, 2}, {22, 86, 2},                                      // bar 6: the raised fourth
        {24, 82, 1}, {25, 86, 1},   {26, 91, 1},     {27, 89, 1},      // bar 7
        {28, 88, 1}, {29, 85, 1},   {30, 81, 1.5},   {31.5, 76, 0.5},  // bar 8, leading home
    };
    for (const auto& n : tune) loop.Add(Tine(MidiHz(n.note), 1.2 + n.length, 0.45), n.beat, 0.32f, 0.25);
    // An echo of the tune, an octave down and a beat late, very soft.
    for (const auto& n : tune)
        if (int(n.beat) % 2 == 0) loop.Add(Tine(MidiHz(n.note - 12), 1.5, 0.3), n.beat + 0.75, 0.08f, -0.55);
    // The choir joins for the second half.
    for (int bar = 4; bar < 8; ++bar)
        loop.Add(Choir(MidiHz(chords[bar].notes[3] - 12), 3.6, 'u', loop.rng), bar * 4.0, 0.12f, bar % 2 ? 0.4 : -0.4);
    Wind(loop, 0.05f, 2.0, 300.0, 1400.0);
    WetMix(loop, 0.9, 0.35, 0.45);
    return loop.Close(1.1f);
}

StereoSignal TerrorTheme(int level) {
    level = std::clamp(level, 1, 3);
    // Faster and denser with each level: 90, 120, 150 beats a minute, every
    // loop 32 seconds long.
    const double bpm = level == 1 ? 90.0 : level == 2 ? 120.0 : 150.0;
    const int bars = level == 1 ? 12 : level == 2 ? 16 : 20;
    Loop loop(bpm, bars * 4, HashName("Terror" + std::to_string(level)));
    const double beat = loop.BeatSeconds();

    // E phrygian: the flat second (F) and the tritone (B flat) do the work.
    // Chord roots per group of four bars.
    const int roots1[] = {40, 41, 40, 47};
    const int roots2[] = {40, 41, 42, 43};  // climbing a semitone every four bars
    const int roots3[] = {40, 41, 40, 46, 47};
    const int* roots = level == 1 ? roots1 : level == 2 ? roots2 : roots3;

    for (int bar = 0; bar < bars; ++bar) {
        int root = roots[bar / 4];
        double b0 = bar * 4.0;
        // The ostinato: eighths at level 1, sixteenths above.
        const int figure1[8] = {0, 0, 0, 1, 0, 0, 6, 1};
        const int figure2[16] = {0, 0, 12, 0, 1, 0, 6, 0, 0, 0, 12, 0, 1, 6, 1, 0};
        int steps = level == 1 ? 8 : 16;
        for (int k = 0; k < steps; ++k) {
            int offset = level == 1 ? figure1[k] : figure2[k];
            double len = beat * (level == 1 ? 0.4 : 0.2);
            float accent = (k % (steps / 4) == 0) ? 1.0f : 0.7f;
            loop.Add(Pluck(MidiHz(root + 12 + offset), len, level == 3 ? 1.0 : 0.7), b0 + k * 4.0 / steps,
                     0.26f * accent, -0.15);
        }
        // Held strings shivering over the figure.
        int top = root + 24;
        double tremolo = 4.0 / beat;  // sixteenths
        loop.Add(TremoloStrings(MidiHz(top), beat * 4.0, tremolo, 0.6), b0, 0.13f, -0.55);
        loop.Add(TremoloStrings(MidiHz(top + (level == 1 ? 3 : 1)), beat * 4.0, tremolo, 0.6), b0, 0.11f, 0.55);
        if (level >= 2) loop.Add(TremoloStrings(MidiHz(top + 6), beat * 4.0, tremolo, 0.7), b0, 0.09f, 0.25);
        if (level == 3) loop.Add(TremoloStrings(MidiHz(top + 13), beat * 4.0, tremolo, 0.8), b0, 0.06f, -0.3);
        loop.Add(Bass(MidiHz(root - 12), beat * 3.5), b0, 0.3f);

        // Drums.
        if (level == 1) {
            // A heartbeat: lub-dub on the first beat, again on the third.
            for (double h : {0.0, 2.0}) {
                loop.Add(Kick(1.0), b0 + h, 0.45f);
                loop.Add(Kick(0.7), b0 + h + 0.35, 0.28f);
            }
            if (bar % 4 == 3) loop.Add(Tine(MidiHz(82), 2.0, 0.8), b0 + 3.0, 0.12f, 0.5);  // a lone tritone bell
        } else {
            for (int k = 0; k < 4; ++k) loop.Add(Kick(0.8), b0 + k, k % 2 == 0 ? 0.45f : 0.3f);
            if (level == 3)
                for (int k = 0; k < 4; ++k) loop.Add(Kick(0.6), b0 + k + 0.75, 0.3f);
            loop.Add(Snare(loop.rng, 0.18), b0 + 1.0, 0.3f, -0.1);
            loop.Add(Snare(loop.rng, 0.18), b0 + 3.0, 0.3f, -0.1);
            int hats = level == 2 ? 8 : 16;
            for (int k = 0; k < hats; ++k)
                loop.Add(Hat(loop.rng, 0.05), b0 + k * 4.0 / hats, k % 2 ? 0.08f : 0.13f, 0.45);
        }
        if (level == 3) {
            // Shrieking violin stabs, a semitone apart, on the off-beats.
            if (bar % 2 == 1)
                for (double at : {0.5, 1.5, 2.5, 3.0, 3.5})
                    for (int n : {88, 89})
                        loop.Add(Brass(MidiHz(n), beat * 0.2, 1.0), b0 + at, 0.06f, n == 88 ? -0.5 : 0.5);
            if (bar % 4 == 3)
                for (int k = 0; k < 8; ++k) loop.Add(Tom(160.0 - k * 12.0), b0 + 2.0 + k * 0.25, 0.35f, 0.6 - k * 0.15);
            if (bar % 4 == 0) loop.Add(Cymbal(loop.rng, 2.0), b0, 0.2f, -0.4);
        }
        if (level == 2 && bar % 4 == 0) loop.Add(Cymbal(loop.rng, 1.6), b0, 0.12f, -0.4);
    }
    Wind(loop, level == 1 ? 0.05f : 0.03f, 4.0, 200.0, 2000.0);
    WetMix(loop, 0.7, 0.45, level == 1 ? 0.35 : 0.25);
    return loop.Close(1.3f);
}

}  // namespace sound
