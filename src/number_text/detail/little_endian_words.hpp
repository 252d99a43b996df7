#pragma once
// Words of bytes as integers whose lowest byte is the first one, on every
// processor: loaded and stored through memcpy, their bytes swapped only where
// the processor keeps the first byte highest. The word arithmetic of digit
// scanning and writing then means the same everywhere.

#include <bit>
#include <cstdint>
#include <cstring>

namespace tempconv::detail {

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "a word's bytes are in one order or its reverse");

template <class Word>
constexpr Word in_little_endian_order(Word word) noexcept
{
    if constexpr (std::endian::native == std::endian::big) return std::byteswap(word);
    return word;
}

template <class Word>
Word load_little_endian(const char* bytes) noexcept
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return in_little_endian_order(word);
}

template <class Word>
void store_little_endian(char* bytes, Word word) noexcept
{
    word = in_little_endian_order(word);
    std::memcpy(bytes, &word, sizeof word);
}

} // namespace tempconv::detail
