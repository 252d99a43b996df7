#include <tempconv/conversation.hpp>

#include "dialogue.hpp"

namespace tempconv {

namespace {

constinit SystemConsole system_console;

// Set once the process-wide output exists, so that closing never makes it.
ConsoleOutput<SystemConsole>* made_output = nullptr;

// The channels of standard input and output: made at first use, kept until
// the process ends.
ConsoleInput<SystemConsole>& process_input()
{
    static ConsoleInput input(system_console);
    return input;
}

ConsoleOutput<SystemConsole>& process_output()
{
    static ConsoleOutput output(system_console);
    made_output = &output;
    return output;
}

} // namespace

// Making a channel costs no system call and no allocation, so both are made
// as the dialogue starts.
void run_conversation() { run_dialogue(process_input(), process_output()); }

void close_console_output() noexcept
{
    if (made_output != nullptr) made_output->close();
}

} // namespace tempconv
