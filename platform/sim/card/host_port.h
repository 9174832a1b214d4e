// The registers that the PC and the signal processor share.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace sim {

struct HostPort {
    // Data is buffered twice: a word moves on from the PC's register as soon as the processor's
    // is free.
    std::optional<uint32_t> transmitted;
    std::optional<uint32_t> received;

    uint8_t host_control = 0;       // ICR, which the PC writes
    uint8_t command = 0;            // CVR
    uint8_t processor_control = 0;  // HCR, which the processor writes

    static constexpr uint8_t hf0 = 1 << 3;              // in ICR
    static constexpr uint8_t command_pending = 1 << 7;  // in CVR
    static constexpr uint8_t command_enable = 1 << 2;   // in HCR
    static constexpr uint8_t hf2_and_hf3 = 3 << 3;      // in HCR and in ISR alike
    static constexpr uint8_t data_ready = 1 << 1;       // in ISR

    // ISR, which the PC reads.
    uint8_t status() const {
        return (transmitted ? 0 : data_ready) | (processor_control & hf2_and_hf3);
    }

    void transmit(uint32_t word) { (received ? transmitted : received) = word; }

    uint32_t receive() {
        return std::exchange(received, std::exchange(transmitted, {})).value_or(0);
    }
};

}  // namespace sim
