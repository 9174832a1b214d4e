// The seam's functions, played from the script.
#include "tests/support/scripted_pc.h"

#include <cstring>
#include <stdexcept>

#include "platform/platform.h"

// Plays the PC's ports, memory, BIOS, files and keyboard for code under test, with all state in
// this one object. A test sets the script first, runs the code, and then examines the log, the
// output and the memory. Port, mode, file, print and key calls pass through note, which also
// decides whether a file call fails.
ScriptedPc pc;

namespace {

// Logs the call and tells whether it is to succeed.
bool note(const std::string& call) {
    // A loop that polls for an answer the script never gives ends here as an exception.
    if (pc.log.size() > 1'000'000) {
        throw std::runtime_error("stuck at " + call);
    }
    pc.log.push_back(call);
    return call != pc.failing_call;
}

uint8_t* memory_at(FarAddress address) {
    return &pc.memory.at(address.segment * 16 + address.offset);
}

}  // namespace

uint8_t read_port(uint16_t port) {
    note(hex(port, 3) + "?");
    auto& answers = pc.script[port];
    const uint8_t answer = answers.empty() ? 0 : answers.front();
    // The last answer stays in the queue: with 1 and 2 scripted, reads give 1, 2, 2 and so on.
    if (answers.size() > 1) {
        answers.pop_front();
    }
    return answer;
}

uint16_t read_port_word(uint16_t port) {
    note(hex(port, 3) + "?w");
    return ++pc.words_read;
}

void read_port_block(uint16_t port, FarAddress to, uint16_t word_count) {
    note(hex(port, 3) + "?" + std::to_string(word_count));
    for (int i = 0; i < word_count; ++i, to.offset += 2) {
        copy_to_far(to, &++pc.words_read, 2);
    }
}

void write_port(uint16_t port, uint8_t value) {
    note(hex(port, 3) + "=" + hex(value, 2));
}

FarAddress large_buffer() {
    return {0x1000, 0};
}

void copy_to_far(FarAddress to, const void* from, uint16_t size) {
    std::memcpy(memory_at(to), from, size);
}

void copy_from_far(void* to, FarAddress from, uint16_t size) {
    std::memcpy(to, memory_at(from), size);
}

void bios_set_mode(uint8_t mode) {
    note("mode" + hex(mode, 2));
    // Every mode switch, also one back to text, starts this script afresh.
    pc.script = pc.script_in_graphics_mode;
}

std::optional<File> open_for_writing(const char* name) {
    pc.file_name = name;
    return note("open") ? std::optional(File{}) : std::nullopt;
}

bool write_file(File /*file*/, std::span<const uint8_t> /*bytes*/) {
    return note("write");
}

bool close_file(File /*file*/) {
    return note("close");
}

void write_output(std::string_view text) {
    // Prints in a row share one entry, so the log does not depend on how text is split.
    if (pc.log.empty() || pc.log.back() != "print") {
        note("print");
    }
    pc.output += text;
}

bool key_is_waiting() {
    note("key?");
    // With 2 polls set, the first two calls say no and the third says yes.
    return --pc.polls_before_key < 0;
}

void exit_program(int code) {
    throw Exit{code};
}
