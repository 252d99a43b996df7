#include "console_output.hpp"

#include <tempconv/panic.hpp>

#include <source_location>
#include <string>

namespace tempconv {

namespace {

constexpr auto print_panic_place = std::source_location::current();

} // namespace

IoError described(WriteFailure failure)
{
    if (failure.code == 0) return IoError::custom(IoErrorKind::WriteZero, "failed to write the buffered data");
    return IoError::os(failure.code);
}

void raise_print_panic(const IoError& error)
{
    raise_panic("failed printing to stdout: " + display_form(error), print_panic_place);
}

} // namespace tempconv
