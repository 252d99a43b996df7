#pragma once
// Exact decimal expansions of binary values for the tests, in base 10^9
// limbs, apart from the reader's own big integers.

#include <cstdint>
#include <string>
#include <vector>

namespace tempconv::testing {

// The value digits × 10^exponent; digits has no leading "0" (but for zero).
struct Decimal {
    std::string digits;
    long long exponent = 0;
};

// odd × 2^binary_exponent written out exactly.
inline Decimal exact_decimal(std::uint64_t odd, int binary_exponent)
{
    std::vector<std::uint64_t> limbs{odd % 1000000000, odd / 1000000000};
    auto multiply = [&](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs) {
            std::uint64_t product = limb * factor + carry;
            limb = product % 1000000000;
            carry = product / 1000000000;
        }
        while (carry) {
            limbs.push_back(carry % 1000000000);
            carry /= 1000000000;
        }
    };
    Decimal result;
    if (binary_exponent >= 0) {
        for (int left = binary_exponent; left > 0; left -= 29) multiply(std::uint64_t{1} << (left < 29 ? left : 29));
    } else {
        for (int left = -binary_exponent; left > 0; left -= 13) {
            std::uint64_t factor = 1;
            for (int i = 0; i < (left < 13 ? left : 13); ++i) factor *= 5;
            multiply(factor);
        }
        result.exponent = binary_exponent;
    }
    for (auto it = limbs.rbegin(); it != limbs.rend(); ++it) {
        std::string limb = std::to_string(*it);
        result.digits += std::string(9 - limb.size(), '0') + limb;
    }
    std::size_t first = result.digits.find_first_not_of('0');
    result.digits = first == std::string::npos ? "0" : result.digits.substr(first);
    return result;
}

// The midpoint between the non-negative finite binary32 with these bits and
// the next one up, written out exactly.
inline Decimal midpoint_after(std::uint32_t bits)
{
    std::uint64_t significand = bits & 0x7FFFFF;
    int exponent_field = static_cast<int>(bits >> 23);
    if (exponent_field != 0) significand += 0x800000;
    int unit = exponent_field == 0 ? -149 : exponent_field - 150;
    return exact_decimal(2 * significand + 1, unit - 1);
}

// The decimal one unit in its last digit away, up or down (down needs a
// nonzero value).
inline Decimal nudged(Decimal decimal, bool up)
{
    std::string& digits = decimal.digits;
    std::size_t i = digits.size();
    if (up) {
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    } else {
        while (digits[i - 1] == '0') digits[--i] = '9';
        --digits[i - 1];
        if (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
    }
    return decimal;
}

// Appends digits below the last one: the value grows by less than one unit of it.
inline Decimal extended(Decimal decimal, const std::string& more)
{
    decimal.digits += more;
    decimal.exponent -= static_cast<long long>(more.size());
    return decimal;
}

enum class Layout { Positional, Scientific, IntegerWithExponent };

inline std::string write_decimal(const Decimal& decimal, Layout layout)
{
    const std::string& digits = decimal.digits;
    auto length = static_cast<long long>(digits.size());
    switch (layout) {
    case Layout::Positional:
        if (decimal.exponent >= 0) return digits + std::string(static_cast<std::size_t>(decimal.exponent), '0');
        if (-decimal.exponent < length) {
            auto point = static_cast<std::size_t>(length + decimal.exponent);
            return digits.substr(0, point) + "." + digits.substr(point);
        }
        return "0." + std::string(static_cast<std::size_t>(-decimal.exponent - length), '0') + digits;
    case Layout::Scientific:
        return digits.substr(0, 1) + (length > 1 ? "." + digits.substr(1) : "") + "e" +
               std::to_string(decimal.exponent + length - 1);
    case Layout::IntegerWithExponent: break;
    }
    return digits + "e" + std::to_string(decimal.exponent);
}

} // namespace tempconv::testing
