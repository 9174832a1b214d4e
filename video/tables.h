// The far addresses of the image's chunks and rows and of the screen's rows. They are worked out
// once, so that no loop over pixels does segment arithmetic.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/platform.h"
#include "video/display.h"

// The image lies in the large buffer, row 0 first. A chunk is what one card or file read fills.
constexpr uint16_t image_width = 512;
constexpr uint16_t image_height = 512;
constexpr uint16_t chunk_count = 128;
constexpr uint16_t chunk_pixels = image_width * image_height / chunk_count;

extern std::array<FarAddress, chunk_count> chunk_table;
extern std::array<FarAddress, image_height> row_table;
extern std::array<FarAddress, mode_5fh.height> screen_row_table;  // room for the taller mode

// Fills all three, for an image of this depth and the program's graphics mode.
void build_tables(uint16_t bytes_per_pixel);

// The same linear address with an offset below 16.
FarAddress normalize_far_pointer(FarAddress address);

// Entry k becomes the normalised address of start + k * step.
void build_address_table(std::span<FarAddress> table, FarAddress start, uint16_t step);

// Entry r becomes row r's place in the display window, so the offsets wrap at 64 KB.
void build_screen_row_table(std::span<FarAddress> table, uint16_t row_length);
