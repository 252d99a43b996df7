/*
 * Quotes a text by decoding it one character at a time and appending each to the result. A
 * character with a short escape gets that first; the rest are tested against a table of ranges and
 * go out either as UTF-8 or as a hexadecimal escape.
 */
#include "quoted_text.hpp"

#include "utf8.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace tempconv {

namespace {

// Both ends are included, so a single character is a range whose first and last are equal.
struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Beyond ASCII, what is escaped: controls, format characters, separators
// other than space, combining marks that extend the character before them,
// variation selectors, private use and the noncharacters U+FFFE and U+FFFF.
// Everything else counts as printable.
constexpr std::array<CodePointRange, 22> escaped_beyond_ascii{{
    {0x0080, 0x009F},   {0x00AD, 0x00AD},     {0x0300, 0x036F}, {0x0483, 0x0489},   {0x061C, 0x061C},
    {0x180E, 0x180E},   {0x1AB0, 0x1AFF},     {0x1DC0, 0x1DFF}, {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x206F},   {0x20D0, 0x20FF},     {0xE000, 0xF8FF}, {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},     {0xFFFE, 0xFFFF}, {0xE0000, 0xE007F}, {0xE0100, 0xE01EF},
    {0xF0000, 0xFFFFD}, {0x100000, 0x10FFFF},
}};

bool shows_as_itself(char32_t code_point) noexcept
{
    // ASCII is settled here without the table; 0x7F, the delete control, lies just past the
    // printable range and is escaped.
    if (code_point < 0x80) return code_point >= 0x20 && code_point <= 0x7E;
    return std::none_of(escaped_beyond_ascii.begin(), escaped_beyond_ascii.end(), [code_point](CodePointRange range) {
        return code_point >= range.first && code_point <= range.last;
    });
}

void append_unicode_escape(std::string& text, char32_t code_point)
{
    std::array<char, 8> digits;
    const auto end = std::to_chars(digits.begin(), digits.end(), static_cast<unsigned>(code_point), 16).ptr;
    text += "\\u{";
    text.append(digits.begin(), end);
    text += '}';
}

void append_character(std::string& text, char32_t code_point)
{
    // These come before the printable test because the backslash and both quote marks would pass
    // it and go out bare.
    switch (code_point) {
    case U'\t': text += "\\t"; return;
    case U'\r': text += "\\r"; return;
    case U'\n': text += "\\n"; return;
    case U'\\': text += "\\\\"; return;
    case U'"': text += "\\\""; return;
    case U'\'': text += "\\'"; return;
    default: break;
    }
    if (shows_as_itself(code_point))
        append_utf8(text, code_point);
    else
        append_unicode_escape(text, code_point);
}

} // namespace

std::string quoted_text(std::string_view text)
{
    std::string quoted = "\"";
    while (!text.empty()) {
        const auto character = decode_character(text);
        append_character(quoted, character.code_point);
        // Steps over the whole encoded character; the loop ends only because each length is at
        // least one byte.
        text.remove_prefix(character.length);
    }
    quoted += '"';
    return quoted;
}

} // namespace tempconv
