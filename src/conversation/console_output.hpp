#pragma once
// The writer of standard output: holds bytes until a line is complete, then
// sends the held lines in one write, so that each line leaves whole and
// every prompt is out before the program waits for its answer.

#include "channel_lock.hpp"
#include "console_device.hpp"
#include "io_error.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <expected>
#include <initializer_list>
#include <mutex>
#include <string_view>

namespace tempconv {

// A failed write as the channel meets it: the errno value, or 0 for a flush
// whose write took nothing. Small and plain, it passes between the steps of a
// write cheaply, and becomes an IoError only where the channel gives one out.
struct WriteFailure {
    int code;
};

IoError described(WriteFailure failure);

// The print panic; every print panic names the same place, whichever print
// failed.
[[noreturn]] void raise_print_panic(const IoError& error);

// The count of bytes up to and including the last line feed; 0 if there is
// none. Most texts hold one line feed, at their end, or none: one search.
inline std::size_t through_last_line_feed(std::string_view bytes) noexcept
{
    // Most texts that hold a line feed end with it.
    if (bytes.ends_with('\n')) return bytes.size();
    std::size_t end = 0;
    while (end < bytes.size()) {
        const auto* line_feed = static_cast<const char*>(std::memchr(bytes.data() + end, '\n', bytes.size() - end));
        if (line_feed == nullptr) break;
        end = static_cast<std::size_t>(line_feed - bytes.data()) + 1;
    }
    return end;
}

template <ConsoleDevice Device>
class ConsoleOutput {
public:
    static constexpr std::size_t capacity = 1024;

    explicit ConsoleOutput(Device& device) noexcept : device_(device) {}
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    // Takes some or all of bytes and gives the count taken. Bytes up to the
    // last line feed are sent at once; a line that could not be sent stays
    // held and is tried first by the next call, whose failure it then is.
    std::expected<std::size_t, IoError> write_text(std::string_view bytes)
    {
        const ChannelLock hold(lock_);
        const auto taken = take(bytes);
        if (!taken) return std::unexpected(described(taken.error()));
        return *taken;
    }

    // One last attempt to send what is held, failure ignored.
    void close() noexcept
    {
        const ChannelLock hold(lock_);
        static_cast<void>(flush());
    }

    // Writes the pieces in order, each whole, as write_text takes them; a
    // failure raises the print panic. The pieces of a line are composed in
    // the buffer, and the line goes out in one write as its line feed comes.
    friend void print_text(ConsoleOutput& output, std::initializer_list<std::string_view> pieces)
    {
        const ChannelLock hold(output.lock_);
        for (const auto piece : pieces) output.print_whole(piece);
    }

    // Sends a line still held after its write failed; a failure raises the
    // print panic, so that no lost line goes unreported.
    friend void finish_printing(ConsoleOutput& output)
    {
        const ChannelLock hold(output.lock_);
        if (const auto sent = output.flush(); !sent) raise_print_panic(described(sent.error()));
        output.flush_pending_ = false;
    }

private:
    using Sent = std::expected<void, WriteFailure>;
    using Taken = std::expected<std::size_t, WriteFailure>;

    // Hands piece to the steps of write_text until all of it is taken.
    void print_whole(std::string_view piece)
    {
        while (!piece.empty()) {
            const auto taken = take(piece);
            if (!taken) raise_print_panic(described(taken.error()));
            if (*taken == 0) raise_print_panic(IoError::custom(IoErrorKind::WriteZero, "failed to write whole buffer"));
            piece.remove_prefix(*taken);
        }
    }

    // What write_text does once the channel is held. A failure to send the
    // lines just taken is not this call's: they stay held and flagged, and
    // the next call tries them first and reports them.
    Taken take(std::string_view bytes)
    {
        if (flush_pending_) {
            if (const auto sent = flush(); !sent) return std::unexpected(sent.error());
            flush_pending_ = false;
        }
        const auto lines = through_last_line_feed(bytes);
        if (lines == 0) return store(bytes);
        const auto stored = store(bytes.substr(0, lines));
        if (!stored) return stored;
        flush_pending_ = true;
        if (!flush()) return stored;
        flush_pending_ = false;
        if (*stored < lines) return stored;
        return lines + store(bytes.substr(lines)).value_or(0);
    }

    // Appends bytes to the buffer where they fit beside what it holds.
    Taken store(std::string_view bytes)
    {
        if (held_ + bytes.size() > capacity || bytes.size() == capacity) return store_making_room(bytes);
        hold(bytes);
        return bytes.size();
    }

    Taken store_making_room(std::string_view bytes);

    void hold(std::string_view bytes) noexcept
    {
        std::memcpy(buffer_.data() + held_, bytes.data(), bytes.size());
        held_ += bytes.size();
    }

    // Writes all held bytes; those written before a failure leave the buffer.
    Sent flush()
    {
        while (held_ > 0) {
            const auto sent = send(std::string_view(buffer_.data(), held_));
            if (!sent) return std::unexpected(WriteFailure{sent.error()});
            if (*sent == 0) return std::unexpected(WriteFailure{0});
            drop_held(*sent);
        }
        return {};
    }

    void drop_held(std::size_t count) noexcept
    {
        count = std::min(count, held_);
        held_ -= count;
        if (held_ > 0) std::memmove(buffer_.data(), buffer_.data() + count, held_);
    }

    // One write, repeated while it is interrupted: the one place where output
    // meets EINTR. Output to a closed descriptor is dropped without a word,
    // as if written.
    ConsoleTransfer send(std::string_view bytes)
    {
        const auto transfer = device_.write_output(bytes);
        if (transfer) return transfer;
        return send_after_failure(bytes, transfer.error());
    }

    ConsoleTransfer send_after_failure(std::string_view bytes, int error);

    Device& device_;
    std::mutex lock_;
    std::array<char, capacity> buffer_;
    std::size_t held_ = 0;       // bytes of the buffer not yet written, oldest first
    bool flush_pending_ = false; // a completed line is held but not yet sent
};

// Bytes that do not fit beside what the buffer holds: it is flushed first,
// and bytes too many to hold at all go out in one write of their own.
template <ConsoleDevice Device>
auto ConsoleOutput<Device>::store_making_room(std::string_view bytes) -> Taken
{
    if (held_ + bytes.size() > capacity) {
        if (const auto sent = flush(); !sent) return std::unexpected(sent.error());
    }
    if (bytes.size() < capacity) {
        hold(bytes);
        return bytes.size();
    }
    const auto sent = send(bytes);
    if (!sent) return std::unexpected(WriteFailure{sent.error()});
    return *sent;
}

template <ConsoleDevice Device>
ConsoleTransfer ConsoleOutput<Device>::send_after_failure(std::string_view bytes, int error)
{
    for (;;) {
        if (error == EBADF) return bytes.size();
        if (error != EINTR) return std::unexpected(error);
        const auto transfer = device_.write_output(bytes);
        if (transfer) return transfer;
        error = transfer.error();
    }
}

} // namespace tempconv
