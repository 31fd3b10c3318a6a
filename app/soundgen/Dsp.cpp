/*
 * Signal-processing tools for single-channel sample buffers at the rate kRate, from unit
 * conversions and a seeded random generator to oscillators, filters, envelopes, reverb and
 * whole-buffer edits. Oscillators, filters and the generator advance one sample or number per call
 * and keep state between calls, so the order of calls matters; envelopes are pure functions of
 * time. The buffer edits work in place, apart from Resample and Vary, which return new buffers.
 * Decibel levels are relative to an amplitude of 1.0.
 */
#include "app/soundgen/Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {

std::size_t Frames(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * kRate + 0.5);
}

double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// -200 is what the formula gives at 1e-10, so the floor joins the curve without a step, and the
// logarithm never sees 0.
double GainToDb(double gain) {
    return gain <= 1e-10 ? -200.0 : 20.0 * std::log10(gain);
}

// Twelve notes double the frequency: 69 gives 440 Hz and 81 gives 880 Hz. Fractions of a note are
// allowed.
double NoteHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

// ---------------------------------------------------------------------------------------------- random

Rng::Rng(std::uint64_t seed) {
    // splitmix64 spreads small seeds over the whole state; xorshift needs a non-zero state.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Setting the lowest bit rules out a zero state, from which Next would return 0 for ever.
    _state = (z ^ (z >> 31)) | 1ull;
}

std::uint64_t Rng::Next() {
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    return _state * 0x2545F4914F6CDD1Dull;
}

double Rng::Uniform() {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
    // is at least 0 and below 1.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

// ---------------------------------------------------------------------------------------------- oscillators

namespace {

// Correction for a unit jump at phase 0, spread over one sample either side.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    // Just after the jump the correction runs from -1 up to 0, just before it from 0 up to 1. At t
    // = 0 a saw is -1 - (-1) = 0, the middle of its jump.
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

// Returns the phase from before the advance, so the first sample uses the starting phase.
// Accumulating the phase lets hz change between samples without a jump in the wave, and floor also
// wraps negative frequencies.
double Oscillator::Step(double hz) {
    double before = phase;
    phase += hz / kRate;
    phase -= std::floor(phase);
    return before;
}

double Oscillator::Sine(double hz) {
    return std::sin(2.0 * kPi * Step(hz));
}

double Oscillator::Saw(double hz) {
    double dt = std::min(std::abs(hz) / kRate, 0.5);
    double t = Step(hz);
    return 2.0 * t - 1.0 - PolyBlep(t, dt);
}

double Oscillator::Square(double hz) {
    double dt = std::min(std::abs(hz) / kRate, 0.5);
    double t = Step(hz);
    double value = t < 0.5 ? 1.0 : -1.0;
    double shifted = t + 0.5;
    shifted -= std::floor(shifted);
    // The square rises at phase 0 and falls at 0.5, so one correction is added and the other, on a
    // phase shifted by half a cycle, is subtracted.
    return value + PolyBlep(t, dt) - PolyBlep(shifted, dt);
}

double Oscillator::Triangle(double hz) {
    double t = Step(hz);
    // Starts at its peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1. The wave has corners but
    // no jumps, so PolyBlep is not applied.
    return 4.0 * std::abs(t - 0.5) - 1.0;
}

// ---------------------------------------------------------------------------------------------- filters

void Svf::Set(double cutoffHz, double q) {
    // The tangent below grows without bound towards half the sample rate, hence the cap at 0.45.
    double fc = std::clamp(cutoffHz, 10.0, 0.45 * kRate);
    _g = std::tan(kPi * fc / kRate);
    _k = 1.0 / std::max(q, 0.5);
    _a1 = 1.0 / (1.0 + _g * (_g + _k));
    _a2 = _g * _a1;
    _a3 = _g * _a2;
}

Svf::Out Svf::Process(double x) {
    double v3 = x - _ic2;
    double v1 = _a1 * _ic1 + _a2 * v3;
    double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0 * v1 - _ic1;
    _ic2 = 2.0 * v2 - _ic2;
    // Low, band and high outputs in that order; the input equals high + _k * band + low. The two
    // _ic values carry the state and Set leaves them alone, so the cutoff can move between
    // samples.
    return {v2, v1, x - _k * v1 - v2};
}

void OnePole::Set(double cutoffHz) {
    double fc = std::clamp(cutoffHz, 1.0, 0.45 * kRate);
    _a = 1.0 - std::exp(-2.0 * kPi * fc / kRate);
}

double OnePole::Low(double x) {
    _z += _a * (x - _z);
    return _z;
}

// ---------------------------------------------------------------------------------------------- envelopes

double Decay(double t, double tau) {
    return t < 0.0 ? 0.0 : std::exp(-t / std::max(tau, 1e-6));
}

double AttackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return Decay(t - attack, tau);
}

double Window(double t, double length, double edge) {
    if (t < 0.0 || t > length) return 0.0;
    // Stops the two ramps overlapping: with a length of 1 and an edge of 0.8, each becomes 0.5.
    edge = std::min(edge, length * 0.5);
    if (edge <= 0.0) return 1.0;
    if (t < edge) return 0.5 - 0.5 * std::cos(kPi * t / edge);
    if (t > length - edge) return 0.5 - 0.5 * std::cos(kPi * (length - t) / edge);
    return 1.0;
}

// ---------------------------------------------------------------------------------------------- reverb

namespace {

// A delay line fed back into itself. _store is a low-pass inside the loop, so with damping high
// frequencies lose more on each round and fade first.
class Comb {
public:
    explicit Comb(std::size_t length) : _buffer(std::max<std::size_t>(length, 1), 0.0f) {}
    double Process(double input, double feedback, double damp) {
        double output = _buffer[_index];
        _store = output * (1.0 - damp) + _store * damp;
        _buffer[_index] = static_cast<float>(input + _store * feedback);
        if (++_index >= _buffer.size()) _index = 0;
        return output;
    }

private:
    std::vector<float> _buffer;
    std::size_t _index = 0;
    double _store = 0.0;
};

// Recirculates a delayed copy at half gain, thickening the echoes, while a steady input settles at
// its own level.
class Allpass {
public:
    explicit Allpass(std::size_t length) : _buffer(std::max<std::size_t>(length, 1), 0.0f) {}
    double Process(double input) {
        double delayed = _buffer[_index];
        _buffer[_index] = static_cast<float>(input + delayed * 0.5);
        if (++_index >= _buffer.size()) _index = 0;
        return delayed - input;
    }

private:
    std::vector<float> _buffer;
    std::size_t _index = 0;
};

// Eight combs in parallel build the decaying tail and four allpasses in series smear it. Their
// unequal lengths keep the echoes from piling up together. The width scales these lengths: 1116 at
// 1.2 becomes 1339 frames.
class Reverb {
public:
    explicit Reverb(const ReverbDef& def) {
        constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        constexpr std::array<int, 4> kAllpasses = {556, 441, 341, 225};
        for (int length : kCombs) _combs.emplace_back(static_cast<std::size_t>(length * def.width));
        for (int length : kAllpasses) _allpasses.emplace_back(static_cast<std::size_t>(length * def.width));
        // Maps a room size of 0..1 to a feedback of 0.70..0.98; staying below 1 is what makes the
        // tail die away.
        _feedback = std::clamp(def.roomSize, 0.0, 1.0) * 0.28 + 0.7;
        _damp = std::clamp(def.damping, 0.0, 1.0) * 0.4;
        _predelay.assign(std::max<std::size_t>(Frames(def.predelay), 1), 0.0f);
    }

    // The reverberant part only.
    double Process(double input) {
        double delayed = _predelay[_predelayIndex];
        _predelay[_predelayIndex] = static_cast<float>(input);
        if (++_predelayIndex >= _predelay.size()) _predelayIndex = 0;
        // Offsets the gain of the summed combs. With feedback 0.896 a steady input grows about 9.6
        // times in each, 77 in all, and 0.015 brings that back near 1.2.
        double scaled = delayed * 0.015;
        double sum = 0.0;
        for (Comb& comb : _combs) sum += comb.Process(scaled, _feedback, _damp);
        for (Allpass& allpass : _allpasses) sum = allpass.Process(sum);
        return sum;
    }

private:
    std::vector<Comb> _combs;
    std::vector<Allpass> _allpasses;
    std::vector<float> _predelay;
    std::size_t _predelayIndex = 0;
    double _feedback = 0.8;
    double _damp = 0.2;
};

}  // namespace

void ApplyReverb(Buffer& buffer, const ReverbDef& def, double tailSeconds, bool circular) {
    if (buffer.empty()) return;
    Reverb reverb(def);
    if (circular) {
        const std::size_t n = buffer.size();
        Buffer out(n);
        // Runs the loop twice and keeps the second pass, when the reverb already holds the tail of
        // the first. The end of the loop thus rings on into its start, and tailSeconds is not
        // used.
        for (std::size_t i = 0; i < 2 * n; ++i) {
            double wet = reverb.Process(buffer[i % n]);
            if (i >= n) out[i - n] = static_cast<float>(def.dry * buffer[i - n] + def.wet * wet);
        }
        buffer.swap(out);
        return;
    }
    const std::size_t dryLength = buffer.size();
    buffer.resize(dryLength + Frames(tailSeconds), 0.0f);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        double x = i < dryLength ? buffer[i] : 0.0;
        buffer[i] = static_cast<float>(def.dry * x + def.wet * reverb.Process(x));
    }
}

// ---------------------------------------------------------------------------------------------- buffers

void MixInto(Buffer& dst, const Buffer& src, std::size_t offset, double gain, bool wrap) {
    // Wrapping keeps the length: 20 samples at offset 90 of a 100-sample buffer land on 90..99 and
    // 0..9. Without it dst grows to 110.
    if (wrap) {
        if (dst.empty()) return;
        for (std::size_t i = 0; i < src.size(); ++i) {
            float& target = dst[(offset + i) % dst.size()];
            target = static_cast<float>(target + gain * src[i]);
        }
        return;
    }
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] = static_cast<float>(dst[offset + i] + gain * src[i]);
}

double Peak(const Buffer& buffer) {
    double peak = 0.0;
    for (float x : buffer) peak = std::max(peak, static_cast<double>(std::abs(x)));
    return peak;
}

double Rms(const Buffer& buffer, std::size_t from, std::size_t count) {
    if (from >= buffer.size()) return 0.0;
    // Compares against the room left, since from + count could overflow for a huge count.
    std::size_t end = count > buffer.size() - from ? buffer.size() : from + count;
    if (end <= from) return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < end; ++i) sum += static_cast<double>(buffer[i]) * buffer[i];
    return std::sqrt(sum / static_cast<double>(end - from));
}

void Normalise(Buffer& buffer, double peakDb) {
    double peak = Peak(buffer);
    if (peak <= 1e-9) return;
    double gain = DbToGain(peakDb) / peak;
    for (float& x : buffer) x = static_cast<float>(x * gain);
}

double ShortTermLevel(const Buffer& buffer) {
    const std::size_t window = Frames(0.05), hop = Frames(0.005);
    std::vector<double> prefix(buffer.size() + 1, 0.0);
    for (std::size_t i = 0; i < buffer.size(); ++i)
        prefix[i + 1] = prefix[i] + static_cast<double>(buffer[i]) * buffer[i];
    double best = 0.0;
    for (std::size_t start = 0;; start += hop) {
        std::size_t end = std::min(start + window, buffer.size());
        // Divides by the full window even when fewer samples remain, so very short clips score
        // lower: 10 ms at a steady 0.5 gives sqrt(0.25 / 5) = 0.22.
        best = std::max(best, (prefix[end] - prefix[start]) / static_cast<double>(window));
        if (end >= buffer.size()) break;
    }
    return std::sqrt(best);
}

double Level(Buffer& buffer, double levelDb, double ceilingDb) {
    const double level = ShortTermLevel(buffer), peak = Peak(buffer);
    if (level <= 1e-9 || peak <= 1e-9) return -200.0;
    // The smaller gain wins. A level of 0.1 and peak of 0.8 with targets of -6 and -0.5 dB give
    // 5.01 and 1.18; 1.18 is used, and about -18.6 dB is returned.
    const double gain = std::min(DbToGain(levelDb) / level, DbToGain(ceilingDb) / peak);
    for (float& x : buffer) x = static_cast<float>(x * gain);
    return GainToDb(level * gain);
}

void Saturate(Buffer& buffer, double drive) {
    if (drive <= 0.0) return;
    // Keeps full scale in place: an input of 1 still comes out as 1 while quieter samples are
    // lifted.
    double norm = 1.0 / std::tanh(drive);
    for (float& x : buffer) x = static_cast<float>(std::tanh(drive * x) * norm);
}

void FadeIn(Buffer& buffer, double seconds) {
    std::size_t n = std::min(Frames(seconds), buffer.size());
    for (std::size_t i = 0; i < n; ++i) buffer[i] = static_cast<float>(buffer[i] * (0.5 - 0.5 * std::cos(kPi * i / n)));
}

void FadeOut(Buffer& buffer, double seconds) {
    std::size_t n = std::min(Frames(seconds), buffer.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t index = buffer.size() - 1 - i;
        buffer[index] = static_cast<float>(buffer[index] * (0.5 - 0.5 * std::cos(kPi * i / n)));
    }
}

void TrimTail(Buffer& buffer, double thresholdDb, double keepSeconds, double fadeSeconds) {
    double threshold = Peak(buffer) * DbToGain(thresholdDb);
    std::size_t last = 0;
    for (std::size_t i = buffer.size(); i-- > 0;) {
        if (std::abs(buffer[i]) > threshold) {
            last = i;
            break;
        }
    }
    // In silence nothing exceeds the threshold and last stays 0, so at most one sample plus the
    // kept time remains.
    std::size_t length = std::min(buffer.size(), last + 1 + Frames(keepSeconds));
    buffer.resize(length);
    FadeOut(buffer, fadeSeconds);
}

void TrimHead(Buffer& buffer, double thresholdDb, double prerollSeconds) {
    double threshold = Peak(buffer) * DbToGain(thresholdDb);
    // In a silent buffer this runs to the end, so at most the preroll is kept.
    std::size_t first = 0;
    while (first < buffer.size() && std::abs(buffer[first]) <= threshold) ++first;
    std::size_t preroll = Frames(prerollSeconds);
    std::size_t cut = first > preroll ? first - preroll : 0;
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(cut));
}

namespace {

double Cubic(const Buffer& x, double position) {
    if (x.empty()) return 0.0;
    auto at = [&x](std::ptrdiff_t i) {
        i = std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(x.size()) - 1);
        return static_cast<double>(x[static_cast<std::size_t>(i)]);
    };
    auto i = static_cast<std::ptrdiff_t>(std::floor(position));
    double f = position - static_cast<double>(i);
    double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // Catmull-Rom spline through the four neighbours.
    return p1 + 0.5 * f * (p2 - p0 + f * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3 + f * (3.0 * (p1 - p2) + p3 - p0)));
}

}  // namespace

Buffer Resample(const Buffer& input, int fromRate, int toRate) {
    if (input.empty() || fromRate <= 0 || toRate <= 0) return {};
    if (fromRate == toRate) return input;
    double step = static_cast<double>(fromRate) / toRate;
    Buffer output;
    output.reserve(static_cast<std::size_t>(static_cast<double>(input.size()) / step) + 1);
    // Stops at the last input sample: 4 samples taken to twice the rate are read at 0 to 3 in
    // halves, which gives 7 outputs.
    for (double position = 0.0; position <= static_cast<double>(input.size() - 1); position += step) {
        output.push_back(static_cast<float>(Cubic(input, position)));
    }
    return output;
}

Buffer Vary(const Buffer& input, const std::function<double(double)>& ratioAt) {
    Buffer output;
    if (input.empty()) return output;
    double position = 0.0;
    const double end = static_cast<double>(input.size() - 1);
    while (position <= end && output.size() < input.size() * 4) {
        output.push_back(static_cast<float>(Cubic(input, position)));
        // The ratio is the reading step: 2 sounds an octave higher and lasts half as long. It is
        // asked for at output time, and the lower clamp guarantees progress.
        position += std::clamp(ratioAt(TimeOf(output.size())), 0.25, 4.0);
    }
    return output;
}

void RotateLoopToZeroCrossing(Buffer& buffer, double searchSeconds) {
    const std::size_t n = buffer.size();
    if (n < 4) return;
    const auto search = static_cast<std::ptrdiff_t>(std::min(Frames(searchSeconds), n / 2));
    auto sample = [&](std::ptrdiff_t i) {
        auto size = static_cast<std::ptrdiff_t>(n);
        // The remainder of a negative index is negative in C++, so size is added: index -1 of 8
        // reads sample 7.
        return static_cast<double>(buffer[static_cast<std::size_t>(((i % size) + size) % size)]);
    };
    std::ptrdiff_t best = 0;
    double bestScore = 1e30;
    for (std::ptrdiff_t distance = 0; distance <= search; ++distance) {
        for (std::ptrdiff_t k : {distance, -distance}) {
            double before = sample(k - 1), here = sample(k);
            // A sign change between the two samples around the cut scores best; ties go to the nearer cut.
            double score = std::abs(before) + std::abs(here) + ((before <= 0.0) == (here <= 0.0) ? 1.0 : 0.0);
            if (score < bestScore) {
                bestScore = score;
                best = k;
            }
        }
    }
    auto size = static_cast<std::ptrdiff_t>(n);
    std::ptrdiff_t start = ((best % size) + size) % size;
    // Moves the start without changing the loop's content: a cut at -3 in 1000 samples becomes
    // 997, and the samples before it go to the end.
    std::rotate(buffer.begin(), buffer.begin() + start, buffer.end());
}

}  // namespace soundgen
