// parse_number beside fast_float (the anchor, when installed),
// std::from_chars<float> and glibc's strtof, each reading the very same
// texts, one out-of-line call per text: (a) shortest texts of random finite
// bit patterns, (b) realistic temperatures, (c) the positional texts that
// format_number writes for random finite bit patterns, (d) texts of 20 to 40
// digits. 1,000,000 texts a family, made from a fixed seed.

#include <tempconv/number_text.hpp>

#include "bench_main.hpp"
#include "family_rows.hpp"

#include <benchmark/benchmark.h>

#ifdef TEMPCONV_HAVE_FAST_FLOAT
#include <fast_float/fast_float.h>
#endif

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>
#include <version>

namespace {

constexpr std::size_t text_count = 1'000'000;

// The texts of a family side by side in one buffer, each followed by a NUL
// for strtof.
class Texts {
public:
    void add(std::string_view text)
    {
        offsets_.push_back({bytes_.size(), text.size()});
        bytes_.append(text);
        bytes_.push_back('\0');
    }
    std::size_t size() const { return offsets_.size(); }
    std::string_view operator[](std::size_t index) const
    {
        return {bytes_.data() + offsets_[index].first, offsets_[index].second};
    }

private:
    std::string bytes_;
    std::vector<std::pair<std::size_t, std::size_t>> offsets_;
};

float random_finite(std::mt19937_64& random)
{
    for (;;) {
        auto bits = static_cast<std::uint32_t>(random());
        if ((bits & 0x7F80'0000u) != 0x7F80'0000u) return std::bit_cast<float>(bits);
    }
}

Texts shortest_texts()
{
    std::mt19937_64 random(1);
    Texts texts;
    while (texts.size() < text_count) {
        std::array<char, 64> buffer;
        auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), random_finite(random)).ptr;
        texts.add({buffer.data(), static_cast<std::size_t>(end - buffer.data())});
    }
    return texts;
}

Texts temperature_texts()
{
    std::mt19937_64 random(2);
    Texts texts;
    while (texts.size() < text_count) {
        int decimals = 1 + static_cast<int>(random() % 3);
        int scale = decimals == 1 ? 10 : decimals == 2 ? 100 : 1000;
        long long units =
            static_cast<long long>(random() % (300ull * static_cast<unsigned>(scale) + 1)) - 100ll * scale;
        std::string digits = std::to_string(units < 0 ? -units : units);
        if (digits.size() <= static_cast<std::size_t>(decimals))
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
        texts.add((units < 0 ? "-" : "") + digits);
    }
    return texts;
}

Texts positional_texts()
{
    std::mt19937_64 random(4);
    Texts texts;
    while (texts.size() < text_count) {
        tempconv::NumberText text = tempconv::format_number(random_finite(random));
        texts.add(text.view());
    }
    return texts;
}

Texts long_texts()
{
    std::mt19937_64 random(3);
    Texts texts;
    while (texts.size() < text_count) {
        std::size_t length = 20 + random() % 21;
        std::string text(length, '0');
        for (char& digit : text) digit = static_cast<char>('0' + random() % 10);
        text[0] = static_cast<char>('1' + random() % 9);
        text.insert(1 + random() % (length - 1), ".");
        if (random() % 2) text += "e" + std::to_string(static_cast<int>(random() % 60) - 30);
        texts.add(text);
    }
    return texts;
}

using Family = bench_support::Family<Texts>;

constexpr Family families[] = {{"shortest", shortest_texts},
                               {"temperatures", temperature_texts},
                               {"positional", positional_texts},
                               {"long_digits", long_texts}};

// The readers, each one out-of-line call named for its row; a refusal reads
// as 0.

[[gnu::noinline]] float parse_number_call(std::string_view text) { return tempconv::parse_number(text).value_or(0.0f); }

#ifdef TEMPCONV_HAVE_FAST_FLOAT
[[gnu::noinline]] float fast_float_call(std::string_view text)
{
    float value = 0;
    fast_float::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
#endif

// A standard library without floating-point std::from_chars (libc++ 19)
// leaves its row out.
#if __cpp_lib_to_chars >= 201611L
[[gnu::noinline]] float from_chars_call(std::string_view text)
{
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
#endif

// The texts are NUL-terminated in their buffer.
[[gnu::noinline]] float strtof_call(std::string_view text) { return std::strtof(text.data(), nullptr); }

using Reader = bench_support::RowFunction<std::string_view, float>;

constexpr Reader readers[] = {
    {"parse_number", parse_number_call},
#ifdef TEMPCONV_HAVE_FAST_FLOAT
    {"fast_float", fast_float_call},
#endif
#if __cpp_lib_to_chars >= 201611L
    {"from_chars", from_chars_call},
#endif
    {"strtof", strtof_call},
};

} // namespace

int main(int argc, char** argv)
{
    return bench_support::run_benchmarks(argc, argv, bench_support::rows_of(families, readers), "parse_number",
                                         {"fast_float"}, text_count);
}
