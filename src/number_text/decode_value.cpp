#include "decoded_value.hpp"

namespace tempconv {

namespace {

constexpr std::uint32_t fraction_mask = (1u << 23) - 1;

constexpr std::uint32_t exponent_field(std::uint32_t bits) noexcept { return (bits >> 23) & 0xFF; }

} // namespace

ValueClass classify(std::uint32_t bits) noexcept
{
    std::uint32_t exponent = exponent_field(bits), fraction = bits & fraction_mask;
    if (exponent == 255) return fraction != 0 ? ValueClass::NaN : ValueClass::Infinity;
    if (exponent == 0) return fraction != 0 ? ValueClass::Subnormal : ValueClass::Zero;
    return ValueClass::Normal;
}

// Everything is doubled so that the half-ulp gaps are whole numbers. Below a
// power of two the next smaller binary32 lies only half as far away, so there
// the lower gap is a quarter ulp, which takes one more doubling to stay whole.
// An even fraction field wins the ties of reading, so its interval ends
// belong to it.
DecodedValue decode_value(std::uint32_t bits) noexcept
{
    std::uint32_t exponent = exponent_field(bits), fraction = bits & fraction_mask;
    if (exponent == 0) return {2ull * fraction, 1, 1, -150, true};
    if (fraction == 0) return {1ull << 25, 1, 2, static_cast<std::int16_t>(exponent - 152), true};
    return {2ull * ((1ull << 23) + fraction), 1, 1, static_cast<std::int16_t>(exponent - 151),
            fraction % 2 == 0};
}

} // namespace tempconv
