#include <tempconv/frame.hpp>

#include "failure_report.hpp"
#include <tempconv/captured_stack.hpp>
#include <tempconv/panic.hpp>
#include "stack_overflow_guard.hpp"

#include <csignal>
#include <cstdlib>

namespace tempconv {
namespace {

// A write to a pipe whose reader has gone then fails with EPIPE, which the
// dialogue reports, instead of killing the process unannounced.
void ignore_broken_pipe() noexcept
{
    if (std::signal(SIGPIPE, SIG_IGN) != SIG_ERR) return;
    try {
        raise_panic("failed to ignore SIGPIPE");
    } catch (const Panic& panic) {
        write_failure_report(panic, whole_stack);
    }
    std::abort();
}

int run_under_catch(const ProcessWork& work)
{
    try {
        work.run();
    } catch (const Panic& panic) {
        // The handler runs in the frame that called the work, so the stack
        // from here outward is the part of the panic's stack that the work
        // did not add: the start-up that a short backtrace leaves out.
        write_failure_report(panic, CapturedStack::of_caller().frames().size());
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
