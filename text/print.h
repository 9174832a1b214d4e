// Formatted text on standard output, without a C library.
#pragma once

#include <algorithm>
#include <string_view>

void print(std::string_view text);
void print(unsigned number);

// Each %s or %d in the format stands for the next value, which is printed according to its type.
template <typename Value, typename... Rest>
void print(std::string_view format, Value value, Rest... rest) {
    const auto* mark = std::ranges::find(format, '%');
    print({format.begin(), mark});
    print(value);
    print({mark + 2, format.end()}, rest...);
}
