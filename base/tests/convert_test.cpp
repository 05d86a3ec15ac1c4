/*
 * Table tests pin the exact text and wrapping rules of the number conversions: where parsing
 * stops, how overflow wraps modulo 2^32, and how reals print without exponents.
 */
#include "base/convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

TEST(TextToInt32, ReadsSignAndDigitsUpToTheFirstOtherCharacter) {
    // Wrapping example: 4293918720 is 2^32 minus 1048576, so its low 32 bits read as -1048576,
    // while 4294967296 leaves 0.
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
    // The text is quoted in the failure message so that the empty and white-space cases stay
    // visible.
    for (const Case& c : cases) EXPECT_EQ(TextToInt32(c.text), c.expected) << '"' << c.text << '"';
}

// Whole values print with no decimal point, -0.0 prints as 0, and 1/3 stops at 13 significant
// digits.
TEST(RealToText, PrintsPlainDecimalsInTheShortestFormWithinThirteenDigits) {
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {12.0, "12"},
        {-3.0, "-3"},
        {37.0, "37"},
        {70.0, "70"},
        {250.0, "250"},
        {1000.0, "1000"},
        {-1000.0, "-1000"},
        {1200.0, "1200"},
        {-3000000.0, "-3000000"},
        {0.000015, "0.000015"},
        {65536.0, "65536"},
        {1048576.0, "1048576"},
        {1.5, "1.5"},
        {0.5, "0.5"},
        {12.25, "12.25"},
        {-0.75, "-0.75"},
        {0.1, "0.1"},
        {0.005, "0.005"},
        {1.0 / 3.0, "0.3333333333333"},
        {123456789012.0, "123456789012"},
        {1234567890123.0, "1234567890123"},
        {-9999999999999.0, "-9999999999999"},
        // Past 13 significant digits the value is rounded to 13, still plain.
        {12345678901234567.0, "12345678901230000"},
        {1e-20, "0.00000000000000000001"},
    };
    for (const Case& c : cases) EXPECT_EQ(RealToText(c.value), c.expected) << c.value;
}

TEST(RealToText, PrintsEveryPowerOfTenWithoutAnExponent) {
    std::string expected = "1";
    double value = 1.0;
    // Up to 10^15 every value is exact and has one significant digit, so each must print as 1 and
    // its zeros, never as 1e+15.
    for (int power = 0; power <= 15; ++power) {
        EXPECT_EQ(RealToText(value), expected) << "10^" << power;
        EXPECT_EQ(RealToText(-value), "-" + expected) << "-10^" << power;
        value *= 10.0;
        expected += "0";
    }
}

TEST(TruncateToInt32, TruncatesTowardZero) {
    EXPECT_EQ(TruncateToInt32(2.9), 2);
    EXPECT_EQ(TruncateToInt32(-2.9), -2);
    EXPECT_EQ(TruncateToInt32(0.999999), 0);
    // 4294967295 fits a 64-bit integer; its low 32 bits are all ones, which read as -1.
    EXPECT_EQ(TruncateToInt32(4294967295.0), -1);  // low 32 bits
}
