#pragma once
// Choosing the digits of a magnitude: the fewest significant digits inside its
// rounding interval; of those, the nearest to the value; a tie rounds up.
// The fast method, on 64-bit integers, for value as decode_value gives it;
// exact_shortest_digits.hpp holds the exact reference it is checked against.
// Inline, so that format_number makes no call for it.

#include "binary32_format.hpp"
#include "decoded_value.hpp"
#include "digit_string.hpp"
#include "digit_writing.hpp"
#include "powers_of_ten.hpp"
#include "small_powers_of_ten.hpp"
#include "uint128.hpp"

#include <bit>
#include <cstdint>
#include <limits>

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

// Whether multiple × 2^e × 10^n, that is multiple × 5^n × 2^(e+n), is a
// whole number, in exact integers. Asked only when a whole part meets a
// candidate, so kept out of the way of the common path.
[[gnu::cold, gnu::noinline]] inline bool is_whole_multiple(std::uint64_t multiple, int e, int n) noexcept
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
        return static_cast<std::uint32_t>((uint128{multiple << shift} * significand) >> 64);
    }

    bool whole(std::uint64_t multiple) const noexcept { return is_whole_multiple(multiple, e, n); }
};

// 5^−zeros modulo 2^32, by Newton's iteration (x ← x(2 − ax) doubles the
// correct low bits each time).
constexpr std::uint32_t inverse_of_power_of_five(int zeros) noexcept
{
    auto power = static_cast<std::uint32_t>(small_powers_of_ten[static_cast<std::size_t>(zeros)] >> zeros);
    std::uint32_t inverse = power; // correct in the lowest 3 bits for odd numbers
    for (int step = 0; step < 4; ++step) inverse *= 2 - power * inverse;
    return inverse;
}

// Removes that many trailing zeros from number when it has them, counting
// them into exponent. Divisibility and quotient at once (Granlund and
// Montgomery): a multiple of 10^zeros times 5^−zeros modulo 2^32 is its
// quotient shifted up by zeros bits, and rotating those bits back gives the
// quotient, no larger than 2^32 / 10^zeros; anything else rotates into a
// larger number.
template <int zeros>
inline bool remove_zeros(std::uint32_t& number, int& exponent) noexcept
{
    constexpr std::uint32_t inverse = inverse_of_power_of_five(zeros);
    constexpr std::uint32_t largest_quotient = std::numeric_limits<std::uint32_t>::max() / small_power_of_ten_32(zeros);
    std::uint32_t quotient = std::rotr(number * inverse, zeros);
    bool divisible = quotient <= largest_quotient;
    number = divisible ? quotient : number;
    exponent += divisible ? zeros : 0;
    return divisible;
}

static_assert(inverse_of_power_of_five(4) * 625u == 1u);

// The trailing zeros of a nonzero number below 10^8. Most numbers have none,
// which one test settles; the others lose up to seven more in steps of 4, 2
// and 1.
inline std::uint32_t without_trailing_zeros(std::uint32_t number, int& exponent) noexcept
{
    if (remove_zeros<1>(number, exponent)) {
        remove_zeros<4>(number, exponent);
        remove_zeros<2>(number, exponent);
        remove_zeros<1>(number, exponent);
    }
    return number;
}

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
[[gnu::always_inline]] inline DigitString shortest_digits(const DecodedValue& value) noexcept
{
    using namespace shortest_digits_steps;
    int k = interval_exponent(value);
    const powers_of_ten::Entry& power = powers_of_ten::entry(1 - k);
    ScaledUnit scaled{value.binary_exponent, 1 - k, power.significand, value.binary_exponent + power.binary_exponent + 64};
    std::uint64_t m = value.scaled_significand;
    std::uint32_t lower = scaled.whole_part(m - value.lower_gap);
    std::uint32_t upper = scaled.whole_part(m + value.upper_gap);

    // The multiple of 100 at or below the upper end is inside when the lower
    // end lies below it, or meets it and is included; unless it is the upper
    // end itself and that is excluded. Both ends cannot meet it: the
    // interval is at least 10 wide.
    std::uint32_t hundreds = upper / 100;
    std::uint32_t candidate = hundreds * 100;
    bool inside = lower < candidate
                      ? upper != candidate || value.inclusive || !scaled.whole(m + value.upper_gap)
                      : lower == candidate && value.inclusive && scaled.whole(m - value.lower_gap);
    if (inside) {
        int exponent = k + 1;
        hundreds = without_trailing_zeros(hundreds, exponent);
        return digit_string_of(hundreds, exponent);
    }

    std::uint32_t tens = (scaled.whole_part(m) + 5) / 10;
    std::uint32_t nearest = tens * 10;
    bool below_interval =
        lower > nearest || (lower == nearest && !(value.inclusive && scaled.whole(m - value.lower_gap)));
    return digit_string_of(tens + (below_interval ? 1 : 0), k);
}

} // namespace tempconv::detail
