#pragma once
// Choosing the digits of a magnitude: the fewest significant digits inside its
// rounding interval; of those, the nearest to the value; a tie rounds up.

#include "decoded_value.hpp"
#include "digit_string.hpp"

namespace tempconv::detail {

// The fast method, on 64-bit integers, for value as decode_value gives it;
// exact_shortest_digits.hpp holds the exact reference it is checked against.
DigitString shortest_digits(const DecodedValue& value) noexcept;

} // namespace tempconv::detail
