// What the simulated camera looks at.
#pragma once

namespace sim {

// The light on one of the sensor's pixels; the brightest get about 1.
double scene_brightness(int row, int column);

}  // namespace sim
