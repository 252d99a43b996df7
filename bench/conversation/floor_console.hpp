#pragma once
// The console as both floors use it, the way tempconv does: the dialogue's
// texts, one write call per line, and standard input read in 8192-byte
// blocks and split into lines. Nothing of the program's own code, so that a
// floor costs only what it does itself.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace floor_console {

constexpr std::string_view welcome_line = "Welcome to Vorla's Temperature Converter! 0u0!\n";
constexpr std::string_view scale_prompt = "Please enter a scale to convert from- Farenheit (F) or Celsius (C)\n";
constexpr std::string_view temperature_prompt = "Please enter a temperature\n";
// The result line: these, the temperature between them, then the scale's
// letter and a line feed.
constexpr std::string_view result_start = "Your new temperature is ";
constexpr std::string_view result_unit = " degrees \u00B0";

// Output goes to /dev/null, so a failed write is not looked at; taking the
// result keeps the fortified write's warn_unused_result quiet.
inline void write_line(std::string_view line)
{
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
}

// Calls answer with each line of standard input, its line feed included, and
// last with the unfinished line at the end, if there is one. The line is a
// string, so that a floor can hand it to the C library as it is.
template <class Answer>
void read_lines(Answer answer)
{
    char buffer[8192];
    std::string line;
    for (;;) {
        const auto count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) break;
        const char* unread = buffer;
        const char* const end = buffer + count;
        while (const auto* line_feed = static_cast<const char*>(std::memchr(unread, '\n', end - unread))) {
            line.append(unread, static_cast<std::size_t>(line_feed + 1 - unread));
            answer(std::as_const(line));
            line.clear();
            unread = line_feed + 1;
        }
        line.append(unread, static_cast<std::size_t>(end - unread));
    }
    if (!line.empty()) answer(std::as_const(line));
}

} // namespace floor_console
