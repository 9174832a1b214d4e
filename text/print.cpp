// The two kinds of value that can be printed.
#include "text/print.h"

#include "platform/platform.h"

void print(std::string_view text) {
    write_output(text);
}

void print(unsigned number) {
    if (number >= 10) {
        print(number / 10);
    }
    const char digit = static_cast<char>('0' + number % 10);
    write_output({&digit, 1});
}
