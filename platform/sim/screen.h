// The simulated PC's monitor: a desktop window, and the file that KW310_SCREEN names.
#pragma once

#include <array>
#include <cstdint>

namespace sim {

struct Picture {
    int width = 0;
    int height = 0;
    uint8_t* pixels = nullptr;                          // palette indices
    std::array<std::array<uint8_t, 3>, 256> palette{};  // red, green and blue, 0 to 63
};

// Opens the window, if there is a display.
void open_screen();

// Handles the window's events, and redraws it if they ask for that or the picture has changed.
void update_screen(const Picture& picture, bool changed);

// Saves the picture if that is wanted, and closes the window.
void close_screen(const Picture& picture);

// Keys pressed in the window and not yet read. Closing the window counts as one.
extern int window_keys;

}  // namespace sim
