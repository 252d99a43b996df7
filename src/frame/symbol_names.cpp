#include "symbol_names.hpp"

#include "error_output.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <string_view>

namespace tempconv {
namespace {

void on_table_error(void*, const char*, int) {}

} // namespace

backtrace_state* program_tables() noexcept
{
    // One thread, and libbacktrace's own locking is not wanted.
    static backtrace_state* const tables =
        backtrace_create_state(nullptr, /*threaded=*/0, on_table_error, nullptr);
    return tables;
}

void write_function_name(const char* name) noexcept
{
    if (name == nullptr) {
        write_error("<unknown>");
        return;
    }
    // The demangler needs the heap. When memory has run out it fails, and
    // the mangled name is still better than none.
    int status = 0;
    char* readable = std::string_view(name).starts_with("_Z")
                         ? abi::__cxa_demangle(name, nullptr, nullptr, &status)
                         : nullptr;
    write_error(readable != nullptr ? readable : name);
    std::free(readable);
}

} // namespace tempconv
