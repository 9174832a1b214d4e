// How the simulated PC reports trouble of its own, as opposed to the program's.
#pragma once

namespace sim {

// Prints the message on standard error and lets the run go on, but not end with exit code 0.
[[gnu::format(printf, 1, 2)]] void complain(const char* format, ...);

// Prints the message and ends the run. For what would corrupt a real PC or is not simulated.
[[noreturn, gnu::format(printf, 1, 2)]] void stop(const char* format, ...);

}  // namespace sim
