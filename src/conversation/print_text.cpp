#include "console_output.hpp"

#include "panic.hpp"

#include <source_location>
#include <string>

namespace tempconv {

namespace {

// Hands one piece to write_text until all of it is taken.
std::expected<void, IoError> write_whole(ConsoleOutput& output, std::string_view piece)
{
    while (!piece.empty()) {
        const auto taken = output.write_text(piece);
        if (!taken) {
            if (taken.error().kind() == IoErrorKind::Interrupted) continue;
            return std::unexpected(std::move(taken.error()));
        }
        if (*taken == 0) return std::unexpected(IoError::custom(IoErrorKind::WriteZero, "failed to write whole buffer"));
        piece.remove_prefix(*taken);
    }
    return {};
}

} // namespace

void print_text(ConsoleOutput& output, std::initializer_list<std::string_view> pieces)
{
    // One place of raising for every print, so that every print panic names
    // the same location.
    const auto where = std::source_location::current();
    const std::unique_lock hold(output.lock_);
    for (const auto piece : pieces) {
        if (auto written = write_whole(output, piece); !written)
            raise_panic("failed printing to stdout: " + display_form(written.error()), where);
    }
}

} // namespace tempconv
