#pragma once
// A few reads and writes through the installed library.

// Prints one line per check; true when all of them hold.
bool number_text_checks_hold();
