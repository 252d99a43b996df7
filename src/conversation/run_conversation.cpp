#include "conversation.hpp"

#include "dialogue.hpp"

namespace tempconv {

namespace {

// Set once the process-wide output exists, so that closing never makes it.
ConsoleOutput* made_output = nullptr;

// The channels of standard input and output: made at first use, kept until
// the process ends.
ConsoleInput& process_input()
{
    static ConsoleInput input(system_console());
    return input;
}

ConsoleOutput& process_output()
{
    static ConsoleOutput output(system_console());
    made_output = &output;
    return output;
}

} // namespace

void run_conversation()
{
    // The output comes first: the welcome line is printed before anything is read.
    auto& output = process_output();
    run_dialogue(process_input(), output);
}

void close_console_output() noexcept
{
    if (made_output != nullptr) made_output->close();
}

} // namespace tempconv
