// The I/O bus: who answers at which port. Its accesses are also the simulated PC's clock.
#include <cstring>

#include "platform/platform.h"
#include "platform/sim/card/card.h"
#include "platform/sim/memory.h"
#include "platform/sim/vga.h"

namespace {

constexpr uint16_t card_base_port = 0x220;
constexpr uint16_t dac_index_port = 0x3C8;
constexpr uint16_t dac_data_port = 0x3C9;

sim::Card card;
uint64_t microseconds = 0;

// An access takes a microsecond. The window is kept alive from here while a program polls.
uint64_t tick() {
    constexpr uint64_t refresh_interval = 1 << 18;
    if (++microseconds % refresh_interval == 0) {
        sim::refresh_display();
    }
    return microseconds;
}

bool on_card(uint16_t port) {
    return port >= card_base_port && port < card_base_port + sim::Card::port_count;
}

}  // namespace

uint16_t read_port_word(uint16_t port) {
    const uint64_t now = tick();
    return on_card(port) ? card.read(port - card_base_port, now) : 0xFFFF;
}

uint8_t read_port(uint16_t port) {
    return static_cast<uint8_t>(read_port_word(port));
}

void read_port_block(uint16_t port, FarAddress to, uint16_t word_count) {
    const auto block = sim::far_block(to, word_count * 2);
    for (size_t i = 0; i < block.size(); i += 2) {
        const uint16_t word = read_port_word(port);
        std::memcpy(&block[i], &word, 2);
    }
}

void write_port(uint16_t port, uint8_t value) {
    const uint64_t now = tick();
    if (on_card(port)) {
        card.write(port - card_base_port, value, now);
    } else if (port == dac_index_port) {
        sim::write_dac_index(value);
    } else if (port == dac_data_port) {
        sim::write_dac_data(value);
    }
}
