#include "shortest_digits.hpp"

#include "binary32_format.hpp"
#include "powers_of_ten.hpp"
#include "small_powers_of_ten.hpp"
#include "uint128.hpp"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace tempconv::detail {

namespace {

// A quarter-unit fixed-point value rounded to odd: the whole part with its
// lowest bit set when anything was cut off. Its comparisons with multiples of
// four are those of the exact value.
struct QuarterUnits {
    std::uint64_t scaled_power;
    int shift;

    // 4 × multiple × 2^e / 10^k, rounded to odd (Schubfach). The product has
    // its point at bit 96. Rounding the power up adds less than 2^63 to it,
    // which can change nothing at bit 64 or above unless the exact value lay
    // within 2^−96 of a whole number without being one; no binary32 comes
    // that near (verify_format checks every pattern against the exact
    // method).
    std::uint32_t of(std::uint64_t multiple) const noexcept
    {
        uint128 product = static_cast<uint128>(multiple << shift) * scaled_power;
        auto whole = static_cast<std::uint32_t>(product >> 96);
        auto fraction = static_cast<std::uint32_t>(product >> 64);
        return whole | (fraction != 0 ? 1u : 0u);
    }
};

// The number of decimal digits of number (at least 1): log10 from the bit
// length (1233 / 4096 ≈ log10 2), corrected by one comparison.
unsigned decimal_length(std::uint32_t number) noexcept
{
    unsigned guess = (static_cast<unsigned>(std::bit_width(number | 1)) * 1233) >> 12;
    return guess + (number >= small_power_of_ten_32(static_cast<int>(guess)) ? 1 : 0);
}

// The eight digits of number (below 10^8) with leading zeros, as ASCII in
// the bytes of the result, the first digit lowest: both halves are split in
// parallel into pairs of digits and then into digits, in lanes of 32 and
// then 16 bits, by multiplications with reciprocals (SWAR).
std::uint64_t eight_digits(std::uint32_t number) noexcept
{
    std::uint64_t halves = (number / 10000) | static_cast<std::uint64_t>(number % 10000) << 32;
    std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000'007F'0000'007Full;
    std::uint64_t pairs = ((halves - 100 * hundreds) << 16) + hundreds;
    std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F'000F'000F'000Full;
    std::uint64_t digits = tens + ((pairs - 10 * tens) << 8);
    return digits + 0x3030'3030'3030'3030ull;
}

static_assert(std::endian::native == std::endian::little, "digits are assembled in the bytes of integers");

// Writes number (below 10^9, no trailing zero). Its last eight digits come
// as one integer, shifted so that their leading zeros drop out, with the
// ninth digit in front when there is one; the digits are stored with one
// 16-byte store, which the layout's 16-byte load of them then reads straight
// from the store buffer.
DigitString digits_of(std::uint32_t number, int exponent_of_last_digit) noexcept
{
    unsigned length = decimal_length(number);
    std::uint64_t last_eight = eight_digits(number % 100000000) >> (8 * (8 - std::min(length, 8u)));
    std::uint64_t ninth = '0' + number / 100000000;
    bool has_ninth = length > 8;
    std::uint64_t low = has_ninth ? ninth | last_eight << 8 : last_eight;
    std::uint64_t high = has_ninth ? last_eight >> 56 : 0;

    DigitString result;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(result.digits),
                     _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low)));
    result.digit_count = static_cast<std::uint8_t>(length);
    result.decimal_exponent = static_cast<std::int16_t>(exponent_of_last_digit + static_cast<int>(length));
    return result;
}

// Gives first when condition holds, otherwise second, by masking: the
// outcomes of the digit choice follow the low bits of the value, so a branch
// on them would be mispredicted half of the time.
constexpr std::uint32_t select(bool condition, std::uint32_t first, std::uint32_t second) noexcept
{
    return second ^ ((first ^ second) & (0u - static_cast<std::uint32_t>(condition)));
}

// Removes that many trailing zeros from number when it has them, counting
// them into exponent. Most numbers have none, so the branch is well
// predicted.
template <unsigned zeros>
void remove_zeros(std::uint32_t& number, int& exponent) noexcept
{
    constexpr std::uint32_t divisor = small_power_of_ten_32(zeros);
    if (number % divisor == 0) {
        number /= divisor;
        exponent += static_cast<int>(zeros);
    }
}

// Removes the trailing zeros of a nonzero number below 10^9, in steps of 8,
// 4, 2 and 1 zeros.
std::uint32_t without_trailing_zeros(std::uint32_t number, int& exponent) noexcept
{
    remove_zeros<8>(number, exponent);
    remove_zeros<4>(number, exponent);
    remove_zeros<2>(number, exponent);
    remove_zeros<1>(number, exponent);
    return number;
}

// The k with 10^k ≤ the width of the interval < 10^(k+1): the width is
// 2 × 2^e, or 3 × 2^e below a power of two.
constexpr int interval_exponent(const DecodedValue& value) noexcept
{
    int e = value.binary_exponent;
    bool regular = value.lower_gap == value.upper_gap;
    return regular ? powers_of_ten::floor_log10_of_power_of_two(e + 1)
                   : powers_of_ten::floor_log10_of_three_times_power_of_two(e);
}

// The table of powers of ten holds 10^−k for every exponent field.
constexpr bool powers_cover_every_exponent_field()
{
    for (std::uint32_t field = 0; field < binary32::largest_exponent_field; ++field)
        for (std::uint32_t fraction : {0u, 1u}) {
            if ((field | fraction) == 0) continue;
            int k = interval_exponent(decode_value(field << binary32::fraction_bits | fraction));
            if (-k < powers_of_ten::smallest_exponent || -k > powers_of_ten::largest_exponent) return false;
        }
    return true;
}

static_assert(powers_cover_every_exponent_field());

} // namespace

// Schubfach (Giulietti), adapted: k is chosen so that 10^k ≤ the width of the
// interval < 10^(k+1). In units of 10^k the interval then holds at most one
// multiple of ten, which is the shortest candidate when present; otherwise
// the shortest candidates are the two whole numbers around v, of which at
// least one is inside. Ties between them round up.
DigitString shortest_digits(const DecodedValue& value) noexcept
{
    int e = value.binary_exponent;
    int k = interval_exponent(value);
    const powers_of_ten::Entry& power = powers_of_ten::entry(-k);
    // 4 × 2^e × 10^−k = significand × 2^(e + binary_exponent + 2), so the
    // shift puts the point at bit 96.
    QuarterUnits quarters{power.significand, e + power.binary_exponent + 98};

    std::uint64_t m = value.scaled_significand;
    std::uint32_t low = quarters.of(m - value.lower_gap);
    std::uint32_t middle = quarters.of(m);
    std::uint32_t high = quarters.of(m + value.upper_gap);
    // An excluded end must be passed, not just met.
    std::uint32_t exclusion = value.inclusive ? 0 : 1;

    std::uint32_t below = middle >> 2, above = below + 1;
    std::uint32_t ten_below = below / 10 * 10, ten_above = ten_below + 10;
    bool ten_below_inside = ten_below != 0 && low + exclusion <= 4 * ten_below;
    bool ten_above_inside = 4 * ten_above + exclusion <= high;
    bool below_inside = low + exclusion <= 4 * below;
    bool above_inside = 4 * above + exclusion <= high;
    bool nearer_above = middle >= 4 * below + 2;

    // A multiple of ten is written in tens; only it can carry more trailing
    // zeros.
    bool shorter_inside = ten_below_inside | ten_above_inside;
    std::uint32_t shorter = select(ten_below_inside, ten_below, ten_above) / 10;
    std::uint32_t longer = select((!below_inside) | (above_inside & nearer_above), above, below);
    std::uint32_t chosen = select(shorter_inside, shorter, longer);
    int exponent = k + (shorter_inside ? 1 : 0);
    chosen = without_trailing_zeros(chosen, exponent);
    return digits_of(chosen, exponent);
}

} // namespace tempconv::detail
