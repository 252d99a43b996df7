#include "console_device.hpp"

#include <cerrno>
#include <unistd.h>

namespace tempconv {

namespace {

ConsoleDevice::Transfer transfer_of(ssize_t count) noexcept
{
    if (count < 0) return std::unexpected(errno);
    return static_cast<std::size_t>(count);
}

class SystemConsole final : public ConsoleDevice {
public:
    Transfer read_input(std::span<char> into) override
    {
        return transfer_of(::read(STDIN_FILENO, into.data(), into.size()));
    }

    Transfer write_output(std::string_view bytes) override
    {
        return transfer_of(::write(STDOUT_FILENO, bytes.data(), bytes.size()));
    }
};

} // namespace

ConsoleDevice& system_console() noexcept
{
    static constinit SystemConsole console;
    return console;
}

} // namespace tempconv
