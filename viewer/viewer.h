// What view8 and view16 share: the command line, the file load and the run sequence.
#pragma once

#include <cstdint>

struct ViewerSettings {
    const char* input_file_name = nullptr;
    // The image's row and column in the screen's top left corner.
    int16_t row_offset = 0;
    int16_t column_offset = 0;
};

// What makes one viewer differ from the other.
struct Viewer {
    uint16_t bytes_per_pixel;
    // The largest offsets that keep the shown window inside the image.
    int16_t row_limit;
    int16_t column_limit;
    // Draws the image once it is loaded.
    void (*show)(const ViewerSettings& settings);
};

[[noreturn]] void run_viewer(const Viewer& viewer, int argc, char** argv);
