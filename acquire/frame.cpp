// A frame's way from the frame buffer to the screen and to the grey image file.
#include "acquire/frame.h"

#include <algorithm>
#include <array>

#include "acquire/readout.h"
#include "acquire/settings.h"
#include "platform/platform.h"
#include "video/levels.h"
#include "video/tables.h"

// Takes a frame, finds one level scale for it and uses that for both the screen and the optional
// file, so the two share their greys. Rows pass one at a time through a line buffer on the stack,
// so the scaled picture is never held whole.
constexpr GraphicsMode graphics_mode = mode_13h;

namespace {

void show_frame(LevelScale scale) {
    std::array<uint8_t, graphics_mode.width> line;
    for (int row = 0; row < graphics_mode.height; ++row) {
        scale_row(row_table[row], scale, line);
        copy_to_far(screen_row_table[row], line.data(), line.size());
    }
}

[[nodiscard]] bool write_grey_image(const char* name, LevelScale scale) {
    const auto file = open_for_writing(name);
    if (!file) {
        return false;
    }
    std::array<uint8_t, image_width> line;
    // all_of stops at the first row that fails to write.
    const bool written = std::ranges::all_of(row_table, [&](FarAddress row) {
        scale_row(row, scale, line);
        return write_file(*file, line);
    });
    // The close stands first, so that a failed write cannot skip it.
    return close_file(*file) && written;
}

}  // namespace

Outcome acquire_frame() {
    if (const Outcome readout = read_frame(); readout != Outcome::success) {
        return readout;
    }
    const LevelScale scale = find_level_scale();
    show_frame(scale);
    if (settings.save_image && !write_grey_image(settings.output_file_name, scale)) {
        return Outcome::write_failed;
    }
    return Outcome::success;
}
