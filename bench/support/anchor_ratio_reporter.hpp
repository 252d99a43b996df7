#pragma once
// The console report of Google Benchmark, followed by one line per family:
// the median time of the project's row over that of the anchor row. Rows are
// named "<row>/<family>"; with repetitions and random interleaving (see
// run_benchmarks) the rows of a family alternate within one process.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

class AnchorRatioReporter : public benchmark::ConsoleReporter {
public:
    AnchorRatioReporter(std::string project_row, std::string anchor_row, std::vector<std::string> families)
        : project_row_(std::move(project_row)), anchor_row_(std::move(anchor_row)), families_(std::move(families))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            std::string name = run.run_name.function_name;
            std::size_t slash = name.find('/');
            if (slash == std::string::npos) continue;
            std::string row = name.substr(0, slash), family = name.substr(slash + 1);
            medians_[family][row] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-16s %12s %12s %8s   (%s / %s, median time per call)\n", "family", project_row_.c_str(),
                    anchor_row_.c_str(), "ratio", project_row_.c_str(), anchor_row_.c_str());
        for (const std::string& family : families_) {
            auto& rows = medians_[family];
            if (!rows.contains(project_row_) || !rows.contains(anchor_row_)) continue;
            double project = rows[project_row_], anchor = rows[anchor_row_];
            std::printf("%-16s %12.2f %12.2f %8.3f\n", family.c_str(), project, anchor, project / anchor);
        }
    }

private:
    std::string project_row_, anchor_row_;
    std::vector<std::string> families_;
    std::map<std::string, std::map<std::string, double>> medians_;
};

} // namespace bench_support
