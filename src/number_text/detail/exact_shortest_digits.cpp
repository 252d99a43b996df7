#include "exact_shortest_digits.hpp"

#include "big_integer.hpp"
#include "powers_of_ten.hpp"

#include <bit>
#include <cassert>
#include <cstring>

namespace tempconv::detail {

namespace {

// Whether the high end, (value + margin) / scale, lies below 1: strictly when
// the interval is inclusive, as its end then belongs to it.
bool ends_below_power(const BigInteger& value, const BigInteger& margin, const BigInteger& scale,
                      bool inclusive) noexcept
{
    BigInteger high = value;
    high.add(margin);
    int order = compare(high, scale);
    return inclusive ? order < 0 : order <= 0;
}

} // namespace

// Dragon4 free-format (Steele and White): v = R / S, and the distances from v
// down to the low end and up to the high end are L / S and H / S. The digits
// of v are produced one at a time until the digits so far, or the digits with
// the last one raised, lie inside the interval.
DigitString exact_shortest_digits(const DecodedValue& value) noexcept
{
    BigInteger remainder(value.scaled_significand); // R
    BigInteger lower_margin(value.lower_gap);       // L
    BigInteger separate_upper_margin(value.upper_gap);
    BigInteger scale(1); // S
    // H is L itself unless the gaps differ, which saves its arithmetic.
    bool margins_equal = value.lower_gap == value.upper_gap;
    const BigInteger& upper_margin = margins_equal ? lower_margin : separate_upper_margin; // H

    auto multiply_margins = [&](auto multiply) {
        multiply(lower_margin);
        if (!margins_equal) multiply(separate_upper_margin);
    };

    int binary_exponent = value.binary_exponent;
    if (binary_exponent >= 0) {
        remainder.shift_left(binary_exponent);
        multiply_margins([&](BigInteger& margin) { margin.shift_left(binary_exponent); });
    } else {
        scale.shift_left(-binary_exponent);
    }

    // The high end lies in [2^(B−1), 2^B), so its decimal exponent is
    // ceil((B − 1) log10 2) or one more; start from the smaller and correct.
    int high_bits = static_cast<int>(std::bit_width(value.scaled_significand + value.upper_gap)) + binary_exponent;
    int decimal_exponent = high_bits == 1 ? 0 : powers_of_ten::floor_log10_of_power_of_two(high_bits - 1) + 1;
    if (decimal_exponent >= 0) {
        scale.multiply_power_of_ten(static_cast<unsigned>(decimal_exponent));
    } else {
        unsigned factor = static_cast<unsigned>(-decimal_exponent);
        remainder.multiply_power_of_ten(factor);
        multiply_margins([&](BigInteger& margin) { margin.multiply_power_of_ten(factor); });
    }
    if (!ends_below_power(remainder, upper_margin, scale, value.inclusive)) {
        scale.multiply_small(10);
        ++decimal_exponent;
    }

    DigitString result;
    std::memset(result.digits, '0', DigitString::capacity);
    result.leading_zeros = 0;
    result.decimal_exponent = decimal_exponent;
    std::size_t count = 0;
    bool low_reached = false, high_reached = false;
    // A binary32 needs at most 9 digits; the bound only keeps the buffer safe.
    while (!low_reached && !high_reached && count < DigitString::capacity) {
        remainder.multiply_small(10);
        multiply_margins([](BigInteger& margin) { margin.multiply_small(10); });
        result.digits[count++] = static_cast<char>('0' + remainder.take_digit(scale));
        int low_order = compare(remainder, lower_margin);
        low_reached = value.inclusive ? low_order <= 0 : low_order < 0;
        high_reached = !ends_below_power(remainder, upper_margin, scale, value.inclusive);
    }
    assert(low_reached || high_reached);
    result.digit_count = static_cast<std::uint8_t>(count);

    bool round_up = high_reached;
    if (high_reached && low_reached) {
        // Both candidates lie inside: the nearer wins, and a tie rounds up.
        BigInteger doubled = remainder;
        doubled.shift_left(1);
        round_up = compare(doubled, scale) >= 0;
    }
    if (round_up) {
        // The last digit is never 9 here: the raised value would then have been
        // the raised candidate one digit earlier, where the high end would
        // already have been reached.
        assert(result.digits[count - 1] != '9');
        ++result.digits[count - 1];
    }
    return result;
}

} // namespace tempconv::detail
