#pragma once
// The "stack backtrace:" part of a failure report: one numbered entry per
// frame of the raising place, innermost first, each with its function and,
// where the debug information knows them, its source file and line.

#include "backtrace_mode.hpp"
#include <tempconv/captured_stack.hpp>

#include <cstddef>
#include <cstdint>

namespace tempconv {

// Entries beyond this many count as cut short.
inline constexpr std::size_t backtrace_entry_limit = 101;

// Writes the listing of stack to standard error for mode Short or Full.
// Short leaves out the panic machinery on top and stops at the frame of the
// function that starts at work_entry, so start-up is not listed. A listing
// cut short ends with a note on how to see the full one.
void write_backtrace(const CapturedStack& stack, BacktraceMode mode, std::uintptr_t work_entry) noexcept;

} // namespace tempconv
