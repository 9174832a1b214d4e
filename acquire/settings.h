// What the operator asked for on the command line.
#pragma once

#include <cstdint>

struct Settings {
    uint16_t card_base_port = 0x220;
    int16_t ccd_type = 4;
    int16_t speed_index = 2;
    int16_t adc_bits = 14;
    int16_t exposure_time = 2;  // in exposure units
    int16_t exposure_unit = 1;  // in milliseconds
    int16_t shutter_time = 31;  // in milliseconds
    int16_t binning_x = 1;
    int16_t binning_y = 1;
    bool save_image = false;
    const char* output_file_name = nullptr;
};

extern Settings settings;

// Fills in the settings. Fails at the first argument that is malformed or out of range.
[[nodiscard]] bool parse_options(int argc, char** argv);

[[noreturn]] void print_usage();
