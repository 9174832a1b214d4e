// A picture's true colours, and its form as a BMP file.
#include "platform/sim/picture.h"

#include <fstream>
#include <string>

uint32_t sim::Picture::colour(int index) const {
    uint32_t rgb = 0;
    for (const uint8_t six_bits : palette[index]) {
        // Repeats the top two bits at the bottom, so that the full range is reached: 63 becomes
        // 255 and 32 becomes 130. The first component ends up highest.
        rgb = rgb << 8 | six_bits << 2 | six_bits >> 4;
    }
    return rgb;
}

bool sim::save_bmp(const Picture& picture, const char* name) {
    std::string bytes = "BM";
    const auto add = [&](std::initializer_list<int> numbers) {
        for (const int number : numbers) {
            for (int shift = 0; shift < 32; shift += 8) {
                // Lowest byte first, as BMP wants its numbers. A colour therefore lands as blue,
                // green, red and a zero.
                bytes += static_cast<char>(number >> shift);
            }
        }
    };
    constexpr int info_size = 40;
    // Two 16-bit fields in one number: the 1 is written first, then the 8.
    constexpr int one_plane_of_8_bits = 1 | 8 << 16;
    constexpr int pixels_start = 14 + info_size + 256 * 4;
    add({pixels_start + picture.width * picture.height, 0, pixels_start});
    add({info_size, picture.width, picture.height, one_plane_of_8_bits, 0, 0, 0, 0, 256, 0});
    for (int index = 0; index < 256; ++index) {
        add({static_cast<int>(picture.colour(index))});
    }
    // Bottom row first. Both modes' widths are multiples of four, so no row needs padding.
    for (int row = picture.height - 1; row >= 0; --row) {
        bytes.append(reinterpret_cast<const char*>(picture.pixels) + row * picture.width,
                     picture.width);
    }
    std::ofstream file(name, std::ios::binary);
    file << bytes;
    // Closing writes out what is still buffered, so a full disk shows up in good() only after
    // this.
    file.close();
    return file.good();
}
