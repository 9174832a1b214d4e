// A viewer's run, from the command line to the exit code.
#include "viewer/viewer.h"

#include <algorithm>

#include "platform/platform.h"
#include "text/arguments.h"
#include "text/print.h"
#include "video/display.h"
#include "video/tables.h"

namespace {

// Ends the program, so run_viewer goes on only with options that parsed.
[[noreturn]] void print_usage(const Viewer& viewer) {
    print(
        "USAGE: display [-f ' '] [-q # #]\n"
        "  Where:\n"
        "    -f `filename' is the name of the stored input image\n"
        "    -q #  #  # is the top left corner of the displayed sub-array,\n"
        "    xcoord(<=%d) and ycoord(<=%d) respectively\n",
        viewer.row_limit, viewer.column_limit);
    exit_program(0);
}

// The limit itself is accepted. The offset is written even when it is rejected, so a caller must
// not use it after false.
[[nodiscard]] bool parse_offset(const char* text, int16_t limit, int16_t& offset) {
    offset = parse_decimal(text);
    return offset >= 0 && offset <= limit;
}

[[nodiscard]] bool parse_options(const Viewer& viewer, int argc, char** argv,
                                 ViewerSettings& settings) {
    for (int i = 1; i < argc; ++i) {
        switch (option_letter(argv[i])) {
            case 'f':
                // A last -f takes the null that closes argv, and so names no file.
                settings.input_file_name = argv[++i];
                break;
            case 'q':
                // The count is tested first, so both values exist before they are parsed. With -q
                // at index 1, argc must be at least 4.
                if (i + 2 >= argc ||
                    !parse_offset(argv[i + 1], viewer.row_limit, settings.row_offset) ||
                    !parse_offset(argv[i + 2], viewer.column_limit, settings.column_offset)) {
                    return false;
                }
                // Steps over both values; the loop's own increment then reaches the next option.
                i += 2;
                break;
            default: return false;
        }
    }
    return true;
}

// Whatever the file does not fill stays black; with no name, that is everything.
[[nodiscard]] bool load_image(const char* name, uint16_t bytes_per_pixel) {
    if (name == nullptr) {
        return true;
    }
    const auto file = open_for_reading(name);
    if (!file) {
        return false;
    }
    // Chunks fill in table order from consecutive reads, and the first failure stops the rest.
    const bool loaded = std::ranges::all_of(chunk_table, [&](FarAddress chunk) {
        return read_file(*file, chunk, chunk_pixels * bytes_per_pixel);
    });
    // The result is held until here so that the file is closed after a failed read too.
    close_file(*file);
    return loaded;
}

}  // namespace

// Never returns. Fewer than three arguments cannot hold an option and its value, so they lead to
// the usage text.
void run_viewer(const Viewer& viewer, int argc, char** argv) {
    ViewerSettings settings;
    if (argc < 3 || !parse_options(viewer, argc, argv, settings)) {
        print_usage(viewer);
    }
    print(" xcoord=%d,ycoord=%d\n", settings.row_offset, settings.column_offset);
    read_key();
    // Must precede load_image, which finds its destinations in chunk_table.
    build_tables(viewer.bytes_per_pixel);
    set_video_mode(true);
    // Follows the mode switch because setting a VGA mode normally reloads the default colours.
    load_grey_palette();
    const bool loaded = load_image(settings.input_file_name, viewer.bytes_per_pixel);
    // Runs even after a failed load, so any chunks already read are still shown until a key is
    // pressed.
    viewer.show(settings);
    read_key();
    set_video_mode(false);
    // Only now, because the mode switch would have wiped the message.
    if (!loaded) {
        print("Error reading %s.\n", settings.input_file_name);
        exit_program(1);
    }
    exit_program(0);
}
