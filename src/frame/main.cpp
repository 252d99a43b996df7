/*
 * Runs the conversation, turning a panic into closed output and status 101.
 */
#include "conversation.hpp"
#include "panic.hpp"

int main()
{
    try {
        tempconv::run_conversation();
    } catch (const tempconv::Panic&) {
        tempconv::close_console_output();
        return 101;
    }
    return 0;
}
