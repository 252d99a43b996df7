#pragma once
// Text in double quotes, with every character that would not show plainly
// written as an escape.

#include <string>
#include <string_view>

namespace tempconv {

// "text": tab, carriage return and line feed as \t \r \n; backslash and both
// quote marks after a backslash; characters that are not printable or that
// extend a grapheme as \u{hex}; everything else as itself.
std::string quoted_text(std::string_view text);

} // namespace tempconv
