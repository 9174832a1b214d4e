// Video modes and the grey palette.
#pragma once

#include <cstdint>

// A 256-colour mode: one byte a pixel, rows without a gap.
struct GraphicsMode {
    uint8_t number;
    uint16_t width;
    uint16_t height;
};

constexpr GraphicsMode mode_13h{0x13, 320, 200};
constexpr GraphicsMode mode_5fh{0x5F, 640, 480};

// Each program defines the one that it uses.
extern const GraphicsMode graphics_mode;

constexpr uint16_t display_segment = 0xA000;
constexpr uint8_t brightest_level = 63;

// Switches to the program's graphics mode or to text mode. Either switch clears the screen.
void set_video_mode(bool graphics);

void set_dac_entry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);

// Makes each level its own grey. A mode switch undoes this.
void load_grey_palette();
