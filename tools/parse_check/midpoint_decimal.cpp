#include "midpoint_decimal.hpp"

#include <cassert>
#include <cstdlib>

namespace tempconv::parse_check {

namespace {

constexpr std::uint64_t limb_base = 1'000'000'000;
constexpr std::size_t limb_digits = 9;

// limbs × factor in place; factor below 2^32, so a limb's product and carry
// stay below 2^62.
template <std::size_t capacity>
void multiply_limbs(std::array<std::uint32_t, capacity>& limbs, std::size_t& count, std::uint64_t factor) noexcept
{
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t product = limbs[i] * factor + carry;
        limbs[i] = static_cast<std::uint32_t>(product % limb_base);
        carry = product / limb_base;
    }
    for (; carry != 0; carry /= limb_base) {
        assert(count < capacity);
        limbs[count++] = static_cast<std::uint32_t>(carry % limb_base);
    }
}

// Writes the nine digits of a limb, leading zeros included, ending before end.
void write_limb(std::uint32_t limb, char* end) noexcept
{
    for (std::size_t i = 0; i < limb_digits; ++i) {
        *--end = static_cast<char>('0' + limb % 10);
        limb /= 10;
    }
}

std::size_t digits_of(std::uint32_t limb) noexcept
{
    std::size_t count = 1;
    for (; limb >= 10; limb /= 10) ++count;
    return count;
}

} // namespace

BinadeMidpoints::BinadeMidpoints(std::uint32_t exponent_field) noexcept
    : exponent_field_(exponent_field), implicit_bit_(exponent_field == 0 ? 0 : 1u << 23)
{
    // The last place is worth 2^−149 in the subnormal binade and
    // 2^(field − 150) in the others; a midpoint lies half of it above.
    int binary_exponent = (exponent_field == 0 ? -149 : static_cast<int>(exponent_field) - 150) - 1;
    fraction_places_ = binary_exponent < 0 ? static_cast<std::size_t>(-binary_exponent) : 0;
    std::uint64_t factor = binary_exponent < 0 ? 5 : 2;
    power_[0] = 1;
    limb_count_ = 1;
    for (int i = 0; i < std::abs(binary_exponent); ++i) multiply_limbs(power_, limb_count_, factor);
}

void BinadeMidpoints::midpoint_above(std::uint32_t fraction, ExactDecimal& midpoint) const noexcept
{
    Limbs product = power_;
    std::size_t count = limb_count_;
    multiply_limbs(product, count, 2 * (implicit_bit_ | fraction) + 1);

    std::size_t leading = digits_of(product[count - 1]);
    midpoint.digit_count = leading + limb_digits * (count - 1);
    assert(midpoint.digit_count <= ExactDecimal::capacity);
    char* end = midpoint.digits + midpoint.digit_count;
    for (std::size_t i = 0; i + 1 < count; ++i, end -= limb_digits) write_limb(product[i], end);
    for (std::uint32_t top = product[count - 1]; end != midpoint.digits; top /= 10)
        *--end = static_cast<char>('0' + top % 10);
    midpoint.fraction_places = fraction_places_;
}

} // namespace tempconv::parse_check
