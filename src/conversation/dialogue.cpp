#include "dialogue.hpp"

#include "expect_success.hpp"
#include <tempconv/number_text.hpp>
#include "temperature.hpp"
#include "white_space.hpp"

#include <string>
#include <string_view>

namespace tempconv {

namespace {

constexpr std::string_view welcome_line = "Welcome to Vorla's Temperature Converter! 0u0!\n";
constexpr std::string_view scale_prompt = "Please enter a scale to convert from- Farenheit (F) or Celsius (C)\n";
constexpr std::string_view unrecognised_scale = "No recognised scale, please try again\n";
constexpr std::string_view temperature_prompt = "Please enter a temperature\n";
constexpr std::string_view not_a_number = "Error: not recognised as a number, please try again.\n";
constexpr std::string_view read_failure = "ALERTA ALERTA ANTIFASCISTA";

enum class TurnEnd { Finished, InputEnded };

// The text of the answer being looked at. One buffer serves every answer of
// the dialogue, each read into it afresh, so that reading an answer costs no
// string of its own.
class Answer {
public:
    // Reads the next answer; false once the input has ended.
    bool read_from(ConsoleInput& input)
    {
        text_.clear();
        return expect_success(input.next_line(text_), read_failure) != 0;
    }

    std::string_view trimmed() const noexcept { return trim_white_space(text_); }

private:
    std::string text_;
};

void print_result(ConsoleOutput& output, Scale from, float temperature)
{
    const auto result = format_number(convert_temperature(from, temperature));
    print_text(output, {"Your new temperature is ", result.view(), " degrees \u00B0", target_letter(from), "\n"});
}

// One turn, from the scale prompt to the result line or to the message that
// cuts it short.
TurnEnd take_turn(ConsoleInput& input, ConsoleOutput& output, Answer& answer)
{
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
    print_result(output, *scale, *temperature);
    return TurnEnd::Finished;
}

} // namespace

void run_dialogue(ConsoleInput& input, ConsoleOutput& output)
{
    print_text(output, {welcome_line});
    Answer answer;
    while (take_turn(input, output, answer) == TurnEnd::Finished) {}
    finish_printing(output);
}

} // namespace tempconv
