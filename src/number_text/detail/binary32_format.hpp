#pragma once
// The binary32 format, written once: its fields, the bit patterns of its
// fixed values, the range of its exponents, and the decimal places beyond
// which no text needs arithmetic. Everything else derives from these.

#include <cstdint>

namespace tempconv::detail::binary32 {

// Fields: a sign bit, an 8-bit exponent field and a 23-bit fraction field;
// a normal value has 24 significant bits, the leading one implied.
inline constexpr int fraction_bits = 23;
inline constexpr int exponent_field_bits = 8;
inline constexpr int significand_bits = fraction_bits + 1;

inline constexpr std::uint32_t fraction_mask = (1u << fraction_bits) - 1;
inline constexpr std::uint32_t implied_bit = 1u << fraction_bits;
inline constexpr std::uint32_t largest_significand = (1u << significand_bits) - 1;
inline constexpr std::uint32_t largest_exponent_field = (1u << exponent_field_bits) - 1; // infinity and NaN
inline constexpr std::uint32_t sign_bit = 1u << (fraction_bits + exponent_field_bits);

constexpr std::uint32_t exponent_field(std::uint32_t bits) noexcept
{
    return (bits >> fraction_bits) & largest_exponent_field;
}
constexpr std::uint32_t fraction_field(std::uint32_t bits) noexcept { return bits & fraction_mask; }

// Exponents, as powers of two of the leading bit: normal values span
// 2^−126 to 2^127; subnormal values step by 2^−149, the unit of the last
// place of the smallest exponent field.
inline constexpr int exponent_bias = 127;
inline constexpr int largest_exponent = exponent_bias;
inline constexpr int smallest_normal_exponent = 1 - exponent_bias;
inline constexpr int smallest_unit_exponent = smallest_normal_exponent - fraction_bits;

// The binary exponent of the last place of a finite value's significand
// (the value is significand × 2^unit_exponent); subnormals share the
// first normal exponent field's unit.
constexpr int unit_exponent(std::uint32_t exponent_field) noexcept
{
    return exponent_field == 0 ? smallest_unit_exponent
                               : static_cast<int>(exponent_field) - exponent_bias - fraction_bits;
}

// The fixed results of reading, as bit patterns.
inline constexpr std::uint32_t positive_zero_bits = 0;
inline constexpr std::uint32_t positive_infinity_bits = largest_exponent_field << fraction_bits;
inline constexpr std::uint32_t quiet_nan_bits = positive_infinity_bits | implied_bit >> 1; // payload zero

// Rounding a 64-bit significand whose top bit is its leading bit: the bit
// worth one unit in the last place of a normal result.
inline constexpr int unit_position_in_64_bits = 64 - significand_bits;

// Decimal cut-offs: values from 10^40 up lie above 2^128, so above every
// finite binary32 and its rounding midpoint; values below 10^−48 lie under
// 2^−150, half the smallest subnormal. A decimal whose leading place lies
// beyond them is decided without arithmetic.
inline constexpr int largest_leading_place = 40;
inline constexpr int smallest_leading_place = -48;

} // namespace tempconv::detail::binary32
