/*
 * Runs ConsoleInput against a ScriptedConsole, whose reads list sets what successive device reads
 * yield: some bytes or an errno. Once that list is used up, the tests count on further reads
 * reporting the end of input. Cases without an expected error drain the reader through lines_of;
 * those that expect one call next_line themselves first, and some then drain the rest to show that
 * reading goes on after the error.
 */
#include "console_input.hpp"

#include "dialogue_texts.hpp"
#include "scripted_console.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace tempconv {
namespace {

using testing::input;
using testing::read_failure;
using testing::ScriptedConsole;
using Input = ConsoleInput<ScriptedConsole>;

// The lines next_line hands out until the input ends (or fails).
std::vector<std::string> lines_of(Input& reader)
{
    std::vector<std::string> lines;
    for (;;) {
        // A fresh string each round, because next_line appends; only so can the count equal the
        // size of the line.
        std::string line;
        const auto count = reader.next_line(line);
        EXPECT_TRUE(count.has_value()) << (count ? "" : debug_form(count.error()));
        if (!count || *count == 0) return lines;
        EXPECT_EQ(*count, line.size());
        lines.push_back(line);
    }
}

TEST(ConsoleInput, ServesSeveralLinesFromOneReadAndKeepsTheRestForLaterReads)
{
    ScriptedConsole console;
    // "F" has no newline yet, so it must wait for "ahrenheit\n"; "212" never gets one and is still
    // handed out.
    console.reads = {input("C\n100\nF"), input("ahrenheit\n212")};
    Input reader(console);
    EXPECT_EQ(lines_of(reader), (std::vector<std::string>{"C\n", "100\n", "Fahrenheit\n", "212"}));
    // Two refills for the lines, one that finds the end after the last line
    // and one more for the read that takes 0 bytes.
    EXPECT_EQ(console.calls.size(), 4u);
}

TEST(ConsoleInput, ReadsLinesLongerThanItsBufferWhole)
{
    const std::string long_line = std::string(3 * Input::capacity + 5, ' ') + "F\n";
    ScriptedConsole console;
    console.reads = {input(long_line + "C\n")};
    Input reader(console);
    EXPECT_EQ(lines_of(reader), (std::vector<std::string>{long_line, "C\n"}));
}

TEST(ConsoleInput, AppendsToTheAnswerAndCountsOnlyWhatItAppended)
{
    ScriptedConsole console;
    console.reads = {input("line\n")};
    Input reader(console);
    std::string answer = "before ";
    // 5 counts "line\n" alone, not the 12 bytes that answer then holds.
    EXPECT_EQ(reader.next_line(answer).value(), 5u);
    EXPECT_EQ(answer, "before line\n");
}

TEST(ConsoleInput, RepeatsInterruptedReads)
{
    ScriptedConsole console;
    // The last interruption falls where the reader looks for the end, and must not surface as an
    // error there.
    console.reads = {read_failure(EINTR), read_failure(EINTR), input("C\n"), read_failure(EINTR)};
    Input reader(console);
    EXPECT_EQ(lines_of(reader), (std::vector<std::string>{"C\n"}));
}

TEST(ConsoleInput, TakesAClosedDescriptorAsTheEndOfInput)
{
    ScriptedConsole console;
    // The first EBADF ends the unfinished "10"; the second meets the next call, which must return
    // 0.
    console.reads = {input("C\n10"), read_failure(EBADF), read_failure(EBADF)};
    Input reader(console);
    EXPECT_EQ(lines_of(reader), (std::vector<std::string>{"C\n", "10"}));
}

TEST(ConsoleInput, GivesAFailedReadAfterWhatCameBeforeIt)
{
    ScriptedConsole console;
    console.reads = {input("ab"), read_failure(EIO), input("C\n")};
    Input reader(console);
    std::string answer;
    const auto failed = reader.next_line(answer);
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(debug_form(failed.error()), R"(Os { code: 5, kind: Other, message: "Input/output error" })");
    EXPECT_EQ(answer, "ab");
    EXPECT_EQ(lines_of(reader), (std::vector<std::string>{"C\n"}));
}

TEST(ConsoleInput, CutsBackALineThatIsNotUtf8AndGoesOnAfterIt)
{
    // In order: a byte that UTF-8 never uses, two sequences cut short, an overlong form, a
    // surrogate and a value above U+10FFFF.
    for (const std::string bad :
         {"\xFF\n", "F\xC3\n", "\xE2\x82\n", "\xC0\x80\n", "\xED\xA0\x80\n", "\xF4\x90\x80\x80\n"}) {
        ScriptedConsole console;
        console.reads = {input(bad + "C\n")};
        Input reader(console);
        std::string answer = "kept";
        const auto refused = reader.next_line(answer);
        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(debug_form(refused.error()), dialogue_texts::invalid_utf8_error);
        EXPECT_EQ(answer, "kept");
        EXPECT_EQ(lines_of(reader), (std::vector<std::string>{"C\n"}));
    }
}

TEST(ConsoleInput, ChecksTheWholeLineEvenAcrossRefills)
{
    ScriptedConsole console;
    // The euro sign is split between two reads, so checking each refill by itself would refuse it.
    console.reads = {input("\xE2\x82"), input("\xAC\n"), input("F\xC3")};
    Input reader(console);
    std::string euro;
    EXPECT_EQ(reader.next_line(euro).value(), 4u);
    EXPECT_EQ(euro, "\xE2\x82\xAC\n");
    // A sequence cut off by the end of input is not well-formed either.
    std::string cut_off;
    EXPECT_EQ(debug_form(reader.next_line(cut_off).error()), dialogue_texts::invalid_utf8_error);
    EXPECT_EQ(cut_off, "");
}

TEST(ConsoleInput, ReportsTheReadFailureRatherThanTheBadBytesBeforeIt)
{
    ScriptedConsole console;
    // The failure wins, yet the bad byte is still cut from answer, whereas the well-formed "ab"
    // before a failure stays.
    console.reads = {input("\xFF"), read_failure(EISDIR)};
    Input reader(console);
    std::string answer;
    EXPECT_EQ(display_form(reader.next_line(answer).error()), "Is a directory (os error 21)");
    EXPECT_EQ(answer, "");
}

} // namespace
} // namespace tempconv
