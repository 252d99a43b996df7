#pragma once
// A model of the whole dialogue, written apart from the program, for the
// dialogue fuzzer: what the program must print for a given standard input,
// and whether it must stop with the read panic of an ill-formed line. Number
// reading and writing come from the library (they have fuzzers of their own).

#include <tempconv/number_text.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tempconv::fuzzing {

inline constexpr std::string_view welcome_line = "Welcome to Vorla's Temperature Converter! 0u0!";
inline constexpr std::string_view scale_prompt = "Please enter a scale to convert from- Farenheit (F) or Celsius (C)";
inline constexpr std::string_view unrecognised_scale = "No recognised scale, please try again";
inline constexpr std::string_view temperature_prompt = "Please enter a temperature";
inline constexpr std::string_view not_a_number = "Error: not recognised as a number, please try again.";
inline constexpr std::string_view result_start = "Your new temperature is ";
inline constexpr std::string_view result_unit = " degrees \xC2\xB0";
inline constexpr std::string_view ill_formed_line_panic =
    "ALERTA ALERTA ANTIFASCISTA: Custom { kind: InvalidData, error: \"stream did not contain valid UTF-8\" }";

struct Character {
    char32_t code_point;
    std::size_t length;
};

// The well-formed UTF-8 character at the start of bytes, or none.
inline std::optional<Character> decode_strictly(std::string_view bytes)
{
    auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return Character{lead, 1};
    std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || bytes.size() < length) return std::nullopt;
    char32_t code_point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code_point = (code_point << 6) | (next & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code_point < smallest[length] || (code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF)
        return std::nullopt;
    return Character{code_point, length};
}

inline bool is_well_formed(std::string_view bytes)
{
    while (!bytes.empty()) {
        auto character = decode_strictly(bytes);
        if (!character) return false;
        bytes.remove_prefix(character->length);
    }
    return true;
}

// The 25 code points with the Unicode White_Space property.
inline bool is_white_space(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

// Trims a well-formed text.
inline std::string_view trimmed(std::string_view text)
{
    while (!text.empty()) {
        auto first = decode_strictly(text);
        if (!is_white_space(first->code_point)) break;
        text.remove_prefix(first->length);
    }
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while ((static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        if (!is_white_space(decode_strictly(text.substr(start))->code_point)) break;
        text.remove_suffix(text.size() - start);
    }
    return text;
}

// The lines as the program reads them: each up to and including its line
// feed, and a last one without it if the input does not end in one.
inline std::vector<std::string_view> input_lines(std::string_view input)
{
    std::vector<std::string_view> lines;
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        std::size_t length = end == std::string_view::npos ? input.size() : end + 1;
        lines.push_back(input.substr(0, length));
        input.remove_prefix(length);
    }
    return lines;
}

inline float converted(bool from_celsius, float value)
{
    if (from_celsius) return value * 9.0f / 5.0f + 32.0f;
    return (value - 32.0f) * 5.0f / 9.0f;
}

struct DialogueOutcome {
    std::string output;
    bool read_panic = false; // an ill-formed line ended the dialogue
};

inline DialogueOutcome expected_dialogue(std::string_view input)
{
    DialogueOutcome outcome;
    auto print = [&](std::string_view line) { (outcome.output += line) += '\n'; };
    std::vector<std::string_view> lines = input_lines(input);
    std::size_t next = 0;
    // The next answer, trimmed; none at the end of the input or at an
    // ill-formed line.
    auto answer = [&]() -> std::optional<std::string_view> {
        if (next == lines.size()) return std::nullopt;
        std::string_view line = lines[next++];
        if (!is_well_formed(line)) {
            outcome.read_panic = true;
            return std::nullopt;
        }
        return trimmed(line);
    };

    print(welcome_line);
    for (;;) {
        print(scale_prompt);
        auto scale = answer();
        if (!scale) return outcome;
        if (*scale != "F" && *scale != "C") {
            print(unrecognised_scale);
            continue;
        }
        print(temperature_prompt);
        auto temperature = answer();
        if (!temperature) return outcome;
        auto value = parse_number(*temperature);
        if (!value) {
            print(not_a_number);
            continue;
        }
        bool from_celsius = *scale == "C";
        NumberText text = format_number(converted(from_celsius, *value));
        print(std::string(result_start) + std::string(text.view()) + std::string(result_unit)
              + (from_celsius ? "F" : "C"));
    }
}

// Whether line (without its line feed) is one of the lines the dialogue prints.
inline bool is_dialogue_line(std::string_view line)
{
    for (std::string_view fixed : {welcome_line, scale_prompt, unrecognised_scale, temperature_prompt, not_a_number})
        if (line == fixed) return true;
    if (!line.starts_with(result_start) || line.size() < result_start.size() + result_unit.size() + 2) return false;
    char letter = line.back();
    line.remove_prefix(result_start.size());
    line.remove_suffix(1);
    if ((letter != 'C' && letter != 'F') || !line.ends_with(result_unit)) return false;
    line.remove_suffix(result_unit.size());
    return parse_number(line).has_value();
}

} // namespace tempconv::fuzzing
