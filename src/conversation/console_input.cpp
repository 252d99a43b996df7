/*
 * Supplies the line reader's out-of-header definitions.
 */
#include "console_input.hpp"

namespace tempconv {

IoError not_utf8() { return IoError::custom(IoErrorKind::InvalidData, "stream did not contain valid UTF-8"); }

// Without this, the header's extern template fails to link.
template class ConsoleInput<SystemConsole>;

} // namespace tempconv
