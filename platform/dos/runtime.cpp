// The one C library function that the standard headers call even in freestanding code.
#include <cstddef>

extern "C" size_t strlen(const char* text) {
    size_t length = 0;
    while (text[length] != 0) {
        ++length;
    }
    return length;
}
