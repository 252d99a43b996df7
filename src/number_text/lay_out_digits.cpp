#include "lay_out_digits.hpp"
#include "number_text.hpp"

#include <cassert>

namespace tempconv {

namespace {

// Runs of zeros are slices of one constant text; no run in a binary32's text
// is longer than 45.
constexpr std::string_view zeros = "0000000000000000000000000000000000000000000000000000000000000000";

std::string_view run_of_zeros(int count) noexcept
{
    assert(count >= 0 && static_cast<std::size_t>(count) <= zeros.size());
    return zeros.substr(0, static_cast<std::size_t>(count));
}

} // namespace

void lay_out_digits(const DigitString& digits, NumberText& text) noexcept
{
    std::string_view all = digits.view();
    int point = digits.decimal_exponent, count = digits.digit_count;
    if (point <= 0) {
        text.append("0.");
        text.append(run_of_zeros(-point));
        text.append(all);
    } else if (point < count) {
        text.append(all.substr(0, static_cast<std::size_t>(point)));
        text.append(".");
        text.append(all.substr(static_cast<std::size_t>(point)));
    } else {
        text.append(all);
        text.append(run_of_zeros(point - count));
    }
}

} // namespace tempconv
