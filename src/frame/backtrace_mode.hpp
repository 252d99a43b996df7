#pragma once
// How much of the stack a failure report shows, chosen by the user through
// the environment variable TEMPCONV_BACKTRACE.

#include <string_view>

namespace tempconv {

enum class BacktraceMode { Off, Short, Full };

inline constexpr char backtrace_setting_name[] = "TEMPCONV_BACKTRACE";

// The mode from the setting as it was at the first call; later changes of
// the environment have no effect. Unset or "0" gives Off, exactly "full"
// gives Full, and any other value, the empty one included, gives Short.
BacktraceMode backtrace_mode() noexcept;

// True for the first caller only: the hint about the setting is given once.
bool take_first_note() noexcept;

} // namespace tempconv
