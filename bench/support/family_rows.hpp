#pragma once
// The rows of a number text benchmark: every row's function on every family
// of inputs, each family's inputs made once, when a row first needs them,
// and shared by all the rows of the family.

#include "bench_main.hpp"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace bench_support {

// A family of inputs: its name and the making of its inputs, which are read
// by index and know their size.
template <class Inputs>
struct Family {
    const char* name;
    Inputs (*make)();
};

// The function of a row, one out-of-line call per input, named
// "<name>_call" so that bench/count_instructions collects inside it alone.
template <class Input, class Result>
struct RowFunction {
    const char* name;
    Result (*call)(Input);
};

template <class Inputs>
const Inputs& inputs_of(const Family<Inputs>& family)
{
    static std::vector<std::pair<const Family<Inputs>*, Inputs>> made;
    for (auto& [which, inputs] : made)
        if (which == &family) return inputs;
    return made.emplace_back(&family, family.make()).second;
}

// A result the call gives back is kept, so that the call is not dropped as
// unused.
template <class Input, class Result>
void call_on(Result (*call)(Input), std::type_identity_t<Input> input)
{
    if constexpr (std::is_void_v<Result>) {
        call(input);
    } else {
        Result result = call(input);
        benchmark::DoNotOptimize(result);
    }
}

// The rows "<function>/<family>", family by family. The families and the
// functions live as long as the rows.
template <class Inputs, std::size_t family_count, class Input, class Result, std::size_t function_count>
std::vector<Row> rows_of(const Family<Inputs> (&families)[family_count],
                         const RowFunction<Input, Result> (&functions)[function_count])
{
    std::vector<Row> all;
    for (const Family<Inputs>& family : families)
        for (const RowFunction<Input, Result>& function : functions) {
            auto benchmark = [&family, call = function.call](benchmark::State& state) {
                const Inputs& inputs = inputs_of(family);
                std::size_t index = 0;
                for (auto _ : state) {
                    call_on(call, inputs[index]);
                    index = index + 1 == inputs.size() ? 0 : index + 1;
                }
                state.SetItemsProcessed(state.iterations());
            };
            auto prepare = [&family] { inputs_of(family); };
            auto sweep = [&family, call = function.call](std::size_t first, std::size_t count) {
                const Inputs& inputs = inputs_of(family);
                std::size_t last = count == 0 ? inputs.size() : first + count;
                for (std::size_t index = first; index < last; ++index) call_on(call, inputs[index]);
                return last - first;
            };
            all.push_back({std::string(function.name) + "/" + family.name, benchmark, prepare, sweep});
        }
    return all;
}

} // namespace bench_support
