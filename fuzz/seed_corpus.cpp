// Turns the decimal-reading corpus of tests/data into seed inputs for the
// fuzzers, one file per input:
//   seed_corpus texts     <directory> <corpus file>...   each distinct text
//   seed_corpus values    <directory> <corpus file>...   each distinct binary32
//                                                        as 4 little-endian bytes
//   seed_corpus dialogues <directory> <corpus file>...   short sessions that
//                                                        convert some of the texts
// A corpus line holds hexadecimal f16, f32, f64 and f128 patterns, then the
// text from column 64.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t text_column = 64;
constexpr std::size_t value_column = 5;
constexpr std::size_t value_width = 8;
// Every so many texts becomes a dialogue; the dialogue fuzzer needs variety
// of lines more than every number.
constexpr std::size_t dialogue_stride = 97;

struct CorpusEntry {
    std::uint32_t bits;
    std::string text;
};

std::vector<CorpusEntry> read_corpus(const std::vector<std::string>& files)
{
    std::vector<CorpusEntry> entries;
    for (const std::string& file : files) {
        std::ifstream in(file);
        if (!in) throw std::runtime_error("cannot read " + file);
        std::string line;
        while (std::getline(in, line)) {
            if (line.size() <= text_column) continue;
            auto bits = static_cast<std::uint32_t>(std::stoul(line.substr(value_column, value_width), nullptr, 16));
            entries.push_back({bits, line.substr(text_column)});
        }
    }
    return entries;
}

void write_seed(const std::filesystem::path& directory, std::size_t index, std::string_view bytes)
{
    std::ofstream out(directory / ("seed-" + std::to_string(index)), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::size_t write_texts(const std::vector<CorpusEntry>& entries, const std::filesystem::path& directory)
{
    std::set<std::string> texts;
    for (const CorpusEntry& entry : entries) texts.insert(entry.text);
    std::size_t index = 0;
    for (const std::string& text : texts) write_seed(directory, index++, text);
    return index;
}

std::size_t write_values(const std::vector<CorpusEntry>& entries, const std::filesystem::path& directory)
{
    std::set<std::uint32_t> patterns;
    for (const CorpusEntry& entry : entries) {
        patterns.insert(entry.bits);
        patterns.insert(entry.bits | 0x8000'0000u);
    }
    std::size_t index = 0;
    for (std::uint32_t bits : patterns) {
        char bytes[4];
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(bits >> (8 * i));
        write_seed(directory, index++, {bytes, 4});
    }
    return index;
}

std::size_t write_dialogues(const std::vector<CorpusEntry>& entries, const std::filesystem::path& directory)
{
    std::size_t index = 0;
    for (std::size_t i = 0; i < entries.size(); i += dialogue_stride) {
        const std::string& text = entries[i].text;
        // The leading 0 is an empty fault schedule (see console_faults.hpp).
        std::string session =
            std::string(1, '\0') + (index % 2 == 0 ? "C\n" : " F\r\n") + text + (index % 3 == 0 ? "\n" : " \nx\n");
        write_seed(directory, index++, session);
    }
    return index;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: seed_corpus texts|values|dialogues <directory> <corpus file>...\n";
        return 2;
    }
    std::string kind = argv[1];
    std::filesystem::path directory = argv[2];
    std::vector<std::string> files(argv + 3, argv + argc);
    try {
        std::filesystem::create_directories(directory);
        std::vector<CorpusEntry> entries = read_corpus(files);
        std::size_t written = 0;
        if (kind == "texts")
            written = write_texts(entries, directory);
        else if (kind == "values")
            written = write_values(entries, directory);
        else if (kind == "dialogues")
            written = write_dialogues(entries, directory);
        else
            throw std::runtime_error("unknown seed kind " + kind);
        std::cout << "seed_corpus: " << written << " " << kind << " in " << directory.string() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "seed_corpus: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
