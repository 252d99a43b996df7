#pragma once
// The fast exact method, Eisel-Lemire: the decimal significand times a 128-bit
// power of five gives the leading bits of the value; the truncation of the
// power (and of the digits, for long texts) only leaves an interval around
// it. Rounding is monotonic, so when both ends of the interval round to the
// same binary32 that is the answer; otherwise the big-integer method decides.

#include "binary32_rounding.hpp"
#include "powers_of_five.hpp"
#include "uint128.hpp"

#include <bit>
#include <cstdint>

namespace tempconv::detail {

// The decimal significand, shifted to fill 64 bits, times the power's
// significand t = high × 2^64 + low, kept as the top 128 of its 192 bits;
// the product is worth 2^binary_exponent per unit.
struct ScaledProduct {
    std::uint64_t normalised;
    uint128 top;
    int binary_exponent;
};

// One word: the multiplication by high alone. The low word would add less
// than normalised × 2^64, so the top 128 bits lie in [top, top + normalised].
inline ScaledProduct one_word_product(std::uint64_t digits, const PowerOfFive& power, int exponent) noexcept
{
    int leading_zeros = std::countl_zero(digits);
    std::uint64_t normalised = digits << leading_zeros;
    // 10^e = 5^e × 2^e; the top 128 bits of the 192-bit product are worth 2^64 each.
    return {normalised, uint128{normalised} * power.high, power.binary_exponent + exponent - leading_zeros + 64};
}

// Two words: the whole 192-bit product, which narrows the interval to less
// than one unit of the top 128 bits; lowest holds the bits below them.
struct FullProduct {
    uint128 top;
    std::uint64_t lowest;
};

inline FullProduct two_word_product(const ScaledProduct& first, const PowerOfFive& power) noexcept
{
    uint128 low_product = uint128{first.normalised} * power.low;
    return {first.top + (low_product >> 64), static_cast<std::uint64_t>(low_product)};
}

struct FastRounding {
    std::uint32_t bits; // the result when decided, else the rounded lower bound
    bool decided;
};

// Rounds a value known to lie in [low_digits × 10^exponent, high_digits × 10^exponent]
// (the same digits for an exact significand, the next one up for truncated
// digits); 0 < low_digits ≤ high_digits, and the exponent within the table.
// With t the power's truncated significand the value lies in
// [low_digits × t, high_digits × (t + 1)] times its scale, both digits
// normalised: the lower end rounds one product, the upper end the other
// with its digits added once more.
// Inlined into the reader: called instead, parse_number takes 281.8
// instructions a call on random shortest texts rather than 270.1 (+4 %,
// make bench-instructions).
[[gnu::always_inline]] inline FastRounding eisel_lemire(std::uint64_t low_digits, std::uint64_t high_digits,
                                                        int exponent) noexcept
{
    const PowerOfFive& power = power_of_five(exponent);
    ScaledProduct low = one_word_product(low_digits, power, exponent);
    ScaledProduct high = low;
    if (low_digits == high_digits) {
        // The interval [top, top + normalised] is below 2^65 units wide once
        // normalised, less than three units of its high word: only a lower
        // end that near a midpoint needs a closer look.
        RoundedBinary32 rounded = round_near_midpoint(low.top, false, low.binary_exponent, 4);
        if (!rounded.near_midpoint) return {rounded.bits, true};
    } else {
        high = one_word_product(high_digits, power, exponent);
        std::uint32_t lower = round_to_binary32(low.top, false, low.binary_exponent);
        if (lower == round_to_binary32(high.top + high.normalised, true, high.binary_exponent)) return {lower, true};
    }

    FullProduct low_full = two_word_product(low, power);
    FullProduct high_full = two_word_product(high, power);
    std::uint32_t lower = round_to_binary32(low_full.top, low_full.lowest != 0, low.binary_exponent);
    std::uint64_t lowest = high_full.lowest + high.normalised;
    uint128 upper_top = high_full.top + (lowest < high.normalised ? 1 : 0);
    return {lower, lower == round_to_binary32(upper_top, true, high.binary_exponent)};
}

} // namespace tempconv::detail
