#pragma once
// The writer of standard output: holds bytes until a line is complete, then
// sends the held lines in one write, so that each line leaves whole and
// every prompt is out before the program waits for its answer.

#include "channel_lock.hpp"
#include "console_device.hpp"
#include "io_error.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <expected>
#include <initializer_list>
#include <mutex>
#include <string_view>

namespace tempconv {

class ConsoleOutput {
public:
    static constexpr std::size_t capacity = 1024;

    explicit ConsoleOutput(ConsoleDevice& device) noexcept
        : device_(device), to_system_console_(&device == &system_console())
    {
    }
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    // Takes some or all of bytes and gives the count taken. Bytes up to the
    // last line feed are sent at once; a line that could not be sent stays
    // held and is tried first by the next call, whose failure it then is.
    std::expected<std::size_t, IoError> write_text(std::string_view bytes);

    // One last attempt to send what is held, failure ignored.
    void close() noexcept;

    // Writes the pieces in order, each whole; a failure raises the print panic.
    friend void print_text(ConsoleOutput& output, std::initializer_list<std::string_view> pieces);

    // Sends a line still held after its write failed; a failure raises the
    // print panic, so that no lost line goes unreported.
    friend void finish_printing(ConsoleOutput& output);

private:
    // A failed write as the channel meets it: the errno value, or none for a
    // flush that wrote nothing. Small and plain, it passes between the steps
    // of a write cheaply, and becomes an IoError only when write_text gives it.
    struct WriteFailure {
        int code;
    };
    using Sent = std::expected<void, WriteFailure>;
    using Stored = std::expected<std::size_t, WriteFailure>;

    static IoError described(WriteFailure failure);

    // Where the line feeds of bytes say they may go out as one line: none at
    // all, or one only at the very end.
    enum class LineShape { Unfinished, OneLine, Other };
    static LineShape line_shape(std::string_view bytes) noexcept;

    void print_holding_lock(std::initializer_list<std::string_view> pieces);
    void print(std::initializer_list<std::string_view> pieces);
    void print_alone(std::string_view line);
    void print_alone_piece_by_piece(std::string_view line);
    void print_composed(std::initializer_list<std::string_view> pieces);
    void print_piece_by_piece(std::initializer_list<std::string_view> pieces);
    void send_line(std::string_view line);
    void send_held_line();
    void hold_unsent(std::string_view line, std::size_t taken);
    void go_on_flushing(std::size_t taken);
    void hold(std::string_view bytes) noexcept;
    Sent flush();
    Stored store(std::string_view bytes);
    Stored write_lines(std::string_view bytes);
    ConsoleDevice::Transfer send(std::string_view bytes);
    ConsoleDevice::Transfer send_after_failure(std::string_view bytes, int error);
    ConsoleDevice::Transfer write_once(std::string_view bytes);
    ConsoleDevice::Transfer write_through_device(std::string_view bytes);
    void drop_held(std::size_t count) noexcept;

    ConsoleDevice& device_;
    const bool to_system_console_; // its writes made in place, not through the device
    std::mutex lock_;
    std::array<char, capacity> buffer_;
    std::size_t held_ = 0;       // bytes of the buffer not yet written, oldest first
    bool flush_pending_ = false; // a completed line is held but not yet sent
};

void finish_printing(ConsoleOutput& output);

// The usual print, inline where the dialogue prints: the processor's return
// predictions do not survive a system call, so every frame left between a
// write and the dialogue would cost a mispredicted return on every line.

[[gnu::always_inline]] inline void print_text(ConsoleOutput& output, std::initializer_list<std::string_view> pieces)
{
    if (needs_channel_lock()) return output.print_holding_lock(pieces);
    output.print(pieces);
}

// One print, once the channel is held. The usual prints go out in one pass:
// when no line waits to be retried, the pieces fit beside what is held with
// room to spare, and their only line feed, if any, ends the last of them,
// they are sent exactly as storing them one by one would send them, with the
// line feed looked for once. Every other print goes piece by piece.
[[gnu::always_inline]] inline void ConsoleOutput::print(std::initializer_list<std::string_view> pieces)
{
    if (flush_pending_) return print_piece_by_piece(pieces);
    if (held_ == 0 && pieces.size() == 1) return print_alone(*pieces.begin());
    print_composed(pieces);
}

// One piece with nothing held before it: a whole line is written from where
// it lies, without a copy, and only what that write does not take is held.
[[gnu::always_inline]] inline void ConsoleOutput::print_alone(std::string_view line)
{
    if (line.size() < capacity) {
        const auto shape = line_shape(line);
        if (shape == LineShape::OneLine) return send_line(line);
        if (shape == LineShape::Unfinished) return hold(line);
    }
    print_alone_piece_by_piece(line);
}

[[gnu::always_inline]] inline ConsoleOutput::LineShape ConsoleOutput::line_shape(std::string_view bytes) noexcept
{
    const auto* line_feed = static_cast<const char*>(std::memchr(bytes.data(), '\n', bytes.size()));
    if (line_feed == nullptr) return LineShape::Unfinished;
    return line_feed == &bytes.back() ? LineShape::OneLine : LineShape::Other;
}

// A whole line, not in the buffer, with nothing held before it.
[[gnu::always_inline]] inline void ConsoleOutput::send_line(std::string_view line)
{
    const auto sent = send(line);
    if (!sent || *sent != line.size()) [[unlikely]]
        hold_unsent(line, sent.value_or(0));
}

// One write, repeated while it is interrupted: the one place where output
// meets EINTR. Output to a closed descriptor is dropped without a word, as if
// written.
[[gnu::always_inline]] inline ConsoleDevice::Transfer ConsoleOutput::send(std::string_view bytes)
{
    const auto transfer = write_once(bytes);
    if (transfer) [[likely]]
        return transfer;
    return send_after_failure(bytes, transfer.error());
}

// The process's own standard output is written in place, not through a call
// of the device.
[[gnu::always_inline]] inline ConsoleDevice::Transfer ConsoleOutput::write_once(std::string_view bytes)
{
    if (to_system_console_) [[likely]]
        return write_standard_output(bytes);
    return write_through_device(bytes);
}

// Appends bytes that are known to fit.
[[gnu::always_inline]] inline void ConsoleOutput::hold(std::string_view bytes) noexcept
{
    std::copy(bytes.begin(), bytes.end(), buffer_.data() + held_);
    held_ += bytes.size();
}

} // namespace tempconv
