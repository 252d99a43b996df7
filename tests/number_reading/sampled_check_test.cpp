// A sample of the check that tools/verify_parse makes of every finite
// pattern: a prime stride through all of them, the edges of every binade
// with both signs, the first subnormals, the patterns around one and those
// at the edge of the one-operation fast path. The
// checking texts are first held against fixed texts and against the tests'
// own exact expansion, so that a fault in writing them cannot hide a fault
// in reading them.

#include "exact_decimal.hpp"
#include "parse_check.hpp"
#include "midpoint_decimal.hpp"
#include "sanitized_build.hpp"
#include "spellings.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace tempconv {
namespace {

using parse_check::Sample;
using parse_check::Tally;

constexpr std::uint32_t thinning = test_support::sanitized_build ? 2 : 1;

std::string midpoint_text(std::uint32_t pattern)
{
    parse_check::BinadeMidpoints midpoints(pattern >> 23);
    parse_check::ExactDecimal midpoint;
    midpoints.midpoint_above(pattern & 0x7F'FFFFu, midpoint);
    parse_check::Text text;
    parse_check::write_midpoint(midpoint, text);
    return std::string(text.view());
}

void expect_no_mismatch(const Tally& tally)
{
    for (const parse_check::FamilyCount& count : tally.families) EXPECT_GT(count.checked, 0u);
    EXPECT_EQ(tally.mismatched(), 0u) << parse_check::summarise(tally);
}

TEST(CheckingTexts, MidpointsAndTheirNeighboursAreWrittenOutExactly)
{
    // With the digit budget of each text: the budget decides which texts
    // must be refused.
    struct Case {
        std::uint32_t pattern;
        std::string_view midpoint, just_above, just_below;
        std::array<std::int64_t, 3> budgets;
    };
    const Case cases[] = {
        {0x3F80'0000u,
         "1.000000059604644775390625",
         "1.000000059604644775390625000000000000000000001",
         "1.00000005960464477539062499999999999999999999",
         {66, 108, 106}},
        {0x4B80'0000u, "16777217", "16777217.000000000000000000001", "16777216.99999999999999999999", {8, 67, 65}},
        // The lowered last digit is a "0" between other digits.
        {0x4B80'0002u, "16777221", "16777221.000000000000000000001", "16777220.99999999999999999999", {8, 67, 65}},
        {0x7F7F'FFFFu,
         "340282356779733661637539395458142568448",
         "340282356779733661637539395458142568448.000000000000000000001",
         "340282356779733661637539395458142568447.99999999999999999999",
         {39, 98, 96}},
    };
    for (const Case& known : cases) {
        parse_check::BinadeMidpoints midpoints(known.pattern >> 23);
        parse_check::ExactDecimal midpoint;
        midpoints.midpoint_above(known.pattern & 0x7F'FFFFu, midpoint);
        parse_check::Text text;
        EXPECT_EQ(parse_check::write_midpoint(midpoint, text), known.budgets[0]);
        EXPECT_EQ(text.view(), known.midpoint);
        EXPECT_EQ(parse_check::write_just_above(midpoint, text), known.budgets[1]);
        EXPECT_EQ(text.view(), known.just_above);
        EXPECT_EQ(parse_check::write_just_below(midpoint, text), known.budgets[2]);
        EXPECT_EQ(text.view(), known.just_below);
        EXPECT_EQ(text.negative_view(), "-" + std::string(known.just_below));
    }
    // 2^−150: 45 zeros after the point, then 105 digits.
    std::string half_subnormal = midpoint_text(0);
    EXPECT_EQ(half_subnormal.size(), 152u);
    EXPECT_EQ(half_subnormal.substr(0, 51), "0." + std::string(45, '0') + "7006");
    EXPECT_TRUE(half_subnormal.ends_with("0791015625"));
}

// The tests' own expansion works with growing vectors of limbs instead of a
// power made once per binade.
TEST(CheckingTexts, MidpointsAgreeWithAnIndependentExpansion)
{
    auto agree = [](std::uint32_t pattern) {
        std::string expected = testing::write_decimal(testing::midpoint_after(pattern), testing::Layout::Positional);
        EXPECT_EQ(midpoint_text(pattern), expected) << std::hex << pattern;
    };
    for (std::uint32_t exponent_field = 0; exponent_field < 255; ++exponent_field)
        for (std::uint32_t fraction : {0u, 1u, 0x2A'AAAAu, 0x7F'FFFEu, 0x7F'FFFFu})
            agree(exponent_field << 23 | fraction);
    for (std::uint64_t pattern = 0; pattern < parse_check::finite_pattern_end; pattern += 65521 * thinning)
        agree(static_cast<std::uint32_t>(pattern));
}

TEST(CheckingTexts, ShortestTextsAreRespelledWithTheSameValue)
{
    struct Case {
        std::string_view shortest;
        std::array<std::string_view, parse_check::spelling_count> spellings;
    };
    const Case cases[] = {
        {"212", {"212", "212.0", "0212", "212e0", "21.2e1", "2120e-1"}},
        {"0.5", {"0.5", "0.50", "00.5", "0.5e0", "0.05e1", "5e-1"}},
        {"1.5", {"1.5", "1.50", "01.5", "1.5e0", "0.15e1", "15e-1"}},
        {"0.0014", {"0.0014", "0.00140", "00.0014", "0.0014e0", "0.00014e1", "0.014e-1"}},
        {"0", {"0", "0.0", "00", "0e0", "0.0e1", "00e-1"}},
    };
    parse_check::Text text;
    for (const Case& known : cases) {
        for (std::size_t spelling = 0; spelling < parse_check::spelling_count; ++spelling) {
            parse_check::write_spelling(known.shortest, static_cast<parse_check::Spelling>(spelling), text);
            EXPECT_EQ(text.view(), known.spellings[spelling]) << known.shortest << " spelling " << spelling;
        }
    }
}

constexpr std::uint32_t parts = 8;

class SampledReading : public ::testing::TestWithParam<std::uint32_t> {};

// A prime stride, so the sample meets every binade and varied low bits; each
// part takes one stretch of the patterns.
TEST_P(SampledReading, StrideThroughAllPatterns)
{
    constexpr std::uint32_t part_length = parse_check::finite_pattern_end / parts;
    Tally tally;
    parse_check::check_patterns(GetParam() * part_length, (GetParam() + 1) * part_length,
                                Sample{.stride = 4099 * thinning, .negative_every = 97}, tally);
    expect_no_mismatch(tally);
}

INSTANTIATE_TEST_SUITE_P(Parts, SampledReading, ::testing::Range(0u, parts));

// Where one binade meets the next the neighbours' spacing changes; both signs.
TEST(SampledReading, EdgesOfEveryBinade)
{
    Tally tally;
    for (std::uint32_t exponent_field = 0; exponent_field < 255; ++exponent_field) {
        std::uint32_t first = exponent_field << 23, last = first | 0x7F'FFFFu;
        parse_check::check_patterns(first, first + 4, Sample{.stride = 1, .negative_every = 1}, tally);
        parse_check::check_patterns(last - 3, last + 1, Sample{.stride = 1, .negative_every = 1}, tally);
    }
    expect_no_mismatch(tally);
}

TEST(SampledReading, FirstSubnormalsAndTheValuesAroundOne)
{
    Tally tally;
    parse_check::check_patterns(0, 4096 / thinning, Sample{.stride = 1, .negative_every = 1}, tally);
    parse_check::check_patterns(0x3F80'0000u - 2048 / thinning, 0x3F80'0000u + 2048 / thinning,
                                Sample{.stride = 1, .negative_every = 1}, tally);
    expect_no_mismatch(tally);
}

// Digits up to 2^24 − 1 with a power of ten up to 10^10 either way take one
// binary32 operation; a limit set one too high rounds twice. The patterns
// near D × 10^k for D at that edge have shortest texts with these digits.
TEST(SampledReading, AroundTheEdgeOfTheOneOperationFastPath)
{
    Tally tally;
    for (double digits : {16777215.0, 16777216.0, 16777217.0, 16777218.0}) {
        for (int exponent = -10; exponent <= 10; ++exponent) {
            auto near = std::bit_cast<std::uint32_t>(static_cast<float>(digits * std::pow(10.0, exponent)));
            parse_check::check_patterns(near - 2, near + 3, Sample{.stride = 1, .negative_every = 1}, tally);
        }
    }
    expect_no_mismatch(tally);
}

} // namespace
} // namespace tempconv
