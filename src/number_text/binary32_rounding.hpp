#pragma once
// Rounding a wide binary significand to binary32 once: nearest, ties to even,
// subnormal results and overflow to infinity included.

#include <bit>
#include <cstdint>

namespace tempconv {

__extension__ typedef unsigned __int128 uint128;

inline constexpr std::uint32_t largest_finite_bits = 0x7F7F'FFFFu;
inline constexpr std::uint32_t infinity_bits = 0x7F80'0000u;

// The bits of the binary32 nearest to (significand + f) × 2^binary_exponent,
// ties to even, where f is 0 when inexact is false and lies strictly between
// 0 and 1 when it is true. The significand is at least 2^64, so the rounding
// position lies far above its unit and f only ever acts as a sticky bit.
constexpr std::uint32_t round_to_binary32(uint128 significand, bool inexact, int binary_exponent) noexcept
{
    int top = 127 - (significand >> 64 != 0 ? std::countl_zero(static_cast<std::uint64_t>(significand >> 64))
                                            : 64 + std::countl_zero(static_cast<std::uint64_t>(significand)));
    int leading_exponent = top + binary_exponent;
    if (leading_exponent > 127) return infinity_bits;
    bool normal = leading_exponent >= -126;
    // The bit worth one unit in the last place: 24 bits are kept for a normal
    // value, and a subnormal keeps those worth 2^−149 and more.
    int unit = normal ? top - 23 : -149 - binary_exponent;
    if (unit > top + 1) return 0; // below 2^−150: nearer to zero than to anything
    std::uint32_t bits = unit > 127 ? 0 : static_cast<std::uint32_t>(significand >> unit);
    if (normal) bits += static_cast<std::uint32_t>(leading_exponent + 126) << 23; // the leading bit adds one
    bool half = (significand >> (unit - 1)) & 1;
    bool beyond_half = inexact || (significand & ((uint128{1} << (unit - 1)) - 1)) != 0;
    // A carry out of the fraction moves into the exponent, which is exactly
    // the next binary32 (up to infinity).
    if (half && (beyond_half || (bits & 1) != 0)) ++bits;
    return bits;
}

// The exact midpoint between the finite non-negative binary32 with these bits
// and the next one up: (2 × significand + 1) × 2^(binary_exponent − 1).
struct Midpoint {
    std::uint32_t odd_significand;
    int binary_exponent;
};

constexpr Midpoint midpoint_above(std::uint32_t bits) noexcept
{
    std::uint32_t exponent_field = bits >> 23;
    std::uint32_t significand = bits & 0x7F'FFFFu;
    if (exponent_field != 0) significand |= 0x80'0000u;
    int unit_exponent = exponent_field == 0 ? -149 : static_cast<int>(exponent_field) - 150;
    return {2 * significand + 1, unit_exponent - 1};
}

} // namespace tempconv
