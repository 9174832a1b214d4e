// Files, standard output, keys and exit: interrupt 21h, as DOS 2.0 has it.
#include <algorithm>

#include "platform/dos/segment.h"
#include "platform/platform.h"

namespace {

// Values for AX
enum Function : uint16_t {
    read_unechoed = 0x0800,
    test_input = 0x0B00,
    create = 0x3C00,
    open_to_read = 0x3D00,
    open_to_write = 0x3D01,
    close = 0x3E00,
    read = 0x3F00,
    write = 0x4000,
    terminate = 0x4C00,
};

constexpr File standard_output{1};
constexpr uint16_t file_not_found = 2;

struct Reply {
    uint16_t ax;
    bool failed;  // the carry flag; AX then holds the reason
};

Reply call_dos(uint16_t ax, File bx = {}, FarAddress ds_dx = {}, uint16_t cx = 0) {
    bool carry;
    asm volatile("pushw %%ds; movw %%si, %%ds; int $0x21; popw %%ds"
                 : "+a"(ax), "=@ccc"(carry)
                 : "b"(bx), "c"(cx), "d"(ds_dx.offset), "S"(ds_dx.segment)
                 : "memory");
    return {ax, carry};
}

std::optional<File> opened(Reply reply) {
    return reply.failed ? std::nullopt : std::optional(File{reply.ax});
}

void write_text(std::string_view text) {
    if (!text.empty()) {  // writing nothing would cut a redirected file off
        call_dos(write, standard_output, far_address_of(text.data()), text.size());
    }
}

}  // namespace

std::optional<File> open_for_reading(const char* name) {
    return opened(call_dos(open_to_read, {}, far_address_of(name)));
}

// Creating a file that exists would empty it.
std::optional<File> open_for_writing(const char* name) {
    const Reply reply = call_dos(open_to_write, {}, far_address_of(name));
    const bool missing = reply.failed && reply.ax == file_not_found;
    return opened(missing ? call_dos(create, {}, far_address_of(name)) : reply);
}

bool read_file(File file, FarAddress to, uint16_t size) {
    return !call_dos(read, file, to, size).failed;
}

// A full disk shows only as a short count.
bool write_file(File file, std::span<const uint8_t> bytes) {
    const Reply reply = call_dos(write, file, far_address_of(bytes.data()), bytes.size());
    return !reply.failed && reply.ax == bytes.size();
}

bool close_file(File file) {
    return !call_dos(close, file).failed;
}

void write_output(std::string_view text) {
    for (;;) {
        const auto* line_end = std::ranges::find(text, '\n');
        write_text({text.begin(), line_end});
        if (line_end == text.end()) {
            return;
        }
        write_text("\r\n");
        text = {line_end + 1, text.end()};
    }
}

bool key_is_waiting() {
    return (call_dos(test_input).ax & 0xFF) != 0;
}

void read_key() {
    call_dos(read_unechoed);
}

void exit_program(int code) {
    call_dos(terminate | code);
    __builtin_unreachable();
}
