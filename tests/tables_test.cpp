// The address tables' arithmetic.
#include "video/tables.h"

#include <gtest/gtest.h>

// Checks the address tables against far addresses worked out by hand, and defines the graphics
// mode that the table code expects from each program.
constexpr GraphicsMode graphics_mode = mode_5fh;

namespace {

uint32_t packed(FarAddress address) {
    return address.segment << 16 | address.offset;
}

TEST(Tables, EntriesAreNormalisedAndCarryIntoTheSegment) {
    build_address_table(chunk_table, {0x2000, 0x1234}, 4096);
    EXPECT_EQ(packed(chunk_table[0]), 0x2123'0004);
    // Entry 15 lies F000h further on: 1234h + F000h = 10234h, whose carry adds 1000h to the
    // segment.
    EXPECT_EQ(packed(chunk_table[15]), 0x3023'0004);
    EXPECT_EQ(packed(chunk_table[127]), 0xA023'0004);
}

TEST(Tables, ScreenRowsWrapWithinTheDisplaySegment) {
    build_tables(2);
    EXPECT_EQ(packed(screen_row_table[102]), 0xA000'FF00);
    EXPECT_EQ(packed(screen_row_table[103]), 0xA000'0180);
    EXPECT_EQ(packed(screen_row_table[479]), 0xA000'AD80);
}

}  // namespace
