#include "trim_white_space.hpp"

#include "utf8.hpp"

namespace tempconv {

namespace {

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

} // namespace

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

} // namespace tempconv
