#pragma once
// Writing a decimal significand as the ASCII digits of a DigitString, eight
// digits at a time.

#include "digit_string.hpp"
#include "little_endian_words.hpp"

#include <bit>
#include <cstdint>

namespace tempconv::detail {

// The eight decimal digits of number (below 10^8) with leading zeros, as the
// bytes of the result (values 0 to 9, not yet ASCII), the first digit
// lowest: both halves are split in parallel into pairs of digits and then
// into digits, in lanes of 32 and then 16 bits (SWAR), by multiplications
// with reciprocals: 10486 / 2^20 stands for 1/100 and 103 / 2^10 for 1/10,
// exact over the lanes' ranges (checked below). Each split of a lane x into
// q = x / d and r = x − d × q, r placed above q, is the one sum
// (x << s) + q × (1 − d × 2^s).
constexpr std::uint64_t eight_digits(std::uint32_t number) noexcept
{
    auto split = [](std::uint64_t lanes, std::uint64_t quotients, std::uint64_t divisor, int shift) {
        return (lanes << shift) + quotients * (1 - (divisor << shift));
    };
    std::uint64_t high = number / 10000;
    std::uint64_t halves = split(number, high, 10000, 32);
    std::uint64_t pairs = split(halves, ((halves * 10486) >> 20) & 0x0000'007F'0000'007Full, 100, 16);
    return split(pairs, ((pairs * 103) >> 10) & 0x000F'000F'000F'000Full, 10, 8);
}

// Eight "0" bytes: added to digit values, they make them ASCII.
inline constexpr std::uint64_t ascii_zeros = 0x3030'3030'3030'3030ull;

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
static_assert(eight_digits(12345678) == 0x0807'0605'0403'0201u && eight_digits(0) == 0);

} // namespace reciprocal_check

// The most digits that digit_string_of writes, and that a binary32 needs.
inline constexpr unsigned most_digits = 9;

// Writes (10 × leading + last) × 10^exponent (leading below 10^8, last a
// digit, not both 0): the leading part's eight digits, leading zeros and
// all, then the last digit. The zeros at either end are counted rather than
// divided out. A digit's value takes the low four bits of its byte, so with
// the top bit set, a word of digits has (its trailing zero bits + 1) / 8
// leading zero digits, 8 when all are zero; with the last digit in the
// free top four bits, (its leading zero bits + 4) / 8 counts the trailing
// zeros of all nine digits, none when the last is not 0.
inline DigitString digit_string_of(std::uint32_t leading, std::uint32_t last, int exponent) noexcept
{
    constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;
    std::uint64_t digits = eight_digits(leading);
    unsigned leading_zeros = (static_cast<unsigned>(std::countr_zero(digits | top_bit)) + 1) / 8;
    unsigned trailing_zeros = (static_cast<unsigned>(std::countl_zero(digits | std::uint64_t{last} << 60 | 1)) + 4) / 8;

    DigitString result;
    store_little_endian(result.digits, digits + ascii_zeros);
    store_little_endian(result.digits + sizeof digits, last + ascii_zeros);
    result.leading_zeros = leading_zeros;
    result.digit_count = most_digits - leading_zeros - trailing_zeros;
    result.decimal_exponent = exponent + most_digits - static_cast<int>(leading_zeros);
    return result;
}

} // namespace tempconv::detail
