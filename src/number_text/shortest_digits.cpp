#include "powers_of_ten.hpp"
#include "shortest_digits.hpp"

#include <cstring>

namespace tempconv {

namespace {

__extension__ typedef unsigned __int128 UnsignedProduct;

// floor(n × log10 2) for |n| ≤ 200 (1262611 / 2^22 lies just below log10 2);
// with the offset, floor(n × log10 2 + log10 3) for the same range.
constexpr int floor_log10_of_power_of_two(int n) noexcept { return (n * 1262611) >> 22; }
constexpr int floor_log10_of_three_times_power_of_two(int n) noexcept
{
    return (n * 1262611 + 2001219) >> 22;
}

// A quarter-unit fixed-point value rounded to odd: the whole part with its
// lowest bit set when anything was cut off. Its comparisons with multiples of
// four are those of the exact value.
struct QuarterUnits {
    std::uint64_t scaled_power;
    int shift;

    // (4 × multiple × 2^e / 10^k), rounded to odd. The product has its point at
    // bit 96; the power's rounding up stays below bit 64, so bits 64 to 95 are
    // the exact fraction for every binary32 (Schubfach's round-to-odd).
    std::uint32_t of(std::uint64_t multiple) const noexcept
    {
        UnsignedProduct product = static_cast<UnsignedProduct>(multiple << shift) * scaled_power;
        auto whole = static_cast<std::uint32_t>(product >> 96);
        auto fraction = static_cast<std::uint32_t>(product >> 64);
        return whole | (fraction != 0 ? 1u : 0u);
    }
};

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr unsigned decimal_length(std::uint32_t number) noexcept
{
    unsigned length = 1;
    for (std::uint32_t bound = 10; length < 10 && number >= bound; bound *= 10) ++length;
    return length;
}

// Writes the digits of number, which has no trailing zero, two at a time from
// the right.
DigitString digits_of(std::uint32_t number, int exponent_of_last_digit) noexcept
{
    DigitString result;
    unsigned length = decimal_length(number);
    result.digit_count = static_cast<std::uint8_t>(length);
    result.decimal_exponent = static_cast<std::int16_t>(exponent_of_last_digit + static_cast<int>(length));
    char* end = result.digits + length;
    while (number >= 100) {
        end -= 2;
        std::memcpy(end, digit_pairs + 2 * (number % 100), 2);
        number /= 100;
    }
    if (number >= 10) std::memcpy(end - 2, digit_pairs + 2 * number, 2);
    else end[-1] = static_cast<char>('0' + number);
    return result;
}

} // namespace

// Schubfach (Giulietti), adapted: k is chosen so that 10^k ≤ the width of the
// interval < 10^(k+1). In units of 10^k the interval then holds at most one
// multiple of ten, which is the shortest candidate when present; otherwise
// the shortest candidates are the two whole numbers around v, of which at
// least one is inside. Ties between them round up.
DigitString shortest_digits(const DecodedValue& value) noexcept
{
    int e = value.binary_exponent;
    bool regular = value.lower_gap == value.upper_gap;
    int k = regular ? floor_log10_of_power_of_two(e + 1) : floor_log10_of_three_times_power_of_two(e);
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

    std::uint32_t below = middle >> 2;
    std::uint32_t ten_below = below / 10 * 10;
    bool ten_below_inside = ten_below != 0 && low + exclusion <= 4 * ten_below;
    bool ten_above_inside = 4 * (ten_below + 10) + exclusion <= high;
    if (ten_below_inside || ten_above_inside) {
        std::uint32_t shorter = (ten_below_inside ? ten_below : ten_below + 10) / 10;
        int exponent = k + 1;
        while (shorter % 10 == 0) {
            shorter /= 10;
            ++exponent;
        }
        return digits_of(shorter, exponent);
    }

    std::uint32_t above = below + 1;
    bool below_inside = low + exclusion <= 4 * below;
    bool above_inside = 4 * above + exclusion <= high;
    std::uint32_t chosen = below_inside && above_inside ? (middle >= 4 * below + 2 ? above : below)
                           : below_inside               ? below
                                                        : above;
    return digits_of(chosen, k);
}

} // namespace tempconv
