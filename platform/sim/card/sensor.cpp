// From light to charge, and from charge to a number.
#include "platform/sim/card/sensor.h"

#include <algorithm>
#include <cmath>

#include "platform/sim/card/scene.h"

namespace sim {
namespace {

// One size has to do for every CCD type, so it is that of the largest.
constexpr int rows = 2048;
constexpr int columns = 2060;

// In the counts of a 16-bit converter.
constexpr double full_light_per_ms = 250;
constexpr double bias = 1000;
constexpr double read_noise = 25;
constexpr double ceiling = 65535;

}  // namespace

void Sensor::set_shutter(bool open, double now_ms) {
    if (open && !opened_ms_) {
        opened_ms_ = now_ms;
    } else if (!open && opened_ms_) {
        exposure_ms_ = now_ms - *opened_ms_;
        opened_ms_.reset();
        first_row_ = end_row_ = 0;
    }
}

// CCD types differ in how many pairs of steps a row takes, so this one is content with any.
void Sensor::set_row_clocks(uint32_t phases) {
    row_clocked_ = row_clocked_ || (phases_ == 1 && phases == 2);
    phases_ = phases;
}

void Sensor::set_resolution(uint32_t bits) {
    bits_ = std::min(bits, 16U);
}

void Sensor::transfer_row() {
    if (row_clocked_ && end_row_ < rows) {
        ++end_row_;
    }
    row_clocked_ = false;
}

void Sensor::drain_register() {
    first_row_ = end_row_;
    column_ = 0;
}

void Sensor::clock_pixel() {
    if (column_ == columns) {
        return;
    }
    for (int row = first_row_; row < end_row_; ++row) {
        node_ += scene_brightness(row, column_) * full_light_per_ms * exposure_ms_;
    }
    ++column_;
}

void Sensor::reset_node() {
    node_ = 0;
}

uint16_t Sensor::convert() {
    // The difference of two throws, scaled to a standard deviation of 1.
    const auto toss = [this] { return static_cast<double>(noise_()) / std::minstd_rand::max(); };
    const double first = toss();
    const double deviate = (first - toss()) * std::sqrt(6.0);
    const double counts = bias + node_ + deviate * std::sqrt(read_noise * read_noise + node_);
    return static_cast<uint16_t>(std::min(counts, ceiling)) >> (16 - bits_);
}

}  // namespace sim
