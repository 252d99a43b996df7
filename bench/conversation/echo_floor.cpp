// The echo floor, the least a converter on this console could do: the same
// reads of standard input and the same writes of standard output as
// tempconv, one per line, with the temperature's text echoed instead of read
// and converted. What a turn costs in system calls alone.

#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view welcome_line = "Welcome to Vorla's Temperature Converter! 0u0!\n";
constexpr std::string_view scale_prompt = "Please enter a scale to convert from- Farenheit (F) or Celsius (C)\n";
constexpr std::string_view temperature_prompt = "Please enter a temperature\n";

// Output goes to /dev/null, so a failed write is not looked at; taking the
// result keeps the fortified write's warn_unused_result quiet.
void write_line(std::string_view line)
{
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
}

void answer(std::string_view line, bool is_temperature)
{
    if (!is_temperature) {
        write_line(temperature_prompt);
        return;
    }
    std::string result = "Your new temperature is ";
    result.append(line.substr(0, line.find('\n')));
    result += " degrees \u00B0F\n";
    write_line(result);
    write_line(scale_prompt);
}

} // namespace

int main()
{
    write_line(welcome_line);
    write_line(scale_prompt);
    char buffer[8192];
    std::string line;
    bool is_temperature = false;
    for (;;) {
        const auto count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) break;
        std::string_view unread(buffer, static_cast<std::size_t>(count));
        for (auto end = unread.find('\n'); end != std::string_view::npos; end = unread.find('\n')) {
            line.append(unread.substr(0, end + 1));
            answer(line, is_temperature);
            is_temperature = !is_temperature;
            line.clear();
            unread.remove_prefix(end + 1);
        }
        line.append(unread);
    }
    if (!line.empty()) answer(line, is_temperature);
    return 0;
}
