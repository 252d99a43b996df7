#include "number_text.hpp"

namespace tempconv {

void NumberText::append(std::string_view piece) noexcept
{
    for (char c : piece) characters_[length_++] = c;
}

NumberText format_number(float) noexcept
{
    NumberText text;
    text.append("0");
    return text;
}

} // namespace tempconv
