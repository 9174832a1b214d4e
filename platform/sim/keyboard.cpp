// Keys, from standard input or from the window.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/sim/vga.h"
#include "platform/sim/window.h"

namespace {

// Programs ask for a key in a tight loop, so a "no" takes this long to come.
constexpr int pause_ms = 20;

termios found_terminal;
std::atomic<bool> taken = false;

// Whether standard input is a terminal that the shell has given to another job, or kept.
bool in_background() {
    const pid_t foreground = tcgetpgrp(STDIN_FILENO);
    return foreground > 0 && foreground != getpgrp();
}

void restore_terminal() {
    if (taken.exchange(false)) {
        tcsetattr(STDIN_FILENO, TCSANOW, &found_terminal);
    }
}

void restore_terminal_and_obey(int signal) {
    restore_terminal();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Has a terminal hand over each key at once and without echo, until the program ends or is
// suspended.
void take_terminal() {
    if (taken || tcgetattr(STDIN_FILENO, &found_terminal) != 0) {
        return;
    }
    std::atexit(restore_terminal);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGPIPE, SIGTERM, SIGTSTP}) {
        if (std::signal(signal, restore_terminal_and_obey) == SIG_IGN) {
            std::signal(signal, SIG_IGN);
        }
    }
    // If a script is suspended with the program, the shell may be back before the terminal is.
    std::signal(SIGTTOU, SIG_IGN);
    taken = true;
    termios terminal = found_terminal;
    terminal.c_lflag &= ~(ICANON | ECHO);
    terminal.c_cc[VMIN] = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &terminal);
}

}  // namespace

bool key_is_waiting() {
    sim::refresh_display();
    if (in_background()) {
        // Only the window can give a key, so having none is like the end of the input.
        poll(nullptr, 0, pause_ms);
        return sim::window_keys > 0 || !sim::window_is_open();
    }
    take_terminal();
    // The end of the input polls as ready too, so a script never hangs here.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return sim::window_keys > 0 || poll(&input, 1, pause_ms) > 0;
}

void read_key() {
    while (!key_is_waiting()) {
    }
    if (sim::window_keys > 0) {
        --sim::window_keys;
    } else if (!in_background()) {
        char key;
        [[maybe_unused]] const ssize_t count = read(STDIN_FILENO, &key, 1);
    }
}
