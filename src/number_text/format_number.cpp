/*
 * Turns a binary32 into text by the class of its bit pattern: NaN, zero and infinity get fixed
 * words, while other values go through decode_value, shortest_digits and lay_out_digits into one
 * NumberText.
 */
#include <tempconv/number_text.hpp>

#include "detail/binary32_format.hpp"
#include "detail/decoded_value.hpp"
#include "detail/lay_out_digits.hpp"
#include "detail/number_text_writer.hpp"
#include "detail/shortest_digits.hpp"

#include <bit>

namespace tempconv {

using detail::NumberTextWriter;

// A minus sign only ever stands before a nonzero number: negative zero
// prints as "0", and every NaN the same.
NumberText format_number(float value) noexcept
{
    auto bits = std::bit_cast<std::uint32_t>(value);
    // Taken from the bit pattern, so it is also true for negative zero, which value < 0 would
    // miss; the NaN and Zero cases ignore it.
    bool negative = (bits & detail::binary32::sign_bit) != 0;
    NumberText text = NumberTextWriter::empty_text();
    switch (detail::classify(bits)) {
    case detail::ValueClass::NaN: NumberTextWriter::append(text, "NaN"); break;
    case detail::ValueClass::Zero: NumberTextWriter::append(text, "0"); break;
    case detail::ValueClass::Infinity:
        if (negative) NumberTextWriter::append(text, "-");
        NumberTextWriter::append(text, "inf");
        break;
    case detail::ValueClass::Subnormal:
    case detail::ValueClass::Normal:
        // The sign has to go in before the digits, because text only grows at its end: −0.5
        // becomes "-" and then "0.5".
        if (negative) NumberTextWriter::append(text, "-");
        detail::lay_out_digits(detail::shortest_digits(detail::decode_value(bits)), text);
        break;
    }
    return text;
}

} // namespace tempconv
