#pragma once
// Copying the few bytes of a line or a piece of one.

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace tempconv {

// Copies size bytes (at least width, at most twice as many) as their first
// and their last width bytes, which between them cover all.
template <std::size_t width>
void copy_overlapping_ends(const char* from, char* to, std::size_t size) noexcept
{
    std::array<char, width> first;
    std::array<char, width> last;
    std::memcpy(first.data(), from, width);
    std::memcpy(last.data(), from + size - width, width);
    std::memcpy(to, first.data(), width);
    std::memcpy(to + size - width, last.data(), width);
}

// Copies bytes to to and gives the end of the copy. Answers and the pieces of
// a line are mostly a few bytes long, too few to be worth a call of memcpy:
// they go as blocks of 16, 8 or 4 bytes, the last block overlapping the one
// before it (or as single bytes), so that the copy calls nothing.
inline char* copy_bytes(std::string_view bytes, char* to) noexcept
{
    const auto* from = bytes.data();
    const auto size = bytes.size();
    if (size < 4) {
        if (size > 0) {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        }
    } else if (size < 8) {
        copy_overlapping_ends<4>(from, to, size);
    } else if (size <= 16) {
        copy_overlapping_ends<8>(from, to, size);
    } else if (size <= 64) {
        for (std::size_t offset = 0; offset + 16 < size; offset += 16)
            copy_overlapping_ends<16>(from + offset, to + offset, 16);
        copy_overlapping_ends<16>(from + size - 16, to + size - 16, 16);
    } else {
        std::memcpy(to, from, size);
    }
    return to + size;
}

} // namespace tempconv
