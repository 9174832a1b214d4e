// view8 shows 320 x 200 pixels of a grey image file, just as they are stored.
#include <array>

#include "platform/platform.h"
#include "video/display.h"
#include "video/tables.h"
#include "viewer/viewer.h"

constexpr GraphicsMode graphics_mode = mode_13h;

namespace {

// Each row goes through a near buffer, since both the image and the screen lie in far memory. The
// offsets must already be within the viewer's limits, as nothing is checked here.
void show_grey_image(const ViewerSettings& settings) {
    std::array<uint8_t, graphics_mode.width> line;
    for (int row = 0; row < graphics_mode.height; ++row) {
        // With a row offset of 10, screen row 199 shows image row 209.
        FarAddress pixels = row_table[settings.row_offset + row];
        pixels.offset += settings.column_offset;
        copy_from_far(line.data(), pixels, line.size());
        copy_to_far(screen_row_table[row], line.data(), line.size());
    }
}

// At row_limit, the bottom screen row shows image row image_height - 1.
constexpr Viewer view8{
    .bytes_per_pixel = 1,
    .row_limit = image_height - graphics_mode.height,
    .column_limit = image_width - graphics_mode.width,
    .show = show_grey_image,
};

}  // namespace

int main(int argc, char** argv) {
    run_viewer(view8, argc, argv);
}
