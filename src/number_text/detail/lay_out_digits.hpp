#pragma once
// Writing chosen digits in plain positional notation, never with an exponent.

#include "digit_string.hpp"

#include <tempconv/number_text.hpp>

namespace tempconv::detail {

// Appends the text of the magnitude 0.d1…dn × 10^k to text: "0." and zeros
// before the digits when k ≤ 0, a point inside them when 0 < k < n, zeros
// after them when k ≥ n.
void lay_out_digits(const DigitString& digits, NumberText& text) noexcept;

} // namespace tempconv::detail
