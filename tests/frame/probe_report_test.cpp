// The failure report as the frame writes it, for panics that a probe program
// raises from dialogues of its own.

#include "child_process.hpp"
#include "report_text.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace frame_test {
namespace {

using test_support::ChildResult;
using test_support::ChildSetup;
using test_support::Error;
using test_support::run_child;

const std::string probe = FRAME_PROBE;

// Leaving setting out hands run_child an empty optional, and the tests that do so expect the first
// line and the hint but no listing.
ChildResult run_probe(const std::string& mode, std::optional<std::string> setting = std::nullopt)
{
    ChildSetup setup;
    setup.arguments = {mode};
    setup.backtrace_setting = std::move(setting);
    return run_child(probe, setup);
}

// The message becomes part of the regex source, so it must hold no character special to a regex.
// Line and column must start with 1 to 9, so a place ending in ":0:5" is rejected, and the match
// covers the whole line with its newline, which first_line keeps.
bool is_probe_first_line(const std::string& line, const std::string& message)
{
    const std::regex pattern("thread 'main' panicked at '" + message +
                             R"(', tests/frame/frame_probe\.cpp:[1-9]\d*:[1-9]\d*\n)");
    return std::regex_match(line, pattern);
}

TEST(ProbeReport, FirstLineNamesThreadMessageAndRaisingPlace)
{
    const ChildResult result = run_probe("nested-panic");
    EXPECT_TRUE(result.exited_with(101)) << result.ending();
    EXPECT_TRUE(is_probe_first_line(first_line(result.error), "probe failure")) << result.error;
    // Comparing the whole text also shows that neither a listing nor anything else follows the
    // hint.
    EXPECT_EQ(result.error, first_line(result.error) + setting_hint);
    EXPECT_EQ(result.output, "");
}

TEST(ProbeReport, ShortListingRunsFromTheRaiserToTheDialogue)
{
    const ChildResult result = run_probe("nested-panic", "1");
    EXPECT_TRUE(result.exited_with(101)) << result.ending();
    const Listing listing = read_listing(result.error);
    ASSERT_EQ(listing.fault, "") << result.error;
    const std::vector<std::string> expected{"innermost_step", "middle_step", "nested_panic"};
    // The loop below indexes functions and places by the same i; read_listing keeps them equally
    // long, so a wrong count has to end the test here.
    ASSERT_EQ(listing.functions.size(), expected.size()) << result.error;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Searching inside the name lets a namespace and parentheses around it pass, while rfind
        // at position 0 tests that the place starts with the path.
        EXPECT_NE(listing.functions[i].find(expected[i]), std::string::npos) << result.error;
        EXPECT_EQ(listing.places[i].rfind("tests/frame/frame_probe.cpp:", 0), 0u) << result.error;
    }
    EXPECT_TRUE(listing.closing_note);
}

// The debug information names a function of an anonymous namespace without
// its namespace; the listing gives the whole name, as the symbol table has it.
TEST(ProbeReport, FunctionsOfAnAnonymousNamespaceAreNamedWhole)
{
    for (const char* setting : {"1", "full"}) {
        const ChildResult result = run_probe("nested-panic", setting);
        EXPECT_TRUE(result.exited_with(101)) << result.ending();
        const Listing listing = read_listing(result.error);
        ASSERT_EQ(listing.fault, "") << result.error;
        // lists_function wants the whole name equal, so a bare "innermost_step" fails here
        // although the substring search of the short listing's test accepts it.
        EXPECT_TRUE(lists_function(listing, "(anonymous namespace)::innermost_step()")) << result.error;
        EXPECT_TRUE(lists_function(listing, "(anonymous namespace)::nested_panic()")) << result.error;
    }
}

TEST(ProbeReport, FullListingGoesOnToTheProcessStart)
{
    const ChildResult result = run_probe("nested-panic", "full");
    EXPECT_TRUE(result.exited_with(101)) << result.ending();
    const Listing listing = read_listing(result.error);
    ASSERT_EQ(listing.fault, "") << result.error;
    EXPECT_TRUE(listing.with_addresses);
    EXPECT_FALSE(listing.closing_note);
    // front() needs an entry, which the check of fault has ensured, since read_listing counts an
    // empty listing as a fault. The full listing starts at the raising function, which the short
    // one leaves out.
    EXPECT_NE(listing.functions.front().find("tempconv::raise_panic"), std::string::npos) << result.error;
    EXPECT_TRUE(lists_function(listing, "main")) << result.error;
}

TEST(ProbeReport, ListingStopsAfter101EntriesWithTheClosingNote)
{
    for (const char* setting : {"1", "full"}) {
        const ChildResult result = run_probe("deep-panic", setting);
        EXPECT_TRUE(result.exited_with(101)) << result.ending();
        const Listing listing = read_listing(result.error);
        ASSERT_EQ(listing.fault, "") << result.error;
        // read_listing has checked that the numbers count up from 0, so these entries run from 0
        // to 100.
        EXPECT_EQ(listing.functions.size(), 101u) << setting;
        EXPECT_TRUE(listing.closing_note) << setting;
    }
}

TEST(ProbeReport, HintOnlyOnceAndModeKeptFromTheFirstReport)
{
    const ChildResult result = run_probe("report-twice");
    EXPECT_TRUE(result.exited_with(0)) << result.ending();
    const std::string line = first_line(result.error);
    EXPECT_TRUE(is_probe_first_line(line, "reported twice")) << result.error;
    // Both reports must give the same line and column, as the one string is compared twice.
    EXPECT_EQ(result.error, line + setting_hint + line);
}

TEST(ProbeReport, HeldOutputIsWrittenAfterTheReport)
{
    ChildSetup setup;
    setup.arguments = {"held-output"};
    // The report and the held output must arrive in one text, or their order could not be
    // compared.
    setup.error = Error::IntoOutput;
    const ChildResult result = run_child(probe, setup);
    EXPECT_TRUE(result.exited_with(101)) << result.ending();
    const std::string line = first_line(result.output);
    EXPECT_TRUE(is_probe_first_line(line, "probe failure")) << result.output;
    EXPECT_EQ(result.output, line + setting_hint + "held output\n");
}

TEST(ProbeReport, DialogueThatEndsGivesStatusZeroAndNoReport)
{
    // The fullest setting is used so that a report made by mistake would show.
    const ChildResult result = run_probe("quiet", "full");
    EXPECT_TRUE(result.exited_with(0)) << result.ending();
    EXPECT_EQ(result.error, "");
}

} // namespace
} // namespace frame_test
