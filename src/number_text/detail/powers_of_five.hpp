#pragma once
// 128-bit approximations of the powers of five that the fast exact method
// multiplies by, computed at compile time.

#include "big_integer.hpp"
#include "binary32_format.hpp"
#include "small_powers_of_ten.hpp"

#include <array>
#include <cstdint>

namespace tempconv::detail {

// 5^exponent lies in [significand, significand + 1) × 2^binary_exponent, with
// significand = high × 2^64 + low in [2^127, 2^128): the powers that do not fit
// are truncated, never rounded up, so a product with them is a lower bound.
struct PowerOfFive {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    int binary_exponent = 0;
};

// The decimal exponents a product can need once the cut-offs have cleared the
// value: with at most 19 digits kept, 10^−67 to 10^40. Below the table even
// 19 digits stay under 10^−48; above it one digit already reaches 10^41.
inline constexpr int smallest_power_of_five = binary32::smallest_leading_place - significand_digits;
inline constexpr int largest_power_of_five = binary32::largest_leading_place;

namespace table_construction {

constexpr PowerOfFive top_128_bits(BigInteger power)
{
    int length = static_cast<int>(power.bit_length());
    if (length < 128) power.shift_left(static_cast<std::size_t>(128 - length));
    std::size_t lowest = length > 128 ? static_cast<std::size_t>(length - 128) : 0;
    return {power.bits_from(lowest + 64), power.bits_from(lowest), length - 128};
}

// floor(2^(127 + k) / 5^count) with 2^(k−1) < 5^count < 2^k, by long division
// one quotient bit at a time; the quotient then has exactly 128 bits.
constexpr PowerOfFive reciprocal_power(unsigned count)
{
    BigInteger divisor(1);
    divisor.multiply_power_of_five(count);
    int k = static_cast<int>(divisor.bit_length());
    BigInteger remainder(1);
    remainder.shift_left(static_cast<std::size_t>(k - 1));
    std::uint64_t high = 0, low = 0;
    for (int bit = 0; bit < 128; ++bit) {
        remainder.shift_left(1);
        bool set = compare(remainder, divisor) >= 0;
        if (set) remainder.subtract(divisor);
        high = (high << 1) | (low >> 63);
        low = (low << 1) | (set ? 1u : 0u);
    }
    return {high, low, -(127 + k)};
}

constexpr PowerOfFive power_of_five_entry(int exponent)
{
    if (exponent < 0) return reciprocal_power(static_cast<unsigned>(-exponent));
    BigInteger power(1);
    power.multiply_power_of_five(static_cast<unsigned>(exponent));
    return top_128_bits(power);
}

constexpr auto make_table()
{
    std::array<PowerOfFive, largest_power_of_five - smallest_power_of_five + 1> table{};
    for (int exponent = smallest_power_of_five; exponent <= largest_power_of_five; ++exponent)
        table[static_cast<std::size_t>(exponent - smallest_power_of_five)] = power_of_five_entry(exponent);
    return table;
}

inline constexpr auto table = make_table();

} // namespace table_construction

constexpr const PowerOfFive& power_of_five(int exponent) noexcept
{
    return table_construction::table[static_cast<std::size_t>(exponent - smallest_power_of_five)];
}

} // namespace tempconv::detail
