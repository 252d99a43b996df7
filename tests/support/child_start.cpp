/*
 * Forks and executes the program with prepared descriptors, environment, signals and limits.
 * Strings and pointer arrays are built before the fork, because allocating in the child could
 * deadlock on a lock another thread held. A child that cannot place a descriptor or set its
 * address-space limit exits with 126, and one that cannot execute the program with 127, so the
 * parent learns of these from the wait status.
 */
#include "child_start.hpp"

#include "child_descriptors.hpp"
#include "emulation.hpp"

#include <csignal>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace test_support {

std::vector<char*> pointers_to(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

namespace {

std::vector<std::string> environment_for(const ChildSetup& setup)
{
    constexpr std::string_view name = "TEMPCONV_BACKTRACE=";
    std::vector<std::string> environment;
    // The inherited setting is dropped in any case, so the tests' own environment cannot leak in.
    // A backtrace_setting that holds an empty string still sets the variable, to nothing.
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!std::string_view(*entry).starts_with(name)) environment.emplace_back(*entry);
    if (setup.backtrace_setting) environment.push_back(std::string(name) + *setup.backtrace_setting);
    return environment;
}

// In the child: only calls that are safe after fork.
void take_standard_descriptors(const std::array<int, 3>& sources)
{
    // Moved out of the way first, in case one of them already is 0, 1 or 2.
    int moved[3];
    // With sources {4, 0, 0}, copying 4 straight onto 0 would destroy the descriptor still wanted
    // for 1 and 2.
    for (int target = 0; target < 3; ++target)
        moved[target] = sources[target] == closed ? closed : ::fcntl(sources[target], F_DUPFD_CLOEXEC, 3);
    // dup2 leaves close-on-exec off at the target, so 0, 1 and 2 survive exec while the moved
    // copies close.
    for (int target = 0; target < 3; ++target) {
        if (moved[target] == closed)
            ::close(target);
        else if (::dup2(moved[target], target) < 0)
            ::_exit(126);
    }
}

// Dispositions and the mask survive exec: the child gets the defaults.
void restore_default_signals()
{
    struct sigaction by_default {};
    by_default.sa_handler = SIG_DFL;
    // The call fails for SIGKILL and SIGSTOP, whose dispositions cannot change, so its result is
    // ignored.
    for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &by_default, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

void limit_resources(const ChildSetup& setup)
{
    // Children that are meant to die leave no core files behind.
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    if (setup.address_space_limit) {
        const rlimit limit{*setup.address_space_limit, *setup.address_space_limit};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
    }
}

} // namespace

pid_t start_child(const std::string& program, const ChildSetup& setup, const std::array<int, 3>& standard_descriptors)
{
    std::vector<std::string> arguments = command_starting(program);
    arguments.insert(arguments.end(), setup.arguments.begin(), setup.arguments.end());
    std::vector<std::string> environment = environment_for(setup);
    // Taken only after both vectors are complete, since growing one could move its strings and
    // leave the pointers dangling.
    std::vector<char*> argument_pointers = pointers_to(arguments);
    std::vector<char*> environment_pointers = pointers_to(environment);

    const pid_t pid = ::fork();
    check(pid >= 0, "fork");
    if (pid == 0) {
        take_standard_descriptors(standard_descriptors);
        restore_default_signals();
        limit_resources(setup);
        ::execve(argument_pointers.front(), argument_pointers.data(), environment_pointers.data());
        ::_exit(127);
    }
    return pid;
}

} // namespace test_support
