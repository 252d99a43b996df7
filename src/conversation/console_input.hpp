#pragma once
// The reader of standard input: hands out one line at a time from a buffer
// that a single read fills with as much as the input has ready.

#include "console_device.hpp"
#include "io_error.hpp"

#include <array>
#include <cstddef>
#include <expected>
#include <mutex>
#include <string>
#include <string_view>

namespace tempconv {

class ConsoleInput {
public:
    static constexpr std::size_t capacity = 8192;

    explicit ConsoleInput(ConsoleDevice& device) noexcept : device_(device) {}
    ConsoleInput(const ConsoleInput&) = delete;
    ConsoleInput& operator=(const ConsoleInput&) = delete;

    // Appends the next line, with its line feed if it has one, to answer and
    // gives the count of bytes appended: 0 once the input has ended. A line
    // that is not well-formed UTF-8 is consumed but not kept, and gives an
    // InvalidData error; a failed read gives its error, after whatever of
    // the line came before it.
    std::expected<std::size_t, IoError> next_line(std::string& answer);

private:
    // How collecting a line ended: with a line, or with a read's failure.
    using Collected = std::expected<void, IoError>;

    std::expected<std::size_t, IoError> take_line_holding_lock(std::string& answer);
    std::expected<std::size_t, IoError> take_line(std::string& answer);
    std::expected<std::size_t, IoError> take_any_line(std::string_view line, std::string& answer);
    std::expected<std::size_t, IoError> collect_checked_line(std::string& answer);
    Collected collect_line(std::string& answer);
    Collected refill();

    ConsoleDevice& device_;
    std::mutex lock_;
    std::array<char, capacity> buffer_;
    std::size_t position_ = 0; // bytes of the buffer already handed out
    std::size_t filled_ = 0;   // bytes the last refill brought
};

} // namespace tempconv
