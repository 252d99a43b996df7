#pragma once
// Standard error, written straight to descriptor 2 without a buffer of its
// own. A report line is composed whole in a fixed buffer on the stack and
// leaves in one write, so that another writer to the same terminal or log
// cannot cut into it; more writes only where the system takes part of it or
// the line outgrows its buffer, and then nothing is lost. Nothing here
// allocates, so a report still gets out when memory has run out. A failed
// write is ignored: with standard error closed or broken, what was meant for
// it is lost and nothing else changes. Safe in a signal handler.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace tempconv {

// Writes all of text: an interrupted write is repeated, a short one goes on
// with the rest, and a failed one or one that writes nothing gives up.
void write_error(std::string_view text) noexcept;

// One line of standard error, composed in place and written by write().
template <std::size_t capacity>
class ErrorLine {
public:
    ErrorLine() noexcept = default;
    ErrorLine(const ErrorLine&) = delete;
    ErrorLine& operator=(const ErrorLine&) = delete;

    ErrorLine& add(std::string_view text) noexcept
    {
        while (text.size() > capacity - length_) {
            const std::size_t room = capacity - length_;
            std::copy_n(text.data(), room, text_.data() + length_);
            length_ = capacity;
            text.remove_prefix(room);
            write(); // a line longer than the buffer leaves in parts
        }
        std::copy(text.begin(), text.end(), text_.data() + length_);
        length_ += text.size();
        return *this;
    }

    // The number's decimal digits.
    ErrorLine& add_decimal(std::uintmax_t number) noexcept
    {
        std::array<char, std::numeric_limits<std::uintmax_t>::digits10 + 1> digits;
        const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        return add({digits.data(), end});
    }

    // "0x" and the address in lower-case hexadecimal, zero-padded to the
    // width of the processor's addresses: sixteen digits on a 64-bit one,
    // eight on a 32-bit one.
    ErrorLine& add_address(std::uintptr_t address) noexcept
    {
        std::array<char, 2 + 2 * sizeof(std::uintptr_t)> text;
        text[0] = '0';
        text[1] = 'x';
        for (std::size_t place = text.size(); place > 2; address >>= 4)
            text[--place] = "0123456789abcdef"[address & 0xF];
        return add({text.data(), text.size()});
    }

    // Writes what the line holds and starts it afresh.
    void write() noexcept
    {
        write_error({text_.data(), length_});
        length_ = 0;
    }

private:
    std::array<char, capacity> text_;
    std::size_t length_ = 0;
};

// Room for a line of the failure report: a message, a place, a function's
// name. It lives on the stack of the catch, where there is room to spare.
using ReportLine = ErrorLine<4096>;

// Room for the short fixed lines of the fatal ends, which may run on the
// small signal stack.
using FatalLine = ErrorLine<128>;

} // namespace tempconv
