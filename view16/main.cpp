// view16 scales a raw frame file to 64 greys and shows 480 whole rows of it.
#include <algorithm>
#include <array>

#include "platform/platform.h"
#include "video/display.h"
#include "video/levels.h"
#include "video/tables.h"
#include "viewer/viewer.h"

constexpr GraphicsMode graphics_mode = mode_5fh;

namespace {

// The screen is larger than the display segment, which shows this much of it at a time.
constexpr int window_size = 0x10000;

void show_raw_frame(const ViewerSettings& settings) {
    const LevelScale scale = find_level_scale();
    std::array<uint8_t, image_width> line;
    uint8_t window = 0;
    for (int row = 0; row < graphics_mode.height; ++row) {
        scale_row(row_table[settings.row_offset + row], scale, line);
        const FarAddress start = screen_row_table[row];
        const int room = window_size - start.offset;
        copy_to_far(start, line.data(), std::min<int>(room, line.size()));
        // The window ends within this screen row: in the picture, or in the margin right of it.
        if (room <= graphics_mode.width) {
            bios_select_window(++window);
        }
        if (room < image_width) {
            copy_to_far({display_segment, 0}, &line[room], line.size() - room);
        }
    }
}

constexpr Viewer view16{
    .bytes_per_pixel = 2,
    .row_limit = image_height - graphics_mode.height,
    .column_limit = 0,
    .show = show_raw_frame,
};

}  // namespace

int main(int argc, char** argv) {
    run_viewer(view16, argc, argv);
}
