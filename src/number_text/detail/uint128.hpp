#pragma once
// The one 128-bit integer type of the fast methods: products of two 64-bit
// numbers, taken whole.

namespace tempconv::detail {

__extension__ typedef unsigned __int128 uint128;

} // namespace tempconv::detail
