// The ways in which a run ends.
#include "platform/sim/stop.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace {

constexpr int trouble_exit_code = 70;  // well clear of the programs' own
// Set by each report and never cleared, so one complaint marks the whole run.
bool trouble = false;

void report(const char* format, va_list values) {
    std::fputs("simulated PC: ", stderr);
    std::vfprintf(stderr, format, values);
    std::fputs("\n", stderr);
    trouble = true;
}

}  // namespace

void sim::complain(const char* format, ...) {
    va_list values;
    va_start(values, format);
    report(format, values);
    va_end(values);
}

void sim::stop(const char* format, ...) {
    va_list values;
    va_start(values, format);
    report(format, values);
    va_end(values);
    std::exit(trouble_exit_code);
}

void exit_program(int code) {
    // Only success is overridden: after a complaint 0 becomes 70, while a program's own code, such
    // as 4, is kept and still tells what it failed at.
    std::exit(code == 0 && trouble ? trouble_exit_code : code);
}
