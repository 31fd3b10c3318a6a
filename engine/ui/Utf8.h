#pragma once
// UTF-8 helpers for text labels and the input field. Decoding never fails: every ill-formed sequence
// (stray continuation bytes, truncated sequences, overlong forms, surrogates, values past U+10FFFF)
// becomes one U+FFFD per maximal ill-formed subpart, so text from any source draws without crashing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the bytes into code points, replacing ill-formed parts with U+FFFD.
std::u32string DecodeUtf8(std::string_view bytes);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// Appends the UTF-8 form of one code point; invalid code points (surrogates, > U+10FFFF) append U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// Encodes code points as UTF-8 (invalid ones as U+FFFD).
std::string EncodeUtf8(std::u32string_view codePoints);

// Number of code points the bytes decode to (ill-formed parts count as one each).
std::size_t Utf8Length(std::string_view bytes);

}  // namespace engine
