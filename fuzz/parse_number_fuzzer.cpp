// parse_number over arbitrary bytes: a refusal of the right kind for every
// text outside the notation or over the digit budget, the two words' fixed
// values, and for every accepted decimal the bits of the correctly rounded
// reference reader, glibc strtof in the C locale.

#include "fuzz_failure.hpp"
#include <tempconv/number_text.hpp>
#include "strict_notation.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace tempconv;
using namespace tempconv::fuzzing;

std::uint32_t bits_of(float value) { return std::bit_cast<std::uint32_t>(value); }

// The program never changes the locale, so strtof reads in the C locale.
// Called only for texts of the notation, all of which strtof reads whole.
std::uint32_t reference_bits(std::string_view text)
{
    std::string terminated(text);
    char* end = nullptr;
    float value = std::strtof(terminated.c_str(), &end);
    require(end == terminated.c_str() + terminated.size(), "strtof reads the whole decimal", text);
    return bits_of(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = parse_number(text);
    Judgement judgement = judge_notation(text);
    switch (judgement.verdict) {
    case Verdict::Refused:
        require(!result, "a text outside the notation or the budget is refused", text);
        require(result.error() == judgement.refusal, "the refusal is Empty exactly for the empty text", text);
        break;
    case Verdict::Word:
        require(result && bits_of(*result) == judgement.word_bits, "inf and NaN give their fixed bits", text);
        break;
    case Verdict::Decimal:
        require(result.has_value(), "a decimal within the budget is accepted", text);
        require(bits_of(*result) == reference_bits(text), "the value is the correctly rounded one", text);
        break;
    }
    return 0;
}
