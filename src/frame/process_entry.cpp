#include <tempconv/frame.hpp>

#include "failure_report.hpp"
#include "main_thread.hpp"
#include <tempconv/panic.hpp>
#include "stack_overflow_guard.hpp"

#include <csignal>
#include <cstdint>
#include <cstdlib>

namespace tempconv {
namespace {

int run_under_catch(const Dialogue& dialogue);

// A short backtrace ends at this frame, leaving out start-up.
std::uintptr_t dialogue_entry() noexcept
{
    return reinterpret_cast<std::uintptr_t>(&run_under_catch);
}

// A write to a pipe whose reader has gone then fails with EPIPE, which the
// dialogue reports, instead of killing the process unannounced.
void ignore_broken_pipe() noexcept
{
    if (std::signal(SIGPIPE, SIG_IGN) != SIG_ERR)
        return;
    try {
        raise_panic("failed to ignore SIGPIPE");
    } catch (const Panic& panic) {
        write_failure_report(panic, dialogue_entry());
    }
    std::abort();
}

// Kept out of line and never left by a tail call, so that its frame is on
// the stack of every panic the dialogue raises.
[[gnu::noinline]] int run_under_catch(const Dialogue& dialogue)
{
    try {
        dialogue.converse();
    } catch (const Panic& panic) {
        write_failure_report(panic, dialogue_entry());
        dialogue.close_output();
        return panic_exit_status;
    }
    return EXIT_SUCCESS;
}

} // namespace

int run_process(const Dialogue& dialogue)
{
    ignore_broken_pipe();
    install_stack_overflow_guard();
    name_main_thread();
    return run_under_catch(dialogue);
}

} // namespace tempconv
