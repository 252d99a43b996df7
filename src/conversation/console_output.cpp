#include "console_output.hpp"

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
    const std::lock_guard hold(lock_);
    static_cast<void>(flush());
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
            return std::unexpected(WriteFailure{transfer.error()});
        }
        if (*transfer == 0) return std::unexpected(WriteFailure{0});
        drop_held(*transfer);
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
        std::memcpy(buffer_.data() + held_, bytes.data(), bytes.size());
        held_ += bytes.size();
        return bytes.size();
    }
    const auto transfer = device_.write_output(bytes);
    if (!transfer && transfer.error() == EBADF) return bytes.size();
    if (!transfer) return std::unexpected(WriteFailure{transfer.error()});
    return *transfer;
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
        if (!taken) {
            if (taken.error().kind() == IoErrorKind::Interrupted) continue;
            return std::unexpected(std::move(taken.error()));
        }
        if (*taken == 0) return std::unexpected(IoError::custom(IoErrorKind::WriteZero, "failed to write whole buffer"));
        piece.remove_prefix(*taken);
    }
    return {};
}

} // namespace

// Every line passes through here, so the whole write is compiled into this
// one function: the calls saved show in the dialogue's throughput.
[[gnu::flatten]] void print_text(ConsoleOutput& output, std::initializer_list<std::string_view> pieces)
{
    const std::lock_guard hold(output.lock_);
    for (const auto piece : pieces) {
        if (const auto written = write_whole(output, piece); !written) raise_print_panic(written.error());
    }
}

void finish_printing(ConsoleOutput& output)
{
    const std::lock_guard hold(output.lock_);
    if (const auto sent = output.flush(); !sent) raise_print_panic(ConsoleOutput::described(sent.error()));
    output.flush_pending_ = false;
}

} // namespace tempconv
