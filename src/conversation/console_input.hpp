#pragma once
// The reader of standard input: hands out one line at a time from a buffer
// that a single read fills with as much as the input has ready.

#include "channel_lock.hpp"
#include "console_device.hpp"
#include "io_error.hpp"
#include "line_feeds.hpp"
#include "utf8.hpp"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <expected>
#include <mutex>
#include <string>
#include <string_view>

namespace tempconv {

// The error of a line that is not well-formed UTF-8.
IoError not_utf8();

template <ConsoleDevice Device>
class ConsoleInput {
public:
    static constexpr std::size_t capacity = 8192;

    explicit ConsoleInput(Device& device) noexcept : device_(device) {}
    ConsoleInput(const ConsoleInput&) = delete;
    ConsoleInput& operator=(const ConsoleInput&) = delete;

    // Appends the next line, with its line feed if it has one, to answer and
    // gives the count of bytes appended: 0 once the input has ended. A line
    // that is not well-formed UTF-8 is consumed but not kept, and gives an
    // InvalidData error; a failed read gives its error, after whatever of
    // the line came before it.
    //
    // A line that the buffer holds whole, as most are, is checked before it
    // is appended, so that one that is not UTF-8 never reaches the answer.
    std::expected<std::size_t, IoError> next_line(std::string& answer)
    {
        const ChannelLock hold(lock_);
        const auto line = first_line(buffer_.data() + position_, filled_ - position_);
        if (line.bytes.empty()) return collect_checked_line(answer);
        position_ += line.bytes.size();
        if (!line.known_ascii && !is_well_formed_utf8(line.bytes)) return std::unexpected(not_utf8());
        answer.append(line.bytes);
        return line.bytes.size();
    }

private:
    // How collecting a line ended: with a line, or with a read's failure.
    using Collected = std::expected<void, IoError>;

    std::expected<std::size_t, IoError> collect_checked_line(std::string& answer);
    Collected collect_line(std::string& answer);
    Collected refill();

    Device& device_;
    std::mutex lock_;
    std::array<char, capacity> buffer_;
    std::size_t position_ = 0; // bytes of the buffer already handed out
    std::size_t filled_ = 0;   // bytes the last refill brought
};

// A line that goes on beyond the buffer, collected over refills and
// checked once it is complete.
template <ConsoleDevice Device>
std::expected<std::size_t, IoError> ConsoleInput<Device>::collect_checked_line(std::string& answer)
{
    const auto start = answer.size();
    auto collected = collect_line(answer);
    if (!is_well_formed_utf8(std::string_view(answer).substr(start))) {
        answer.resize(start);
        // A failed read matters more than the bytes that came before it.
        if (collected) return std::unexpected(not_utf8());
    }
    if (!collected) return std::unexpected(std::move(collected.error()));
    return answer.size() - start;
}

template <ConsoleDevice Device>
auto ConsoleInput<Device>::collect_line(std::string& answer) -> Collected
{
    for (;;) {
        if (position_ == filled_) {
            if (auto refilled = refill(); !refilled) return refilled;
        }
        const auto* unread = buffer_.data() + position_;
        const auto unread_count = filled_ - position_;
        if (const auto* line_feed = static_cast<const char*>(std::memchr(unread, '\n', unread_count))) {
            const auto line_length = static_cast<std::size_t>(line_feed - unread) + 1;
            answer.append(unread, line_length);
            position_ += line_length;
            return {};
        }
        answer.append(unread, unread_count);
        position_ = filled_;
        if (unread_count == 0) return {};
    }
}

// One read into the whole buffer, repeated while it is interrupted: the
// one place where input meets EINTR. A closed descriptor reads as the end
// of input.
template <ConsoleDevice Device>
auto ConsoleInput<Device>::refill() -> Collected
{
    for (;;) {
        const auto transfer = device_.read_input(buffer_);
        if (transfer || transfer.error() == EBADF) {
            position_ = 0;
            filled_ = transfer.value_or(0);
            return {};
        }
        if (transfer.error() != EINTR) return std::unexpected(IoError::os(transfer.error()));
    }
}

// The program's own channel is compiled once, in console_input.cpp: the usual
// read of a line, defined in the class, is inlined where the dialogue reads,
// the others called there.
extern template class ConsoleInput<SystemConsole>;

} // namespace tempconv
