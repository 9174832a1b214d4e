// Files and standard output, through Linux's unbuffered calls.
#include <fcntl.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/sim/memory.h"

namespace {

std::optional<File> opened(int descriptor) {
    return descriptor >= 0 ? std::optional(File{descriptor}) : std::nullopt;
}

}  // namespace

std::optional<File> open_for_reading(const char* name) {
    return opened(open(name, O_RDONLY));
}

std::optional<File> open_for_writing(const char* name) {
    return opened(open(name, O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR));
}

// The end of the input counts as success even if it comes early, and the rest of the block then
// keeps its old bytes. Only an error gives false.
bool read_file(File file, FarAddress to, uint16_t size) {
    // A pipe may deliver a block in pieces.
    for (auto rest = sim::far_block(to, size); !rest.empty();) {
        const ssize_t count = read(static_cast<int>(file), rest.data(), rest.size());
        if (count <= 0) {
            return count == 0;
        }
        rest = rest.subspan(count);
    }
    return true;
}

bool write_file(File file, std::span<const uint8_t> bytes) {
    // A write that takes only some of the bytes counts as a failure and is not continued.
    return write(static_cast<int>(file), bytes.data(), bytes.size()) == std::ssize(bytes);
}

bool close_file(File file) {
    return close(static_cast<int>(file)) == 0;
}

void write_output(std::string_view text) {
    // The count is stored only to satisfy compilers that warn about ignored results. Output that
    // fails is dropped silently.
    [[maybe_unused]] const ssize_t count = write(STDOUT_FILENO, text.data(), text.size());
}
