#pragma once
// The fast exact method, Eisel-Lemire: the decimal significand times a 128-bit
// power of five gives the leading bits of the value; the truncation of the
// power (and of the digits, for long texts) only leaves an interval around
// it. Rounding is monotonic, so when both ends of the interval round to the
// same binary32 that is the answer; otherwise the big-integer method decides.

#include "binary32_rounding.hpp"
#include "powers_of_five.hpp"

#include <bit>
#include <cstdint>

namespace tempconv {

enum class ProductBound { Lower, Upper };
enum class ProductWidth { OneWord, TwoWords };

// The bits that a bound of digits × 10^exponent rounds to. With t the power's
// 128-bit significand (high:low), the value lies in [digits × t, digits × (t + 1)]
// times its scale. One word multiplies by high alone: the low word adds less
// than digits × 2^64, so the top 128 bits lie in [n × high, n × high + n].
// Two words give the whole 192-bit product and narrow the interval to one
// unit of its lowest word.
inline std::uint32_t round_product_bound(std::uint64_t digits, int exponent, ProductBound bound,
                                         ProductWidth width) noexcept
{
    const PowerOfFive& power = power_of_five(exponent);
    int leading_zeros = std::countl_zero(digits);
    std::uint64_t normalised = digits << leading_zeros;
    // 10^e = 5^e × 2^e; the top 128 bits of the 192-bit product are worth 2^64 each.
    int binary_exponent = power.binary_exponent + exponent - leading_zeros + 64;
    uint128 top = uint128{normalised} * power.high;
    if (width == ProductWidth::OneWord) {
        if (bound == ProductBound::Lower) return round_to_binary32(top, false, binary_exponent);
        return round_to_binary32(top + normalised, true, binary_exponent);
    }
    uint128 low_product = uint128{normalised} * power.low;
    top += low_product >> 64;
    auto lowest = static_cast<std::uint64_t>(low_product);
    if (bound == ProductBound::Lower) return round_to_binary32(top, lowest != 0, binary_exponent);
    lowest += normalised;
    if (lowest < normalised) ++top;
    return round_to_binary32(top, true, binary_exponent);
}

struct FastRounding {
    std::uint32_t bits;   // the result when decided, else the rounded lower bound
    bool decided;
};

// Rounds a value known to lie in [low_digits × 10^exponent, high_digits × 10^exponent]
// (the same digits for an exact significand, the next one up for truncated
// digits); 0 < low_digits ≤ high_digits, and the exponent within the table.
inline FastRounding eisel_lemire(std::uint64_t low_digits, std::uint64_t high_digits, int exponent) noexcept
{
    std::uint32_t lower = round_product_bound(low_digits, exponent, ProductBound::Lower, ProductWidth::OneWord);
    if (lower == round_product_bound(high_digits, exponent, ProductBound::Upper, ProductWidth::OneWord))
        return {lower, true};
    lower = round_product_bound(low_digits, exponent, ProductBound::Lower, ProductWidth::TwoWords);
    return {lower, lower == round_product_bound(high_digits, exponent, ProductBound::Upper, ProductWidth::TwoWords)};
}

} // namespace tempconv
