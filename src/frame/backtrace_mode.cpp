#include "backtrace_mode.hpp"

#include <atomic>
#include <cstdlib>

namespace tempconv {
namespace {

// One value more than the modes, for "not yet worked out".
constexpr int mode_unknown = -1;

std::atomic<int> kept_mode{mode_unknown};
std::atomic<bool> first_note_pending{true};

BacktraceMode mode_from_setting(const char* setting) noexcept
{
    if (setting == nullptr) return BacktraceMode::Off;
    const std::string_view value = setting;
    if (value == "0") return BacktraceMode::Off;
    if (value == "full") return BacktraceMode::Full;
    return BacktraceMode::Short;
}

} // namespace

BacktraceMode backtrace_mode() noexcept
{
    int mode = kept_mode.load();
    if (mode == mode_unknown) {
        const auto read = static_cast<int>(mode_from_setting(std::getenv(backtrace_setting_name)));
        // Whoever stores first decides; a loser takes the winner's mode.
        if (kept_mode.compare_exchange_strong(mode, read)) mode = read;
    }
    return static_cast<BacktraceMode>(mode);
}

bool take_first_note() noexcept { return first_note_pending.exchange(false); }

} // namespace tempconv
