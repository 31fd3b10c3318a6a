/*
 * Renders numbered placeholders by doing all number work on decimal digit strings instead of
 * binary values. FormatSlots scans the pattern and parses each placeholder, then FormatOne turns
 * the argument into a Decimal and picks the default, standard or custom form. Those forms end in
 * Fixed, which rounds, pads and groups, except for the exponent and zero cases of Shortest.
 * Failures travel back as false, and FormatSlots then reports them and copies the placeholder
 * unchanged.
 */
#include "engine/log/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/log/Log.h"

namespace engine::detail {

namespace {

// A decimal number as digit text: value = 0.d1d2d3... x 10^point, so `point` digits stand before the decimal
// point. No leading or trailing zero digits; zero has no digits at all.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    bool IsZero() const { return digits.empty(); }
};

// Restores the rule that digits neither start nor end with '0'. Dropping a leading zero moves the
// point, dropping a trailing one does not: "0120" with point 3 becomes "12" with point 2, still
// 12.
void Trim(Decimal& d) {
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Zero has one form only, so the later arithmetic on point starts from 0.
    if (d.digits.empty()) d.point = 0;
}

Decimal FromUnsigned(std::uint64_t magnitude, bool negative) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    Decimal d;
    d.negative = negative;
    d.digits.assign(buffer, result.ptr);
    // All digits of an integer stand before the point. Trim then shortens 1200 to "12" but leaves
    // point at 4, and DigitAt supplies the missing zeros.
    d.point = static_cast<int>(d.digits.size());
    Trim(d);
    return d;
}

// The shortest decimal that reads back as the same binary value: what rounding works on.
template <typename F>
Decimal FromFloating(F value) {
    // Instantiated for float and double separately: 0.1f gives "1e-01" as a float, but widened to
    // double first it would show the extra digits of its binary value.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    Decimal d;
    const char* p = buffer;
    if (p < result.ptr && *p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < result.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    int exponent = 0;
    // from_chars accepts no plus sign, so it is stepped over; a minus sign is left for it to read.
    if (p < result.ptr) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
    // Scientific notation has one digit before the point and Decimal has none, hence the one.
    // 0.001 is written "1e-03", which gives digits "1" and point -2.
    d.point = exponent + 1;
    Trim(d);
    return d;
}

// Rounds to `decimals` digits after the point, halves away from zero.
void RoundTo(Decimal& d, int decimals) {
    // The number of leading digits that survive. 2.25 is "225" with point 1, so one decimal keeps
    // 2 digits; the next one is '5', and the result is "23", or 2.3.
    const int keep = d.point + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first dropped place lies before the first digit, so the value is below half a unit:
    // 0.004 to one decimal has keep -1 and becomes zero. With keep 0 the first digit still
    // decides, and 0.5 to no decimals becomes 1.
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        // Every kept digit was a 9, or none was kept, so the carry makes a new leading digit. 9.96
        // to one decimal goes from "99" to "00" to "100" with point 2, which Trim cuts to "1",
        // meaning 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    Trim(d);
}

// Indexes outside the stored digits read as '0' on both sides. This supplies the zeros that Trim
// removed and those right after the point: 0.05 is "5" with point -1, and its first decimal is
// index -1.
char DigitAt(const Decimal& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

// Empty for values below 1, whose point is 0 or less; Fixed adds a leading zero when its caller
// asks for one.
std::string IntegerDigits(const Decimal& d) {
    std::string s;
    for (int i = 0; i < d.point; ++i) s += DigitAt(d, i);
    return s;
}

std::string Group(const std::string& integer) {
    std::string s;
    const std::size_t n = integer.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Counts from the right end: in a 7-digit number a comma goes before indexes 1 and 4, as
        // in "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) s += ',';
        s += integer[i];
    }
    return s;
}

// Fixed notation with exactly minDecimals..maxDecimals digits after the point and at least minInteger before.
std::string Fixed(Decimal d, int minInteger, int minDecimals, int maxDecimals, bool group) {
    // Rounding comes first because it can add an integer digit or turn the value into zero, and
    // both the padding and the sign below depend on that. The Decimal is passed by value, so the
    // caller's copy keeps its digits.
    RoundTo(d, maxDecimals);
    std::string integer = IntegerDigits(d);
    while (static_cast<int>(integer.size()) < minInteger) integer.insert(integer.begin(), '0');
    // Grouping follows the padding, so padded zeros are grouped too: 5 with four integer digits
    // becomes "0,005".
    if (group) integer = Group(integer);
    std::string fraction;
    for (int j = 0; j < maxDecimals; ++j) fraction += DigitAt(d, d.point + j);
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') fraction.pop_back();
    // Tested on the rounded value, so -0.04 with one decimal prints "0.0".
    std::string s = (d.negative && !d.IsZero()) ? "-" : "";
    s += integer;
    if (!fraction.empty()) s += '.' + fraction;
    return s;
}

// Shortest round-trip text, with an exponent only for very small or very large magnitudes.
std::string Shortest(const Decimal& d, bool allowExponent) {
    if (d.IsZero()) return "0";
    const int exponent = d.point - 1;
    std::string s = d.negative ? "-" : "";
    // Integers pass allowExponent as false and are written out in full. For the others, 0.00001
    // has exponent -5 and stays fixed, while 0.000001 becomes "1E-06".
    if (allowExponent && (exponent < -5 || exponent >= 15)) {
        s += d.digits[0];
        if (d.digits.size() > 1) s += '.' + d.digits.substr(1);
        s += exponent < 0 ? "E-" : "E+";
        const int e = std::abs(exponent);
        if (e < 10) s += '0';
        s += std::to_string(e);
        return s;
    }
    // Just enough decimals for the stored digits, so Fixed rounds nothing away: 1.25 has 3 digits
    // and point 1, giving 2. For 1200 the difference is negative and becomes 0.
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.point);
    return Fixed(d, 1, decimals, decimals, false);
}

// Custom formats built from '0', '#', '.', ',', '%' and literal text.
bool Custom(Decimal d, std::string_view format, std::string& out) {
    int intZeros = 0, intPlaceholders = 0, fracMin = 0, fracMax = 0;
    bool seenPoint = false, group = false, percent = false, commaPending = false;
    std::string prefix, suffix;
    bool anyPlaceholder = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        std::string literal;
        if (c == '0' || c == '#') {
            anyPlaceholder = true;
            // A comma groups only when another integer placeholder follows it; in "0,.0" the point
            // cancels it.
            if (commaPending) group = true;
            commaPending = false;
            if (seenPoint) {
                ++fracMax;
                // A '0' also makes the '#' places before it required: "0.#0" always shows two
                // decimals, while "0.0#" shows one or two.
                if (c == '0') fracMin = fracMax;
            } else {
                ++intPlaceholders;
                if (c == '0') ++intZeros;
            }
            continue;
        }
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            anyPlaceholder = true;
            commaPending = false;
            continue;
        }
        // A comma before the first integer placeholder or after the point falls through and is
        // copied as text.
        if (c == ',' && !seenPoint && intPlaceholders > 0) {
            commaPending = true;
            continue;
        }
        if (c == '%') {
            percent = true;
            literal = "%";
        } else if (c == '\'' || c == '"') {
            const std::size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos) return false;
            literal = std::string(format.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\') {
            if (i + 1 >= format.size()) return false;
            literal = std::string(1, format[++i]);
        } else {
            literal = std::string(1, c);
        }
        (anyPlaceholder ? suffix : prefix) += literal;
    }
    if (!anyPlaceholder) {  // nothing but literal text
        out = prefix;
        return true;
    }
    // Multiplies by 100 by moving the point, without binary rounding: 0.256 with "0.#%" gives
    // "25.6%". Zero is left out because its point must stay 0.
    if (percent && !d.IsZero()) d.point += 2;
    std::string number = Fixed(d, intZeros, fracMin, fracMax, group);
    // "#" formats show no lone zero before the point ("#.##" of 0.5 is ".5"), and nothing at all for zero.
    if (intZeros == 0) {
        const bool negative = !number.empty() && number[0] == '-';
        std::string body = number.substr(negative ? 1 : 0);
        if (body == "0") body.clear();
        number = (negative ? "-" : "") + body;
    }
    out = prefix + number + suffix;
    return true;
}

// Parses the digits of a standard format ("D2" -> 2); -1 when absent, -2 when malformed.
int StandardPrecision(std::string_view digits) {
    if (digits.empty()) return -1;
    int value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() || value > 99) return -2;
    return value;
}

// One letter with up to two digits counts as standard, so a lone "x" is never copied as literal
// text but rejected by FormatOne. Longer words such as "abc" go to Custom.
bool IsStandard(std::string_view format) {
    if (format.empty() || format.size() > 3) return false;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    for (std::size_t i = 1; i < format.size(); ++i)
        if (format[i] < '0' || format[i] > '9') return false;
    return true;
}

}  // namespace

// Strings, booleans and chars return before the format is looked at, so no format can fail for
// them.
bool FormatOne(const FormatArg& arg, std::string_view format, std::string& out) {
    using Kind = FormatArg::Kind;
    switch (arg.kind) {
        case Kind::String:
            out = std::string(arg.s);
            return true;
        case Kind::Bool:
            out = arg.i ? "True" : "False";
            return true;
        case Kind::Char:
            out = std::string(1, static_cast<char>(arg.i));
            return true;
        default:
            break;
    }
    const bool integer = arg.kind == Kind::Int || arg.kind == Kind::UInt;
    Decimal d;
    if (arg.kind == Kind::Int) {
        // Negating in unsigned arithmetic also works for the smallest 64-bit integer, whose
        // magnitude does not fit in a signed one.
        const std::uint64_t magnitude = arg.i < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(arg.i)
                                                  : static_cast<std::uint64_t>(arg.i);
        d = FromUnsigned(magnitude, arg.i < 0);
    } else if (arg.kind == Kind::UInt) {
        d = FromUnsigned(arg.u, false);
    } else {
        const double v = arg.kind == Kind::Float ? static_cast<double>(arg.f) : arg.d;
        // NaN and the infinities have no digits for a Decimal to hold, so they are answered here
        // whatever the format.
        if (std::isnan(v)) {
            out = "NaN";
            return true;
        }
        if (std::isinf(v)) {
            out = v > 0 ? "Infinity" : "-Infinity";
            return true;
        }
        d = arg.kind == Kind::Float ? FromFloating(arg.f) : FromFloating(arg.d);
    }
    if (format.empty()) {
        out = Shortest(d, !integer);
        return true;
    }
    if (IsStandard(format)) {
        const char letter = static_cast<char>(format[0] & ~0x20);  // upper case
        const int precision = StandardPrecision(format.substr(1));
        if (precision == -2) return false;
        switch (letter) {
            case 'D': {
                if (!integer) return false;
                // An absent precision is -1 and is raised to one digit, so zero prints as "0". The
                // sign is not counted in the width.
                out = Fixed(d, std::max(precision, 1), 0, 0, false);
                return true;
            }
            case 'F':
            case 'N': {
                const int decimals = precision < 0 ? 2 : precision;
                out = Fixed(d, 1, decimals, decimals, letter == 'N');
                return true;
            }
            case 'G': {
                // "G0" passes and acts like plain "G".
                if (precision > 0) return false;  // significant-digit forms are not supported
                out = Shortest(d, !integer);
                return true;
            }
            default:
                return false;
        }
    }
    return Custom(d, format, out);
}

void ReportBadFormat(std::string_view pattern, std::string_view problem) {
    // Joined by hand rather than with Format, so reporting a bad pattern cannot lead back into the
    // code that is reporting it.
    Log::Error("Format: " + std::string(problem) + " in \"" + std::string(pattern) + "\"; left as written");
}

std::string FormatSlots(std::string_view pattern, FormatSlot* slots, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (slots[i].ownsText) slots[i].arg.s = slots[i].owned;
    std::string out;
    out.reserve(pattern.size() + 16 * count);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '}') {
            // In "{{{0}}}" the first '}' closes the placeholder, and the remaining pair becomes
            // one brace here.
            if (i + 1 < pattern.size() && pattern[i + 1] == '}')
                ++i;
            else
                ReportBadFormat(pattern, "a lone '}'");
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first '}' ends the placeholder, even inside quotes, so a custom format in a pattern
        // cannot contain one.
        const std::size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) {
            ReportBadFormat(pattern, "an unclosed '{'");
            out.append(pattern.substr(i));
            break;
        }
        const std::string_view whole = pattern.substr(i, close - i + 1);
        const std::string_view body = pattern.substr(i + 1, close - i - 1);
        // Moved on before any check, so each continue below resumes after this placeholder.
        i = close + 1;
        // index[,alignment][:format]
        std::size_t p = 0;
        std::size_t index = 0;
        const auto indexResult = std::from_chars(body.data(), body.data() + body.size(), index);
        p = static_cast<std::size_t>(indexResult.ptr - body.data());
        // An empty body is caught by the first two tests, before body[0] is read. Spaces are not
        // skipped, so "{ 0}" is reported as well.
        if (indexResult.ec != std::errc() || p == 0 || body[0] == '+' || body[0] == '-') {
            ReportBadFormat(pattern, "a placeholder without an index");
            out.append(whole);
            continue;
        }
        // With no arguments count is 0 and this always holds, so the null slots pointer is never
        // read.
        if (index >= count) {
            ReportBadFormat(pattern, "an argument index out of range");
            out.append(whole);
            continue;
        }
        int alignment = 0;
        if (p < body.size() && body[p] == ',') {
            const char* start = body.data() + p + 1;
            const auto alignResult = std::from_chars(start, body.data() + body.size(), alignment);
            // The limit keeps a mistyped width from producing a huge run of spaces.
            if (alignResult.ec != std::errc() || std::abs(alignment) > 1000) {
                ReportBadFormat(pattern, "a bad alignment");
                out.append(whole);
                continue;
            }
            p = static_cast<std::size_t>(alignResult.ptr - body.data());
        }
        std::string_view format;
        if (p < body.size()) {
            if (body[p] != ':') {
                ReportBadFormat(pattern, "a malformed placeholder");
                out.append(whole);
                continue;
            }
            // May be empty, as in "{0:}", which then renders like "{0}".
            format = body.substr(p + 1);
        }
        std::string text;
        if (!FormatOne(slots[index].arg, format, text)) {
            ReportBadFormat(pattern, "a format that does not fit its value");
            out.append(whole);
            continue;
        }
        const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
        if (text.size() < width) {
            const std::string pad(width - text.size(), ' ');
            // A positive alignment puts the text on the right, a negative one on the left: "ab"
            // gives "   ab" for 5 and "ab   " for -5. Text that is already wider is not cut.
            text = alignment > 0 ? pad + text : text + pad;
        }
        out += text;
    }
    return out;
}

}  // namespace engine::detail

namespace engine {

std::string Concat(std::initializer_list<std::string_view> parts) {
    // The total is summed first so that the appends below never have to grow the string.
    std::size_t size = 0;
    for (std::string_view part : parts) size += part.size();
    std::string text;
    text.reserve(size);
    for (std::string_view part : parts) text.append(part);
    return text;
}

}  // namespace engine
