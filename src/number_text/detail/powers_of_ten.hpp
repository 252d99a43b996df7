#pragma once
// Decimal logarithms of powers of two, and powers of ten as 64-bit
// significands rounded up, for the digit choice:
// 10^n ≈ significand × 2^binary_exponent with 2^63 ≤ significand ≤ 2^64 − 1.
// Computed at compile time from exact big integers.

#include "big_integer.hpp"

#include <array>
#include <cstdint>

namespace tempconv::detail::powers_of_ten {

struct Entry {
    std::uint64_t significand; // floor(10^n / 2^binary_exponent) + 1
    std::int16_t binary_exponent;
};

// floor(n × log10 2) (1262611 / 2^22 lies just below log10 2) and
// floor(n × log10 2 + log10 3) (2001219 / 2^22 lies just below log10 3), for
// the n that the digit choice of a binary32 meets; checked below in exact
// integers.
constexpr int floor_log10_of_power_of_two(int n) noexcept { return (n * 1262611) >> 22; }
constexpr int floor_log10_of_three_times_power_of_two(int n) noexcept { return (n * 1262611 + 2001219) >> 22; }

namespace table_construction {

// Whether 10^k ≤ factor × 2^n < 10^(k+1), in exact integers.
constexpr bool bracketed(int k, std::uint32_t factor, int n)
{
    auto scaled = [](int decimal_exponent, std::uint32_t multiple, int binary_exponent) {
        // Every side is scaled by 10^46 × 2^152 to stay whole.
        BigInteger value(multiple);
        value.multiply_power_of_ten(static_cast<unsigned>(46 + decimal_exponent));
        int shift = 152 + binary_exponent;
        value.shift_left(static_cast<std::size_t>(shift));
        return value;
    };
    BigInteger power = scaled(k, 1, 0), next_power = scaled(k + 1, 1, 0), value = scaled(0, factor, n);
    return compare(power, value) <= 0 && compare(value, next_power) < 0;
}

constexpr bool logarithms_hold()
{
    for (int n = -152; n <= 130; ++n)
        if (!bracketed(floor_log10_of_power_of_two(n), 1, n) ||
            !bracketed(floor_log10_of_three_times_power_of_two(n), 3, n))
            return false;
    return true;
}

static_assert(logarithms_hold());

} // namespace table_construction

// The exponents the digit choice of a binary32 asks for (checked over every
// exponent field in shortest_digits.hpp).
inline constexpr int smallest_exponent = -32;
inline constexpr int largest_exponent = 44;

namespace table_construction {

// floor(2^(63 + bits) / divisor) by binary long division, where divisor has
// that many bits: exactly the 64 leading bits of 1 / divisor.
constexpr std::uint64_t leading_bits_of_reciprocal(const BigInteger& divisor, std::size_t bits)
{
    BigInteger remainder(1);
    std::uint64_t quotient = 0;
    for (std::size_t position = 0; position < 63 + bits; ++position) {
        remainder.shift_left(1);
        quotient <<= 1;
        if (compare(remainder, divisor) >= 0) {
            remainder.subtract(divisor);
            quotient |= 1;
        }
    }
    return quotient;
}

constexpr Entry entry_for(int exponent)
{
    BigInteger power(1);
    power.multiply_power_of_ten(static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
    auto bits = static_cast<int>(power.bit_length());
    if (exponent < 0)
        return {leading_bits_of_reciprocal(power, static_cast<std::size_t>(bits)) + 1,
                static_cast<std::int16_t>(-63 - bits)};
    if (bits < 64) power.shift_left(static_cast<std::size_t>(64 - bits));
    std::uint64_t leading = power.bits_from(bits < 64 ? 0 : static_cast<std::size_t>(bits - 64));
    return {leading + 1, static_cast<std::int16_t>(bits - 64)};
}

constexpr auto make_table()
{
    std::array<Entry, largest_exponent - smallest_exponent + 1> table{};
    for (int exponent = smallest_exponent; exponent <= largest_exponent; ++exponent)
        table[static_cast<std::size_t>(exponent - smallest_exponent)] = entry_for(exponent);
    return table;
}

} // namespace table_construction

inline constexpr auto table = table_construction::make_table();

constexpr const Entry& entry(int exponent) noexcept
{
    return table[static_cast<std::size_t>(exponent - smallest_exponent)];
}

constexpr bool all_significands_normalised()
{
    for (const Entry& power : table)
        if (power.significand < (1ull << 63)) return false;
    return true;
}

static_assert(all_significands_normalised());
static_assert(entry(0).significand == (1ull << 63) + 1 && entry(0).binary_exponent == -63);
static_assert(entry(1).significand == (10ull << 60) + 1 && entry(1).binary_exponent == -60);

} // namespace tempconv::detail::powers_of_ten
