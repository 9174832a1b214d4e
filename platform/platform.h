// The seam: all that the programs ask of the PC. dos/ is the real thing, sim/ a simulated one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Names the linear address segment * 16 + offset. A block must end inside the segment it starts in.
struct FarAddress {
    uint16_t segment;
    uint16_t offset;
};

uint8_t read_port(uint16_t port);
uint16_t read_port_word(uint16_t port);
void read_port_block(uint16_t port, FarAddress to, uint16_t word_count);
void write_port(uint16_t port, uint8_t value);

// The program's one large buffer. It starts at offset 0 of a segment, and is zero at first.
constexpr size_t large_buffer_size = 512 * 1024;
FarAddress large_buffer();
// These move words, so the size in bytes is even.
void copy_to_far(FarAddress to, const void* from, uint16_t size);
void copy_from_far(void* to, FarAddress from, uint16_t size);

// Video BIOS functions 00h and 05h.
void bios_set_mode(uint8_t mode);
void bios_select_window(uint8_t window);

enum class File : int {};
std::optional<File> open_for_reading(const char* name);
// Creates the file if there is none, and never shortens one that exists.
std::optional<File> open_for_writing(const char* name);
// Meeting the end of the file is no failure: the rest of the block stays as it was.
[[nodiscard]] bool read_file(File file, FarAddress to, uint16_t size);
// Succeeds only if every byte was written.
[[nodiscard]] bool write_file(File file, std::span<const uint8_t> bytes);
bool close_file(File file);

// Standard output, unbuffered. "\n" becomes the platform's line end.
void write_output(std::string_view text);

// Leaves the key unread.
bool key_is_waiting();
// Waits for a key and discards it, without echo.
void read_key();

[[noreturn]] void exit_program(int code);
