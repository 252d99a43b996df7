// Reading against glibc's correctly rounded strtof over a million generated
// texts in families, split into shards that ctest runs side by side.
// Texts over the digit budget must be refused whatever strtof says.

#include "exact_decimal.hpp"
#include "reading_support.hpp"
#include "sanitized_build.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <random>
#include <string>

namespace tempconv::testing {
namespace {

constexpr std::size_t scale_divisor = test_support::sanitized_build ? 10 : 1;
constexpr std::size_t shard_count = 8;

class Differential : public ::testing::TestWithParam<std::size_t> {
protected:
    std::mt19937_64 random{0x7E3C'0A11'2026'0001u + GetParam()};
    std::size_t checked = 0, refused = 0;

    std::uint64_t below(std::uint64_t bound) { return random() % bound; }

    // The reader must agree with the reference bit for bit, or refuse a text
    // that is over the budget; the first few disagreements are shown.
    void check(const std::string& text)
    {
        ++checked;
        Outcome outcome = read_outcome(text);
        Classification classified = classify_decimal(text);
        std::string expected = classified.verdict == Verdict::OverBudget ? describe(NumberRefusal::Invalid)
                                                                         : describe(reference_bits(text));
        if (classified.verdict == Verdict::OverBudget) ++refused;
        if (describe(outcome) != expected && ++failures <= 10)
            ADD_FAILURE() << "text: " << text << "\n got " << describe(outcome) << ", expected " << expected;
    }

    std::uint32_t random_finite_bits() { return static_cast<std::uint32_t>(below(0x7F80'0000u)); }

    std::string random_digits(std::size_t count)
    {
        std::string digits(count, '0');
        for (char& digit : digits) digit = static_cast<char>('0' + below(10));
        return digits;
    }

    Layout random_layout() { return static_cast<Layout>(below(3)); }

    void report(const char* family) const
    {
        std::printf("%s shard %zu: %zu texts, %zu over the budget\n", family, GetParam(), checked, refused);
    }

private:
    std::size_t failures = 0;
};

std::string shortest_text(float value, std::chars_format format)
{
    std::array<char, 64> buffer;
    auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format).ptr;
    return std::string(buffer.data(), end);
}

// Shortest texts of random bit patterns in their plain, fixed and scientific
// forms, and respellings that keep the value: sign, exponent letter and
// sign, leading and trailing zeros.
TEST_P(Differential, ShortestTextsOfRandomBits)
{
    const std::size_t count = 100'000 / scale_divisor;
    for (std::size_t i = 0; i < count; ++i) {
        float value = std::bit_cast<float>(random_finite_bits() | (below(2) ? 0x8000'0000u : 0u));
        std::string general = shortest_text(value, std::chars_format::general);
        check(general);
        check(shortest_text(value, std::chars_format::fixed));
        std::string scientific = shortest_text(value, std::chars_format::scientific);
        check(scientific);
        std::string respelt = scientific;
        std::size_t letter = respelt.find('e');
        if (below(2)) respelt[letter] = 'E';
        if (respelt[letter + 1] == '+' && below(2)) respelt.erase(letter + 1, 1);
        respelt.insert(respelt.find_first_of("0123456789", letter), std::string(below(4), '0'));
        respelt.insert(letter, std::string(below(3), '0'));
        std::size_t first_digit = respelt.find_first_of("0123456789");
        respelt.insert(first_digit, std::string(below(3), '0'));
        if (respelt[0] != '-' && below(2)) respelt.insert(0, "+");
        check(respelt);
    }
    report("shortest");
}

// Midpoints between neighbouring binary32 values written out in full, one
// unit above and below in the last digit, and a tiny excess either way.
TEST_P(Differential, MidpointsBetweenNeighbours)
{
    const std::size_t count = 50'000 / scale_divisor;
    for (std::size_t i = 0; i < count; ++i) {
        Decimal midpoint = midpoint_after(static_cast<std::uint32_t>(below(0x7F80'0000u)));
        check(write_decimal(midpoint, random_layout()));
        check(write_decimal(nudged(midpoint, true), random_layout()));
        check(write_decimal(nudged(midpoint, false), random_layout()));
        std::string zeros(below(40), '0');
        check(write_decimal(extended(midpoint, zeros + "1"), random_layout()));
        check(write_decimal(extended(nudged(midpoint, false), std::string(zeros.size(), '9') + "9"), random_layout()));
    }
    report("midpoints");
}

// The boundaries that matter most: zero and the first subnormal, the normal
// boundary and the largest finite value, each with random digits beyond.
TEST_P(Differential, MidpointsAtTheBoundaries)
{
    const std::array<std::uint32_t, 6> boundaries = {0x0000'0000u, 0x0000'0001u, 0x007F'FFFFu,
                                                     0x0080'0000u, 0x7F7F'FFFEu, 0x7F7F'FFFFu};
    const std::size_t count = 10'000 / scale_divisor;
    for (std::size_t i = 0; i < count; ++i) {
        for (std::uint32_t bits : boundaries) {
            Decimal midpoint = midpoint_after(bits);
            std::string more = random_digits(1 + below(60));
            check(write_decimal(extended(midpoint, more), random_layout()));
            check(write_decimal(extended(nudged(midpoint, false), more), random_layout()));
            Decimal cut = midpoint;
            cut.digits.resize(1 + below(cut.digits.size()));
            cut.exponent += static_cast<long long>(midpoint.digits.size() - cut.digits.size());
            check(write_decimal(cut, random_layout()));
            check(write_decimal(nudged(cut, true), random_layout()));
        }
    }
    report("boundaries");
}

// Long texts whose digit budget lies around 375, within it and beyond.
TEST_P(Differential, LongTextsAroundTheBudget)
{
    const std::size_t count = 40'000 / scale_divisor;
    for (std::size_t i = 0; i < count; ++i) {
        // Only lengths near 180 keep the leading place of such texts between the cut-offs.
        std::size_t length = 150 + below(52);
        Decimal decimal{std::to_string(1 + below(9)) + random_digits(length - 2) + std::to_string(1 + below(9))};
        // A negative scaled exponent s gives the budget length − s + 17.
        long long target = 355 + static_cast<long long>(below(40));
        decimal.exponent = static_cast<long long>(length) + 17 - target;
        if (decimal.exponent >= 0) decimal.exponent = -1 - static_cast<long long>(below(10));
        check(write_decimal(decimal, random_layout()));
    }
    report("long");
}

// Every prefix of long digit strings: truncation must adjust the exponent.
TEST_P(Differential, PrefixesOfLongDigitStrings)
{
    const std::size_t count = 250 / scale_divisor;
    for (std::size_t i = 0; i < count; ++i) {
        std::string digits = random_digits(400);
        std::size_t point = below(60);
        std::string exponent = below(2) ? "" : "e" + std::to_string(static_cast<long long>(below(90)) - 60);
        for (std::size_t length = 1; length <= digits.size(); ++length) {
            std::string text = digits.substr(0, length);
            if (point < length) text.insert(point, ".");
            check(text + exponent);
        }
    }
    report("prefixes");
}

// Valid texts with one byte put in, replaced or taken out: refused whenever the
// notation no longer matches, although strtof would read a prefix of most.
TEST_P(Differential, DamagedTextsAreRefusedOutsideTheNotation)
{
    const std::string strangers = " ,_x.eE+-0159\xEF\t";
    const std::size_t count = 20'000 / scale_divisor;
    std::size_t outside = 0;
    for (std::size_t i = 0; i < count; ++i) {
        float value = std::bit_cast<float>(random_finite_bits());
        std::string text = shortest_text(value, below(2) ? std::chars_format::scientific : std::chars_format::general);
        std::size_t place = below(text.size() + 1);
        char stranger = strangers[below(strangers.size())];
        switch (below(3)) {
        case 0: text.insert(place, 1, stranger); break;
        case 1:
            if (place < text.size()) text[place] = stranger;
            break;
        default:
            if (place < text.size()) text.erase(place, 1);
            break;
        }
        if (matches_notation(text)) {
            if (text.find_first_of("0123456789") != std::string::npos) check(text);
            continue;
        }
        ++outside;
        ++checked;
        EXPECT_EQ(describe(read_outcome(text)), text.empty() ? "Empty" : "Invalid") << "text: \"" << text << "\"";
    }
    std::printf("damaged shard %zu: %zu texts, %zu outside the notation\n", GetParam(), checked, outside);
}

INSTANTIATE_TEST_SUITE_P(Shards, Differential, ::testing::Range<std::size_t>(0, shard_count));

// Every text of up to five bytes made of digits and at most one point, and
// each of them behind a sign and padded with zeros to seven and eight bytes:
// the short texts that are read in one word, and the longest of them and the
// first that are not.
TEST(ShortDecimals, AgreeWithTheReferenceEverywhere)
{
    std::size_t failures = 0;
    auto check = [&](const std::string& text) {
        std::string expected = text == "." || text == "-." ? "Invalid" : describe(reference_bits(text));
        if (describe(read_outcome(text)) != expected && ++failures <= 10)
            ADD_FAILURE() << "text: " << text << ", got " << describe(read_outcome(text)) << ", expected " << expected;
    };
    for (std::size_t length = 1; length <= 5; ++length) {
        std::size_t combinations = 1;
        for (std::size_t i = 0; i < length; ++i) combinations *= 11;
        for (std::size_t code = 0; code < combinations; ++code) {
            std::string text;
            for (std::size_t rest = code; text.size() < length; rest /= 11)
                text += rest % 11 == 10 ? '.' : static_cast<char>('0' + rest % 11);
            if (std::count(text.begin(), text.end(), '.') > 1) continue;
            check(text);
            check("-" + text);
            if (text.find('.') == std::string::npos) continue;
            check("00" + text);
            check(text + "000");
        }
    }
}

} // namespace
} // namespace tempconv::testing
