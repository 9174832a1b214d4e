/* Lays out an MZ executable. Code, data and stack share one segment, so nothing needs relocating;
   the large buffer follows the stack. The build then strips the ELF wrapping off the result. */

HEADER_SIZE = 32;
STACK_SIZE = 8K;
BUFFER_SIZE = 512K;  /* large_buffer_size in platform.h */

SECTIONS {
    .image 0 : AT(HEADER_SIZE) {
        *(.start) *(.text .text.*) *(.rodata .rodata.*) *(.data .data.*)
        . = ALIGN(16);
    }
    .bss (NOLOAD) : {
        bss_start = .;
        *(.bss .bss.*)
        . = ALIGN(16);
        bss_end = .;
    }
    stack_top = bss_end + STACK_SIZE;

    file_size = HEADER_SIZE + SIZEOF(.image);
    extra_paragraphs = (stack_top + BUFFER_SIZE - SIZEOF(.image)) / 16;

    .header 0x10000 : AT(0) {
        SHORT(0x5A4D)                    /* "MZ" */
        SHORT(file_size % 512)           /* bytes in the last page */
        SHORT((file_size + 511) / 512)   /* pages */
        SHORT(0)                         /* relocations */
        SHORT(HEADER_SIZE / 16)
        SHORT(extra_paragraphs)          /* memory needed beyond the image: at least... */
        SHORT(extra_paragraphs)          /* ...and at most */
        SHORT(0) SHORT(stack_top)        /* SS:SP */
        SHORT(0)                         /* checksum */
        SHORT(0) SHORT(0)                /* IP, CS */
        SHORT(28) SHORT(0)               /* relocation table, overlay number */
        LONG(0)
    }

    .constructors : { *(.init_array* .ctors*) }
    /DISCARD/ : { *(*) }
}

ASSERT(stack_top < 64K, "code, data and stack do not fit in one segment")
ASSERT(SIZEOF(.constructors) == 0, "nothing would run the constructors of static objects")
