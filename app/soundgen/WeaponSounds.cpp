// Rifle, impacts, explosions and bodies. Levels here are relative inside a clip; the catalogue sets each
// clip's final peak so the sounds sit together in the mix.
#include <algorithm>
#include <cmath>

#include "app/soundgen/Sounds.h"

namespace soundgen {

// ---------------------------------------------------------------------------------------------- blocks

Buffer NoiseBurst(Rng& rng, double seconds, double attack, double tau, double lowHz, double highHz) {
    Buffer out(Frames(seconds));
    Svf highpass, lowpass;
    // A limit of 0 leaves its filter untuned, and the loop skips that filter by the same test.
    if (lowHz > 0.0) highpass.Set(lowHz, 0.707);
    if (highHz > 0.0) lowpass.Set(highHz, 0.707);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // One draw per frame whatever the filters do. Changing a band therefore leaves later
        // sounds from the same generator alone, while changing the length shifts the noise of all
        // that follow.
        double x = rng.Bipolar();
        if (lowHz > 0.0) x = highpass.High(x);
        if (highHz > 0.0) x = lowpass.Low(x);
        out[i] = static_cast<float>(x * AttackDecay(TimeOf(i), attack, tau));
    }
    return out;
}

Buffer Modes(const std::vector<Mode>& modes, double seconds, double attack) {
    Buffer out(Frames(seconds), 0.0f);
    for (const Mode& mode : modes) {
        // Each partial gets its own oscillator, since a shared one would carry its phase from one
        // frequency into the next. The partials are summed without scaling, so the gains decide
        // how loud the whole gets.
        Oscillator osc;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] =
                static_cast<float>(out[i] + mode.gain * osc.Sine(mode.hz) * AttackDecay(TimeOf(i), attack, mode.tau));
        }
    }
    return out;
}

Buffer Thump(double startHz, double endHz, double sweepTau, double tau, double seconds) {
    Buffer out(Frames(seconds));
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // Only the distance to endHz decays, so the pitch settles there instead of sinking to
        // zero. With 75 and 40 Hz it is near 53 Hz after one sweepTau.
        double hz = endHz + (startHz - endHz) * Decay(t, sweepTau);
        out[i] = static_cast<float>(osc.Sine(hz) * AttackDecay(t, 0.001, tau));
    }
    return out;
}

Buffer MetalClick(Rng& rng, double baseHz, double tau) {
    // The upper partials sit at 1.71 and 2.63 times the base and die sooner, so the click starts
    // bright and ends dull. The length follows the decay: a tau of 0.012 gives 0.106 s.
    Buffer out = Modes({{baseHz, 0.6, tau}, {baseHz * 1.71, 0.45, tau * 0.7}, {baseHz * 2.63, 0.3, tau * 0.5}},
                       tau * 8.0 + 0.01, 0.0002);
    MixInto(out, NoiseBurst(rng, 0.01, 0.0002, 0.0012, 2500, 0), 0, 0.8);
    return out;
}

// The slightly stretched ratios 3.01 and 4.2 keep it from sounding like an organ tone: a 440 Hz
// note gets partials at 880, 1324.4 and 1848 Hz, each fading faster than the one below.
Buffer Bell(double midiNote, double tau, double seconds) {
    double hz = NoteHz(midiNote);
    return Modes(
        {{hz, 1.0, tau}, {hz * 2.0, 0.35, tau * 0.5}, {hz * 3.01, 0.12, tau * 0.3}, {hz * 4.2, 0.05, tau * 0.2}},
        seconds, 0.002);
}

// ---------------------------------------------------------------------------------------------- shots

namespace {

// The defaults describe a near shot. PlayerShot and DistantShot name only the fields they change,
// and designated initialisers must follow the order of declaration, so moving a field here means
// moving it there.
struct ShotDef {
    std::uint64_t seed = 1;
    double crack = 1.0;          // gain of the supersonic crack
    double bodyCutoff = 7000.0;  // opening brightness of the blast, Hz
    double bodyTau = 0.05;       // decay of the blast, s
    double thumpHz = 95.0;       // pitch of the low punch
    double drive = 2.2;          // saturation of the dry part
    double distanceCutoff = 0;   // Hz; 0 = near (no air damping)
    double echo = 0.22;          // gain of the first slap echo off buildings
    double echoDelay = 0.21;     // s
    double tail = 0.32;          // reverb level
    double seconds = 0.6;        // length of the dry part; the tail comes on top
};

// Layers crack, blast and low punch into a dry shot, saturates it, dulls it for distance, then
// adds echoes and reverb. The order matters: damping after the saturation also removes the harsh
// overtones that saturation creates.
Buffer Shot(const ShotDef& def) {
    Rng rng(def.seed);
    Buffer dry(Frames(def.seconds));
    Svf crackFilter, bodyFilter;
    crackFilter.Set(1800, 0.707);
    Oscillator thump;
    for (std::size_t i = 0; i < dry.size(); ++i) {
        double t = TimeOf(i);
        // Crack and blast are filtered from the same noise sample, so they fuse into one event.
        double noise = rng.Bipolar();
        double crack = crackFilter.High(noise) * AttackDecay(t, 0.0003, 0.0025);
        // Retuning once per 16 frames is cheaper than doing it on each one and still sounds
        // smooth. Frame 0 is included, which gives the filter its first setting. The cutoff falls
        // towards 250 Hz: from 7000 it is near 2730 after 0.035 s.
        if (i % 16 == 0) bodyFilter.Set(250.0 + (def.bodyCutoff - 250.0) * Decay(t, 0.035), 0.8);
        double body = bodyFilter.Low(noise) * AttackDecay(t, 0.0008, def.bodyTau);
        // The punch slides down to half its pitch, for example from 95 towards 47.5 Hz.
        double low = thump.Sine(def.thumpHz * (0.5 + 0.5 * Decay(t, 0.03))) * AttackDecay(t, 0.001, 0.08);
        dry[i] = static_cast<float>(def.crack * crack * 0.9 + body * 1.1 + low * 0.9);
    }
    Saturate(dry, def.drive);
    if (def.distanceCutoff > 0.0) {
        Svf air;
        air.Set(def.distanceCutoff, 0.6);
        for (float& x : dry) x = static_cast<float>(air.Low(x));
    }
    // Slap echoes off the buildings across the area, duller than the direct sound.
    Buffer echo = dry;
    Svf echoFilter;
    echoFilter.Set(1600, 0.6);
    for (float& x : echo) x = static_cast<float>(echoFilter.Low(x));
    Buffer out = dry;
    // Both echoes come from the filtered copy of the dry shot, not from out, so the second is no
    // echo of the first. With the defaults they arrive at 0.21 s and 0.483 s with gains 0.22 and
    // 0.099.
    MixInto(out, echo, Frames(def.echoDelay), def.echo);
    MixInto(out, echo, Frames(def.echoDelay * 2.3), def.echo * 0.45);
    ApplyReverb(out, {.roomSize = 0.88, .damping = 0.7, .wet = def.tail, .dry = 1.0, .predelay = 0.025, .width = 1.5},
                1.2);
    return out;
}

}  // namespace

// Parity picks one of two characters, a brighter and shorter blast for even numbers and a darker
// one for odd. Variants 0 and 2 share all settings and differ only in their noise.
Buffer PlayerShot(int variant) {
    return Shot({.seed = 101u + static_cast<std::uint64_t>(variant),
                 .bodyCutoff = variant % 2 == 0 ? 7500.0 : 6200.0,
                 .bodyTau = variant % 2 == 0 ? 0.05 : 0.06,
                 .thumpHz = variant % 2 == 0 ? 95.0 : 85.0,
                 .echoDelay = variant % 2 == 0 ? 0.21 : 0.26});
}

// The dry part is cut to 0.4 s while echo and reverb are raised above the defaults, which moves
// the weight from the body to the tail. Echoes also come sooner than in PlayerShot.
Buffer DistantShot(int variant) {
    return Shot({.seed = 201u + static_cast<std::uint64_t>(variant),
                 .crack = 0.5,
                 .bodyCutoff = 3500.0,
                 .bodyTau = 0.04,
                 .thumpHz = variant % 2 == 0 ? 110.0 : 100.0,
                 .drive = 1.5,
                 .distanceCutoff = variant % 2 == 0 ? 2400.0 : 2000.0,
                 .echo = 0.35,
                 .echoDelay = variant % 2 == 0 ? 0.15 : 0.19,
                 .tail = 0.5,
                 .seconds = 0.4});
}

Buffer RifleRecoil() {
    Rng rng(301);
    Buffer out = Thump(75, 40, 0.03, 0.06, 0.3);
    // Makes headroom for the noise and rattle mixed in below.
    for (float& x : out) x *= 0.8f;
    MixInto(out, NoiseBurst(rng, 0.2, 0.002, 0.04, 0, 700), 0, 0.5);
    // The stock and sling rattle a moment after the kick.
    MixInto(out, MetalClick(rng, 2300, 0.008), Frames(0.025), 0.25);
    // The second rattle is higher and weaker than the first, so the two read as loose parts
    // settling.
    MixInto(out, MetalClick(rng, 2900, 0.006), Frames(0.07), 0.15);
    return out;
}

// The events are placed by hand in seconds and depend on each other: the first slide runs from
// 0.08 to 0.25 and its stop clicks at 0.26; the second runs from 0.47 to 0.61 and ends exactly on
// its click. When a slide is moved or stretched, its click has to follow.
Buffer RifleReload() {
    Rng rng(302);
    Buffer out(Frames(0.95), 0.0f);
    // Filtered noise whose band glides from one pitch to the other. It draws from the shared rng,
    // so changing the order of the calls below changes the noise in each of them.
    auto slide = [&](double at, double seconds, double fromHz, double toHz, double gain) {
        Buffer sweep(Frames(seconds));
        Svf band;
        for (std::size_t i = 0; i < sweep.size(); ++i) {
            double t = TimeOf(i) / seconds;
            // Moves by equal ratios, so the glide sounds even: from 1800 to 3600 Hz it passes 2546
            // Hz halfway. Both frequencies must be above zero.
            if (i % 16 == 0) band.Set(fromHz * std::pow(toHz / fromHz, t), 2.0);
            sweep[i] = static_cast<float>(band.Band(rng.Bipolar()) * Window(t, 1.0, 0.3));
        }
        MixInto(out, sweep, Frames(at), gain);
    };
    MixInto(out, MetalClick(rng, 1800, 0.012), 0, 0.7);  // bolt handle up
    MixInto(out, Thump(320, 250, 0.01, 0.02, 0.06), 0, 0.3);
    slide(0.08, 0.17, 1800, 3600, 0.35);  // bolt drawn back
    MixInto(out, MetalClick(rng, 2400, 0.01), Frames(0.26), 0.8);
    // The spent case rings as it drops and bounces.
    MixInto(out, Modes({{4200, 0.5, 0.05}, {6150, 0.35, 0.04}, {7900, 0.2, 0.03}}, 0.2), Frames(0.42), 0.3);
    // The second bounce is slightly detuned, shorter and half as loud, so it does not sound like a
    // copy of the first.
    MixInto(out, Modes({{4230, 0.5, 0.03}, {6170, 0.35, 0.025}}, 0.15), Frames(0.52), 0.15);
    slide(0.47, 0.14, 3400, 1700, 0.35);  // bolt pushed forward
    MixInto(out, MetalClick(rng, 2000, 0.014), Frames(0.61), 1.0);
    MixInto(out, Thump(220, 160, 0.01, 0.03, 0.08), Frames(0.61), 0.45);
    MixInto(out, MetalClick(rng, 1550, 0.012), Frames(0.74), 0.75);  // bolt handle down
    // A small, mostly dry room keeps the mechanism close to the ear, unlike the wide tail of a
    // shot.
    ApplyReverb(out, {.roomSize = 0.3, .damping = 0.5, .wet = 0.12, .predelay = 0.005, .width = 0.6}, 0.25);
    return out;
}

Buffer ScopeOpen() {
    Rng rng(303);
    Buffer out(Frames(0.2), 0.0f);
    // A quiet lens swish, then the soft click of the mount.
    Buffer swish = NoiseBurst(rng, 0.08, 0.04, 0.02, 300, 1500);
    // The swish takes 0.04 s to rise, so the click at 0.045 s lands just as it is loudest.
    MixInto(out, swish, 0, 0.12);
    MixInto(out, Modes({{1150, 0.8, 0.009}, {2350, 0.35, 0.005}}, 0.08, 0.0008), Frames(0.045), 1.0);
    MixInto(out, NoiseBurst(rng, 0.02, 0.0005, 0.002, 800, 4000), Frames(0.045), 0.3);
    return out;
}

// The reverse of ScopeOpen: the click comes first, at a lower pitch, and the swish trails after
// it.
Buffer ScopeClose() {
    Rng rng(304);
    Buffer out(Frames(0.15), 0.0f);
    MixInto(out, Modes({{950, 0.8, 0.008}, {1950, 0.3, 0.004}}, 0.08, 0.0008), 0, 1.0);
    MixInto(out, NoiseBurst(rng, 0.06, 0.01, 0.02, 300, 1200), Frames(0.01), 0.1);
    return out;
}

// ---------------------------------------------------------------------------------------------- impacts

Buffer Impact(Surface surface) {
    // The enumerator's value is part of the seed, so reordering Surface would change the noise of
    // these clips.
    Rng rng(400 + static_cast<std::uint64_t>(surface));
    // Starts empty; each case assigns its main layer first and then mixes the details into it.
    Buffer out;
    switch (surface) {
        case Surface::Concrete: {
            out = NoiseBurst(rng, 0.08, 0.0003, 0.006, 1200, 0);
            MixInto(out, NoiseBurst(rng, 0.15, 0.0005, 0.03, 400, 2500), 0, 0.7);
            // Chips and grit trickling down.
            for (int k = 0; k < 14; ++k) {
                // The exponent crowds the chips towards the start: a draw of 0.5 lands at about
                // 0.10 s instead of 0.145. Later chips are also quieter, and even at 0.27 s the
                // gain factor is still 0.325, so it does not turn negative.
                double at = 0.02 + 0.25 * std::pow(rng.Uniform(), 1.6);
                MixInto(out, NoiseBurst(rng, 0.01, 0.0002, 0.0015, 2000, 9000), Frames(at), 0.35 * (1.0 - at * 2.5));
            }
            break;
        }
        case Surface::Metal: {
            // The lowest partial rings longest and the highest is gone first, as in a struck
            // plate. The time constant of 0.35 s is why this clip needs 0.9 s.
            out = Modes({{520, 0.6, 0.35}, {1390, 0.5, 0.22}, {2210, 0.4, 0.15}, {3305, 0.3, 0.1}, {4730, 0.2, 0.06}},
                        0.9, 0.0002);
            MixInto(out, NoiseBurst(rng, 0.03, 0.0002, 0.003, 1500, 0), 0, 0.9);
            break;
        }
        case Surface::Wood: {
            // Decays of 0.05 s and less turn the partials into a knock rather than a ring.
            out = Modes({{185, 0.8, 0.05}, {430, 0.5, 0.035}, {910, 0.3, 0.02}}, 0.25, 0.0005);
            MixInto(out, NoiseBurst(rng, 0.12, 0.0005, 0.015, 500, 4000), 0, 0.8);
            // Splinters spread evenly from 0.01 to 0.13 s at one level, without the thinning out
            // used for concrete.
            for (int k = 0; k < 5; ++k) {
                double at = 0.01 + 0.12 * rng.Uniform();
                MixInto(out, NoiseBurst(rng, 0.012, 0.0003, 0.002, 1500, 6000), Frames(at), 0.2);
            }
            break;
        }
        case Surface::Dirt: {
            out = NoiseBurst(rng, 0.2, 0.001, 0.03, 60, 900);
            MixInto(out, Thump(110, 60, 0.02, 0.04, 0.15), 0, 0.6);
            for (int k = 0; k < 10; ++k) {
                // The latest grain starts at 0.22 s, where the gain factor is 0.34. Widening the
                // spread past a third of a second would make that factor negative and flip the
                // grain's sign.
                double at = 0.02 + 0.2 * rng.Uniform();
                MixInto(out, NoiseBurst(rng, 0.015, 0.001, 0.004, 300, 2500), Frames(at), 0.25 * (1.0 - at * 3.0));
            }
            break;
        }
        case Surface::Glass: {
            out = NoiseBurst(rng, 0.05, 0.0002, 0.006, 2500, 0);
            for (int k = 0; k < 18; ++k) {
                // Shards crowd towards the start: a draw of 0.5 lands near 0.14 s. The latest
                // possible, 0.355 s, still keeps a gain factor of 0.29.
                double at = 0.005 + 0.35 * std::pow(rng.Uniform(), 1.4);
                // Each shard gets its own pitch and ring time, so the group sounds like many
                // pieces rather than one chord.
                double hz = rng.Range(2800, 7500);
                MixInto(out, Modes({{hz, 1.0, rng.Range(0.02, 0.07)}, {hz * 1.53, 0.4, 0.02}}, 0.15, 0.0002),
                        Frames(at), 0.3 * (1.0 - at * 2.0));
            }
            break;
        }
    }
    return out;
}

Buffer Ricochet(int variant) {
    Rng rng(500 + static_cast<std::uint64_t>(variant));
    const double startHz = variant % 2 == 0 ? 3600.0 : 2900.0;
    const double seconds = variant % 2 == 0 ? 0.55 : 0.7;
    Buffer out = NoiseBurst(rng, 0.03, 0.0002, 0.002, 2000, 0);
    Buffer whine(Frames(seconds));
    Oscillator carrier, modulator;
    for (std::size_t i = 0; i < whine.size(); ++i) {
        double t = TimeOf(i);
        // The bullet tumbles away: pitch falls and wobbles, loudness swells then fades.
        double hz = startHz * (1.0 - 0.5 * t / seconds) * (1.0 + 0.015 * std::sin(2.0 * kPi * 23.0 * t));
        // The modulator runs at half the carrier's pitch and follows its fall, so the rough edge
        // keeps its character all the way down. An even variant ends near 1800 Hz, half its start.
        double fm = 0.6 * modulator.Sine(hz * 0.5);
        whine[i] =
            static_cast<float>(std::sin(2.0 * kPi * carrier.Step(hz) + fm) * AttackDecay(t, 0.03, seconds * 0.3));
    }
    // The whine begins 4 ms after the strike and swells over 0.03 s, which leaves the first tick
    // audible.
    MixInto(out, whine, Frames(0.004), 0.6);
    ApplyReverb(out, {.roomSize = 0.7, .damping = 0.6, .wet = 0.2, .predelay = 0.02, .width = 1.2}, 0.5);
    return out;
}

Buffer Explosion(int variant) {
    Rng rng(600 + static_cast<std::uint64_t>(variant));
    const double seconds = 2.4;
    Buffer out(Frames(seconds));
    Svf crackFilter, bodyFilter, rumbleFilter;
    crackFilter.Set(800, 0.707);
    rumbleFilter.Set(variant % 2 == 0 ? 180.0 : 140.0, 0.8);
    Oscillator sub;
    const double subHz = variant % 2 == 0 ? 58.0 : 50.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // The crack, the blast and the rumble all filter this one sample, so a single draw per
        // frame feeds the three layers.
        double noise = rng.Bipolar();
        double crack = crackFilter.High(noise) * AttackDecay(t, 0.0005, 0.006);
        // The blast darkens from 4320 Hz towards 120 Hz, set on each 16th frame beginning with
        // frame 0.
        if (i % 16 == 0) bodyFilter.Set(120.0 + 4200.0 * Decay(t, 0.12), 0.9);
        double body = bodyFilter.Low(noise) * AttackDecay(t, 0.003, 0.3);
        double low = sub.Sine(subHz * (0.55 + 0.45 * Decay(t, 0.1))) * AttackDecay(t, 0.002, 0.45);
        // The rumble rolls: two slow, unrelated swells keep it from sounding like steady noise.
        double roll = 0.75 + 0.25 * std::sin(2.0 * kPi * 5.3 * t + variant) * std::sin(2.0 * kPi * 2.1 * t + 1.0);
        // The roll stays between 0.5 and 1, so the rumble swells without ever dropping out. The
        // variant shifts the phase of one swell, which gives each number its own rhythm.
        double rumble = rumbleFilter.Low(noise) * Decay(t, 0.8) * roll;
        out[i] = static_cast<float>(0.7 * crack + 1.2 * body + 1.0 * low + 1.6 * rumble);
    }
    // Debris falling back down: crackles thinning out over a second and a half.
    for (int k = 0; k < 40; ++k) {
        // Half of the crackles fall before about 0.5 s. The divisor 1.6 below lies just past the
        // latest start of 1.5 s, so the gain fades to almost nothing but stays positive.
        double at = 0.1 + 1.4 * std::pow(rng.Uniform(), 1.8);
        MixInto(out, NoiseBurst(rng, 0.02, 0.0003, rng.Range(0.002, 0.006), 1500, 7000), Frames(at),
                0.15 * (1.0 - at / 1.6));
    }
    // Saturating after the debris is mixed in binds it to the blast, and doing so before the
    // reverb keeps the tail undistorted.
    Saturate(out, 2.5);
    ApplyReverb(out, {.roomSize = 0.9, .damping = 0.65, .wet = 0.35, .predelay = 0.03, .width = 1.5}, 1.5);
    return out;
}

// ---------------------------------------------------------------------------------------------- bodies

Buffer BodyHit(int variant) {
    Rng rng(700 + static_cast<std::uint64_t>(variant));
    Buffer out = NoiseBurst(rng, 0.2, 0.0005, 0.025, 300, variant % 2 == 0 ? 1500.0 : 1200.0);
    MixInto(out, Thump(variant % 2 == 0 ? 140.0 : 120.0, 65, 0.02, 0.05, 0.2), 0, 0.8);
    MixInto(out, NoiseBurst(rng, 0.02, 0.0002, 0.0015, 3000, 0), 0, 0.3);
    // A longer, duller layer starts 5 ms in and gives the hit its weight after the snap has gone.
    MixInto(out, NoiseBurst(rng, 0.25, 0.004, 0.07, 0, 700), Frames(0.005), 0.35);
    return out;
}

Buffer ActionCamBodyHit() {
    Rng rng(710);
    Buffer out = Thump(85, 34, 0.08, 0.25, 1.2);
    Buffer body(Frames(0.6));
    Svf filter;
    for (std::size_t i = 0; i < body.size(); ++i) {
        double t = TimeOf(i);
        if (i % 16 == 0) filter.Set(180.0 + 1800.0 * Decay(t, 0.12), 0.9);
        body[i] = static_cast<float>(filter.Low(rng.Bipolar()) * AttackDecay(t, 0.002, 0.12));
    }
    MixInto(out, body, 0, 1.1);
    MixInto(out, NoiseBurst(rng, 0.03, 0.0003, 0.003, 2500, 0), 0, 0.4);
    // Comes before the ringing is added, so the pure tone is not distorted along with the blow.
    Saturate(out, 1.5);
    // A faint ringing in the ears while time runs slow.
    Buffer ring(Frames(1.4));
    Oscillator tone;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        double t = TimeOf(i);
        // Here the window works in seconds, and its length of 1.4 has to match the buffer of the
        // ring.
        ring[i] = static_cast<float>(tone.Sine(2800.0) * Window(t, 1.4, 0.3) * Decay(t, 0.6));
    }
    MixInto(out, ring, Frames(0.05), 0.04);
    ApplyReverb(out, {.roomSize = 0.92, .damping = 0.5, .wet = 0.4, .predelay = 0.04, .width = 1.4}, 1.2);
    return out;
}

Buffer PlayerHit() {
    Rng rng(720);
    Buffer out = NoiseBurst(rng, 0.02, 0.0002, 0.002, 3000, 0);  // the round's snap going past
    // The blow follows 10 ms after the snap, so the two are heard as separate events.
    MixInto(out, Thump(100, 55, 0.03, 0.07, 0.3), Frames(0.01), 1.0);
    MixInto(out, NoiseBurst(rng, 0.2, 0.001, 0.04, 0, 500), Frames(0.01), 0.7);
    Buffer ring(Frames(0.6));
    Oscillator tone;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        ring[i] = static_cast<float>(tone.Sine(3200.0) * AttackDecay(TimeOf(i), 0.05, 0.2));
    }
    MixInto(out, ring, Frames(0.02), 0.06);
    return out;
}

Buffer PlayerDeath() {
    Rng rng(730);
    Buffer out = Thump(90, 45, 0.04, 0.12, 0.5);
    MixInto(out, NoiseBurst(rng, 0.3, 0.001, 0.06, 0, 600), 0, 0.8);
    // The world sinks away: a falling low drone and a ringing in the ears.
    const double seconds = 2.0;
    Buffer fall(Frames(seconds));
    Oscillator saw, tone;
    Svf filter;
    filter.Set(420, 0.8);
    for (std::size_t i = 0; i < fall.size(); ++i) {
        double t = TimeOf(i);
        // Falls by equal ratios: 110 Hz at the start, about 65 Hz after one second and 38.5 Hz at
        // the end.
        double hz = 110.0 * std::pow(0.35, t / seconds);
        double drone = filter.Low(saw.Saw(hz)) * AttackDecay(t, 0.08, 0.8);
        // Rises over 0.2 s against 0.08 s for the drone, so the ringing emerges from behind it.
        double ring = tone.Sine(3400.0) * AttackDecay(t, 0.2, 0.7) * 0.08;
        fall[i] = static_cast<float>(drone * 0.6 + ring);
    }
    MixInto(out, fall, Frames(0.03), 1.0);
    ApplyReverb(out, {.roomSize = 0.8, .damping = 0.6, .wet = 0.3, .predelay = 0.02, .width = 1.2}, 1.0);
    return out;
}

Buffer BodyFall() {
    Rng rng(740);
    Buffer out = Thump(80, 50, 0.03, 0.07, 0.3);
    MixInto(out, NoiseBurst(rng, 0.25, 0.002, 0.05, 60, 700), 0, 0.8);
    MixInto(out, NoiseBurst(rng, 0.15, 0.002, 0.03, 60, 600), Frames(0.12), 0.4);  // a second, smaller settle
    return out;
}

Buffer Footstep(int variant) {
    Rng rng(800 + static_cast<std::uint64_t>(variant));
    // Each variant opens the band by 80 Hz, so variant 3 reaches 840 Hz, while the thump below
    // starts 5 Hz lower each time. From variant 7 on, that start would no longer lie above its 60
    // Hz end.
    Buffer out = NoiseBurst(rng, 0.12, 0.002, 0.022, 80, 600 + 80.0 * variant);
    MixInto(out, Thump(95 - 5.0 * variant, 60, 0.02, 0.03, 0.1), 0, 0.5);
    // The heel sounds at once and the toe 0.045, 0.055 or 0.065 s later, repeating every three
    // variants.
    const double toe = 0.045 + 0.01 * (variant % 3);
    MixInto(out, NoiseBurst(rng, 0.1, 0.002, 0.018, 100, 900), Frames(toe), 0.5);
    // Four faint ticks of grit, scattered over the first tenth of a second.
    for (int k = 0; k < 4; ++k) {
        MixInto(out, NoiseBurst(rng, 0.01, 0.0003, 0.002, 2500, 8000), Frames(rng.Range(0.0, 0.1)), 0.12);
    }
    return out;
}

}  // namespace soundgen
