#pragma once
// A decimal accepted by the grammar, the one record of it from the grammar to
// the exact method: the value of its leading digits and their power of ten,
// which the fast methods round, and views of its digits in the text, which
// the long decimals and the exact method go back to.

#include "digit_budget.hpp"
#include "digit_scanning.hpp"
#include "small_powers_of_ten.hpp"

#include <cstdint>
#include <string_view>

namespace tempconv::detail {

// The value is D × 10^exponent, D being the integer and fraction digits read
// together as one whole number. As the grammar leaves it digit_value is D
// modulo 2^64, exact while D has at most 19 digits after its leading zeros;
// a longer decimal keeps its leading 19 digits there once it is classified,
// truncated then saying that digits followed them, and exponent becomes
// theirs: the value lies in [digit_value, digit_value + 1) × 10^exponent.
// Counts fit comfortably in 64 bits: a string_view holds fewer than 2^62
// bytes and the exponent part's magnitude is held at most 10^18
// (decimal_exponent.hpp).
struct Decimal {
    std::uint64_t digit_value = 0;
    std::int64_t exponent = 0;
    bool truncated = false;
    std::string_view integer_digits;
    std::string_view fraction_digits;

    std::int64_t significant_digits() const noexcept
    {
        return static_cast<std::int64_t>(integer_digits.size() + fraction_digits.size());
    }

    // Of all the digits, before any are cut: the value lies below
    // 10^leading_place and at or above 10^(leading_place − 1) once simplified.
    std::int64_t leading_place() const noexcept { return exponent + significant_digits(); }

    // How many digits an exact conversion has to carry (digit_budget.hpp).
    std::int64_t digit_budget() const noexcept { return digit_budget::of(significant_digits(), exponent); }
};

// Drops the zeros that carry no value, so that the first and the last digit
// left are not "0"; zeros standing between other digits stay. Each trailing
// zero dropped moves one power of ten into the exponent.
inline void simplify(Decimal& decimal) noexcept
{
    auto& integer = decimal.integer_digits;
    auto& fraction = decimal.fraction_digits;
    integer.remove_prefix(leading_zero_count(integer));
    std::size_t trailing = trailing_zero_count(fraction);
    fraction.remove_suffix(trailing);
    decimal.exponent += static_cast<std::int64_t>(trailing);
    if (integer.empty()) {
        fraction.remove_prefix(leading_zero_count(fraction));
    } else if (fraction.empty()) {
        std::size_t zeros = trailing_zero_count(integer);
        integer.remove_suffix(zeros);
        decimal.exponent += static_cast<std::int64_t>(zeros);
    }
}

} // namespace tempconv::detail
