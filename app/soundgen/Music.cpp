// The music loops and the wind bed. Each is rendered as one period of a loop: notes that ring past the end
// fold back onto the start and the reverb runs around the loop twice, so the last sample leads straight
// into the first. Music is calm in the menus (slow major-seventh pads, a soft arpeggio) and tense in
// combat (a minor ostinato over drums).
#include <cmath>

#include "app/soundgen/Sounds.h"

namespace soundgen {

namespace {

// A bar-and-beat grid over a loop buffer; whole frames per beat so every bar lands on the same sample.
class Loop {
public:
    Loop(double bpm, int beats) : _beatFrames(static_cast<std::size_t>(std::lround(60.0 / bpm * kRate))) {
        buffer.assign(_beatFrames * static_cast<std::size_t>(beats), 0.0f);
    }
    double BeatSeconds() const { return static_cast<double>(_beatFrames) / kRate; }
    double Seconds() const { return static_cast<double>(buffer.size()) / kRate; }
    void Add(const Buffer& note, double beat, double gain) {
        MixInto(buffer, note, static_cast<std::size_t>(std::lround(beat * static_cast<double>(_beatFrames))), gain,
                true);
    }

    Buffer buffer;

private:
    std::size_t _beatFrames;
};

// Three detuned saws through a gentle lowpass: a soft string-like pad.
Buffer Pad(double midiNote, double seconds, double attack, double release, double cutoffHz) {
    const double hz = NoteHz(midiNote);
    Buffer out(Frames(seconds + release * 3.0));
    Oscillator a, b, c;
    a.phase = 0.0;
    b.phase = 0.33;
    c.phase = 0.71;
    Svf filter;
    filter.Set(cutoffHz, 0.6);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double amp =
            t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : (t < seconds ? 1.0 : Decay(t - seconds, release));
        double x = a.Saw(hz * 0.996) + b.Saw(hz) + c.Saw(hz * 1.004);
        out[i] = static_cast<float>(filter.Low(x) * amp * 0.33);
    }
    return out;
}

// A soft plucked note: a triangle whose brightness and loudness fall away.
Buffer Pluck(double midiNote, double tau, double brightHz) {
    const double hz = NoteHz(midiNote);
    Buffer out(Frames(tau * 6.0));
    Oscillator osc;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        if (i % 16 == 0) filter.Set(hz + brightHz * Decay(t, tau * 0.4), 0.7);
        out[i] = static_cast<float>(filter.Low(osc.Triangle(hz)) * AttackDecay(t, 0.003, tau));
    }
    return out;
}

Buffer SubBass(double midiNote, double seconds, double release) {
    const double hz = NoteHz(midiNote);
    Buffer out(Frames(seconds + release * 3.0));
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double amp = t < 0.03 ? t / 0.03 : (t < seconds ? 1.0 : Decay(t - seconds, release));
        out[i] = static_cast<float>((osc.Sine(hz) + 0.15 * std::sin(4.0 * kPi * osc.phase)) * amp);
    }
    return out;
}

// A short, dark saw note whose filter snaps shut: the pulse of the combat ostinato.
Buffer BassPulse(double midiNote, double tau, double cutoffHz) {
    const double hz = NoteHz(midiNote);
    Buffer out(Frames(tau * 5.0));
    Oscillator a, b;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        if (i % 8 == 0) filter.Set(120.0 + cutoffHz * Decay(t, tau * 0.5), 1.4);
        double x = a.Saw(hz) + 0.5 * b.Square(hz * 0.5);
        out[i] = static_cast<float>(filter.Low(x) * AttackDecay(t, 0.002, tau) * 0.6);
    }
    return out;
}

Buffer Kick(Rng& rng) {
    Buffer out = Thump(150, 45, 0.025, 0.18, 0.45);
    MixInto(out, NoiseBurst(rng, 0.01, 0.0002, 0.0015, 1500, 6000), 0, 0.15);
    return out;
}

Buffer Snare(Rng& rng) {
    Buffer out = NoiseBurst(rng, 0.3, 0.0005, 0.07, 900, 7000);
    MixInto(out, Thump(220, 180, 0.01, 0.04, 0.15), 0, 0.5);
    return out;
}

Buffer Hat(Rng& rng, double tau) {
    return NoiseBurst(rng, tau * 6.0, 0.0003, tau, 7000, 0);
}

Buffer Tom(double hz) {
    return Thump(hz * 1.5, hz, 0.03, 0.12, 0.4);
}

}  // namespace

Buffer MenuMusic() {
    Rng rng(1001);
    Loop loop(76.0, 16);
    const double bar = 4.0;
    // Am7, Fmaj7, Cmaj7, G6: unhurried, open, nothing that pulls.
    const double chords[4][4] = {{57, 60, 64, 67}, {53, 57, 60, 64}, {48, 55, 64, 71}, {55, 59, 62, 64}};
    const double roots[4] = {45, 41, 48, 43};
    const double seconds = loop.BeatSeconds() * bar;
    for (int b = 0; b < 4; ++b) {
        for (double note : chords[b]) loop.Add(Pad(note, seconds, 0.9, 0.6, 1300), b * bar, 0.22);
        loop.Add(SubBass(roots[b], seconds * 0.95, 0.3), b * bar, 0.35);
        // Arpeggio in eighths over the chord, an octave up, leaning on the first beat of each pair.
        const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int k = 0; k < 8; ++k) {
            double gain = (k % 2 == 0 ? 0.22 : 0.14) * (0.9 + 0.2 * rng.Uniform());
            loop.Add(Pluck(chords[b][pattern[k]] + 12, 0.35, 1800), b * bar + 0.5 * k, gain);
        }
    }
    // A few bell notes floating over the top.
    loop.Add(Bell(76, 0.8, 3.0), 2.5, 0.12);            // E5
    loop.Add(Bell(79, 0.8, 3.0), 2 * bar + 2.5, 0.12);  // G5
    loop.Add(Bell(74, 0.8, 3.0), 3 * bar + 3.0, 0.1);   // D5
    ApplyReverb(loop.buffer, {.roomSize = 0.85, .damping = 0.5, .wet = 0.35, .dry = 0.8, .predelay = 0.02}, 0.0, true);
    return loop.buffer;
}

Buffer GameplayMusic() {
    Rng rng(1002);
    Loop loop(90.0, 16);
    const double length = loop.Seconds();
    // A low drone whose filter breathes once per loop.
    Buffer drone(loop.buffer.size());
    Oscillator d1, d2, d3;
    Svf filter;
    for (std::size_t i = 0; i < drone.size(); ++i) {
        double t = TimeOf(i);
        if (i % 16 == 0) filter.Set(420.0 + 300.0 * std::sin(2.0 * kPi * t / length), 0.9);
        double x = d1.Saw(NoteHz(38)) + 0.7 * d2.Saw(NoteHz(45) * 1.002) + 0.4 * d3.Saw(NoteHz(50) * 0.998);
        drone[i] = static_cast<float>(filter.Low(x) * 0.25);
    }
    loop.Add(drone, 0.0, 1.0);
    for (int b = 0; b < 4; ++b) {
        // Heartbeat: lub-dub on each bar.
        loop.Add(Kick(rng), b * 4.0, 0.5);
        loop.Add(Kick(rng), b * 4.0 + 0.33, 0.3);
        for (int k = 0; k < 8; ++k) loop.Add(Hat(rng, 0.012), b * 4.0 + 0.5 * k + 0.25, k % 2 == 0 ? 0.05 : 0.08);
    }
    // Sparse, unresolved high notes: D6, F6, A5, C#6.
    const double high[4] = {86, 89, 81, 85};
    for (int b = 0; b < 4; ++b) loop.Add(Bell(high[b], 0.9, 3.5), b * 4.0 + 2.0, 0.1);
    ApplyReverb(loop.buffer, {.roomSize = 0.88, .damping = 0.5, .wet = 0.3, .dry = 0.85, .predelay = 0.02}, 0.0, true);
    return loop.buffer;
}

Buffer CombatMusic() {
    Rng rng(1003);
    Loop loop(128.0, 32);
    // Dm Dm Bb C | Dm Dm Bb A, the last bar pulling back to the start.
    const double roots[8] = {38, 38, 34, 36, 38, 38, 34, 33};
    const double triads[8][3] = {{50, 53, 57}, {50, 53, 57}, {46, 50, 53}, {48, 52, 55},
                                 {50, 53, 57}, {50, 53, 57}, {46, 50, 53}, {45, 49, 52}};
    const double barSeconds = loop.BeatSeconds() * 4.0;
    for (int b = 0; b < 8; ++b) {
        const double start = b * 4.0;
        // Sixteenth-note ostinato with an octave jump, accented on the beat.
        const int octave[16] = {0, 0, 12, 0, 0, 0, 12, 0, 0, 0, 12, 0, 0, 12, 0, 12};
        for (int k = 0; k < 16; ++k) {
            double gain = k % 4 == 0 ? 0.55 : 0.35;
            loop.Add(BassPulse(roots[b] + octave[k], 0.09, k % 4 == 0 ? 1400.0 : 900.0), start + 0.25 * k, gain);
        }
        for (double note : triads[b]) loop.Add(Pad(note, barSeconds, 0.25, 0.3, 1700), start, 0.16);
        // Drums: kick on 1, 3 and the "and" of 3; snare on 2 and 4; hats in eighths, ghosts between.
        for (double beat : {0.0, 2.0, 2.5}) loop.Add(Kick(rng), start + beat, 0.8);
        for (double beat : {1.0, 3.0}) loop.Add(Snare(rng), start + beat, 0.45);
        for (int k = 0; k < 16; ++k) {
            double gain = k % 2 == 1 ? 0.06 : (k % 4 == 2 ? 0.14 : 0.09);
            loop.Add(Hat(rng, k % 4 == 2 ? 0.03 : 0.012), start + 0.25 * k, gain);
        }
        // The second half adds a high line over the chords.
        if (b >= 4) {
            const int line[8] = {0, 1, 2, 1, 0, 1, 2, 1};
            for (int k = 0; k < 8; ++k) loop.Add(Pluck(triads[b][line[k]] + 24, 0.18, 2500), start + 0.5 * k, 0.16);
        }
    }
    // A tom run on the last beat leads back into the top of the loop.
    for (int k = 0; k < 4; ++k) loop.Add(Tom(200.0 - 35.0 * k), 31.0 + 0.25 * k, 0.45);
    ApplyReverb(loop.buffer, {.roomSize = 0.6, .damping = 0.5, .wet = 0.18, .dry = 0.9, .predelay = 0.01}, 0.0, true);
    return loop.buffer;
}

Buffer WindLoop() {
    const double length = 6.0;
    const std::size_t n = Frames(length);
    Rng rng(1004);
    Buffer noise(n);
    for (float& x : noise) x = static_cast<float>(rng.Bipolar());
    // Gusts: a few slow swells whose periods divide the loop, so the envelope itself loops.
    auto gust = [length](double t) {
        return 0.55 + 0.25 * std::sin(2.0 * kPi * t / length) + 0.15 * std::sin(2.0 * kPi * 2.0 * t / length + 1.0) +
               0.05 * std::sin(2.0 * kPi * 5.0 * t / length + 2.0);
    };
    Buffer out(n);
    Svf body, whistle, hiss;
    hiss.Set(3500, 0.707);
    // Two passes around the loop: the filters settle on the first, the second is kept.
    for (std::size_t i = 0; i < 2 * n; ++i) {
        const std::size_t at = i % n;
        const double t = TimeOf(at);
        const double g = gust(t);
        if (i % 16 == 0) {
            body.Set(250.0 + 450.0 * g, 0.7);
            whistle.Set(600.0 + 700.0 * g, 7.0);
        }
        const double x = noise[at];
        const double y = body.Low(x) * g + whistle.Band(x) * 0.5 * g * g + hiss.High(x) * 0.03 * g;
        if (i >= n) out[at] = static_cast<float>(y);
    }
    return out;
}

}  // namespace soundgen
