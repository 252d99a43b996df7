// The failure report of the real program, for the console failures that end
// the dialogue, under every kind of backtrace setting.

#include "child_process.hpp"
#include "dialogue_texts.hpp"
#include "report_text.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>

namespace frame_test {
namespace {

using test_support::ChildResult;
using test_support::ChildSetup;
using test_support::Error;
using test_support::Input;
using test_support::Output;
using test_support::run_child;

const std::string program = TEMPCONV_PROGRAM;

// The text expected between the quotes of the report's first line.
const std::string invalid_utf8_message =
    std::string(dialogue_texts::read_panic_start) + ": " + std::string(dialogue_texts::invalid_utf8_error);

// The first line of a report for message, raised somewhere in the dialogue.
bool is_first_line_for(const std::string& line, const std::string& message)
{
    // The message is captured and compared as plain text, since messages may hold characters with
    // a meaning in a pattern, such as braces. The line must end in a newline, and its line and
    // column numbers may not start with 0.
    static const std::regex pattern(
        R"(thread 'main' panicked at '(.*)', src/conversation/[\w/]+\.[ch]pp:[1-9]\d*:[1-9]\d*\n)");
    std::smatch parts;
    return std::regex_match(line, parts, pattern) && parts[1] == message;
}

// The "file:line:column" at the end of a report's first line.
std::string raising_place(const std::string& report)
{
    // Searches from the end because the message itself could contain the same characters. A line
    // ending in "', src/conversation/a.cpp:5:9" yields "src/conversation/a.cpp:5:9" with its
    // newline.
    const std::string line = first_line(report);
    return line.substr(line.rfind("', ") + 3);
}

// Without a second argument the setting stays nullopt, which is distinct from the empty string
// that ShortSetting also tries.
ChildResult run_with_input(std::string input, std::optional<std::string> setting = std::nullopt)
{
    ChildSetup setup;
    setup.input_bytes = std::move(input);
    setup.backtrace_setting = std::move(setting);
    return run_child(program, setup);
}

TEST(FailureReport, InvalidUtf8GivesTheReadPanicAndTheSettingHint)
{
    const ChildResult result = run_with_input("\xFF\n");
    EXPECT_TRUE(result.exited_with(101)) << result.ending();
    EXPECT_TRUE(is_first_line_for(first_line(result.error), invalid_utf8_message)) << result.error;
    // An exact comparison: after the first line nothing but the hint may follow, so a stray
    // listing would fail here.
    EXPECT_EQ(result.error, first_line(result.error) + setting_hint);
}

TEST(FailureReport, ReadFailuresShareOneLocationAtEitherQuestion)
{
    const std::string at_scale = first_line(run_with_input("\xFF\n").error);
    // The inputs fail at the temperature question, at the scale question after a valid letter, and
    // at the temperature question following one full conversion. Equal first lines mean the same
    // message and the same place for all of them.
    for (const char* input : {"C\n\xFF\n", "F\xC3\n", "F\n100\nC\n\xFF\n"}) {
        const ChildResult result = run_with_input(input);
        EXPECT_TRUE(result.exited_with(101)) << result.ending();
        EXPECT_EQ(first_line(result.error), at_scale) << "input " << testing::PrintToString(input);
    }
}

TEST(FailureReport, DirectoryAsInputGivesTheOsRecord)
{
    ChildSetup setup;
    setup.input = Input::File;
    // A directory can be opened for reading, but reading from it fails with EISDIR, which is 21 on
    // Linux.
    setup.input_path = "/";
    const ChildResult result = run_child(program, setup);
    EXPECT_TRUE(result.exited_with(101)) << result.ending();
    // The description comes from strerror, so the test follows the C library's wording instead of
    // fixing it.
    const std::string message = std::string(dialogue_texts::read_panic_start) +
                                ": Os { code: 21, kind: Other, message: \"" + std::strerror(21) + "\" }";
    EXPECT_TRUE(is_first_line_for(first_line(result.error), message)) << result.error;
    EXPECT_EQ(raising_place(result.error), raising_place(run_with_input("\xFF\n").error));
}

TEST(FailureReport, OutputPipeWithoutReaderGivesThePrintPanicNotSigpipe)
{
    ChildSetup setup;
    setup.input_bytes = "C\n100\n";
    // Writing to such a pipe raises SIGPIPE by default. A process killed by it has no exit status,
    // so the check for 101 tells the panic from the signal; error 32 is EPIPE on Linux.
    setup.output = Output::ReaderGone;
    const ChildResult result = run_child(program, setup);
    EXPECT_TRUE(result.exited_with(101)) << result.ending();
    const std::string message = std::string(dialogue_texts::print_panic_start) + std::strerror(32) + " (os error 32)";
    EXPECT_TRUE(is_first_line_for(first_line(result.error), message)) << result.error;
    EXPECT_EQ(result.error, first_line(result.error) + setting_hint);
}

TEST(FailureReport, ClosedErrorOutputStillEndsWithStatus101)
{
    for (const char* setting : {"0", "1", "full"}) {
        ChildSetup setup;
        setup.input_bytes = "C\n\xFF\n";
        // With standard error closed the report cannot be read back, so the exit status is the
        // evidence of the panic.
        setup.error = Error::Closed;
        setup.backtrace_setting = setting;
        const ChildResult result = run_child(program, setup);
        EXPECT_TRUE(result.exited_with(101)) << setting << ": " << result.ending();
        // The prompt shows that the dialogue had got past the scale question before the failure.
        EXPECT_NE(result.output.find(dialogue_texts::temperature_prompt), std::string::npos);
    }
}

TEST(FailureReport, ClosedOutputRaisesNoPanic)
{
    ChildSetup setup;
    setup.input_bytes = "C\n100\nF\n212\n";
    // Unlike a pipe whose reader has gone, a closed output must not end the dialogue: the program
    // is expected to consume both conversions and exit with 0.
    setup.output = Output::Closed;
    const ChildResult result = run_child(program, setup);
    EXPECT_TRUE(result.exited_with(0)) << result.ending();
    EXPECT_EQ(result.error, "");
}

TEST(FailureReport, ArgumentsAreIgnored)
{
    ChildSetup plain;
    // Ending in an invalid byte makes the run write a report, so the comparison covers both the
    // dialogue and the failure text.
    plain.input_bytes = "C\n100\n\xFF\n";
    ChildSetup with_arguments = plain;
    with_arguments.arguments = {"--help", "-v", "F", ""};
    const ChildResult expected = run_child(program, plain);
    const ChildResult result = run_child(program, with_arguments);
    EXPECT_TRUE(result.exited_with(101)) << result.ending();
    EXPECT_EQ(result.output, expected.output);
    EXPECT_EQ(result.error, expected.error);
}

TEST(FailureReport, SettingZeroIsLikeNoSetting)
{
    const ChildResult result = run_with_input("\xFF\n", "0");
    EXPECT_TRUE(result.exited_with(101)) << result.ending();
    EXPECT_EQ(result.error, first_line(result.error) + setting_hint);
}

TEST(FailureReport, FullSettingListsEveryFrameWithAddressesAndNoNote)
{
    const ChildResult result = run_with_input("C\n\xFF\n", "full");
    EXPECT_TRUE(result.exited_with(101)) << result.ending();
    EXPECT_TRUE(is_first_line_for(first_line(result.error), invalid_utf8_message)) << result.error;
    const Listing listing = read_listing(result.error);
    // Stops here on a listing that could not be read, before its entries are taken apart below.
    ASSERT_EQ(listing.fault, "") << result.error;
    EXPECT_TRUE(listing.with_addresses) << result.error;
    EXPECT_FALSE(listing.closing_note) << result.error;
    EXPECT_NE(listing.functions.front().find("tempconv::raise_panic"), std::string::npos) << result.error;
    // rfind from position 0 can only match at the start, so this and the similar checks below mean
    // "begins with".
    EXPECT_EQ(listing.places.front().rfind("src/panic/panic.cpp:", 0), 0u) << result.error;
    // Guards the access to the second entry, which would otherwise be out of bounds.
    ASSERT_GE(listing.functions.size(), 2u);
    EXPECT_EQ(listing.functions[1].rfind("tempconv::expect_success(", 0), 0u) << result.error;
    EXPECT_TRUE(lists_function(listing, "main")) << result.error;
}

// Takes the setting as its parameter, so that each value is run and reported as a separate test.
class ShortSetting : public testing::TestWithParam<const char*> {};

TEST_P(ShortSetting, ListsTheDialogueAndEndsWithTheClosingNote)
{
    const ChildResult result = run_with_input("C\n\xFF\n", GetParam());
    EXPECT_TRUE(result.exited_with(101)) << result.ending();
    EXPECT_TRUE(is_first_line_for(first_line(result.error), invalid_utf8_message)) << result.error;
    const Listing listing = read_listing(result.error);
    ASSERT_EQ(listing.fault, "") << result.error;
    EXPECT_FALSE(listing.with_addresses) << result.error;
    EXPECT_TRUE(listing.closing_note) << result.error;
    // From the raising place down to the dialogue's own entry, no further,
    // and every entry with its source line, out-of-line template instances
    // and the inline frames within them too.
    EXPECT_EQ(listing.functions.front().rfind("tempconv::expect_success(", 0), 0u) << result.error;
    for (const std::string& place : listing.places) EXPECT_EQ(place.rfind("src/conversation/", 0), 0u) << result.error;
    EXPECT_FALSE(names_function(listing, "raise_panic")) << result.error;
    EXPECT_FALSE(lists_function(listing, "main")) << result.error;
}

// The entries of a full listing that a short one keeps: after the raiser's,
// those up to the frame's catch, which entered the dialogue.
Listing dialogue_part(const Listing& full)
{
    // From entries A, B, C, run_under_catch, main this keeps B and C. Functions and places are
    // copied in step, so an index means the same frame in both. Without a catch entry everything
    // after A is kept, and the comparison with the short listing would show it.
    Listing part;
    for (std::size_t entry = 1; entry < full.functions.size(); ++entry) {
        if (full.functions[entry].find("::run_under_catch(") != std::string::npos) break;
        part.functions.push_back(full.functions[entry]);
        part.places.push_back(full.places[entry]);
    }
    return part;
}

// A short listing is the full one cut above and below the dialogue: any
// frame too many or too few, or out of order, shows against it.
TEST(FailureReport, ShortListingIsExactlyTheDialoguePartOfTheFullOne)
{
    ChildSetup read_failure;
    read_failure.input_bytes = "C\n\xFF\n";
    ChildSetup print_failure;
    print_failure.input_bytes = "C\n100\n";
    print_failure.output = Output::ReaderGone;
    // Copies each setup, then runs it twice with only the setting changed, so the two listings
    // describe the same failure. Reading and printing are both tried because they fail at
    // different points of the dialogue.
    for (ChildSetup setup : {read_failure, print_failure}) {
        setup.backtrace_setting = "full";
        const ChildResult full_run = run_child(program, setup);
        setup.backtrace_setting = "1";
        const ChildResult short_run = run_child(program, setup);
        const Listing full = read_listing(full_run.error);
        const Listing short_listing = read_listing(short_run.error);
        ASSERT_EQ(full.fault, "") << full_run.error;
        ASSERT_EQ(short_listing.fault, "") << short_run.error;
        const Listing expected = dialogue_part(full);
        // Without this, two empty listings would count as equal and the test would prove nothing.
        EXPECT_FALSE(expected.functions.empty()) << full_run.error;
        EXPECT_EQ(short_listing.functions, expected.functions) << short_run.error << full_run.error;
        EXPECT_EQ(short_listing.places, expected.places) << short_run.error << full_run.error;
        EXPECT_TRUE(short_listing.closing_note) << short_run.error;
    }
}

// Only exactly "0" and "full" have tests of their own above. Near misses such as "00", "FULL" and
// " full" must behave like "1", and so must the empty string.
INSTANTIATE_TEST_SUITE_P(AnyOtherValue, ShortSetting, testing::Values("", "1", "00", "FULL", "short", " full"));

} // namespace
} // namespace frame_test
