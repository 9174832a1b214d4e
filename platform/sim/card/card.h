// The simulated KW310, as the PC's bus sees it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/sim/card/fifo.h"
#include "platform/sim/card/host_port.h"
#include "platform/sim/card/processor.h"
#include "platform/sim/card/sensor.h"

namespace sim {

// Each access names a port by its offset, and the simulated time in microseconds. The card first
// catches up with that time, so it costs nothing while nobody looks.
class Card {
public:
    static constexpr uint16_t port_count = 16;

    // Gives a word from the FIFO's data port and a byte from the others.
    uint16_t read(uint16_t offset, uint64_t now);
    void write(uint16_t offset, uint8_t value, uint64_t now);

private:
    void catch_up(uint64_t now);
    void write_control(uint8_t value, uint64_t now);
    bool write_peripheral(uint16_t address, uint32_t value);

    uint8_t control_ = 0;
    uint8_t data_high_ = 0;
    uint8_t data_middle_ = 0;
    HostPort host_;
    std::optional<Processor> processor_;  // none while it is held in reset
    Sensor sensor_;
    Fifo fifo_;
};

}  // namespace sim
