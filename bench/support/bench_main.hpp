#pragma once
// The main function of the number text benchmarks. Two modes:
//   (no --count)   Google Benchmark over every row, 9 repetitions in random
//                  interleaving unless told otherwise, then the ratio of
//                  the project's row to the anchor's per family;
//   --count=ROW/FAMILY   one call of the row's function per input of the
//                  family and nothing else, for counting instructions
//                  under callgrind (bench/count_instructions); prints the
//                  number of calls. The row's function is named
//                  "<row>_call", so that callgrind can collect inside it
//                  alone.
//   --rows         the names of the rows.

#include "anchor_ratio_reporter.hpp"

#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench_support {

// A row of one family: its name "<row>/<family>", the benchmark, the making
// of the family's inputs, and the counting loop (returning the number of
// calls).
struct Row {
    std::string name;
    std::function<void(benchmark::State&)> benchmark;
    std::function<void()> prepare;
    std::function<std::size_t()> count;
};

inline int run_benchmarks(int argc, char** argv, const std::vector<Row>& rows, const char* project_row,
                          const char* anchor_row)
{
    constexpr std::string_view count_flag = "--count=";
    if (argc == 2 && std::string_view(argv[1]).starts_with(count_flag)) {
        std::string_view wanted = std::string_view(argv[1]).substr(count_flag.size());
        for (const Row& row : rows)
            if (row.name == wanted) {
                row.prepare();
                CALLGRIND_START_INSTRUMENTATION;
                std::size_t calls = row.count();
                CALLGRIND_STOP_INSTRUMENTATION;
                std::printf("calls %zu\n", calls);
                return 0;
            }
        std::fprintf(stderr, "no row %.*s\n", static_cast<int>(wanted.size()), wanted.data());
        return 2;
    }
    if (argc == 2 && std::strcmp(argv[1], "--rows") == 0) {
        for (const Row& row : rows) std::printf("%s\n", row.name.c_str());
        return 0;
    }

    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=9", interleaving = "--benchmark_enable_random_interleaving=true",
                aggregates = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.begin() + 1, {repetitions.data(), interleaving.data(), aggregates.data()});
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    for (const Row& row : rows) benchmark::RegisterBenchmark(row.name.c_str(), row.benchmark);
    std::vector<std::string> families;
    for (const Row& row : rows) {
        std::string family = row.name.substr(row.name.find('/') + 1);
        if (std::find(families.begin(), families.end(), family) == families.end()) families.push_back(family);
    }
    AnchorRatioReporter reporter(project_row, anchor_row, std::move(families));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_support
