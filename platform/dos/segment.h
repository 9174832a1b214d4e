// The one segment that holds the program's code, data and stack.
#pragma once

#include "platform/platform.h"

// An ordinary pointer is an offset into that segment.
inline FarAddress far_address_of(const void* pointer) {
    uint16_t segment;
    asm("movw %%ds, %0" : "=r"(segment));
    return {segment, static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer))};
}
