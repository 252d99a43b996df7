/*
 * Starts the tempconv binary with chosen descriptors in place of its three standard ones, feeds it
 * input and collects what it writes and how it ends. run_program does this in one go: it builds
 * the ends, spawns, closes its own copies of the child's ends, exchanges data until the outputs
 * end, and then waits. ProgramSession keeps the child running between calls, so that a test can
 * answer one prompt at a time. A descriptor of -1 means closed throughout, and failed system calls
 * surface as exceptions.
 */
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tempconv::testing {

namespace {

// Reads errno when it throws, so it has to follow the failing call directly, with nothing in
// between that could change errno.
void check(bool ok, const char* what)
{
    if (!ok) throw std::runtime_error(std::string(what) + ": " + std::to_string(errno));
}

struct Pipe {
    int read_end = -1;
    int write_end = -1;
};

Pipe make_pipe()
{
    int ends[2];
    // The close-on-exec flag keeps the parent's ends out of the child. If the child inherited the
    // write end of its own input, it would not see the end of input when the parent closes its
    // copy.
    check(::pipe2(ends, O_CLOEXEC) == 0, "pipe2");
    return {ends[0], ends[1]};
}

Pipe make_packet_pair()
{
    int ends[2];
    // A sequenced-packet socket keeps message boundaries, so one write by the child arrives as one
    // read here; a pipe would run neighbouring writes together.
    check(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) == 0, "socketpair");
    return {ends[0], ends[1]};
}

// Resets the caller's variable, so a second call does nothing and cannot close a number that has
// been reused since. The poll loop also relies on the -1.
void close_if_open(int& descriptor)
{
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
}

// The child's side of its descriptors: child_ends[n] becomes descriptor n,
// or descriptor n is closed where child_ends[n] is negative.
pid_t spawn_program(const std::array<int, 3>& child_ends)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int target = 0; target < 3; ++target) {
        if (child_ends[target] >= 0)
            posix_spawn_file_actions_adddup2(&actions, child_ends[target], target);
        else
            posix_spawn_file_actions_addclose(&actions, target);
    }
    // The child starts as a shell would start it, with every signal at its default.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    // A signal that is ignored stays ignored across exec, and this process ignores SIGPIPE.
    // Without the reset the child would inherit that, and a run would not show how the program
    // itself deals with a broken pipe.
    posix_spawnattr_setsigdefault(&attributes, &all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // The two signal sets take effect only with these flags.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    char program[] = TEMPCONV_PROGRAM;
    char* arguments[] = {program, nullptr};
    pid_t child = -1;
    const int failure = posix_spawn(&child, program, &actions, &attributes, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns its error number and need not set errno, which is where check looks for
    // it.
    errno = failure;
    check(failure == 0, "posix_spawn");
    return child;
}

void wait_for(pid_t child, ProgramRun& run)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) check(errno == EINTR, "waitpid");
    // A child ended by a signal has no exit status, so exit_status keeps its initial -1 and signal
    // is set instead.
    if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
}

// Writing into a pipe whose reader has gone must fail, not kill the test.
void ignore_broken_pipes()
{
    // The static makes the call happen once per process, however many runs follow.
    static const bool ignored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    check(ignored, "signal");
}

// Feeds input and collects output and errors until both are closed.
void exchange(int& input, std::string_view pending, int& output, bool packets, int& errors, ProgramRun& run)
{
    // With nothing to send, the child must see the end of its input at once.
    if (pending.empty()) close_if_open(input);
    // All three descriptors are served in turn, because a child whose output pipe is full stops
    // reading its input. The loop ends with the two outputs, even if some input is still unsent.
    while (output >= 0 || errors >= 0) {
        // poll skips entries with a negative descriptor and leaves their revents at 0, so closed
        // ends can stay in the array.
        std::array<pollfd, 3> watched{{{input, POLLOUT, 0}, {output, POLLIN, 0}, {errors, POLLIN, 0}}};
        check(::poll(watched.data(), watched.size(), -1) >= 0 || errno == EINTR, "poll");
        if (input >= 0 && watched[0].revents != 0) {
            const auto written = ::write(input, pending.data(), std::min<std::size_t>(pending.size(), 65536));
            if (written > 0) pending.remove_prefix(static_cast<std::size_t>(written));
            // A failed write means that the child has stopped reading. The rest of the input is
            // dropped without an error, since a program that ends early is an expected result.
            if (written < 0 || pending.empty()) close_if_open(input);
        }
        std::array<char, 65536> buffer;
        if (output >= 0 && watched[1].revents != 0) {
            const auto count = ::read(output, buffer.data(), buffer.size());
            if (count <= 0) {
                close_if_open(output);
            } else {
                run.output.append(buffer.data(), static_cast<std::size_t>(count));
                if (packets) run.writes.emplace_back(buffer.data(), static_cast<std::size_t>(count));
            }
        }
        if (errors >= 0 && watched[2].revents != 0) {
            const auto count = ::read(errors, buffer.data(), buffer.size());
            if (count <= 0)
                close_if_open(errors);
            else
                run.errors.append(buffer.data(), static_cast<std::size_t>(count));
        }
    }
    // Input may still be open if the child closed its outputs first; closing it lets a child that
    // is still reading come to its end before it is waited for.
    close_if_open(input);
}

} // namespace

ProgramRun run_program(std::string_view input, ProgramOptions options)
{
    ignore_broken_pipes();
    std::array<int, 3> child_ends{-1, -1, -1};
    int input_end = -1, output_end = -1;
    if (options.input_end == InputEnd::Pipe) {
        const auto pipe = make_pipe();
        child_ends[0] = pipe.read_end;
        input_end = pipe.write_end;
    } else if (options.input_end == InputEnd::Directory) {
        // A directory can be opened for reading, but reading from it fails with EISDIR, which
        // gives the child a read error on its first attempt.
        child_ends[0] = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        check(child_ends[0] >= 0, "open");
    }
    const bool packets = options.output_end == OutputEnd::Packets;
    if (options.output_end == OutputEnd::Full) {
        // On Linux each write to this device fails with ENOSPC.
        child_ends[1] = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        check(child_ends[1] >= 0, "open");
    } else if (options.output_end != OutputEnd::Closed) {
        const auto pipe = packets ? make_packet_pair() : make_pipe();
        child_ends[1] = pipe.write_end;
        output_end = pipe.read_end;
        // The reader is closed before the child starts, so its very first write already finds no
        // reader and the result does not depend on timing.
        if (options.output_end == OutputEnd::ClosedPipe) close_if_open(output_end);
    }
    const auto errors = make_pipe();
    child_ends[2] = errors.write_end;
    int errors_end = errors.read_end;

    const pid_t child = spawn_program(child_ends);
    // As long as this process holds a copy of the child's output ends, reading them cannot reach
    // the end and exchange would not return.
    for (auto& end : child_ends) close_if_open(end);

    ProgramRun run;
    // Output is drained before waiting: a child blocked on a full pipe would not exit.
    exchange(input_end, input, output_end, packets, errors_end, run);
    wait_for(child, run);
    return run;
}

ProgramSession::ProgramSession()
{
    ignore_broken_pipes();
    const auto input = make_pipe();
    const auto output = make_packet_pair();
    // The child shares the test's own standard error, so its messages appear in the test log and
    // are not collected.
    child_ = spawn_program({input.read_end, output.write_end, STDERR_FILENO});
    ::close(input.read_end);
    ::close(output.write_end);
    input_ = input.write_end;
    output_ = output.read_end;
}

ProgramSession::~ProgramSession()
{
    // finish sets child_ to -1, so a session that was finished explicitly is not waited for twice.
    if (child_ > 0) finish();
    close_if_open(output_);
}

void ProgramSession::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto written = ::write(input_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // An interrupted write was already repeated above, so whatever arrives here without
        // progress is a real failure.
        check(written > 0, "write");
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string ProgramSession::next_write(std::chrono::milliseconds timeout)
{
    pollfd watched{output_, POLLIN, 0};
    // A timeout, a failed poll and the end of the output all give an empty string, so a caller
    // cannot tell them apart.
    if (::poll(&watched, 1, static_cast<int>(timeout.count())) <= 0) return {};
    std::array<char, 65536> buffer;
    const auto count = ::read(output_, buffer.data(), buffer.size());
    return count > 0 ? std::string(buffer.data(), static_cast<std::size_t>(count)) : std::string();
}

int ProgramSession::finish()
{
    // Has to come before the wait, because the program goes on reading until its input ends.
    close_if_open(input_);
    ProgramRun run;
    wait_for(child_, run);
    child_ = -1;
    return run.exit_status;
}

} // namespace tempconv::testing
