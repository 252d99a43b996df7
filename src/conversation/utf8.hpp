#pragma once
// UTF-8 as the Unicode Standard defines it: the well-formedness check applied
// to every console line, and a forgiving decoder for texts that are shown.

#include <cstddef>
#include <string>
#include <string_view>

namespace tempconv {

// True if bytes are well-formed UTF-8: no overlong form, no surrogate, nothing
// above U+10FFFF, no cut-off sequence.
bool is_well_formed_utf8(std::string_view bytes) noexcept;

// One decoded character and the count of bytes it took.
struct DecodedCharacter {
    char32_t code_point;
    std::size_t length;
};

// The code point replacing every ill-formed sequence in decoding.
inline constexpr char32_t replacement_character = U'\uFFFD';

// Decodes the character that starts bytes (not empty). An ill-formed sequence
// gives the replacement character over its longest valid beginning, at least
// one byte, so decoding always moves on.
DecodedCharacter decode_character(std::string_view bytes) noexcept;

// bytes with every ill-formed sequence replaced by the replacement character.
std::string valid_utf8(std::string_view bytes);

// Appends the UTF-8 encoding of code_point (a Unicode scalar value) to text.
void append_utf8(std::string& text, char32_t code_point);

} // namespace tempconv
