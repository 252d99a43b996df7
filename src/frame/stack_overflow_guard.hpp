#pragma once
// Tells a stack overflow of the main thread from other memory faults.
// An overflow is the stack failing to grow, whatever refused it; the fault
// then lies just below the stack and the stack pointer (see stack_reach.hpp).
// It is reported as such and the process aborts. Any other SIGSEGV or
// SIGBUS ends the process by the signal's default action, silently.

namespace tempconv {

// Installs the SIGSEGV and SIGBUS handlers, on an alternate signal stack made
// here unless the process already has one. Must run on the main thread.
// Where the stack's top cannot be found, faults keep their default action.
void install_stack_overflow_guard() noexcept;

} // namespace tempconv
