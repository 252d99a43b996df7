#include "zmij_rows.hpp"

#include <benchmark/benchmark.h>

#include <zmij.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zmij_rows {

namespace {

// A binary32's shortest significand has at most 9 digits; they are written
// as 10, leading zeros included, and read from the first significant one.
constexpr int digit_room = 10;

// Room for the longest positional binary32 text (a sign, "0.", 44 zeros and
// a digit: 48 characters) and for the blocks of fixed size the layout
// copies past the text's end.
constexpr std::size_t positional_room = 64;

// Runs of zeros are cut from one block of 48, longer than any run.
constexpr char zeros[] = "000000000000000000000000000000000000000000000000";
constexpr std::size_t zero_block = sizeof zeros - 1;

constexpr char digit_pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

std::size_t copy_piece(char* text, std::string_view piece)
{
    std::memcpy(text, piece.data(), piece.size());
    return piece.size();
}

// Drops places trailing zeros if the significand has them.
void drop_zeros(std::uint32_t& significand, int& exponent, std::uint32_t power, int places)
{
    bool divisible = significand % power == 0;
    significand = divisible ? significand / power : significand;
    exponent += divisible ? places : 0;
}

// zmij's significands have up to 9 digits, often with zeros after the
// shortest ones; they are dropped 8, 4, 2 and 1 at a time (up to 15, more
// than the 8 there can be).
void drop_trailing_zeros(std::uint32_t& significand, int& exponent)
{
    drop_zeros(significand, exponent, 100'000'000, 8);
    drop_zeros(significand, exponent, 10'000, 4);
    drop_zeros(significand, exponent, 100, 2);
    drop_zeros(significand, exponent, 10, 1);
}

// The number of decimal digits from the number of binary digits: log10(2)
// is close to 1233 / 4096, and one comparison corrects the estimate.
int digit_count(std::uint32_t significand)
{
    constexpr std::uint32_t powers_of_ten[] = {1,       10,        100,        1'000,       10'000,
                                               100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};
    int estimate = std::bit_width(significand) * 1233 >> 12;
    return estimate + (significand >= powers_of_ten[estimate]);
}

// The 10 digits of the significand, leading zeros included, two at a time.
void write_digits(std::uint32_t significand, char* digits)
{
    for (int pair = digit_room / 2 - 1; pair >= 0; --pair) {
        std::memcpy(digits + 2 * pair, digit_pairs + 2 * (significand % 100), 2);
        significand /= 100;
    }
}

// The text of sig × 10^exp with the point where the value puts it: "0." and
// zeros before the digits, a point inside them, or zeros after them. The
// pieces are copied in blocks of fixed size and the text is then cut to its
// length, as copies of measured lengths take longer.
std::size_t lay_out_positionally(zmij::dec_fp<> decimal, char* text)
{
    if (decimal.exp == zmij::nonfinite_exp) {
        if (decimal.sig != 0) return copy_piece(text, "NaN");
        return copy_piece(text, decimal.negative ? "-inf" : "inf");
    }
    if (decimal.sig == 0) return copy_piece(text, "0");
    auto significand = static_cast<std::uint32_t>(decimal.sig);
    int exponent = decimal.exp;
    drop_trailing_zeros(significand, exponent);
    int count = digit_count(significand);
    int point = exponent + count;
    char digits[2 * digit_room] = {};
    write_digits(significand, digits);
    const char* first = digits + digit_room - count;

    char* out = text;
    *out = '-';
    out += decimal.negative;
    std::size_t length;
    if (point <= 0) {
        std::memcpy(out, "0.", 2);
        std::memcpy(out + 2, zeros, zero_block);
        std::memcpy(out + 2 - point, first, digit_room);
        length = static_cast<std::size_t>(2 - point + count);
    } else if (point < count) {
        std::memcpy(out, first, digit_room);
        out[point] = '.';
        std::memcpy(out + point + 1, first + point, digit_room);
        length = static_cast<std::size_t>(count + 1);
    } else {
        std::memcpy(out, first, digit_room);
        std::memcpy(out + count, zeros, zero_block);
        length = static_cast<std::size_t>(point);
    }
    return static_cast<std::size_t>(out - text) + length;
}

} // namespace

void zmij_call(float value)
{
    char text[zmij::float_buffer_size];
    char* end = zmij::write(text, sizeof text, value);
    benchmark::DoNotOptimize(end);
    benchmark::DoNotOptimize(text);
}

void zmij_positional_call(float value)
{
    char text[positional_room];
    std::size_t length = lay_out_positionally(zmij::to_decimal(value), text);
    benchmark::DoNotOptimize(length);
    benchmark::DoNotOptimize(text);
}

} // namespace zmij_rows
