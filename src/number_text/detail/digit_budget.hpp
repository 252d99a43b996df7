#pragma once
// The digit budget: how long a decimal the reader converts exactly, and the
// proof that every decimal within it fits the big integers of the exact
// method.

#include "big_integer.hpp"
#include "binary32_format.hpp"

#include <cstdint>

namespace tempconv::detail::digit_budget {

// A decimal D × 10^s of n significant digits costs n + s digits when s ≥ 0
// (D and the zeros of 10^s), and n − s + 17 when s < 0: D beside the −s
// digits of 5^−s, which the midpoint's side then carries, and a fixed
// allowance of 17. Longer decimals are refused.
inline constexpr std::int64_t midpoint_room = 17;
inline constexpr std::int64_t largest_budget = 375;

constexpr std::int64_t of(std::int64_t significant_digits, std::int64_t scaled_exponent) noexcept
{
    return scaled_exponent >= 0 ? significant_digits + scaled_exponent
                                : significant_digits - scaled_exponent + midpoint_room;
}

namespace proof {

// The exact method weighs D × 10^s against a midpoint odd × 2^b, with odd
// below 2^(significand bits + 1) and b from the subnormal unit 2^−150 up
// to 2^103, as whole numbers: for s < 0, D × 2^max(0, s − b) against
// odd × 5^−s × 2^max(0, b − s); for s ≥ 0, D × 5^s × 2^max(0, s − b)
// against odd × 2^max(0, b − s). The bounds below take each factor at its
// largest, with log2 10 < 3.322 and log2 5 < 2.322.
constexpr std::int64_t bits_of_power_of_ten(std::int64_t n) { return (n * 3322 + 999) / 1000; }
constexpr std::int64_t bits_of_power_of_five(std::int64_t n) { return (n * 2322 + 999) / 1000; }

inline constexpr std::int64_t odd_bits = binary32::significand_bits + 1;
inline constexpr std::int64_t smallest_midpoint_exponent = binary32::smallest_unit_exponent - 1;
inline constexpr std::int64_t largest_midpoint_exponent = binary32::largest_exponent - binary32::fraction_bits - 1;

constexpr std::int64_t larger(std::int64_t a, std::int64_t b) { return a > b ? a : b; }
constexpr std::int64_t smaller(std::int64_t a, std::int64_t b) { return a < b ? a : b; }

// The bits the larger side can need, over every decimal that passes the
// cut-offs and the budget: its leading place L = n + s lies in [−48, 40].
constexpr std::int64_t largest_bits_needed()
{
    std::int64_t needed = 0;
    for (std::int64_t s = -largest_budget; s <= binary32::largest_leading_place; ++s) {
        // The most digits a decimal with this scaled exponent can have.
        std::int64_t n = binary32::largest_leading_place - s;
        if (s < 0) n = smaller(n, largest_budget - midpoint_room + s);
        if (n < 1 || n + s < binary32::smallest_leading_place) continue;
        std::int64_t value_twos = larger(0, s - smallest_midpoint_exponent);
        std::int64_t halfway_twos = larger(0, largest_midpoint_exponent - s);
        std::int64_t value_bits = bits_of_power_of_ten(n) + value_twos;
        std::int64_t halfway_bits = odd_bits + halfway_twos;
        if (s < 0)
            halfway_bits += bits_of_power_of_five(-s);
        else
            value_bits += bits_of_power_of_five(s);
        needed = larger(needed, larger(value_bits, halfway_bits));
    }
    return needed;
}

static_assert(largest_bits_needed() <= 32 * static_cast<std::int64_t>(BigInteger::capacity_words),
              "every decimal within the budget fits the big integer");

} // namespace proof

} // namespace tempconv::detail::digit_budget
