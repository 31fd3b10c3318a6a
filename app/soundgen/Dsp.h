#pragma once
// The small signal toolkit the clip recipes are built from: a seeded random source, oscillators, filters,
// envelopes, a reverb and the finishing steps (normalise, fade, trim, resample). Everything works on mono
// float buffers at kRate, full scale -1..1. Nothing here reads the clock or any global state: the same calls
// give the same samples on every run, which keeps the generated files byte-identical between builds.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace soundgen {

using Buffer = std::vector<float>;

// Sample rate of every generated clip, in Hz.
inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// Frames in `seconds` at kRate (never negative).
std::size_t Frames(double seconds);
// Time in seconds of frame `i` at kRate.
inline double TimeOf(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

// Decibels to a linear gain and back (gain 0 gives -200 dB).
double DbToGain(double db);
double GainToDb(double gain);

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midiNote);

// Small, fast, fully specified generator (splitmix64 seeding, xorshift64*); std distributions are not
// specified bit for bit across library versions, so none are used.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint64_t Next();
    // Uniform in [0, 1).
    double Uniform();
    // Uniform in [-1, 1).
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    // Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    std::uint64_t _state;
};

// Band-limited-enough oscillators driven by a phase accumulator (phase in cycles, 0..1).
struct Oscillator {
    double phase = 0.0;
    // Advances by one sample at `hz`; returns the phase before the step.
    double Step(double hz);
    double Sine(double hz);
    // Sawtooth and square with a polynomial correction at the jumps, so high notes do not alias harshly.
    double Saw(double hz);
    double Square(double hz);
    double Triangle(double hz);
};

// Zero-delay-feedback state-variable filter: stable under per-sample cutoff changes (sweeps).
class Svf {
public:
    // cutoff in Hz (clamped to 10..0.45 * kRate); q >= 0.5 (0.707 is flat).
    void Set(double cutoffHz, double q);
    struct Out {
        double low, band, high;
    };
    Out Process(double x);
    double Low(double x) { return Process(x).low; }
    double Band(double x) { return Process(x).band; }
    double High(double x) { return Process(x).high; }

private:
    double _g = 0.1, _k = 1.414, _a1 = 0, _a2 = 0, _a3 = 0;
    double _ic1 = 0, _ic2 = 0;
};

// One-pole smoother / lowpass.
class OnePole {
public:
    void Set(double cutoffHz);
    double Low(double x);
    double High(double x) { return x - Low(x); }

private:
    double _a = 0.5, _z = 0.0;
};

// Exponential decay that starts at 1 and falls by 1/e every `tau` seconds (tau > 0).
double Decay(double t, double tau);
// Linear rise over `attack` seconds, then exponential decay with time constant `tau`.
double AttackDecay(double t, double attack, double tau);
// Smooth 0..1..0 window over [0, length] seconds with `edge`-second raised-cosine ramps.
double Window(double t, double length, double edge);

struct ReverbDef {
    double roomSize = 0.6;   // 0..1: longer comb feedback, longer tail
    double damping = 0.4;    // 0..1: high frequencies die faster in the tail
    double wet = 0.3;        // gain of the reverberant part
    double dry = 1.0;        // gain of the direct part
    double predelay = 0.01;  // seconds before the tail starts
    double width = 1.0;      // scales the comb lengths (bigger = sparser, roomier echoes)
};

// Freeverb-style reverb: parallel damped combs into series allpasses, mono. Lengthens the buffer by
// `tailSeconds` so the tail is not cut. When `circular` is set the buffer is treated as one period of a loop:
// it is processed twice and the second pass kept, so the tail of the end flows into the start.
void ApplyReverb(Buffer& buffer, const ReverbDef& def, double tailSeconds, bool circular = false);

// Adds `src` into `dst` starting at frame `offset`, scaled by `gain`; grows `dst` as needed. With `wrap`
// the samples past the end of `dst` fold back to its start instead (loops).
void MixInto(Buffer& dst, const Buffer& src, std::size_t offset, double gain, bool wrap = false);

// Largest absolute sample.
double Peak(const Buffer& buffer);
// Root mean square over [from, from + count) (clamped to the buffer).
double Rms(const Buffer& buffer, std::size_t from = 0, std::size_t count = static_cast<std::size_t>(-1));
// Scales so the peak sits at `peakDb` dBFS (a silent buffer is left alone).
void Normalise(Buffer& buffer, double peakDb);
// Short-term level: the RMS of the loudest 50 ms window (shorter buffers count as padded with silence), as
// a gain. Closer to how loud a clip sounds than its peak, so clips are levelled by it.
double ShortTermLevel(const Buffer& buffer);
// Scales so the short-term level sits at `levelDb` dBFS, unless that would push the peak above
// `ceilingDb`, in which case the peak sits at the ceiling instead. Returns the level reached, in dBFS.
double Level(Buffer& buffer, double levelDb, double ceilingDb);
// tanh saturation: `drive` > 0, 1 is gentle; keeps the peak of a full-scale input near full scale.
void Saturate(Buffer& buffer, double drive);
// Raised-cosine ramps at the ends.
void FadeIn(Buffer& buffer, double seconds);
void FadeOut(Buffer& buffer, double seconds);
// Cuts the end once the signal stays below `thresholdDb` under the peak, keeping `keepSeconds` after the
// last louder sample, then fades the new end over `fadeSeconds`.
void TrimTail(Buffer& buffer, double thresholdDb, double keepSeconds, double fadeSeconds);
// Cuts leading samples quieter than `thresholdDb` under the peak, keeping `prerollSeconds` before the first
// louder one.
void TrimHead(Buffer& buffer, double thresholdDb, double prerollSeconds);
// Changes the sample rate by cubic interpolation.
Buffer Resample(const Buffer& input, int fromRate, int toRate);
// Plays the buffer back at a speed that varies over time: `ratioAt(t)` (t in seconds of output, ratio
// 0.25..4, 1 = unchanged) raises pitch and shortens the clip above 1.
Buffer Vary(const Buffer& input, const std::function<double(double seconds)>& ratioAt);
// Rotates a loop so it starts at the quiet zero crossing nearest to its start (within `searchSeconds`), so
// both ends sit near zero while the join stays continuous.
void RotateLoopToZeroCrossing(Buffer& buffer, double searchSeconds);

}  // namespace soundgen
