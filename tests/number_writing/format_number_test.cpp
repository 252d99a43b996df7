// The texts of single values and the layout of chosen digits.

#include <tempconv/number_text.hpp>

#include "detail/digit_string.hpp"
#include "detail/lay_out_digits.hpp"
#include "detail/number_text_writer.hpp"
#include "temperature.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tempconv {
namespace {

using namespace tempconv::detail;

// Takes the raw pattern rather than a float, so a case can name the sign of a zero or one
// particular NaN payload. The returned string owns its characters and so outlives the local
// NumberText.
std::string text_of(std::uint32_t bits)
{
    NumberText text = format_number(std::bit_cast<float>(bits));
    return std::string(text.view());
}

// A signed int argument would be ambiguous between the two overloads; pass an unsigned pattern or
// a float.
std::string text_of(float value) { return text_of(std::bit_cast<std::uint32_t>(value)); }

struct BitsAndText {
    std::uint32_t bits;
    std::string_view text;
};

TEST(FormatNumber, WritesTheTextsOfSingleValues)
{
    // Some neighbours show how a text is chosen. 0x4C000004 is 33554448, and the shorter 33554450
    // lies midway to the next float but reads back to this one, whose significand is even;
    // 0x4C000005 is 33554452, odd, and needs all eight digits. Exact ties between candidates go
    // up: 23.7890625 gives 23.789063 and 1048576.25 gives 1048576.3, where ties to even would end
    // in 2.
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
        EXPECT_EQ(text_of(bits), expected) << std::hex << "bits 0x" << bits;
    }
}

// The value is near -1.7e-38: "-0." takes three characters, then come 37 zeros and eight digits,
// 48 in all.
TEST(FormatNumber, TheLongestTextFillsTheCapacity) { EXPECT_EQ(text_of(0x80BCEB3Fu).size(), NumberText::capacity); }

TEST(FormatNumber, EveryNaNPayloadAndSignWritesTheSameText)
{
    // The patterns next to infinity, on both sides of the quiet bit and with all payload bits set;
    // the sign is dropped here, though "-inf" keeps it.
    for (std::uint32_t bits : {0x7F800001u, 0x7FBFFFFFu, 0x7FFFFFFFu, 0xFF800001u, 0xFFFFFFFFu, 0xFFC00001u}) {
        EXPECT_EQ(text_of(bits), "NaN") << std::hex << "bits 0x" << bits;
    }
}

// The conversions of 100 °F, 0 °F, 37 °C and 100 °C as the dialogue makes them.
TEST(FormatNumber, WritesTheResultsOfConversions)
{
    EXPECT_EQ(text_of(convert_temperature(Scale::Fahrenheit, 100.0f)), "37.77778");
    EXPECT_EQ(text_of(convert_temperature(Scale::Fahrenheit, 0.0f)), "-17.777779");
    EXPECT_EQ(text_of(convert_temperature(Scale::Celsius, 37.0f)), "98.6");
    EXPECT_EQ(text_of(convert_temperature(Scale::Celsius, 100.0f)), "212");
}

// Stands for 0.significant × 10^decimal_exponent, so "12" with 1 is 1.2. The significant digits
// must fit DigitString::capacity, as nothing here checks their length.
DigitString digits(std::string_view significant, int decimal_exponent)
{
    DigitString result;
    // Has to come before the copy below, which it would otherwise overwrite; places after the last
    // digit then hold the character '0'.
    std::memset(result.digits, '0', DigitString::capacity);
    result.leading_zeros = 0;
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
    // With n digits, an exponent of 0 or less puts zeros after "0.", one from 1 to n - 1 puts the
    // point among the digits, and one of n or more appends exponent - n zeros: "1" with 21 gets
    // twenty.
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
        NumberText text = NumberTextWriter::empty_text();
        NumberTextWriter::finish(text, lay_out_digits(digits(significant, exponent), NumberTextWriter::start(text)),
                                 false);
        EXPECT_EQ(text.view(), expected) << significant << " e" << exponent;
    }
}

} // namespace
} // namespace tempconv
