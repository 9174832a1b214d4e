// What the card is told before the exposure.
#include "acquire/setup.h"

#include "acquire/card_ports.h"
#include "acquire/ccd_types.h"
#include "acquire/settings.h"
#include "video/tables.h"

namespace {

[[nodiscard]] bool send_parameter(Command command, uint32_t value) {
    if (!send_command(command)) {
        return false;
    }
    write_data_word(value);
    return true;
}

void write_parameter_list(const CcdType& ccd) {
    const uint16_t line_length = ccd.leading_pixels + ccd.columns + ccd.trailing_pixels;
    // This wraps when the binned frame is taller than the sensor. The card then shifts many empty
    // rows, which costs time but cannot harm the frame, as that has been read by then.
    const uint16_t unread_rows = ccd.rows - image_height * settings.binning_y;
    const uint16_t row_margin = unread_rows / 2;

    write_sequence_word(Opcode::prepare, 1);
    write_sequence_word(Opcode::set_binning, settings.binning_x);
    write_sequence_word(Opcode::set_exposure_count, settings.exposure_time);
    write_sequence_word(Opcode::skip_rows, ccd.rows);
    write_sequence_word(Opcode::await_start, 0);

    write_sequence_word(Opcode::open_shutter, 0);
    write_sequence_word(Opcode::expose, settings.exposure_unit);
    write_sequence_word(Opcode::close_shutter, 0);

    write_sequence_word(Opcode::skip_pixels, 5 * line_length);
    write_sequence_word(Opcode::begin_loop, image_height);
    write_sequence_word(Opcode::fetch_rows, settings.binning_y);
    if (ccd.leading_pixels != 0) {
        write_sequence_word(Opcode::skip_pixels, ccd.leading_pixels);
    }
    write_sequence_word(Opcode::read_pixels, image_width);
    write_sequence_word(Opcode::skip_pixels, ccd.trailing_pixels);
    write_sequence_word(Opcode::end_loop, 0);
    if (row_margin != 0) {
        write_sequence_word(Opcode::skip_rows, row_margin);
    }
    write_sequence_word(Opcode::end, 0);
}

}  // namespace

bool setup_camera(uint8_t serial_control_byte) {
    const CcdType& ccd = ccd_types[settings.ccd_type];
    clear_control_bit3();
    write_card(Port::serial_control, serial_control_byte);
    clear_card_bit(Port::control, control_bit5);
    if (!send_parameter(Command::set_row_pause, ccd.command26_value) ||
        !send_parameter(Command::set_row_steps, ccd.command27_value) ||
        !send_parameter(Command::set_close_time, settings.shutter_time) ||
        !send_parameter(Command::set_open_time, settings.shutter_time) ||
        !send_command(Command::load_sequence)) {
        return false;
    }
    write_parameter_list(ccd);
    wait_until_idle(UINT16_MAX);  // the command follows however this ends
    return send_command(Command::run_sequence);
}
