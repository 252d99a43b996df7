#pragma once
// The two temperature scales, how an answer names one, and the conversion
// between them in binary32 arithmetic.

#include <optional>
#include <string_view>

namespace tempconv {

enum class Scale { Fahrenheit, Celsius };

// The scale that a trimmed answer names: exactly "F" or "C", case included.
std::optional<Scale> recognise_scale(std::string_view answer) noexcept;

// The letter of the scale converted to: "C" from Fahrenheit, "F" from Celsius.
std::string_view target_letter(Scale from) noexcept;

// value converted from the scale from to the other one, in three binary32
// operations, each rounded before the next.
float convert_temperature(Scale from, float value) noexcept;

} // namespace tempconv
