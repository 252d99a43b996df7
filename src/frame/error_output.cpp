/*
 * Loops over raw writes to standard error, dropping from the front of the text what each one took.
 */
#include "error_output.hpp"

#include <cerrno>
#include <unistd.h>

namespace tempconv {

void write_error(std::string_view text) noexcept
{
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        // Zero ends the loop too, since text would not shrink and the loop might never finish.
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace tempconv
