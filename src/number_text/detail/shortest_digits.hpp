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
#include "small_powers_of_ten.hpp"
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

// The power of ten that scales an interval of exponent e, decimal exponent
// k, and its shift (see ScaledUnit).
struct UnitScale {
    std::uint64_t significand;
    std::int8_t shift;
    std::int8_t k;
};

constexpr UnitScale unit_scale(int e, int k) noexcept
{
    const powers_of_ten::Entry& power = powers_of_ten::entry(1 - k);
    return {power.significand, static_cast<std::int8_t>(e + power.binary_exponent + 64), static_cast<std::int8_t>(k)};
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

constexpr UnitScale scale_of(const DecodedValue& value) noexcept
{
    int e = value.binary_exponent;
    if (value.lower_gap == value.upper_gap)
        return regular_scales[static_cast<std::size_t>(e - smallest_regular_exponent)];
    return unit_scale(e, interval_exponent(value));
}

// Whether multiple × 2^e × 10^n, that is multiple × 5^n × 2^(e+n), is a
// whole number, in exact integers. Asked only when a whole part meets a
// candidate, so kept out of the way of the common path.
inline bool is_whole_multiple(std::uint64_t multiple, int e, int n) noexcept
{
    if (n < 0) {
        if (-n > largest_small_power_of_ten) return false;
        std::uint64_t power_of_five = small_powers_of_ten[static_cast<std::size_t>(-n)] >> -n;
        if (multiple % power_of_five != 0) return false;
    }
    int twos = e + n;
    if (twos >= 0) return true;
    return twos > -64 && (multiple & ((std::uint64_t{1} << -twos) - 1)) == 0;
}

// The multiples of the unit 2^e × 10^(1−k), in units of 10^(k−1). The
// power's significand t, rounded up by less than one part in 2^63, stands
// for the unit as t × 2^(shift − 64), so the whole part of a multiple c is
// the high word of (c × 2^shift) × t. For c below 2^26 that product lies
// above the exact value by less than 2^−32; its whole part is therefore
// exact unless the exact value lay that close below a whole number without
// being one, and no binary32 comes that near (verify_format checks every
// pattern against the exact method).
struct ScaledUnit {
    int e;
    int n; // the power of ten, 1 − k
    std::uint64_t significand;
    int shift; // 1 to 6

    // Below 2^32: the unit is under 50 and c at most 2^25 + 2.
    std::uint32_t whole_part(std::uint64_t multiple) const noexcept
    {
        return static_cast<std::uint32_t>(multiply_high(multiple << shift, significand));
    }

    bool whole(std::uint64_t multiple) const noexcept { return is_whole_multiple(multiple, e, n); }
};

// The table of powers of ten holds 10^(1−k) for every exponent field, and the
// unit's shift keeps every multiple of it within 64 bits.
constexpr bool powers_cover_every_exponent_field()
{
    for (std::uint32_t field = 0; field < binary32::largest_exponent_field; ++field)
        for (std::uint32_t fraction : {0u, 1u}) {
            if ((field | fraction) == 0) continue;
            DecodedValue value = decode_value(field << binary32::fraction_bits | fraction);
            int n = 1 - interval_exponent(value);
            if (n < powers_of_ten::smallest_exponent || n > powers_of_ten::largest_exponent) return false;
            int shift = value.binary_exponent + powers_of_ten::entry(n).binary_exponent + 64;
            if (shift < 1 || shift > 6) return false;
        }
    return true;
}

static_assert(powers_cover_every_exponent_field());

} // namespace shortest_digits_steps

// In the manner of Dragonbox (Jeon), with one multiplication: in units of
// 10^(k−1) the interval is 10 to 100 wide. A multiple of 100 inside it, of
// which there is at most one, has the fewest digits; otherwise the answer
// is the multiple of 10 nearest to v, ties up, which lies inside unless the
// interval is the narrower one below a power of two, where the next one up
// then is.
// Inlined into format_number, which then passes the digits in registers:
// called instead, format_number takes 213.0 instructions a call on random
// patterns rather than 185.9 (+15 %, make bench-instructions).
[[gnu::always_inline]] inline DigitString shortest_digits(const DecodedValue& value) noexcept
{
    using namespace shortest_digits_steps;
    UnitScale scale = scale_of(value);
    int k = scale.k;
    ScaledUnit scaled{value.binary_exponent, 1 - k, scale.significand, scale.shift};
    std::uint64_t m = value.scaled_significand;
    std::uint32_t lower = scaled.whole_part(m - value.lower_gap);
    std::uint32_t upper = scaled.whole_part(m + value.upper_gap);

    // The multiple of 100 at or below the upper end is inside when the lower
    // end lies below it, or meets it and is included; unless it is the upper
    // end itself and that is excluded. Both ends cannot meet it: the
    // interval is at least 10 wide.
    std::uint32_t hundreds = upper / 100;
    std::uint32_t candidate = hundreds * 100;
    // The other answer is computed before the branch between them, which
    // follows the low bits of the value and so is often mispredicted: then
    // it may be ready when the branch resolves.
    std::uint32_t tens = (scaled.whole_part(m) + 5) / 10;
    bool inside = lower < candidate ? upper != candidate || value.inclusive || !scaled.whole(m + value.upper_gap)
                                    : lower == candidate && value.inclusive && scaled.whole(m - value.lower_gap);
    if (inside) return digit_string_without_trailing_zeros(hundreds, k + 1);

    // The multiple of 10 nearest to v is inside unless the lower end lies
    // above it, or meets it and is excluded.
    std::uint32_t nearest = tens * 10;
    bool below_interval =
        lower > nearest || (lower == nearest && !(value.inclusive && scaled.whole(m - value.lower_gap)));
    return digit_string_of(tens + (below_interval ? 1 : 0), k);
}

} // namespace tempconv::detail
