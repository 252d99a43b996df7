#pragma once
// The one way into a NumberText's storage, for the writing steps.

#include <tempconv/number_text.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tempconv::detail {

class NumberTextWriter {
public:
    // Bytes that may be written past the text's length, block room included.
    static constexpr std::size_t storage_size = sizeof NumberText::characters_;

    static NumberText empty_text() noexcept { return NumberText{}; }

    static char* end_of_text(NumberText& text) noexcept
    {
        return reinterpret_cast<char*>(text.characters_) + text.length_;
    }
    static std::size_t length(const NumberText& text) noexcept { return text.length_; }

    // Extends the text by count bytes already stored behind its end.
    static void extend(NumberText& text, std::size_t count) noexcept
    {
        text.length_ = static_cast<std::uint8_t>(text.length_ + count);
    }

    // Appends a short fixed piece ("NaN", "inf", "-", "0").
    static void append(NumberText& text, std::string_view piece) noexcept
    {
        std::memcpy(end_of_text(text), piece.data(), piece.size());
        extend(text, piece.size());
    }
};

} // namespace tempconv::detail
