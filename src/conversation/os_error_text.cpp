#include "io_error.hpp"

#include "utf8.hpp"

#include <array>
#include <cstring>
#include <span>
#include <string_view>

namespace tempconv {

namespace {

// The C library gives strerror_r in one of two forms, told apart by what it
// returns. The standard one fills the buffer and returns a status; the GNU
// one returns the text, which may lie elsewhere than the buffer.
[[maybe_unused]] std::string_view text_of(int, std::span<const char> buffer) noexcept
{
    return {buffer.data(), strnlen(buffer.data(), buffer.size())};
}

[[maybe_unused]] std::string_view text_of(const char* text, std::span<const char>) noexcept { return text; }

} // namespace

std::string os_error_text(std::int32_t code)
{
    // A text longer than the buffer comes back cut short, still terminated.
    std::array<char, 128> buffer{};
    return valid_utf8(text_of(strerror_r(code, buffer.data(), buffer.size()), buffer));
}

} // namespace tempconv
