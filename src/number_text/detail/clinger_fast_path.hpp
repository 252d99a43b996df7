#pragma once
// Clinger's fast path: when the significand and the power of ten are both
// exact binary32 values, one correctly rounded binary32 multiplication or
// division is already the correctly rounded value of the decimal.

#include <cfloat>
#include <cstdint>
#include <optional>

namespace tempconv::detail {

// Every operation must round to binary32 itself, not to a wider register.
static_assert(FLT_EVAL_METHOD == 0, "binary32 arithmetic must not carry excess precision");

inline constexpr std::uint64_t largest_exact_significand = 16'777'215; // 2^24 − 1
inline constexpr int largest_exact_power_of_ten = 10;                  // 5^10 < 2^24

inline constexpr float exact_powers_of_ten[largest_exact_power_of_ten + 1] = {
    1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

inline std::optional<float> clinger_fast_path(std::uint64_t significand, std::int64_t scaled_exponent) noexcept
{
    if (significand > largest_exact_significand || scaled_exponent < -largest_exact_power_of_ten ||
        scaled_exponent > largest_exact_power_of_ten)
        return std::nullopt;
    auto value = static_cast<float>(significand);
    if (scaled_exponent >= 0) return value * exact_powers_of_ten[scaled_exponent];
    return value / exact_powers_of_ten[-scaled_exponent];
}

} // namespace tempconv::detail
