#pragma once
// A small streaming 64-bit hash for cache keys and file checksums. Not cryptographic: it only has to tell
// one geometry from another and notice a damaged file. Reads eight bytes at a time so a few megabytes of
// navigation data hash in well under a millisecond. Internal to the navigation module.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace engine {

class NavHash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            Mix(word);
        }
        std::uint64_t tail = 0;
        if (i < size) {
            std::memcpy(&tail, bytes + i, size - i);
            Mix(tail ^ (static_cast<std::uint64_t>(size - i) << 56));
        }
        _length += size;
    }

    template <typename T>
    void AddValue(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(&value, sizeof(T));
    }

    void AddString(std::string_view text) {
        AddValue(static_cast<std::uint64_t>(text.size()));
        Add(text.data(), text.size());
    }

    std::uint64_t Value() const {
        std::uint64_t h = _state ^ (_length * 0x9E3779B97F4A7C15ull);
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 33;
        return h;
    }

private:
    void Mix(std::uint64_t word) {
        word *= 0x87C37B91114253D5ull;
        word = (word << 31) | (word >> 33);
        word *= 0x4CF5AD432745937Full;
        _state ^= word;
        _state = ((_state << 27) | (_state >> 37)) * 5 + 0x52DCE729;
    }

    std::uint64_t _state = 0x6A09E667F3BCC908ull;
    std::uint64_t _length = 0;
};

}  // namespace engine
