/*
 * Implements the console device on the process's standard input and output, one read call per
 * input request.
 */
#include "console_device.hpp"

#include <unistd.h>

namespace tempconv {

namespace {

class SystemConsole final : public ConsoleDevice {
public:
    Transfer read_input(std::span<char> into) override
    {
        return transfer_of(::read(STDIN_FILENO, into.data(), into.size()));
    }

    Transfer write_output(std::string_view bytes) override { return write_standard_output(bytes); }
};

} // namespace

ConsoleDevice& system_console() noexcept
{
    // constinit rejects at compile time any change that would need run-time construction.
    static constinit SystemConsole console;
    return console;
}

} // namespace tempconv
