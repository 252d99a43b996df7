// The cost of one turn of the dialogue, tempconv against two floors over the
// same input file, standard output /dev/null:
// - the C-library floor: the same reads and writes, the number read with
//   strtof and printed in fixed point (the goals: tempconv no more
//   instructions, and at most 1.03 times its time);
// - the echo floor: the same reads and writes and no number work at all, the
//   cost of the system calls alone.
// Wall time is the median of interleaved runs on one processor; where
// valgrind is installed, callgrind counts the instructions per turn of
// tempconv and the C-library floor, which timings on a shared machine cannot
// show to the last percent.
// Last, the peak resident memory of tempconv after a short and a long run.
//
//   conversation_throughput <tempconv> <C-library floor> <echo floor>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Plain channels may cost a little of the floor's time, not more.
constexpr double time_goal = 1.03;
constexpr double memory_goal_kib = 3.0 * 1024;
constexpr int rounds = 21;
constexpr std::size_t long_run = 1'000'000;
constexpr std::size_t short_run = 1'000;
// Instructions per turn are the difference of two counted runs, so that
// start-up and the end of the process cancel out.
constexpr std::size_t counted_few = 10'000;
constexpr std::size_t counted_many = 110'000;

[[noreturn]] void fail(const std::string& what)
{
    std::perror(what.c_str());
    std::exit(2);
}

// Writes count typical turns to a file, a little at a time (what this
// process holds would otherwise count towards the peak memory the kernel
// reports for the programs it starts): the scale C, then a temperature from
// -100 to 200 with one to three decimals, drawn with a fixed seed.
std::filesystem::path input_file(const std::string& name, std::size_t count)
{
    const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) fail(path);
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    static constexpr int scales[] = {10, 100, 1000};
    for (std::size_t written = 0; written < count; ++written) {
        const int decimals = static_cast<int>(next() % 3) + 1;
        const int scale = scales[decimals - 1];
        const int span = 300 * scale + 1;
        const int value = static_cast<int>(next() % static_cast<std::uint32_t>(span)) - 100 * scale;
        const int magnitude = value < 0 ? -value : value;
        std::fprintf(file, "C\n%s%d.%0*d\n", value < 0 ? "-" : "", magnitude / scale, decimals, magnitude % scale);
    }
    if (std::fclose(file) != 0) fail(path);
    return path;
}

struct Measure {
    double seconds;
    long peak_kib;
};

// Runs the command over input with a plain fork: the memory a child holds
// before it starts the program counts towards the program's reported peak,
// and a forked copy of this small process holds little.
Measure run(const std::vector<std::string>& command, const std::filesystem::path& input)
{
    std::vector<char*> arguments;
    for (const auto& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(input.c_str(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 ||
            dup2(out, STDERR_FILENO) < 0)
            _exit(126);
        execve(arguments[0], arguments.data(), environ);
        _exit(127);
    }
    if (child < 0) fail("fork");
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {}
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end normally (status %d)\n", command[0].c_str(), status);
        std::exit(2);
    }
    return {elapsed.count(), usage.ru_maxrss};
}

// Every program runs on the processor this one started on: on a shared
// machine, moving between processors adds to one run's time and not to
// another's.
void stay_on_this_processor()
{
    const int processor = sched_getcpu();
    if (processor < 0) return;
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(processor, &only);
    sched_setaffinity(0, sizeof only, &only);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The full path of a program found on PATH, if it is there.
std::optional<std::string> on_path(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string directories = path != nullptr ? path : "";
    std::size_t start = 0;
    while (start <= directories.size()) {
        const auto end = std::min(directories.find(':', start), directories.size());
        const auto candidate = directories.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// The instructions callgrind counts for one run of program over input.
std::uint64_t instructions(const std::string& valgrind, const std::string& program, const std::filesystem::path& input)
{
    const auto counts =
        std::filesystem::temp_directory_path() / ("tempconv-bench-callgrind-" + std::to_string(getpid()));
    run({valgrind, "--tool=callgrind", "--callgrind-out-file=" + counts.string(), program}, input);
    std::ifstream file(counts);
    std::string line;
    std::uint64_t total = 0;
    while (std::getline(file, line)) {
        if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
            total = std::stoull(line.substr(line.find(':') + 1));
    }
    std::filesystem::remove(counts);
    if (total == 0) {
        std::fprintf(stderr, "callgrind gave no count for %s\n", program.c_str());
        std::exit(2);
    }
    return total;
}

double instructions_per_turn(const std::string& valgrind, const std::string& program, const std::filesystem::path& few,
                             const std::filesystem::path& many)
{
    const auto difference = static_cast<double>(instructions(valgrind, program, many)) -
                            static_cast<double>(instructions(valgrind, program, few));
    return difference / static_cast<double>(counted_many - counted_few);
}

const char* verdict(bool met) { return met ? "met" : "NOT MET"; }

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: conversation_throughput <tempconv> <C-library floor> <echo floor>\n");
        return 2;
    }
    const std::string tempconv = argv[1];
    const std::string library_floor = argv[2];
    const std::string echo_floor = argv[3];
    stay_on_this_processor();
    const auto long_input = input_file("tempconv-bench-long", long_run);
    const auto short_input = input_file("tempconv-bench-short", short_run);

    std::vector<double> converter_seconds, library_seconds, echo_seconds;
    long converter_peak = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto converter = run({tempconv}, long_input);
        converter_seconds.push_back(converter.seconds);
        converter_peak = std::max(converter_peak, converter.peak_kib);
        library_seconds.push_back(run({library_floor}, long_input).seconds);
        echo_seconds.push_back(run({echo_floor}, long_input).seconds);
    }
    long short_peak = 0;
    for (int round = 0; round < 3; ++round) short_peak = std::max(short_peak, run({tempconv}, short_input).peak_kib);
    std::filesystem::remove(long_input);
    std::filesystem::remove(short_input);

    const double converter_time = median(converter_seconds);
    const double library_time = median(library_seconds);
    const double echo_time = median(echo_seconds);
    const double time_ratio = converter_time / library_time;
    const auto rate = [](double seconds) { return static_cast<double>(long_run) / seconds; };

    std::printf("conversation, %zu typical turns, standard output /dev/null, median of %d interleaved runs\n", long_run,
                rounds);
    std::printf("  tempconv            %10.0f turns/s  (%.3f s)\n", rate(converter_time), converter_time);
    std::printf("  C-library floor     %10.0f turns/s  (%.3f s)\n", rate(library_time), library_time);
    std::printf("  echo floor          %10.0f turns/s  (%.3f s)\n", rate(echo_time), echo_time);
    std::printf("  time per turn, tempconv / C-library floor  %.3f  goal <= %.2f: %s\n", time_ratio, time_goal,
                verdict(time_ratio <= time_goal));
    std::printf("  time per turn, tempconv / echo floor       %.3f\n", converter_time / echo_time);

    if (const auto valgrind = on_path("valgrind")) {
        const auto few = input_file("tempconv-bench-few", counted_few);
        const auto many = input_file("tempconv-bench-many", counted_many);
        const double converter_count = instructions_per_turn(*valgrind, tempconv, few, many);
        const double library_count = instructions_per_turn(*valgrind, library_floor, few, many);
        std::filesystem::remove(few);
        std::filesystem::remove(many);
        std::printf("  instructions per turn (callgrind): tempconv %.0f, C-library floor %.0f, ratio %.3f"
                    "  goal <= 1: %s\n",
                    converter_count, library_count, converter_count / library_count,
                    verdict(converter_count <= library_count));
    } else {
        std::printf("  instructions per turn: valgrind is not installed\n");
    }

    const bool small_enough = converter_peak <= memory_goal_kib && short_peak <= memory_goal_kib;
    // The peak of one run varies by about 128 KiB with where the kernel places
    // the mappings; a leak of even a quarter byte a turn would exceed the margin.
    const bool not_growing = converter_peak <= short_peak + 256;
    std::printf("  peak RSS  %ld KiB after %zu turns, %ld KiB after %zu turns; goal <= %.0f KiB: %s, %s\n",
                converter_peak, long_run, short_peak, short_run, memory_goal_kib, verdict(small_enough),
                not_growing ? "not growing" : "GROWING");
    return 0;
}
