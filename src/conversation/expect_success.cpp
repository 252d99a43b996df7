#include "expect_success.hpp"

#include "panic.hpp"

#include <source_location>
#include <string>

namespace tempconv {

std::size_t expect_success(std::expected<std::size_t, IoError> result, std::string_view message)
{
    if (!result) raise_panic(std::string(message) + ": " + debug_form(result.error()), std::source_location::current());
    return *result;
}

} // namespace tempconv
