#pragma once
// The writer of standard output: holds bytes until a line is complete, then
// sends the held lines in one write, so that each line leaves whole and
// every prompt is out before the program waits for its answer.

#include "byte_copy.hpp"
#include "channel_lock.hpp"
#include "console_device.hpp"
#include "io_error.hpp"
#include "line_feeds.hpp"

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

// A failed write as the channel meets it: the errno value, wrote_nothing for
// a flush whose write took nothing, piece_not_taken for a piece of a print
// of which nothing was taken, or no_write_error. A plain number passes
// between the steps of a write cheaply; it becomes an IoError only where the
// channel gives one out.
using WriteError = int;
inline constexpr WriteError no_write_error = 0;
inline constexpr WriteError wrote_nothing = -1;
inline constexpr WriteError piece_not_taken = -2;

IoError described(WriteError error);

// The print panic; every print panic names the same place, whichever print
// failed.
[[noreturn]] void raise_print_panic(WriteError error);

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
        if (taken.error != no_write_error) return std::unexpected(described(taken.error));
        return taken.count;
    }

    // One last attempt to send what is held, failure ignored.
    void close() noexcept
    {
        const ChannelLock hold(lock_);
        static_cast<void>(flush());
    }

    // Writes the pieces in order, each whole, as write_text takes them; a
    // failure raises the print panic.
    friend void print_text(ConsoleOutput& output, std::initializer_list<std::string_view> pieces)
    {
        const ChannelLock hold(output.lock_);
        for (auto piece : pieces) {
            while (!piece.empty()) piece.remove_prefix(output.take_some(piece));
        }
    }

    // Sends a line still held after its write failed; a failure raises the
    // print panic, so that no lost line goes unreported.
    friend void finish_printing(ConsoleOutput& output)
    {
        const ChannelLock hold(output.lock_);
        if (const auto error = output.flush(); error != no_write_error) raise_print_panic(error);
        output.flush_pending_ = false;
    }

private:
    // What a step took of the bytes it was given, or the failure that
    // stopped it.
    struct Taken {
        std::size_t count;
        WriteError error;
    };

    // What write_text does once the channel is held. A failure to send the
    // lines just taken is not this call's: they stay held and flagged, and
    // the next call tries them first and reports them.
    Taken take(std::string_view bytes)
    {
        if (flush_pending_) {
            if (const auto error = flush(); error != no_write_error) return {0, error};
            flush_pending_ = false;
        }
        const auto lines = through_last_line_feed(bytes);
        if (lines == 0) return store(bytes);
        const auto stored = store_and_flush(bytes.substr(0, lines));
        if (stored.error != no_write_error || flush_pending_ || stored.count < lines || lines == bytes.size())
            return stored;
        return {lines + store(bytes.substr(lines)).count, no_write_error};
    }

    // Stores lines (bytes that end with a line feed) and flushes them; a
    // flush that fails leaves flush_pending_ set. Lines that fit, with nothing
    // held before them, are sent from where they lie: only what that write
    // leaves is copied into the buffer, as storing them first would have left
    // it there.
    Taken store_and_flush(std::string_view lines)
    {
        if (held_ > 0 || lines.size() >= capacity) {
            const auto stored = store(lines);
            if (stored.error == no_write_error) flush_pending_ = flush() != no_write_error;
            return stored;
        }
        const auto sent = send(lines);
        if (sent && *sent >= lines.size()) return {lines.size(), no_write_error};
        hold(lines.substr(sent.value_or(0)));
        flush_pending_ = !sent || *sent == 0 || flush() != no_write_error;
        return {lines.size(), no_write_error};
    }

    // A step of print_text: what take took of piece, never nothing.
    std::size_t take_some(std::string_view piece)
    {
        const auto taken = take(piece);
        if (taken.error != no_write_error) raise_print_panic(taken.error);
        if (taken.count == 0) raise_print_panic(piece_not_taken);
        return taken.count;
    }

    // Appends bytes to the buffer where they fit beside what it holds.
    Taken store(std::string_view bytes)
    {
        if (bytes.size() >= capacity - held_) return store_making_room(bytes);
        hold(bytes);
        return {bytes.size(), no_write_error};
    }

    Taken store_making_room(std::string_view bytes);

    void hold(std::string_view bytes) noexcept
    {
        copy_bytes(bytes, buffer_.data() + held_);
        held_ += bytes.size();
    }

    WriteError flush();
    void drop_held(std::size_t count) noexcept;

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
        if (const auto error = flush(); error != no_write_error) return {0, error};
    }
    if (bytes.size() < capacity) {
        hold(bytes);
        return {bytes.size(), no_write_error};
    }
    const auto sent = send(bytes);
    if (!sent) return {0, sent.error()};
    return {*sent, no_write_error};
}

// Writes all held bytes; those written before a failure leave the buffer.
template <ConsoleDevice Device>
WriteError ConsoleOutput<Device>::flush()
{
    while (held_ > 0) {
        const auto sent = send(std::string_view(buffer_.data(), held_));
        if (!sent) return sent.error();
        if (*sent == 0) return wrote_nothing;
        drop_held(*sent);
    }
    return no_write_error;
}

template <ConsoleDevice Device>
void ConsoleOutput<Device>::drop_held(std::size_t count) noexcept
{
    count = std::min(count, held_);
    held_ -= count;
    if (held_ > 0) std::memmove(buffer_.data(), buffer_.data() + count, held_);
}

template <ConsoleDevice Device>
ConsoleTransfer ConsoleOutput<Device>::send_after_failure(std::string_view bytes, int error)
{
    for (;;) {
        if (error == EBADF) return bytes.size();
        // A failure without an errno value is taken as a write of nothing.
        if (error != EINTR) return std::unexpected(error == no_write_error ? wrote_nothing : error);
        const auto transfer = device_.write_output(bytes);
        if (transfer) return transfer;
        error = transfer.error();
    }
}

// The program's own channel is compiled once, in console_output.cpp: its
// steps defined in the class, the usual ones, are inlined where it prints,
// the others called there.
extern template class ConsoleOutput<SystemConsole>;

} // namespace tempconv
