/*
 * Drives ConsoleOutput over a ScriptedConsole and compares the exact sequence of device writes
 * with what print_text and write_text were given. Text collects in a fixed buffer and leaves when
 * a line feed arrives, when the next piece does not fit, or on close, while a piece as long as the
 * buffer goes straight to the device. A first failure to send a complete line is silent and leaves
 * the line held; the next print retries it and panics if that fails too. Each test sets the write
 * script before the prints that consume it, and once the script is used up the device takes
 * whatever it is offered.
 */
#include "console_output.hpp"

#include <tempconv/panic.hpp>
#include "panic_capture.hpp"
#include "scripted_console.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace tempconv {
namespace {

using testing::accept;
using testing::ScriptedConsole;
using testing::write_failure;
using testing::WriteStep;
using Output = ConsoleOutput<ScriptedConsole>;

constexpr std::string_view welcome = "Welcome\n";
constexpr std::string_view prompt = "Please enter a temperature\n";

using testing::panic_of;

TEST(ConsoleOutput, SendsEachLineInOneWriteWhenItsLineFeedIsPrinted)
{
    ScriptedConsole console;
    Output output(console);
    print_text(output, {"Your new temperature is ", "212", " degrees \u00B0", "F"});
    // Four pieces without a line feed cause no device call at all; the "\n" printed next releases
    // the whole line as one write.
    EXPECT_TRUE(console.calls.empty());
    print_text(output, {"\n"});
    print_text(output, {"Your new temperature is ", "-40", " degrees \u00B0", "C", "\n"});
    EXPECT_EQ(console.written, (std::vector<std::string>{"Your new temperature is 212 degrees \u00B0F\n",
                                                         "Your new temperature is -40 degrees \u00B0C\n"}));
}

TEST(ConsoleOutput, HoldsWhatFollowsTheLastLineFeedUntilTheNextOneOrClose)
{
    ScriptedConsole console;
    Output output(console);
    // The returned count covers held bytes as well: 4 + 4 + 3 = 11, although "thr" has not reached
    // the device yet. The two complete lines leave together in one write, not one write each.
    EXPECT_EQ(output.write_text("one\ntwo\nthr").value(), 11u);
    EXPECT_EQ(console.written, (std::vector<std::string>{"one\ntwo\n"}));
    output.close();
    EXPECT_EQ(console.written, (std::vector<std::string>{"one\ntwo\n", "thr"}));
    // A second close finds nothing held and makes no device call, so the count stays at two.
    output.close();
    EXPECT_EQ(console.calls.size(), 2u);
}

TEST(ConsoleOutput, MakesRoomBeforeTheBufferWouldOverflow)
{
    ScriptedConsole console;
    Output output(console);
    const std::string first(1000, 'a');
    const std::string second(100, 'b');
    // 1000 held bytes plus 100 exceed the 1024 the buffer takes, so the first piece goes out alone
    // even though its line is unfinished. The second piece then waits for its line feed.
    print_text(output, {first, second, "\n"});
    EXPECT_EQ(console.written, (std::vector<std::string>{first, second + "\n"}));
}

TEST(ConsoleOutput, WritesTextTooLongToHoldAtOnce)
{
    ScriptedConsole console;
    Output output(console);
    // One byte longer than the buffer, so it cannot be held. "head " has to leave before it, or
    // the bytes would reach the device out of order.
    const std::string long_line = std::string(Output::capacity, 'x') + "\n";
    print_text(output, {"head ", long_line, "tail\n"});
    EXPECT_EQ(console.written, (std::vector<std::string>{"head ", long_line, "tail\n"}));
}

TEST(ConsoleOutput, CompletesShortAndInterruptedWrites)
{
    ScriptedConsole console;
    // The prompt has 27 bytes: 3 are taken, an interruption, 5 more, another interruption, and
    // then the exhausted script takes the remaining 19. That makes five calls, and an interruption
    // neither loses nor repeats a byte.
    console.writes = {accept(3), write_failure(EINTR), accept(5), write_failure(EINTR)};
    Output output(console);
    print_text(output, {prompt});
    EXPECT_EQ(console.output(), prompt);
    EXPECT_EQ(console.calls.size(), 5u);
    // An interrupted write of text too long to hold reaches print_text, which repeats it.
    const std::string long_line = std::string(2000, 'y') + "\n";
    console.writes = {write_failure(EINTR)};
    print_text(output, {long_line});
    EXPECT_EQ(console.output(), std::string(prompt) + long_line);
}

TEST(ConsoleOutput, DropsOutputToAClosedDescriptorWithoutAWord)
{
    ScriptedConsole console;
    // One failure for each of the three prints. EBADF counts as success with the bytes discarded:
    // had the welcome line stayed held, the second print would have retried it, and a fourth call
    // would have found the script empty and been written.
    console.writes = {write_failure(EBADF), write_failure(EBADF), write_failure(EBADF)};
    Output output(console);
    print_text(output, {welcome});
    print_text(output, {std::string(1500, 'z') + "\n"});
    print_text(output, {prompt});
    EXPECT_TRUE(console.written.empty());
    EXPECT_EQ(console.calls.size(), 3u);
}

TEST(ConsoleOutput, KeepsAnUnsentLineForTheNextPrintWhichSendsItFirst)
{
    ScriptedConsole console;
    // Just one failure is scripted, so the retry made by the second print succeeds. The held line
    // and the new one go out as two separate writes, in the order printed.
    console.writes = {write_failure(EAGAIN)};
    Output output(console);
    print_text(output, {welcome});
    EXPECT_TRUE(console.written.empty());
    print_text(output, {prompt});
    EXPECT_EQ(console.written, (std::vector<std::string>{std::string(welcome), std::string(prompt)}));
}

TEST(ConsoleOutput, RaisesThePrintPanicWhenTheHeldLineFailsAgain)
{
    struct Case {
        WriteStep failure;
        std::string message;
    };
    // The last case is a write that reports success but takes nothing. It has no errno value, so
    // the panic carries a fixed message in place of the system text; without this rule the retry
    // could loop for ever.
    const Case cases[] = {
        {write_failure(EPIPE), "failed printing to stdout: Broken pipe (os error 32)"},
        {write_failure(ENOSPC), "failed printing to stdout: No space left on device (os error 28)"},
        {accept(0), "failed printing to stdout: failed to write the buffered data"},
    };
    for (const auto& [failure, message] : cases) {
        ScriptedConsole console;
        // The first failure is swallowed when the welcome line is printed, and the second one
        // strikes its retry and raises the panic. The write made by close comes after the script
        // and succeeds.
        console.writes = {failure, failure};
        Output output(console);
        print_text(output, {welcome});
        const auto panic = panic_of([&] { print_text(output, {prompt}); });
        EXPECT_EQ(panic.message, message);
        EXPECT_EQ(panic.location.file, "src/conversation/console_output.cpp");
        // Both attempts offered the welcome line; the prompt was never taken.
        EXPECT_EQ(console.calls, (std::vector<std::string>{"write Welcome\n", "write Welcome\n"}));
        // What is still held goes out on close.
        output.close();
        EXPECT_EQ(console.output(), welcome);
    }
}

TEST(ConsoleOutput, RaisesThePrintPanicWhenAPieceIsNotTakenAtAll)
{
    ScriptedConsole console;
    // A piece of exactly the buffer's capacity is already passed straight to the device. There is
    // no held line to retry later, so the very first refusal raises the panic, with a different
    // text from that for buffered data.
    console.writes = {accept(0)};
    Output output(console);
    const auto panic = panic_of([&] { print_text(output, {std::string(Output::capacity, 'x')}); });
    EXPECT_EQ(panic.message, "failed printing to stdout: failed to write whole buffer");
}

TEST(ConsoleOutput, NamesTheSamePlaceInEveryPrintPanic)
{
    std::vector<SourceLocation> locations;
    for (const auto* piece : {"first\n", "second\n"}) {
        ScriptedConsole console;
        console.writes = {write_failure(EPIPE), write_failure(EPIPE)};
        Output output(console);
        print_text(output, {piece});
        // The held line fails again as soon as "x" is offered. The location compared here is the
        // one inside the printing code, so it must not vary with the text or with the caller.
        locations.push_back(panic_of([&] { print_text(output, {"x", "y\n"}); }).location);
    }
    EXPECT_EQ(locations[0].line, locations[1].line);
    EXPECT_EQ(locations[0].column, locations[1].column);
    EXPECT_GT(locations[0].line, 0u);
}

// A line printed in pieces next to a buffer that is nearly or quite full:
// the held bytes go out first where the pieces do not fit beside them, and
// nothing is written beyond the buffer.
TEST(ConsoleOutput, PrintsPiecesBesideANearlyFullBuffer)
{
    struct Case {
        std::size_t held;
        std::vector<std::string> written;
    };
    const std::string a(1000, 'a');
    const auto b = [](std::size_t count) { return std::string(count, 'b'); };
    // With 1022 bytes held, "c\n" fills the buffer to exactly 1024 and still leaves in one write.
    // With 1023, "c" fits but the line feed does not, so the held bytes go first and "\n" follows
    // alone. With 1024, even "c" has to wait until the buffer is emptied.
    const Case cases[] = {
        {1021, {a + b(21) + "c\n"}},
        {1022, {a + b(22) + "c\n"}},
        {1023, {a + b(23) + "c", "\n"}},
        {1024, {a + b(24), "c\n"}},
    };
    for (const auto& [held, written] : cases) {
        ScriptedConsole console;
        Output output(console);
        print_text(output, {a});
        // The held sizes must be at least 1000, since the subtraction is unsigned. For 1021 this
        // adds 21 bytes.
        print_text(output, {b(held - a.size())});
        // Even an exactly full buffer is not sent until something more is printed.
        EXPECT_TRUE(console.calls.empty()) << held;
        print_text(output, {"c", "\n"});
        EXPECT_EQ(console.written, written) << held;
        // The channel is still whole: the next line goes out alone.
        print_text(output, {"next", "\n"});
        // Stops the test here if nothing was written, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(console.written.empty()) << held;
        EXPECT_EQ(console.written.back(), "next\n") << held;
    }
}

} // namespace
} // namespace tempconv
