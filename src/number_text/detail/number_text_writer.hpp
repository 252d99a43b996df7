#pragma once
// The one way into a NumberText's storage, for the writing steps.

#include <tempconv/number_text.hpp>

#include <cstddef>
#include <cstdint>

namespace tempconv::detail {

class NumberTextWriter {
public:
    // The bytes that a text has for blocks before and from its start.
    static constexpr std::size_t room_before_start = NumberText::room_before;
    static constexpr std::size_t room_from_start = sizeof NumberText::characters_ - NumberText::room_before;

    static NumberText empty_text() noexcept { return NumberText{}; }

    // Where a text's bytes are stored, a sign before them.
    static char* start(NumberText& text) noexcept
    {
        return reinterpret_cast<char*>(text.characters_) + NumberText::room_before;
    }

    // Ends the text at the length bytes stored from its start, with a minus
    // sign before them when negative is set. The sign is random in many
    // uses, so its byte is stored either way and the text's first byte moved
    // by the flag, rather than a branch taken; the sign may therefore be
    // stored only after any block that reaches before the start.
    static void finish(NumberText& text, std::size_t length, bool negative) noexcept
    {
        auto sign_length = static_cast<std::uint8_t>(negative ? 1 : 0);
        text.characters_[NumberText::room_before - 1] = '-';
        text.first_ = static_cast<std::uint8_t>(NumberText::room_before - sign_length);
        text.length_ = static_cast<std::uint8_t>(length + sign_length);
    }
};

} // namespace tempconv::detail
