#pragma once
// The dialogue over a given pair of console channels. The program runs it
// over the process-wide channels of standard input and output; a test or a
// fuzzer may run it over channels of its own, built on a ConsoleDevice of its
// own, as many times in one process as it likes: all state lives in the two
// channels, so fresh channels give a fresh dialogue.

#include "console_input.hpp"
#include "console_output.hpp"

namespace tempconv {

// Prints the welcome line, then converts one temperature per turn until a
// read takes no bytes at all (the input has ended); then returns, printing
// nothing more: only a line whose write had failed is tried once again, and
// failing again raises the print panic. A console failure raises a panic (a
// tempconv::Panic); what output still holds after one is sent by
// output.close().
void run_dialogue(ConsoleInput& input, ConsoleOutput& output);

} // namespace tempconv
