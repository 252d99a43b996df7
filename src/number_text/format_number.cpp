#include <tempconv/number_text.hpp>

#include "detail/binary32_format.hpp"
#include "detail/decoded_value.hpp"
#include "detail/lay_out_digits.hpp"
#include "detail/number_text_writer.hpp"
#include "detail/shortest_digits.hpp"

#include <bit>
#include <cstring>
#include <string_view>

namespace tempconv {

using detail::NumberTextWriter;

namespace {

// NaN, the infinities and the zeros: a minus sign only before infinity, so
// negative zero prints as "0", and every NaN the same.
void write_fixed_text(std::uint32_t bits, NumberText& text) noexcept
{
    std::string_view piece = "0";
    bool negative = false;
    switch (detail::classify(bits)) {
    case detail::ValueClass::NaN: piece = "NaN"; break;
    case detail::ValueClass::Infinity:
        piece = "inf";
        negative = (bits & detail::binary32::sign_bit) != 0;
        break;
    default: break;
    }
    std::memcpy(NumberTextWriter::start(text), piece.data(), piece.size());
    NumberTextWriter::finish(text, piece.size(), negative);
}

} // namespace

// Values without digits are rare, so the one branch to them is predictable.
NumberText format_number(float value) noexcept
{
    auto bits = std::bit_cast<std::uint32_t>(value);
    NumberText text = NumberTextWriter::empty_text();
    if (!detail::has_digits(bits)) [[unlikely]] {
        write_fixed_text(bits, text);
        return text;
    }
    detail::DigitString digits = detail::shortest_digits(detail::decode_value(bits));
    std::size_t length = detail::lay_out_digits(digits, NumberTextWriter::start(text));
    NumberTextWriter::finish(text, length, (bits & detail::binary32::sign_bit) != 0);
    return text;
}

} // namespace tempconv
