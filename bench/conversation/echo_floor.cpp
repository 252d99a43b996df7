// The echo floor, the least a converter on this console could do: the same
// reads of standard input and the same writes of standard output as
// tempconv, one per line, with the temperature's text echoed instead of read
// and converted. What a turn costs in system calls alone.

#include "floor_console.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

using namespace floor_console;

// The result line is composed on the stack, as the C-library floor's is, so
// that a turn makes no allocation; only a text too long for the stack
// buffer, which typical turns never give, takes one.
void print_result(std::string_view text)
{
    constexpr std::string_view scale_end = "F\n";
    const std::size_t size = result_start.size() + text.size() + result_unit.size() + scale_end.size();
    char short_line[128];
    std::string long_line;
    char* line = short_line;
    if (size > sizeof short_line) {
        long_line.resize(size);
        line = long_line.data();
    }
    char* out = std::copy(result_start.begin(), result_start.end(), line);
    out = std::copy(text.begin(), text.end(), out);
    out = std::copy(result_unit.begin(), result_unit.end(), out);
    std::copy(scale_end.begin(), scale_end.end(), out);
    write_line({line, size});
}

void answer(std::string_view line, bool is_temperature)
{
    if (!is_temperature) {
        write_line(temperature_prompt);
        return;
    }
    print_result(line.substr(0, line.find('\n')));
    write_line(scale_prompt);
}

} // namespace

int main()
{
    write_line(welcome_line);
    write_line(scale_prompt);
    bool is_temperature = false;
    read_lines([&is_temperature](const std::string& line) {
        answer(line, is_temperature);
        is_temperature = !is_temperature;
    });
    return 0;
}
