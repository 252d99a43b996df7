#pragma once
// Matching the text after its sign against the decimal notation:
//   decimal       = significand [exponent part]
//   significand   = digits ["." [digits]] | "." digits
//   exponent part = ("e" | "E") ["+" | "-"] digits
// with nothing before or after it, and the two words "inf" and "NaN".

#include "binary32_format.hpp"
#include "decimal.hpp"
#include "decimal_exponent.hpp"
#include "digit_scanning.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tempconv::detail {

// The decimal that rest is, or nothing when rest does not match the notation
// to its last byte. Its digits are read as they are matched, up to eight
// at a time, so the short decimals of everyday use, "37.5" or "12.25", take
// one step for their integer digits and one for their fraction.
[[gnu::always_inline]] inline std::optional<Decimal> read_decimal(std::string_view rest) noexcept
{
    const char* cursor = rest.data();
    const char* end = cursor + rest.size();
    Decimal decimal;

    const char* integer_start = cursor;
    read_digits(cursor, end, decimal.significand);
    decimal.integer_digits = {integer_start, static_cast<std::size_t>(cursor - integer_start)};
    if (cursor != end && *cursor == '.') {
        const char* fraction_start = ++cursor;
        read_digits(cursor, end, decimal.significand);
        decimal.fraction_digits = {fraction_start, static_cast<std::size_t>(cursor - fraction_start)};
    }
    if (decimal.integer_digits.empty() && decimal.fraction_digits.empty()) return std::nullopt;

    if (cursor != end && (*cursor == 'e' || *cursor == 'E')) {
        ++cursor;
        bool negative = false;
        if (cursor != end && (*cursor == '+' || *cursor == '-')) negative = *cursor++ == '-';
        const char* exponent_start = cursor;
        decimal.exponent = read_exponent(cursor, end, negative);
        if (cursor == exponent_start) return std::nullopt;
    }
    if (cursor != end) return std::nullopt;
    return decimal;
}

// The bits of the word that rest spells exactly, case included.
constexpr std::optional<std::uint32_t> read_word(std::string_view rest) noexcept
{
    if (rest == "inf") return binary32::positive_infinity_bits;
    if (rest == "NaN") return binary32::quiet_nan_bits;
    return std::nullopt;
}

} // namespace tempconv::detail
