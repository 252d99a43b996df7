#pragma once
// What runs before, around and after the dialogue: the start-up settings,
// the catch for a panic, the failure report and the exit status.

namespace tempconv {

struct Dialogue {
    // Converses until input ends; a console failure raises a panic.
    void (*converse)();
    // One last attempt to write held output, errors ignored.
    void (*close_output)() noexcept;
};

inline constexpr int panic_exit_status = 101;

// Ignores SIGPIPE, installs the stack-overflow guard, names the thread
// "main" and runs the dialogue. Returns the exit status: 0 when the dialogue
// ends, panic_exit_status once a panic has been reported and the output
// closed.
int run_process(const Dialogue& dialogue);

} // namespace tempconv
