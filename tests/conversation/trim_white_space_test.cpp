/*
 * Checks trimming against an independent list of white space, first one code point at a time over
 * the whole of Unicode, then on chosen texts with white space at the ends and inside. A last test
 * fixes that the result points into the caller's text instead of a copy.
 */
#include "trim_white_space.hpp"

#include "utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace tempconv {
namespace {

// U+180E, U+200B and U+FEFF are absent, so the tests below expect them to stay in the text.
constexpr std::array<char32_t, 25> white_space = {
    0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003,
    0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
};

std::string utf8_of(char32_t c)
{
    std::string text;
    append_utf8(text, c);
    return text;
}

TEST(TrimWhiteSpace, RemovesExactlyTheWhiteSpaceCodePoints)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are not scalar values and have no UTF-8 encoding.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const bool white = std::find(white_space.begin(), white_space.end(), c) != white_space.end();
        const auto character = utf8_of(c);
        ASSERT_EQ(trim_white_space(character).empty(), white) << std::hex << static_cast<std::uint32_t>(c);
        // A letter on one side probes each end separately: U+00A0 before F must leave "F", while
        // U+200B before F must leave all its bytes.
        const auto before = character + "F";
        const auto after = "C" + character;
        ASSERT_EQ(trim_white_space(before), white ? "F" : before) << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_EQ(trim_white_space(after), white ? "C" : after) << std::hex << static_cast<std::uint32_t>(c);
    }
}

TEST(TrimWhiteSpace, TrimsBothEndsAndNothingBetween)
{
    std::string all_white;
    for (const auto c : white_space) all_white += utf8_of(c);
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"C", "C"},
        {" \tC \r\n", "C"},
        {"\xC2\xA0"
         "C",
         "C"},
        {"\u3000F\u3000\n", "F"},
        {all_white + "100" + all_white, "100"},
        {all_white, ""},
        {" F C ", "F C"},
        {"1\u00A00\u30000", "1\u00A00\u30000"},
        {"\u180EF\u180E", "\u180EF\u180E"},
        {"\u200BF", "\u200BF"},
        {"\uFEFFF\n", "\uFEFFF"},
        {" \u00E9\u00E9 ", "\u00E9\u00E9"},
        {"\U0001F600 ", "\U0001F600"},
    };
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(trim_white_space(text), trimmed);
}

TEST(TrimWhiteSpace, GivesAViewIntoTheText)
{
    // The text is a named variable because the returned view is only valid while it lives. Two
    // leading spaces put the F at offset 2.
    const std::string text = "  F  ";
    const auto trimmed = trim_white_space(text);
    EXPECT_EQ(trimmed.data(), text.data() + 2);
    EXPECT_EQ(trimmed.size(), 1u);
}

} // namespace
} // namespace tempconv
