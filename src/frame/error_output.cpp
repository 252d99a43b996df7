#include "error_output.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <unistd.h>

namespace tempconv {

void write_error(std::string_view text) noexcept
{
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void write_error_decimal(std::uintmax_t number) noexcept
{
    std::array<char, 24> digits;
    const auto end = std::to_chars(digits.begin(), digits.end(), number).ptr;
    write_error({digits.begin(), end});
}

void write_error_address(std::uintptr_t address) noexcept
{
    std::array<char, 18> text;
    text.fill('0');
    text[1] = 'x';
    std::array<char, 16> digits;
    const auto end = std::to_chars(digits.begin(), digits.end(), address, 16).ptr;
    const auto count = static_cast<std::size_t>(end - digits.begin());
    std::copy(digits.begin(), end, text.end() - count);
    write_error({text.begin(), text.end()});
}

} // namespace tempconv
