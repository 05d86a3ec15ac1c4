/*
 * Table tests of three conversions. TextToInt32 skips leading blanks, reads an optional sign and
 * the digits up to the first other character, and wraps values out of range modulo 2^32.
 * RealToText writes at most thirteen significant digits, with no exponent. TruncateToInt32 drops
 * the fraction toward zero.
 */
#include "runtime/convert.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(TextToInt32, ReadsSignAndDigitsUpToTheFirstOtherCharacter) {
    struct Case {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"2096", 2096},
        {"  \t 42", 42},
        {"+7", 7},
        {"-1048576", -1048576},
        {"12abc", 12},
        {"1 2", 1},
        {"- 5", 0},
        {"2147483647", 2147483647},
        {"2147483648", INT32_MIN},  // wraps modulo 2^32
        {"4293918720", -1048576},   // an unsigned adapter memory read as signed
        {"4294967296", 0},
        {"-2147483648", INT32_MIN},
        {"99999999999999999999", 1661992959},
    };
    // The wrapping case works out as 4293918720 = 2^32 − 1048576, so its low 32 bits read as
    // signed give −1048576.
    for (const Case& c : cases) EXPECT_EQ(TextToInt32(c.text), c.expected) << '"' << c.text << '"';
}

TEST(RealToText, PrintsTheShortestFormWithinThirteenDigits) {
    struct Case {
        double value;
        // The table shows the digit limit and the plain form. 1/3 stops after thirteen threes.
        // 0.000015 and 123456789012 are written out in full, with no exponent.
        const char* expected;
    } cases[] = {
        {0.0, "0"},
        {12.0, "12"},
        {-3.0, "-3"},
        {37.0, "37"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333"},
        {123456789012.0, "123456789012"},
        {70.0, "70"},
        {100.0, "100"},
        {1200.0, "1200"},
        {-3000000.0, "-3000000"},
        {0.000015, "0.000015"},
    };
    for (const Case& c : cases) EXPECT_EQ(RealToText(c.value), c.expected) << c.value;
}

TEST(TruncateToInt32, TruncatesTowardZero) {
    EXPECT_EQ(TruncateToInt32(2.9), 2);
    EXPECT_EQ(TruncateToInt32(-2.9), -2);
    EXPECT_EQ(TruncateToInt32(0.999999), 0);
    // 4294967295 is 2^32 − 1, all 32 bits set, so it reads as −1 when signed.
    EXPECT_EQ(TruncateToInt32(4294967295.0), -1);  // low 32 bits
}
