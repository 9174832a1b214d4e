// The mode switch and the VGA's DAC.
#include "video/display.h"

#include "platform/platform.h"

namespace {

// Switches video modes through the BIOS and sets colours through the DAC's ports; the greys have
// to be loaded after the switch.
constexpr uint8_t text_mode = 0x03;
constexpr uint16_t dac_index_port = 0x3C8;
constexpr uint16_t dac_data_port = 0x3C9;

}  // namespace

void set_video_mode(bool graphics) {
    bios_set_mode(graphics ? graphics_mode.number : text_mode);
}

void set_dac_entry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    write_port(dac_index_port, index);
    // The DAC tells the channels apart only by the order of these three writes.
    write_port(dac_data_port, red);
    write_port(dac_data_port, green);
    write_port(dac_data_port, blue);
}

void load_grey_palette() {
    for (uint8_t level = 0; level <= brightest_level; ++level) {
        set_dac_entry(level, level, level, level);
    }
}
