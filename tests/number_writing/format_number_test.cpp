// The texts of single values and the layout of chosen digits.

#include "number_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tempconv {
namespace {

std::string_view text_of(std::uint32_t bits, NumberText& text)
{
    text = format_number(std::bit_cast<float>(bits));
    return text.view();
}

struct BitsAndText {
    std::uint32_t bits;
    std::string_view text;
};

TEST(FormatNumber, WritesTheTextsOfSingleValues)
{
    constexpr BitsAndText cases[] = {
        {0x43540000, "212"},
        {0x42C80000, "100"},
        {0x3F800000, "1"},
        {0x3F000000, "0.5"},
        {0x3DCCCCCD, "0.1"},
        {0x3F7FFFFF, "0.99999994"},
        {0x3F800001, "1.0000001"},
        {0x42171C72, "37.77778"},
        {0x42C53333, "98.6"},
        {0xC18E38E4, "-17.777779"},
        {0xC1CCCCCC, "-25.599998"},
        {0xC3E5D5C2, "-459.66998"},
        {0xB7000000, "-0.0000076293945"},
        {0x33D6BF95, "0.0000001"},
        {0x60AD78EC, "100000000000000000000"},
        {0x4B800000, "16777216"},
        {0x4C000000, "33554432"},
        {0x4C000004, "33554450"},
        {0x4C000005, "33554452"},
        {0x41BE5000, "23.789063"},
        {0x49800002, "1048576.3"},
        {0x7F7FFFFF, "340282350000000000000000000000000000000"},
        {0x7E486AC6, "66600000000000000000000000000000000000"},
        {0x00800000, "0.000000000000000000000000000000000000011754944"},
        {0x00000001, "0.000000000000000000000000000000000000000000001"},
        {0x80BCEB3F, "-0.000000000000000000000000000000000000017349464"},
        {0x00000000, "0"},
        {0x80000000, "0"},
        {0x7FC00000, "NaN"},
        {0xFFC00000, "NaN"},
        {0x7F800000, "inf"},
        {0xFF800000, "-inf"},
    };
    for (const auto& [bits, expected] : cases) {
        NumberText text;
        EXPECT_EQ(text_of(bits, text), expected) << std::hex << "bits 0x" << bits;
    }
}

TEST(FormatNumber, TheLongestTextFillsTheCapacity)
{
    NumberText text;
    EXPECT_EQ(text_of(0x80BCEB3F, text).size(), NumberText::capacity);
}

TEST(FormatNumber, EveryNaNPayloadAndSignWritesTheSameText)
{
    for (std::uint32_t bits : {0x7F800001u, 0x7FBFFFFFu, 0x7FFFFFFFu, 0xFF800001u, 0xFFFFFFFFu, 0xFFC00001u}) {
        NumberText text;
        EXPECT_EQ(text_of(bits, text), "NaN") << std::hex << "bits 0x" << bits;
    }
}

// The conversions of 100 °F, 0 °F and 37 °C, each in three binary32 steps.
TEST(FormatNumber, WritesTheResultsOfConversions)
{
    auto from_fahrenheit = [](float x) {
        float t = x - 32.0f;
        t = t * 5.0f;
        return t / 9.0f;
    };
    auto from_celsius = [](float x) {
        float t = x * 9.0f;
        t = t / 5.0f;
        return t + 32.0f;
    };
    EXPECT_EQ(format_number(from_fahrenheit(100.0f)).view(), "37.77778");
    EXPECT_EQ(format_number(from_fahrenheit(0.0f)).view(), "-17.777779");
    EXPECT_EQ(format_number(from_celsius(37.0f)).view(), "98.6");
    EXPECT_EQ(format_number(from_celsius(100.0f)).view(), "212");
}

DigitString digits(std::string_view significant, int decimal_exponent)
{
    DigitString result{};
    std::memcpy(result.digits, significant.data(), significant.size());
    result.digit_count = static_cast<std::uint8_t>(significant.size());
    result.decimal_exponent = static_cast<std::int16_t>(decimal_exponent);
    return result;
}

TEST(LayOutDigits, PlacesThePointOrTheZerosByTheExponent)
{
    struct Case {
        std::string_view significant;
        int decimal_exponent;
        std::string_view text;
    };
    constexpr Case cases[] = {
        {"1", -6, "0.0000001"},
        {"5", 0, "0.5"},
        {"25", 0, "0.25"},
        {"3777778", 2, "37.77778"},
        {"12", 1, "1.2"},
        {"123", 2, "12.3"},
        {"123", 3, "123"},
        {"1", 1, "1"},
        {"1", 21, "100000000000000000000"},
        {"34028235", 39, "340282350000000000000000000000000000000"},
        {"1", -44, "0.000000000000000000000000000000000000000000001"},
    };
    for (const auto& [significant, exponent, expected] : cases) {
        NumberText text;
        lay_out_digits(digits(significant, exponent), text);
        EXPECT_EQ(text.view(), expected) << significant << " e" << exponent;
    }
}

} // namespace
} // namespace tempconv
