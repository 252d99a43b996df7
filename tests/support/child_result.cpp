/*
 * Interprets the status waitpid stored, with timed_out taking precedence: a child killed for
 * overrunning counts neither as exited nor as killed by SIGKILL, and ending() reports only the
 * timeout.
 */
#include "child_process.hpp"

#include <cstring>
#include <sys/wait.h>

namespace test_support {

bool ChildResult::exited_with(int status) const
{
    return !timed_out && WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == status;
}

bool ChildResult::killed_by(int signal) const
{
    return !timed_out && WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == signal;
}

std::string ChildResult::ending() const
{
    if (timed_out) return "timed out";
    if (WIFEXITED(wait_status)) return "exit status " + std::to_string(WEXITSTATUS(wait_status));
    if (WIFSIGNALED(wait_status)) return std::string("signal ") + ::strsignal(WTERMSIG(wait_status));
    return "unknown end";
}

} // namespace test_support
