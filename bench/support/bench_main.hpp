#pragma once
// The main function of the number text benchmarks. Modes:
//   (none)         Google Benchmark over every row, then for each anchor
//                  and family the ratio of the project's time to the
//                  anchor's, measured in pairs: 201 rounds, each timing
//                  both rows on the same batch of 10,000 inputs one after
//                  the other (in turns first), so that the load of a shared
//                  machine meets both alike; the median of the rounds and
//                  their quartiles;
//   --count=ROW/FAMILY   one call of the row's function per input of the
//                  family and nothing else, for counting instructions and
//                  mispredicted branches under callgrind
//                  (bench/count_instructions); prints the
//                  number of calls. The row's function is named
//                  "<row>_call", so that callgrind can collect inside it
//                  alone;
//   --rows         the names of the rows.

#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace bench_support {

// A row of one family: its name "<row>/<family>", the benchmark, the making
// of the family's inputs, and a sweep that calls the row's function once for
// each of count inputs from first on (all of them when count is 0),
// returning the number of calls.
struct Row {
    std::string name;
    std::function<void(benchmark::State&)> benchmark;
    std::function<void()> prepare;
    std::function<std::size_t(std::size_t first, std::size_t count)> sweep;

    std::string family() const { return name.substr(name.find('/') + 1); }
    std::string row() const { return name.substr(0, name.find('/')); }
};

inline double seconds_of(const Row& row, std::size_t first, std::size_t count)
{
    auto start = std::chrono::steady_clock::now();
    row.sweep(first, count);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void print_paired_ratios(const std::vector<Row>& rows, const std::string& project, const std::string& anchor,
                                std::size_t input_count)
{
    constexpr int rounds = 201;
    constexpr std::size_t batch = 10'000;
    bool header_printed = false;
    for (const Row& first_row : rows) {
        if (first_row.row() != project) continue;
        auto anchor_row = std::find_if(rows.begin(), rows.end(), [&](const Row& row) {
            return row.row() == anchor && row.family() == first_row.family();
        });
        if (anchor_row == rows.end()) continue;
        if (!header_printed) {
            std::printf("\n%-16s %8s %8s %8s   (%s / %s, time of the same batch, %d rounds)\n", "family", "median",
                        "low q.", "high q.", project.c_str(), anchor.c_str(), rounds);
            header_printed = true;
        }
        first_row.prepare();
        anchor_row->prepare();
        std::vector<double> ratios;
        for (int round = 0; round < rounds; ++round) {
            std::size_t first = static_cast<std::size_t>(round) * batch % (input_count - batch);
            double project_time, anchor_time;
            if (round % 2 == 0) {
                project_time = seconds_of(first_row, first, batch);
                anchor_time = seconds_of(*anchor_row, first, batch);
            } else {
                anchor_time = seconds_of(*anchor_row, first, batch);
                project_time = seconds_of(first_row, first, batch);
            }
            ratios.push_back(project_time / anchor_time);
        }
        std::sort(ratios.begin(), ratios.end());
        std::printf("%-16s %8.3f %8.3f %8.3f\n", first_row.family().c_str(), ratios[rounds / 2], ratios[rounds / 4],
                    ratios[3 * rounds / 4]);
    }
}

// The anchor rows are those whose times the project's row is paired with,
// in this order; an anchor that has no rows in this build is passed over.
inline int run_benchmarks(int argc, char** argv, const std::vector<Row>& rows, const char* project_row,
                          std::initializer_list<const char*> anchor_rows, std::size_t input_count)
{
    constexpr std::string_view count_flag = "--count=";
    if (argc == 2 && std::string_view(argv[1]).starts_with(count_flag)) {
        std::string_view wanted = std::string_view(argv[1]).substr(count_flag.size());
        for (const Row& row : rows)
            if (row.name == wanted) {
                row.prepare();
                CALLGRIND_START_INSTRUMENTATION;
                std::size_t calls = row.sweep(0, 0);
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

    benchmark::Initialize(&argc, argv);
    for (const Row& row : rows) benchmark::RegisterBenchmark(row.name.c_str(), row.benchmark);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* anchor_row : anchor_rows) print_paired_ratios(rows, project_row, anchor_row, input_count);
    return 0;
}

} // namespace bench_support
