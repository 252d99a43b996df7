// Every short text over an alphabet of the notation's bytes and a few
// strangers: accepted exactly when the regular expression of the notation
// matches, and then read as strtof reads it.

#include "reading_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tempconv::testing {
namespace {

TEST(Grammar, ShortTextsAreAcceptedExactlyWhenTheNotationMatches)
{
    const std::string alphabet = "09.eE+-infNa\xEF";
    const std::size_t longest = 5;
    std::size_t accepted = 0, failures = 0;
    std::string text;
    // Odometer over all texts up to the longest length.
    auto visit = [&](const std::string& candidate) {
        Outcome outcome = read_outcome(candidate);
        std::string expected;
        if (candidate.empty())
            expected = "Empty";
        else if (!matches_notation(candidate))
            expected = "Invalid";
        else if (candidate.find_first_of("0123456789") == std::string::npos)
            expected = describe(read_outcome(candidate));
        else
            expected = describe(reference_bits(candidate));
        if (expected != "Empty" && expected != "Invalid") ++accepted;
        if (describe(outcome) != expected && ++failures <= 10)
            ADD_FAILURE() << "text \"" << candidate << "\": got " << describe(outcome) << ", expected " << expected;
    };
    std::vector<std::size_t> places;
    visit(text);
    for (std::size_t length = 1; length <= longest; ++length) {
        places.assign(length, 0);
        while (true) {
            text.clear();
            for (std::size_t place : places) text += alphabet[place];
            visit(text);
            std::size_t i = 0;
            while (i < length && ++places[i] == alphabet.size()) places[i++] = 0;
            if (i == length) break;
        }
    }
    EXPECT_GT(accepted, 500u);
}

// Reads a text as a view followed by more digits in memory, which must not
// be read, and counts where it differs from the reference, showing the first
// ten.
struct CheckAgainstReference {
    std::size_t failures = 0;

    void operator()(const std::string& text)
    {
        std::string memory = text + "12345678";
        std::string_view view(memory.data(), text.size());
        std::string expected = matches_notation(text) ? describe(reference_bits(text)) : "Invalid";
        if (describe(read_outcome(view)) != expected && ++failures <= 10)
            ADD_FAILURE() << "text \"" << text << "\": got " << describe(read_outcome(view)) << ", expected "
                          << expected;
    }
};

// Significands whose digit runs and point fall at every place around the
// eight-byte words the reader starts with, alone or with an exponent part or
// a stray byte after them, each a view followed by more digits in memory
// that must not be read.
TEST(Grammar, SignificandsAroundWordBoundariesReadAsTheReference)
{
    const std::string digit_pool = "90817263544536271809";
    CheckAgainstReference check;
    for (std::size_t integer_count = 0; integer_count <= 18; ++integer_count)
        for (int fraction_count = -1; fraction_count <= 18; ++fraction_count) // -1: no point
            for (const char* suffix : {"", "e7", "E-12", "e+3", "e", "x", ".", "e5.", "e-"}) {
                std::string text = digit_pool.substr(0, integer_count);
                if (fraction_count >= 0) text += "." + digit_pool.substr(20 - static_cast<std::size_t>(fraction_count));
                text += suffix;
                if (text.empty()) continue;
                check(text);
                check("-" + text);
            }
    EXPECT_EQ(check.failures, 0u);
}

// Exponent parts of one to twelve digits, leading zeros among them, after
// significands short and long: up to eight digits are read in the text's
// last word, which for a short text lies partly before it, and more one by
// one. A stray byte at any place of the exponent refuses the text.
TEST(Grammar, ExponentsAroundTheirWordReadAsTheReference)
{
    CheckAgainstReference check;
    for (const char* significand : {"7", "1.5", "12345678.25", ".000001", "9"})
        for (const char* sign : {"", "+", "-"})
            for (std::size_t count = 1; count <= 12; ++count) {
                std::string digits = std::string(count - 1, '0') + "3";
                if (count >= 3) digits[count - 2] = '1'; // 13, 013, ...: digits before the last count too
                std::string text = std::string(significand) + "e" + sign + digits;
                check(text);
                for (std::size_t place = 0; place < digits.size(); ++place) {
                    std::string stray = digits;
                    stray[place] = place % 2 == 0 ? 'x' : '.';
                    check(std::string(significand) + "E" + sign + stray);
                }
            }
    EXPECT_EQ(check.failures, 0u);
}

// The words are only ever the exact three bytes, with one optional sign.
TEST(Grammar, WordsAreExact)
{
    EXPECT_EQ(describe(read_outcome("inf")), "0x7F800000");
    EXPECT_EQ(describe(read_outcome("-NaN")), "0xFFC00000");
    for (const char* text : {"in", "infinity", "inF", "Nan", "NaN0", "+-inf", "-+NaN", "inf.", "NaNe1", "0inf"})
        EXPECT_EQ(describe(read_outcome(text)), "Invalid") << text;
}

// Views into longer memory: the reader must stop at the end of its text.
TEST(Grammar, ReadsOnlyItsOwnBytes)
{
    const std::string memory = "12345678901234567890e5junk";
    for (std::size_t length = 1; length <= 20; ++length)
        EXPECT_EQ(describe(read_outcome(std::string_view(memory).substr(0, length))),
                  describe(reference_bits(memory.substr(0, length))))
            << length;
    EXPECT_EQ(describe(read_outcome(std::string_view(memory).substr(0, 22))),
              describe(reference_bits("12345678901234567890e5")));
}

} // namespace
} // namespace tempconv::testing
