// The simulated PC's real-mode memory.
#pragma once

#include <cstdint>
#include <span>

#include "platform/platform.h"

namespace sim {

// The bytes at a far address. Stops the run if they leave the segment or the memory that exists.
std::span<uint8_t> far_block(FarAddress address, size_t size);

}  // namespace sim
