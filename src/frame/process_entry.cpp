#include <tempconv/frame.hpp>

#include "failure_report.hpp"
#include <tempconv/panic.hpp>
#include "stack_overflow_guard.hpp"

#include <csignal>
#include <cstdint>
#include <cstdlib>

namespace tempconv {
namespace {

int run_under_catch(const ProcessWork& work);

// A short backtrace ends at this frame, leaving out start-up.
std::uintptr_t work_entry() noexcept { return reinterpret_cast<std::uintptr_t>(&run_under_catch); }

// A write to a pipe whose reader has gone then fails with EPIPE, which the
// dialogue reports, instead of killing the process unannounced.
void ignore_broken_pipe() noexcept
{
    if (std::signal(SIGPIPE, SIG_IGN) != SIG_ERR) return;
    try {
        raise_panic("failed to ignore SIGPIPE");
    } catch (const Panic& panic) {
        write_failure_report(panic, work_entry());
    }
    std::abort();
}

// Kept out of line and never left by a tail call, so that its frame is on
// the stack of every panic the work raises.
[[gnu::noinline]] int run_under_catch(const ProcessWork& work)
{
    try {
        work.run();
    } catch (const Panic& panic) {
        write_failure_report(panic, work_entry());
        work.close_output();
        return panic_exit_status;
    }
    return EXIT_SUCCESS;
}

} // namespace

int run_process(const ProcessWork& work)
{
    ignore_broken_pipe();
    install_stack_overflow_guard();
    return run_under_catch(work);
}

} // namespace tempconv
