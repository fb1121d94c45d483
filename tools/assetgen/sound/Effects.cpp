/*
 * Synthesises the sounds of a haunted-house game from oscillators, filtered noise and short sung
 * lines. Small builders return one raw layer each; the public functions overlay such layers with
 * MixInto at offsets counted in samples, often add reverb, and end in Finish, which sets the
 * level. Randomness comes from an Rng seeded with a hash of the sound's name and passed by
 * reference from builder to builder, so an extra draw anywhere changes everything drawn after it.
 * GhostSound and TrapSound hand names they don't recognise to MysterySound.
 */
#include <algorithm>

#include "sound/Instruments.h"
#include "sound/Sounds.h"
#include "sound/Voices.h"

namespace sound {

// A clear bell or music-box tine.
Signal Tine(double hz, double seconds, double brightness) {
    Signal s(Samples(seconds));
    Osc a, b, c;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / Rate;
        // A 2 ms ramp from zero, so the strike doesn't start with a click.
        double attack = std::min(1.0, t / 0.002);
        // The upper partials get 30% and 12% of the fundamental's decay time, so the tone starts
        // bright and mellows. For a 0.5 second tine that is 0.15 and 0.06 seconds. The 5.04 ratio
        // is slightly off a whole number, which gives the metallic edge.
        double v = a.Sine(hz) * Decay(t, seconds) + brightness * 0.5 * b.Sine(hz * 3.0) * Decay(t, seconds * 0.3) +
                   brightness * 0.25 * c.Sine(hz * 5.04) * Decay(t, seconds * 0.12);
        s[i] = float(v * attack * 0.5);
    }
    return s;
}

// A brass-like note: saws opening up through a filter.
Signal Brass(double hz, double seconds, double bite) {
    // The extra quarter second leaves room for the 0.22 second release after the note's nominal
    // length.
    Signal s(Samples(seconds + 0.25));
    Osc a, b, vib;
    Biquad lp;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / Rate;
        double env = Adsr(t, seconds, 0.03, 0.12, 0.75, 0.22);
        // The cutoff follows the envelope, from 1.2 times the pitch when env is 0 to 5.2 times at
        // full level with a bite of 0.8. Coefficients are refreshed every 16 samples to save work,
        // starting at sample 0 so the filter is set before its first Run.
        if (i % 16 == 0) lp.LowPass(hz * (1.2 + bite * 5.0 * env), 1.1);
        // Vibrato a tenth of a semitone deep, faded in over 0.3 seconds so the attack stays in
        // tune. Here vib only supplies a phase, which is why it is advanced by hand.
        double v = std::pow(2.0, 0.1 / 12 * std::sin(TwoPi * vib.phase) * std::min(1.0, t / 0.3));
        vib.Advance(5.5);
        s[i] = lp.Run(float(0.5 * (a.Saw(hz * v) + b.Saw(hz * v * 1.004)))) * float(env);
    }
    return s;
}

namespace {
Signal Finish(Signal s, float peak) {
    // The order matters: removing the offset after the fades would lift the silent ends away from
    // zero, and scaling anywhere but last would leave the peak off target.
    RemoveDc(s);
    FadeEdges(s, 0.003, 0.05);
    Normalise(s, peak);
    return s;
}

// A struck metal body: inharmonic partials that ring down at their own rates.
Signal Clank(Rng& rng, double hz, double seconds, double brightness) {
    static const double ratios[] = {1.0, 2.32, 2.76, 4.1, 5.4, 6.9, 8.9};
    Signal s(Samples(seconds));
    Osc partial[7];
    double detune[7], amp[7], life[7];
    for (int k = 0; k < 7; ++k) {
        detune[k] = rng.Range(0.985, 1.015);
        // Each higher partial is weaker by a factor of brightness before the random part: at 0.5
        // the seventh starts at about 0.016. The line below also shortens its life, to seconds /
        // 4.6.
        amp[k] = std::pow(brightness, k) * rng.Range(0.6, 1.0);
        life[k] = seconds / (1.0 + k * 0.6);
    }
    Biquad click;
    click.HighPass(2500.0, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / Rate;
        double v = 0.0;
        for (int k = 0; k < 7; ++k) v += amp[k] * Decay(t, life[k]) * partial[k].Sine(hz * ratios[k] * detune[k]);
        // A burst of high-passed noise about 10 ms long stands for the moment of impact.
        v += click.Run(rng.Noise()) * Decay(t, 0.01) * 1.5;
        s[i] = float(v * 0.3);
    }
    return s;
}

// Noise swept through a band: a rush of air past the ear.
Signal Whoosh(Rng& rng, double seconds, double fromHz, double toHz, double q) {
    Signal s(Samples(seconds));
    Biquad band;
    for (size_t i = 0; i < s.size(); ++i) {
        double u = double(i) / double(s.size());
        // The sweep is geometric, so it covers equal musical intervals in equal times: from 300 to
        // 2400 Hz it passes 849 Hz halfway, not 1350. Both ends must be above zero.
        if (i % 32 == 0) band.BandPass(fromHz * std::pow(toHz / fromHz, u), q);
        // Since u stays below 1 the sine is not negative and the fractional power is defined. The
        // swell begins at zero and dies away again at the end.
        s[i] = band.Run(rng.Noise()) * float(std::pow(std::sin(Pi * u), 1.5) * 2.0);
    }
    return s;
}

// Old wood under strain: a train of tiny slips whose rate wanders, rung
// through the resonances of a board.
Signal Creak(Rng& rng, double seconds, double rate, double pitch) {
    Signal s(Samples(seconds));
    Biquad body[3];
    body[0].BandPass(pitch, 8.0);
    body[1].BandPass(pitch * 2.3, 10.0);
    body[2].BandPass(pitch * 4.1, 12.0);
    double phase = 0.0;
    double wobble = rng.Range(0.0, 6.0);
    for (size_t i = 0; i < s.size(); ++i) {
        double u = double(i) / double(s.size());
        // Slips come at 0.6 times the rate at the ends and 1.4 times in the middle, with a further
        // 25% wobble either way. A rate of 25 gives 15 to 35 a second before the wobble.
        double hz = rate * (0.6 + 0.8 * std::sin(Pi * u)) * (1.0 + 0.25 * std::sin(wobble + 13.0 * u));
        phase += hz / Rate;
        float impulse = 0.0f;
        if (phase >= 1.0) {
            // Subtracting 1 rather than resetting to zero keeps the fraction left over, so the
            // slip rate isn't rounded to whole samples.
            phase -= 1.0;
            impulse = float(rng.Range(0.5, 1.0));
        }
        float x = impulse + rng.Noise() * 0.02f;
        float v = body[0].Run(x) + 0.6f * body[1].Run(x) + 0.35f * body[2].Run(x);
        s[i] = v * float(std::sin(Pi * u) * 4.0);
    }
    return s;
}

// A door or lid slamming: a dull knock with a short boom.
Signal Slam(Rng& rng, double weight) {
    Signal s(Samples(0.5));
    Osc o;
    Biquad wood;
    // A larger weight lowers both the knock and the boom: 1.2 puts the knock at 150 Hz and lets
    // the boom settle near 58 Hz.
    wood.BandPass(180.0 / weight, 1.5);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / Rate;
        // The boom starts 60 Hz above its resting pitch and drops within a few hundredths of a
        // second, which makes it sound like a blow rather than a hum.
        s[i] = float(o.Sine(70.0 / weight + 60.0 * std::exp(-t * 40.0)) * Decay(t, 0.3) +
                     wood.Run(rng.Noise()) * 3.0 * Decay(t, 0.15));
    }
    return s;
}

// Something heavy shattering: glass and crockery on stone.
Signal Crash(Rng& rng, double seconds) {
    Signal s(Samples(seconds));
    Biquad hi;
    hi.HighPass(3000.0, 0.7);
    Osc boom;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / Rate;
        s[i] = float(hi.Run(rng.Noise()) * Decay(t, seconds * 0.6) * 1.2 + boom.Sine(55.0 + 40.0 * std::exp(-t * 20)) * Decay(t, 0.25));
    }
    // Shards start in the first half only. In the 0.9 and 1.2 second crashes used below, the
    // latest possible one is over by 0.8 and 0.95 seconds, within the noise.
    for (int k = 0; k < 14; ++k) {
        double at = rng.Range(0.0, seconds * 0.5);
        MixInto(s, Tine(rng.Range(2200.0, 5200.0), rng.Range(0.1, 0.35), 0.8), Samples(at), float(rng.Range(0.2, 0.5)));
    }
    return s;
}

// Scatters count short sine chirps at random over the given time; they may overlap.
Signal Bubbles(Rng& rng, double seconds, int count) {
    Signal s(Samples(seconds));
    for (int k = 0; k < count; ++k) {
        // 0.08 is the longest life drawn below, so every bubble fits before the end. The length
        // passed in must be greater than that.
        double start = rng.Range(0.0, seconds - 0.08);
        double hz = rng.Range(300.0, 1100.0);
        double life = rng.Range(0.03, 0.08);
        Signal b(Samples(life));
        Osc o;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = double(i) / Rate;
            // The frequency climbs to 3.5 times its start, so a 300 Hz bubble ends near 1050 Hz.
            b[i] = float(o.Sine(hz * (1.0 + 2.5 * t / life)) * Decay(t, life));  // a bubble rises as it pops
        }
        MixInto(s, b, Samples(start), float(rng.Range(0.2, 0.6)));
    }
    return s;
}

// A wordless whisper: noise through the formants of a few vowels.
Signal Whisper(Rng& rng, double seconds) {
    VoiceProfile p;
    p.voicing = 0.0;
    p.breath = 1.0;
    p.rough = 0.0;
    p.formantScale = 1.1;
    p.vibratoDepth = 0.0;
    VocalLine line;
    line.seconds = seconds;
    // Two breaths with a dip between them. The points are in time order only if seconds is above
    // 0.6, since the middle one at half the length has to come after 0.3.
    line.loudness = Curve{{0, 0}, {0.1, 0.0}, {0.3, 1}, {seconds * 0.5, 0.4}, {seconds * 0.7, 1}, {seconds, 0}};
    static const char vowels[] = "aeiou";
    line.vowels.clear();
    // A new random vowel every 0.18 seconds, so the 1.5 second whisper in TrapSound gets nine.
    for (double t = 0; t < seconds; t += 0.18) line.vowels.push_back({t, vowels[rng.Pick(5)]});
    return Sing(p, line, rng);
}

// Sings one ghostly line with a slow, wide vibrato. The loudness scales with the length, rising
// over the first 15% and fading over the last 30%, while the times in contour and vowels are plain
// seconds that the caller must fit to the length.
Signal GhostVoice(Rng& rng, double seconds, double pitch, Curve contour, std::vector<std::pair<double, char>> vowels,
                  double breath) {
    VoiceProfile p;
    p.pitch = pitch;
    p.formantScale = pitch > 300 ? 1.2 : 0.9;
    p.breath = breath;
    p.rough = 0.05;
    p.jitter = 0.004;
    p.vibratoHz = 4.5;
    p.vibratoDepth = 0.9;
    VocalLine line;
    line.seconds = seconds;
    line.pitch = contour;
    line.loudness = Curve{{0, 0}, {seconds * 0.15, 1}, {seconds * 0.7, 0.85}, {seconds, 0}};
    line.vowels = std::move(vowels);
    return Sing(p, line, rng);
}
}  // namespace

Signal GhostSound(const std::string& action, int variant) {
    Rng rng(HashName("Ghost_" + action + "_" + std::to_string(variant)));
    // Even variants are the second take, with longer and differently tuned settings; odd ones get
    // the first.
    const bool second = variant % 2 == 0;
    Signal s;
    if (action == "Boo") {
        double len = second ? 1.8 : 1.3;
        Curve contour = second ? Curve{{0, 0.8}, {0.4, 1.25}, {len, 0.75}} : Curve{{0, 1.2}, {0.15, 1.0}, {len, 0.7}};
        s = GhostVoice(rng, len, second ? 105 : 130, contour, {{0, 'u'}, {0.2, 'o'}, {len * 0.7, 'u'}}, 0.4);
        MixInto(s, Whoosh(rng, len, 200, 700, 2.0), 0, 0.25f);
        AddReverb(s, 0.9, 0.3, 0.7, 1.2);
    } else if (action == "Wail") {
        double len = second ? 2.4 : 2.0;
        Curve contour = second ? Curve{{0, 0.7}, {0.6, 1.3}, {1.2, 0.9}, {1.8, 1.4}, {len, 0.6}}
                               : Curve{{0, 0.8}, {0.5, 1.35}, {1.3, 1.1}, {len, 0.55}};
        s = GhostVoice(rng, len, 520, contour, {{0, 'u'}, {len * 0.4, 'o'}, {len * 0.75, 'u'}}, 0.25);
        // The theremin edge of it: a bare sine doubling the voice.
        Osc o, vib;
        for (size_t i = 0; i < s.size(); ++i) {
            double t = double(i) / Rate;
            // Follows the same contour as the voice but an octave higher, with its own vibrato of
            // 0.8 of a semitone.
            double hz = 520.0 * 2.0 * contour.At(t) * std::pow(2.0, 0.8 / 12 * std::sin(TwoPi * vib.phase));
            vib.Advance(5.0);
            // The min holds the sine's argument at Pi past len, so the doubling stays silent if
            // the sung signal runs longer than that.
            s[i] += float(0.08 * o.Sine(hz) * std::sin(Pi * std::min(1.0, t / len)));
        }
        AddReverb(s, 0.95, 0.2, 0.8, 1.5);
    } else if (action == "Chains") {
        double len = second ? 1.6 : 1.2;
        s.assign(Samples(len), 0.0f);
        int links = second ? 16 : 11;
        for (int k = 0; k < links; ++k) {
            // The power below 1 moves the links slightly later: a draw of 0.5 becomes 0.57, or
            // 0.55 seconds into the 1.2 second take. None starts after 80% of the length, and the
            // heavy clank below joins at 75%.
            double at = len * 0.8 * std::pow(rng.Uniform(), 0.8);
            MixInto(s, Clank(rng, rng.Range(900.0, 1900.0), rng.Range(0.12, 0.3), 0.7), Samples(at),
                    float(rng.Range(0.4, 1.0)));
        }
        // The heavy end of the chain dragged along the floor.
        MixInto(s, Whoosh(rng, len, 1500, 600, 0.8), 0, 0.3f);
        MixInto(s, Clank(rng, 320.0, 0.7, 0.5), Samples(len * 0.75), 1.0f);
        AddReverb(s, 0.6, 0.5, 0.3, 0.6);
    } else if (action == "Fling") {
        double len = second ? 0.9 : 0.7;
        s = Whoosh(rng, len, 300, 2400, 1.5);
        Signal back = Whoosh(rng, len * 0.6, 2400, 700, 1.5);
        // The return rush starts before the first has died away, and the impact lands at len,
        // where the first rush ends.
        MixInto(s, back, Samples(len * 0.45), 0.8f);
        if (second) MixInto(s, Crash(rng, 0.9), Samples(len), 0.9f);
        else MixInto(s, Slam(rng, 0.8), Samples(len), 1.0f);
        AddReverb(s, 0.5, 0.5, 0.25, 0.4);
    } else if (action == "Possess") {
        // A rising, breathing swell of detuned drones that snaps into a growl.
        double len = second ? 2.2 : 1.8;
        s.assign(Samples(len), 0.0f);
        Osc drone[4];
        const double base = second ? 55.0 : 65.0;
        // The second drone beats slowly against the first, the third lies close to a fifth above
        // and the fourth just over an octave.
        const double spread[4] = {1.0, 1.007, 1.498, 2.013};
        Biquad lp;
        for (size_t i = 0; i < s.size(); ++i) {
            double u = double(i) / double(s.size());
            if (i % 32 == 0) lp.LowPass(200.0 + 2500.0 * u * u, 2.0);
            double v = 0.0;
            // All four drones climb together to 1.5 times their pitch, slowly at first because u
            // is squared; 55 Hz ends near 82 Hz.
            for (int k = 0; k < 4; ++k) v += drone[k].Saw(base * spread[k] * (1.0 + 0.5 * u * u));
            s[i] = lp.Run(float(v * 0.25)) * float(u * u);
        }
        MixInto(s, Whisper(rng, len * 0.9), Samples(len * 0.05), 0.8f);
        VoiceProfile growl = ProfileFor("Zombie");
        growl.pitch = 80;
        VocalLine g;
        g.seconds = 0.5;
        g.pitch = Curve{{0, 1.3}, {0.5, 0.8}};
        g.loudness = Curve{{0, 0}, {0.03, 1}, {0.5, 0}};
        g.vowels = {{0, 'r'}, {0.3, 'o'}};
        // The growl enters at 85% of the swell and outlasts it: with a len of 1.8 it runs from
        // 1.53 to about 2.03 seconds.
        MixInto(s, Sing(growl, g, rng), Samples(len * 0.85), 0.8f);
        AddReverb(s, 0.85, 0.3, 0.5, 1.0);
    } else {
        // Returns directly, because MysterySound adds its own reverb and calls Finish itself. It
        // seeds a new Rng from the name, so nothing drawn here carries over.
        return MysterySound("Ghost_" + action + "_" + std::to_string(variant));
    }
    return Finish(s, 0.85f);
}

Signal TrapSound(const std::string& kind, int variant) {
    Rng rng(HashName("Trap_" + kind + "_" + std::to_string(variant)));
    const bool second = variant % 2 == 0;
    Signal s;
    if (kind == "Armour") {
        // An empty suit of armour lurches: plates clatter, a sword swishes.
        s = Creak(rng, 0.5, 25.0, 280.0);
        // The random step is multiplied by k, so the plates land more loosely as they go: the
        // seventh falls anywhere from 0.67 to 0.97 seconds.
        for (int k = 0; k < 7; ++k)
            MixInto(s, Clank(rng, rng.Range(380.0, 820.0), 0.45, 0.6), Samples(0.25 + k * rng.Range(0.07, 0.12)),
                    float(rng.Range(0.5, 1.0)));
        MixInto(s, Whoosh(rng, 0.35, 900, 4000, 3.0), Samples(second ? 0.5 : 1.0), 0.7f);
        MixInto(s, Clank(rng, 210.0, 0.9, 0.55), Samples(second ? 0.9 : 1.2), 1.0f);
        AddReverb(s, 0.7, 0.5, 0.3, 0.5);
    } else if (kind == "Bathtub") {
        // The tub gurgles, then something surfaces with a splash.
        s = Bubbles(rng, 1.2, second ? 40 : 28);
        Signal splash = Whoosh(rng, 0.5, 4000, 900, 0.6);
        MixInto(s, splash, Samples(second ? 0.6 : 0.9), 0.5f);
        MixInto(s, Bubbles(rng, 0.6, 20), Samples(1.2), 0.7f);
        // The drain's low glug.
        Signal glug(Samples(0.5));
        Osc o;
        for (size_t i = 0; i < glug.size(); ++i) {
            double t = double(i) / Rate;
            // The pitch swings between 50 and 130 Hz nine times a second, which makes the gurgle;
            // the half sine fades it in and out over its 0.5 seconds.
            glug[i] = float(o.Sine(90.0 + 40.0 * std::sin(TwoPi * 9.0 * t)) * std::sin(Pi * t / 0.5) * 0.6);
        }
        MixInto(s, glug, Samples(0.1), 1.0f);
    } else if (kind == "Chandelier") {
        // Crystals tinkle as it swings on its creaking chain... and falls.
        s = Creak(rng, 1.0, 14.0, 420.0);
        for (int k = 0; k < 12; ++k)
            MixInto(s, Tine(rng.Range(2000.0, 4200.0), 0.5, 0.4), Samples(rng.Range(0.0, 0.9)), float(rng.Range(0.1, 0.3)));
        if (second) MixInto(s, Crash(rng, 1.2), Samples(1.0), 1.0f);
        else MixInto(s, Clank(rng, 700.0, 0.6, 0.6), Samples(1.0), 0.8f);
        AddReverb(s, 0.8, 0.4, 0.35, 0.8);
    } else if (kind == "MusicBox") {
        // A lullaby in a minor key from a music box that is winding down.
        static const int tuneA[] = {76, 79, 83, 82, 79, 76, 75, 71, 72};
        static const int tuneB[] = {81, 76, 77, 76, 74, 72, 71, 68, 69};
        const int* tune = second ? tuneB : tuneA;
        double at = 0.0, step = 0.17;
        // The count must match the length of both tunes. With each gap 9% longer than the last,
        // the ninth note starts at about 1.87 seconds instead of 1.36.
        for (int k = 0; k < 9; ++k) {
            MixInto(s, Tine(MidiHz(tune[k]) * 1.004, 1.1, 0.6), Samples(at), 0.8f);
            at += step;
            step *= 1.09;  // the spring gives out
        }
        // The winding-down pitch sag, applied as a slow resample.
        Signal sagged(s.size());
        double pos = 0.0;
        // Reads s at a fractional position and blends the two neighbouring samples; the test on
        // pos + 1 keeps s[j + 1] inside the signal.
        for (size_t i = 0; i < sagged.size() && pos + 1 < double(s.size()); ++i) {
            size_t j = size_t(pos);
            double f = pos - double(j);
            sagged[i] = float(s[j] * (1 - f) + s[j + 1] * f);
            // The reading step shrinks from 1.0 to 0.95, so the pitch ends 5% flat, a little under
            // a semitone. Reading lags behind writing, which leaves about the last 2.5% of s
            // unused.
            pos += 1.0 - 0.05 * double(i) / double(sagged.size());
        }
        s = sagged;
        AddReverb(s, 0.6, 0.3, 0.3, 0.6);
    } else if (kind == "Portrait") {
        // The painted eyes follow you: a whisper over a low hum, and the frame creaks.
        s = Whisper(rng, 1.5);
        Signal hum(Samples(1.6));
        Osc a, b;
        for (size_t i = 0; i < hum.size(); ++i) {
            double u = double(i) / double(hum.size());
            // The two close tones beat against each other about four times a second, which makes
            // the hum uneasy.
            hum[i] = float((a.Sine(second ? 73.4 : 61.7) + 0.6 * b.Sine(second ? 77.8 : 65.4)) * std::sin(Pi * u) * 0.25);
        }
        MixInto(s, hum, 0, 1.0f);
        MixInto(s, Creak(rng, 0.6, 30.0, 520.0), Samples(1.0), 0.6f);
        AddReverb(s, 0.85, 0.4, 0.5, 1.0);
    } else if (kind == "Wardrobe") {
        // The doors creak open... and bang.
        s = Creak(rng, second ? 1.1 : 0.8, second ? 18.0 : 24.0, 350.0);
        // Starts exactly where the creak ends, so this relies on MixInto lengthening s. The second
        // slam is then placed by the new length: 0.3 seconds back from the end of a 0.5 second
        // slam, or 0.2 seconds after the first.
        MixInto(s, Slam(rng, 1.2), s.size(), 1.0f);
        if (second) MixInto(s, Slam(rng, 1.0), s.size() - Samples(0.3), 0.6f);
        AddReverb(s, 0.5, 0.5, 0.2, 0.4);
    } else {
        return MysterySound("Trap_" + kind + "_" + std::to_string(variant));
    }
    return Finish(s, 0.85f);
}

// The fallback for unrecognised names. The hash picks one of three recipes and then its settings,
// so different names tend to get different sounds.
Signal MysterySound(const std::string& name) {
    Rng rng(HashName(name));
    Signal s;
    switch (rng.Pick(3)) {
        case 0:
            s = Creak(rng, rng.Range(0.6, 1.1), rng.Range(15.0, 30.0), rng.Range(250.0, 600.0));
            MixInto(s, Slam(rng, rng.Range(0.8, 1.3)), s.size(), 0.9f);
            break;
        case 1:
            s = Whoosh(rng, rng.Range(0.6, 1.2), rng.Range(200.0, 600.0), rng.Range(1500.0, 3000.0), 1.5);
            MixInto(s, Clank(rng, rng.Range(300.0, 1200.0), 0.6, 0.6), s.size() / 2, 0.8f);
            break;
        default:
            // The contour's last point at 2.0 seconds lies beyond the longest line of 1.8, so the
            // pitch is still falling when the voice stops.
            s = GhostVoice(rng, rng.Range(1.0, 1.8), rng.Range(150.0, 500.0), Curve{{0, 1.1}, {2.0, 0.7}},
                           {{0, 'u'}, {0.6, 'o'}}, 0.4);
            break;
    }
    AddReverb(s, 0.8, 0.4, 0.4, 0.8);
    return Finish(s, 0.85f);
}

// ---- The interface and the game's moments -----------------------------

namespace {
// A soft synth blip: a square or triangle with a quick filter sweep.
Signal Blip(double hz, double seconds, bool square, double brightness) {
    Signal s(Samples(seconds));
    Osc o;
    Biquad lp;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / Rate;
        // The cutoff closes towards 1.5 times the pitch as the blip decays; brightness sets how
        // far above that it starts.
        if (i % 16 == 0) lp.LowPass(hz * (1.5 + brightness * 6.0 * Decay(t, seconds)), 0.9);
        float v = square ? o.Pulse(hz, 0.5) : o.Triangle(hz);
        s[i] = lp.Run(v) * float(std::min(1.0, t / 0.003) * Decay(t, seconds));
    }
    return s;
}

}  // namespace

Signal InterfaceAccept() {
    Signal s = Blip(MidiHz(84), 0.09, false, 0.6);
    // Rises a fifth, with the second note entering 0.02 seconds before the first ends.
    // InterfaceCancel falls by the same interval with duller square waves, so the two are easy to
    // tell apart.
    MixInto(s, Blip(MidiHz(91), 0.14, false, 0.6), Samples(0.07));
    return Finish(s, 0.5f);
}

Signal InterfaceCancel() {
    Signal s = Blip(MidiHz(67), 0.1, true, 0.3);
    MixInto(s, Blip(MidiHz(60), 0.16, true, 0.3), Samples(0.09));
    return Finish(s, 0.45f);
}

Signal InterfaceSelect() {
    Rng rng(HashName("Interface_Select"));
    Signal s = Blip(MidiHz(88), 0.06, false, 1.0);
    // A woody tick on top, like a key on an old typewriter.
    Biquad band;
    band.BandPass(2400.0, 4.0);
    // Writes straight into s, which does not grow here, so the 0.015 second tick must stay shorter
    // than the 0.06 second blip.
    for (size_t i = 0; i < Samples(0.015); ++i) s[i] += band.Run(rng.Noise()) * float(Decay(double(i) / Rate, 0.012) * 2.0);
    return Finish(s, 0.45f);
}

Signal InterfaceWellDone() {
    Signal s;
    const int notes[] = {72, 76, 79, 84};
    // The notes climb a major chord to the octave, and only the top one rings on for 0.9 seconds.
    for (int k = 0; k < 4; ++k) MixInto(s, Tine(MidiHz(notes[k]), k == 3 ? 0.9 : 0.5, 0.5), Samples(0.08 * k));
    AddReverb(s, 0.5, 0.4, 0.25, 0.3);
    return Finish(s, 0.55f);
}

Signal InterfaceWrong() {
    // Two low notes a semitone apart: a bonk that disagrees with itself.
    Signal s = Blip(MidiHz(50), 0.28, true, 0.4);
    // About 147 and 156 Hz together beat some nine times a second, which gives the rough buzz.
    MixInto(s, Blip(MidiHz(51), 0.28, true, 0.4), 0, 0.8f);
    return Finish(s, 0.5f);
}

Signal AudioTest() {
    // Three rising chimes and a friendly low "boo" to prove both ends work.
    Signal s;
    const int notes[] = {69, 73, 76};
    for (int k = 0; k < 3; ++k) MixInto(s, Tine(MidiHz(notes[k]), 0.6, 0.4), Samples(0.25 * k));
    Rng rng(HashName("AudioTest"));
    MixInto(s, GhostVoice(rng, 0.9, 140, Curve{{0, 1.1}, {0.9, 0.85}}, {{0, 'u'}, {0.3, 'o'}}, 0.3), Samples(0.85), 0.9f);
    AddReverb(s, 0.6, 0.4, 0.3, 0.5);
    return Finish(s, 0.7f);
}

Signal LevelUp() {
    // A short fanfare: a rising arpeggio and a held major chord over a drum roll.
    Signal s;
    const int run[] = {60, 64, 67, 72};
    // Four steps of 0.14 seconds end at 0.56, exactly where the held chord and the low bells
    // enter; a change to the spacing must move those too.
    for (int k = 0; k < 4; ++k) MixInto(s, Brass(MidiHz(run[k]), 0.13, 0.8), Samples(0.14 * k), 0.7f);
    for (int note : {72, 76, 79, 84}) MixInto(s, Brass(MidiHz(note), 0.9, 1.0), Samples(0.56), 0.45f);
    Rng rng(HashName("LevelUp"));
    Biquad snare;
    snare.BandPass(1800.0, 0.8);
    Signal roll(Samples(0.6));
    for (size_t i = 0; i < roll.size(); ++i) {
        double t = double(i) / Rate;
        // The remainder restarts the decay every 0.05 seconds, giving 20 strokes a second, while
        // the 0.3 + t factor swells the roll from 0.3 to 0.9.
        double hit = std::fmod(t, 0.05);
        roll[i] = snare.Run(rng.Noise()) * float(Decay(hit, 0.04) * (0.3 + t));
    }
    MixInto(s, roll, 0, 0.5f);
    for (int note : {48, 36}) MixInto(s, Tine(MidiHz(note), 1.2, 0.2), Samples(0.56), 0.8f);
    AddReverb(s, 0.7, 0.4, 0.3, 0.6);
    // Evens out the peaks of the stacked layers before Finish sets the final level.
    SoftClip(s, 1.2f);
    return Finish(s, 0.8f);
}

Signal LoseJingle() {
    // The sad trombone of a haunting gone wrong: four falling notes, the last
    // one sagging and wobbling away.
    Signal s;
    const int notes[] = {58, 57, 56, 55};
    double at = 0.0;
    for (int k = 0; k < 4; ++k) {
        double len = k == 3 ? 1.5 : 0.42;
        Signal note(Samples(len + 0.3));
        Osc a, b, wah;
        Biquad lp;
        for (size_t i = 0; i < note.size(); ++i) {
            double t = double(i) / Rate;
            double hz = MidiHz(notes[k]);
            // Starts fully closed at 0, since the sine begins at -1, then opens and closes three
            // times a second. Only the last note keeps this value; the others replace it with a
            // single 0.25 second opening.
            double open = 0.5 + 0.5 * std::sin(TwoPi * wah.phase - Pi / 2);
            if (k == 3) {
                // The last note sinks one semitone over its 1.5 seconds, with a 6 Hz wobble of
                // 0.35 of a semitone that takes half a second to reach full depth.
                hz *= std::pow(2.0, (-1.0 * std::min(1.0, t / len) + 0.35 * std::sin(TwoPi * 6.0 * t) * std::min(1.0, t / 0.5)) / 12.0);
                wah.Advance(3.0);
            } else {
                open = std::min(1.0, t / 0.25);
            }
            if (i % 16 == 0) lp.LowPass(hz * (1.5 + 5.0 * open), 2.0);
            double env = Adsr(t, len, 0.04, 0.1, 0.8, 0.25);
            note[i] = lp.Run(float(0.5 * (a.Saw(hz) + b.Saw(hz * 1.003)))) * float(env);
        }
        MixInto(s, note, Samples(at));
        // Notes start 0.5 seconds apart but last 0.42 plus a release, so each tail runs a little
        // way under the next note.
        at += 0.5;
    }
    AddReverb(s, 0.6, 0.5, 0.25, 0.6);
    return Finish(s, 0.8f);
}

}  // namespace sound
