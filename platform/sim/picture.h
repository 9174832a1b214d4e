// What the simulated VGA puts on its monitor.
#pragma once

#include <array>
#include <cstdint>

namespace sim {

struct Picture {
    int width = 0;
    int height = 0;
    const uint8_t* pixels = nullptr;                    // palette indices
    std::array<std::array<uint8_t, 3>, 256> palette{};  // red, green and blue, 0 to 63

    // A palette entry as 00RRGGBBh.
    uint32_t colour(int index) const;
};

// On failure, errno tells why.
[[nodiscard]] bool save_bmp(const Picture& picture, const char* name);

}  // namespace sim
