#include "exact_rounding.hpp"

#include "big_integer.hpp"
#include "binary32_rounding.hpp"
#include "digit_budget.hpp"
#include "small_powers_of_ten.hpp"

#include <algorithm>
#include <string_view>

namespace tempconv::detail {

namespace {

// Appends the digits to number, nine at a time.
void append_digits(BigInteger& number, std::string_view digits) noexcept
{
    while (!digits.empty()) {
        std::size_t count = std::min<std::size_t>(digits.size(), 9);
        std::uint32_t chunk = 0;
        for (char digit : digits.substr(0, count)) chunk = chunk * 10 + static_cast<std::uint32_t>(digit - '0');
        number.multiply_small(small_power_of_ten_32(static_cast<int>(count)));
        number.add_small(chunk);
        digits.remove_prefix(count);
    }
}

// Three-way comparison of the decimal's value D × 10^exponent with
// (odd × 2^binary_exponent), D being its integer and fraction digits read as
// one whole number.
// Both sides are made whole numbers: the power of five joins the side it
// belongs to when positive and the other side when negative, then the side
// with more factors of two is shifted. Within the cut-offs and the digit
// budget neither side outgrows the big integer (digit_budget.hpp proves it).
int compare_with_midpoint(const Decimal& decimal, Midpoint midpoint) noexcept
{
    BigInteger value;
    append_digits(value, decimal.integer_digits);
    append_digits(value, decimal.fraction_digits);
    std::int64_t scaled = decimal.exponent;
    BigInteger halfway(midpoint.odd_significand);
    if (scaled >= 0)
        value.multiply_power_of_five(static_cast<unsigned>(scaled));
    else
        halfway.multiply_power_of_five(static_cast<unsigned>(-scaled));
    std::int64_t value_twos = scaled, halfway_twos = midpoint.binary_exponent;
    if (value_twos > halfway_twos)
        value.shift_left(static_cast<std::size_t>(value_twos - halfway_twos));
    else
        halfway.shift_left(static_cast<std::size_t>(halfway_twos - value_twos));
    return compare(value, halfway);
}

} // namespace

// Big-integer comparison against the halfway point: above it the next
// binary32 up is nearer, below it the candidate, and at it the one with an
// even significand.
// The zeros that carry no value are dropped first, which keeps the digits
// within the budget that the decimal was classified by.
std::uint32_t round_exactly(Decimal decimal, std::uint32_t candidate) noexcept
{
    simplify(decimal);
    int order = compare_with_midpoint(decimal, midpoint_above(candidate));
    if (order > 0 || (order == 0 && (candidate & 1) != 0)) return candidate + 1;
    return candidate;
}

} // namespace tempconv::detail
