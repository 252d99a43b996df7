#pragma once
// The reference writer: the digits that shortest_digits must give, found by
// the exact method on big integers. Slow; for tests and checking tools only,
// so it lives in a target of its own and never ships in the library.

#include "decoded_value.hpp"
#include "digit_string.hpp"

namespace tempconv::detail {

// The same digits as shortest_digits for every binary32.
DigitString exact_shortest_digits(const DecodedValue& value) noexcept;

} // namespace tempconv::detail
