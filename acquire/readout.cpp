// Keeping pace with the card's FIFO, by polling alone.
#include "acquire/readout.h"

#include "acquire/card_ports.h"
#include "video/tables.h"

namespace {

bool word_is_ready() {
    return (read_card(Port::fifo_status) & fifo_has_word) != 0;
}

// Any other state of the flags means that the sequence has ended or failed.
bool sequence_is_running() {
    return (read_card(Port::host_status) & (hf2 | hf3)) == hf2;
}

// Takes what is left in the FIFO, which is less than a block, into the first of the chunks.
void read_tail(std::span<const FarAddress> chunks) {
    while (sequence_is_running()) {
    }
    for (uint16_t i = 0; i < chunk_pixels && word_is_ready() && !chunks.empty(); ++i) {
        const uint16_t pixel = read_port_word(card_port(Port::fifo_data));
        FarAddress place = chunks.front();
        place.offset += i * sizeof pixel;
        copy_to_far(place, &pixel, sizeof pixel);
    }
}

// Words for which no chunk is left stay in the FIFO.
void read_frame_fifo(std::span<const FarAddress> chunks) {
    for (;;) {
        const uint8_t status = read_card(Port::fifo_status);
        const bool block_is_ready = (status & fifo_below_block) == 0;
        if ((status & fifo_intact) == 0 || (block_is_ready && chunks.empty())) {
            return;
        }
        if (block_is_ready) {
            read_port_block(card_port(Port::fifo_data), chunks.front(), chunk_pixels);
            chunks = chunks.subspan(1);
        } else if (!sequence_is_running()) {
            read_tail(chunks);
            return;
        }
    }
}

}  // namespace

Outcome read_frame() {
    while ((read_card(Port::host_status) & hf3) == 0) {
    }
    pulse_control_bit0();
    if (!send_command(Command::start_exposure)) {
        return Outcome::card_unresponsive;
    }
    while (!word_is_ready()) {
    }
    read_frame_fifo(chunk_table);
    return (read_card(Port::fifo_status) & fifo_intact) != 0 ? Outcome::success
                                                             : Outcome::frame_lost;
}
