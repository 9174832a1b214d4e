// Level scaling: from a frame of 16-bit pixels to the 64 greys.
#pragma once

#include <cstdint>
#include <span>

#include "platform/platform.h"

struct LevelScale {
    uint16_t minimum;
    uint16_t divisor;
};

// Scans the whole frame through the row table.
LevelScale find_level_scale();

// Fills the line with the levels of the row's first pixels.
void scale_row(FarAddress row, LevelScale scale, std::span<uint8_t> line);
