// Checks the text of every one of the 2^32 binary32 bit patterns on all
// cores: the fast digit choice against the exact one, the layout rules, and
// that reading the text back gives the same value (+0 for both zeros).
//
//   verify_format [--threads N] [--read-back-with-strtof]
//
// The second option reads back with the C library instead of parse_number.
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

Tally check_every_pattern(unsigned threads, NumberReader read)
{
    return check_blocks_on_threads<Tally>(threads, block_count, [read](std::uint32_t block, Tally& tally) {
        const std::uint64_t first = block * magnitudes_per_block;
        for (std::uint64_t magnitude = first; magnitude < first + magnitudes_per_block; ++magnitude)
            check_magnitude(static_cast<std::uint32_t>(magnitude), read, tally);
    });
}

bool parse_arguments(int argc, char** argv, unsigned& threads, bool& use_strtof)
{
    for (int index = 1; index < argc; ++index) {
        std::string_view argument = argv[index];
        if (argument == "--read-back-with-strtof") {
            use_strtof = true;
        } else if (argument == "--threads" && index + 1 < argc) {
            if (!read_count(argv[++index], threads)) return false;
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
    bool use_strtof = false;
    if (!parse_arguments(argc, argv, threads, use_strtof)) {
        std::fprintf(stderr, "usage: verify_format [--threads N] [--read-back-with-strtof]\n");
        return 2;
    }
    NumberReader read = use_strtof ? read_with_strtof : parse_number;
    std::printf("verify_format: all %llu bit patterns on %u threads, read back with %s\n",
                static_cast<unsigned long long>(2 * magnitude_count), threads, use_strtof ? "strtof" : "parse_number");
    std::fflush(stdout);

    auto start = std::chrono::steady_clock::now();
    Tally total = check_every_pattern(threads, read);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    std::fputs(summarise(total, read).c_str(), stdout);
    std::printf("run time: %.1f s\n", elapsed.count());
    std::printf("%s\n", total.mismatched == 0 && total.checked == 2 * magnitude_count ? "PASSED" : "FAILED");
    return total.mismatched == 0 && total.checked == 2 * magnitude_count ? 0 : 1;
}
