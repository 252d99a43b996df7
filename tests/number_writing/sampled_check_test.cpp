// A sample of the check that tools/verify_format makes of every bit pattern:
// a stride through all of them, every power of two with its neighbours,
// subnormals with few fraction bits, and every value that lies exactly
// halfway between two shortest candidates. Each set is split into parts
// that ctest can run in parallel; under the sanitizers the sets are thinned.

#include "detail/powers_of_ten.hpp"
#include "format_check.hpp"
#include "sanitized_build.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace tempconv {
namespace {

using format_check::Tally;

constexpr std::uint32_t thinning = test_support::sanitized_build ? 16 : 1;

constexpr std::uint32_t parts = 8;
constexpr std::uint64_t magnitude_count = 1ull << 31;

void expect_no_mismatch(const Tally& tally)
{
    EXPECT_GT(tally.checked, 0u);
    EXPECT_EQ(tally.mismatched, 0u) << format_check::summarise(tally, parse_number);
}

class SampledCheck : public testing::TestWithParam<std::uint32_t> {};

// A prime stride, so the sample meets every exponent and varied low bits.
TEST_P(SampledCheck, StrideThroughAllPatterns)
{
    constexpr std::uint64_t stride = 37 * thinning;
    Tally tally;
    for (std::uint64_t magnitude = GetParam() * stride; magnitude < magnitude_count; magnitude += parts * stride)
        format_check::check_magnitude(static_cast<std::uint32_t>(magnitude), parse_number, tally);
    expect_no_mismatch(tally);
}

// The value (c × 2^u, with c = 2^23 + f and the ulp 2^u) is halfway between
// two candidates (s and s + 1) × 10^k when 2v / 10^k is odd, k being the
// decimal exponent of the ulp: for k < 0 this asks that c has exactly
// −(u + 1 − k) trailing zero bits. No tie arises for k ≥ 0 or below 2^−126.
TEST_P(SampledCheck, ValuesHalfwayBetweenTwoCandidates)
{
    Tally tally;
    std::uint64_t index = 0;
    for (int exponent_field = 1; exponent_field <= 254; ++exponent_field) {
        int ulp_exponent = exponent_field - 150;
        int decimal_exponent = detail::powers_of_ten::floor_log10_of_power_of_two(ulp_exponent);
        int trailing_zeros = -(ulp_exponent + 1 - decimal_exponent);
        if (decimal_exponent >= 0 || trailing_zeros < 0 || trailing_zeros > 22) continue;
        std::uint32_t step = 2u << trailing_zeros;
        for (std::uint32_t fraction = 1u << trailing_zeros; fraction < (1u << 23); fraction += step, ++index) {
            if (index % (parts * thinning) != GetParam() * thinning) continue;
            format_check::check_magnitude(static_cast<std::uint32_t>(exponent_field) << 23 | fraction, parse_number,
                                          tally);
        }
    }
    expect_no_mismatch(tally);
}

INSTANTIATE_TEST_SUITE_P(Shards, SampledCheck, testing::Range(0u, parts));

TEST(SampledCheck, PowersOfTwoAndTheirNeighbours)
{
    Tally tally;
    for (std::uint32_t exponent_field = 1; exponent_field <= 254; ++exponent_field)
        for (std::uint32_t offset = 0; offset < 5; ++offset)
            format_check::check_magnitude((exponent_field << 23) + offset - 2, parse_number, tally);
    expect_no_mismatch(tally);
}

TEST(SampledCheck, SubnormalsWithFewFractionBits)
{
    Tally tally;
    for (std::uint32_t fraction = 0; fraction < (1u << 16); fraction += thinning)
        format_check::check_magnitude(fraction, parse_number, tally);
    for (std::uint32_t high = 16; high < 23; ++high)
        for (std::uint32_t low = 0; low < high; ++low)
            format_check::check_magnitude(1u << high | 1u << low, parse_number, tally);
    for (std::uint32_t below = 1; below <= 4096; below += thinning)
        format_check::check_magnitude((1u << 23) - below, parse_number, tally);
    expect_no_mismatch(tally);
}

TEST(SampledCheck, ClassesWithoutDigits)
{
    Tally tally;
    for (std::uint32_t bits : {0x00000000u, 0x7F800000u, 0x7F800001u, 0x7FC00000u, 0x7FFFFFFFu})
        format_check::check_magnitude(bits, parse_number, tally);
    expect_no_mismatch(tally);
}

} // namespace
} // namespace tempconv
