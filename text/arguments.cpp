// Option letters and decimal numbers.
#include "text/arguments.h"

// Reads option letters and 16-bit numbers from zero-terminated words, character by character; an
// empty word gives 0 from either function.
char option_letter(const char* argument) {
    if (argument[0] != '-') {
        return 0;
    }
    const char letter = argument[1];
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

int16_t parse_decimal(const char* text) {
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    const bool negative = *text == '-';
    if (negative || *text == '+') {
        ++text;
    }
    uint16_t number = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // Each step wraps, so 70000 ends as 4464 and cannot be told from it.
        number = static_cast<uint16_t>(number * 10 + (*text - '0'));
    }
    return static_cast<int16_t>(negative ? -number : number);
}
