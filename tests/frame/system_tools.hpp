#pragma once
// The system's own tools that some frame tests run the program under; a test
// that needs one skips where it is not installed.

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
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

// Whether prlimit --stack=limit can be set here: a limit above the hard one
// needs a privilege that a test run need not have.
inline bool stack_limit_settable(const std::string& limit)
{
    rlimit current{};
    if (::getrlimit(RLIMIT_STACK, &current) != 0 || current.rlim_max == RLIM_INFINITY) return true;
    if (limit == "unlimited") return false;
    return std::stoull(limit) <= current.rlim_max;
}

} // namespace frame_test
