// A spiral galaxy and its small companion in a field of stars.
#include "platform/sim/card/scene.h"

#include <cmath>
#include <cstdint>

namespace {

// Mixes well enough that neighbouring numbers give unrelated results.
uint32_t scramble(uint32_t bits) {
    for (int round = 0; round < 3; ++round) {
        bits = (bits ^ bits >> 15) * 0x9E3779B1;
    }
    return bits ^ bits >> 15;
}

double glow(double x, double y, double radius) {
    const double distance_squared = (x * x + y * y) / (radius * radius);
    return distance_squared < 12 ? std::exp(-distance_squared) : 0;
}

// The sky is a grid of cells with one star in each, most of them too faint to see.
double star(int row, int column) {
    constexpr int cell = 24;
    const uint32_t dice = scramble((row / cell + 1) << 16 | column / cell);
    const double x = column % cell - (4 + (dice & 0xFF) / 16.0);
    const double y = row % cell - (4 + (dice >> 8 & 0xFF) / 16.0);
    const double size = (dice >> 16) / 65536.0;
    return size * size * size * size * glow(x, y, 0.7 + 0.7 * size);
}

double spiral(double x, double y) {
    // From the sky into the plane of the tilted disc.
    const double along = 0.92 * x - 0.39 * y;
    const double across = (0.39 * x + 0.92 * y) / 0.6;
    const double disc = glow(along, across, 70);
    if (disc == 0) {
        return 0;
    }
    const double radius = std::hypot(along, across);
    const double arm = (1 + std::cos(2 * std::atan2(across, along) - 6 * std::log(radius + 8))) / 2;
    const double bulge = std::exp(-radius / 13);
    return bulge + disc * (0.1 + 0.45 * arm * arm * (1 - bulge));
}

}  // namespace

double sim::scene_brightness(int row, int column) {
    constexpr double sky = 0.01;
    const double companion = 0.45 * glow(column - 292, (row - 158) * 1.5, 7);
    return sky + star(row, column) + spiral(column - 178, row - 98) + companion;
}
