// Checks the text of every one of the 2^32 binary32 bit patterns on all
// cores: the fast digit choice against the exact one, the layout rules, and
// that reading the text back gives the same value (+0 for both zeros).
//
//   verify_format [--threads N] [--stride N] [--read-back-with-strtof]
//
// --stride N checks only the magnitudes that are multiples of N, each with
// both signs, for a run under emulation; an odd N meets every value of the
// low significand bits. The last option reads back with the C library
// instead of parse_number.
// Exit status 0 when nothing mismatched, 1 otherwise, 2 for a bad argument.

#include "format_check.hpp"
#include "parallel_blocks.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

using namespace tempconv;
using namespace tempconv::format_check;
using namespace tempconv::parallel_blocks;

namespace {

constexpr std::uint64_t magnitude_count = 1ull << 31;
constexpr std::uint64_t magnitudes_per_block = 1u << 16;
constexpr std::uint32_t block_count = magnitude_count / magnitudes_per_block;

std::expected<float, NumberRefusal> read_with_strtof(std::string_view text) noexcept
{
    char terminated[NumberText::capacity + 1];
    if (text.empty() || text.size() > NumberText::capacity) return std::unexpected(NumberRefusal::Invalid);
    std::memcpy(terminated, text.data(), text.size());
    terminated[text.size()] = '\0';
    char* end = nullptr;
    float value = std::strtof(terminated, &end);
    if (end != terminated + text.size()) return std::unexpected(NumberRefusal::Invalid);
    return value;
}

struct Options {
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    unsigned stride = 1;
    bool use_strtof = false;
};

// The patterns a run checks: both signs of each magnitude below 2^31 that is
// a multiple of the stride.
std::uint64_t sampled_patterns(unsigned stride) noexcept { return 2 * ((magnitude_count + stride - 1) / stride); }

Tally check_every_pattern(unsigned threads, std::uint64_t stride, NumberReader read)
{
    return check_blocks_on_threads<Tally>(threads, block_count, [read, stride](std::uint32_t block, Tally& tally) {
        const std::uint64_t first = block * magnitudes_per_block;
        const std::uint64_t first_sampled = (first + stride - 1) / stride * stride;
        for (std::uint64_t magnitude = first_sampled; magnitude < first + magnitudes_per_block; magnitude += stride)
            check_magnitude(static_cast<std::uint32_t>(magnitude), read, tally);
    });
}

bool parse_arguments(int argc, char** argv, Options& options)
{
    for (int index = 1; index < argc; ++index) {
        std::string_view argument = argv[index];
        if (argument == "--read-back-with-strtof") {
            options.use_strtof = true;
        } else if (argument == "--threads" && index + 1 < argc) {
            if (!read_count(argv[++index], options.threads)) return false;
        } else if (argument == "--stride" && index + 1 < argc) {
            if (!read_count(argv[++index], options.stride)) return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse_arguments(argc, argv, options)) {
        std::fprintf(stderr, "usage: verify_format [--threads N] [--stride N] [--read-back-with-strtof]\n");
        return 2;
    }
    NumberReader read = options.use_strtof ? read_with_strtof : parse_number;
    const std::uint64_t expected = sampled_patterns(options.stride);
    if (options.stride == 1)
        std::printf("verify_format: all %llu bit patterns", static_cast<unsigned long long>(expected));
    else
        std::printf("verify_format: %llu bit patterns, the magnitudes that are multiples of %u",
                    static_cast<unsigned long long>(expected), options.stride);
    std::printf(" on %u threads, read back with %s\n", options.threads, options.use_strtof ? "strtof" : "parse_number");
    std::fflush(stdout);

    auto start = std::chrono::steady_clock::now();
    Tally total = check_every_pattern(options.threads, options.stride, read);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    std::fputs(summarise(total, read).c_str(), stdout);
    std::printf("run time: %.1f s\n", elapsed.count());
    bool passed = total.mismatched == 0 && total.checked == expected;
    std::printf("%s\n", passed ? "PASSED" : "FAILED");
    return passed ? 0 : 1;
}
