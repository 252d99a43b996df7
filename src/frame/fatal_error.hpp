#pragma once
// The ends of the process that bypass the panic catch: nothing is unwound and
// the console output is not closed. Safe in a signal handler.

#include <string_view>

namespace tempconv {

// Writes "fatal runtime error: ", text and a line feed, then aborts.
[[noreturn]] void fatal_runtime_error(std::string_view text) noexcept;

} // namespace tempconv
