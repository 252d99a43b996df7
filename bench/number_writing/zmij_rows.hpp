#pragma once
// The zmij rows of the writing benchmark, beside format_number's, each one
// out-of-line call per value: zmij's own shortest text, and zmij's digits
// laid out positionally, as format_number writes them, by a plain routine of
// this benchmark's own (so that the row does not depend on how the project
// lays out its digits). Built only when zmij's sources are there.

namespace zmij_rows {

// zmij::write: fixed notation for moderate magnitudes, an exponent for large
// and small ones, ties to even.
void zmij_call(float value);

// zmij::to_decimal's digits, trailing zeros removed, written as "NaN",
// "inf", "-inf", "0", or the digits with a point or zeros, never an
// exponent.
void zmij_positional_call(float value);

} // namespace zmij_rows
