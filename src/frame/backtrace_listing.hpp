#pragma once
// The "stack backtrace:" part of a failure report: one numbered entry per
// frame of the raising place, innermost first, each with its function and,
// where the debug information knows them, its source file and line.

#include "backtrace_mode.hpp"
#include <tempconv/captured_stack.hpp>

#include <cstddef>

namespace tempconv {

// Entries beyond this many count as cut short.
inline constexpr std::size_t backtrace_entry_limit = 101;

// Writes the listing of stack to standard error for mode Short or Full.
// Short leaves out the raiser's own frame on top and the outer_frames
// outermost ones, so start-up is not listed. A listing cut short ends with a
// note on how to see the full one.
void write_backtrace(const CapturedStack& stack, BacktraceMode mode, std::size_t outer_frames) noexcept;

} // namespace tempconv
