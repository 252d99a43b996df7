// The fixed-size big integer: small values against two-word arithmetic, and
// identities between its operations near its full 1,280 bits; and the wide
// product of the fast methods against the big integer.

#include "detail/big_integer.hpp"
#include "detail/wide_product.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <csignal>
#include <random>

namespace tempconv::testing {

using namespace tempconv::detail;
namespace {

// A 128-bit number in two words, with the few operations the reference
// needs, so that the test builds on 32-bit processors too.
struct Wide {
    std::uint64_t high = 0, low = 0;

    friend bool operator==(const Wide&, const Wide&) = default;
    Wide plus(std::uint64_t addend) const
    {
        WideProduct sum = detail::plus({high, low}, addend);
        return {sum.high, sum.low};
    }
    Wide shifted_left(std::size_t shift) const
    {
        if (shift == 0) return *this;
        return shift < 64 ? Wide{high << shift | low >> (64 - shift), low << shift} : Wide{low << (shift - 64), 0};
    }
    std::uint64_t bits_from(std::size_t position) const
    {
        if (position >= 128) return 0;
        if (position >= 64) return high >> (position - 64);
        return position == 0 ? low : low >> position | high << (64 - position);
    }
    std::size_t bit_length() const
    {
        return high != 0 ? 64 + static_cast<std::size_t>(std::bit_width(high))
                         : static_cast<std::size_t>(std::bit_width(low));
    }
};

Wide times(std::uint64_t a, std::uint64_t b)
{
    WideProduct product = multiply_wide(a, b);
    return {product.high, product.low};
}

Wide low_128_bits(const BigInteger& number) { return {number.bits_from(64), number.bits_from(0)}; }

TEST(BigInteger, SmallValuesAgreeWithWideArithmetic)
{
    std::mt19937_64 random(21);
    for (int i = 0; i < 20'000; ++i) {
        std::uint64_t a = random() >> (random() % 64), b = random() >> (random() % 64);
        auto factor = static_cast<std::uint32_t>(random() >> (random() % 64));
        auto shift = static_cast<std::size_t>(random() % 32); // the result stays within 128 bits
        BigInteger number(a);
        EXPECT_EQ(number.bit_length(), (Wide{0, a}.bit_length()));
        number.multiply_small(factor);
        EXPECT_EQ(low_128_bits(number), times(a, factor));
        EXPECT_EQ(number.bit_length() == 0, times(a, factor) == Wide{});
        number.add_small(factor);
        Wide expected = times(a, factor).plus(factor);
        EXPECT_EQ(low_128_bits(number), expected);
        number.shift_left(shift);
        expected = expected.shifted_left(shift);
        EXPECT_EQ(low_128_bits(number), expected);
        EXPECT_EQ(number.bit_length(), expected.bit_length());
        std::size_t position = static_cast<std::size_t>(random() % 100);
        EXPECT_EQ(number.bits_from(position), expected.bits_from(position)) << position;

        BigInteger left(a), right(b);
        EXPECT_EQ(compare(left, right), a < b ? -1 : a > b ? 1 : 0);
        left.add(right);
        EXPECT_EQ(low_128_bits(left), (Wide{0, a}.plus(b)));
        left.subtract(right);
        EXPECT_EQ(low_128_bits(left), (Wide{0, a}));
    }
}

// The product of the fast methods, both the compiler's and the 32-bit
// halves' form, against the big integer's a × high half × 2^32 + a × low half.
TEST(WideProduct, AgreesWithTheBigInteger)
{
    std::mt19937_64 random(22);
    for (int i = 0; i < 20'000; ++i) {
        std::uint64_t a = random() >> (random() % 64), b = random() >> (random() % 64);
        if (i < 4) a = b = i < 2 ? ~0ull : 0xFFFF'FFFFull << (32 * (i % 2));
        BigInteger product(a), low_part(a);
        product.multiply_small(static_cast<std::uint32_t>(b >> 32));
        product.shift_left(32);
        low_part.multiply_small(static_cast<std::uint32_t>(b));
        product.add(low_part);
        for (WideProduct wide : {multiply_wide(a, b), multiply_by_halves(a, b)}) {
            EXPECT_EQ(wide.high, product.bits_from(64)) << a << " × " << b;
            EXPECT_EQ(wide.low, product.bits_from(0)) << a << " × " << b;
        }
        EXPECT_EQ(multiply_high(a, b), product.bits_from(64));
    }
}

TEST(BigInteger, PowersOfTenFillTheCapacity)
{
    // 10^385 has 1,279 bits, the most the number reader and writer need and more.
    BigInteger by_tens(1), by_power(1), by_fives(1);
    for (unsigned k = 1; k <= 385; ++k) {
        by_tens.multiply_small(10);
        // Started afresh for each k, so that one call for the whole power is compared with k
        // separate steps of ten.
        by_power = BigInteger(1);
        by_power.multiply_power_of_ten(k);
        ASSERT_EQ(compare(by_tens, by_power), 0) << k;
    }
    EXPECT_EQ(by_power.bit_length(), 1279u);
    by_fives.multiply_power_of_five(385);
    by_fives.shift_left(385);
    EXPECT_EQ(compare(by_fives, by_power), 0);
    // 2^385 is the lowest bit of 10^385 = 5^385 × 2^385.
    for (std::size_t position = 0; position + 64 <= 385; position += 64) EXPECT_EQ(by_power.bits_from(position), 0u);
    // The loop above ends with position 320 and so covers bits 0 to 383; this reading adds bit
    // 384, the last one below the lowest set bit.
    EXPECT_EQ(by_power.bits_from(321), 0u);
    EXPECT_EQ(by_power.bits_from(385) & 1, 1u);
}

TEST(BigInteger, AdditionAndSubtractionUndoEachOtherAtFullWidth)
{
    BigInteger large(1), other(1);
    large.multiply_power_of_ten(380);
    // 7^450 has 1,264 bits and 10^380 has 1,263, so carries and borrows run through nearly the
    // whole width while the sum still fits.
    for (int i = 0; i < 450; ++i) other.multiply_small(7);
    BigInteger sum = large;
    sum.add(other);
    EXPECT_GT(compare(sum, large), 0);
    sum.subtract(other);
    EXPECT_EQ(compare(sum, large), 0);
    sum.subtract(large);
    EXPECT_EQ(sum.bit_length(), 0u);
}

TEST(BigInteger, TakeDigitLeavesTheRemainder)
{
    BigInteger divisor(1);
    divisor.multiply_power_of_ten(200);
    divisor.add_small(12345);
    for (unsigned digit = 0; digit < 10; ++digit) {
        BigInteger number = divisor;
        number.multiply_small(digit);
        // 999 is less than the divisor, so the quotient stays digit and 999 is what must be left.
        // Digit 0 covers a number smaller than its divisor.
        number.add_small(999);
        EXPECT_EQ(number.take_digit(divisor), digit);
        EXPECT_EQ(compare(number, BigInteger(999)), 0);
    }
}

// Growth past the capacity stops the program in every build, the release
// build included, instead of writing past the words.
TEST(BigIntegerDeathTest, GrowthPastTheCapacityStops)
{
    constexpr std::size_t capacity_bits = 32 * BigInteger::capacity_words;
    // The block runs in a child process, so its abort does not end the test run. The empty pattern
    // accepts whatever it prints.
    EXPECT_EXIT(
        {
            BigInteger number(1);
            number.shift_left(capacity_bits);
        },
        ::testing::KilledBySignal(SIGABRT), "");
    // 2^(capacity_bits - 1) still fits; doubling it needs one more bit, this time through
    // multiplication instead of a shift.
    EXPECT_EXIT(
        {
            BigInteger number(1);
            number.shift_left(capacity_bits - 1);
            number.multiply_small(2);
        },
        ::testing::KilledBySignal(SIGABRT), "");
    // The bound itself is allowed: a number whose top bit is the last one available must not stop
    // the program.
    BigInteger largest(1);
    largest.shift_left(capacity_bits - 1);
    EXPECT_EQ(largest.bit_length(), capacity_bits);
}

// So do a subtraction that would go below zero and a digit that is not one.
TEST(BigIntegerDeathTest, BrokenPreconditionsStop)
{
    BigInteger power(1);
    power.multiply_power_of_ten(100);
    BigInteger above = power;
    above.add_small(1);
    // The operands differ by 1 and are equally long, so comparing lengths alone would not catch
    // this one; the next block covers a much shorter left side.
    EXPECT_EXIT(
        {
            BigInteger smaller = power;
            smaller.subtract(above);
        },
        ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_EXIT(
        {
            BigInteger shorter(7);
            shorter.subtract(power);
        },
        ::testing::KilledBySignal(SIGABRT), "");
    // The quotient would be 10, one more than a digit can be.
    EXPECT_EXIT(
        {
            BigInteger ten_times = power;
            ten_times.multiply_small(10);
            ten_times.take_digit(power);
        },
        ::testing::KilledBySignal(SIGABRT), "");
    // Nine is the largest quotient allowed, and an exact multiple must leave zero.
    BigInteger nine_times = power;
    nine_times.multiply_small(9);
    EXPECT_EQ(nine_times.take_digit(power), 9u);
    EXPECT_EQ(nine_times.bit_length(), 0u);
}

} // namespace
} // namespace tempconv::testing
