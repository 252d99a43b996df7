#include "failure_report.hpp"

#include "backtrace_listing.hpp"
#include "backtrace_mode.hpp"
#include "error_output.hpp"
#include "main_thread.hpp"

namespace tempconv {
namespace {

void write_first_line(const Panic& panic) noexcept
{
    const SourceLocation& where = panic.location();
    write_error("thread '");
    write_error(main_thread_name);
    write_error("' panicked at '");
    write_error(panic.message());
    write_error("', ");
    write_error(where.file);
    write_error(":");
    write_error_decimal(where.line);
    write_error(":");
    write_error_decimal(where.column);
    write_error("\n");
}

void write_setting_hint() noexcept
{
    write_error("note: run with `");
    write_error(backtrace_setting_name);
    write_error("=1` environment variable to display a backtrace.\n");
}

} // namespace

void write_failure_report(const Panic& panic, std::uintptr_t dialogue_entry) noexcept
{
    const BacktraceMode mode = backtrace_mode();
    write_first_line(panic);
    if (mode == BacktraceMode::Off) {
        if (take_first_note())
            write_setting_hint();
        return;
    }
    write_backtrace(panic.stack(), mode, dialogue_entry);
}

} // namespace tempconv
