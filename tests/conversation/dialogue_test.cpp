// The dialogue over scripted console channels: the order of reads and
// writes, the end of input, and the read panic.
#include "dialogue.hpp"

#include "dialogue_texts.hpp"
#include "panic_capture.hpp"
#include "scripted_console.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace tempconv {
namespace {

using testing::input;
using testing::panic_of;
using testing::read_failure;
using testing::ReadStep;
using testing::ScriptedConsole;

// The expected lines carry the "write " prefix that ScriptedConsole puts before the offered bytes
// in its log, so they can be compared directly with entries of calls, where they stand in order
// among the reads.
const std::string welcome = "write " + dialogue_texts::line(dialogue_texts::welcome);
const std::string scale_prompt = "write " + dialogue_texts::line(dialogue_texts::scale_prompt);
const std::string temperature_prompt = "write " + dialogue_texts::line(dialogue_texts::temperature_prompt);
const std::string not_a_number = "write " + dialogue_texts::line(dialogue_texts::not_a_number);
const std::string unrecognised = "write " + dialogue_texts::line(dialogue_texts::unrecognised_scale);

// Input and output share one console, which is what puts reads and writes into a single log. The
// console is declared first because the other two members are constructed from it.
struct Dialogue {
    ScriptedConsole console;
    ConsoleInput<ScriptedConsole> input{console};
    ConsoleOutput<ScriptedConsole> output{console};

    void run() { run_dialogue(input, output); }
};

TEST(Dialogue, AsksBeforeEachReadAndEndsQuietlyWithTheInput)
{
    Dialogue dialogue;
    // All three lines arrive with a single read, and the answers are then taken from what is
    // buffered, so the log shows no read between the later prompts. The second read happens when
    // the buffer is used up, and it finds the end of input.
    dialogue.console.reads = {input("x\nC\nabc\n")};
    dialogue.run();
    // After "abc" the dialogue goes back to the scale question; it does not ask for the
    // temperature again.
    EXPECT_EQ(dialogue.console.calls,
              (std::vector<std::string>{welcome, scale_prompt, "read", unrecognised, scale_prompt, temperature_prompt,
                                        not_a_number, scale_prompt, "read"}));
}

TEST(Dialogue, EndsAtTheEndOfInputAtTheTemperatureQuestionToo)
{
    Dialogue dialogue;
    dialogue.console.reads = {input("F\n")};
    dialogue.run();
    EXPECT_EQ(dialogue.console.calls,
              (std::vector<std::string>{welcome, scale_prompt, "read", temperature_prompt, "read"}));
}

TEST(Dialogue, RaisesTheReadPanicFromOnePlaceForBothQuestions)
{
    struct Case {
        std::vector<ReadStep> reads;
        std::string message;
        std::string last_write;
    };
    // The first two cases fail in the device and the last two in the decoding of a line, with one
    // of each pair at either question. In the last case both lines come from the same read, yet
    // the valid "F" is still answered with the temperature prompt, so the UTF-8 check works line
    // by line: 0xC3 needs a continuation byte and a line feed is none.
    const Case cases[] = {
        {{read_failure(EISDIR)},
         R"(ALERTA ALERTA ANTIFASCISTA: Os { code: 21, kind: Other, message: "Is a directory" })",
         scale_prompt},
        {{input("C\n"), read_failure(EIO)},
         R"(ALERTA ALERTA ANTIFASCISTA: Os { code: 5, kind: Other, message: "Input/output error" })",
         temperature_prompt},
        {{input("\xFF\n")},
         R"(ALERTA ALERTA ANTIFASCISTA: Custom { kind: InvalidData, error: "stream did not contain valid UTF-8" })",
         scale_prompt},
        {{input("F\n\x46\xC3\n")},
         R"(ALERTA ALERTA ANTIFASCISTA: Custom { kind: InvalidData, error: "stream did not contain valid UTF-8" })",
         temperature_prompt},
    };
    std::vector<SourceLocation> locations;
    for (const auto& [reads, message, last_write] : cases) {
        Dialogue dialogue;
        dialogue.console.reads.assign(reads.begin(), reads.end());
        const auto panic = panic_of([&] { dialogue.run(); });
        EXPECT_EQ(panic.message, message);
        EXPECT_EQ(panic.location.file, "src/conversation/expect_success.cpp");
        locations.push_back(panic.location);
        // Nothing is written after the prompt of the failed answer.
        auto& calls = dialogue.console.calls;
        // A failed device read is logged after the prompt, so the reads are removed to leave the
        // last write at the back.
        std::erase(calls, "read");
        EXPECT_EQ(calls.back(), last_write);
    }
    // Both questions have to report the same line and column, which holds as long as the panic is
    // raised in one common place.
    for (const auto& location : locations) {
        EXPECT_EQ(location.line, locations[0].line);
        EXPECT_EQ(location.column, locations[0].column);
    }
}

TEST(Dialogue, TriesAnUnsentLineOnceMoreWhenTheInputEnds)
{
    Dialogue sent_at_last;
    // The welcome line is taken and the scale prompt fails once without a panic. The script of
    // reads is empty, so the first read ends the input, and the held prompt is offered again after
    // it.
    sent_at_last.console.writes = {testing::accept(), testing::write_failure(EAGAIN)};
    sent_at_last.run();
    EXPECT_EQ(sent_at_last.console.calls, (std::vector<std::string>{welcome, scale_prompt, "read", scale_prompt}));

    Dialogue lost;
    // Here the retry at the end fails as well, so the loss is reported by the print panic and does
    // not pass unnoticed.
    lost.console.writes = {testing::accept(), testing::write_failure(ENOSPC), testing::write_failure(ENOSPC)};
    const auto panic = panic_of([&] { lost.run(); });
    EXPECT_EQ(panic.message, "failed printing to stdout: No space left on device (os error 28)");
    EXPECT_EQ(panic.location.file, "src/conversation/console_output.cpp");
}

TEST(Dialogue, StartsFreshOverFreshChannels)
{
    // Repeating the run would expose state kept outside the channels, such as a remembered end of
    // input or leftover text.
    for (int run = 0; run < 3; ++run) {
        Dialogue dialogue;
        // Without a line feed the first read leaves the line open, and the second one finds the
        // end and completes it as "F". The temperature question then reads once more, so meeting
        // the end while finishing a line does not stop the dialogue by itself.
        dialogue.console.reads = {input("F")};
        dialogue.run();
        EXPECT_EQ(dialogue.console.calls,
                  (std::vector<std::string>{welcome, scale_prompt, "read", "read", temperature_prompt, "read"}));
    }
}

} // namespace
} // namespace tempconv
