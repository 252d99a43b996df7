#pragma once
// The whole 128-bit product of two 64-bit numbers, which the fast methods of
// reading and writing take. The one place that asks the compiler what it
// has: its 128-bit integer where there is one (GCC and clang on 64-bit
// processors), otherwise four 32 × 32-bit products, so that the same code
// builds for 32-bit processors.

#include <cstdint>

namespace tempconv::detail {

struct WideProduct {
    std::uint64_t high;
    std::uint64_t low;
};

// Schoolbook multiplication on 32-bit halves: the two middle products are
// added into the high word with their carries, none of which can overflow
// (each partial sum stays below 2^64).
constexpr WideProduct multiply_by_halves(std::uint64_t a, std::uint64_t b) noexcept
{
    constexpr std::uint64_t half = 0xFFFF'FFFFu;
    std::uint64_t a_low = a & half, a_high = a >> 32, b_low = b & half, b_high = b >> 32;
    std::uint64_t low_low = a_low * b_low;
    std::uint64_t high_low = a_high * b_low;
    std::uint64_t low_high = a_low * b_high;
    std::uint64_t high_high = a_high * b_high;
    std::uint64_t middle = (low_low >> 32) + (high_low & half) + low_high;
    return {high_high + (high_low >> 32) + (middle >> 32), (middle << 32) | (low_low & half)};
}

#if defined(__SIZEOF_INT128__)
constexpr WideProduct multiply_wide(std::uint64_t a, std::uint64_t b) noexcept
{
    __extension__ using uint128 = unsigned __int128;
    uint128 product = static_cast<uint128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}
#else
constexpr WideProduct multiply_wide(std::uint64_t a, std::uint64_t b) noexcept { return multiply_by_halves(a, b); }
#endif

// The sum of a 128-bit number and a 64-bit one, modulo 2^128.
constexpr WideProduct plus(WideProduct wide, std::uint64_t addend) noexcept
{
    std::uint64_t low = wide.low + addend;
    return {wide.high + (low < addend ? 1 : 0), low};
}

// The high word of a × b.
constexpr std::uint64_t multiply_high(std::uint64_t a, std::uint64_t b) noexcept { return multiply_wide(a, b).high; }

namespace wide_product_check {

constexpr bool same(WideProduct x, WideProduct y) { return x.high == y.high && x.low == y.low; }

static_assert(same(multiply_by_halves(~0ull, ~0ull), {~0ull - 1, 1}));
static_assert(same(multiply_by_halves(0xFFFF'FFFFull << 32, 0xFFFF'FFFFull), {0xFFFF'FFFEull, 0x1'0000'0000ull}));
static_assert(same(multiply_wide(0x1234'5678'9ABC'DEF0ull, 0x0FED'CBA9'8765'4321ull),
                   {0x0121'FA00'AD77'D742ull, 0x2236'D88F'E561'8CF0ull}));
static_assert(same(multiply_by_halves(0x1234'5678'9ABC'DEF0ull, 0x0FED'CBA9'8765'4321ull),
                   {0x0121'FA00'AD77'D742ull, 0x2236'D88F'E561'8CF0ull}));

} // namespace wide_product_check

} // namespace tempconv::detail
