#pragma once
// The generator's only source of chance: a small counter-based hash, so every value depends on the seed and
// on where it is used, never on the order in which threads ask. The standard library's distributions are
// not used: their output differs between library versions, and the art must not.

#include <cstdint>

namespace artgen {

// Mixes a 64-bit value (splitmix64's finaliser).
constexpr std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

constexpr std::uint64_t Hash(std::uint64_t a, std::uint64_t b) {
    return Mix(a ^ Mix(b));
}
constexpr std::uint64_t Hash(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    return Hash(Hash(a, b), c);
}
constexpr std::uint64_t Hash(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
    return Hash(Hash(a, b, c), d);
}

// A hash's top 24 bits as a float in [0, 1).
constexpr float Unit(std::uint64_t hash) {
    return static_cast<float>(hash >> 40) / 16777216.0f;
}

// A sequence of values from one seed, for recipes that draw many in a fixed order.
class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Next() { return Mix(_state++); }
    float Float() { return Unit(Next()); }                                // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Float(); }  // [lo, hi)
    int Int(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }  // [lo, hi]
    bool Chance(float p) { return Float() < p; }

private:
    std::uint64_t _state;
};

// A 64-bit hash of a name, to derive a recipe's seed from the run's seed and what it makes.
constexpr std::uint64_t NameHash(const char* text) {
    std::uint64_t h = 1469598103934665603ull;
    for (; *text != '\0'; ++text) h = (h ^ static_cast<unsigned char>(*text)) * 1099511628211ull;
    return h;
}

}  // namespace artgen
