/*
 * Puts a panic's report together: the backtrace mode decides whether the first line is followed by
 * the setting hint or by the stack listing.
 */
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
    ReportLine line;
    line.add("thread '").add(main_thread_name).add("' panicked at '").add(panic.message()).add("', ");
    line.add(where.file).add(":").add_decimal(where.line).add(":").add_decimal(where.column).add("\n");
    line.write();
}

void write_setting_hint() noexcept
{
    ReportLine line;
    line.add("note: run with `").add(backtrace_setting_name);
    line.add("=1` environment variable to display a backtrace.\n");
    line.write();
}

} // namespace

void write_failure_report(const Panic& panic, std::size_t outer_frames) noexcept
{
    const BacktraceMode mode = backtrace_mode();
    write_first_line(panic);
    if (mode == BacktraceMode::Off) {
        // Taking the note uses it up, so a later report with the mode Off ends after its first
        // line.
        if (take_first_note()) write_setting_hint();
        return;
    }
    // Only Short and Full get here; outer_frames matters to Short alone.
    write_backtrace(panic.stack(), mode, outer_frames);
}

} // namespace tempconv
