// The simulated display adapter, as the rest of the simulated PC sees it.
#pragma once

#include <cstdint>
#include <span>

namespace sim {

// The 64 KB of display memory that segment A000h reaches. There are none in text mode.
std::span<uint8_t> display_window();

void write_dac_index(uint8_t index);
void write_dac_data(uint8_t intensity);

// Brings the desktop window up to date. To be called now and then whenever time passes.
void refresh_display();

}  // namespace sim
