#pragma once
// The process's one thread, as every report names it.
//
// The name is kept here rather than given to the thread: the main thread's
// name is the process's own (what ps, top, pgrep and killall see), and that
// stays the program's.

namespace tempconv {

inline constexpr char main_thread_name[] = "main";

} // namespace tempconv
