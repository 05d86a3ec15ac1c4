#include "base/convert.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::int32_t TextToInt32(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint32_t value = 0;  // unsigned so that overflow wraps instead of being undefined
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

std::string IntToText(std::int64_t value) {
    return std::to_string(value);
}

namespace {

constexpr int kMaxSignificantDigits = 13;

// Writes the decimal digits and the power of ten of "%.*e" output in plain
// notation: "1.25e+02" becomes "125", "7e+01" becomes "70", "5e-03" "0.005".
std::string PlainDecimal(const char* scientific) {
    std::string text(scientific);
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int count = static_cast<int>(digits.size());
    std::string plain;
    if (exponent >= count - 1) {
        plain = digits + std::string(static_cast<std::size_t>(exponent - (count - 1)), '0');
    } else if (exponent >= 0) {
        plain = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return negative && plain != "0" ? "-" + plain : plain;
}

}  // namespace

std::string RealToText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return "0";  // also -0
    // The fewest significant digits that read back as the same value, at most
    // 13; a value that needs more is rounded to 13. Never an exponent: "%g"
    // would print 70 as "7e+01".
    char buffer[64];
    for (int digits = 1; digits <= kMaxSignificantDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return PlainDecimal(buffer);
}

std::int32_t TruncateToInt32(double value) {
    if (!(std::fabs(value) < 9.2e18)) return 0;  // NaN and values no integer type holds
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))));
}
