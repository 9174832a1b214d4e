// Keys, from standard input or from the window.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/sim/vga.h"
#include "platform/sim/window.h"

namespace {

// Programs ask for a key in a tight loop, so a "no" takes this long to come.
constexpr int pause_ms = 20;

termios found_terminal;

void restore_terminal() {
    tcsetattr(STDIN_FILENO, TCSANOW, &found_terminal);
}

void restore_terminal_and_end(int signal) {
    restore_terminal();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Has a terminal hand over each key at once and without echo, until the program ends.
void take_terminal() {
    static bool taken = false;
    if (taken || tcgetattr(STDIN_FILENO, &found_terminal) != 0) {
        return;
    }
    taken = true;
    std::atexit(restore_terminal);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGPIPE, SIGTERM}) {
        if (std::signal(signal, restore_terminal_and_end) == SIG_IGN) {
            std::signal(signal, SIG_IGN);
        }
    }
    termios terminal = found_terminal;
    terminal.c_lflag &= ~(ICANON | ECHO);
    terminal.c_cc[VMIN] = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &terminal);
}

}  // namespace

bool key_is_waiting() {
    take_terminal();
    sim::refresh_display();
    // The end of the input polls as ready too, so a script never hangs here.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return sim::window_keys > 0 || poll(&input, 1, pause_ms) > 0;
}

void read_key() {
    while (!key_is_waiting()) {
    }
    if (sim::window_keys > 0) {
        --sim::window_keys;
    } else {
        char key;
        [[maybe_unused]] const ssize_t count = read(STDIN_FILENO, &key, 1);
    }
}
