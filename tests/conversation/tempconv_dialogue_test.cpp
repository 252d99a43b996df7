// The dialogue of the real program, through real pipes and descriptors.
#include "child_process.hpp"
#include "dialogue_texts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <vector>

namespace tempconv {
namespace {

using test_support::ChildSetup;
using test_support::Input;
using test_support::Output;
using test_support::RunningChild;

const std::string program = TEMPCONV_PROGRAM;

test_support::ChildResult run_program(ChildSetup setup) { return test_support::run_child(program, setup); }

const std::string welcome = dialogue_texts::line(dialogue_texts::welcome);
const std::string scale_prompt = dialogue_texts::line(dialogue_texts::scale_prompt);
const std::string unrecognised = dialogue_texts::line(dialogue_texts::unrecognised_scale);
const std::string temperature_prompt = dialogue_texts::line(dialogue_texts::temperature_prompt);
const std::string not_a_number = dialogue_texts::line(dialogue_texts::not_a_number);

// The letter names the scale of the result, not of the question. Its first character is passed on,
// and at(0) throws if a table row leaves it empty.
std::string result_line(const std::string& value, const std::string& letter)
{
    return dialogue_texts::result_line(value, letter.at(0));
}

// Adds no separators, since each expected line brings its own line feed.
std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const auto& line : lines) all += line;
    return all;
}

// One question and its answer: scale and temperature are typed as they stand, value and letter are
// what the result line must show.
struct Conversion {
    std::string scale;
    std::string temperature;
    std::string value;
    std::string letter;
};

// The values pin single-precision arithmetic and the order of its steps. 100 C gives 100 * 9 / 5 +
// 32 = 212. For 3.8e37 C the product with 9 is 3.42e38, above the largest float of about 3.403e38,
// so the result is inf although 6.84e37 would fit; 3.7e37 gives 3.33e38 and stays finite.
// Neighbouring floats count too: -17.777779 C comes out as 0, but -17.77778 C as a tiny negative
// number. Results are printed in plain digits, without an exponent.
const std::vector<Conversion> conversions = {
    {"C", "100", "212", "F"},
    {"F", "212", "100", "C"},
    {"C", "37", "98.6", "F"},
    {"F", "98.6", "37", "C"},
    {"C", "-40", "-40", "F"},
    {"F", "-40", "-40", "C"},
    {"F", "0", "-17.777779", "C"},
    {"C", "-17.777779", "0", "F"},
    {"F", "32", "0", "C"},
    {"C", "0", "32", "F"},
    {"F", "100", "37.77778", "C"},
    {"C", "-273.15", "-459.66998", "F"},
    {"C", "-17.77778", "-0.0000076293945", "F"},
    {"C", "37000000000000000000000000000000000000", "66600000000000000000000000000000000000", "F"},
    {"C", "38000000000000000000000000000000000000", "inf", "F"},
    {"F", "-100000000000000000000000000000000000000", "-inf", "C"},
    {"F", "inf", "inf", "C"},
    {"C", "NaN", "NaN", "F"},
};

TEST(TempconvDialogue, ConvertsEveryTemperatureOfTheTable)
{
    std::string input;
    // The opening lines appear once. Each conversion then adds three lines, the last being the
    // scale prompt for the next one, so the final prompt is the one answered by the end of input.
    std::string expected = welcome + scale_prompt;
    for (const auto& [scale, temperature, value, letter] : conversions) {
        input += scale + "\n" + temperature + "\n";
        expected += temperature_prompt + result_line(value, letter) + scale_prompt;
    }
    const auto run = run_program({.input_bytes = input});
    EXPECT_EQ(run.output, expected);
    EXPECT_TRUE(run.exited_with(0)) << run.ending();
    EXPECT_EQ(run.error, "");
}

TEST(TempconvDialogue, FollowsTheExamplesOfTheDialogue)
{
    struct Example {
        std::string input;
        std::vector<std::string> output;
    };
    // White space around an answer is dropped, including U+00A0 and U+3000, but U+FEFF and U+200B
    // are not white space, so the "F" after them is refused. Letters must be upper case and stand
    // alone: the ten lines of the long refusal case give ten refusals. A last line without a line
    // feed still counts, and a blank temperature leads back to the scale question. The literal is
    // split after \xA0 because a hex escape would otherwise take in the following F.
    const Example examples[] = {
        {"x\nC\n100\n",
         {welcome, scale_prompt, unrecognised, scale_prompt, temperature_prompt, result_line("212", "F"),
          scale_prompt}},
        {"C\nabc\nF\n212\n",
         {welcome, scale_prompt, temperature_prompt, not_a_number, scale_prompt, temperature_prompt,
          result_line("100", "C"), scale_prompt}},
        {"C\n100", {welcome, scale_prompt, temperature_prompt, result_line("212", "F"), scale_prompt}},
        {std::string(10000, ' ') + "F\n212\n",
         {welcome, scale_prompt, temperature_prompt, result_line("100", "C"), scale_prompt}},
        {" C \r\n 100 \r\n\xC2\xA0"
         "F\n\t212\t\n\u3000C\u3000\n37\n",
         {welcome, scale_prompt, temperature_prompt, result_line("212", "F"), scale_prompt, temperature_prompt,
          result_line("100", "C"), scale_prompt, temperature_prompt, result_line("98.6", "F"), scale_prompt}},
        {"C\n\nF\n \n",
         {welcome, scale_prompt, temperature_prompt, not_a_number, scale_prompt, temperature_prompt, not_a_number,
          scale_prompt}},
        {"f\nc\nFF\nF C\nFahrenheit\nCelsius\n\u00B0F\n\n\uFEFF"
         "F\n\u200B"
         "F\n",
         {welcome,      scale_prompt, unrecognised, scale_prompt, unrecognised, scale_prompt,
          unrecognised, scale_prompt, unrecognised, scale_prompt, unrecognised, scale_prompt,
          unrecognised, scale_prompt, unrecognised, scale_prompt, unrecognised, scale_prompt,
          unrecognised, scale_prompt, unrecognised, scale_prompt}},
        {"", {welcome, scale_prompt}},
        {"F\n", {welcome, scale_prompt, temperature_prompt}},
    };
    for (const auto& [input, output] : examples) {
        const auto run = run_program({.input_bytes = input});
        // The whole output is compared as one string; how it is divided into writes is checked
        // separately with packets.
        EXPECT_EQ(run.output, joined(output)) << input;
        EXPECT_TRUE(run.exited_with(0)) << input << run.ending();
    }
}

TEST(TempconvDialogue, EndsWithTheReadPanicAtALineThatIsNotUtf8)
{
    // A bad line ends the run even if valid lines follow, as in the second case. What was printed
    // before it must still have reached the output, including the prompt that the bad line was
    // meant to answer.
    const std::pair<std::string, std::string> cases[] = {
        {"\xFF\n", welcome + scale_prompt},
        {"F\xC3\nC\n100\n", welcome + scale_prompt},
        {"C\n100\nF\n\xFF\n",
         welcome + scale_prompt + temperature_prompt + result_line("212", "F") + scale_prompt + temperature_prompt},
    };
    for (const auto& [input, output] : cases) {
        const auto run = run_program({.input_bytes = input});
        EXPECT_EQ(run.output, output);
        // Status 101 marks a run that ended in a panic; an ordinary end of input gives 0.
        EXPECT_TRUE(run.exited_with(101)) << run.ending();
        // The message is searched for within standard error, so other text around it does not
        // matter.
        EXPECT_NE(
            run.error.find(
                R"(ALERTA ALERTA ANTIFASCISTA: Custom { kind: InvalidData, error: "stream did not contain valid UTF-8" })"),
            std::string::npos)
            << run.error;
    }
}

TEST(TempconvDialogue, EndsWithTheReadPanicWhenInputIsADirectory)
{
    // Opening the directory works and the first read fails, so both opening lines are already out
    // when the panic comes.
    const auto run = run_program({.input = Input::File, .input_path = "/"});
    EXPECT_EQ(run.output, welcome + scale_prompt);
    EXPECT_TRUE(run.exited_with(101)) << run.ending();
    EXPECT_NE(run.error.find(R"(ALERTA ALERTA ANTIFASCISTA: Os { code: 21, kind: Other, message: "Is a directory" })"),
              std::string::npos)
        << run.error;
}

TEST(TempconvDialogue, TakesAClosedInputAsItsEnd)
{
    // Reading a closed descriptor fails too, but that failure is taken as an empty input: the run
    // ends with 0 and not with the panic that a directory causes.
    const auto run = run_program({.input = Input::Closed});
    EXPECT_EQ(run.output, welcome + scale_prompt);
    EXPECT_TRUE(run.exited_with(0)) << run.ending();
}

TEST(TempconvDialogue, GoesOnReadingWithOutputClosed)
{
    // Every line of the dialogue is lost here, and that must neither end the run nor leave a
    // message on standard error.
    const auto run = run_program({.input_bytes = "C\n100\nx\nF\n", .output = Output::Closed});
    EXPECT_TRUE(run.exited_with(0)) << run.ending();
    EXPECT_EQ(run.error, "");
    // Reaching the bad line shows that every answer before it was read.
    EXPECT_TRUE(run_program({.input_bytes = "C\n100\nx\nF\n98.6\n\xFF\n", .output = Output::Closed}).exited_with(101));
}

TEST(TempconvDialogue, SendsEachLineInOneWrite)
{
    std::string input;
    // The first answer, "K", names no known scale, so one refusal and a repeated prompt come
    // before the conversions.
    std::vector<std::string> expected = {welcome, scale_prompt, unrecognised, scale_prompt};
    input += "K\n";
    for (const auto& [scale, temperature, value, letter] : conversions) {
        input += scale + "\n" + temperature + "\n";
        expected.insert(expected.end(), {temperature_prompt, result_line(value, letter), scale_prompt});
    }
    const auto run = run_program({.input_bytes = input, .output = Output::Packets});
    // Comparing a list of writes is stricter than comparing the text: a line sent in two parts, or
    // two lines sent together, would fail here although the bytes are the same.
    EXPECT_EQ(run.writes, expected);
}

TEST(TempconvDialogue, HasEachPromptOutBeforeItWaitsForTheAnswer)
{
    // The input stays open, so nothing but a prompt that is really sent can satisfy the checks;
    // lines held back while the program waits for an answer would show up as timeouts.
    RunningChild session(program, {.input = Input::HeldOpen, .output = Output::Packets});
    EXPECT_EQ(session.next_write(), welcome);
    EXPECT_EQ(session.next_write(), scale_prompt);
    session.send("C\n");
    EXPECT_EQ(session.next_write(), temperature_prompt);
    session.send("100\n");
    EXPECT_EQ(session.next_write(), result_line("212", "F"));
    EXPECT_EQ(session.next_write(), scale_prompt);
    // Nothing more until the next answer; the temperature line may come in parts.
    EXPECT_EQ(session.next_write(std::chrono::milliseconds(50)), "");
    // A letter without its line feed is not yet an answer, so the program has to stay silent.
    session.send("F");
    EXPECT_EQ(session.next_write(std::chrono::milliseconds(50)), "");
    // One send finishes the scale answer and begins the temperature. The "2" has to be kept until
    // "12\n" arrives, giving 212 F and so 100 C.
    session.send("\n2");
    EXPECT_EQ(session.next_write(), temperature_prompt);
    session.send("12\n");
    EXPECT_EQ(session.next_write(), result_line("100", "C"));
    EXPECT_EQ(session.next_write(), scale_prompt);
    EXPECT_TRUE(session.finish().exited_with(0));
}

TEST(TempconvDialogue, EndsWithThePrintPanicWhenItsOutputHasNoReader)
{
    // The failure to send the welcome line is still silent; the print of the scale prompt retries
    // that line and panics, so the run ends before any answer is used.
    const auto run = run_program({.input_bytes = "C\n100\n", .output = Output::ReaderGone});
    // By default SIGPIPE would kill the program at its first write. Ending without a signal shows
    // that it gets the write error instead and can report it.
    EXPECT_FALSE(WIFSIGNALED(run.wait_status)) << run.ending();
    EXPECT_TRUE(run.exited_with(101)) << run.ending();
    EXPECT_NE(run.error.find("failed printing to stdout: Broken pipe (os error 32)"), std::string::npos) << run.error;
}

TEST(TempconvDialogue, EndsWithThePrintPanicWhenItsOutputIsFull)
{
    // Takes the same path as the missing reader, with a retry and then the panic, but no signal is
    // involved and the system text is that of error 28.
    const auto run = run_program({.input_bytes = "C\n100\n", .output = Output::Full});
    EXPECT_TRUE(run.exited_with(101)) << run.ending();
    EXPECT_NE(run.error.find("failed printing to stdout: No space left on device (os error 28)"), std::string::npos)
        << run.error;
}

} // namespace
} // namespace tempconv
