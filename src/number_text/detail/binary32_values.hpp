#pragma once
// The fixed results of reading, as binary32 bit patterns.

#include <cstdint>

namespace tempconv::detail {

inline constexpr std::uint32_t positive_zero_bits = 0;
inline constexpr std::uint32_t positive_infinity_bits = 0x7F80'0000u;
inline constexpr std::uint32_t quiet_nan_bits = 0x7FC0'0000u; // quiet, payload zero
inline constexpr std::uint32_t sign_bit = 0x8000'0000u;

} // namespace tempconv::detail
