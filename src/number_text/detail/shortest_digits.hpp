#pragma once
// Choosing the digits of a magnitude: the fewest significant digits inside its
// rounding interval; of those, the nearest to the value; a tie rounds up.
// The fast method, on 64-bit integers, for value as decode_value gives it;
// exact_shortest_digits.hpp holds the exact reference it is checked against.

#include "binary32_format.hpp"
#include "decoded_value.hpp"
#include "digit_string.hpp"
#include "digit_writing.hpp"
#include "powers_of_ten.hpp"
#include "wide_product.hpp"

#include <array>
#include <cstdint>

namespace tempconv::detail {

namespace shortest_digits_steps {

// The k with 10^k ≤ the width of the interval < 10^(k+1): the width is
// 2 × 2^e, or 3 × 2^e below a power of two.
constexpr int interval_exponent(const DecodedValue& value) noexcept
{
    int e = value.binary_exponent;
    bool regular = value.lower_gap == value.upper_gap;
    return regular ? powers_of_ten::floor_log10_of_power_of_two(e + 1)
                   : powers_of_ten::floor_log10_of_three_times_power_of_two(e);
}

// The value and the ends of its interval are scaled by 10^−(k+1) to fixed
// point numbers with this many bits after the point, in units of 10^(k+1).
inline constexpr int fraction_bits = 39;
inline constexpr std::uint64_t one = std::uint64_t{1} << fraction_bits;

// The power of ten 10^−(k+1) that scales an interval of exponent e, decimal
// exponent k: with t its significand, c × 2^e scaled is the high word of
// (c × 2^shift) × t.
struct UnitScale {
    std::uint64_t significand;
    std::int8_t shift;
    std::int8_t k;
};

constexpr UnitScale unit_scale(int e, int k) noexcept
{
    const powers_of_ten::Entry& power = powers_of_ten::entry(-(k + 1));
    return {power.significand, static_cast<std::int8_t>(e + power.binary_exponent + 64 + fraction_bits),
            static_cast<std::int8_t>(k)};
}

// The scales of every interval with equal gaps, by exponent, from the
// subnormals' 2^−150 to the largest normals' 2^103: one load instead of
// the logarithm and the table's index.
inline constexpr int smallest_regular_exponent = binary32::smallest_unit_exponent - 1;
inline constexpr int largest_regular_exponent = binary32::largest_exponent - binary32::fraction_bits - 1;

inline constexpr auto regular_scales = [] {
    std::array<UnitScale, largest_regular_exponent - smallest_regular_exponent + 1> scales{};
    for (int e = smallest_regular_exponent; e <= largest_regular_exponent; ++e)
        scales[static_cast<std::size_t>(e - smallest_regular_exponent)] =
            unit_scale(e, powers_of_ten::floor_log10_of_power_of_two(e + 1));
    return scales;
}();

// The narrower intervals below powers of two are rare: their scale is
// computed rather than looked up, behind a branch that is hardly ever taken.
constexpr UnitScale scale_of(const DecodedValue& value) noexcept
{
    int e = value.binary_exponent;
    if (value.lower_gap == value.upper_gap) [[likely]]
        return regular_scales[static_cast<std::size_t>(e - smallest_regular_exponent)];
    return unit_scale(e, interval_exponent(value));
}

// A multiple c of 2^e in units of 10^(k+1), as a fixed point number. The
// significand t lies above the power of ten by less than one part in 2^63,
// so while c × 2^shift stays below 2^64 the high word lies above the exact
// value by less than one unit of its last place: it is exact when the exact
// value is a whole number of those units, as is every end of an interval
// that meets a candidate and every value halfway between two; otherwise it
// is that value rounded down, or the next unit when the value lies within a
// unit below it. The choice below is therefore exact unless a value or an
// end came within a unit, 2^−39 of 10^(k+1), of a candidate or a midpoint
// without meeting it, and no binary32 comes that near (verify_format checks
// every pattern against the exact method).
constexpr std::uint64_t scaled(std::uint64_t multiple, const UnitScale& scale) noexcept
{
    return multiply_high(multiple << scale.shift, scale.significand);
}

// The table of powers of ten holds 10^−(k+1) for every exponent field; every
// end of an interval, shifted, fits in 64 bits; and its whole part, in units
// of 10^(k+1), has at most eight digits.
constexpr bool scales_fit_every_exponent_field()
{
    for (std::uint32_t field = 0; field < binary32::largest_exponent_field; ++field)
        for (std::uint32_t fraction : {0u, 1u, binary32::fraction_mask}) {
            if ((field | fraction) == 0) continue;
            DecodedValue value = decode_value(field << binary32::fraction_bits | fraction);
            int n = -(interval_exponent(value) + 1);
            if (n < powers_of_ten::smallest_exponent || n > powers_of_ten::largest_exponent) return false;
            UnitScale scale = scale_of(value);
            std::uint64_t upper_end = value.scaled_significand + value.upper_gap;
            if (scale.shift < 0 || (upper_end << scale.shift) >> scale.shift != upper_end) return false;
            if ((scaled(upper_end, scale) >> fraction_bits) >= 100'000'000) return false;
        }
    return true;
}

static_assert(scales_fit_every_exponent_field());

// The choice, for an interval with equal gaps or for the narrower one below
// a power of two (see shortest_digits).
template <bool narrower_below>
DigitString digits_in_interval(const DecodedValue& value, const UnitScale& scale) noexcept
{
    std::uint64_t m = value.scaled_significand;
    std::uint64_t lower = scaled(m - value.lower_gap, scale);
    std::uint64_t middle = scaled(m, scale);
    std::uint64_t upper = scaled(m + value.upper_gap, scale);
    std::uint64_t inclusive = value.inclusive ? 1 : 0;

    // The interval holds a whole number when the last one that its upper
    // end reaches, the candidate, lies above the last one that its lower end
    // passes: one comparison of both ends. If it does not, the candidate is
    // the whole number below v, the leading part of the nearer answer.
    std::uint64_t candidate = (upper - (1 - inclusive)) >> fraction_bits;
    bool shorter_inside = candidate > (lower - inclusive) >> fraction_bits;

    // v's tenths of the unit rounded half up, and in the narrower interval
    // raised by one where that lies below the lower end (which is included).
    std::uint64_t below = middle & ~(one - 1);
    std::uint64_t nearest = (10 * (middle - below) + one / 2) >> fraction_bits;
    if constexpr (narrower_below) {
        auto lower_rest = static_cast<std::int64_t>(lower - below);
        nearest += static_cast<std::int64_t>(nearest << fraction_bits) < 10 * lower_rest ? 1 : 0;
    }

    // Selected by a mask, as the compiler might branch on a choice of values.
    std::uint64_t last = nearest & (static_cast<std::uint64_t>(shorter_inside) - 1);
    return digit_string_of(static_cast<std::uint32_t>(candidate), static_cast<std::uint32_t>(last), scale.k);
}

} // namespace shortest_digits_steps

// In the manner of Schubfach (Giulietti): the value v and the ends of its
// interval, scaled by one power of ten, lie in units of 10^(k+1) less than
// one unit apart, 0.1 to 1. So the interval holds at most one whole number,
// the shorter candidate, which wins when it is inside. Otherwise the answer
// is the multiple of 10^k nearest to v, ties up: in those units the
// interval is at least 1 wide, and that multiple lies inside unless the
// interval is the narrower one below a power of two, where the next one up
// then does. Both answers are computed and one is selected without a
// branch, as the choice follows the low bits of the value; the narrower
// intervals are rare, and the branch to them predictable.
inline DigitString shortest_digits(const DecodedValue& value) noexcept
{
    using namespace shortest_digits_steps;
    UnitScale scale = scale_of(value);
    if (value.lower_gap != value.upper_gap) [[unlikely]]
        return digits_in_interval<true>(value, scale);
    return digits_in_interval<false>(value, scale);
}

} // namespace tempconv::detail
