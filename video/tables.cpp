// The three address tables and their construction.
#include "video/tables.h"

// Holds the far addresses that the programs look up instead of computing them for each pixel.
// build_tables must run before any table is used, and fills the two image tables from the large
// buffer and the third from the display segment.
std::array<FarAddress, chunk_count> chunk_table;
std::array<FarAddress, image_height> row_table;
std::array<FarAddress, mode_5fh.height> screen_row_table;

void build_tables(uint16_t bytes_per_pixel) {
    build_address_table(chunk_table, large_buffer(), chunk_pixels * bytes_per_pixel);
    build_address_table(row_table, large_buffer(), image_width * bytes_per_pixel);
    // Mode 13h fills only the first 200 entries.
    build_screen_row_table(std::span(screen_row_table).first(graphics_mode.height),
                           graphics_mode.width);
}

FarAddress normalize_far_pointer(FarAddress address) {
    // The segment takes the whole paragraphs before the offset loses them: 2000h:1234h becomes
    // 2123h:0004h.
    address.segment += address.offset / 16;
    address.offset %= 16;
    return address;
}

void build_address_table(std::span<FarAddress> table, FarAddress start, uint16_t step) {
    uint32_t distance = start.offset;
    for (FarAddress& entry : table) {
        // Each carry out of the 16-bit offset is 1000h paragraphs.
        const auto segment = static_cast<uint16_t>(start.segment + (distance >> 16) * 0x1000);
        entry = normalize_far_pointer({segment, static_cast<uint16_t>(distance)});
        distance += step;
    }
}

void build_screen_row_table(std::span<FarAddress> table, uint16_t row_length) {
    uint16_t offset = 0;
    for (FarAddress& entry : table) {
        entry = {display_segment, offset};
        // With rows of 640 bytes, row 102 starts at FF00h and row 103 wraps to 0180h.
        offset += row_length;
    }
}
