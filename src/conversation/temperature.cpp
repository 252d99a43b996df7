#include "temperature.hpp"

#include <cfloat>

namespace tempconv {

// Each operation must round to binary32 itself, not to a wider register.
static_assert(FLT_EVAL_METHOD == 0, "binary32 arithmetic must not carry excess precision");

std::optional<Scale> recognise_scale(std::string_view answer) noexcept
{
    if (answer.size() != 1) return std::nullopt;
    if (answer[0] == 'F') return Scale::Fahrenheit;
    if (answer[0] == 'C') return Scale::Celsius;
    return std::nullopt;
}

std::string_view target_letter(Scale from) noexcept { return from == Scale::Fahrenheit ? "C" : "F"; }

// Each step is its own statement on float: the build forbids contraction
// into fused multiply-add and excess precision, and without fast-math nothing
// is reordered, so the multiplication comes before the division even where
// that overflows.
float convert_temperature(Scale from, float value) noexcept
{
    if (from == Scale::Fahrenheit) {
        float t = value - 32.0f;
        t = t * 5.0f;
        return t / 9.0f;
    }
    float t = value * 9.0f;
    t = t / 5.0f;
    return t + 32.0f;
}

} // namespace tempconv
