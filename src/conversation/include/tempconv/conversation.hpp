#pragma once
// The conversation: the dialogue that converts one temperature at a time
// between Fahrenheit and Celsius over the console.
//
// Inside: dialogue.hpp runs the dialogue over given channels; the channels
// are console_input.hpp and console_output.hpp, each taking its device
// (console_device.hpp: the system console, or a test's scripted one) as a
// parameter of its type, so that every device runs the same code;
// line_feeds.hpp finds their lines, byte_copy.hpp copies their short texts,
// channel_lock.hpp keeps their locks out of the way while the process has
// one thread; io_error.hpp describes their failures and expect_success.hpp
// turns a failed read into a panic; temperature.hpp holds the scales and the
// conversion, trim_white_space.hpp the trimming of answers.

namespace tempconv {

// Greets the user, then converts one temperature after another over standard
// input and output until standard input ends; a console failure raises a
// panic instead.
void run_conversation();

// One last attempt to write what the console output still holds, errors
// ignored; does nothing when nothing was ever printed.
void close_console_output() noexcept;

} // namespace tempconv
