// Menus, rewards and the heads-up display: short, clean and tonal, in C major so stingers that follow each
// other (start, reward, complete) never clash.
#include <cmath>

#include "app/soundgen/Sounds.h"

namespace soundgen {

namespace {

// A brass-like note: two detuned saws through a lowpass that opens on the attack.
Buffer Brass(double midiNote, double seconds, double release) {
    const double hz = NoteHz(midiNote);
    Buffer out(Frames(seconds + release));
    Oscillator a, b;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // The cutoff is refreshed every 16 samples, about 0.36 ms, which spares recomputing the
        // coefficients per sample. Frame 0 is included, so the filter is set before its first use.
        // The cutoff climbs from 500 Hz to about 3300 Hz in 30 ms, then sinks back.
        if (i % 16 == 0) filter.Set(500.0 + 2800.0 * AttackDecay(t, 0.03, 0.25), 0.9);
        // The release starts from full gain only if `seconds` is at least the 20 ms attack; a
        // shorter note would jump up to 1 when the decay takes over.
        double amp = t < seconds ? std::min(t / 0.02, 1.0) : Decay(t - seconds, release * 0.35);
        double x = a.Saw(hz * 1.003) + b.Saw(hz * 0.997);
        out[i] = static_cast<float>(filter.Low(x) * amp * 0.5);
    }
    return out;
}

// A gliding tone between two pitches (Hz), exponential in pitch, under a window.
Buffer Glide(double fromHz, double toHz, double seconds, double edge, bool square) {
    Buffer out(Frames(seconds));
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Time is normalised to 0..1, so `edge` is a fraction of the length, not seconds: 0.08 of
        // a 0.14 s beep gives ramps of about 11 ms.
        double t = TimeOf(i) / seconds;
        // Equal times give equal pitch ratios: 300 to 1200 Hz passes 600 Hz halfway. Both pitches
        // must be above zero; equal ones hold a steady tone.
        double hz = fromHz * std::pow(toHz / fromHz, t);
        double x = square ? osc.Square(hz) : osc.Saw(hz);
        out[i] = static_cast<float>(x * Window(t, 1.0, edge));
    }
    return out;
}

// A breath of noise through a band-pass whose centre moves from `fromHz` to `toHz`, swelling and
// fading over nearly its whole length. It takes one draw from `rng` per sample, so changing the
// length shifts whatever is drawn afterwards.
Buffer Swish(Rng& rng, double seconds, double fromHz, double toHz) {
    Buffer out(Frames(seconds));
    Svf band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i) / seconds;
        if (i % 16 == 0) band.Set(fromHz * std::pow(toHz / fromHz, t), 1.5);
        out[i] = static_cast<float>(band.Band(rng.Bipolar()) * Window(t, 1.0, 0.45));
    }
    return out;
}

// Filters in place from a silent state, so call it before mixing in layers that should keep their
// highs.
void Lowpass(Buffer& buffer, double hz) {
    Svf filter;
    filter.Set(hz, 0.707);
    for (float& x : buffer) x = static_cast<float>(filter.Low(x));
}

}  // namespace

Buffer ButtonClick(bool secondary) {
    Rng rng(secondary ? 902 : 901);
    Buffer out(Frames(0.08));
    Oscillator osc;
    const double from = secondary ? 1000.0 : 1800.0, to = secondary ? 750.0 : 1100.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // The pitch drops towards `to` with a 4 ms time constant: the primary click starts at 1800
        // Hz and is near 1358 Hz after 4 ms.
        double hz = to + (from - to) * Decay(t, 0.004);
        out[i] = static_cast<float>(osc.Sine(hz) * AttackDecay(t, 0.0005, secondary ? 0.009 : 0.012));
    }
    MixInto(out, NoiseBurst(rng, 0.01, 0.0002, 0.0008, 4000, 0), 0, secondary ? 0.1 : 0.3);
    return out;
}

Buffer PanelOpen() {
    Rng rng(903);
    Buffer out = Swish(rng, 0.22, 500, 3000);
    // Only the swish is halved, as the bells are not mixed in yet.
    for (float& x : out) x *= 0.5f;
    MixInto(out, Bell(88, 0.2, 0.5), Frames(0.12), 0.5);    // E6
    MixInto(out, Bell(95, 0.15, 0.4), Frames(0.16), 0.25);  // B6
    ApplyReverb(out, {.roomSize = 0.5, .damping = 0.5, .wet = 0.15, .predelay = 0.01}, 0.4);
    return out;
}

// The falling counterpart of the PanelOpen sweep, left dry and without bells.
Buffer PanelSlide() {
    Rng rng(904);
    return Swish(rng, 0.26, 2500, 700);
}

Buffer LevelStart() {
    Buffer out(Frames(1.2), 0.0f);
    const double notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    // Notes enter 80 ms apart and ring over each other; the top one is louder to mark the arrival.
    for (int k = 0; k < 4; ++k) MixInto(out, Bell(notes[k], 0.35, 1.0), Frames(0.08 * k), k == 3 ? 0.9 : 0.6);
    ApplyReverb(out, {.roomSize = 0.7, .damping = 0.5, .wet = 0.25, .predelay = 0.015}, 0.8);
    return out;
}

Buffer LevelComplete() {
    Buffer out(Frames(2.0), 0.0f);
    // A rising call, then the whole chord held under it.
    const double call[] = {67, 72, 76};  // G4 C5 E5
    for (int k = 0; k < 3; ++k) MixInto(out, Brass(call[k], 0.11, 0.1), Frames(0.13 * k), 0.8);
    const double chord[] = {60, 64, 67, 72, 79};  // C4 E4 G4 C5 G5
    // The chord enters at 0.39 s, the next step of the call's 0.13 s spacing. Five notes may sum
    // past full scale, which float samples hold without clipping.
    for (double note : chord) MixInto(out, Brass(note, 0.9, 0.5), Frames(0.39), 0.45);
    const double sparkle[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k) MixInto(out, Bell(sparkle[k], 0.3, 0.8), Frames(0.42 + 0.06 * k), 0.25);
    ApplyReverb(out, {.roomSize = 0.75, .damping = 0.5, .wet = 0.28, .predelay = 0.02}, 1.0);
    return out;
}

Buffer LevelFail() {
    Buffer out(Frames(2.0), 0.0f);
    // Falling semitones, the last one held and wavering: disappointed, not harsh.
    const double notes[] = {67, 66, 65, 64};
    for (int k = 0; k < 4; ++k) {
        const double seconds = k == 3 ? 0.9 : 0.22;
        Buffer note(Frames(seconds + 0.25));
        Oscillator saw, vibrato;
        Svf filter;
        for (std::size_t i = 0; i < note.size(); ++i) {
            double t = TimeOf(i);
            // Only the last note wavers, its depth growing over 0.3 s to 1.2 percent, about a
            // fifth of a semitone.
            double depth = k == 3 ? 0.012 * std::min(t / 0.3, 1.0) : 0.0;
            double hz = NoteHz(notes[k]) * (1.0 + depth * vibrato.Sine(5.5));
            if (i % 16 == 0) filter.Set(400.0 + 1100.0 * AttackDecay(t, 0.06, 0.3), 1.2);
            double amp = t < seconds ? std::min(t / 0.03, 1.0) : Decay(t - seconds, 0.08);
            note[i] = static_cast<float>(filter.Low(saw.Saw(hz)) * amp);
        }
        MixInto(out, note, Frames(0.25 * k), 0.6);
    }
    ApplyReverb(out, {.roomSize = 0.7, .damping = 0.6, .wet = 0.25, .predelay = 0.02}, 0.8);
    return out;
}

Buffer Coin() {
    Buffer out = Modes({{1975.5, 0.8, 0.04}}, 0.07, 0.0005);  // B6, then up a fourth
    MixInto(out, Modes({{2637.0, 0.8, 0.18}, {5274.0, 0.15, 0.06}}, 0.5, 0.0005), Frames(0.06), 1.0);
    return out;
}

Buffer RewardCoins() {
    Rng rng(905);
    Buffer out(Frames(1.0), 0.0f);
    // Coin uses no random source, so one rendering serves all seven hits.
    const Buffer coin = Coin();
    for (int k = 0; k < 7; ++k) {
        // The jitter stays below the 75 ms spacing, so the coins keep their order. Each takes two
        // draws, time then gain; swapping them changes the clip.
        double at = 0.075 * k + 0.02 * rng.Uniform();
        MixInto(out, coin, Frames(at), 0.5 + 0.3 * rng.Uniform());
    }
    ApplyReverb(out, {.roomSize = 0.5, .damping = 0.4, .wet = 0.15, .predelay = 0.01}, 0.4);
    return out;
}

Buffer WarningAlert() {
    Buffer out(Frames(0.7), 0.0f);
    for (int k = 0; k < 4; ++k) {
        // Equal start and end pitches make Glide a plain beep. Beeps last 0.14 s and start every
        // 0.16 s, leaving 20 ms of silence between them.
        Buffer beep = Glide(k % 2 == 0 ? 880.0 : 660.0, k % 2 == 0 ? 880.0 : 660.0, 0.14, 0.08, true);
        Lowpass(beep, 2500);
        MixInto(out, beep, Frames(0.16 * k), 0.5);
    }
    return out;
}

Buffer Upgrade() {
    Buffer out = Glide(300, 1200, 0.35, 0.2, false);
    Lowpass(out, 2500);
    for (float& x : out) x *= 0.35f;
    const double chord[] = {84, 88, 91};  // C6 E6 G6
    // The first bell enters at 0.32 s, inside the glide's closing fade (0.28 to 0.35 s), so the
    // sweep hands over to the chord without a gap.
    for (int k = 0; k < 3; ++k) MixInto(out, Bell(chord[k], 0.4, 0.9), Frames(0.32 + 0.03 * k), 0.45);
    ApplyReverb(out, {.roomSize = 0.7, .damping = 0.5, .wet = 0.25, .predelay = 0.015}, 0.6);
    return out;
}

Buffer TypewriterTick() {
    Rng rng(906);
    Buffer out = NoiseBurst(rng, 0.03, 0.0002, 0.0012, 3000, 0);
    MixInto(out, Modes({{3200, 0.4, 0.003}}, 0.03, 0.0002), 0, 1.0);
    return out;
}

Buffer TimerTick() {
    Rng rng(907);
    // A wood block: a few short partials over a tick of noise.
    Buffer out = Modes({{1150, 0.8, 0.03}, {2650, 0.4, 0.015}, {4100, 0.2, 0.006}}, 0.12, 0.0003);
    MixInto(out, NoiseBurst(rng, 0.01, 0.0002, 0.001, 2000, 0), 0, 0.3);
    return out;
}

Buffer StingerHit() {
    Rng rng(908);
    Buffer out = Thump(95, 42, 0.05, 0.15, 0.6);
    MixInto(out, NoiseBurst(rng, 0.2, 0.002, 0.04, 0, 800), 0, 0.4);
    return out;
}

}  // namespace soundgen
