#pragma once
// What runs before, around and after the program's work: the start-up
// settings, the catch for a panic, the failure report and the exit status,
// and the end of a memory request that cannot be met.

#include <cstddef>

namespace tempconv {

// The work the process frame runs, and how it ends it after a panic.
struct ProcessWork {
    // Runs until its input ends; a console failure raises a panic.
    void (*run)();
    // One last attempt to write held output, errors ignored.
    void (*close_output)() noexcept;
};

inline constexpr int panic_exit_status = 101;

// Ignores SIGPIPE, installs the stack-overflow guard and runs the work on the
// main thread, which every report names "main". Returns the exit status: 0
// when the work ends, panic_exit_status once a panic has been reported and
// the output closed.
int run_process(const ProcessWork& work);

// Writes "memory allocation of <size> bytes failed", no line feed, then
// aborts: nothing is unwound and the console output is not closed. For the
// program's replacement operator new.
[[noreturn]] void memory_request_failed(std::size_t size) noexcept;

} // namespace tempconv
