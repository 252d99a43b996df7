#include "console_output.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tempconv {

std::expected<std::size_t, IoError> ConsoleOutput::write_text(std::string_view bytes)
{
    if (flush_pending_) {
        if (auto sent = flush(); !sent) return std::unexpected(std::move(sent.error()));
        flush_pending_ = false;
    }
    const auto last_line_feed = bytes.rfind('\n');
    if (last_line_feed == std::string_view::npos) return store(bytes);

    const auto lines = bytes.substr(0, last_line_feed + 1);
    const auto stored = store(lines);
    if (!stored) return stored;
    // An unsent line is not this call's failure: it stays held, and the next
    // call tries it first and reports it.
    flush_pending_ = true;
    if (!flush()) return stored;
    flush_pending_ = false;
    if (*stored < lines.size()) return stored;
    const auto rest = store(bytes.substr(lines.size()));
    return lines.size() + rest.value_or(0);
}

void ConsoleOutput::close() noexcept
{
    const std::lock_guard hold(lock_);
    try {
        static_cast<void>(flush());
    } catch (...) {
        // Describing the failure can only fail for want of memory; at the end
        // of the process there is nobody left to tell.
    }
}

// Writes all held bytes. Output to a closed descriptor is dropped without a
// word, as if written.
ConsoleOutput::Sent ConsoleOutput::flush()
{
    while (held_ > 0) {
        const auto transfer = device_.write_output(std::string_view(buffer_.data(), held_));
        if (!transfer) {
            if (transfer.error() == EINTR) continue;
            if (transfer.error() == EBADF) {
                held_ = 0;
                break;
            }
            return std::unexpected(IoError::os(transfer.error()));
        }
        if (*transfer == 0) return std::unexpected(IoError::custom(IoErrorKind::WriteZero, "failed to write the buffered data"));
        drop_held(*transfer);
    }
    return {};
}

// Appends bytes to the buffer, making room first if needed; bytes too many to
// hold at all go out in one write of their own.
std::expected<std::size_t, IoError> ConsoleOutput::store(std::string_view bytes)
{
    if (bytes.empty()) return 0;
    if (held_ + bytes.size() > capacity) {
        if (auto sent = flush(); !sent) return std::unexpected(std::move(sent.error()));
    }
    if (bytes.size() < capacity) {
        std::memcpy(buffer_.data() + held_, bytes.data(), bytes.size());
        held_ += bytes.size();
        return bytes.size();
    }
    const auto transfer = device_.write_output(bytes);
    if (!transfer && transfer.error() == EBADF) return bytes.size();
    if (!transfer) return std::unexpected(IoError::os(transfer.error()));
    return *transfer;
}

void ConsoleOutput::drop_held(std::size_t count) noexcept
{
    count = std::min(count, held_);
    std::memmove(buffer_.data(), buffer_.data() + count, held_ - count);
    held_ -= count;
}

} // namespace tempconv
