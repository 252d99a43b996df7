/*
 * Runs one child from start to reaping and moves bytes between its descriptors and memory. The
 * constructor opens the ends, starts the child and closes the child's side. After that
 * exchange_until does one poll at a time, and wait_for_output, next_write and finish repeat it
 * until their own condition holds or time runs out. What is read gathers in result_, so data that
 * arrives during one call remains for later ones. finish closes held input, drains the outputs and
 * reaps the child, after which pid_ is -1.
 */
#include "child_descriptors.hpp"
#include "child_process.hpp"
#include "child_start.hpp"
#include "emulation.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace test_support {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto child_time_limit = std::chrono::seconds(30);

// Writing into a pipe whose reader has gone must fail, not kill the test.
void ignore_broken_pipes()
{
    // The disposition belongs to the whole process, so a static sets it once, while the check
    // below runs for each child.
    static const bool ignored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    check(ignored, "signal");
}

int milliseconds_until(Clock::time_point deadline)
{
    // The cast rounds towards zero: 0.9 ms left gives 0, which callers treat as expired.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(left.count());
}

// Appends what reader holds to sink, and to writes as one write of its own
// when writes is given; closes reader at its end.
void take(int& reader, std::string& sink, std::vector<std::string>* writes)
{
    char buffer[65536];
    const ssize_t got = ::read(reader, buffer, sizeof buffer);
    if (got > 0) {
        sink.append(buffer, static_cast<std::size_t>(got));
        if (writes != nullptr) writes->emplace_back(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
        close_if_open(reader);
    }
}

} // namespace

RunningChild::RunningChild(const std::string& program, const ChildSetup& setup)
    : input_held_open_(setup.input == Input::HeldOpen), output_packets_(setup.output == Output::Packets)
{
    ignore_broken_pipes();
    ChildEnds ends = open_child_ends(setup);
    pid_ = start_child(program, setup, ends.child);
    // Must follow the fork and precede reading: while the parent still held a writing end, its
    // reader would not see end of file.
    close_child_side(ends);
    input_writer_ = ends.parent.input_writer;
    output_reader_ = ends.parent.output_reader;
    error_reader_ = ends.parent.error_reader;
    if (setup.input == Input::Bytes) {
        pending_input_ = setup.input_bytes;
        if (pending_input_.empty()) close_if_open(input_writer_);
    }
}

RunningChild::~RunningChild()
{
    // Still positive only if finish() has not reaped the child; killing it first keeps the
    // destructor from waiting out the time limit.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        finish();
    }
}

void RunningChild::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(input_writer_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        check(written > 0, "write");
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void RunningChild::feed_input()
{
    const ssize_t written =
        ::write(input_writer_, pending_input_.data(), std::min<std::size_t>(pending_input_.size(), 65536));
    if (written > 0) pending_input_.erase(0, static_cast<std::size_t>(written));
    // A child that stops reading early makes the write fail with EPIPE. That is no test failure:
    // the input is closed and the rest is not sent.
    if ((written < 0 && errno != EINTR) || pending_input_.empty()) close_if_open(input_writer_);
}

// One wait on the child's descriptors: feeds input that is pending and takes
// what output and error hold. False once the deadline passes or none is open.
bool RunningChild::exchange_until(Deadline deadline)
{
    // Held input is left out because only send() writes to it. closed is negative, and poll skips
    // negative descriptors and leaves their revents at 0, so closed ends can stay in the array.
    const int feeding = input_held_open_ ? closed : input_writer_;
    if (feeding == closed && output_reader_ == closed && error_reader_ == closed) return false;
    const int timeout = milliseconds_until(deadline);
    if (timeout <= 0) return false;
    std::array<pollfd, 3> watched{{{feeding, POLLOUT, 0}, {output_reader_, POLLIN, 0}, {error_reader_, POLLIN, 0}}};
    const int ready = ::poll(watched.data(), watched.size(), timeout);
    // An interrupted poll returns true so that the caller tries again with a freshly computed
    // timeout; a real timeout returns false.
    if (ready <= 0) return ready < 0 && errno == EINTR;
    // Tests for any event, since POLLHUP and POLLERR arrive unasked. The read or write then meets
    // the end or error and closes the descriptor, which would otherwise wake poll again and again.
    if (watched[0].revents != 0) feed_input();
    if (watched[1].revents != 0) take(output_reader_, result_.output, output_packets_ ? &result_.writes : nullptr);
    if (watched[2].revents != 0) take(error_reader_, result_.error, nullptr);
    return true;
}

bool RunningChild::wait_for_output(std::string_view text)
{
    const auto deadline = Clock::now() + child_time_limit;
    // Searches all output gathered so far, so text that arrived before this call satisfies it at
    // once.
    while (result_.output.find(text) == std::string::npos)
        if (!exchange_until(deadline)) return false;
    return true;
}

std::string RunningChild::next_write(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (writes_taken_ == result_.writes.size())
        if (!exchange_until(deadline)) return {};
    return result_.writes[writes_taken_++];
}

ChildResult RunningChild::finish()
{
    if (input_held_open_) close_if_open(input_writer_);
    const auto deadline = Clock::now() + child_time_limit;
    // The result of exchange_until is not needed here: the loop ends when all three descriptors
    // are closed or the deadline has passed.
    while (input_writer_ != closed || output_reader_ != closed || error_reader_ != closed) {
        if (milliseconds_until(deadline) <= 0) {
            result_.timed_out = true;
            ::kill(pid_, SIGKILL);
            break;
        }
        exchange_until(deadline);
    }
    close_if_open(input_writer_);
    close_if_open(output_reader_);
    close_if_open(error_reader_);
    if (pid_ > 0) reap(deadline);
    result_.error = without_emulator_notice(std::move(result_.error));
    return result_;
}

// A child whose output is not a pipe may still be running.
void RunningChild::reap(Deadline deadline)
{
    for (;;) {
        const pid_t done = ::waitpid(pid_, &result_.wait_status, WNOHANG);
        // waitpid has no timeout, hence the polling with WNOHANG. An error other than EINTR, such
        // as no child left to wait for, also ends the loop.
        if (done == pid_ || (done < 0 && errno != EINTR)) break;
        if (Clock::now() > deadline) {
            result_.timed_out = true;
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &result_.wait_status, 0);
            break;
        }
        ::usleep(1000);
    }
    pid_ = -1;
}

ChildResult run_child(const std::string& program, const ChildSetup& setup)
{
    RunningChild child(program, setup);
    return child.finish();
}

} // namespace test_support
