#pragma once
// Clinger's fast path: when the significand and the power of ten are both
// exact binary32 values, one correctly rounded binary32 multiplication or
// division is already the correctly rounded value of the decimal.

#include "binary32_format.hpp"
#include "small_powers_of_ten.hpp"

#include <array>
#include <cfloat>
#include <cstdint>
#include <optional>

namespace tempconv::detail {

// Every operation must round to binary32 itself, not to a wider register.
static_assert(FLT_EVAL_METHOD == 0, "binary32 arithmetic must not carry excess precision");

inline constexpr std::uint64_t largest_exact_significand = binary32::largest_significand;

// 10^n = 5^n × 2^n is exact while 5^n fits the significand: up to 5^10.
inline constexpr int largest_exact_power_of_ten = 10;
static_assert(small_powers_of_ten[largest_exact_power_of_ten] >> largest_exact_power_of_ten <=
                  largest_exact_significand &&
              small_powers_of_ten[largest_exact_power_of_ten + 1] >> (largest_exact_power_of_ten + 1) >
                  largest_exact_significand);

inline constexpr auto exact_powers_of_ten = [] {
    std::array<float, largest_exact_power_of_ten + 1> powers{};
    for (int n = 0; n <= largest_exact_power_of_ten; ++n)
        powers[static_cast<std::size_t>(n)] = static_cast<float>(small_powers_of_ten[static_cast<std::size_t>(n)]);
    return powers;
}();

// The significand as a binary32: below 2^24, so a signed conversion, which is
// one instruction, is exact.
constexpr float exact_significand(std::uint64_t significand) noexcept
{
    return static_cast<float>(static_cast<std::int32_t>(significand));
}

// significand × 10^scaled_exponent, or nothing beyond the limits.
constexpr std::optional<float> clinger_fast_path(std::uint64_t significand, std::int64_t scaled_exponent) noexcept
{
    if (significand > largest_exact_significand || scaled_exponent < -largest_exact_power_of_ten ||
        scaled_exponent > largest_exact_power_of_ten)
        return std::nullopt;
    float exact = exact_significand(significand);
    if (scaled_exponent < 0) return exact / exact_powers_of_ten[static_cast<std::size_t>(-scaled_exponent)];
    return exact * exact_powers_of_ten[static_cast<std::size_t>(scaled_exponent)];
}

} // namespace tempconv::detail
