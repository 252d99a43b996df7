#pragma once
// The memory request that the probe makes and the tests expect to fail, on
// every processor: beyond PTRDIFF_MAX, which the C library refuses outright,
// on a 32-bit one; far beyond any memory and commit limit on a 64-bit one.

#include <cstddef>
#include <limits>

namespace frame_test {

// 2^46 bytes (64 TiB) on a 64-bit processor, 2^31 on a 32-bit one.
inline constexpr int unmeetable_power = std::numeric_limits<std::size_t>::digits == 64 ? 46 : 31;
inline constexpr std::size_t unmeetable_request = std::size_t{1} << unmeetable_power;

} // namespace frame_test
