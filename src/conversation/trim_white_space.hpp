#pragma once
// Unicode white space around an answer, as a user's keyboard or paste leaves it.

#include <cstdint>
#include <string_view>

namespace tempconv {

// Tab, line feed, line tabulation, form feed, carriage return and space, as
// bits of one word: one test per byte.
inline constexpr std::uint64_t ascii_white_space =
    1ull << '\t' | 1ull << '\n' | 1ull << '\v' | 1ull << '\f' | 1ull << '\r' | 1ull << ' ';

constexpr bool is_ascii_white_space(unsigned char byte) noexcept
{
    return byte <= ' ' && (ascii_white_space >> byte & 1) != 0;
}

// Trimming character by character, ASCII or not, of every one of the 25
// code points with the White_Space property.
std::string_view trim_any_white_space(std::string_view text) noexcept;

// The part of text (UTF-8) between its leading and its trailing white space;
// a view into text. Whatever lies between the first and the last character
// that is not white space stays untouched.
//
// Most answers have only ASCII around them, often just the line feed: the
// ASCII white space is taken off both ends first, and only a character
// beyond ASCII at either end sends what is left through the decoding loops.
inline std::string_view trim_white_space(std::string_view text) noexcept
{
    const auto* begin = text.data();
    const auto* end = begin + text.size();
    while (begin != end && is_ascii_white_space(static_cast<unsigned char>(*begin))) ++begin;
    while (end != begin && is_ascii_white_space(static_cast<unsigned char>(end[-1]))) --end;
    const std::string_view rest(begin, static_cast<std::size_t>(end - begin));
    const auto is_ascii = [](char byte) { return static_cast<unsigned char>(byte) < 0x80; };
    if (rest.empty() || (is_ascii(rest.front()) && is_ascii(rest.back()))) return rest;
    return trim_any_white_space(rest);
}

} // namespace tempconv
