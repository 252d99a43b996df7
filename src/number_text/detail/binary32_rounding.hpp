#pragma once
// Rounding a wide binary significand to binary32 once: nearest, ties to even,
// subnormal results and overflow to infinity included.

#include "binary32_format.hpp"
#include "wide_product.hpp"

#include <bit>
#include <cstdint>

namespace tempconv::detail {

// Where a significand high with its top bit set, worth 2^binary_exponent a
// unit, rounds: beyond the largest exponent to infinity; otherwise at the bit
// unit of high, the bits above it, added to exponent_bits, being the
// result's. A normal result keeps the top 24 bits of high, rounded at a fixed
// bit; a subnormal one keeps fewer, those worth 2^−149 and more, and a unit
// beyond 64 leaves a value below 2^−150, nearer to zero than to anything.
struct RoundingPlace {
    bool overflow;
    int unit;
    std::uint32_t exponent_bits;
};

constexpr RoundingPlace rounding_place(int binary_exponent) noexcept
{
    int leading_exponent = 63 + binary_exponent;
    if (leading_exponent > binary32::largest_exponent) return {true, 0, 0};
    if (leading_exponent >= binary32::smallest_normal_exponent) {
        // The leading bit, kept in the result, adds the last one.
        auto exponent_bits = static_cast<std::uint32_t>(leading_exponent - binary32::smallest_normal_exponent)
                             << binary32::fraction_bits;
        return {false, binary32::unit_position_in_64_bits, exponent_bits};
    }
    return {false, binary32::smallest_unit_exponent - binary_exponent, 0};
}

// The binary32 nearest to (high + f) × 2^binary_exponent, ties to even, where
// f is 0 when inexact is false and lies strictly between 0 and 1 when it is
// true. Which side of the half the rest lies on is random, so it is computed
// without a branch. A carry out of the fraction moves into the exponent,
// which is exactly the next binary32 (up to infinity).
constexpr std::uint32_t round_to_binary32(std::uint64_t high, bool inexact, int binary_exponent) noexcept
{
    RoundingPlace place = rounding_place(binary_exponent);
    if (place.overflow) return binary32::positive_infinity_bits;
    if (place.unit > 64) return binary32::positive_zero_bits;
    auto bits = static_cast<std::uint32_t>(place.unit == 64 ? 0 : high >> place.unit);
    std::uint64_t half = std::uint64_t{1} << (place.unit - 1);
    std::uint64_t below = high & ((half << 1) - 1); // all of high when the unit is 64
    std::uint32_t up = static_cast<std::uint32_t>(below > half) |
                       (static_cast<std::uint32_t>(below == half) & (static_cast<std::uint32_t>(inexact) | bits));
    return place.exponent_bits + bits + (up & 1);
}

// The same for a 128-bit significand of at least 2^126.
constexpr std::uint32_t round_to_binary32(WideProduct significand, bool inexact, int binary_exponent) noexcept
{
    // No branch: the top bit is random. The low word's top bit moves up
    // into the high word when that has to be shifted.
    std::uint64_t high = significand.high, low = significand.low;
    auto vacant = static_cast<unsigned>(1 - (high >> 63));
    high = (high << vacant) | (low >> 63 & vacant);
    bool low_inexact = inexact || (low << vacant) != 0;
    return round_to_binary32(high, low_inexact, binary_exponent + 64 - static_cast<int>(vacant));
}

// A rounded result, and whether the value lay so near the midpoint above it
// (at most margin units of high below it, or at it) that a value slightly
// larger could round differently.
struct RoundedBinary32 {
    std::uint32_t bits;
    bool near_midpoint;
};

// The binary32 nearest to high × 2^binary_exponent, high having its top bit
// set, for a lower bound high of a value that may lie up to margin units
// higher. A tie always lies near the midpoint, so the half rounds up here
// without a rule for ties.
constexpr RoundedBinary32 round_near_midpoint(std::uint64_t high, int binary_exponent, std::uint64_t margin) noexcept
{
    RoundingPlace place = rounding_place(binary_exponent);
    if (place.overflow) return {binary32::positive_infinity_bits, false};
    if (place.unit > 64) return {binary32::positive_zero_bits, place.unit == 65 && high > ~margin};
    std::uint64_t half = std::uint64_t{1} << (place.unit - 1);
    std::uint64_t below = high & ((half << 1) - 1); // all of high when the unit is 64
    auto bits = static_cast<std::uint32_t>(((high >> (place.unit - 1)) + 1) >> 1);
    return {place.exponent_bits + bits, half - below <= margin};
}

// The exact midpoint between the finite non-negative binary32 with these bits
// and the next one up: (2 × significand + 1) × 2^(binary_exponent − 1).
struct Midpoint {
    std::uint32_t odd_significand;
    int binary_exponent;
};

constexpr Midpoint midpoint_above(std::uint32_t bits) noexcept
{
    std::uint32_t exponent_field = binary32::exponent_field(bits);
    std::uint32_t significand = binary32::fraction_field(bits);
    if (exponent_field != 0) significand |= binary32::implied_bit;
    return {2 * significand + 1, binary32::unit_exponent(exponent_field) - 1};
}

} // namespace tempconv::detail
