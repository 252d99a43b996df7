/*
 * Binds the dialogue to the system console, passing both channels by reference.
 */
#include "dialogue.hpp"

namespace tempconv {

void run_dialogue(ConsoleInput<SystemConsole>& input, ConsoleOutput<SystemConsole>& output) { converse(input, output); }

} // namespace tempconv
