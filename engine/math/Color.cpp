/*
 * Converts colours between float channels, bytes and hex text. Parsing turns the digits into four
 * bytes and then into floats, while writing goes through the clamped bytes, so channels outside
 * 0..1 do not survive it.
 */
#include "engine/math/Color.h"

#include "engine/log/Log.h"

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Clamping first keeps the result within a byte. Halves round to even, so 0.5 gives 127.5 and then
// 128; NaN passes the clamp but becomes 0 in RoundToInt.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}
}  // namespace

Color32 Color::ToBytes() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

std::optional<Color> Color::TryParseHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    const std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    int digits[8] = {0};
    for (std::size_t i = 0; i < n; ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    // Alpha starts at 255, so the 3 and 6 digit forms, which leave it unwritten, come out opaque.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    const bool shortForm = n <= 4;
    const std::size_t count = shortForm ? n : n / 2;
    for (std::size_t i = 0; i < count; ++i) {
        // Multiplying by 17 repeats a digit: 8 becomes 136, the same as "88". In the long form
        // "80" gives 8 * 16 + 0 = 128.
        channels[i] = shortForm ? static_cast<std::uint8_t>(digits[i] * 17)
                                : static_cast<std::uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
    }
    return FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

Color Color::FromHex(std::string_view text) {
    if (const auto c = TryParseHex(text)) return *c;
    Log::Error("Color::FromHex: \"" + std::string(text) + "\" is not a #RRGGBB[AA] colour; using magenta");
    return Magenta();
}

std::string Color::ToHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const Color32 c = ToBytes();
    std::string s = "#";
    for (std::uint8_t v : {c.r, c.g, c.b, c.a}) {
        s += kDigits[v >> 4];
        s += kDigits[v & 15];
    }
    return s;
}

}  // namespace engine
