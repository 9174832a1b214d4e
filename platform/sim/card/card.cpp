// The card's wiring: the PC's ports on one side, the processor's peripherals on the other.
#include "platform/sim/card/card.h"

#include "platform/sim/stop.h"

namespace sim {
namespace {

// Joins the PC's port accesses to a simulated processor, sensor and FIFO. Each access first runs
// the processor up to the present, so the PC meets the state that the card program has reached by
// then. Words from the PC go to the processor's host port. What the program writes to its
// peripherals comes back here to work the sensor, and converted pixels enter the FIFO for the PC
// to fetch.
enum Offset : uint16_t {
    fifo_data = 0,
    fifo_status = 1,
    control = 3,
    serial_control = 6,
    host_control = 8,
    host_command = 9,
    host_status = 10,
    data_high = 13,
    data_middle = 14,
    data_low = 15,
};

// Control port. That bit 0 resets the FIFO is a guess; the other bits are kept and do nothing.
constexpr uint8_t fifo_runs = 1 << 0;
constexpr uint8_t processor_runs = 1 << 2;

// Our own choice, which the card programs share.
enum Peripheral : uint16_t {
    shutter = 0xFFC0,
    row_clocks = 0xFFC1,
    adc_bits = 0xFFC2,
    transfer = 0xFFC8,
    drain = 0xFFC9,
    pixel_clock = 0xFFCA,
    reset_node = 0xFFCB,
    convert = 0xFFCC,
};

}  // namespace

uint16_t Card::read(uint16_t offset, uint64_t now) {
    catch_up(now);
    switch (offset) {
        // Reading has an effect here: each read takes a word out of the FIFO.
        case fifo_data: return fifo_.pop();
        case fifo_status: return fifo_.status();
        case control: return control_;
        case host_control: return host_.host_control;
        case host_command: return host_.command;
        case host_status: return host_.status();
        default: stop("reading the card's port +%d is not simulated", offset);
    }
}

void Card::write(uint16_t offset, uint8_t value, uint64_t now) {
    catch_up(now);
    switch (offset) {
        case control: write_control(value, now); break;
        case serial_control: break;  // the simulated converter keeps up with any speed
        case host_control: host_.host_control = value; break;
        case host_command: host_.command = value; break;
        case data_high: data_high_ = value; break;
        case data_middle: data_middle_ = value; break;
        // Only the low byte sends a word. The other two are held until then, so they must be
        // written before it.
        case data_low: host_.transmit(data_high_ << 16 | data_middle_ << 8 | value); break;
        default: stop("writing the card's port +%d is not simulated", offset);
    }
}

void Card::catch_up(uint64_t now) {
    if (processor_) {
        processor_->run_until(now);
    }
}

void Card::write_control(uint8_t value, uint64_t now) {
    control_ = value;
    // The FIFO is replaced by a fresh one at each write with bit 0 clear, so the low half of
    // pulse_control_bit0 drops old pixels.
    if ((value & fifo_runs) == 0) {
        fifo_ = {};
    }
    // Clearing the bit discards the processor together with its host port state. Setting it
    // creates a processor only if there is none, so writes that leave the bit set do not restart a
    // running program.
    if ((value & processor_runs) == 0) {
        processor_.reset();
        host_ = {};
    } else if (!processor_) {
        // The callback holds this card's address, so the card must stay in place while the
        // processor exists.
        processor_.emplace(host_, std::bind_front(&Card::write_peripheral, this), now);
    }
}

bool Card::write_peripheral(uint16_t address, uint32_t value) {
    switch (address) {
        case shutter: sensor_.set_shutter(value != 0, processor_->milliseconds()); break;
        case row_clocks: sensor_.set_row_clocks(value); break;
        case adc_bits: sensor_.set_resolution(value); break;
        case transfer: sensor_.transfer_row(); break;
        case drain: sensor_.drain_register(); break;
        case pixel_clock: sensor_.clock_pixel(); break;
        case reset_node: sensor_.reset_node(); break;
        case convert: fifo_.push(sensor_.convert()); break;
        default: return false;
    }
    return true;
}

}  // namespace sim
