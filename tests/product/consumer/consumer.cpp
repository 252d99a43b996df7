// Runs the checks of the installed library; fails when any does not hold.

#include "checks.hpp"

int main() { return number_text_checks_hold() ? 0 : 1; }
