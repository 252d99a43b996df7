/*
 * Starts a program with chosen standard descriptors, gathers what it writes and reports how it
 * ended. The constructor prepares all descriptors and strings, forks, and lets the child rearrange
 * them and exec. The parent then reads through read_some, which both wait_for_output and finish
 * drive against a deadline. finish also reaps the child and clears the process id, which tells the
 * destructor that nothing is left to kill.
 */
#include "child_process.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace frame_test {
namespace {

// Each call of wait_for_output or finish starts a fresh limit of this length.
constexpr auto child_time_limit = std::chrono::seconds(30);
constexpr int closed = -1;

// The message is taken from errno, so this must directly follow the system call it judges.
void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

struct Pipe {
    int reader = closed;
    int writer = closed;
};

// Both ends close on exec. Otherwise the child would keep stray copies, and a stray write end
// would stop its reader from ever seeing end of file.
Pipe make_pipe()
{
    int ends[2];
    check(::pipe2(ends, O_CLOEXEC) == 0, "pipe2");
    return {ends[0], ends[1]};
}

// Resets the caller's variable as well, so calling it again on the same descriptor does nothing.
void close_if_open(int& fd)
{
    if (fd != closed)
        ::close(fd);
    fd = closed;
}

// A held-open pipe wins over a path, and a path over the bytes. For the pipe, the write end goes
// to the caller, and the child sees no end of input until that end is closed.
int input_descriptor(const ChildSetup& setup, int& held_writer)
{
    if (setup.input_held_open) {
        const Pipe pipe = make_pipe();
        held_writer = pipe.writer;
        return pipe.reader;
    }
    if (setup.input_path) {
        const int fd = ::open(setup.input_path->c_str(), O_RDONLY | O_CLOEXEC);
        check(fd >= 0, "open input");
        return fd;
    }
    // An in-memory file takes the whole input before the child exists; a pipe could fill up and
    // block with nobody reading yet.
    const int fd = ::memfd_create("child-input", MFD_CLOEXEC);
    check(fd >= 0, "memfd_create");
    check(::write(fd, setup.input.data(), setup.input.size())
              == static_cast<ssize_t>(setup.input.size()),
          "write input");
    // The child inherits this file offset, so without the rewind it would find end of file at
    // once.
    check(::lseek(fd, 0, SEEK_SET) == 0, "lseek input");
    return fd;
}

// Drops any inherited value so that the surroundings of the test run cannot change the outcome. An
// empty setting still defines the variable, with an empty value; only nullopt leaves it unset.
std::vector<std::string> environment_for(const ChildSetup& setup)
{
    constexpr std::string_view name = "TEMPCONV_BACKTRACE=";
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!std::string_view(*entry).starts_with(name))
            environment.emplace_back(*entry);
    if (setup.backtrace_setting)
        environment.push_back(std::string(name) + *setup.backtrace_setting);
    return environment;
}

// The pointers borrow from the strings, which must stay alive and unchanged until exec. The
// closing null marks the end of the list for execve.
std::vector<char*> pointers_to(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the child: only calls that are safe after fork.
[[noreturn]] void become(const char* program, char** arguments, char** environment,
                         const int (&sources)[3], const ChildSetup& setup)
{
    // Moved out of the way first, in case one of them already is 0, 1 or 2.
    int moved[3];
    for (int target = 0; target < 3; ++target)
        moved[target] = sources[target] == closed ? closed : ::fcntl(sources[target], F_DUPFD_CLOEXEC, 3);
    // dup2 clears the close-on-exec flag on its copy, so 0, 1 and 2 survive exec while the moved
    // descriptors disappear. A target without a source is really closed, not sent elsewhere.
    for (int target = 0; target < 3; ++target) {
        if (moved[target] == closed)
            ::close(target);
        else if (::dup2(moved[target], target) < 0)
            ::_exit(126);
    }
    // Dispositions and the mask survive exec: give the child the defaults.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGSEGV, SIGBUS, SIGABRT})
        ::signal(signal, SIG_DFL);
    // Children that are meant to die leave no core files behind.
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    if (setup.address_space_limit) {
        const rlimit limit{*setup.address_space_limit, *setup.address_space_limit};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(126);
    }
    ::execve(program, arguments, environment);
    ::_exit(127);
}

} // namespace

// After a timeout the status reflects this harness's own SIGKILL, so neither query accepts it as
// the child's ending.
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
    if (timed_out)
        return "timed out";
    if (WIFEXITED(wait_status))
        return "exit status " + std::to_string(WEXITSTATUS(wait_status));
    if (WIFSIGNALED(wait_status))
        return std::string("signal ") + ::strsignal(WTERMSIG(wait_status));
    return "unknown end";
}

RunningChild::RunningChild(const std::string& program, const ChildSetup& setup)
{
    int sources[3] = {closed, closed, closed};
    sources[0] = input_descriptor(setup, input_writer_);
    if (setup.output == Output::Captured) {
        const Pipe pipe = make_pipe();
        output_reader_ = pipe.reader;
        sources[1] = pipe.writer;
    } else if (setup.output == Output::ReaderGone) {
        Pipe pipe = make_pipe();
        close_if_open(pipe.reader);
        sources[1] = pipe.writer;
    }
    if (setup.error_into_output) {
        // Both streams share one pipe, so error text lands in the output result and error_reader_
        // stays closed.
        sources[2] = sources[1];
    } else if (!setup.error_closed) {
        const Pipe pipe = make_pipe();
        error_reader_ = pipe.reader;
        sources[2] = pipe.writer;
    }

    // All strings and pointer lists are built before the fork, because allocating memory in the
    // child afterwards may not be safe.
    std::vector<std::string> arguments{program};
    arguments.insert(arguments.end(), setup.arguments.begin(), setup.arguments.end());
    std::vector<std::string> environment = environment_for(setup);
    std::vector<char*> argument_pointers = pointers_to(arguments);
    std::vector<char*> environment_pointers = pointers_to(environment);

    pid_ = ::fork();
    check(pid_ >= 0, "fork");
    if (pid_ == 0)
        become(program.c_str(), argument_pointers.data(), environment_pointers.data(), sources,
               setup);
    // The parent must give up the child's ends: while it held a write end, reading would never
    // reach end of file. A shared descriptor is closed only once.
    close_if_open(sources[0]);
    if (sources[2] != sources[1])
        close_if_open(sources[2]);
    close_if_open(sources[1]);
}

RunningChild::~RunningChild()
{
    // Killing first keeps finish from waiting for a child that is still busy. After an earlier
    // finish pid_ is -1, so no reused process id is signalled.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        finish();
    }
}

// Waits once for either stream and appends what has arrived. True means the caller may go on, also
// after an interrupted poll; false means that no stream is open, the time ran out or poll failed.
bool RunningChild::read_some(int timeout_ms)
{
    pollfd watched[2];
    std::string* sinks[2];
    nfds_t count = 0;
    for (auto [fd, sink] : {std::pair{output_reader_, &result_.output},
                            std::pair{error_reader_, &result_.error}}) {
        if (fd != closed) {
            watched[count] = {fd, POLLIN, 0};
            sinks[count++] = sink;
        }
    }
    if (count == 0)
        return false;
    const int ready = ::poll(watched, count, timeout_ms);
    if (ready <= 0)
        return ready < 0 && errno == EINTR;
    for (nfds_t i = 0; i < count; ++i) {
        // Any event leads to a read, not just POLLIN: a hang-up without data must reach the read
        // that returns 0 and closes the descriptor.
        if (watched[i].revents == 0)
            continue;
        char buffer[65536];
        const ssize_t got = ::read(watched[i].fd, buffer, sizeof buffer);
        if (got > 0) {
            sinks[i]->append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            int& fd = watched[i].fd == output_reader_ ? output_reader_ : error_reader_;
            close_if_open(fd);
        }
    }
    return true;
}

bool RunningChild::wait_for_output(std::string_view text)
{
    const auto deadline = std::chrono::steady_clock::now() + child_time_limit;
    // Searches everything gathered so far, so text that came earlier or was split over two reads
    // is found too.
    while (result_.output.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !read_some(static_cast<int>(left.count())))
            return false;
    }
    return true;
}

ChildResult RunningChild::finish()
{
    // A child waiting on the held pipe now sees end of input and can end by itself.
    close_if_open(input_writer_);
    const auto deadline = std::chrono::steady_clock::now() + child_time_limit;
    while (output_reader_ != closed || error_reader_ != closed) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result_.timed_out = true;
            ::kill(pid_, SIGKILL);
            break;
        }
        read_some(static_cast<int>(left.count()));
    }
    close_if_open(output_reader_);
    close_if_open(error_reader_);
    if (pid_ > 0) {
        // A child whose output is not a pipe may still be running.
        for (;;) {
            // Polls without blocking so that the deadline still holds for a child that has closed
            // its streams but keeps running.
            const pid_t done = ::waitpid(pid_, &result_.wait_status, WNOHANG);
            if (done == pid_ || (done < 0 && errno != EINTR))
                break;
            if (std::chrono::steady_clock::now() > deadline) {
                result_.timed_out = true;
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &result_.wait_status, 0);
                break;
            }
            ::usleep(1000);
        }
        pid_ = -1;
    }
    return result_;
}

ChildResult run_child(const std::string& program, const ChildSetup& setup)
{
    RunningChild child(program, setup);
    return child.finish();
}

} // namespace frame_test
