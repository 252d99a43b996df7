// The public corpus of decimal texts: every text in the notation and within
// the digit budget must give the binary32 bits of its f32 column; the rest
// must be refused, as the independent classification says.

#include "reading_support.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace tempconv::testing {
namespace {

struct Tally {
    std::size_t accepted = 0, outside_notation = 0, over_budget = 0, failures = 0;
};

// A failed ASSERT returns from this function alone, so the caller still goes on to the next file.
// The tally is shared by the files, so its counts are totals.
void check_corpus_file(const std::string& name, Tally& tally)
{
    std::ifstream file(std::string(TEMPCONV_TEST_DATA) + "/parse-number-fxx/" + name);
    ASSERT_TRUE(file) << "missing corpus file " << name;
    std::string line;
    std::size_t number = 0;
    while (std::getline(file, line)) {
        ++number;
        ASSERT_GE(line.size(), 64u) << name << ":" << number;
        // The text starts at column 64, after the fixed columns; the f32 bits are the eight hex
        // digits from column 5.
        std::string text = line.substr(64);
        auto f32 = static_cast<std::uint32_t>(std::stoul(line.substr(5, 8), nullptr, 16));
        std::string expected;
        // The order matters: classify_decimal gets only texts that match the notation and contain
        // a digit. A matching text without digits is compared with its f32 column.
        if (!matches_notation(text)) {
            expected = "Invalid";
            ++tally.outside_notation;
        } else if (text.find_first_of("0123456789") != std::string::npos &&
                   classify_decimal(text).verdict == Verdict::OverBudget) {
            expected = "Invalid";
            ++tally.over_budget;
        } else {
            expected = describe(f32);
            ++tally.accepted;
        }
        std::string got = describe(read_outcome(text));
        // The count goes up for each mismatch, but just the first ten of the whole run are
        // printed.
        if (got != expected && ++tally.failures <= 10)
            ADD_FAILURE() << name << ":" << number << " text " << text << ": got " << got << ", expected " << expected;
    }
}

TEST(PublicCorpus, EveryTextReadsAsItsF32ColumnOrIsRefused)
{
    Tally tally;
    for (const char* name : {"exhaustive-float16.txt", "freetype-2-7.txt", "google-wuffs.txt", "lemire-fast-float.txt",
                             "more-test-cases.txt", "tencent-rapidjson.txt"})
        check_corpus_file(name, tally);
    std::printf("corpus: %zu accepted, %zu outside the notation, %zu over the digit budget\n", tally.accepted,
                tally.outside_notation, tally.over_budget);
    EXPECT_EQ(tally.failures, 0u);
    // Guards against a pass in which few texts were compared by value, since refused texts alone
    // could also give zero failures.
    EXPECT_GT(tally.accepted, 50'000u);
}

} // namespace
} // namespace tempconv::testing
