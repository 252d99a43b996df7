#pragma once
// Finding line feeds in the short texts of the console: the line that starts
// the input buffer, a word of eight bytes at a time, and the lines that a
// piece of output completes.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tempconv {

// The line that starts some bytes: the bytes up to and including its line
// feed, none if they hold no line feed; and whether it is known to be ASCII.
struct FoundLine {
    std::string_view bytes;
    bool known_ascii;
};

// Eight bytes as one word whose lowest byte is the first, whatever the
// processor's byte order.
inline std::uint64_t word_of_bytes(const char* bytes) noexcept
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = std::byteswap(word);
    return word;
}

constexpr std::uint64_t each_byte(unsigned char byte) noexcept { return 0x0101010101010101u * byte; }

// The count of bytes up to and including the last line feed; 0 if there is
// none. Most texts that hold a line feed end with it, which the search from
// the end meets first.
inline std::size_t through_last_line_feed(std::string_view bytes) noexcept
{
    return bytes.rfind('\n') + 1; // npos + 1 is 0
}

// Most answers are a few bytes long, so the first eight bytes are searched as
// one word, in place, before memchr is called for the rest. The same word
// tells whether the line is ASCII, the UTF-8 check's own fast path.
inline FoundLine first_line(const char* bytes, std::size_t count) noexcept
{
    std::size_t searched = 0;
    if (count >= 8) {
        const auto word = word_of_bytes(bytes);
        const auto differences = word ^ each_byte('\n');
        // The lowest zero byte of the difference is found by the subtraction
        // that borrows through it (zero bytes above it may show falsely; they
        // are never the lowest).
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

} // namespace tempconv
