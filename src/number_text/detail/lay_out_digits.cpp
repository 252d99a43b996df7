#include "lay_out_digits.hpp"
#include "number_text_writer.hpp"

#include <cassert>
#include <cstring>

namespace tempconv::detail {

namespace {

// Runs of zeros are slices of one constant text.
constexpr char zeros[] = "0000000000000000000000000000000000000000000000000000000000000000";

// The pieces are copied in whole blocks, longer than they are, and the text
// is then cut to its length: a run of zeros as 48 characters (no run in a
// text of 48 is longer), the digits as the whole digit buffer. A later block
// overwrites what an earlier one wrote beyond its piece.
constexpr std::size_t zero_block = NumberText::capacity;
constexpr std::size_t digit_block = DigitString::capacity;

} // namespace

void lay_out_digits(const DigitString& digits, NumberText& text) noexcept
{
    char* start = NumberTextWriter::end_of_text(text);
    [[maybe_unused]] char* const storage_end = start - NumberTextWriter::length(text) + NumberTextWriter::storage_size;
    auto copy_block = [=](char* destination, const char* source, std::size_t size) {
        assert(destination + size <= storage_end);
        std::memcpy(destination, source, size);
    };
    int point = digits.decimal_exponent, count = digits.digit_count;
    int length;
    if (point <= 0) {
        // "0.", −k zeros, then the digits over the rest of the zeros.
        copy_block(start, "0.", 2);
        copy_block(start + 2, zeros, zero_block);
        copy_block(start + 2 - point, digits.digits, digit_block);
        length = 2 - point + count;
    } else if (point < count) {
        // The digits, with those after the point moved one place on.
        copy_block(start, digits.digits, digit_block);
        assert(start + point + digit_block <= storage_end);
        std::memmove(start + point + 1, start + point, digit_block - 1);
        start[point] = '.';
        length = count + 1;
    } else {
        // The digits, then k − n zeros.
        copy_block(start, digits.digits, digit_block);
        copy_block(start + count, zeros, zero_block);
        length = point;
    }
    assert(NumberTextWriter::length(text) + static_cast<std::size_t>(length) <= NumberText::capacity);
    NumberTextWriter::extend(text, static_cast<std::size_t>(length));
}

} // namespace tempconv::detail
