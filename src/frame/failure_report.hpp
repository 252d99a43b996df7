#pragma once
// The report that a panic leaves on standard error when it ends the process:
// the thread, the message and the raising place on one line, then either a
// hint about the backtrace setting or the backtrace itself.

#include <tempconv/panic.hpp>

#include <cstdint>

namespace tempconv {

// dialogue_entry is the start of the function through which the process
// entered the dialogue; a short backtrace stops there.
void write_failure_report(const Panic& panic, std::uintptr_t dialogue_entry) noexcept;

} // namespace tempconv
