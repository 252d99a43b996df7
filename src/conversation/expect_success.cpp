/*
 * Unwraps a read result: a count passes through, 0 included, while an error becomes a panic
 * quoting its debug form.
 */
#include "expect_success.hpp"

#include <tempconv/panic.hpp>

#include <source_location>
#include <string>

namespace tempconv {

std::size_t expect_success(std::expected<std::size_t, IoError> result, std::string_view message)
{
    const auto here = std::source_location::current();
    if (!result) raise_panic(std::string(message) + ": " + debug_form(result.error()), here);
    return *result;
}

} // namespace tempconv
