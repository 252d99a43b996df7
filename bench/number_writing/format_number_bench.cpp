// format_number against the standard library on identical inputs: random
// finite bit patterns, and the results of realistic temperature conversions.
// std::to_chars shortest writes an exponent for large and small values;
// std::chars_format::fixed is positional like format_number.

#include <tempconv/number_text.hpp>

#include "detail/decoded_value.hpp"
#include "detail/exact_shortest_digits.hpp"
#include "detail/shortest_digits.hpp"

#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using tempconv::format_number;

constexpr std::size_t input_count = 4096;

std::vector<float> random_finite_values()
{
    std::mt19937 generator(20261222);
    std::vector<float> values;
    while (values.size() < input_count) {
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(generator()));
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

// Answers from −60.0 to 129.9 in steps of a tenth, converted alternately from
// Fahrenheit and from Celsius in three binary32 steps.
std::vector<float> converted_temperatures()
{
    std::vector<float> values;
    for (std::size_t index = 0; values.size() < input_count; ++index) {
        float answer = static_cast<float>(static_cast<int>(index % 1900) - 600) / 10.0f;
        float t;
        if (index % 2 == 0) {
            t = answer - 32.0f;
            t = t * 5.0f;
            t = t / 9.0f;
        } else {
            t = answer * 9.0f;
            t = t / 5.0f;
            t = t + 32.0f;
        }
        values.push_back(t);
    }
    return values;
}

const std::vector<float>& inputs(std::int64_t set)
{
    static const std::vector<float> random = random_finite_values();
    static const std::vector<float> temperatures = converted_temperatures();
    return set == 0 ? random : temperatures;
}

template <typename Write>
void run(benchmark::State& state, Write write)
{
    const std::vector<float>& values = inputs(state.range(0));
    state.SetLabel(state.range(0) == 0 ? "random bit patterns" : "temperatures");
    std::size_t index = 0;
    for (auto _ : state) {
        write(values[index]);
        index = (index + 1) % input_count;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_format_number(benchmark::State& state)
{
    run(state, [](float value) {
        auto text = format_number(value);
        benchmark::DoNotOptimize(text);
    });
}

void BM_to_chars_shortest(benchmark::State& state)
{
    run(state, [](float value) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(buffer);
    });
}

void BM_to_chars_fixed_shortest(benchmark::State& state)
{
    run(state, [](float value) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(buffer);
    });
}

void BM_snprintf_9g(benchmark::State& state)
{
    run(state, [](float value) {
        char buffer[64];
        int length = std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(buffer);
    });
}

// The digit choice alone, by the fast method and by the exact reference.
void BM_shortest_digits(benchmark::State& state)
{
    run(state, [](float value) {
        auto digits = tempconv::detail::shortest_digits(tempconv::detail::decode_value(std::bit_cast<std::uint32_t>(value)));
        benchmark::DoNotOptimize(digits);
    });
}

void BM_exact_shortest_digits(benchmark::State& state)
{
    run(state, [](float value) {
        auto digits = tempconv::detail::exact_shortest_digits(tempconv::detail::decode_value(std::bit_cast<std::uint32_t>(value)));
        benchmark::DoNotOptimize(digits);
    });
}

BENCHMARK(BM_format_number)->Arg(0)->Arg(1);
BENCHMARK(BM_to_chars_shortest)->Arg(0)->Arg(1);
BENCHMARK(BM_to_chars_fixed_shortest)->Arg(0)->Arg(1);
BENCHMARK(BM_snprintf_9g)->Arg(0)->Arg(1);
BENCHMARK(BM_shortest_digits)->Arg(0)->Arg(1);
BENCHMARK(BM_exact_shortest_digits)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
