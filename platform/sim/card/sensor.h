// The simulated CCD with its shutter and its converter. Every figure in it is a guess.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace sim {

// Charge is not stored pixel by pixel. The sensor notes how long it was exposed and how far it has
// been shifted since, and looks a pixel up in the scene when that reaches the output.
class Sensor {
public:
    void set_shutter(bool open, double now_ms);
    void set_row_clocks(uint32_t phases);
    void set_resolution(uint32_t bits);

    void transfer_row();
    void drain_register();
    void clock_pixel();
    void reset_node();
    uint16_t convert();

private:
    std::optional<double> opened_ms_;
    double exposure_ms_ = 0;

    uint32_t phases_ = 0;
    bool row_clocked_ = false;

    // The serial register holds the sum of these rows, from this column on.
    int first_row_ = 0;
    int end_row_ = 0;
    int column_ = 0;

    double node_ = 0;  // in the counts of a 16-bit converter
    uint32_t bits_ = 16;
    std::minstd_rand noise_;  // its fixed seed makes every run the same
};

}  // namespace sim
