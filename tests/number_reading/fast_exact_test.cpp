// The fast methods against the exact one: every result of Clinger's fast path
// and of Eisel-Lemire is confirmed by big-integer comparisons with the
// midpoints on both sides of it, and the table of powers of five is checked
// against exact powers.

#include "detail/big_integer.hpp"
#include "detail/clinger_fast_path.hpp"
#include "detail/eisel_lemire.hpp"
#include "detail/exact_rounding.hpp"
#include "exact_decimal.hpp"
#include "sanitized_build.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>

namespace tempconv::testing {

using namespace tempconv::detail;
namespace {

constexpr std::size_t scale_divisor = test_support::sanitized_build ? 10 : 1;

// digits × 10^exponent as the grammar would give it; digits must outlive it.
detail::Decimal whole_number(std::string_view digits, std::int64_t exponent)
{
    detail::Decimal decimal;
    decimal.integer_digits = digits;
    decimal.exponent = exponent;
    return decimal;
}

// True when bits is the correctly rounded value: the exact method, asked from
// the neighbour below and from bits itself, lands on bits both times.
::testing::AssertionResult confirmed_exactly(std::uint64_t digits, std::int64_t scaled, std::uint32_t bits)
{
    std::string written = std::to_string(digits);
    std::uint32_t from_below = bits == 0 ? 0 : round_exactly(whole_number(written, scaled), bits - 1);
    std::uint32_t from_itself =
        bits == binary32::positive_infinity_bits ? bits : round_exactly(whole_number(written, scaled), bits);
    if (from_below == bits && from_itself == bits) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << digits << "e" << scaled << ": fast " << std::hex << bits
                                         << ", exact from below " << from_below << ", from itself " << from_itself;
}

TEST(PowersOfFive, EveryEntryBracketsItsExactPower)
{
    for (int exponent = smallest_power_of_five; exponent <= largest_power_of_five; ++exponent) {
        const PowerOfFive& power = power_of_five(exponent);
        ASSERT_NE(power.high >> 63, 0u) << exponent;
        // 5^e in [t, t + 1) × 2^b, checked as t × 2^b ≤ 5^e < (t + 1) × 2^b with
        // the negative powers of two and five moved to the other side.
        BigInteger significand(power.high);
        significand.shift_left(64);
        significand.add(BigInteger(power.low));
        BigInteger next = significand;
        next.add_small(1);
        BigInteger five(1);
        int twos = power.binary_exponent;
        if (exponent >= 0)
            five.multiply_power_of_five(static_cast<unsigned>(exponent));
        else {
            significand.multiply_power_of_five(static_cast<unsigned>(-exponent));
            next.multiply_power_of_five(static_cast<unsigned>(-exponent));
        }
        if (twos >= 0) {
            significand.shift_left(static_cast<std::size_t>(twos));
            next.shift_left(static_cast<std::size_t>(twos));
        } else {
            five.shift_left(static_cast<std::size_t>(-twos));
        }
        EXPECT_LE(compare(significand, five), 0) << exponent;
        EXPECT_GT(compare(next, five), 0) << exponent;
    }
}

TEST(FastMethods, ClingerResultsAreConfirmedExactly)
{
    std::mt19937_64 random(11);
    for (std::size_t i = 0; i < 100'000 / scale_divisor; ++i) {
        std::uint64_t digits = 1 + random() % largest_exact_significand;
        auto scaled = static_cast<std::int64_t>(random() % 21) - 10;
        auto value = clinger_fast_path(digits, scaled);
        ASSERT_TRUE(value.has_value());
        EXPECT_TRUE(confirmed_exactly(digits, scaled, std::bit_cast<std::uint32_t>(*value)));
    }
}

// Random significands of every length at every exponent of the table.
TEST(FastMethods, EiselLemireResultsAreConfirmedExactly)
{
    std::mt19937_64 random(12);
    std::size_t undecided = 0;
    for (std::size_t i = 0; i < 200'000 / scale_divisor; ++i) {
        std::uint64_t digits = random() >> (random() % 64);
        if (digits == 0 || digits >= 10'000'000'000'000'000'000u) continue;
        int exponent =
            smallest_power_of_five + static_cast<int>(random() % (largest_power_of_five - smallest_power_of_five + 1));
        FastRounding fast = eisel_lemire(digits, false, exponent);
        if (!fast.decided) fast = eisel_lemire_closely(digits, false, exponent);
        std::uint32_t bits = fast.bits;
        if (!fast.decided) {
            // Mostly exact midpoints: whole numbers with many factors of two.
            ++undecided;
            std::string written = std::to_string(digits);
            bits = round_exactly(whole_number(written, exponent), fast.bits);
        }
        EXPECT_TRUE(confirmed_exactly(digits, exponent, bits));
    }
    // Deferring is for the rare values at or next to a midpoint.
    EXPECT_LT(undecided, 200'000 / scale_divisor / 100);
}

// The leading digits of midpoints, and their neighbours: the products that
// lie nearest the rounding boundaries. Whatever one word and the closer look
// decide is confirmed, for exact digits of every length and for truncated
// ones, which always keep 19 digits.
TEST(FastMethods, EiselLemireNearMidpointsIsConfirmedOrDefers)
{
    std::mt19937_64 random(13);
    auto check = [](std::uint64_t digits, bool truncated, int exponent) {
        for (FastRounding fast :
             {eisel_lemire(digits, truncated, exponent), eisel_lemire_closely(digits, truncated, exponent)}) {
            if (!fast.decided) continue;
            EXPECT_TRUE(confirmed_exactly(digits, exponent, fast.bits));
            if (truncated) {
                EXPECT_TRUE(confirmed_exactly(digits + 1, exponent, fast.bits));
            }
        }
    };
    for (std::size_t i = 0; i < 100'000 / scale_divisor; ++i) {
        Decimal midpoint = midpoint_after(static_cast<std::uint32_t>(random() % 0x7F80'0000u));
        for (std::size_t kept : {std::min<std::size_t>(midpoint.digits.size(), 1 + random() % 19), std::size_t{19}}) {
            if (kept > midpoint.digits.size()) continue;
            std::uint64_t digits = std::stoull(midpoint.digits.substr(0, kept));
            auto exponent = static_cast<int>(midpoint.exponent + static_cast<long long>(midpoint.digits.size() - kept));
            if (exponent < smallest_power_of_five || exponent > largest_power_of_five) continue;
            for (std::uint64_t nearby : {digits - 1, digits, digits + 1}) {
                if (nearby == 0) continue;
                check(nearby, false, exponent);
                if (kept == significand_digits) check(nearby, true, exponent);
            }
        }
    }
}

} // namespace
} // namespace tempconv::testing
