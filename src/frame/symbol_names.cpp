#include "symbol_names.hpp"

#include "program_path.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <string_view>
#include <unistd.h>

namespace tempconv {
namespace {

void on_table_error(void*, const char*, int) {}

// /proc/self/exe is the running program wherever it was started from, and
// null leaves libbacktrace to open it. Without /proc (a chroot, a minimal
// container) the path the program was started by serves, as the kernel kept
// it for the process; the program never changes its working directory, so a
// relative path still leads there.
const char* program_file() noexcept
{
    if (::access("/proc/self/exe", R_OK) == 0) return nullptr;
    return program_path();
}

} // namespace

backtrace_state* program_tables() noexcept
{
    // One thread, and libbacktrace's own locking is not wanted.
    static backtrace_state* const tables =
        backtrace_create_state(program_file(), /*threaded=*/0, on_table_error, nullptr);
    return tables;
}

void add_function_name(ReportLine& line, const char* name) noexcept
{
    if (name == nullptr) {
        line.add("<unknown>");
        return;
    }
    // The demangler needs the heap. When memory has run out it fails, and
    // the mangled name is still better than none.
    int status = 0;
    char* readable =
        std::string_view(name).starts_with("_Z") ? abi::__cxa_demangle(name, nullptr, nullptr, &status) : nullptr;
    line.add(readable != nullptr ? readable : name);
    std::free(readable);
}

} // namespace tempconv
