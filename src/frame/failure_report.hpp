#pragma once
// The report that a panic leaves on standard error when it ends the process:
// the thread, the message and the raising place on one line, then either a
// hint about the backtrace setting or the backtrace itself.

#include <tempconv/panic.hpp>

#include <cstddef>

namespace tempconv {

// outer_frames is how many of the panic's frames, counted from the
// outermost, lie outside the work: a short backtrace leaves them out.
void write_failure_report(const Panic& panic, std::size_t outer_frames) noexcept;

// For a panic raised outside any work: a short backtrace lists every frame.
inline constexpr std::size_t whole_stack = 0;

} // namespace tempconv
