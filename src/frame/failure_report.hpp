#pragma once
// The report that a panic leaves on standard error when it ends the process:
// the thread, the message and the raising place on one line, then either a
// hint about the backtrace setting or the backtrace itself.

#include <tempconv/panic.hpp>

#include <cstdint>

namespace tempconv {

// work_entry is the start of the function through which the process
// entered its work; a short backtrace stops there.
void write_failure_report(const Panic& panic, std::uintptr_t work_entry) noexcept;

} // namespace tempconv
