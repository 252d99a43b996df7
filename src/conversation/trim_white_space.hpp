#pragma once
// Unicode white space around an answer, as a user's keyboard or paste leaves it.

#include <string_view>

namespace tempconv {

// The part of text (UTF-8) between its leading and its trailing white space
// (the 25 code points with the White_Space property); a view into text.
// Whatever lies between the first and the last character that is not white
// space stays untouched.
std::string_view trim_white_space(std::string_view text) noexcept;

} // namespace tempconv
