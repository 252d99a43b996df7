#pragma once
// A decimal accepted by the grammar, held as views into the text while it is
// converted, with its digits' value and the quantities that decide its
// cut-offs and digit budget.

#include "digit_budget.hpp"
#include "digit_scanning.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace tempconv::detail {

// The value is D × 10^(exponent − fraction_digits.size()), D being the integer
// and fraction digits read together as one whole number.
// Counts fit comfortably in 64 bits: a string_view holds fewer than 2^62
// bytes and the exponent's magnitude is held at most 10^18
// (decimal_exponent.hpp).
struct Decimal {
    std::string_view integer_digits;
    std::string_view fraction_digits;
    std::int64_t exponent = 0; // zero when there is no exponent part
    // D as the grammar read it, modulo 2^64: exact while D has at most 19
    // digits after its leading zeros.
    std::uint64_t digit_value = 0;

    std::int64_t significant_digits() const noexcept
    {
        return static_cast<std::int64_t>(integer_digits.size() + fraction_digits.size());
    }

    // The value lies below 10^leading_place and at or above 10^(leading_place − 1).
    std::int64_t leading_place() const noexcept { return exponent + static_cast<std::int64_t>(integer_digits.size()); }

    std::int64_t scaled_exponent() const noexcept
    {
        return exponent - static_cast<std::int64_t>(fraction_digits.size());
    }

    // How many digits an exact conversion has to carry (digit_budget.hpp).
    std::int64_t digit_budget() const noexcept
    {
        return detail::digit_budget::of(significant_digits(), scaled_exponent());
    }
};

// Drops the zeros that carry no value, so that the first and the last digit
// left are not "0"; zeros standing between other digits stay.
inline void simplify(Decimal& decimal) noexcept
{
    auto& integer = decimal.integer_digits;
    auto& fraction = decimal.fraction_digits;
    integer.remove_prefix(leading_zero_count(integer));
    fraction.remove_suffix(trailing_zero_count(fraction));
    if (integer.empty()) {
        std::size_t zeros = leading_zero_count(fraction);
        fraction.remove_prefix(zeros);
        decimal.exponent -= static_cast<std::int64_t>(zeros);
    } else if (fraction.empty()) {
        std::size_t zeros = trailing_zero_count(integer);
        integer.remove_suffix(zeros);
        decimal.exponent += static_cast<std::int64_t>(zeros);
    }
}

} // namespace tempconv::detail
