/*
 * Turns the channel's plain error numbers into an IoError or a panic, and compiles the system
 * console's channel.
 */
#include "console_output.hpp"

#include <tempconv/panic.hpp>

#include <source_location>
#include <string>

namespace tempconv {

namespace {

constexpr auto print_panic_place = std::source_location::current();

} // namespace

IoError described(WriteError error)
{
    if (error == wrote_nothing) return IoError::custom(IoErrorKind::WriteZero, "failed to write the buffered data");
    if (error == piece_not_taken) return IoError::custom(IoErrorKind::WriteZero, "failed to write whole buffer");
    // The negative markers must be caught first, since whatever falls through is passed on as an
    // errno value.
    return IoError::os(error);
}

void raise_print_panic(WriteError error)
{
    raise_panic("failed printing to stdout: " + display_form(described(error)), print_panic_place);
}

template class ConsoleOutput<SystemConsole>;

} // namespace tempconv
