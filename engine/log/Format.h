#pragma once
// Renders texts with numbered placeholders, the one helper behind every label and log line that shows a value:
//
//   Format("{0}/{1}", 3, 10)        -> "3/10"        Format("{0:D2}", 7)        -> "07"
//   Format("{0:0.0}", 2.25f)        -> "2.3"         Format("{0:0}", 2.5)       -> "3"
//   Format("{0}%", 50)              -> "50%"         Format("{{{0}}}", "x")     -> "{x}"
//
// Placeholders are "{index[,alignment][:format]}". Formats for numbers:
//   (none)    integers in decimal; floats and doubles as their shortest round-trip decimal ("1.5", "2", "0.1"),
//             with an exponent ("1E-06", "1E+15") only below 1e-5 or from 1e15 on;
//   D<n>      integers padded with zeros to n digits, the sign in front ("-07");
//   F<n>, N<n>  n decimals (N groups thousands with ","); n defaults to 2;  G  as no format;
//   custom    '0' (digit always shown), '#' (digit shown when significant), one '.', ',' between integer
//             placeholders (group thousands), '%' (value times 100); other characters are copied.
// Rounding is half away from zero on the shortest decimal form of the value, so 2.25f gives "2.3" and 0.125
// with "0.00" gives "0.13" whatever the binary value underneath. A value that rounds to zero prints without a
// minus sign. Strings and booleans ("True", "False") ignore the format.
//
// Arguments: any integer type, float, double, bool, char, std::string, std::string_view and const char*; other
// types are accepted when ADL finds a `std::string ToFormatString(const T&)` for them (engine/math/MathFormat.h
// supplies one for the maths types). A bad placeholder (index out of range, unclosed brace, format that does
// not fit the value) never throws: its text is left as it stands and an error is logged.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of Format, captured by value or by view. The views must outlive the Format call only.
struct FormatArg {
    enum class Kind { Int, UInt, Float, Double, Bool, Char, String };
    Kind kind = Kind::Int;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0.0;
    float f = 0.0f;
    std::string_view s;
};

namespace detail {

template <typename T>
concept HasToFormatString = requires(const T& v) {
    { ToFormatString(v) } -> std::convertible_to<std::string>;
};

// Holds the argument and any text made for it, so string views stay valid for the whole Format call.
struct FormatSlot {
    FormatArg arg;
    std::string owned;
    bool ownsText = false;  // arg.s is set to owned once the slot has stopped moving
};

template <typename T>
FormatSlot MakeSlot(const T& v) {
    using U = std::remove_cvref_t<T>;
    FormatSlot slot;
    FormatArg& a = slot.arg;
    if constexpr (std::is_same_v<U, bool>) {
        a.kind = FormatArg::Kind::Bool;
        a.i = v ? 1 : 0;
    } else if constexpr (std::is_same_v<U, char>) {
        a.kind = FormatArg::Kind::Char;
        a.i = static_cast<unsigned char>(v);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        a.kind = FormatArg::Kind::Int;
        a.i = static_cast<std::int64_t>(v);
    } else if constexpr (std::is_integral_v<U>) {
        a.kind = FormatArg::Kind::UInt;
        a.u = static_cast<std::uint64_t>(v);
    } else if constexpr (std::is_same_v<U, float>) {
        a.kind = FormatArg::Kind::Float;
        a.f = v;
    } else if constexpr (std::is_same_v<U, double> || std::is_same_v<U, long double>) {
        a.kind = FormatArg::Kind::Double;
        a.d = static_cast<double>(v);
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        a.kind = FormatArg::Kind::String;
        a.s = v ? std::string_view(v) : std::string_view("(null)");
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        a.kind = FormatArg::Kind::String;
        a.s = std::string_view(v);
    } else if constexpr (HasToFormatString<U>) {
        slot.owned = ToFormatString(v);
        slot.ownsText = true;
        a.kind = FormatArg::Kind::String;
    } else {
        static_assert(sizeof(U) == 0, "Format: unsupported argument type (add a ToFormatString overload)");
    }
    return slot;
}

std::string FormatSlots(std::string_view pattern, FormatSlot* slots, std::size_t count);
// Renders one argument with one format ("" for the default); false when the format does not fit the argument.
bool FormatOne(const FormatArg& arg, std::string_view format, std::string& out);
void ReportBadFormat(std::string_view pattern, std::string_view problem);

}  // namespace detail

// Substitutes the arguments into pattern (see above). Never throws.
template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return detail::FormatSlots(pattern, nullptr, 0);
    } else {
        detail::FormatSlot slots[] = {detail::MakeSlot(args)...};
        return detail::FormatSlots(pattern, slots, sizeof...(Args));
    }
}

// The parts one after the other, in one allocation. Message and key builders use it in place of chains of
// `"literal" + std::string`, which also trip a false -Wrestrict in GCC 12 at -O3.
std::string Concat(std::initializer_list<std::string_view> parts);

// One value with one format, as a placeholder "{0:format}" would render it: FormatValue(2.25f, "0.0") == "2.3".
template <typename T>
std::string FormatValue(const T& value, std::string_view format = {}) {
    detail::FormatSlot slot = detail::MakeSlot(value);
    if (slot.ownsText) slot.arg.s = slot.owned;
    std::string out;
    if (detail::FormatOne(slot.arg, format, out)) return out;
    out = "{0:" + std::string(format) + "}";
    detail::ReportBadFormat(out, "the format does not fit the value");
    return out;
}

}  // namespace engine
