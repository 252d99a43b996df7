#pragma once
// Turning a failed console read into the read panic.

#include "io_error.hpp"

#include <cstddef>
#include <expected>
#include <string_view>

namespace tempconv {

// The count of a successful read; for a failed one raises a panic whose
// message is message, ": " and the error's debug form, located here rather
// than at the caller, so that every read failure names the same place.
std::size_t expect_success(std::expected<std::size_t, IoError> result, std::string_view message);

} // namespace tempconv
