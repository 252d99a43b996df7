#include "console_input.hpp"

#include "channel_lock.hpp"
#include "utf8.hpp"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace tempconv {

namespace {

IoError not_utf8() { return IoError::custom(IoErrorKind::InvalidData, "stream did not contain valid UTF-8"); }

constexpr std::uint64_t each_byte(unsigned char byte) noexcept { return 0x0101010101010101u * byte; }

static_assert(std::endian::native == std::endian::little, "the first byte of a word is its lowest");

// The line that starts bytes (count of them): the bytes up to and including
// its line feed, none if they hold no line feed; and whether they are known
// to be ASCII.
struct FoundLine {
    std::string_view bytes;
    bool known_ascii;
};

// Most answers are a few bytes long, so the first eight bytes are searched as
// one word, in place, before memchr is called for the rest. A byte of the
// word is a line feed where the word and a word of line feeds agree; the
// lowest zero byte of their difference is found by the subtraction that
// borrows through it (zero bytes above it may show falsely; they are never
// the lowest). The same word tells whether the line is ASCII, the UTF-8
// check's own fast path.
[[gnu::always_inline]] inline FoundLine first_line(const char* bytes, std::size_t count) noexcept
{
    std::size_t searched = 0;
    if (count >= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        const auto differences = word ^ each_byte('\n');
        const auto line_feeds = (differences - each_byte(1)) & ~differences & each_byte(0x80);
        if (line_feeds != 0) {
            const auto through_line_feed = line_feeds ^ (line_feeds - 1);
            const auto length = static_cast<std::size_t>(std::countr_zero(line_feeds)) / 8 + 1;
            return {{bytes, length}, (word & through_line_feed & each_byte(0x80)) == 0};
        }
        searched = 8;
    }
    const auto* line_feed = static_cast<const char*>(std::memchr(bytes + searched, '\n', count - searched));
    if (line_feed == nullptr) return {{}, false};
    return {{bytes, static_cast<std::size_t>(line_feed - bytes) + 1}, false};
}

} // namespace

// The usual line: short, ASCII and found in the buffer. Every other line is
// taken by take_any_line.
[[gnu::always_inline]] inline std::expected<std::size_t, IoError> ConsoleInput::take_line(std::string& answer)
{
    const auto line = first_line(buffer_.data() + position_, filled_ - position_);
    if (!line.known_ascii) return take_any_line(line.bytes, answer);
    position_ += line.bytes.size();
    answer.append(line.bytes.data(), line.bytes.size());
    return line.bytes.size();
}

// A line that the buffer holds whole, as most are, is checked before it is
// appended, so that one that is not UTF-8 never reaches the answer at all.
std::expected<std::size_t, IoError> ConsoleInput::next_line(std::string& answer)
{
    return needs_channel_lock() ? take_line_holding_lock(answer) : take_line(answer);
}

// Out of line, so that the usual path holds no lock guard.
[[gnu::noinline]] std::expected<std::size_t, IoError> ConsoleInput::take_line_holding_lock(std::string& answer)
{
    const std::lock_guard hold(lock_);
    return take_line(answer);
}

// line: the line the buffer holds whole, if it holds one.
[[gnu::noinline]] std::expected<std::size_t, IoError> ConsoleInput::take_any_line(std::string_view line,
                                                                                  std::string& answer)
{
    if (line.empty()) return collect_checked_line(answer);
    position_ += line.size();
    if (!is_well_formed_utf8(line)) return std::unexpected(not_utf8());
    answer.append(line);
    return line.size();
}

// A line that goes on beyond the buffer, collected over refills and checked
// once it is complete.
std::expected<std::size_t, IoError> ConsoleInput::collect_checked_line(std::string& answer)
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

// One read into the whole buffer, repeated while it is interrupted: the one
// place where input meets EINTR. A closed descriptor reads as the end of input.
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
