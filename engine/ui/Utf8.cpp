/*
 * Converts between UTF-8 bytes and code points. Decoding, validating and counting all walk the
 * input with DecodeOne, which yields one code point and advances the caller's index, so the three
 * agree on where each sequence ends. Encoding goes through AppendUtf8, which picks one to four
 * bytes by the size of the code point. No state is kept between calls.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace engine {
namespace {

// Decodes one code point at `i`, advancing it past what was consumed. Follows the "maximal subpart"
// practice: a sequence that goes wrong after a valid prefix consumes only that prefix.
char32_t DecodeOne(std::string_view s, std::size_t& i, bool& valid) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b0 = byte(i);
    valid = true;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t need = 0;
    char32_t cp = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
        // Stray continuation bytes, C0, C1 and F5 to FF land here and consume one byte each.
        ++i;
        valid = false;
        return kReplacementCharacter;
    }
    // The lead byte is consumed before the rest is checked, so even a failed call advances and the
    // callers' loops end.
    ++i;
    for (std::size_t k = 0; k < need; ++k) {
        if (i >= s.size()) {
            valid = false;
            return kReplacementCharacter;
        }
        const std::uint8_t b = byte(i);
        const std::uint8_t low = k == 0 ? lo : 0x80;
        const std::uint8_t high = k == 0 ? hi : 0xBF;
        // The offending byte is not consumed: E2 82 41 gives U+FFFD, then 'A' from the next call.
        if (b < low || b > high) {
            valid = false;
            return kReplacementCharacter;
        }
        // E2 82 AC builds 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view bytes) {
    std::u32string out;
    // Each code point takes at least one byte, so this is enough for any input.
    out.reserve(bytes.size());
    std::size_t i = 0;
    bool valid = true;
    while (i < bytes.size()) out.push_back(DecodeOne(bytes, i, valid));
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    bool valid = true;
    while (i < bytes.size()) {
        DecodeOne(bytes, i, valid);
        // The flag is needed because well-formed EF BF BD also decodes to U+FFFD.
        if (!valid) return false;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // The replacement then takes the three-byte branch as EF BF BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) AppendUtf8(out, cp);
    return out;
}

std::size_t Utf8Length(std::string_view bytes) {
    std::size_t i = 0, n = 0;
    bool valid = true;
    while (i < bytes.size()) {
        DecodeOne(bytes, i, valid);
        ++n;
    }
    return n;
}

}  // namespace engine
