// The memory map: the large buffer, the display window, and nothing else that a program may touch.
#include "platform/sim/memory.h"

#include <array>
#include <cstring>

#include "platform/sim/stop.h"
#include "platform/sim/vga.h"

namespace {

constexpr size_t segment_size = 0x10000;
constexpr uint16_t buffer_segment = 0x1800;
constexpr uint16_t display_segment = 0xA000;

std::array<uint8_t, large_buffer_size> buffer;

}  // namespace

std::span<uint8_t> sim::far_block(FarAddress address, size_t size) {
    // A block may end exactly at the segment's end: 0x10 bytes at offset 0xFFF0 fit, 0x11 do not.
    if (address.offset + size > segment_size) {
        stop("%zu bytes at %04X:%04X leave their segment", size, address.segment, address.offset);
    }
    // Real-mode arithmetic, so different pairs can name one byte: 1800:0010 and 1801:0000 are both
    // 0x18010.
    const size_t linear = address.segment * 16 + address.offset;
    // Whatever lies at 0xA0000 or above is measured against the display, and everything below
    // against the buffer. The check that follows catches addresses before the buffer, in the gap
    // between the two, and behind the display.
    const bool on_display = linear >= display_segment * 16;
    const std::span<uint8_t> memory = on_display ? display_window() : buffer;
    const size_t start = (on_display ? display_segment : buffer_segment) * 16;
    if (linear < start || linear + size > start + memory.size()) {
        stop("%zu bytes at %04X:%04X leave the memory that exists", size, address.segment,
             address.offset);
    }
    return memory.subspan(linear - start, size);
}

FarAddress large_buffer() {
    return {buffer_segment, 0};
}

void copy_to_far(FarAddress to, const void* from, uint16_t size) {
    std::memcpy(sim::far_block(to, size).data(), from, size);
}

void copy_from_far(void* to, FarAddress from, uint16_t size) {
    std::memcpy(to, sim::far_block(from, size).data(), size);
}
