// The I/O bus: who answers at which port.
#include <cstring>

#include "platform/platform.h"
#include "platform/sim/memory.h"
#include "platform/sim/vga.h"

namespace {

constexpr uint16_t dac_index_port = 0x3C8;
constexpr uint16_t dac_data_port = 0x3C9;

}  // namespace

uint8_t read_port(uint16_t /*port*/) {
    return 0xFF;
}

uint16_t read_port_word(uint16_t /*port*/) {
    return 0xFFFF;
}

void read_port_block(uint16_t port, FarAddress to, uint16_t word_count) {
    const auto block = sim::far_block(to, word_count * 2);
    for (size_t i = 0; i < block.size(); i += 2) {
        const uint16_t word = read_port_word(port);
        std::memcpy(&block[i], &word, 2);
    }
}

void write_port(uint16_t port, uint8_t value) {
    if (port == dac_index_port) {
        sim::write_dac_index(value);
    } else if (port == dac_data_port) {
        sim::write_dac_data(value);
    }
}
