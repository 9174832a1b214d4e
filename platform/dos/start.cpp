// From DOS's jump into the executable to the call of main.
#include <array>

#include "platform/dos/segment.h"
#include "platform/platform.h"

// DOS has set CS:IP and SS:SP, and DS to the program segment prefix. Compiled code takes DS and ES
// to equal SS and addresses the stack through all of ESP. The static data arrives dirty.
asm(R"(
    .pushsection .start, "ax"
    movzwl %sp, %esp
    movw %ds, %bx
    movw %ss, %ax
    movw %ax, %ds
    movw %ax, %es
    cld
    movw $bss_start, %di
    movw $bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    pushl %ebx
    calll start_program
    .popsection
)");

extern "C" const char stack_top[];  // from the link script

// C++ does not allow calling main by its own name.
int program_main(int argc, char** argv) asm("main");

namespace {

void clear_large_buffer() {
    const std::array<uint8_t, 1024> zeros{};
    FarAddress block = large_buffer();
    for (size_t cleared = 0; cleared < large_buffer_size; cleared += zeros.size()) {
        copy_to_far(block, zeros.data(), zeros.size());
        block.segment += zeros.size() / 16;
    }
}

// The command line after the program's name, as the prefix holds it at offset 80h.
struct CommandTail {
    uint8_t length;
    std::array<char, 128> text;  // one more than DOS has, so that even a full one ends in a NUL
};

CommandTail tail;
std::array<char*, 1 + 64 + 1> arguments;  // the name, as many words as fit, and a null

int split_command_tail(uint16_t prefix_segment) {
    copy_from_far(&tail, {prefix_segment, 0x80}, 128);
    tail.text[tail.length & 0x7F] = 0;
    arguments[0] = &tail.text.back();  // DOS 2.0 does not tell a program its name
    int count = 1;
    bool in_word = false;
    for (char* next = tail.text.data(); *next != 0; ++next) {
        const bool blank = *next == ' ' || *next == '\t';
        if (blank) {
            *next = 0;
        } else if (!in_word) {
            arguments[count++] = next;
        }
        in_word = !blank;
    }
    return count;
}

}  // namespace

FarAddress large_buffer() {
    const FarAddress end = far_address_of(stack_top);
    return {static_cast<uint16_t>(end.segment + end.offset / 16), 0};
}

extern "C" [[noreturn]] void start_program(uint16_t prefix_segment) {
    clear_large_buffer();
    exit_program(program_main(split_command_tail(prefix_segment), arguments.data()));
}
