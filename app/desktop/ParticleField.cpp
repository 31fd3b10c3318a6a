/*
 * Computes an emitter's visible particles afresh each frame from its clock instead of simulating
 * them one by one. Collect settles the effective time, asks BirthTimes which births can still be
 * alive, and derives each particle's motion and look from a hash of emitter id and birth. Only a
 * small Track per emitter lasts between frames, to age particles after a stop. EndFrame belongs
 * after the frame's last Collect, since it drops the tracks that were not touched.
 */
#include "app/desktop/ParticleField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace desktop {

namespace {

using engine::Vector3;

float NonNegative(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

// A well-mixed 64-bit hash (splitmix64's finaliser).
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

float Unit(std::uint64_t& state) {
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    state = Mix(state);
    return static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
}

bool Solid(engine::ParticleLook look) {
    return look == engine::ParticleLook::Chunk || look == engine::ParticleLook::Drop;
}

}  // namespace

void ParticleField::BirthTimes(const EmitterState& emitter, float time, float emissionEnd, std::vector<float>& out) {
    out.clear();
    const float start = NonNegative(emitter.startDelay);
    // The floor keeps the divisions by duration below finite.
    const float duration = std::max(NonNegative(emitter.duration), 1e-3f);
    const float life = NonNegative(emitter.emission.lifetime);
    const float rate = NonNegative(emitter.emission.rate);
    const int burst = std::max(0, emitter.emission.burstCount);
    if (life <= 0.0f || !std::isfinite(time)) return;

    const float naturalEnd = emitter.loop ? std::numeric_limits<float>::infinity() : start + duration;
    const float end = std::min(naturalEnd, emissionEnd);
    // Births that can still be alive now: lifetime back from now, and no later than now or the end.
    const float lo = std::max(start, time - life);
    const float hi = std::min(time, end);
    if (hi < lo) return;

    const int firstCycle = emitter.loop ? std::max(0, static_cast<int>(std::floor((lo - start) / duration))) : 0;
    const int lastCycle = emitter.loop ? std::max(0, static_cast<int>(std::floor((hi - start) / duration))) : 0;
    // Looks at no more than the latest 65 cycles, which bounds the work when a tiny duration meets
    // a long lifetime.
    for (int cycle = std::max(firstCycle, lastCycle - 64); cycle <= lastCycle; ++cycle) {
        const float cycleStart = start + duration * static_cast<float>(cycle);
        if (cycleStart >= lo && cycleStart <= hi && cycleStart < end) {
            for (int i = 0; i < std::min(burst, kMaxPerEffect); ++i) out.push_back(cycleStart);
        }
        if (rate <= 0.0f) continue;
        // Steady emission at the middle of each 1 / rate slot of the cycle.
        const float cycleEnd = std::min(cycleStart + duration, end);
        // Solves for the slot numbers inside the window. At rate 10, a window from 0.12 to 0.4 s
        // into the cycle gives 1 to 3, so births at 0.15, 0.25 and 0.35.
        const double jLo = std::ceil((std::max(lo, cycleStart) - cycleStart) * rate - 0.5);
        const double jHi = std::floor((std::min(hi, cycleEnd) - cycleStart) * rate - 0.5);
        for (double j = std::max(jLo, jHi - kMaxPerEffect); j <= jHi; j += 1.0) {
            const float birth = cycleStart + static_cast<float>((j + 0.5) / rate);
            // Tested again because converting to float can push a birth just past a limit.
            if (birth >= lo && birth <= hi && birth < cycleEnd) out.push_back(birth);
        }
    }
    if (out.size() > static_cast<std::size_t>(kMaxPerEffect)) {
        // Sorted so that the erased front holds the oldest births and the newest kMaxPerEffect
        // remain.
        std::sort(out.begin(), out.end());
        out.erase(out.begin(), out.end() - kMaxPerEffect);
    }
}

void ParticleField::Collect(const EmitterState& emitter, float frameDelta, std::vector<ParticleSprite>& out) {
    Track& track = _tracks[emitter.id];
    track.seen = true;
    float time = emitter.time;
    float emissionEnd = std::numeric_limits<float>::infinity();
    if (emitter.playing) {
        // Playing again after a stop, or a clock that ran backwards, means a fresh run, so the old
        // stop is forgotten.
        if (track.stoppedAt >= 0.0f || emitter.time < track.lastTime) track = Track{.seen = true};
        track.lastTime = emitter.time;
    } else if (emitter.alive) {
        // The first frame after a stop pins the emission end; later frames add their own delta.
        // Live particles thus age out while no later births appear.
        if (track.stoppedAt < 0.0f) {
            track.stoppedAt = emitter.time;
            track.sinceStop = 0.0f;
        } else if (std::isfinite(frameDelta) && frameDelta > 0.0f) {
            track.sinceStop += frameDelta;
        }
        time = track.stoppedAt + track.sinceStop;
        emissionEnd = track.stoppedAt;
    } else {
        track = Track{.seen = true};
        return;
    }

    BirthTimes(emitter, time, emissionEnd, _births);
    const engine::ParticleEmission& emission = emitter.emission;
    const float life = NonNegative(emission.lifetime);
    const float speed = std::isfinite(emission.speed) ? emission.speed : 0.0f;
    const float size = NonNegative(emission.size);
    const float spread = std::isfinite(emission.spread) ? std::clamp(emission.spread, 0.0f, 180.0f) : 30.0f;
    const float cosSpread = std::cos(spread * std::numbers::pi_v<float> / 180.0f);
    const float gravity = std::isfinite(emission.gravity) ? emission.gravity : 0.0f;
    const float growth = std::isfinite(emission.growth) ? std::max(0.0f, emission.growth) : 1.5f;
    const bool solid = Solid(emission.look);
    // Air drag: the speed decays as exp(-kDrag t), so the distance flown is v (1 - exp(-kDrag t)) / kDrag.
    constexpr float kDrag = 1.6f;
    std::uint64_t previousBirthBits = ~0ull;
    std::uint64_t sameBirth = 0;
    for (float birth : _births) {
        // Particles of one burst share a birth time; their order among themselves tells them apart.
        std::uint64_t bits = static_cast<std::uint64_t>(std::llround(static_cast<double>(birth) * 1e6));
        sameBirth = bits == previousBirthBits ? sameBirth + 1 : 0;
        previousBirthBits = bits;
        // The same id, birth and burst position give the same seed on every frame, so a particle
        // keeps its path. The order of the Unit calls below matters too: moving one changes what
        // each property draws.
        std::uint64_t state = Mix(emitter.id * 0x100000001B3ull ^ bits) ^ (sameBirth * 0x9E3779B97F4A7C15ull);

        const float age = time - birth;
        const float a = std::clamp(age / life, 0.0f, 1.0f);
        // A direction spread evenly over the cap of the cone.
        const float spin = Unit(state) * 2.0f * std::numbers::pi_v<float>;
        // An even draw in cosine gives an even spread over the sphere's surface: 90 degrees draws
        // from 0 to 1, and 180 covers all directions.
        const float cosTheta = 1.0f - Unit(state) * (1.0f - cosSpread);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const Vector3 local{std::cos(spin) * sinTheta, std::sin(spin) * sinTheta, cosTheta};
        const Vector3 direction = emitter.rotation * local;
        const float launch = speed * (0.6f + 0.8f * Unit(state));
        const float decay = std::exp(-kDrag * age);
        // With a launch speed of 8, the distance levels off at 8 / 1.6 = 5 units.
        const float flown = launch * (1.0f - decay) / kDrag;
        const float shade = 0.9f + 0.2f * Unit(state);
        const float seed = Unit(state);

        ParticleSprite sprite;
        sprite.position = emitter.position + direction * flown + Vector3{0.0f, -0.5f * gravity * age * age, 0.0f};
        sprite.velocity = direction * (launch * decay) + Vector3{0.0f, -gravity * age, 0.0f};
        sprite.look = emission.look;
        sprite.seed = seed;
        sprite.age = a;
        const float grown = 0.8f + (growth - 0.8f) * a;
        // Solid looks shrink to nothing, with 0.75 of their size left at half life; others go from
        // 0.8 times the size to growth times it.
        sprite.size = size * (solid ? std::max(0.0f, 1.0f - a * a) * (0.7f + 0.6f * seed) : grown);
        // The ramp starts at 0.3 and is full at a = 0.035, which softens the first moment before
        // the linear fade takes over.
        const float fade = solid ? 1.0f : (1.0f - a) * std::min(1.0f, a * 20.0f + 0.3f);
        sprite.color = engine::Color{std::min(1.0f, emission.color.r * shade), std::min(1.0f, emission.color.g * shade),
                                     std::min(1.0f, emission.color.b * shade), emission.color.a * fade};
        if (sprite.color.a > 0.003f && sprite.size > 0.0f) out.push_back(sprite);
    }
}

void ParticleField::EndFrame() {
    for (auto it = _tracks.begin(); it != _tracks.end();) {
        // A track not collected this frame is erased; the others have their mark cleared and must
        // earn it again next frame.
        if (!it->second.seen) {
            it = _tracks.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

}  // namespace desktop
