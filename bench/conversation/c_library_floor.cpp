// What a converter on this console costs when the C library does the number
// work: the same reads of standard input (8192-byte blocks) and the same
// three writes of standard output per turn as tempconv, the temperature read
// with strtof and converted in the same three binary32 steps, and the result
// printed in fixed point with at most five decimals, trailing zeros dropped.
// No shortest digits, no check of the answers, no locks: the least a real
// converter could get away with. tempconv's cost per turn is measured
// against it.

#include "floor_console.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace floor_console;

float converted(bool from_fahrenheit, float value)
{
    if (from_fahrenheit) {
        float t = value - 32.0f;
        t = t * 5.0f;
        return t / 9.0f;
    }
    float t = value * 9.0f;
    t = t / 5.0f;
    return t + 32.0f;
}

// Writes value rounded to five decimals, trailing zeros dropped, ending at
// end; gives where the text starts.
char* fixed_point(float value, char* end)
{
    const bool negative = value < 0;
    const double scaled = (negative ? -static_cast<double>(value) : value) * 100000.0 + 0.5;
    auto units = static_cast<std::uint64_t>(scaled);
    char* text = end;
    auto decimals = static_cast<unsigned>(units % 100000);
    units /= 100000;
    if (decimals != 0) {
        int places = 5;
        while (decimals % 10 == 0) {
            decimals /= 10;
            --places;
        }
        while (places-- > 0) {
            *--text = static_cast<char>('0' + decimals % 10);
            decimals /= 10;
        }
        *--text = '.';
    }
    do {
        *--text = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    if (negative) *--text = '-';
    return text;
}

void print_result(bool from_fahrenheit, const std::string& answer)
{
    const float value = converted(from_fahrenheit, std::strtof(answer.c_str(), nullptr));
    char number[32];
    char* const number_end = number + sizeof number;
    const char* const number_start = fixed_point(value, number_end);
    const auto number_size = static_cast<std::size_t>(number_end - number_start);

    char line[128];
    char* out = line;
    std::memcpy(out, result_start.data(), result_start.size());
    out += result_start.size();
    std::memcpy(out, number_start, number_size);
    out += number_size;
    std::memcpy(out, result_unit.data(), result_unit.size());
    out += result_unit.size();
    *out++ = from_fahrenheit ? 'C' : 'F';
    *out++ = '\n';
    write_line({line, static_cast<std::size_t>(out - line)});
}

struct Dialogue {
    bool asking_temperature = false;
    bool from_fahrenheit = false;

    void answer(const std::string& line)
    {
        if (!asking_temperature) {
            from_fahrenheit = line[0] == 'F';
            write_line(temperature_prompt);
        } else {
            print_result(from_fahrenheit, line);
            write_line(scale_prompt);
        }
        asking_temperature = !asking_temperature;
    }
};

} // namespace

int main()
{
    write_line(welcome_line);
    write_line(scale_prompt);
    Dialogue dialogue;
    read_lines([&dialogue](const std::string& line) { dialogue.answer(line); });
    return 0;
}
