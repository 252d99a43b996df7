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
// The chunk is small enough for a signal handler on its own small stack.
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
    std::array<char, 1024> chunk_;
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

// Calls visit with each mapping in ascending order of address until it
// returns true; with none where /proc is not there.
template <class Visit>
void visit_mappings(Visit visit) noexcept
{
    const int descriptor = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return;
    LineStarts lines(descriptor);
    while (const auto line = lines.next())
        if (const auto mapping = parse_mapping(*line); mapping && visit(*mapping)) break;
    ::close(descriptor);
}

} // namespace

std::optional<Mapping> mapping_holding(std::uintptr_t address) noexcept
{
    std::optional<Mapping> holder;
    visit_mappings([&](const Mapping& mapping) {
        if (mapping.start <= address && address < mapping.end) holder = mapping;
        return mapping.end > address;
    });
    return holder;
}

std::optional<std::uintptr_t> accessible_run_down_from(std::uintptr_t end) noexcept
{
    std::optional<std::uintptr_t> run_start;
    std::optional<std::uintptr_t> lowest;
    std::uintptr_t previous_end = 0;
    visit_mappings([&](const Mapping& mapping) {
        if (!mapping.accessible)
            run_start.reset();
        else if (!run_start || mapping.start != previous_end)
            run_start = mapping.start;
        previous_end = mapping.end;
        if (mapping.end == end && run_start) lowest = run_start;
        return mapping.end >= end;
    });
    return lowest;
}

} // namespace tempconv
