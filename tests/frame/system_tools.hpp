#pragma once
// The system's own tools that some frame tests run the program under; a test
// that needs one skips where it is not installed.

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace frame_test {

// The tool's path as the shell would find it on PATH, or none.
inline std::optional<std::string> find_tool(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream directories(path != nullptr ? path : "/usr/bin:/bin:/usr/sbin:/sbin");
    std::string directory;
    while (std::getline(directories, directory, ':'))
        if (const std::string candidate = directory + "/" + name; ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    return std::nullopt;
}

} // namespace frame_test
