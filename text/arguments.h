// How all three programs read the words of their command lines.
#pragma once

#include <cstdint>

// The option that an argument selects, in lower case: "-F" and "-file" both give 'f'.
// Gives 0 if the argument is no option.
char option_letter(const char* argument);

// Reads blanks, one sign and digits, and ignores the rest. No digits give 0.
// The number is taken modulo 65,536.
int16_t parse_decimal(const char* text);
