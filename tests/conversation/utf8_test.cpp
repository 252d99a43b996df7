/*
 * Judges the UTF-8 checker against an encoder written separately here. Strings of up to three
 * bytes are tested exhaustively by marking the valid ones in tables indexed by their packed bytes.
 * Four-byte strings are tested through every valid encoding and a grid of edge values. The
 * remaining tests embed bad sequences in longer text and fix how many replacement characters the
 * decoder puts in for them.
 */
#include "utf8.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tempconv {
namespace {

// An encoder of its own, by the table of the standard, to judge the checker by.
std::string encoding_of(char32_t c)
{
    // Each later byte carries six bits under the marker 0x80, and the first byte holds the rest.
    // U+20AC gives 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C, that is E2 82 AC.
    const auto byte = [](char32_t value) { return static_cast<char>(value); };
    if (c < 0x80) return {byte(c)};
    if (c < 0x800) return {byte(0xC0 | c >> 6), byte(0x80 | (c & 0x3F))};
    if (c < 0x10000) return {byte(0xE0 | c >> 12), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F))};
    return {byte(0xF0 | c >> 18), byte(0x80 | (c >> 12 & 0x3F)), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F))};
}

bool is_scalar_value(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Packs up to four bytes with the first one highest, so C3 A9 becomes 0xC3A9. The cast stops a
// negative char from setting the upper bits. The length is lost, as one and two zero bytes both
// give 0, so each length needs its own table.
std::uint32_t packed(std::string_view bytes)
{
    std::uint32_t value = 0;
    for (const char b : bytes) value = value << 8 | static_cast<unsigned char>(b);
    return value;
}

// Undoes packed for a known length, filling from the last byte backwards; leading zero bytes come
// back because the length is given.
std::string unpacked(std::uint32_t value, int length)
{
    std::string bytes(length, '\0');
    for (int i = length - 1; i >= 0; --i, value >>= 8) bytes[i] = static_cast<char>(value & 0xFF);
    return bytes;
}

// Every byte string of up to three bytes, judged against the set of strings
// that are concatenations of encoded scalar values.
TEST(Utf8, AcceptsExactlyTheConcatenationsOfEncodedScalarValuesUpToThreeBytes)
{
    // Indexed by encoded length, so entry 0 stays empty. Code points from 0x10000 up need four
    // bytes and cannot occur in these strings.
    std::vector<std::vector<std::string>> encodings(4);
    for (char32_t c = 0; c < 0x10000; ++c)
        if (is_scalar_value(c)) encodings[encoding_of(c).size()].push_back(encoding_of(c));

    // One flag for each possible string of two and of three bytes.
    std::vector<bool> two(1u << 16), three(1u << 24);
    for (const auto& a : encodings[1]) {
        for (const auto& b : encodings[1]) {
            two[packed(a + b)] = true;
            for (const auto& c : encodings[1]) three[packed(a + b + c)] = true;
        }
        // Three bytes can split as 1+1+1, 1+2, 2+1 or 3. This line marks the two mixed orders; the
        // others are marked around it.
        for (const auto& c : encodings[2]) three[packed(a + c)] = three[packed(c + a)] = true;
    }
    for (const auto& c : encodings[2]) two[packed(c)] = true;
    for (const auto& c : encodings[3]) three[packed(c)] = true;

    for (std::uint32_t value = 0; value < 0x100; ++value)
        ASSERT_EQ(is_well_formed_utf8(unpacked(value, 1)), value < 0x80) << value;
    for (std::uint32_t value = 0; value < two.size(); ++value)
        ASSERT_EQ(is_well_formed_utf8(unpacked(value, 2)), two[value]) << std::hex << value;
    for (std::uint32_t value = 0; value < three.size(); ++value)
        ASSERT_EQ(is_well_formed_utf8(unpacked(value, 3)), three[value]) << std::hex << value;
}

TEST(Utf8, AcceptsEveryFourByteEncodingAndNothingPastU10FFFF)
{
    for (char32_t c = 0x10000; c <= 0x10FFFF; ++c)
        ASSERT_TRUE(is_well_formed_utf8(encoding_of(c))) << static_cast<std::uint32_t>(c);
    // Four-byte strings around the edges of the continuation range.
    const unsigned char tails[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0xBF, 0xC0, 0xFF};
    // Sixteen lead bytes with eight values in each of three places make 8192 strings.
    for (unsigned lead = 0xF0; lead <= 0xFF; ++lead)
        for (const auto b1 : tails)
            for (const auto b2 : tails)
                for (const auto b3 : tails) {
                    const std::string bytes = unpacked(lead << 24 | b1 << 16 | b2 << 8 | b3, 4);
                    const bool continuations = (b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80 && (b3 & 0xC0) == 0x80;
                    // The mask drops lead bits, so F9 90 80 80 decodes to 0x50000, which is in
                    // range; the separate limit on the lead byte is what rejects it. The lower
                    // bound on c rejects overlong forms: F0 8F BF BF decodes to 0xFFFF.
                    const char32_t c = (lead & 0x07) << 18 | (b1 & 0x3F) << 12 | (b2 & 0x3F) << 6 | (b3 & 0x3F);
                    const bool expected = lead <= 0xF4 && continuations && c >= 0x10000 && c <= 0x10FFFF;
                    ASSERT_EQ(is_well_formed_utf8(bytes), expected) << std::hex << packed(bytes);
                }
}

TEST(Utf8, RefusesOverlongsSurrogatesTooLargeAndCutOffSequencesInLongerText)
{
    const std::string refused[] = {
        "\xC0\x80",
        "\xC1\xBF",
        "\xE0\x9F\xBF",
        "\xF0\x8F\xBF\xBF", // overlong
        "\xED\xA0\x80",
        "\xED\xBF\xBF", // surrogates
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        "\xFF", // above U+10FFFF
        "\xC3",
        "\xE2\x82",
        "\xF0\x9F\x98",
        "\x80",
        "\xC3\xC3\xA9", // cut off or stray
    };
    const std::string ascii_run = "a long run of plain ASCII text before it ";
    for (const auto& bad : refused) {
        EXPECT_FALSE(is_well_formed_utf8(bad));
        // ASCII on both sides checks that a bad sequence is still noticed after a long valid run,
        // and that valid text following it does not hide it.
        EXPECT_FALSE(is_well_formed_utf8(ascii_run + bad + ascii_run));
        EXPECT_TRUE(is_well_formed_utf8(ascii_run + "\u00E9\uFFFD\U0010FFFF" + ascii_run));
    }
}

TEST(Utf8, DecodingReplacesEachIllFormedPartOnce)
{
    EXPECT_EQ(valid_utf8("ok \u00B0"), "ok \u00B0");
    // F0 9F 98 is a valid beginning that lacks its last byte, so the three bytes count as one
    // ill-formed part and the b survives.
    EXPECT_EQ(valid_utf8("a\xF0\x9F\x98"
                         "b"),
              "a\uFFFDb");
    EXPECT_EQ(valid_utf8("\xC0\x80"), "\uFFFD\uFFFD");
    // After ED only 80 to 9F may follow, so A0 does not continue it, and each of the three bytes
    // is replaced separately.
    EXPECT_EQ(valid_utf8("\xED\xA0\x80"), "\uFFFD\uFFFD\uFFFD");
    // Decoding resumes at the second E2, which starts a complete character and must not be
    // swallowed with the cut-off one.
    EXPECT_EQ(valid_utf8("\xE2\x82\xE2\x82\xAC"), "\uFFFD\u20AC");
}

} // namespace
} // namespace tempconv
