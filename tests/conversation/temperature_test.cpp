/*
 * Pins down the temperature conversion to the exact bit, then the mapping between scales and their
 * letters. The main table feeds each value through convert_temperature and compares the raw bits
 * of the answer, covering rounding, signed zero, infinities and overflow in an intermediate step.
 * NaN has a test of its own, since it has no single bit pattern to compare with.
 */
#include "temperature.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tempconv {
namespace {

// Names a float exactly, so that a case can sit on a boundary such as 0x7DE38E39 without depending
// on how a decimal literal rounds.
float from_bits(std::uint32_t bits) { return std::bit_cast<float>(bits); }
std::uint32_t bits_of(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(ConvertTemperature, GivesTheBitsOfTheThreeRoundedSteps)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        Scale from;
        float value;
        std::uint32_t result;
    };
    // The values are the binary32 values nearest to the decimal answers.
    const Case cases[] = {
        {Scale::Celsius, 100.0f, 0x43540000},    // 212
        {Scale::Fahrenheit, 212.0f, 0x42C80000}, // 100
        {Scale::Celsius, 37.0f, 0x42C53333},     // 98.59999847
        {Scale::Fahrenheit, 98.6f, 0x42140000},  // 37: 332.99999237... rounds to 333
        {Scale::Celsius, -40.0f, 0xC2200000},
        {Scale::Fahrenheit, -40.0f, 0xC2200000},
        {Scale::Fahrenheit, 0.0f, 0xC18E38E4},     // -17.77777863
        {Scale::Celsius, -17.777779f, 0x00000000}, // -160.0000076... rounds to -160
        {Scale::Fahrenheit, 32.0f, 0x00000000},    // positive zero
        {Scale::Celsius, 0.0f, 0x42000000},
        {Scale::Celsius, -0.0f, 0x42000000},
        {Scale::Fahrenheit, 100.0f, 0x42171C72},  // 37.77777863
        {Scale::Celsius, -273.15f, 0xC3E5D5C2},   // -459.66998291
        {Scale::Celsius, -17.77778f, 0xB7000000}, // -0.00000762939453125
        {Scale::Celsius, 3.7e37f, 0x7E486AC6},    // about 6.66e37
        {Scale::Celsius, 3.8e37f, 0x7F800000},    // the product overflows
        {Scale::Celsius, from_bits(0x7DE38E39), 0x7F800000},
        {Scale::Celsius, -3.8e37f, 0xFF800000},
        {Scale::Fahrenheit, -1e38f, 0xFF800000}, // x - 32 fits, the product does not
        {Scale::Fahrenheit, infinity, 0x7F800000},
        {Scale::Fahrenheit, -infinity, 0xFF800000},
        {Scale::Celsius, std::numeric_limits<float>::denorm_min(), 0x42000000},
    };
    // Bits are compared because == treats both zeros as equal: Fahrenheit 32 must give 0x00000000,
    // and 0x80000000 would pass a comparison of values.
    for (const auto& [from, value, result] : cases)
        EXPECT_EQ(bits_of(convert_temperature(from, value)), result) << (from == Scale::Celsius ? "C " : "F ") << value;
}

TEST(ConvertTemperature, OverflowsFromCelsiusFromTheSmallestValueWhoseProductDoes)
{
    // The two inputs are neighbouring floats near 3.78e37. Nine times the larger no longer fits in
    // a float, although the final answer, about 6.8e37, would.
    EXPECT_TRUE(std::isinf(convert_temperature(Scale::Celsius, from_bits(0x7DE38E39))));
    EXPECT_TRUE(std::isfinite(convert_temperature(Scale::Celsius, from_bits(0x7DE38E38))));
}

TEST(ConvertTemperature, CarriesNaNThrough)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(convert_temperature(Scale::Celsius, nan)));
    EXPECT_TRUE(std::isnan(convert_temperature(Scale::Fahrenheit, nan)));
}

TEST(RecogniseScale, KnowsOnlyTheTwoCapitalLetters)
{
    EXPECT_EQ(recognise_scale("F"), Scale::Fahrenheit);
    EXPECT_EQ(recognise_scale("C"), Scale::Celsius);
    // The last entry needs its explicit length: made from the literal alone, the view would be
    // empty and repeat the first case.
    const std::string_view others[] = {
        "", "f", "c", "FF", "F C", "Fahrenheit", "Celsius", "\u00B0F", "K", "\uFEFFF", std::string_view("\0", 1)};
    for (const auto other : others) EXPECT_EQ(recognise_scale(other), std::nullopt) << other;
    EXPECT_EQ(target_letter(Scale::Fahrenheit), "C");
    EXPECT_EQ(target_letter(Scale::Celsius), "F");
}

} // namespace
} // namespace tempconv
