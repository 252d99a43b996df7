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
// read takes no bytes (the input has ended), and returns. Nothing new is
// printed then; only a line whose write failed earlier is tried once more,
// and a second failure raises the print panic. Any console failure raises a
// panic (tempconv::Panic); output.close() then sends what is still held.
void run_dialogue(ConsoleInput& input, ConsoleOutput& output);

} // namespace tempconv
