#pragma once
// The classes of a binary32 bit pattern, and the exact form of a finite
// nonzero magnitude together with its rounding interval.

#include "binary32_format.hpp"

#include <cstdint>

namespace tempconv::detail {

enum class ValueClass { NaN, Infinity, Zero, Subnormal, Normal };

// A magnitude v = m × 2^e and the interval of reals that round to it, all as
// integers scaled by the same power of two.
struct DecodedValue {
    std::uint64_t scaled_significand; // m
    std::uint64_t lower_gap;          // a: the interval starts at (m − a) × 2^e
    std::uint64_t upper_gap;          // b: the interval ends at (m + b) × 2^e
    std::int16_t binary_exponent;     // e
    bool inclusive;                   // both ends belong to the interval, or neither
};

constexpr ValueClass classify(std::uint32_t bits) noexcept
{
    std::uint32_t exponent = binary32::exponent_field(bits), fraction = binary32::fraction_field(bits);
    if (exponent == binary32::largest_exponent_field) return fraction != 0 ? ValueClass::NaN : ValueClass::Infinity;
    if (exponent == 0) return fraction != 0 ? ValueClass::Subnormal : ValueClass::Zero;
    return ValueClass::Normal;
}

// Whether the pattern is finite and nonzero, which one comparison tells: its
// magnitude less one then lies below the largest finite magnitude.
constexpr bool has_digits(std::uint32_t bits) noexcept
{
    constexpr std::uint32_t largest_finite = binary32::positive_infinity_bits - 1;
    return (bits & ~binary32::sign_bit) - 1 < largest_finite;
}

// Decodes the magnitude of a subnormal or normal bit pattern; the sign bit is
// ignored.
//
// Everything is doubled so that the half-ulp gaps are whole numbers. Below a
// power of two the next smaller binary32 lies only half as far away, so there
// the lower gap is a quarter ulp, which takes one more doubling to stay whole.
// An even fraction field wins the ties of reading, so its interval ends
// belong to it.
constexpr DecodedValue decode_value(std::uint32_t bits) noexcept
{
    std::uint32_t exponent = binary32::exponent_field(bits), fraction = binary32::fraction_field(bits);
    auto halved_unit = static_cast<std::int16_t>(binary32::unit_exponent(exponent) - 1);
    if (exponent == 0) return {2ull * fraction, 1, 1, halved_unit, true};
    if (fraction == 0) return {4ull * binary32::implied_bit, 1, 2, static_cast<std::int16_t>(halved_unit - 1), true};
    return {2ull * (binary32::implied_bit + fraction), 1, 1, halved_unit, fraction % 2 == 0};
}

} // namespace tempconv::detail
