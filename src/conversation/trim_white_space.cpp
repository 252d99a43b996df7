#include "trim_white_space.hpp"

#include "utf8.hpp"

#include <cstdint>

namespace tempconv {

namespace {

// Tab, line feed, line tabulation, form feed, carriage return and space, as
// bits of one word: one test per byte.
constexpr std::uint64_t ascii_white_space =
    1ull << '\t' | 1ull << '\n' | 1ull << '\v' | 1ull << '\f' | 1ull << '\r' | 1ull << ' ';

bool is_ascii_white_space(unsigned char byte) noexcept { return byte <= ' ' && (ascii_white_space >> byte & 1) != 0; }

// Beyond ASCII nothing above U+3000 is white space.
bool is_wider_white_space(char32_t code_point) noexcept
{
    if (code_point > 0x3000) return false;
    switch (code_point) {
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return code_point >= 0x2000 && code_point <= 0x200A;
    }
}

// The length of the white-space character that starts text, or 0 if the
// first character is not white space.
std::size_t leading_white_space(std::string_view text) noexcept
{
    const auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x80) return is_ascii_white_space(first) ? 1 : 0;
    const auto character = decode_character(text);
    return is_wider_white_space(character.code_point) ? character.length : 0;
}

// The length of the white-space character that ends text, or 0.
std::size_t trailing_white_space(std::string_view text) noexcept
{
    const auto last = static_cast<unsigned char>(text.back());
    if (last < 0x80) return is_ascii_white_space(last) ? 1 : 0;
    // The wider white-space characters take two or three bytes.
    for (std::size_t length = 2; length <= 3 && length <= text.size(); ++length) {
        const auto candidate = text.substr(text.size() - length);
        const auto character = decode_character(candidate);
        if (character.length == length) return is_wider_white_space(character.code_point) ? length : 0;
    }
    return 0;
}

// Trimming character by character, ASCII or not.
std::string_view trim_any_white_space(std::string_view text) noexcept
{
    while (!text.empty()) {
        const auto length = leading_white_space(text);
        if (length == 0) break;
        text.remove_prefix(length);
    }
    while (!text.empty()) {
        const auto length = trailing_white_space(text);
        if (length == 0) break;
        text.remove_suffix(length);
    }
    return text;
}

} // namespace

// Most answers have only ASCII around them, often just the line feed: the
// ASCII white space is taken off both ends first, and only a character
// beyond ASCII at either end sends what is left through the decoding loops.
std::string_view trim_white_space(std::string_view text) noexcept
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
