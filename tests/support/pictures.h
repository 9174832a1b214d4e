// Test images, the screens that they should give, and the screens that they did give.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "tests/support/shell.h"

using Colour = std::array<int, 3>;  // red, green and blue, 0 to 63

inline Colour grey(int level) {
    return {level, level, level};
}

struct Picture {
    Picture(int columns, int rows, const std::function<Colour(int x, int y)>& colour_at);
    Colour at(int x, int y) const { return pixels[y * width + x]; }

    int width;
    int height;
    std::vector<Colour> pixels;
};

// On failure, names the first pixel that differs.
testing::AssertionResult same_picture(const Picture& actual, const Picture& expected);

// File contents in which every pixel is random, so that any misplaced one shows.
Bytes random_grey_image();
Bytes random_raw_frame(int darkest, int brightest);

// Worked out here, without any of the programs' code.
Picture expected_view8(Bytes file, int row_offset = 0, int column_offset = 0);
Picture expected_view16(Bytes file, int row_offset = 0);

Picture load_bmp(const std::string& name);

// An X server that nobody sees. Processes started while it lives open their windows on it.
class Desktop {
public:
    Desktop(int width, int height);

    // Waits until the desktop's top left corner shows the picture.
    testing::AssertionResult shows(const Picture& expected) const;

private:
    int width_;
    int height_;
    Process server_;
};

// Presses a key in the window at the desktop's top left corner.
void press_in_window(const std::string& key);

// Asks the program's window to close, as a window manager would.
void click_close_button();
