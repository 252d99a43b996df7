#include <tempconv/conversation.hpp>
#include <tempconv/frame.hpp>

// Command-line arguments are accepted and not read.
int main() { return tempconv::run_process({tempconv::run_conversation, tempconv::close_console_output}); }
