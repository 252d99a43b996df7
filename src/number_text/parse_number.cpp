#include "number_text.hpp"

namespace tempconv {

std::expected<float, NumberRefusal> parse_number(std::string_view text) noexcept
{
    if (text.empty()) return std::unexpected(NumberRefusal::Empty);
    return std::unexpected(NumberRefusal::Invalid);
}

} // namespace tempconv
