// The camera set-up.
#pragma once

#include <cstdint>

// Sends the sensor's timing and the sequence for one frame, and has the card run that sequence up
// to its wait for the start. Fails, and sends nothing more, as soon as a host command is dropped.
[[nodiscard]] bool setup_camera(uint8_t serial_control_byte);
