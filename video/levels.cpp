// The scan for a frame's range, and the level of each pixel in it.
#include "video/levels.h"

#include <algorithm>
#include <array>

#include "video/tables.h"

namespace {

std::array<uint16_t, image_width> read_row(FarAddress row) {
    std::array<uint16_t, image_width> pixels;
    copy_from_far(pixels.data(), row, sizeof pixels);
    return pixels;
}

}  // namespace

LevelScale find_level_scale() {
    uint16_t minimum = UINT16_MAX;
    uint16_t maximum = 0;
    for (const FarAddress row : row_table) {
        for (const uint16_t pixel : read_row(row)) {
            maximum = std::max(maximum, pixel);
            minimum = std::min(minimum, pixel);
        }
    }
    // Rounded up, so that no pixel gets past the brightest level.
    const int32_t divisor = (maximum - minimum + brightest_level - 1) / brightest_level;
    return {minimum, static_cast<uint16_t>(std::max(divisor, 1))};
}

void scale_row(FarAddress row, LevelScale scale, std::span<uint8_t> line) {
    const auto pixels = read_row(row);
    for (size_t column = 0; column < line.size(); ++column) {
        const uint16_t above_minimum = pixels[column] - scale.minimum;
        line[column] = static_cast<uint8_t>(above_minimum / scale.divisor);
    }
}
