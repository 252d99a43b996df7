// parse_number beside std::from_chars<float> and glibc's strtof, each reading
// the very same texts: (a) shortest texts of random finite bit patterns,
// (b) realistic temperatures, (c) texts of 20 to 40 digits.

#include <tempconv/number_text.hpp>

#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t text_count = 10'000;

std::vector<std::string> shortest_texts()
{
    std::mt19937_64 random(1);
    std::vector<std::string> texts;
    while (texts.size() < text_count) {
        auto bits = static_cast<std::uint32_t>(random());
        if ((bits & 0x7F80'0000u) == 0x7F80'0000u) continue;
        std::array<char, 64> buffer;
        auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::bit_cast<float>(bits)).ptr;
        texts.emplace_back(buffer.data(), end);
    }
    return texts;
}

std::vector<std::string> temperature_texts()
{
    std::mt19937_64 random(2);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < text_count; ++i) {
        int decimals = 1 + static_cast<int>(random() % 3);
        int scale = decimals == 1 ? 10 : decimals == 2 ? 100 : 1000;
        long long units = static_cast<long long>(random() % (300ull * scale + 1)) - 100ll * scale;
        std::string text = units < 0 ? "-" : "";
        std::string digits = std::to_string(units < 0 ? -units : units);
        if (digits.size() <= static_cast<std::size_t>(decimals))
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
        texts.push_back(text + digits);
    }
    return texts;
}

std::vector<std::string> long_texts()
{
    std::mt19937_64 random(3);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < text_count; ++i) {
        std::size_t length = 20 + random() % 21;
        std::string text(length, '0');
        for (char& digit : text) digit = static_cast<char>('0' + random() % 10);
        text[0] = static_cast<char>('1' + random() % 9);
        text.insert(1 + random() % (length - 1), ".");
        if (random() % 2) text += "e" + std::to_string(static_cast<int>(random() % 60) - 30);
        texts.push_back(text);
    }
    return texts;
}

const std::vector<std::string>& texts_of(int family)
{
    static const std::vector<std::string> families[] = {shortest_texts(), temperature_texts(), long_texts()};
    return families[family];
}

// Reads every text of the family once per iteration; per_text is the time of one reading.
template <typename Reader>
void read_family(benchmark::State& state, int family, Reader read)
{
    const auto& texts = texts_of(family);
    for (auto _ : state)
        for (const std::string& text : texts) {
            float value = read(text);
            benchmark::DoNotOptimize(value);
        }
    state.counters["per_text"] = benchmark::Counter(static_cast<double>(texts.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_parse_number(benchmark::State& state, int family)
{
    read_family(state, family, [](const std::string& text) { return tempconv::parse_number(text).value_or(0.0f); });
}

void BM_from_chars(benchmark::State& state, int family)
{
    read_family(state, family, [](const std::string& text) {
        float value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    });
}

void BM_strtof(benchmark::State& state, int family)
{
    read_family(state, family, [](const std::string& text) { return std::strtof(text.c_str(), nullptr); });
}

BENCHMARK_CAPTURE(BM_parse_number, shortest, 0);
BENCHMARK_CAPTURE(BM_from_chars, shortest, 0);
BENCHMARK_CAPTURE(BM_strtof, shortest, 0);
BENCHMARK_CAPTURE(BM_parse_number, temperatures, 1);
BENCHMARK_CAPTURE(BM_from_chars, temperatures, 1);
BENCHMARK_CAPTURE(BM_strtof, temperatures, 1);
BENCHMARK_CAPTURE(BM_parse_number, long_digits, 2);
BENCHMARK_CAPTURE(BM_from_chars, long_digits, 2);
BENCHMARK_CAPTURE(BM_strtof, long_digits, 2);

} // namespace

BENCHMARK_MAIN();
