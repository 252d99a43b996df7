#pragma once
// The process's one thread, as reports name it.

namespace tempconv {

inline constexpr char main_thread_name[] = "main";

// Gives the calling thread, the main thread, its name; seen by ps and top.
void name_main_thread() noexcept;

} // namespace tempconv
