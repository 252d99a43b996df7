#pragma once
// The conversation: the dialogue that converts one temperature at a time
// between Fahrenheit and Celsius over the console.

namespace tempconv {

// Greets the user, then converts for ever. Returns when standard input has
// ended; a console failure raises a panic instead.
void run_conversation();

// One last attempt to write what the console output still holds, errors
// ignored; does nothing when nothing was ever printed.
void close_console_output() noexcept;

} // namespace tempconv
