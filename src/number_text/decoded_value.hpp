#pragma once
// The classes of a binary32 bit pattern, and the exact form of a finite
// nonzero magnitude together with its rounding interval.

#include <cstdint>

namespace tempconv {

enum class ValueClass { NaN, Infinity, Zero, Subnormal, Normal };

ValueClass classify(std::uint32_t bits) noexcept;

// A magnitude v = m × 2^e and the interval of reals that round to it, all as
// integers scaled by the same power of two.
struct DecodedValue {
    std::uint64_t scaled_significand; // m
    std::uint64_t lower_gap;          // a: the interval starts at (m − a) × 2^e
    std::uint64_t upper_gap;          // b: the interval ends at (m + b) × 2^e
    std::int16_t binary_exponent;     // e
    bool inclusive;                   // both ends belong to the interval, or neither
};

// Decodes the magnitude of a subnormal or normal bit pattern; the sign bit is
// ignored.
DecodedValue decode_value(std::uint32_t bits) noexcept;

} // namespace tempconv
