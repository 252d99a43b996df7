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
#include "small_powers_of_ten.hpp"

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tempconv::detail {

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

// The first word of the text after its sign, up to eight bytes, the first
// byte lowest and zeros above a shorter text; its bytes that are not digits
// flagged, the zeros above a shorter text among them; and how many digits it
// starts with. The grammar's first step, which every later step goes on from.
struct WordStart {
    std::uint64_t bytes;
    std::uint64_t non_digits;
    std::size_t integer_count;
};

// The grammar's quickest outcome: a plain decimal of at most seven bytes,
// "37.5" or "-12.25", read from its first word without a loop; nothing for
// any other text, which scan_decimal then takes from the same word. Past the
// point the first flagged byte is the first non-digit, or the zero after the
// text: a point's flag carries nothing into the byte after it. The digits
// are moved together over the point and combined at once.
inline constexpr std::size_t longest_plain_decimal = 7;
static_assert(small_powers_of_ten[longest_plain_decimal] - 1 <= binary32::largest_significand);

inline std::optional<Decimal> plain_decimal(std::string_view rest, WordStart first) noexcept
{
    std::size_t length = rest.size(), integer_count = first.integer_count, places = 0;
    if (length - 1 >= longest_plain_decimal) return std::nullopt; // empty or too long
    std::uint64_t digits = first.bytes;
    if (integer_count != length) {
        if (static_cast<char>(first.bytes >> (8 * integer_count)) != '.') return std::nullopt;
        places = static_cast<unsigned>(std::countr_zero(first.non_digits >> (8 * integer_count) >> 8)) / 8;
        if (integer_count + 1 + places != length || length == 1) return std::nullopt;
        std::uint64_t fraction = first.bytes >> (8 * integer_count) >> 8 << (8 * integer_count);
        digits = (first.bytes & ((std::uint64_t{1} << (8 * integer_count)) - 1)) | fraction;
    }
    Decimal decimal;
    // The value of the one to seven digits lies below 10^7 < 2^24, within
    // the exact binary32 significands: kept to those bits it shows so, which
    // spares Clinger's fast path its check of the limit and the reader a way
    // back from it (temperatures: 108.2 instructions a call rather than
    // 116.2, make bench-instructions).
    std::uint32_t value = leading_digits_value(digits, integer_count + places);
    decimal.digit_value = value & binary32::largest_significand;
    decimal.exponent = -static_cast<std::int64_t>(places);
    decimal.integer_digits = {rest.data(), integer_count};
    decimal.fraction_digits = {rest.data() + length - places, places};
    return decimal;
}

// The first step, with its quickest outcome when it has one.
struct FirstWord : WordStart {
    std::optional<Decimal> plain;
};

// The first word of rest, which is not empty. Inlined into the reader:
// called instead, parse_number takes 158.2 instructions a call on the
// temperatures rather than 108.2 (+46 %), and 290.5 rather than 246.9 on
// random shortest texts (+18 %, make bench-instructions).
[[gnu::always_inline]] inline FirstWord read_first_word(std::string_view rest) noexcept
{
    std::uint64_t word = rest.size() >= 8 ? load_eight_bytes(rest.data()) : load_short(rest.data(), rest.size());
    std::uint64_t flagged = non_digit_flags(word);
    WordStart start{word, flagged, leading_digit_count(word)};
    return {start, plain_decimal(rest, start)};
}

// The decimal that rest is, or nothing when rest does not match the notation
// to its last byte, going on from its first word. The significand starts
// without a loop: the first word for the integer digits and the point, one
// more for the fraction digits; only digits that run on past those words are
// read one run at a time. An exponent part is read in one more word, the
// text's last eight bytes.
// Inlined into the reader: called instead, parse_number takes 294.3
// instructions a call on random shortest texts rather than 246.9 (+19 %,
// make bench-instructions).
[[gnu::always_inline]] inline std::optional<Decimal> scan_decimal(std::string_view rest, WordStart first) noexcept
{
    const char* cursor = rest.data();
    const char* end = cursor + rest.size();
    Decimal decimal;

    std::uint64_t word = first.bytes;
    std::size_t integer_count = first.integer_count;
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
            if (integer_count + fraction_count == 0) return std::nullopt;
            decimal.digit_value = start_value(word, integer_count, fraction, fraction_count);
            cursor += fraction_count;
        }
        decimal.fraction_digits = {fraction_start, static_cast<std::size_t>(cursor - fraction_start)};
    } else {
        if (integer_count == 0) return std::nullopt;
        decimal.digit_value = leading_digits_value(word, integer_count);
        decimal.integer_digits = {rest.data(), integer_count};
    }
    decimal.exponent = -static_cast<std::int64_t>(decimal.fraction_digits.size());
    if (cursor == end) return decimal;

    if ((*cursor | 0x20) != 'e') return std::nullopt; // "e" or "E"
    ++cursor;
    char sign = cursor != end ? *cursor : '\0';
    bool negative = sign == '-';
    cursor += negative || sign == '+' ? 1 : 0;
    std::uint64_t tail = rest.size() >= 8 ? load_eight_bytes(end - 8) : word << (8 * (8 - rest.size()));
    std::optional<std::int64_t> magnitude = exponent_magnitude(cursor, end, tail);
    if (!magnitude) return std::nullopt;
    decimal.exponent += negative ? -*magnitude : *magnitude;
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
