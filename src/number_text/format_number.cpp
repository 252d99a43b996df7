#include "number_text.hpp"

#include <bit>

namespace tempconv {

// A minus sign only ever stands before a nonzero number: negative zero
// prints as "0", and every NaN the same.
NumberText format_number(float value) noexcept
{
    auto bits = std::bit_cast<std::uint32_t>(value);
    bool negative = (bits >> 31) != 0;
    NumberText text;
    switch (classify(bits)) {
    case ValueClass::NaN:
        text.append("NaN");
        break;
    case ValueClass::Zero:
        text.append("0");
        break;
    case ValueClass::Infinity:
        if (negative) text.append("-");
        text.append("inf");
        break;
    case ValueClass::Subnormal:
    case ValueClass::Normal:
        if (negative) text.append("-");
        lay_out_digits(shortest_digits(decode_value(bits)), text);
        break;
    }
    return text;
}

} // namespace tempconv
