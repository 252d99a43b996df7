/*
 * Reads and writes a few numbers through the public header alone and prints the outcome of each
 * check. The reads are made first, then each condition passes through report, whose result is
 * gathered into the single value the caller receives.
 */
#include "checks.hpp"

#include <tempconv/number_text.hpp>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

bool report(bool holds, const char* what)
{
    std::printf("%s: %s\n", holds ? "ok" : "FAILED", what);
    return holds;
}

bool writes_as(float value, std::string_view expected)
{
    tempconv::NumberText text = tempconv::format_number(value);
    return text.view() == expected;
}

} // namespace

bool number_text_checks_hold()
{
    auto body_temperature = tempconv::parse_number("98.6");
    auto empty = tempconv::parse_number("");
    auto comma = tempconv::parse_number("1,5");
    bool all = true;
    // Unlike &&, &= evaluates its right side even after a failure, so every check still prints its
    // line. The && inside guards the dereference when parsing was refused.
    all &= report(body_temperature && std::bit_cast<std::uint32_t>(*body_temperature) == 0x42C53333u,
                  "98.6 reads as 0x42C53333");
    all &= report(body_temperature && writes_as(*body_temperature, "98.6"), "0x42C53333 writes as 98.6");
    all &= report(!empty && empty.error() == tempconv::NumberRefusal::Empty, "the empty text is Empty");
    all &= report(!comma && comma.error() == tempconv::NumberRefusal::Invalid, "1,5 is Invalid");
    all &= report(writes_as(-459.66998f, "-459.66998"), "-459.66998 writes back");
    return all;
}
