// Ports, far memory and the video BIOS. Compiled code relies on DS and ES, so they are put back.
#include "platform/dos/segment.h"
#include "platform/platform.h"

namespace {

void move_words(FarAddress to, FarAddress from, uint16_t count) {
    asm volatile(
        "pushw %%ds; pushw %%es; movw %[from], %%ds; movw %[to], %%es;"
        "rep movsw;"
        "popw %%es; popw %%ds"
        : "+D"(to.offset), "+S"(from.offset), "+c"(count)
        : [to] "r"(to.segment), [from] "r"(from.segment)
        : "memory");
}

// Not every BIOS preserves the registers that it should.
void call_video_bios(uint8_t function, uint8_t argument) {
    asm volatile("pushal; int $0x10; popal" : : "a"(function << 8 | argument) : "memory", "cc");
}

// A VGA register is chosen at its controller's port, and then reached at the next port.
constexpr uint16_t graphics_controller = 0x3CE;
constexpr uint16_t crt_controller = 0x3D4;

uint8_t read_vga(uint16_t controller, uint8_t index) {
    write_port(controller, index);
    return read_port(controller + 1);
}

void write_vga(uint16_t controller, uint8_t index, uint8_t value) {
    write_port(controller, index);
    write_port(controller + 1, value);
}

}  // namespace

uint8_t read_port(uint16_t port) {
    uint8_t value;
    asm volatile("inb %1, %0" : "=a"(value) : "d"(port));
    return value;
}

uint16_t read_port_word(uint16_t port) {
    uint16_t value;
    asm volatile("inw %1, %0" : "=a"(value) : "d"(port));
    return value;
}

void read_port_block(uint16_t port, FarAddress to, uint16_t word_count) {
    asm volatile("pushw %%es; movw %[to], %%es; rep insw; popw %%es"
                 : "+D"(to.offset), "+c"(word_count)
                 : "d"(port), [to] "r"(to.segment)
                 : "memory");
}

void write_port(uint16_t port, uint8_t value) {
    asm volatile("outb %0, %1" : : "a"(value), "d"(port));
}

void copy_to_far(FarAddress to, const void* from, uint16_t size) {
    move_words(to, far_address_of(from), size / 2);
}

void copy_from_far(void* to, FarAddress from, uint16_t size) {
    move_words(far_address_of(to), from, size / 2);
}

void bios_set_mode(uint8_t mode) {
    call_video_bios(0x00, mode);
}

// Some adapters move the window on the BIOS call. Others move it only through a register of their
// own, and their BIOS may take the call for "select display page" and move the picture instead.
void bios_select_window(uint8_t window) {
    constexpr uint8_t start_high = 0x0C, start_low = 0x0D;
    constexpr uint8_t lock = 0x0F, unlocked = 5;
    constexpr uint8_t layout = 0x0B, units_of_16kb = 1 << 5;
    constexpr uint8_t window_in_4kb = 0x09;
    call_video_bios(0x05, window);
    write_vga(crt_controller, start_high, 0);
    write_vga(crt_controller, start_low, 0);
    write_vga(graphics_controller, lock, unlocked);
    write_vga(graphics_controller, layout, read_vga(graphics_controller, layout) & ~units_of_16kb);
    write_vga(graphics_controller, window_in_4kb, 16 * window);
}
