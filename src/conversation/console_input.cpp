#include "console_input.hpp"

#include "utf8.hpp"

#include <cerrno>
#include <cstring>

namespace tempconv {

namespace {

constexpr const char* not_utf8 = "stream did not contain valid UTF-8";

} // namespace

std::expected<std::size_t, IoError> ConsoleInput::next_line(std::string& answer)
{
    const std::lock_guard hold(lock_);
    const auto start = answer.size();
    auto collected = collect_line(answer);
    if (!is_well_formed_utf8(std::string_view(answer).substr(start))) {
        answer.resize(start);
        // A failed read matters more than the bytes that came before it.
        if (collected) return std::unexpected(IoError::custom(IoErrorKind::InvalidData, not_utf8));
    }
    if (!collected) return std::unexpected(std::move(collected.error()));
    return answer.size() - start;
}

ConsoleInput::Collected ConsoleInput::collect_line(std::string& answer)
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

// One read into the whole buffer, repeated while it is interrupted. A closed
// descriptor reads as the end of input.
ConsoleInput::Collected ConsoleInput::refill()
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

} // namespace tempconv
