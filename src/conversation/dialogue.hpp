#pragma once
// The dialogue over a given pair of console channels. The program runs it
// over the process-wide channels of standard input and output; a test or a
// fuzzer may run it over channels on a device of its own, as many times in
// one process as it likes: all state lives in the two channels, so fresh
// channels give a fresh dialogue.

#include "byte_copy.hpp"
#include "console_device.hpp"
#include "console_input.hpp"
#include "console_output.hpp"
#include "expect_success.hpp"
#include "temperature.hpp"
#include "trim_white_space.hpp"

#include <tempconv/number_text.hpp>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace tempconv {

namespace dialogue_messages {

inline constexpr std::string_view welcome_line = "Welcome to Vorla's Temperature Converter! 0u0!\n";
inline constexpr std::string_view scale_prompt = "Please enter a scale to convert from- Farenheit (F) or Celsius (C)\n";
inline constexpr std::string_view unrecognised_scale = "No recognised scale, please try again\n";
inline constexpr std::string_view temperature_prompt = "Please enter a temperature\n";
inline constexpr std::string_view not_a_number = "Error: not recognised as a number, please try again.\n";
inline constexpr std::string_view result_start = "Your new temperature is ";
inline constexpr std::string_view result_unit = " degrees \u00B0";
inline constexpr std::string_view read_failure = "ALERTA ALERTA ANTIFASCISTA";

} // namespace dialogue_messages

// The text of the answer being looked at. One buffer serves every answer of
// the dialogue, each read into it afresh, so that reading an answer costs no
// string of its own.
class Answer {
public:
    // Reads the next answer; false once the input has ended.
    template <ConsoleDevice Device>
    bool read_from(ConsoleInput<Device>& input)
    {
        text_.clear();
        return expect_success(input.next_line(text_), dialogue_messages::read_failure) != 0;
    }

    std::string_view trimmed() const noexcept { return trim_white_space(text_); }

private:
    std::string text_;
};

// The result line, composed once, so that the channel takes it as one piece:
// "Your new temperature is ", the value, " degrees °", the target letter and
// a line feed.
class ResultLine {
public:
    // value: the text of a number, which a NumberText holds; letter: the
    // one letter of a scale. Each is taken as at most that long, as it
    // always is, so that the line has room for it.
    ResultLine(std::string_view value, std::string_view letter) noexcept
    {
        using namespace dialogue_messages;
        auto* end = text_.data();
        std::memcpy(end, result_start.data(), result_start.size());
        end = copy_bytes(value.substr(0, NumberText::capacity), end + result_start.size());
        std::memcpy(end, result_unit.data(), result_unit.size());
        end = copy_bytes(letter.substr(0, 1), end + result_unit.size());
        *end++ = '\n';
        length_ = static_cast<std::size_t>(end - text_.data());
    }

    std::string_view view() const& noexcept { return {text_.data(), length_}; }
    std::string_view view() const&& = delete;

private:
    std::array<char, dialogue_messages::result_start.size() + NumberText::capacity +
                         dialogue_messages::result_unit.size() + 2>
        text_;
    std::size_t length_;
};

enum class TurnEnd { Finished, InputEnded };

// One turn, from the scale prompt to the result line or to the message that
// cuts it short.
template <ConsoleDevice Device>
TurnEnd take_turn(ConsoleInput<Device>& input, ConsoleOutput<Device>& output, Answer& answer)
{
    using namespace dialogue_messages;
    print_text(output, {scale_prompt});
    if (!answer.read_from(input)) return TurnEnd::InputEnded;
    const auto scale = recognise_scale(answer.trimmed());
    if (!scale) {
        print_text(output, {unrecognised_scale});
        return TurnEnd::Finished;
    }

    print_text(output, {temperature_prompt});
    if (!answer.read_from(input)) return TurnEnd::InputEnded;
    const auto temperature = parse_number(answer.trimmed());
    if (!temperature) {
        print_text(output, {not_a_number});
        return TurnEnd::Finished;
    }
    const auto result = format_number(convert_temperature(*scale, *temperature));
    const ResultLine line(result.view(), target_letter(*scale));
    print_text(output, {line.view()});
    return TurnEnd::Finished;
}

// Prints the welcome line, then converts one temperature per turn until a
// read takes no bytes (the input has ended), and returns. Nothing new is
// printed then; only a line whose write failed earlier is tried once more,
// and a second failure raises the print panic. Any console failure raises a
// panic (tempconv::Panic); output.close() then sends what is still held.
template <ConsoleDevice Device>
void run_dialogue(ConsoleInput<Device>& input, ConsoleOutput<Device>& output)
{
    print_text(output, {dialogue_messages::welcome_line});
    Answer answer;
    while (take_turn(input, output, answer) == TurnEnd::Finished) {}
    finish_printing(output);
}

} // namespace tempconv
