#include "eisel_lemire.hpp"

namespace tempconv::detail {

namespace {

// The whole 192-bit product of the normalised digits and t: its top 128 bits
// and, apart, the 64 bits below them.
struct FullProduct {
    WideProduct top;
    std::uint64_t lowest;
};

FullProduct full_product(std::uint64_t normalised, const PowerOfFive& power) noexcept
{
    WideProduct low_product = multiply_wide(normalised, power.low);
    return {plus(multiply_wide(normalised, power.high), low_product.high), low_product.low};
}

} // namespace

// Both ends of [digits × t, (digits + truncated) × (t + 1)] within a unit of
// their top 128 bits: the lower end inexact when any bit below them is set,
// the upper end adding its digits once more for the + 1 of t, and inexact.
FastRounding eisel_lemire_closely(std::uint64_t digits, bool truncated, int exponent) noexcept
{
    const PowerOfFive& power = power_of_five(exponent);
    ScaledDigits low = scaled_digits(digits, power, exponent);
    FullProduct low_product = full_product(low.normalised, power);
    std::uint32_t lower = round_to_binary32(low_product.top, low_product.lowest != 0, low.binary_exponent);

    ScaledDigits high = scaled_digits(digits + (truncated ? 1 : 0), power, exponent);
    FullProduct high_product = full_product(high.normalised, power);
    std::uint64_t lowest = high_product.lowest + high.normalised;
    WideProduct upper_top = plus(high_product.top, lowest < high.normalised ? 1 : 0);
    return {lower, lower == round_to_binary32(upper_top, true, high.binary_exponent)};
}

} // namespace tempconv::detail
