#pragma once
// The fast exact method, Eisel-Lemire: the decimal significand times a 128-bit
// power of five gives the leading bits of the value; the truncation of the
// power (and of the digits, for long texts) only leaves an interval around
// it. Rounding is monotonic, so when both ends of the interval round to the
// same binary32 that is the answer; otherwise the big-integer method decides.

#include "binary32_rounding.hpp"
#include "powers_of_five.hpp"
#include "wide_product.hpp"

#include <bit>
#include <cstdint>

namespace tempconv::detail {

struct FastRounding {
    std::uint32_t bits; // the result when decided, else the rounded lower bound
    bool decided;
};

// The decimal significand, shifted to fill 64 bits, and the scale of its
// products with the power's significand t = high × 2^64 + low: one unit of
// such a product is worth 2^binary_exponent.
struct ScaledDigits {
    std::uint64_t normalised;
    int binary_exponent;
};

inline ScaledDigits scaled_digits(std::uint64_t digits, const PowerOfFive& power, int exponent) noexcept
{
    // digits is at least 1: its lowest bit set changes no leading zero and
    // spares the count its case of none set.
    int leading_zeros = std::countl_zero(digits | 1);
    // 10^e = 5^e × 2^e, and t is worth 2^64 units of power.binary_exponent
    // once its low word is left below the product's top 128 bits.
    return {digits << leading_zeros, power.binary_exponent + exponent - leading_zeros + 64};
}

// The closer look, for the rare values whose one-word product lies near a
// midpoint: both ends of the interval from the whole 192-bit products. In
// its own file, out of line, since the usual value never takes it; the
// arguments are those of eisel_lemire.
FastRounding eisel_lemire_closely(std::uint64_t digits, bool truncated, int exponent) noexcept;

// Rounds a value known to lie in [digits, digits + 1) × 10^exponent when
// truncated, and equal to digits × 10^exponent otherwise; 0 < digits, a
// truncated significand has 19 digits, and the exponent lies within the table.
// The value lies in [digits × t, (digits + truncated) × (t + 1)] times its
// scale. One word decides nearly always: the top 64 bits of the normalised
// digits × high are a lower bound, and the upper end lies less than four of
// their units and a sliver above it for exact digits (the low word and the
// + 1 of t each add less than one unit before the normalising shift), and up
// to 2^(leading zeros + 1) units more for truncated ones, whose next
// significand adds up to t more. Undecided, it leaves the closer look to the
// caller, so that the usual path makes no call.
inline FastRounding eisel_lemire(std::uint64_t digits, bool truncated, int exponent) noexcept
{
    const PowerOfFive& power = power_of_five(exponent);
    ScaledDigits scaled = scaled_digits(digits, power, exponent);
    std::uint64_t top = multiply_high(scaled.normalised, power.high);
    // The product of two normalised words is at least 2^126: one shift at most
    // puts its leading bit on top, the bit shifted in from below being left
    // to the margin (it lowers the bound by less than a unit).
    auto vacant = static_cast<int>(~top >> 63);
    // 19 digits have at most four leading zeros: 2^5 more units.
    constexpr std::uint64_t exact_margin = 4, truncated_margin = exact_margin + 32;
    RoundedBinary32 rounded = round_near_midpoint(top << vacant, scaled.binary_exponent + 64 - vacant,
                                                  truncated ? truncated_margin : exact_margin);
    return {rounded.bits, !rounded.near_midpoint};
}

} // namespace tempconv::detail
