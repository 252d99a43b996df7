#pragma once
// Writing a decimal significand as the ASCII digits of a DigitString, eight
// digits at a time.

#include "digit_string.hpp"
#include "little_endian_words.hpp"
#include "small_powers_of_ten.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace tempconv::detail {

// The number of decimal digits of number (at least 1): log10 from the bit
// length (1233 / 4096 ≈ log10 2), corrected by one comparison.
inline unsigned decimal_length(std::uint32_t number) noexcept
{
    unsigned guess = (static_cast<unsigned>(std::bit_width(number | 1)) * 1233) >> 12;
    return guess + (number >= small_power_of_ten_32(static_cast<int>(guess)) ? 1 : 0);
}

// The eight digits of number (below 10^8) with leading zeros, as ASCII in
// the bytes of the result, the first digit lowest: both halves are split in
// parallel into pairs of digits and then into digits, in lanes of 32 and
// then 16 bits, by multiplications with reciprocals (SWAR): 10486 / 2^20
// stands for 1/100 and 103 / 2^10 for 1/10, exact over the lanes' ranges
// (checked below).
constexpr std::uint64_t eight_digits(std::uint32_t number) noexcept
{
    std::uint64_t halves = (number / 10000) | static_cast<std::uint64_t>(number % 10000) << 32;
    std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000'007F'0000'007Full;
    std::uint64_t pairs = ((halves - 100 * hundreds) << 16) + hundreds;
    std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F'000F'000F'000Full;
    std::uint64_t digits = tens + ((pairs - 10 * tens) << 8);
    return digits + 0x3030'3030'3030'3030ull;
}

namespace reciprocal_check {

// The reciprocals give floor(n / 100) for every half below 10^4 and
// floor(n / 10) for every pair below 100, the only operands they meet.
constexpr bool reciprocals_divide_exactly()
{
    for (std::uint64_t n = 0; n < 10000; ++n)
        if (((n * 10486) >> 20) != n / 100) return false;
    for (std::uint64_t n = 0; n < 100; ++n)
        if (((n * 103) >> 10) != n / 10) return false;
    return true;
}

static_assert(reciprocals_divide_exactly());
static_assert(eight_digits(12345678) == 0x3837'3635'3433'3231u && eight_digits(0) == 0x3030'3030'3030'3030u);

} // namespace reciprocal_check

// The digits, laid out for the layout's block copy: two words, each stored
// first byte first.
inline DigitString stored_digits(std::uint64_t low, std::uint64_t high, unsigned count, int leading_place) noexcept
{
    DigitString result;
    store_little_endian(result.digits, low);
    store_little_endian(result.digits + sizeof low, high);
    result.digit_count = static_cast<std::uint8_t>(count);
    result.decimal_exponent = static_cast<std::int16_t>(leading_place);
    return result;
}

// Writes number (below 10^9, no trailing zero). Its last eight digits come
// as one integer, shifted so that their leading zeros drop out, with the
// ninth digit in front when there is one.
inline DigitString digit_string_of(std::uint32_t number, int exponent_of_last_digit) noexcept
{
    unsigned length = decimal_length(number);
    std::uint64_t last_eight = eight_digits(number % 100000000) >> (8 * (8 - std::min(length, 8u)));
    std::uint64_t ninth = '0' + number / 100000000;
    bool has_ninth = length > 8;
    std::uint64_t low = has_ninth ? ninth | last_eight << 8 : last_eight;
    std::uint64_t high = has_ninth ? last_eight >> 56 : 0;
    return stored_digits(low, high, length, exponent_of_last_digit + static_cast<int>(length));
}

// Writes a nonzero number below 10^8 without its trailing zeros, which are
// the top "0" bytes of its eight digits: they are counted rather than
// divided out.
inline DigitString digit_string_without_trailing_zeros(std::uint32_t number, int exponent_of_last_digit) noexcept
{
    unsigned length = decimal_length(number);
    std::uint64_t eight = eight_digits(number);
    auto zeros = static_cast<unsigned>(std::countl_zero(eight ^ 0x3030'3030'3030'3030ull)) / 8;
    return stored_digits(eight >> (8 * (8 - length)), 0, length - zeros,
                         exponent_of_last_digit + static_cast<int>(length));
}

} // namespace tempconv::detail
