/*
 * Sends text to descriptor 2 until all of it is out or a write fails, and renders numbers into
 * digits kept inside the returned object, so no step allocates.
 */
#include "error_output.hpp"

#include <cerrno>
#include <charconv>
#include <unistd.h>

namespace tempconv {

void write_error(std::string_view text) noexcept
{
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        // errno means something only after a negative result, hence the sign test first.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

Numeral Numeral::decimal(std::uintmax_t number) noexcept
{
    Numeral text;
    const auto end = std::to_chars(text.digits_.begin(), text.digits_.end(), number).ptr;
    text.length_ = static_cast<std::size_t>(end - text.digits_.begin());
    return text;
}

Numeral Numeral::address(std::uintptr_t address) noexcept
{
    constexpr std::size_t width = 2 + 16;
    Numeral text;
    std::array<char, 16> digits;
    const auto end = std::to_chars(digits.begin(), digits.end(), address, 16).ptr;
    const auto count = static_cast<std::size_t>(end - digits.begin());
    std::fill_n(text.digits_.begin(), width, '0');
    text.digits_[1] = 'x';
    // Right-aligns over the zeros: 0x1f has count 2, so its digits land at indexes 16 and 17.
    std::copy(digits.begin(), end, text.digits_.begin() + (width - count));
    text.length_ = width;
    return text;
}

} // namespace tempconv
