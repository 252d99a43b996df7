#pragma once
// How a fuzz target reports a broken property: what was expected, the input
// with every byte outside printable ASCII escaped, then abort so that the
// fuzzer keeps the input as a crash.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tempconv::fuzzing {

inline void print_escaped(std::string_view bytes)
{
    for (unsigned char byte : bytes) {
        if (byte == '\n')
            std::fputs("\\n", stderr);
        else if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            std::fputc(byte, stderr);
        else
            std::fprintf(stderr, "\\x%02X", byte);
    }
}

[[noreturn]] inline void fail(std::string_view property, std::string_view input)
{
    std::fprintf(stderr, "\nbroken: %.*s\ninput (%zu bytes): \"", static_cast<int>(property.size()), property.data(),
                 input.size());
    print_escaped(input);
    std::fputs("\"\n", stderr);
    std::abort();
}

inline void require(bool holds, std::string_view property, std::string_view input)
{
    if (!holds) fail(property, input);
}

} // namespace tempconv::fuzzing
