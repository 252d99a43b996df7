// Decoding and the choice of digits: the rounding intervals, the two kinds
// of tie, and the narrower interval below a power of two.

#include "detail/big_integer.hpp"
#include <tempconv/number_text.hpp>

#include "detail/decoded_value.hpp"
#include "detail/exact_shortest_digits.hpp"
#include "detail/shortest_digits.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string_view>

namespace tempconv {

using namespace tempconv::detail;
namespace {

// The value is scaled_significand × 2^binary_exponent, and the gaps are counted in the same unit,
// so both interval ends stay integers. Usually the significand is doubled, which makes half the
// spacing 1: 0x3F800001 is 2 × 0x800001 × 2^−24. For 0x7F000000 it is multiplied by four, 2^25 ×
// 2^102 = 2^127, so that the narrower lower gap is 1 and the upper one 2.
TEST(DecodeValue, GivesTheValueAndItsIntervalAsScaledIntegers)
{
    struct Case {
        std::uint32_t bits;
        DecodedValue expected;
    };
    constexpr Case cases[] = {
        {0x00000001, {2, 1, 1, -150, true}},            // smallest subnormal
        {0x807FFFFF, {2 * 0x7FFFFF, 1, 1, -150, true}}, // odd subnormal, still inclusive
        {0x00800000, {1u << 25, 1, 2, -151, true}},     // power of two: narrower below
        {0x7F000000, {1u << 25, 1, 2, 102, true}},
        {0x3F800001, {2 * 0x800001, 1, 1, -24, false}}, // odd fraction: ends excluded
        {0x4C000004, {2 * 0x800004, 1, 1, 1, true}},    // even fraction: ends included
        {0x7F7FFFFF, {2 * 0xFFFFFF, 1, 1, 103, false}}, // largest finite
    };
    for (const auto& [bits, expected] : cases) {
        DecodedValue value = decode_value(bits);
        SCOPED_TRACE(testing::Message() << std::hex << "bits 0x" << bits);
        EXPECT_EQ(value.scaled_significand, expected.scaled_significand);
        EXPECT_EQ(value.lower_gap, expected.lower_gap);
        EXPECT_EQ(value.upper_gap, expected.upper_gap);
        EXPECT_EQ(value.binary_exponent, expected.binary_exponent);
        EXPECT_EQ(value.inclusive, expected.inclusive);
    }
}

// Exact three-way comparison of digits × 10^(k − n) with multiple × 2^e.
int compare_decimal_with_binary(const DigitString& digits, std::uint64_t multiple, int binary_exponent)
{
    // Both sides must stay integers for the result to be exact, so a negative power is moved
    // across as a factor of the other side instead of being divided out.
    BigInteger decimal(0), binary(multiple);
    for (char digit : digits.view()) {
        decimal.multiply_small(10);
        decimal.add_small(static_cast<std::uint32_t>(digit - '0'));
    }
    // The decimal point stands before the first digit, so the last digit weighs
    // 10^(decimal_exponent − digit_count): "23789063" with exponent 2 is 23789063 × 10^−6.
    int decimal_exponent = digits.decimal_exponent - digits.digit_count;
    if (decimal_exponent >= 0)
        decimal.multiply_power_of_ten(static_cast<unsigned>(decimal_exponent));
    else
        binary.multiply_power_of_ten(static_cast<unsigned>(-decimal_exponent));
    if (binary_exponent >= 0)
        binary.shift_left(static_cast<std::size_t>(binary_exponent));
    else
        decimal.shift_left(static_cast<std::size_t>(-binary_exponent));
    return compare(decimal, binary);
}

// Tests the digits against both ends of the rounding interval without using either digit
// generator. For 0x3DCCCCCD, which is 26843546 × 2^−28, the digit "1" becomes 2^28 = 268435456,
// and the ends become 268435450 and 268435470, so 0.1 lies inside.
bool lies_inside(const DigitString& digits, const DecodedValue& value)
{
    int above_low =
        compare_decimal_with_binary(digits, value.scaled_significand - value.lower_gap, value.binary_exponent);
    // Negated so that a positive result means inside at this end too.
    int below_high =
        -compare_decimal_with_binary(digits, value.scaled_significand + value.upper_gap, value.binary_exponent);
    // A text exactly on an end is a tie, which reading resolves to the even significand. 33554450
    // is the upper end of 0x4C000004 (16777225 × 2) and compares equal there, so it counts as
    // inside only because that value is inclusive.
    return value.inclusive ? above_low >= 0 && below_high >= 0 : above_low > 0 && below_high > 0;
}

// The digits carry no point: decimal_exponent places it before the first one, so "1" with 0 means
// 0.1.
struct Trap {
    std::uint32_t bits;
    std::string_view significant;
    int decimal_exponent;
    const char* why;
};

TEST(ShortestDigits, BothMethodsAvoidTheKnownTraps)
{
    constexpr Trap traps[] = {
        {0x41BE5000, "23789063", 2, "23.7890625: equally near 23.789062 and 23.789063, rounded up"},
        {0x49800002, "10485763", 7, "1048576.25: equally near 1048576.2 and 1048576.3, rounded up"},
        {0x4C000004, "3355445", 8, "33554448: the end 33554450 is short and included, f even"},
        {0x4C000005, "33554452", 8, "33554452: the end 33554450 is excluded, f odd"},
        {0x4C000000, "33554432", 8, "2^25: 33554430 lies beyond the narrower lower end"},
        {0x4F000001, "2147484", 10, "2147483904: shortest 2147484000, not the nearer 2147483900"},
        {0x3DCCCCCD, "1", 0, "0.1 from binary32, not the 17 digits of a binary64"},
        {0x00000001, "1", -44, "smallest subnormal"},
    };
    for (const auto& [bits, significant, exponent, why] : traps) {
        SCOPED_TRACE(why);
        DecodedValue value = decode_value(bits);
        // Fixed digits are expected of both methods, since comparing them only with each other
        // would miss a mistake they share.
        for (const DigitString& digits : {shortest_digits(value), exact_shortest_digits(value)}) {
            EXPECT_EQ(digits.view(), significant);
            EXPECT_EQ(digits.decimal_exponent, exponent);
            EXPECT_TRUE(lies_inside(digits, value));
        }
    }
}

// Below every power of two the next binary32 is half as far away as above
// it, so a text that would read back as that neighbour must not be chosen.
TEST(ShortestDigits, EveryPowerOfTwoKeepsInsideItsNarrowerInterval)
{
    // Fields 1 to 254 with a zero fraction are the normal powers of two; 0 would give zero and 255
    // infinity.
    for (std::uint32_t exponent = 1; exponent <= 254; ++exponent) {
        std::uint32_t bits = exponent << 23;
        SCOPED_TRACE(testing::Message() << std::hex << "bits 0x" << bits);
        DecodedValue value = decode_value(bits);
        // The exact digits serve as the reference for the other method, so they are first held
        // against the interval themselves.
        DigitString exact = exact_shortest_digits(value);
        EXPECT_TRUE(lies_inside(exact, value));
        EXPECT_EQ(shortest_digits(value), exact);
        NumberText text = format_number(std::bit_cast<float>(bits));
        auto back = parse_number(text.view());
        // Must stop the test here, because the next line dereferences the result.
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), bits);
    }
}

} // namespace
} // namespace tempconv
