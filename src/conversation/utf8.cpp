#include "utf8.hpp"

#include <cstdint>
#include <cstring>

namespace tempconv {

namespace {

constexpr bool is_continuation(unsigned char byte) noexcept { return (byte & 0xC0) == 0x80; }

// The bounds of the second byte after a lead byte; they exclude overlong
// forms, the surrogates and everything above U+10FFFF at once.
struct SecondByteRange {
    unsigned char low;
    unsigned char high;
};

constexpr SecondByteRange second_byte_range(unsigned char lead) noexcept
{
    switch (lead) {
    case 0xE0: return {0xA0, 0xBF};
    case 0xED: return {0x80, 0x9F};
    case 0xF0: return {0x90, 0xBF};
    case 0xF4: return {0x80, 0x8F};
    default: return {0x80, 0xBF};
    }
}

// The length of the sequence a lead byte starts, or 0 for a byte that
// cannot start one (a continuation byte, C0, C1, F5 to FF).
constexpr std::size_t sequence_length(unsigned char lead) noexcept
{
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF5) return 4;
    return 0;
}

// How many bytes from the start of bytes form a valid (possibly unfinished)
// beginning of the sequence that its lead byte announces.
std::size_t valid_prefix(std::string_view bytes, std::size_t length) noexcept
{
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t taken = 1;
    if (taken < length && taken < bytes.size()) {
        const auto second = static_cast<unsigned char>(bytes[1]);
        const auto range = second_byte_range(lead);
        if (second < range.low || second > range.high) return taken;
        ++taken;
    }
    while (taken < length && taken < bytes.size() && is_continuation(static_cast<unsigned char>(bytes[taken]))) ++taken;
    return taken;
}

constexpr std::uint64_t high_bits = 0x8080808080808080u;

std::uint64_t word_at(const char* bytes) noexcept
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint32_t half_word_at(const char* bytes) noexcept
{
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// True if no byte has its high bit set, tested eight bytes at once; the last
// word (or the two halves of a short text) overlap rather than go byte by byte.
bool is_ascii(std::string_view bytes) noexcept
{
    const auto* data = bytes.data();
    const auto size = bytes.size();
    if (size >= 8) {
        for (std::size_t position = 0; position + 8 < size; position += 8)
            if (word_at(data + position) & high_bits) return false;
        return (word_at(data + size - 8) & high_bits) == 0;
    }
    if (size >= 4) return ((half_word_at(data) | half_word_at(data + size - 4)) & 0x80808080u) == 0;
    unsigned char any = 0;
    for (const char byte : bytes) any |= static_cast<unsigned char>(byte);
    return any < 0x80;
}

// Eight bytes at once while they are all ASCII.
std::size_t ascii_prefix(std::string_view bytes) noexcept
{
    std::size_t position = 0;
    while (bytes.size() - position >= 8 && (word_at(bytes.data() + position) & high_bits) == 0) position += 8;
    while (position < bytes.size() && static_cast<unsigned char>(bytes[position]) < 0x80) ++position;
    return position;
}

char32_t code_point_of(std::string_view sequence) noexcept
{
    static constexpr unsigned char lead_mask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code_point = static_cast<unsigned char>(sequence[0]) & lead_mask[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i)
        code_point = (code_point << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return code_point;
}

// The check character by character, for text with bytes beyond ASCII.
bool is_well_formed_beyond_ascii(std::string_view bytes) noexcept
{
    std::size_t position = 0;
    while (position < bytes.size()) {
        position += ascii_prefix(bytes.substr(position));
        if (position == bytes.size()) return true;
        const auto rest = bytes.substr(position);
        const auto length = sequence_length(static_cast<unsigned char>(rest[0]));
        if (length == 0 || valid_prefix(rest, length) != length) return false;
        position += length;
    }
    return true;
}

} // namespace

// Most lines are ASCII throughout, and pass at the first test.
bool is_well_formed_utf8(std::string_view bytes) noexcept
{
    return is_ascii(bytes) || is_well_formed_beyond_ascii(bytes);
}

DecodedCharacter decode_character(std::string_view bytes) noexcept
{
    const auto length = sequence_length(static_cast<unsigned char>(bytes[0]));
    if (length == 0) return {replacement_character, 1};
    const auto valid = valid_prefix(bytes, length);
    if (valid != length) return {replacement_character, valid};
    return {code_point_of(bytes.substr(0, length)), length};
}

std::string valid_utf8(std::string_view bytes)
{
    if (is_well_formed_utf8(bytes)) return std::string(bytes);
    std::string text;
    while (!bytes.empty()) {
        const auto character = decode_character(bytes);
        append_utf8(text, character.code_point);
        bytes.remove_prefix(character.length);
    }
    return text;
}

void append_utf8(std::string& text, char32_t code_point)
{
    const auto push = [&text](char32_t byte) { text.push_back(static_cast<char>(byte)); };
    if (code_point < 0x80) {
        push(code_point);
    } else if (code_point < 0x800) {
        push(0xC0 | (code_point >> 6));
        push(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        push(0xE0 | (code_point >> 12));
        push(0x80 | ((code_point >> 6) & 0x3F));
        push(0x80 | (code_point & 0x3F));
    } else {
        push(0xF0 | (code_point >> 18));
        push(0x80 | ((code_point >> 12) & 0x3F));
        push(0x80 | ((code_point >> 6) & 0x3F));
        push(0x80 | (code_point & 0x3F));
    }
}

} // namespace tempconv
