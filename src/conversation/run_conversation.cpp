#include "conversation.hpp"

namespace tempconv {

void run_conversation() {}

void close_console_output() noexcept {}

} // namespace tempconv
