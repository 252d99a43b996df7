// Turns per second of tempconv and of the floor program over the same input
// file, standard output /dev/null, and the peak resident memory of tempconv
// for a short and a long run.
//
//   conversation_throughput <tempconv> <floor>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr double speed_goal = 0.8;
constexpr double memory_goal_kib = 3.0 * 1024;

// Writes count turns of "C" or "F" and a temperature of varied shape (whole,
// with a fraction, negative, with an exponent) to a file, a little at a time:
// what this process holds would otherwise count towards the peak memory the
// kernel reports for the program it starts.
std::filesystem::path input_file(const std::string& name, std::size_t count)
{
    const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        std::exit(2);
    }
    std::uint32_t state = 12345;
    char turn[64];
    for (std::size_t written = 0; written < count; ++written) {
        state = state * 1664525u + 1013904223u;
        const char scale = (state >> 31) ? 'C' : 'F';
        const int hundredths = static_cast<int>(state >> 8 & 0xFFFFF) - 0x80000;
        switch (state >> 4 & 3) {
        case 0: std::snprintf(turn, sizeof turn, "%c\n%d\n", scale, hundredths / 100); break;
        case 1: std::snprintf(turn, sizeof turn, "%c\n%.2f\n", scale, hundredths / 100.0); break;
        case 2: std::snprintf(turn, sizeof turn, "%c\n%de-2\n", scale, hundredths); break;
        default: std::snprintf(turn, sizeof turn, "%c\n%d.5\n", scale, hundredths % 1000); break;
        }
        std::fputs(turn, file);
    }
    if (std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::exit(2);
    }
    return path;
}

struct Measure {
    double seconds;
    long peak_kib;
};

// Runs program over input with a plain fork: the memory a child holds before
// it starts the program counts towards the program's reported peak, and a
// forked copy of this small process holds little.
Measure run(const char* program, const std::filesystem::path& input)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(input.c_str(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0) _exit(126);
        char* arguments[] = {const_cast<char*>(program), nullptr};
        execve(program, arguments, environ);
        _exit(127);
    }
    if (child < 0) {
        std::perror("fork");
        std::exit(2);
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end normally (status %d)\n", program, status);
        std::exit(2);
    }
    return {elapsed.count(), usage.ru_maxrss};
}

// The best of a few runs of each program, taken in turn, so that a busy
// moment of the machine weighs on both alike.
struct Comparison {
    Measure converter;
    Measure least;
};

Comparison best_of(int rounds, const char* converter, const char* least, const std::filesystem::path& input)
{
    Comparison best{run(converter, input), run(least, input)};
    for (int round = 1; round < rounds; ++round) {
        const auto next_converter = run(converter, input);
        const auto next_least = run(least, input);
        best.converter.seconds = std::min(best.converter.seconds, next_converter.seconds);
        best.converter.peak_kib = std::max(best.converter.peak_kib, next_converter.peak_kib);
        best.least.seconds = std::min(best.least.seconds, next_least.seconds);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: conversation_throughput <tempconv> <floor>\n");
        return 2;
    }
    const char* tempconv = argv[1];
    const char* floor = argv[2];
    constexpr std::size_t long_run = 1'000'000;
    constexpr std::size_t short_run = 1'000;
    const auto long_input = input_file("tempconv-bench-long", long_run);
    const auto short_input = input_file("tempconv-bench-short", short_run);

    const auto [converter, least] = best_of(5, tempconv, floor, long_input);
    const auto short_converter = best_of(3, tempconv, floor, short_input).converter;
    std::filesystem::remove(long_input);
    std::filesystem::remove(short_input);

    const double converter_rate = long_run / converter.seconds;
    const double floor_rate = long_run / least.seconds;
    const double ratio = converter_rate / floor_rate;
    const bool fast_enough = ratio >= speed_goal;
    const bool small_enough = converter.peak_kib <= memory_goal_kib && short_converter.peak_kib <= memory_goal_kib;
    // The peak of one run varies by about 128 KiB with where the kernel places
    // the mappings; a leak of even a quarter byte a turn would exceed the margin.
    const bool not_growing = converter.peak_kib <= short_converter.peak_kib + 256;

    std::printf("conversation throughput, %zu turns, standard output /dev/null\n", long_run);
    std::printf("  tempconv      %12.0f turns/s  (%.3f s)\n", converter_rate, converter.seconds);
    std::printf("  floor         %12.0f turns/s  (%.3f s)\n", floor_rate, least.seconds);
    std::printf("  ratio         %12.3f          goal >= %.1f: %s\n", ratio, speed_goal, fast_enough ? "met" : "NOT MET");
    std::printf("  peak RSS      %8ld KiB after %zu turns, %ld KiB after %zu turns; goal <= %.0f KiB: %s, %s\n",
                converter.peak_kib, long_run, short_converter.peak_kib, short_run, memory_goal_kib,
                small_enough ? "met" : "NOT MET", not_growing ? "not growing" : "GROWING");
    return 0;
}
