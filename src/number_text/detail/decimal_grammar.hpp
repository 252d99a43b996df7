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

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tempconv::detail {

// A short plain decimal: 1 to 7 bytes of the form digits ["." [digits]] or
// "." digits, read as its digits D and the number of places after the
// point, the value being D / 10^places.
struct ShortDecimal {
    std::uint32_t digits;
    int places;
};

inline constexpr std::size_t longest_short_decimal = 7;

// Matched in one word without a loop, since the lengths of such short runs
// are too varied to predict; nothing when rest has another form (an
// exponent part, say), which scan_decimal then takes. The first flagged
// byte after the point is the first non-digit there: the point's flag
// carries nothing into the byte after it.
inline std::optional<ShortDecimal> scan_short_decimal(std::string_view rest) noexcept
{
    std::size_t length = rest.size();
    if (length - 1 >= longest_short_decimal) return std::nullopt;
    std::uint64_t word = load_short(rest.data(), length);
    std::uint64_t flagged = non_digit_flags(word); // the zeros above the rest are flagged too
    auto integer_count = static_cast<std::size_t>(std::countr_zero(flagged)) / 8;
    std::size_t fraction_count = 0;
    std::uint64_t fraction = 0;
    if (integer_count != length) {
        if (static_cast<char>(word >> (8 * integer_count)) != '.') return std::nullopt;
        std::size_t fraction_start = integer_count + 1;
        fraction_count = static_cast<std::size_t>(std::countr_zero(flagged >> (8 * fraction_start))) / 8;
        if (fraction_start + fraction_count != length) return std::nullopt;
        fraction = word >> (8 * fraction_start) << (8 * integer_count);
    }
    std::size_t count = integer_count + fraction_count;
    if (count == 0) return std::nullopt;
    // The digits side by side, behind "0" bytes that fill the word.
    std::uint64_t digits = (word & ((std::uint64_t{1} << (8 * integer_count)) - 1)) | fraction;
    std::uint64_t padded = digits << (8 * (8 - count)) | 0x3030'3030'3030'3030u >> (8 * count);
    return ShortDecimal{eight_digit_value(padded), static_cast<int>(fraction_count)};
}

// The value of the first count (1 to 8) digit bytes of word, moved behind
// "0" bytes that fill the word.
constexpr std::uint32_t leading_digits_value(std::uint64_t word, std::size_t count) noexcept
{
    return eight_digit_value(word << (8 * (8 - count)) | 0x3030'3030'3030'3030u >> (8 * count - 8) >> 8);
}

static_assert(leading_digits_value(0x3837'3635'3433'3231u, 3) == 123 &&
              leading_digits_value(0x3837'3635'3433'3231u, 8) == 12345678);

// The up to eight bytes after the point at offset point of rest, zeros in
// place of the bytes past its end, which are flagged as non-digits too.
inline std::uint64_t fraction_word(std::string_view rest, std::uint64_t first_word, std::size_t point) noexcept
{
    std::size_t remaining = rest.size() - point - 1;
    if (rest.size() < 8) return first_word >> (8 * (point + 1));
    if (remaining >= 8) return load_eight_bytes(rest.data() + point + 1);
    return load_eight_bytes(rest.data() + rest.size() - 8) >> (8 * (7 - remaining)) >> 8;
}

// The value of the integer digits and the fraction digits of a start,
// combined in one word when there are at most eight of them in all (as in
// the shortest texts of most binary32 values).
constexpr std::uint64_t start_value(std::uint64_t integer, std::size_t integer_count, std::uint64_t fraction,
                                    std::size_t fraction_count) noexcept
{
    std::size_t count = integer_count + fraction_count;
    if (count <= 8) {
        std::uint64_t integer_digits = integer & ((std::uint64_t{1} << (8 * integer_count)) - 1);
        return leading_digits_value(integer_digits | fraction << (8 * integer_count), count);
    }
    return leading_digits_value(integer, integer_count) * small_powers_of_ten[fraction_count] +
           leading_digits_value(fraction, fraction_count);
}

// The decimal that rest is, or nothing when rest does not match the notation
// to its last byte. The significand starts without a loop: one word for the
// integer digits and the point, one more for the fraction digits; only
// digits that run on past those words are read one run at a time.
// Inlined into the reader: called instead, parse_number takes 330.0
// instructions a call on random shortest texts rather than 270.1 (+22 %,
// make bench-instructions).
[[gnu::always_inline]] inline std::optional<Decimal> scan_decimal(std::string_view rest) noexcept
{
    if (rest.empty()) return std::nullopt;
    const char* cursor = rest.data();
    const char* end = cursor + rest.size();
    Decimal decimal;

    std::uint64_t word = rest.size() >= 8 ? load_eight_bytes(cursor) : load_short(cursor, rest.size());
    std::size_t integer_count = leading_digit_count(word);
    cursor += integer_count;
    if (integer_count == 8) { // the integer digits may go on
        decimal.digit_value = eight_digit_value(word);
        scan_digits(cursor, end, decimal.digit_value);
        decimal.integer_digits = {rest.data(), static_cast<std::size_t>(cursor - rest.data())};
        if (cursor != end && *cursor == '.') {
            const char* fraction_start = ++cursor;
            scan_digits(cursor, end, decimal.digit_value);
            decimal.fraction_digits = {fraction_start, static_cast<std::size_t>(cursor - fraction_start)};
        }
    } else if (static_cast<char>(word >> (8 * integer_count)) == '.') {
        std::uint64_t fraction = fraction_word(rest, word, integer_count);
        std::size_t fraction_count = leading_digit_count(fraction);
        decimal.integer_digits = {rest.data(), integer_count};
        const char* fraction_start = ++cursor;
        if (fraction_count == 8) { // the fraction digits may go on
            std::uint64_t integer = integer_count == 0 ? 0 : leading_digits_value(word, integer_count);
            decimal.digit_value = integer * 100000000 + eight_digit_value(fraction);
            cursor += 8;
            scan_digits(cursor, end, decimal.digit_value);
        } else {
            if (integer_count + fraction_count != 0)
                decimal.digit_value = start_value(word, integer_count, fraction, fraction_count);
            cursor += fraction_count;
        }
        decimal.fraction_digits = {fraction_start, static_cast<std::size_t>(cursor - fraction_start)};
    } else {
        if (integer_count != 0) decimal.digit_value = leading_digits_value(word, integer_count);
        decimal.integer_digits = {rest.data(), integer_count};
    }
    if (decimal.integer_digits.empty() && decimal.fraction_digits.empty()) return std::nullopt;

    if (cursor != end && (*cursor == 'e' || *cursor == 'E')) {
        ++cursor;
        char sign = cursor != end ? *cursor : '\0';
        bool negative = sign == '-';
        cursor += negative || sign == '+' ? 1 : 0;
        const char* exponent_start = cursor;
        decimal.exponent = scan_exponent(cursor, end, negative);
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
