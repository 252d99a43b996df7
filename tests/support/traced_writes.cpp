/*
 * Supplies the strace options and parses the resulting file line by line; the two belong together,
 * because the pattern accepts only strings written wholly as hexadecimal escapes, which -xx
 * produces. Lines of another form are skipped.
 */
#include "traced_writes.hpp"

#include <fstream>
#include <regex>

namespace test_support {

std::vector<std::string> write_trace_options(const std::string& trace_file)
{
    return {"-o", trace_file, "-e", "trace=write", "-xx", "-s", "65536"};
}

std::vector<TracedWrite> traced_writes(const std::string& trace_file)
{
    static const std::regex call(R"re(write\((\d+), "((?:\\x[0-9a-f]{2})*)", \d+\) = (-?\d+).*)re");
    std::ifstream trace(trace_file);
    std::vector<TracedWrite> writes;
    std::string line;
    while (std::getline(trace, line)) {
        std::smatch parts;
        if (!std::regex_match(line, parts, call)) continue;
        std::string bytes;
        const std::string hexadecimal = parts[2];
        // Each byte takes four characters: for \x41 the digits start two further on, giving 65.
        for (std::size_t at = 0; at < hexadecimal.size(); at += 4)
            bytes += static_cast<char>(std::stoi(hexadecimal.substr(at + 2, 2), nullptr, 16));
        writes.push_back({std::stoi(parts[1]), bytes, std::stol(parts[3])});
    }
    return writes;
}

} // namespace test_support
