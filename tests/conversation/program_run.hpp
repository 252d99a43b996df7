#pragma once
// Runs the real tempconv binary as a child process on real descriptors:
// standard input a pipe fed with given bytes (or a directory, or closed),
// standard output a pipe (or a packet socket that keeps each write apart, a
// pipe without a reader, a full device, or closed), standard error a pipe.

#include <chrono>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace tempconv::testing {

enum class InputEnd { Pipe, Directory, Closed };
enum class OutputEnd { Pipe, Packets, Closed, ClosedPipe, Full };

struct ProgramRun {
    std::string output;               // all bytes of standard output
    std::vector<std::string> writes;  // each write, for OutputEnd::Packets
    std::string errors;               // all bytes of standard error
    int exit_status = -1;             // -1 if ended by a signal
    int signal = 0;                   // the signal that ended it, or 0
};

struct ProgramOptions {
    InputEnd input_end = InputEnd::Pipe;
    OutputEnd output_end = OutputEnd::Pipe;
};

// Runs tempconv over input, closing its input once all is written, and
// gives what it wrote and how it ended.
ProgramRun run_program(std::string_view input, ProgramOptions options = {});

// A running tempconv with standard input a pipe and standard output a packet
// socket, for a dialogue held one answer at a time.
class ProgramSession {
public:
    ProgramSession();
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    void send(std::string_view bytes);
    // The next write of the program, or "" if none comes within the timeout.
    std::string next_write(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Closes the program's input and waits for its exit status.
    int finish();

private:
    pid_t child_ = -1;
    int input_ = -1;
    int output_ = -1;
};

} // namespace tempconv::testing
