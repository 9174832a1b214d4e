// The KW310's ports, bits, host commands and opcodes, and the smallest operations on them.
// card_programs/README.md tells what each of them does.
#pragma once

#include <cstdint>

#include "acquire/settings.h"
#include "platform/platform.h"

// Offsets from the card's base port.
enum class Port : uint8_t {
    fifo_data = 0,
    fifo_status = 1,
    control = 3,
    serial_control = 6,
    host_control = 8,
    host_command = 9,
    host_status = 10,
    host_data_high = 13,
    host_data_middle = 14,
    host_data_low = 15,
};

// FIFO status port
constexpr uint8_t fifo_below_block = 1 << 5;
constexpr uint8_t fifo_has_word = 1 << 6;
constexpr uint8_t fifo_intact = 1 << 7;

// Control port. Only bit 2 has a known effect.
constexpr uint8_t control_bit0 = 1 << 0;
constexpr uint8_t processor_runs = 1 << 2;
constexpr uint8_t control_bit3 = 1 << 3;
constexpr uint8_t control_bit5 = 1 << 5;

// Host control port
constexpr uint8_t hf0 = 1 << 3;

// Host command port
constexpr uint8_t command_pending = 1 << 7;

// Host status port. The card program shows HF2 while it runs a sequence and HF3 while it waits.
constexpr uint8_t data_ready = 1 << 1;
constexpr uint8_t hf2 = 1 << 3;
constexpr uint8_t hf3 = 1 << 4;

enum class Command : uint8_t {
    start_exposure = 5,
    set_open_time = 19,
    set_close_time = 20,
    set_row_pause = 26,
    set_row_steps = 27,
    load_sequence = 28,
    run_sequence = 30,
};

enum class Opcode : uint8_t {
    end = 0,
    begin_loop = 1,
    end_loop = 2,
    await_start = 3,
    set_exposure_count = 4,
    expose = 5,
    open_shutter = 6,
    close_shutter = 7,
    skip_rows = 10,
    fetch_rows = 11,
    skip_pixels = 12,
    set_binning = 13,
    read_pixels = 14,
    prepare = 15,
};

inline uint16_t card_port(Port port) {
    return settings.card_base_port + static_cast<uint16_t>(port);
}

inline uint8_t read_card(Port port) {
    return read_port(card_port(port));
}

inline void write_card(Port port, uint8_t value) {
    write_port(card_port(port), value);
}

// These write the other bits back as they were read.
void set_card_bit(Port port, uint8_t bit);
void clear_card_bit(Port port, uint8_t bit);
void clear_control_bit3();
void pulse_control_bit0();

// Fails, and writes nothing, if the card has not yet taken the command before.
[[nodiscard]] bool send_command(Command command);

// These wait without limit until the card can take a 24-bit word.
void write_data_word(uint32_t value);
void write_sequence_word(Opcode opcode, uint16_t value);

// Polls until the card program shows neither of its flags, or the polls are used up.
bool wait_until_idle(uint32_t polls);
