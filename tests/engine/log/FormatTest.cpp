/*
 * Checks the text formatter by comparing finished strings with expected ones, first for valid
 * patterns and then for malformed ones. The calls run while each table is being built, so anything
 * that must observe them, such as the log capture, has to exist before the table.
 */
#include "engine/log/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Precision and padding follow the pattern. D2 counts digits without the sign, so -7 gives "-07",
// and it never cuts, so 123 stays whole. In a custom pattern 0 forces a digit and # drops it when
// it is not needed: 0.5 with "#.##" gives ".5".
TEST(Format, PlaceholdersAndNumberForms) {
    // actual is a std::string so that the comparison below looks at the characters and not at two
    // pointers.
    struct Case {
        std::string actual;
        const char* expected;
    };
    const std::string name = "Kar";
    // Rounding works on the shortest decimal form: 1.005 is stored slightly below that value, yet
    // gives "1.01". A carry may add a digit, as 99.96 becomes "100.0", and a negative number that
    // rounds to zero loses its sign. Percent multiplies before rounding: 0.256 is 25.6, so "26%".
    const Case cases[] = {
        {Format("{0}/{1}", 3, 10), "3/10"},
        {Format("{1} then {0} then {1}", "a", "b"), "b then a then b"},
        {Format("{0}%", 50), "50%"},
        {Format("{0:D2}", 7), "07"},
        {Format("{0:D2}", -7), "-07"},
        {Format("{0:D2}", 123), "123"},
        {Format("{0:D3}", std::int64_t{-5}), "-005"},
        {Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        // Shortest round-trip forms, no trailing ".0".
        {Format("{0}", 1.5f), "1.5"},
        {Format("{0}", 2.0f), "2"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 0.1), "0.1"},
        {Format("{0}", -0.0f), "0"},
        {Format("{0}", 1234567.0), "1234567"},
        {Format("{0}", 1e-6f), "1E-06"},
        {Format("{0}", 0.0001f), "0.0001"},
        {Format("{0}", 1e20), "1E+20"},
        {Format("{0}", std::numeric_limits<float>::quiet_NaN()), "NaN"},
        {Format("{0}", -std::numeric_limits<double>::infinity()), "-Infinity"},
        // Half away from zero on the decimal value, whatever the binary value underneath.
        {Format("{0:0.0}", 2.25f), "2.3"},
        {Format("{0:0.0}", -2.25f), "-2.3"},
        {Format("{0:0.00}", 0.125), "0.13"},
        {Format("{0:0.00}", 1.005), "1.01"},
        {Format("{0:0.0}", 0.05f), "0.1"},
        {Format("{0:0.0}", 0.04f), "0.0"},
        {Format("{0:0}", 2.5f), "3"},
        {Format("{0:0}", -2.5), "-3"},
        {Format("{0:0}", 0.49f), "0"},
        {Format("{0:0}", -0.4f), "0"},
        {Format("{0:0}", 9.5f), "10"},
        {Format("{0:0.0}", 99.96f), "100.0"},
        {Format("{0:0.00}", 3), "3.00"},
        {Format("{0:00}", 5), "05"},
        {Format("{0:0.#}", 2.0f), "2"},
        {Format("{0:0.##}", 2.456f), "2.46"},
        {Format("{0:#.##}", 0.5f), ".5"},
        {Format("{0:#,##0}", 1234567), "1,234,567"},
        {Format("{0:0%}", 0.256f), "26%"},
        {Format("{0:0.0}x", 1.25f), "1.3x"},
        {Format("{0:F1}", 0.35f), "0.4"},
        {Format("{0:N0}", 1234.5), "1,235"},
        {Format("{0,5}|{1,-4}|", 42, "ab"), "   42|ab  |"},
        // Strings, booleans and characters ignore the format.
        {Format("{0:0.0} {1} {2}", name, true, 'x'), "Kar True x"},
        {Format("{0}", std::string_view("view")), "view"},
        {Format("{{{0}}} {{}}", 1), "{1} {}"},
        {FormatValue(2.25f, "0.0"), "2.3"},
        {Format("no placeholders"), "no placeholders"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// A bad placeholder is copied through unchanged while valid ones beside it are still filled: with
// the single argument 5, "{1} of {0}" becomes "{1} of 5".
TEST(Format, BadPatternsStayAsWrittenAndLogOnce) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    Log::SetStderrEnabled(false);
    LogCapture capture;
    const Case cases[] = {
        {Format("{1} of {0}", 5), "{1} of 5"},
        {Format("value {0", 5), "value {0"},
        {Format("{x} {0}", 5), "{x} 5"},
        {Format("{-1}", 5), "{-1}"},
        {Format("{0:D2}", 1.5f), "{0:D2}"},
        {Format("{0:Q}", 5), "{0:Q}"},
        {Format("{}", 5), "{}"},
        {Format("a } b", 5), "a } b"},
        {Format("{0}"), "{0}"},
    };
    Log::SetStderrEnabled(true);
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
    // Exactly one error for each of the calls. The capture was created before the table, so none
    // is missed.
    EXPECT_EQ(capture.Count(LogLevel::Error), std::size(cases));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "{1} of {0}"));
}

}  // namespace
}  // namespace engine
