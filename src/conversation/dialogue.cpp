#include "dialogue.hpp"

#include "expect_success.hpp"
#include <tempconv/number_text.hpp>
#include "temperature.hpp"
#include "white_space.hpp"

#include <optional>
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

// Reads one answer; none once the input has ended.
std::optional<std::string> read_answer(ConsoleInput& input)
{
    std::string answer;
    if (expect_success(input.next_line(answer), read_failure) == 0) return std::nullopt;
    return answer;
}

void print_result(ConsoleOutput& output, Scale from, float temperature)
{
    const auto result = format_number(convert_temperature(from, temperature));
    print_text(output, {"Your new temperature is ", result.view(), " degrees \u00B0", target_letter(from), "\n"});
}

// One turn, from the scale prompt to the result line or to the message that
// cuts it short.
TurnEnd take_turn(ConsoleInput& input, ConsoleOutput& output)
{
    print_text(output, {scale_prompt});
    const auto scale_answer = read_answer(input);
    if (!scale_answer) return TurnEnd::InputEnded;
    const auto scale = recognise_scale(trim_white_space(*scale_answer));
    if (!scale) {
        print_text(output, {unrecognised_scale});
        return TurnEnd::Finished;
    }

    print_text(output, {temperature_prompt});
    const auto temperature_answer = read_answer(input);
    if (!temperature_answer) return TurnEnd::InputEnded;
    const auto temperature = parse_number(trim_white_space(*temperature_answer));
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
    while (take_turn(input, output) == TurnEnd::Finished) {
    }
    finish_printing(output);
}

} // namespace tempconv
