#pragma once
// Choosing the digits of a magnitude: the fewest significant digits inside its
// rounding interval; of those, the nearest to the value; a tie rounds up.

#include "decoded_value.hpp"
#include "digit_string.hpp"

namespace tempconv {

// Both take value as decode_value gives it, and give the same digits for
// every binary32.

// The fast method, on 64-bit integers; used by format_number.
DigitString shortest_digits(const DecodedValue& value) noexcept;

// The exact method on big integers, the reference for the fast one; slow.
DigitString exact_shortest_digits(const DecodedValue& value) noexcept;

} // namespace tempconv
