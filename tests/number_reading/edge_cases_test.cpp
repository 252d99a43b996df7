// The texts whose outcome the notation and the rounding rules fix one by one.

#include "exact_decimal.hpp"
#include "reading_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tempconv::testing {
namespace {

// Pins down what parse_number, reached mostly through read_outcome, makes of chosen texts. Two
// tables of accepted and refused texts are compared row by row, a sweep finds the length at which
// a fraction exceeds the digit budget, and the last test probes four rounding midpoints from both
// sides. Long texts are built from repeated runs or exact decimal arithmetic instead of being
// typed out. The tests share no mutable state, so their order does not matter.
std::string repeated(std::size_t count, char byte) { return std::string(count, byte); }

// 5^exponent in decimal, by schoolbook multiplication.
std::string power_of_five_digits(int exponent)
{
    std::string digits = "1";
    for (int i = 0; i < exponent; ++i) {
        // The carry never exceeds 4, since 9 × 5 + 4 = 49, so one inserted digit is enough. From
        // "25": 5 × 5 leaves 5 and carries 2, 2 × 5 + 2 leaves 2 and carries 1, giving "125".
        int carry = 0;
        for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
            int product = (*it - '0') * 5 + carry;
            *it = static_cast<char>('0' + product % 10);
            carry = product / 10;
        }
        // Inserting can invalidate the iterators, so it waits until the digit loop is over.
        // Skipping a zero carry avoids a leading "0", which would spoil the digit count used for
        // padding.
        if (carry) digits.insert(digits.begin(), static_cast<char>('0' + carry));
    }
    return digits;
}

// 2^−150 = 5^150 / 10^150, written out with its 150 fraction digits.
std::string two_to_minus_150()
{
    std::string digits = power_of_five_digits(150);
    // 5^150 has 105 digits, so 45 zeros go in front. The unsigned subtraction cannot wrap, because
    // 5^n never has more than n digits for n of at least 1.
    return "0." + repeated(150 - digits.size(), '0') + digits;
}

// The text is a std::string, so a row can hold a NUL byte; the outcome is either binary32 bits or
// a refusal.
struct Case {
    std::string text;
    Outcome expected;
};

std::vector<Case> accepted_cases()
{
    // Halfway between zero and the smallest subnormal, 2^−149. The tie goes to the even
    // significand, which is zero.
    std::string smallest_midpoint = two_to_minus_150();
    std::string above_smallest_midpoint = smallest_midpoint;
    // A power of five ends in "5", so "6" raises the value by one unit of the 150th fraction
    // digit, enough to break the tie upwards.
    above_smallest_midpoint.back() = '6';
    // Ties go to the even significand: 16777217 lies between 16777216 and 16777218 and falls to
    // 0x4B800000, while 16777219 rises to 0x4B800002. Bits are compared, not floats, so that −0
    // differs from 0 and NaN can be matched.
    return {
        {"100", 0x42C80000u},
        {"-40", 0xC2200000u},
        {"37.5", 0x42160000u},
        {"98.6", 0x42C53333u},
        {"0.1", 0x3DCCCCCDu},
        {"1e5", 0x47C35000u},
        {".5", 0x3F000000u},
        {"5.", 0x40A00000u},
        {"+7", 0x40E00000u},
        {"5.e3", 0x459C4000u},
        {".5E-3", 0x3A03126Fu},
        {"12.5e+1", 0x42FA0000u},
        {"1e-0", 0x3F800000u},
        {"1e0000000000000000000000005", 0x47C35000u},
        {repeated(49, '0') + "1", 0x3F800000u},
        {"-0", 0x80000000u},
        {"-0.0e5", 0x80000000u},
        {"inf", 0x7F800000u},
        {"+inf", 0x7F800000u},
        {"-inf", 0xFF800000u},
        {"NaN", 0x7FC00000u},
        {"+NaN", 0x7FC00000u},
        {"-NaN", 0xFFC00000u},
        {"1e38", 0x7E967699u},
        {"1" + repeated(38, '0'), 0x7E967699u},
        {"1" + repeated(40, '0'), 0x7F800000u},
        {"1e39", 0x7F800000u},
        {"3.4028235e38", 0x7F7FFFFFu},
        {"3.4028236e38", 0x7F800000u},
        {"340282356779733661637539395458142568447", 0x7F7FFFFFu},
        {"340282356779733661637539395458142568448", 0x7F800000u},
        {"1.17549435e-38", 0x00800000u},
        {"1.1754942e-38", 0x007FFFFFu},
        {"1e-45", 0x00000001u},
        {"7.1e-46", 0x00000001u},
        {"7e-46", 0x00000000u},
        {smallest_midpoint, 0x00000000u},
        {above_smallest_midpoint, 0x00000001u},
        {"1e-50", 0x00000000u},
        {"-1e-50", 0x80000000u},
        {"16777216", 0x4B800000u},
        {"16777217", 0x4B800000u},
        {"16777218", 0x4B800001u},
        {"16777219", 0x4B800002u},
        {"1.000000059604644775390625", 0x3F800000u},
        {"1.000000059604644775390626", 0x3F800001u},
        {"1.0000000596046447753906249", 0x3F800000u},
        {"0." + repeated(179, '3'), 0x3EAAAAABu},
        {"1." + repeated(178, '3'), 0x3FAAAAABu},
        {repeated(400, '1'), 0x7F800000u},
        {"0." + repeated(60, '0') + repeated(400, '1'), 0x00000000u},
        {"0." + repeated(400, '1') + "e-100000000000000000", 0x00000000u},
        {"1e" + repeated(17, '9'), 0x7F800000u},
        {"1e" + repeated(18, '9'), 0x7F800000u},
        {"1e-" + repeated(18, '9'), 0x00000000u},
        {"-1e-" + repeated(18, '9'), 0x80000000u},
        {"0e" + repeated(18, '9'), 0x00000000u},
        {"-0e" + repeated(18, '9'), 0x80000000u},
        // Exponents of any length: leading zeros are free, and a magnitude
        // held beyond reach still meets long significands rightly.
        {"1e" + repeated(40, '0') + "5", 0x47C35000u},
        {"1e-" + repeated(40, '0') + "1", 0x3DCCCCCDu},
        {repeated(25, '1') + "e" + repeated(30, '9'), 0x7F800000u},
        {repeated(25, '1') + "e-" + repeated(30, '9'), 0x00000000u},
        {"0." + repeated(25, '0') + "e" + repeated(30, '9'), 0x00000000u},
        {"." + repeated(30, '0') + "e+" + repeated(30, '9'), 0x00000000u},
    };
}

std::vector<Case> refused_cases()
{
    const Outcome invalid = NumberRefusal::Invalid;
    // Only the empty text is Empty. The long rows sit just past the budget of 375: 180 threes
    // after "0." cost 180 + 180 + 17 = 377, and "1." with 179 threes costs 180 + 179 + 17 = 376.
    // The last row passes its length, since a plain literal would end at the NUL.
    return {
        {"", NumberRefusal::Empty},
        {"+", invalid},
        {"-", invalid},
        {".", invalid},
        {"+.", invalid},
        {"e5", invalid},
        {".e5", invalid},
        {".e1", invalid},
        {"1e", invalid},
        {"1e+", invalid},
        {"1e-", invalid},
        {"1e5.5", invalid},
        {"1.2.3", invalid},
        {"5-", invalid},
        {"1f", invalid},
        {"1,5", invalid},
        {"0x10", invalid},
        {"1_000", invalid},
        {"1 000", invalid},
        {"--5", invalid},
        {"+-5", invalid},
        {"Inf", invalid},
        {"INF", invalid},
        {"infinity", invalid},
        {"nan", invalid},
        {"NAN", invalid},
        {"+nan", invalid},
        {"\xEF\xBC\x91", invalid},
        {"0." + repeated(180, '3'), invalid},
        {"1." + repeated(179, '3'), invalid},
        // Junk after a prefix that would be a number on its own.
        {"1.e", invalid},
        {"infx", invalid},
        {"NaNa", invalid},
        {"-inf ", invalid},
        {" 1", invalid},
        {"1e5e5", invalid},
        {"1ee5", invalid},
        {"1e+-5", invalid},
        {std::string("1.5\0", 4), invalid},
    };
}

TEST(EdgeCases, AcceptedTextsGiveTheirBits)
{
    for (const Case& c : accepted_cases())
        EXPECT_EQ(describe(read_outcome(c.text)), describe(c.expected)) << "text: " << c.text;
}

TEST(EdgeCases, RefusedTextsGiveTheirKind)
{
    for (const Case& c : refused_cases())
        EXPECT_EQ(describe(read_outcome(c.text)), describe(c.expected)) << "text: " << c.text;
}

// The budget boundary of "0." and k digits: the first and last not "0".
TEST(EdgeCases, DigitBudgetBoundaryOfLongFractions)
{
    for (std::size_t k = 170; k <= 190; ++k) {
        // The outer digits are not "0", so all k fraction digits are significant; k must be at
        // least 2 for the unsigned subtraction.
        std::string text = "0.1" + repeated(k - 2, '0') + "7";
        // k significant digits scaled by 10^−k cost k + k + 17. At k = 179 that is exactly 375 and
        // accepted; at 180 it is 377 and refused.
        bool within = 2 * k + 17 <= 375;
        EXPECT_EQ(parse_number(text).has_value(), within) << "k = " << k;
        if (within) {
            EXPECT_EQ(std::get<std::uint32_t>(read_outcome(text)), reference_bits(text)) << "k = " << k;
        }
    }
}

// The four midpoints that decide zero, the first subnormal, the normal
// boundary and overflow, written exactly and with a tiny excess either way:
// a run of zeros then 1 above, a run of nines below. Within the budget they
// round as their side says; with a thousand zeros they are refused.
TEST(EdgeCases, BoundaryMidpointsWithATinyExcess)
{
    struct Boundary {
        std::uint32_t below;            // the binary32 under the midpoint
        std::uint32_t at, above, under; // results exactly at, above and below it
        std::size_t run;                // zeros or nines that keep the budget
    };
    // Only the first tie goes down, to zero; the other three have an odd lower neighbour and go
    // up, the last one to infinity.
    const Boundary boundaries[] = {
        {0x00000000u, 0x00000000u, 0x00000001u, 0x00000000u, 40},
        {0x00000001u, 0x00000002u, 0x00000002u, 0x00000001u, 40},
        {0x007FFFFFu, 0x00800000u, 0x00800000u, 0x007FFFFFu, 20},
        {0x7F7FFFFFu, 0x7F800000u, 0x7F800000u, 0x7F7FFFFFu, 100},
    };
    for (const Boundary& b : boundaries) {
        Decimal midpoint = midpoint_after(b.below);
        std::string exact = write_decimal(midpoint, Layout::Positional);
        std::string above = write_decimal(extended(midpoint, repeated(b.run, '0') + "1"), Layout::Positional);
        // Lowering the last digit by one and appending nines stays just under the midpoint: an
        // ending of 448 becomes 447.999…
        std::string under = write_decimal(extended(nudged(midpoint, false), repeated(b.run, '9')), Layout::Positional);
        std::string far_above = write_decimal(extended(midpoint, repeated(1000, '0') + "1"), Layout::Positional);
        EXPECT_EQ(describe(read_outcome(exact)), describe(b.at)) << exact;
        EXPECT_EQ(describe(read_outcome(above)), describe(b.above)) << above;
        EXPECT_EQ(describe(read_outcome(under)), describe(b.under)) << under;
        // Rounding to nearest is symmetric, so a minus sign changes the sign bit alone.
        EXPECT_EQ(describe(read_outcome("-" + above)), describe(b.above | 0x80000000u)) << above;
        // These values lie too near the binary32 range for a magnitude cut-off to settle them, so
        // the budget decides.
        EXPECT_EQ(describe(read_outcome(far_above)), "Invalid") << far_above;
        // Confirms by the independent classification that each run fits; the first row costs 146 +
        // 191 + 17 = 354.
        EXPECT_LE(classify_decimal(above).digit_budget, 375);
        EXPECT_LE(classify_decimal(under).digit_budget, 375);
    }
}

} // namespace
} // namespace tempconv::testing
