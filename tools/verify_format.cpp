// Checks the text of every one of the 2^32 binary32 bit patterns on all
// cores: the fast digit choice against the exact one, the layout rules, and
// that reading the text back gives the same value (+0 for both zeros).
//
//   verify_format [--threads N] [--read-back-with-strtof]
//
// The second option reads back with the C library instead of parse_number.
// Exit status 0 when nothing mismatched, 1 otherwise, 2 for a bad argument.

#include "format_check.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

using namespace tempconv;
using namespace tempconv::format_check;

namespace {

constexpr std::uint64_t magnitude_count = 1ull << 31;
constexpr std::uint64_t magnitudes_per_chunk = 1u << 16;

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

// Each thread takes the next chunk of magnitudes until none are left.
Tally check_every_pattern(unsigned threads, NumberReader read)
{
    std::atomic<std::uint64_t> next_chunk{0};
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> workers;
    for (unsigned index = 0; index < threads; ++index) {
        workers.emplace_back([&, index] {
            for (;;) {
                std::uint64_t first = next_chunk.fetch_add(1) * magnitudes_per_chunk;
                if (first >= magnitude_count) return;
                for (std::uint64_t magnitude = first; magnitude < first + magnitudes_per_chunk; ++magnitude)
                    check_magnitude(static_cast<std::uint32_t>(magnitude), read, tallies[index]);
            }
        });
    }
    Tally total;
    for (unsigned index = 0; index < threads; ++index) {
        workers[index].join();
        total.merge(tallies[index]);
    }
    return total;
}

bool parse_arguments(int argc, char** argv, unsigned& threads, bool& use_strtof)
{
    for (int index = 1; index < argc; ++index) {
        std::string_view argument = argv[index];
        if (argument == "--read-back-with-strtof") {
            use_strtof = true;
        } else if (argument == "--threads" && index + 1 < argc) {
            std::string_view count = argv[++index];
            auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), threads);
            if (error != std::errc{} || end != count.data() + count.size() || threads == 0) return false;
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
