#pragma once
// The console's two system calls: one read of standard input and one write of
// standard output. The channels call nothing else, so another device (a
// script of transfers and failures) can stand in for the real descriptors.

#include <cerrno>
#include <cstddef>
#include <expected>
#include <span>
#include <string_view>
#include <unistd.h>

namespace tempconv {

class ConsoleDevice {
public:
    // The count of bytes one call moved, or the errno value of its failure.
    using Transfer = std::expected<std::size_t, int>;

    // One read of up to into.size() bytes from standard input.
    virtual Transfer read_input(std::span<char> into) = 0;

    // One write of bytes (not empty) to standard output.
    virtual Transfer write_output(std::string_view bytes) = 0;

protected:
    ~ConsoleDevice() = default;
};

// Descriptors 0 and 1 of this process, called directly.
ConsoleDevice& system_console() noexcept;

// What a system call's result says: its count, or errno after its failure.
inline ConsoleDevice::Transfer transfer_of(ssize_t count) noexcept
{
    if (count < 0) return std::unexpected(errno);
    return static_cast<std::size_t>(count);
}

// The system console's write, made where it is called.
inline ConsoleDevice::Transfer write_standard_output(std::string_view bytes) noexcept
{
    return transfer_of(::write(STDOUT_FILENO, bytes.data(), bytes.size()));
}

} // namespace tempconv
