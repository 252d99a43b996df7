#pragma once
// Runs a program as a child process with real descriptors: standard input
// from bytes, a file or directory, or a pipe held open; standard output and
// error captured, closed, or a pipe whose reader has gone.

#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace frame_test {

enum class Output { Captured, Closed, ReaderGone };

struct ChildSetup {
    std::vector<std::string> arguments;
    // The TEMPCONV_BACKTRACE value; unset when empty.
    std::optional<std::string> backtrace_setting;
    std::string input;                     // standard input, unless one below is set
    std::optional<std::string> input_path; // opened for reading as standard input
    bool input_held_open = false;          // an empty pipe that the test keeps open
    Output output = Output::Captured;
    bool error_closed = false;
    bool error_into_output = false; // standard error shares standard output's pipe
    std::optional<rlim_t> address_space_limit;
};

struct ChildResult {
    std::string output;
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
    // Reads standard output until it holds text; false on timeout or its end.
    bool wait_for_output(std::string_view text);
    // Closes held input, reads all that is left and reaps the child.
    ChildResult finish();

private:
    bool read_some(int timeout_ms);

    pid_t pid_ = -1;
    int input_writer_ = -1;
    int output_reader_ = -1;
    int error_reader_ = -1;
    ChildResult result_;
};

ChildResult run_child(const std::string& program, const ChildSetup& setup = {});

} // namespace frame_test
