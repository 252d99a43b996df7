#pragma once
// Matching the text after its sign against the decimal notation:
//   decimal       = significand [exponent part]
//   significand   = digits ["." [digits]] | "." digits
//   exponent part = ("e" | "E") ["+" | "-"] digits
// with nothing before or after it, and the two words "inf" and "NaN".

#include "binary32_format.hpp"
#include "decimal_exponent.hpp"
#include "digit_scanning.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tempconv::detail {

// The pieces of a text that matched the decimal notation, as views into it.
struct DecimalText {
    std::string_view integer_digits;
    std::string_view fraction_digits;
    ExponentValue exponent;            // zero when there is no exponent part
    bool exponent_negative = false;
    // The significand's digits read as one number, exact when there are at
    // most 19 of them (see scan_digits).
    std::uint64_t digit_value = 0;
};

// The decimal that rest is, or nothing when rest does not match the notation
// to its last byte.
[[gnu::always_inline]] inline std::optional<DecimalText> scan_decimal(std::string_view rest) noexcept
{
    const char* cursor = rest.data();
    const char* end = cursor + rest.size();
    DecimalText decimal;

    const char* integer_start = cursor;
    scan_digits(cursor, end, decimal.digit_value);
    decimal.integer_digits = {integer_start, static_cast<std::size_t>(cursor - integer_start)};
    if (cursor != end && *cursor == '.') {
        const char* fraction_start = ++cursor;
        scan_digits(cursor, end, decimal.digit_value);
        decimal.fraction_digits = {fraction_start, static_cast<std::size_t>(cursor - fraction_start)};
    }
    if (decimal.integer_digits.empty() && decimal.fraction_digits.empty()) return std::nullopt;

    if (cursor != end && (*cursor == 'e' || *cursor == 'E')) {
        ++cursor;
        if (cursor != end && (*cursor == '+' || *cursor == '-')) decimal.exponent_negative = *cursor++ == '-';
        const char* exponent_start = cursor;
        decimal.exponent = scan_exponent(cursor, end, decimal.exponent_negative);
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
