#pragma once
// The dialogue's own texts, written once for every test and fuzz model that
// checks what the program prints: each message without its line feed.

#include <string>
#include <string_view>

namespace dialogue_texts {

inline constexpr std::string_view welcome = "Welcome to Vorla's Temperature Converter! 0u0!";
inline constexpr std::string_view scale_prompt = "Please enter a scale to convert from- Farenheit (F) or Celsius (C)";
inline constexpr std::string_view unrecognised_scale = "No recognised scale, please try again";
inline constexpr std::string_view temperature_prompt = "Please enter a temperature";
inline constexpr std::string_view not_a_number = "Error: not recognised as a number, please try again.";
// The result line is these two around the value, then the target letter.
inline constexpr std::string_view result_start = "Your new temperature is ";
inline constexpr std::string_view result_unit = " degrees \xC2\xB0";

// The read panic's message is this, ": " and the error's debug form; the
// print panic's is print_panic_start and the error's display form.
inline constexpr std::string_view read_panic_start = "ALERTA ALERTA ANTIFASCISTA";
inline constexpr std::string_view print_panic_start = "failed printing to stdout: ";
inline constexpr std::string_view invalid_utf8_error =
    "Custom { kind: InvalidData, error: \"stream did not contain valid UTF-8\" }";

// The names of the 18 kinds of a failed console call, in order, as an
// error's record gives them.
inline constexpr std::string_view io_error_kind_names[] = {
    "NotFound",
    "PermissionDenied",
    "ConnectionRefused",
    "ConnectionReset",
    "ConnectionAborted",
    "NotConnected",
    "AddrInUse",
    "AddrNotAvailable",
    "BrokenPipe",
    "AlreadyExists",
    "WouldBlock",
    "InvalidInput",
    "InvalidData",
    "TimedOut",
    "WriteZero",
    "Interrupted",
    "Other",
    "UnexpectedEof",
};

// A message as printed: its text and a line feed.
inline std::string line(std::string_view text) { return std::string(text) + '\n'; }

inline std::string result_line(std::string_view value, char letter)
{
    return std::string(result_start) + std::string(value) + std::string(result_unit) + letter + '\n';
}

} // namespace dialogue_texts
