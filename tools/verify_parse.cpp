// Checks number reading on every finite non-negative binary32 pattern on all
// cores: the exact midpoint above it and the texts just above and below that
// midpoint, and its shortest text in six spellings; every 97th pattern also
// with a minus sign. Progress goes to standard error, one line per 1/64.
//
//   verify_parse [--threads N] [--stride N]
//
// --stride N checks only every Nth pattern, for a quick run.
// Exit status 0 when nothing mismatched, 1 otherwise, 2 for a bad argument.

#include "parallel_blocks.hpp"
#include "parse_check.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <thread>

using namespace tempconv::parallel_blocks;
using namespace tempconv::parse_check;

namespace {

using Clock = std::chrono::steady_clock;

// The work is cut into blocks of patterns within one binade; the blocks are
// taken binade by binade in turn, so every stretch of the run meets all
// binades alike (the early ones, with the longest midpoints, cost most) and
// the estimate of the rest holds from the first lines on.
constexpr std::uint32_t binades = 255;
constexpr std::uint32_t patterns_per_block = 1u << 16;
constexpr std::uint32_t blocks_per_binade = (1u << 23) / patterns_per_block;
constexpr std::uint32_t block_count = binades * blocks_per_binade;
constexpr std::uint32_t progress_steps = 64;

void check_block(std::uint32_t block, Sample sample, Tally& tally)
{
    std::uint32_t binade = block % binades, part = block / binades;
    std::uint32_t first = binade << 23 | part * patterns_per_block;
    check_patterns(first, first + patterns_per_block, sample, tally);
}

class Progress {
public:
    explicit Progress(Clock::time_point start) noexcept : start_(start) {}

    // Called once per finished block; prints a line at each 1/64.
    void block_done() noexcept
    {
        std::uint32_t done = done_.fetch_add(1) + 1;
        if (done * std::uint64_t{progress_steps} / block_count ==
            (done - 1) * std::uint64_t{progress_steps} / block_count)
            return;
        std::chrono::duration<double> elapsed = Clock::now() - start_;
        double rest = elapsed.count() * (block_count - done) / done;
        std::lock_guard lock(print_);
        std::fprintf(stderr, "verify_parse: %2llu/64 done, %6.1f s elapsed, about %6.1f s to go\n",
                     static_cast<unsigned long long>(done * std::uint64_t{progress_steps} / block_count),
                     elapsed.count(), rest);
    }

private:
    Clock::time_point start_;
    std::atomic<std::uint32_t> done_{0};
    std::mutex print_;
};

Tally check_every_block(unsigned threads, Sample sample, Progress& progress)
{
    return check_blocks_on_threads<Tally>(threads, block_count, [sample, &progress](std::uint32_t block, Tally& tally) {
        check_block(block, sample, tally);
        progress.block_done();
    });
}

bool parse_arguments(int argc, char** argv, unsigned& threads, Sample& sample)
{
    for (int index = 1; index < argc; ++index) {
        std::string_view argument = argv[index];
        if (index + 1 >= argc) return false;
        unsigned stride = 1;
        if (argument == "--threads") {
            if (!read_count(argv[++index], threads)) return false;
        } else if (argument == "--stride") {
            if (!read_count(argv[++index], stride)) return false;
            sample.stride = stride;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    Sample sample;
    if (!parse_arguments(argc, argv, threads, sample)) {
        std::fprintf(stderr, "usage: verify_parse [--threads N] [--stride N]\n");
        return 2;
    }
    if (sample.stride == 1)
        std::printf("verify_parse: every finite non-negative pattern");
    else
        std::printf("verify_parse: every %uth finite non-negative pattern", sample.stride);
    std::printf(", every %uth also negative, on %u threads\n", sample.negative_every, threads);
    std::fflush(stdout);

    auto start = Clock::now();
    Progress progress(start);
    Tally total = check_every_block(threads, sample, progress);
    std::chrono::duration<double> elapsed = Clock::now() - start;

    std::fputs(summarise(total).c_str(), stdout);
    std::printf("run time: %.1f s\n", elapsed.count());
    bool passed = total.mismatched() == 0 && total.checked() > 0;
    std::printf("%s\n", passed ? "PASSED" : "FAILED");
    return passed ? 0 : 1;
}
