// Making, loading and comparing pictures.
#include "tests/support/pictures.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace {

// Makes test images and the screens they should give, and checks those against the screens that a
// program left in a BMP file or on an X server. Each source becomes a Picture of 6-bit colours, so
// that same_picture can compare them. The expected views pick pixels straight from a full 512 x
// 512 image by plain linear arithmetic. A Desktop must be made before the program that is to show
// on it, because its constructor sets DISPLAY, which later processes inherit.
constexpr size_t pixel_count = 512 * 512;

// Both sources store blue first, with 8 bits a channel; dropping two bits gives the 0 to 63 scale,
// so 255 becomes 63.
Colour from_bgr(const uint8_t* bytes) {
    return {bytes[2] >> 2, bytes[1] >> 2, bytes[0] >> 2};
}

}  // namespace

Picture::Picture(int columns, int rows, const std::function<Colour(int, int)>& colour_at)
    : width(columns), height(rows) {
    for (int i = 0; i < width * height; ++i) {
        pixels.push_back(colour_at(i % width, i / width));
    }
}

testing::AssertionResult same_picture(const Picture& actual, const Picture& expected) {
    if (actual.width != expected.width || actual.height != expected.height) {
        return testing::AssertionFailure()
               << "the size is " << actual.width << " x " << actual.height;
    }
    const auto [got, wanted] = std::ranges::mismatch(actual.pixels, expected.pixels);
    if (got == actual.pixels.end()) {
        return testing::AssertionSuccess();
    }
    const auto index = got - actual.pixels.begin();
    return testing::AssertionFailure()
           << "row " << index / actual.width << ", column " << index % actual.width << " is "
           << testing::PrintToString(*got) << ", not " << testing::PrintToString(*wanted);
}

Bytes random_grey_image() {
    // The default seed is fixed, so a failing picture comes back the same on the next run.
    std::mt19937 random;
    Bytes file(pixel_count);
    std::ranges::generate(file, [&] { return random() % 64; });
    return file;
}

Bytes random_raw_frame(int darkest, int brightest) {
    std::mt19937 random;
    Bytes file;
    const auto add = [&](int pixel) {
        file.push_back(pixel % 256);
        file.push_back(pixel / 256);
    };
    // The extremes come first and last, which fixes the frame's range whatever lies between. The
    // loop stops one pixel short to leave room for the last.
    add(darkest);
    while (file.size() < 2 * (pixel_count - 1)) {
        add(darkest + random() % (brightest - darkest + 1));
    }
    add(brightest);
    return file;
}

Picture expected_view8(Bytes file, int row_offset, int column_offset) {
    file.resize(pixel_count);
    return {320, 200,
            [&](int x, int y) { return grey(file[(row_offset + y) * 512 + column_offset + x]); }};
}

Picture expected_view16(Bytes file, int row_offset) {
    // Missing bytes count as 0 and take part in the range, so a short frame has a minimum of 0.
    file.resize(2 * pixel_count);
    std::vector<int> frame;
    for (size_t i = 0; i < file.size(); i += 2) {
        frame.push_back(file[i] + 256 * file[i + 1]);
    }
    const auto range = std::ranges::minmax(frame);
    // Rounding up keeps the brightest pixel within 63: a range of 64 gives 2, and so level 32. A
    // flat frame would give 0, hence the lower limit of 1.
    const int divisor = std::max(1.0, std::ceil((range.max - range.min) / 63.0));
    return {
        640, 480, [&](int x, int y) {
            return grey(x < 512 ? (frame[(row_offset + y) * 512 + x] - range.min) / divisor : 0);
        }};
}

Picture load_bmp(const std::string& name) {
    const Bytes file = load(name);
    std::filesystem::remove(name);  // so that no later run is judged by this picture
    const auto field = [&](size_t offset) {
        int32_t value = 0;
        std::memcpy(&value, &file.at(offset), sizeof value);
        return value;
    };
    // The palette follows the 14-byte file header and an info header that starts with its own
    // size; 40 bytes there put the palette at 54.
    const int pixels = field(10), palette = 14 + field(14), width = field(18), height = field(22);
    return {
        width, height, [&](int x, int y) {
            // A BMP stores its bottom row first. Rows are taken as unpadded, which holds for
            // widths divisible by 4, such as 320 and 640.
            return from_bgr(&file.at(palette + 4 * file.at(pixels + (height - 1 - y) * width + x)));
        }};
}

Desktop::Desktop(int width, int height)
    : width_(width),
      height_(height),
      server_("exec Xvfb -displayfd 1 -fbdir . -nocursor -noreset -screen 0 " +
              std::to_string(width) + "x" + std::to_string(height) + "x24 >display 2>/dev/null") {
    EXPECT_TRUE(eventually([] { return load_text("display").ends_with('\n'); }));
    setenv("DISPLAY", (":" + std::to_string(std::stoi(load_text("display")))).c_str(), 1);
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);  // the desktop's own libraries leak
}

testing::AssertionResult Desktop::shows(const Picture& expected) const {
    auto result = testing::AssertionFailure();
    // On a timeout the result still holds the last comparison, which names a pixel that stayed
    // wrong.
    eventually([&] {
        // The server keeps its screen at the end of this file, four bytes a pixel.
        const Bytes file = load("Xvfb_screen0");
        const uint8_t* screen = &file.at(file.size() - 4 * width_ * height_);
        const Picture corner(expected.width, expected.height,
                             [&](int x, int y) { return from_bgr(&screen[4 * (y * width_ + x)]); });
        result = same_picture(corner, expected);
        return static_cast<bool>(result);
    });
    return result;
}

void press_in_window(const std::string& key) {
    ASSERT_EQ(run("xdotool mousemove 10 10 key " + key).exit_code, 0);
}

void click_close_button() {
    const Window window = std::stoul(run("xdotool search --name KW310").output);
    Display* display = XOpenDisplay(nullptr);
    XEvent event{.xclient = {}};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
}
