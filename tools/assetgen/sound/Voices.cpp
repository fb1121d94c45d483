/*
 * Synthesises vocal sounds sample by sample. A voice word is turned into a parameter set, a vocal
 * line supplies curves over time, and Sing renders the two into a signal. Scream and Death adjust
 * the profile, build the lines, layer breath, thuds or reverb around the result and level it
 * through Finish. One generator, seeded from the kind of sound, the voice and the variant, is
 * passed through the whole chain, so adding, removing or reordering a random draw changes what
 * follows it in that sound.
 */
#include "sound/Voices.h"

#include <algorithm>

#include "sound/Sounds.h"

namespace sound {

// Fields a branch leaves alone keep the defaults of VoiceProfile. The match is exact and
// case-sensitive, so "man" does not get the "Man" profile but falls through to the seeded one.
VoiceProfile ProfileFor(const std::string& voice) {
    VoiceProfile p;
    if (voice == "Man") {
        p.pitch = 390;
    } else if (voice == "Woman") {
        p.pitch = 860, p.formantScale = 1.17, p.rough = 0.15, p.breath = 0.12;
    } else if (voice == "Girl") {
        p.pitch = 1120, p.formantScale = 1.32, p.rough = 0.12, p.vibratoDepth = 0.35;
    } else if (voice == "Boy") {
        p.pitch = 960, p.formantScale = 1.27, p.rough = 0.15;
    } else if (voice == "Teen") {
        p.pitch = 640, p.formantScale = 1.1, p.rough = 0.25;
    } else if (voice == "Old") {
        p.pitch = 330, p.formantScale = 0.97, p.breath = 0.3, p.jitter = 0.035, p.tremolo = 0.35,
        p.vibratoHz = 4.5, p.vibratoDepth = 0.5;
    } else if (voice == "Zombie") {
        p.pitch = 105, p.formantScale = 0.86, p.breath = 0.35, p.rough = 0.7, p.jitter = 0.05, p.growl = 0.8,
        p.vibratoHz = 3.0, p.vibratoDepth = 0.6, p.sharpness = 4.0;
    } else if (voice == "Police") {
        p.pitch = 320, p.formantScale = 1.0, p.rough = 0.3, p.vibratoDepth = 0.12;
    } else if (voice == "Priest") {
        p.pitch = 250, p.formantScale = 0.95, p.breath = 0.1, p.rough = 0.1, p.vibratoHz = 5.0,
        p.vibratoDepth = 0.4;
    } else if (voice == "Nerd") {
        p.pitch = 760, p.formantScale = 1.08, p.nasal = 10.0, p.rough = 0.1, p.jitter = 0.02,
        p.sharpness = 8.0;
    } else if (voice == "Ninja") {
        p.pitch = 420, p.rough = 0.35, p.breath = 0.25, p.vibratoDepth = 0.1;
    } else {
        // A stranger: a voice of its own, the same every time for that word.
        Rng rng(HashName(voice));
        p.formantScale = rng.Range(0.9, 1.3);
        // Ties pitch to throat size: before the random spread, a scale of 0.9 gives about 197 Hz
        // and 1.3 about 857 Hz. formantScale must therefore be drawn first.
        p.pitch = 300.0 * std::pow(p.formantScale, 4.0) * rng.Range(0.9, 1.2);
        p.rough = rng.Range(0.1, 0.4);
        p.breath = rng.Range(0.1, 0.3);
        p.jitter = rng.Range(0.005, 0.03);
    }
    return p;
}

// A source-filter voice: saw plus breath noise goes through the vowel formants, then loudness is
// applied. The vowel list must hold at least one entry, because one is read for each sample, and
// its times must ascend because the index only moves forward. A length of zero gives an empty
// signal.
Signal Sing(const VoiceProfile& voice, const VocalLine& line, Rng& rng) {
    const size_t n = Samples(line.seconds);
    Signal out(n);
    Osc glottis, sub, vibrato, tremolo, flutter;
    OnePole tilt;
    // Dulls the saw's upper harmonics. The cutoff follows the profile's base pitch and stays fixed
    // while the line's pitch moves.
    tilt.LowPass(voice.pitch * 6.0);
    Biquad breathBand;
    breathBand.HighPass(900.0 * voice.formantScale, 0.7);
    Biquad nasal;
    nasal.Peak(1100.0 * voice.formantScale, 3.0, voice.nasal);
    FormantBank bank;
    double wander = 0.0, wanderTarget = 0.0;
    double flutterHz = 55.0 + voice.pitch * 0.05;

    size_t nextVowel = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / Rate;
        // Random wander toward a new target every 40 ms.
        if (i % size_t(Rate / 25) == 0) wanderTarget = rng.Range(-1.0, 1.0) * voice.jitter;
        // Closes 0.2 % of the gap per sample, a time constant of about 23 ms, so a new target
        // bends the pitch instead of making it jump.
        wander += (wanderTarget - wander) * 0.002;
        // Depth is in semitones, hence the twelfth: a depth of 0.25 swings the pitch by about 1.4
        // % either way.
        double vib = std::pow(2.0, voice.vibratoDepth / 12.0 * std::sin(TwoPi * vibrato.phase));
        vibrato.Advance(voice.vibratoHz);
        double hz = voice.pitch * line.pitch.At(t) * vib * (1.0 + wander);

        float src = tilt.Run(glottis.Saw(hz)) * float(voice.voicing);
        // Half the frequency is one octave down. This layer is not scaled by voicing, so a growl
        // remains even when voicing is 0.
        if (voice.growl > 0) src += float(voice.growl) * 0.6f * sub.Saw(hz * 0.5);
        // The factor moves between 1 and 1 - rough, so 0.7 dips the source to 0.3 of its level.
        // Breath is added afterwards and escapes the flutter.
        double rough = 1.0 - voice.rough * 0.5 * (1.0 + std::sin(TwoPi * flutter.phase));
        flutter.Advance(flutterHz * (1.0 + 0.3 * std::sin(TwoPi * t * 1.7)));
        src *= float(rough);
        float air = breathBand.Run(rng.Noise()) * float(voice.breath * line.breathiness.At(t)) * 3.0f;

        while (nextVowel + 1 < line.vowels.size() && t >= line.vowels[nextVowel + 1].first) ++nextVowel;
        Vowel vowel = VowelOf(line.vowels[nextVowel].second);
        if (nextVowel + 1 < line.vowels.size()) {
            // Glide over the last 40 % of the span toward the next vowel.
            double t0 = line.vowels[nextVowel].first, t1 = line.vowels[nextVowel + 1].first;
            // Position within the current vowel's span; the small minimum keeps the division away
            // from zero.
            double u = std::clamp((t - t0) / std::max(1e-6, t1 - t0), 0.0, 1.0);
            // With vowels at 0 and 0.25 s, the glide is 0 until 0.15 s, one half at 0.2 s and
            // complete at 0.25 s. The last vowel has no successor and simply holds.
            double glide = std::clamp((u - 0.6) / 0.4, 0.0, 1.0);
            vowel = Mix(vowel, VowelOf(line.vowels[nextVowel + 1].second), glide);
        }
        // Breath passes through the same formants as the saw, so a vowel is still shaped when
        // voicing is 0.
        float shaped = bank.Run(src + air, vowel, voice.formantScale, voice.sharpness);
        if (voice.nasal != 0.0) shaped = nasal.Run(shaped);
        double trem = 1.0 - voice.tremolo * 0.5 * (1.0 + std::sin(TwoPi * tremolo.phase));
        tremolo.Advance(5.5);
        out[i] = shaped * float(line.loudness.At(t) * trem);
    }
    return out;
}

namespace {
// A body meeting the floor: a low thump with a little dust of noise.
Signal Thud(Rng& rng, double weight) {
    Signal s(Samples(0.45));
    Osc o;
    Biquad dust;
    dust.LowPass(400.0, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / Rate;
        // The tone drops quickly toward 48 Hz. It starts at 118 Hz for weight 1 and about 102 Hz
        // for 1.3, so a heavier body sounds lower; weight must not be zero.
        double hz = 48.0 + 70.0 * std::exp(-t * 30.0) / weight;
        s[i] = float(o.Sine(hz) * Decay(t, 0.35) + dust.Run(rng.Noise()) * 0.8 * Decay(t, 0.12));
    }
    return s;
}

// A short intake of breath through the teeth.
Signal Gasp(Rng& rng, double seconds, double brightness) {
    Signal s(Samples(seconds));
    Biquad band;
    band.BandPass(1800.0 * brightness, 1.2);
    for (size_t i = 0; i < s.size(); ++i) {
        // Here t is a fraction of the length, not seconds, so the half sine swells and dies away
        // whatever the duration.
        double t = double(i) / double(s.size());
        s[i] = band.Run(rng.Noise()) * float(std::sin(Pi * t) * 1.5);
    }
    return s;
}

// The order matters: the offset goes first because it would distort the peak, and levelling comes
// last so that the fades cannot lower the peak again.
Signal Finish(Signal s, float peak) {
    RemoveDc(s);
    FadeEdges(s, 0.004, 0.03);
    Normalise(s, peak);
    return s;
}
}  // namespace

Signal Scream(const std::string& voice, int variant) {
    Rng rng(HashName("Scream_" + voice + "_" + std::to_string(variant)));
    VoiceProfile p = ProfileFor(voice);
    // Terror shakes the voice: a wide, fast vibrato and a pitch that wanders.
    p.vibratoDepth = std::max(p.vibratoDepth * 2.5, 0.7);
    p.vibratoHz = std::max(p.vibratoHz, 6.5);
    p.jitter = std::max(p.jitter * 2.0, 0.025);
    // Multiplying by 5 modulo 7 scatters neighbouring takes: variants 1, 2 and 3 land 1.4
    // semitones up, unchanged and 1.4 down. Variants from 0 up stay within 2.1 semitones either
    // way.
    p.pitch *= std::pow(2.0, (((variant * 5) % 7) - 3) / 12.0 * 0.7);  // each take a little higher or lower
    VocalLine line;
    // Variants 1, 2 and 3 give shapes 0, 1 and 2, and 4 starts again at 0.
    const int shape = (variant - 1) % 3;

    if (voice == "Zombie") {
        // A rotten roar rather than a scream.
        line.seconds = 1.3 + 0.2 * shape;
        double s = line.seconds;
        line.pitch = Curve{{0, 0.8}, {0.15, 1.15}, {s * 0.6, 1.0}, {s, 0.7}};
        line.loudness = Curve{{0, 0}, {0.1, 1}, {s * 0.7, 0.85}, {s, 0}};
        line.vowels = {{0, 'u'}, {0.25, 'r'}, {s * 0.75, 'o'}};
        Signal out = Sing(p, line, rng);
        // Levelling before the clipper makes the drive bite equally hard on each take; Finish sets
        // the final level.
        Normalise(out, 1.0f);
        SoftClip(out, 2.5f);
        return Finish(out, 0.85f);
    }
    if (voice == "Ninja") {
        // "Hi-YAAH!": a clipped first syllable, then the shout.
        VocalLine hi;
        hi.seconds = 0.13;
        hi.pitch = Curve{{0, 1.25}, {0.13, 1.3}};
        hi.loudness = Curve{{0, 0}, {0.015, 1}, {0.1, 0.8}, {0.13, 0}};
        hi.vowels = {{0, 'i'}};
        Signal out = Sing(p, hi, rng);
        line.seconds = 0.55 + 0.1 * shape;
        double s = line.seconds;
        line.pitch = Curve{{0, 1.4}, {0.05, 1.2}, {s, 0.85}};
        line.loudness = Curve{{0, 0}, {0.01, 1}, {s * 0.5, 0.9}, {s, 0}};
        line.vowels = {{0, 'i'}, {0.04, 'r'}};
        // The first syllable ends at 0.13 s, leaving a 0.07 s gap before the shout. The faint gasp
        // at 0.19 s covers its onset.
        MixInto(out, Sing(p, line, rng), Samples(0.2));
        MixInto(out, Gasp(rng, 0.05, 1.6), Samples(0.19), 0.05f);
        return Finish(out, 0.9f);
    }
    if (voice == "Police") {
        // "Hey! HEY!": a shouted warning that breaks into a yell.
        Signal out;
        double at = 0.0;
        for (int k = 0; k < 2; ++k) {
            VocalLine hey;
            hey.seconds = k == 0 ? 0.32 : 0.55 + 0.1 * shape;
            double s = hey.seconds;
            hey.pitch = Curve{{0, 0.95 + 0.2 * k}, {0.06, 1.1 + 0.25 * k}, {s, 0.8 + 0.2 * k}};
            hey.loudness = Curve{{0, 0}, {0.02, 0.8 + 0.2 * k}, {s * 0.7, 0.7}, {s, 0}};
            hey.vowels = {{0, 'e'}, {s * 0.55, 'i'}};
            MixInto(out, Sing(p, hey, rng), Samples(at));
            // Advances past the call plus an 80 ms pause, so the second one starts at 0.40 s.
            at += hey.seconds + 0.08;
        }
        return Finish(out, 0.9f);
    }

    line.seconds = 0.85 + 0.22 * shape + rng.Range(0.0, 0.25);
    if (voice == "Priest") line.seconds += 0.3;
    // Read only after the length is final, since the curve points below are fractions of it. Even
    // the shortest take, 0.85 s, keeps the fixed early points ahead of the fractional ones.
    double s = line.seconds;
    switch (shape) {
        case 0:  // one long open "AAAH"
            line.pitch = Curve{{0, 0.6}, {0.09, 1.15}, {0.3, 1.0}, {s * 0.55, 1.06}, {s * 0.8, 0.95}, {s, 0.7}};
            line.vowels = {{0, 'r'}, {s * 0.8, 'a'}};
            break;
        case 1:  // "AIEEE", climbing as it goes
            line.pitch = Curve{{0, 0.65}, {0.08, 1.0}, {s * 0.5, 1.2}, {s * 0.85, 1.3}, {s, 1.0}};
            line.vowels = {{0, 'r'}, {s * 0.35, 'e'}, {s * 0.6, 'i'}};
            break;
        default:  // a yelp, a catch of breath, then the scream
            line.pitch = Curve{{0, 1.1}, {0.12, 1.35}, {0.16, 0.8}, {0.26, 1.1}, {s * 0.7, 1.0}, {s, 0.7}};
            line.vowels = {{0, 'e'}, {0.15, 'r'}, {s * 0.7, 'o'}};
            break;
    }
    line.loudness = Curve{{0, 0}, {0.03, 1.0}, {s * 0.75, 0.9}, {s, 0.0}};
    // The dip to 0.2 at 0.17 s falls beside the pitch drop at 0.16 s and separates the yelp from
    // the scream.
    if (shape == 2) line.loudness = Curve{{0, 0}, {0.02, 0.9}, {0.14, 0.8}, {0.17, 0.2}, {0.23, 1.0}, {s * 0.75, 0.9}, {s, 0}};
    if (voice == "Priest") {
        // "O Lord!": rounder, with the church around him.
        line.vowels = {{0, 'o'}, {0.3, 'o'}, {s * 0.55, 'a'}};
    }
    if (voice == "Nerd") {
        // His voice cracks upward half-way.
        line.pitch = Curve{{0, 0.8}, {0.06, 1.0}, {s * 0.45, 1.02}, {s * 0.47, 1.45}, {s * 0.8, 1.35}, {s, 1.1}};
        line.vowels = {{0, 'e'}, {s * 0.4, 'i'}};
    }
    Signal out = Sing(p, line, rng);
    Normalise(out, 1.0f);
    SoftClip(out, 2.2f);  // a throat at its limit
    // Comes after the clipper so that the echoes are not distorted, and before Finish so that the
    // longer tail gets the closing fade.
    if (voice == "Priest") AddReverb(out, 0.8, 0.4, 0.35, 0.8);
    return Finish(out, 0.9f);
}

Signal Death(const std::string& voice, int variant) {
    Rng rng(HashName("Die_" + voice + "_" + std::to_string(variant)));
    VoiceProfile p = ProfileFor(voice);
    // Even variants are the longer form, with four vowels and an extra breath before the fall.
    const bool second = variant % 2 == 0;
    Signal out;

    if (voice == "Ninja") {
        // Silent even in death: one grunt and the fall.
        VocalLine ugh;
        ugh.seconds = 0.28;
        ugh.pitch = Curve{{0, 0.55}, {0.28, 0.4}};
        ugh.loudness = Curve{{0, 0}, {0.02, 1}, {0.28, 0}};
        ugh.vowels = {{0, 'u'}};
        out = Sing(p, ugh, rng);
        MixInto(out, Thud(rng, 1.0), Samples(0.45), 0.6f);
        return Finish(out, 0.85f);
    }

    VocalLine cry;
    cry.seconds = 1.3 + (second ? 0.45 : 0.0) + rng.Range(0.0, 0.2);
    double s = cry.seconds;
    // A strangled cry that sinks and slows; the breath takes over the voice.
    double start = voice == "Zombie" ? 1.0 : 0.62;
    // For "Man" at 390 Hz this peaks near 242 Hz at 0.08 s and sinks to about 102 Hz.
    cry.pitch = Curve{{0, start * 0.85}, {0.08, start}, {s * 0.5, start * 0.75}, {s, start * 0.42}};
    cry.loudness = Curve{{0, 0}, {0.05, 1.0}, {s * 0.45, 0.75}, {s, 0.0}};
    cry.breathiness = Curve{{0, 1.0}, {s, 3.0}};
    cry.vowels = second ? std::vector<std::pair<double, char>>{{0, 'a'}, {s * 0.3, 'r'}, {s * 0.6, 'o'}, {s * 0.85, 'u'}}
                        : std::vector<std::pair<double, char>>{{0, 'r'}, {s * 0.5, 'o'}, {s * 0.8, 'u'}};
    p.tremolo = std::max(p.tremolo, 0.4);
    p.vibratoDepth *= 1.6;
    p.vibratoHz *= 0.8;
    if (voice == "Zombie") p.growl = 1.0, p.rough = 0.85;
    out = Sing(p, cry, rng);
    Normalise(out, 1.0f);
    SoftClip(out, voice == "Zombie" ? 2.5f : 1.5f);
    // Marks where the voice stops. It is taken before mixing because MixInto lengthens the signal.
    size_t end = out.size();
    if (second) {
        // A last rattling breath before the fall.
        MixInto(out, Gasp(rng, 0.3, p.formantScale), end + Samples(0.05), 0.12f);
        // Skips the 0.05 s pause and the 0.3 s gasp, so the thud lands 0.4 s after the cry instead
        // of 0.05 s.
        end += Samples(0.35);
    }
    MixInto(out, Thud(rng, voice == "Zombie" ? 1.3 : 1.0), end + Samples(0.05), 0.6f);
    return Finish(out, 0.85f);
}

}  // namespace sound
