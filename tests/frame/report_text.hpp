#pragma once
// Reading failure reports back in tests.

#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace frame_test {

inline const std::string setting_hint =
    "note: run with `TEMPCONV_BACKTRACE=1` environment variable to display a backtrace.\n";
inline const std::string closing_note =
    "note: Some details are omitted, run with `TEMPCONV_BACKTRACE=full` for a verbose backtrace.\n";

inline const std::string overflow_line = "\nthread 'main' has overflowed its stack\n";
inline const std::string overflow_end = "fatal runtime error: stack overflow\n";
// Built from the two strings above, so it must stay below them: they are initialised in order of
// definition.
inline const std::string overflow_report = overflow_line + overflow_end;

// Keeps the newline: "ab\ncd" gives "ab\n". Without a newline, find returns npos, adding 1 wraps
// to 0, and the result is empty.
inline std::string first_line(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

struct Listing {
    std::vector<std::string> functions; // one per entry, in order
    std::vector<std::string> places;    // "file:line", or "" where unknown
    bool with_addresses = true;
    bool closing_note = false;
    std::string fault; // the first thing that is not as a listing should be
};

// Reads the listing that follows the first line of a report.
inline Listing read_listing(const std::string& report)
{
    // The address as wide as the processor's: sixteen digits or eight.
    static const std::regex entry(R"( *(\d+): (0x[0-9a-f]{)" + std::to_string(2 * sizeof(std::uintptr_t)) +
                                  R"(} - )?(.+))");
    static const std::regex place(R"( {13}at (\S+:\d+))");
    Listing listing;
    std::istringstream lines(report.substr(first_line(report).size()));
    std::string line;
    if (!std::getline(lines, line) || line != "stack backtrace:") listing.fault = "no \"stack backtrace:\" line";
    while (listing.fault.empty() && std::getline(lines, line)) {
        std::smatch parts;
        if (listing.closing_note) {
            listing.fault = "text after the closing note: " + line;
        } else if (std::regex_match(line, parts, entry)) {
            if (std::stoul(parts[1]) != listing.functions.size()) listing.fault = "entry out of order: " + line;
            listing.with_addresses = listing.with_addresses && parts[2].matched;
            listing.functions.push_back(parts[3]);
            listing.places.emplace_back();
        } else if (std::regex_match(line, parts, place) && !listing.places.empty()) {
            listing.places.back() = parts[1];
        } else if (line + '\n' == closing_note) {
            listing.closing_note = true;
        } else {
            listing.fault = "not an entry: " + line;
        }
    }
    if (listing.functions.empty() && listing.fault.empty()) listing.fault = "no entries";
    return listing;
}

inline bool lists_function(const Listing& listing, const std::string& name)
{
    for (const std::string& function : listing.functions)
        if (function == name) return true;
    return false;
}

// Whether some entry's function name contains name.
inline bool names_function(const Listing& listing, const std::string& name)
{
    for (const std::string& function : listing.functions)
        if (function.find(name) != std::string::npos) return true;
    return false;
}

} // namespace frame_test
