// The view of a temporary text would dangle at the end of the statement, so
// this must not compile.

#include <tempconv/number_text.hpp>

#include <string_view>

int main()
{
    std::string_view text = tempconv::format_number(98.6f).view();
    return text.empty() ? 1 : 0;
}
