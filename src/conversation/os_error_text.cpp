#include "io_error.hpp"

#include "utf8.hpp"

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

// The C library's strerror_r that fills the caller's buffer and returns a
// status. The compiler selects the other, GNU variant under the plain name,
// so the standard one is called by the name the library exports it under.
extern "C" int __xpg_strerror_r(int code, char* buffer, std::size_t size) noexcept;

namespace tempconv {

std::string os_error_text(std::int32_t code)
{
    // A text longer than the buffer comes back cut short, still terminated.
    std::array<char, 128> buffer{};
    __xpg_strerror_r(code, buffer.data(), buffer.size());
    const std::string_view text(buffer.data(), strnlen(buffer.data(), buffer.size()));
    return valid_utf8(text);
}

} // namespace tempconv
