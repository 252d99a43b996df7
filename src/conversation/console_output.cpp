#include "console_output.hpp"

#include "byte_copy.hpp"
#include "channel_lock.hpp"

#include <tempconv/panic.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <source_location>
#include <string>

namespace tempconv {

std::expected<std::size_t, IoError> ConsoleOutput::write_text(std::string_view bytes)
{
    if (flush_pending_) {
        if (const auto sent = flush(); !sent) return std::unexpected(described(sent.error()));
        flush_pending_ = false;
    }
    const auto taken = write_lines(bytes);
    if (!taken) return std::unexpected(described(taken.error()));
    return *taken;
}

// Out of line, so that another device's call leaves the usual write as it is.
[[gnu::noinline]] ConsoleDevice::Transfer ConsoleOutput::write_through_device(std::string_view bytes)
{
    return device_.write_output(bytes);
}

// Out of line, so that the usual write keeps nothing for a retry.
[[gnu::noinline]] ConsoleDevice::Transfer ConsoleOutput::send_after_failure(std::string_view bytes, int error)
{
    for (;;) {
        if (error == EBADF) return bytes.size();
        if (error != EINTR) return std::unexpected(error);
        const auto transfer = write_once(bytes);
        if (transfer) return transfer;
        error = transfer.error();
    }
}

// Out of line, so that the usual path holds no lock guard.
[[gnu::noinline]] void ConsoleOutput::print_holding_lock(std::initializer_list<std::string_view> pieces)
{
    const std::lock_guard hold(lock_);
    print(pieces);
}

// Out of line, so that the list of one piece it makes is not in print_alone's
// frame.
[[gnu::noinline]] void ConsoleOutput::print_alone_piece_by_piece(std::string_view line)
{
    print_piece_by_piece({line});
}

// The pieces composed in the buffer after what it holds, the held bytes and
// the line then sent in one write.
void ConsoleOutput::print_composed(std::initializer_list<std::string_view> pieces)
{
    auto* const start = buffer_.data() + held_;
    auto* const buffer_end = buffer_.data() + capacity;
    auto* end = start;
    // Each piece must leave a byte to spare, so that a full buffer (which
    // leaves no room at all) never takes one.
    for (const auto piece : pieces) {
        if (piece.size() >= static_cast<std::size_t>(buffer_end - end)) return print_piece_by_piece(pieces);
        end = copy_bytes(piece, end);
    }
    const auto size = static_cast<std::size_t>(end - start);
    const auto shape = line_shape(std::string_view(start, size));
    if (shape == LineShape::Other) return print_piece_by_piece(pieces);
    held_ += size;
    if (shape == LineShape::OneLine) send_held_line();
}

// The held bytes, which end with the line just completed, in one write.
inline void ConsoleOutput::send_held_line()
{
    const auto sent = send(std::string_view(buffer_.data(), held_));
    if (sent && *sent == held_) [[likely]] {
        held_ = 0;
        return;
    }
    const auto taken = sent.value_or(0);
    drop_held(taken);
    go_on_flushing(taken);
}

// The state that storing the line and flushing it would have left: the bytes
// the write did not take are held.
void ConsoleOutput::hold_unsent(std::string_view line, std::size_t taken)
{
    hold(line.substr(taken));
    go_on_flushing(taken);
}

// After the first write of a completed line took less than all of it, as the
// flush would: a write that took part of it is followed by more, and a line
// that cannot be sent stays held and flagged for the next write to try first.
void ConsoleOutput::go_on_flushing(std::size_t taken)
{
    flush_pending_ = true;
    if (taken > 0 && flush()) flush_pending_ = false;
}

// Stores bytes and sends whatever ends in a line feed.
ConsoleOutput::Stored ConsoleOutput::write_lines(std::string_view bytes)
{
    if (bytes.empty()) return 0;
    const auto* last_line_feed = static_cast<const char*>(::memrchr(bytes.data(), '\n', bytes.size()));
    if (last_line_feed == nullptr) return store(bytes);

    const auto lines = bytes.substr(0, static_cast<std::size_t>(last_line_feed - bytes.data()) + 1);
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

IoError ConsoleOutput::described(WriteFailure failure)
{
    if (failure.code == 0) return IoError::custom(IoErrorKind::WriteZero, "failed to write the buffered data");
    return IoError::os(failure.code);
}

void ConsoleOutput::close() noexcept
{
    const ChannelLock hold(lock_);
    static_cast<void>(flush());
}

// Writes all held bytes.
ConsoleOutput::Sent ConsoleOutput::flush()
{
    while (held_ > 0) {
        const auto sent = send(std::string_view(buffer_.data(), held_));
        if (!sent) return std::unexpected(WriteFailure{sent.error()});
        if (*sent == 0) return std::unexpected(WriteFailure{0});
        drop_held(*sent);
    }
    return {};
}

// Appends bytes to the buffer, making room first if needed; bytes too many to
// hold at all go out in one write of their own.
ConsoleOutput::Stored ConsoleOutput::store(std::string_view bytes)
{
    if (bytes.empty()) return 0;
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

void ConsoleOutput::drop_held(std::size_t count) noexcept
{
    count = std::min(count, held_);
    if (count < held_) std::memmove(buffer_.data(), buffer_.data() + count, held_ - count);
    held_ -= count;
}

namespace {

// Every print panic names this one place, whichever print failed.
constexpr auto print_panic_place = std::source_location::current();

[[noreturn]] void raise_print_panic(const IoError& error)
{
    raise_panic("failed printing to stdout: " + display_form(error), print_panic_place);
}

// Hands one piece to write_text until all of it is taken.
std::expected<void, IoError> write_whole(ConsoleOutput& output, std::string_view piece)
{
    while (!piece.empty()) {
        auto taken = output.write_text(piece);
        if (!taken) return std::unexpected(std::move(taken.error()));
        if (*taken == 0)
            return std::unexpected(IoError::custom(IoErrorKind::WriteZero, "failed to write whole buffer"));
        piece.remove_prefix(*taken);
    }
    return {};
}

} // namespace

// Each piece in turn, for the prints that do not go out in one pass.
void ConsoleOutput::print_piece_by_piece(std::initializer_list<std::string_view> pieces)
{
    for (const auto piece : pieces) {
        if (const auto written = write_whole(*this, piece); !written) raise_print_panic(written.error());
    }
}

void finish_printing(ConsoleOutput& output)
{
    const ChannelLock hold(output.lock_);
    if (const auto sent = output.flush(); !sent) raise_print_panic(ConsoleOutput::described(sent.error()));
    output.flush_pending_ = false;
}

} // namespace tempconv
