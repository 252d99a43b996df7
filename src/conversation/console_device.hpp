#pragma once
// The console's two system calls: one read of standard input and one write of
// standard output. The channels call nothing else, and take their device as a
// parameter of their type, so that another device (a script of transfers and
// failures) runs the very code the program runs, with no call between.

#include <cerrno>
#include <concepts>
#include <cstddef>
#include <expected>
#include <span>
#include <string_view>
#include <sys/types.h>
#include <unistd.h>

namespace tempconv {

// The count of bytes one call moved, or the errno value of its failure.
using ConsoleTransfer = std::expected<std::size_t, int>;

// One read of up to into.size() bytes from standard input; one write of bytes
// (not empty) to standard output.
template <class Device>
concept ConsoleDevice = requires(Device& device, std::span<char> into, std::string_view bytes)
{
    {
        device.read_input(into)
        } -> std::same_as<ConsoleTransfer>;
    {
        device.write_output(bytes)
        } -> std::same_as<ConsoleTransfer>;
};

// What a system call's result says: its count, or errno after its failure.
inline ConsoleTransfer transfer_of(ssize_t count) noexcept
{
    if (count < 0) return std::unexpected(errno);
    return static_cast<std::size_t>(count);
}

// Descriptors 0 and 1 of this process, called directly.
class SystemConsole {
public:
    ConsoleTransfer read_input(std::span<char> into) noexcept
    {
        return transfer_of(::read(STDIN_FILENO, into.data(), into.size()));
    }

    ConsoleTransfer write_output(std::string_view bytes) noexcept
    {
        return transfer_of(::write(STDOUT_FILENO, bytes.data(), bytes.size()));
    }
};

} // namespace tempconv
