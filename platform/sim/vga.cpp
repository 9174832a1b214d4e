// A VGA with modes 13h, 5Fh and 03h: its memory, its DAC and its two BIOS functions.
#include "platform/sim/vga.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/sim/stop.h"
#include "platform/sim/window.h"

namespace {

constexpr size_t window_size = 0x10000;
constexpr size_t window_count = 8;

std::array<uint8_t, window_count * window_size> memory;
size_t window_start = 0;
size_t dac_position = 0;  // counts intensities, three to an entry
sim::Picture picture;     // has no pixels in text mode
bool changed = false;

// From entry 32 on a VGA holds a wheel of 24 hues, nine times over: three saturations at each of
// three brightnesses. The entries below are left black here, since every program overwrites them.
void load_default_palette() {
    constexpr uint8_t ramps[9][5] = {
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    };
    size_t entry = 32;
    for (const auto& ramp : ramps) {
        const auto intensity = [&](int hue) {
            return ramp[std::min({hue, 4, std::max(16 - hue, 0)})];
        };
        for (int hue = 0; hue < 24; ++hue) {
            picture.palette[entry++] = {intensity(hue), intensity((hue + 16) % 24),
                                        intensity((hue + 8) % 24)};
        }
    }
}

// Where the screen is to be saved; empty if nowhere.
const char* screen_file() {
    const char* name = std::getenv("KW310_SCREEN");
    return name != nullptr ? name : "";
}

void enter_graphics_mode(int width, int height) {
    memory = {};
    window_start = 0;
    picture = {width, height, memory.data()};
    load_default_palette();
    changed = true;
    if (!sim::open_window() && *screen_file() == 0 && isatty(STDIN_FILENO) != 0) {
        std::fputs("No display: set KW310_SCREEN=FILE to save the screen as a BMP.\n", stderr);
    }
}

void leave_graphics_mode() {
    if (*screen_file() != 0 && !save_bmp(picture, screen_file())) {
        sim::complain("cannot save the screen as %s: %s", screen_file(), std::strerror(errno));
    }
    sim::close_window();
    picture = {};
}

}  // namespace

std::span<uint8_t> sim::display_window() {
    changed = true;
    return std::span(memory).subspan(window_start, picture.pixels != nullptr ? window_size : 0);
}

void sim::write_dac_index(uint8_t index) {
    dac_position = index * 3;
}

void sim::write_dac_data(uint8_t intensity) {
    picture.palette[dac_position / 3][dac_position % 3] = intensity & 0x3F;
    dac_position = (dac_position + 1) % (picture.palette.size() * 3);
    changed = true;
}

void sim::refresh_display() {
    update_window(picture, changed);
    changed = false;
}

void bios_set_mode(uint8_t mode) {
    if (picture.pixels != nullptr) {
        leave_graphics_mode();
    }
    switch (mode) {
        case 0x03: break;
        case 0x13: enter_graphics_mode(320, 200); break;
        case 0x5F: enter_graphics_mode(640, 480); break;
        default: sim::stop("there is no video mode %02Xh", mode);
    }
}

void bios_select_window(uint8_t window) {
    if (window >= window_count) {
        sim::stop("there is no display window %d", window);
    }
    window_start = window * window_size;
}
