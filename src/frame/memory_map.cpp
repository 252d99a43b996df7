#include "memory_map.hpp"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace tempconv {
namespace {

// Hands out the start of each line of a file; the rest of a long line (a
// path) is skipped, since only the address range and permissions are read.
class LineStarts {
public:
    static constexpr std::size_t kept = 64;

    explicit LineStarts(int descriptor) noexcept : descriptor_(descriptor) {}

    // The next line's first bytes, without the line feed; none at the end.
    std::optional<std::string_view> next() noexcept
    {
        std::size_t length = 0;
        for (;;) {
            if (position_ == filled_ && !refill())
                return length > 0 ? std::optional(std::string_view(line_.data(), length)) : std::nullopt;
            const char byte = chunk_[position_++];
            if (byte == '\n') return std::string_view(line_.data(), length);
            if (length < kept) line_[length++] = byte;
        }
    }

private:
    bool refill() noexcept
    {
        ssize_t count;
        do count = ::read(descriptor_, chunk_.data(), chunk_.size());
        while (count < 0 && errno == EINTR);
        position_ = 0;
        filled_ = count > 0 ? static_cast<std::size_t>(count) : 0;
        return filled_ > 0;
    }

    int descriptor_;
    std::array<char, 4096> chunk_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    std::array<char, kept> line_;
};

std::optional<std::uintptr_t> hexadecimal(std::string_view& text, char end) noexcept
{
    std::uintptr_t value = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc{} || rest == text.data() + text.size() || *rest != end) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(rest - text.data()) + 1);
    return value;
}

// "start-end perms offset device inode path", addresses in hexadecimal.
std::optional<Mapping> parse_mapping(std::string_view line) noexcept
{
    const auto start = hexadecimal(line, '-');
    const auto end = start ? hexadecimal(line, ' ') : std::nullopt;
    if (!end || line.size() < 3) return std::nullopt;
    const bool accessible = line[0] == 'r' || line[1] == 'w' || line[2] == 'x';
    return Mapping{*start, *end, accessible};
}

} // namespace

std::optional<MappingAndBelow> mapping_around(std::uintptr_t address) noexcept
{
    const int descriptor = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    LineStarts lines(descriptor);
    std::optional<Mapping> below;
    std::optional<MappingAndBelow> found;
    // Listed in ascending order of address.
    while (const auto line = lines.next()) {
        const auto mapping = parse_mapping(*line);
        if (!mapping) continue;
        if (mapping->start <= address && address < mapping->end) {
            found = MappingAndBelow{*mapping, below};
            break;
        }
        below = mapping;
    }
    ::close(descriptor);
    return found;
}

} // namespace tempconv
