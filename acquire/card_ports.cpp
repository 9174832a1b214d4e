// The card's port protocol. No access here may be added, dropped or reordered.
#include "acquire/card_ports.h"

// Carries the PC's bytes and commands to the card through single port accesses. The bit helpers
// read a port, change one bit and write it back; sequence words are packed here and go out through
// the same polled three-byte transfer as other data.
void set_card_bit(Port port, uint8_t bit) {
    write_card(port, read_card(port) | bit);
}

void clear_card_bit(Port port, uint8_t bit) {
    write_card(port, read_card(port) & ~bit);
}

void clear_control_bit3() {
    clear_card_bit(Port::control, control_bit3);
}

void pulse_control_bit0() {
    // One read serves both writes, so bit 0 goes low and then high whatever it was before.
    const uint8_t control = read_card(Port::control);
    write_card(Port::control, control & ~control_bit0);
    write_card(Port::control, control | control_bit0);
}

bool send_command(Command command) {
    if ((read_card(Port::host_command) & command_pending) != 0) {
        return false;
    }
    write_card(Port::host_command, static_cast<uint8_t>(command) | command_pending);
    return true;
}

void write_data_word(uint32_t value) {
    while ((read_card(Port::host_status) & data_ready) == 0) {
    }
    write_card(Port::host_data_high, value >> 16);
    write_card(Port::host_data_middle, value >> 8);
    write_card(Port::host_data_low, value);  // last, because it hands the word over
}

void write_sequence_word(Opcode opcode, uint16_t value) {
    // The opcode fills the low byte and the value the 16 bits above: skip_pixels (12) with 20
    // gives 0x00140C.
    write_data_word(value << 8 | static_cast<uint8_t>(opcode));
}

bool wait_until_idle(uint32_t polls) {
    for (; polls > 0; --polls) {
        if ((read_card(Port::host_status) & (hf2 | hf3)) == 0) {
            return true;
        }
    }
    return false;
}
