#pragma once
// 10^0 to 10^19, every power of ten that a 64-bit integer holds.

#include <array>
#include <cstdint>

namespace tempconv::detail {

inline constexpr int largest_small_power_of_ten = 19;

// Decimal digits that always fit in a 64-bit significand: 10^19 < 2^64.
inline constexpr int significand_digits = largest_small_power_of_ten;

inline constexpr auto small_powers_of_ten = [] {
    std::array<std::uint64_t, largest_small_power_of_ten + 1> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 10; // wraps only after the last entry
    }
    return powers;
}();

// The powers that fit in 32 bits, 10^0 to 10^9.
constexpr std::uint32_t small_power_of_ten_32(int exponent) noexcept
{
    return static_cast<std::uint32_t>(small_powers_of_ten[static_cast<std::size_t>(exponent)]);
}

static_assert(small_powers_of_ten[19] == 10'000'000'000'000'000'000ull);

} // namespace tempconv::detail
