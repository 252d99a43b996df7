/*
 * Puts the emulator's words before the program in a command and strips the emulator's closing
 * notice from captured error text; without an emulator, both leave their input as it is.
 */
#include "emulation.hpp"

namespace test_support {

std::vector<std::string> command_starting(const std::string& program)
{
    std::vector<std::string> command;
    std::string_view rest = emulator_command;
    while (!rest.empty()) {
        const std::size_t end = rest.find(' ');
        // A space at the front gives an empty word, skipped so that repeated spaces add no empty
        // arguments.
        if (end != 0) command.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    command.push_back(program);
    return command;
}

std::string without_emulator_notice(std::string error_text)
{
    // The notice follows whatever the program wrote last, line feed or not.
    constexpr std::string_view notice = "qemu: uncaught target signal ";
    const std::size_t start = error_text.rfind(notice);
    if (under_emulation && start != std::string::npos && error_text.find('\n', start) == error_text.size() - 1)
        error_text.erase(start);
    return error_text;
}

} // namespace test_support
