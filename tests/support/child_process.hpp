#pragma once
// Runs a program as a child process on real descriptors, the way the tests
// meet the real program: standard input fed from bytes, a file, a pipe the
// test keeps open, or closed; standard output captured (whole or write by
// write), closed, without a reader, or full; standard error captured,
// closed, or sharing standard output.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace test_support {

enum class Input {
    Bytes,    // a pipe that carries ChildSetup::input_bytes, then ends
    File,     // ChildSetup::input_path, opened for reading
    HeldOpen, // a pipe the test writes with send() and keeps open until finish()
    Closed,
};

enum class Output {
    Captured, // a pipe, read into ChildResult::output
    Packets,  // a packet socket, so that ChildResult::writes keeps each write apart
    Closed,
    ReaderGone, // a pipe whose reading end is already closed
    Full,       // a device that refuses every write for lack of space
};

enum class Error {
    Captured, // a pipe, read into ChildResult::error
    Closed,
    IntoOutput, // the same descriptor as standard output
};

struct ChildSetup {
    std::vector<std::string> arguments{};
    // The TEMPCONV_BACKTRACE value; unset when empty.
    std::optional<std::string> backtrace_setting{};
    Input input = Input::Bytes;
    std::string input_bytes{};
    std::string input_path{};
    Output output = Output::Captured;
    Error error = Error::Captured;
    std::optional<rlim_t> address_space_limit{};
};

struct ChildResult {
    std::string output;
    std::vector<std::string> writes; // each write to standard output, for Output::Packets
    std::string error;
    int wait_status = 0;
    bool timed_out = false;

    bool exited_with(int status) const;
    bool killed_by(int signal) const;
    // Readable account of how the child ended, for failure messages.
    std::string ending() const;
};

class RunningChild {
public:
    RunningChild(const std::string& program, const ChildSetup& setup);
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;
    ~RunningChild();

    pid_t pid() const { return pid_; }
    // Writes bytes to an input held open.
    void send(std::string_view bytes);
    // Reads standard output until it holds text; false on timeout or its end.
    bool wait_for_output(std::string_view text);
    // The next write to Packets output, or "" if none comes within the timeout.
    std::string next_write(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Closes held input, feeds what bytes are left, reads all the child
    // writes and reaps it.
    ChildResult finish();

private:
    using Deadline = std::chrono::steady_clock::time_point;
    bool exchange_until(Deadline deadline);
    void feed_input();
    void reap(Deadline deadline);

    pid_t pid_ = -1;
    int input_writer_ = -1;
    int output_reader_ = -1;
    int error_reader_ = -1;
    bool input_held_open_ = false;
    bool output_packets_ = false;
    std::string pending_input_;
    std::size_t writes_taken_ = 0;
    ChildResult result_;
};

ChildResult run_child(const std::string& program, const ChildSetup& setup = {});

} // namespace test_support
