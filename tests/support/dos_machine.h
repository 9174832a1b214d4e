// Runs a DOS executable on an emulated processor, with the simulated card behind its ports.
#pragma once

#include <unicorn/unicorn.h>

#include <map>
#include <string>

#include "platform/sim/card/card.h"
#include "tests/support/pictures.h"
#include "tests/support/shell.h"

// Has just enough of DOS and the BIOS for the three programs, and fails the test at any other call.
// Its display adapter is of the kind that DOSBox lacks: BIOS function 05h moves the picture, and
// the window register counts in 16 KB until told otherwise.
class DosMachine {
public:
    // Returns the exit code. The program starts in dirty memory, and may touch only what its
    // header asks for.
    int run(const Bytes& executable, const std::string& command_tail);

    // What the monitor showed in the graphics mode, taking each byte for a grey.
    Picture screen(int width, int height) const;

    std::map<std::string, Bytes> files;
    size_t longest_file = SIZE_MAX;  // beyond this the disk is full
    bool files_are_read_only = false;
    bool reads_fail = false;
    size_t words_in_blocks = SIZE_MAX;  // after these the card's FIFO never shows a whole block

    std::string output;
    std::string events;  // " key" is a key read, " key?" a test for one, " mode13" a mode switch

private:
    void load_program(const Bytes& executable, const std::string& command_tail);
    void call_dos();
    void call_video_bios();
    void open_file(bool create, bool writable);
    void read_file();
    void write_file();
    void reply(uint16_t ax, bool carry = false);

    uint32_t read_port(uint32_t port);
    void write_port(uint32_t port, uint32_t value);
    void write_display(size_t offset, int size, uint64_t value);

    uint16_t get(uc_x86_reg name);
    void set(uc_x86_reg name, uint32_t value);
    char* ds_dx();

    uc_engine* processor_ = nullptr;
    Bytes memory_ = Bytes(640 << 10, 0xCC);
    size_t memory_asked_for_ = 0;
    int exit_code_ = -1;
    int key_tests_ = 0;

    Bytes* open_file_ = nullptr;
    bool writable_ = false;
    size_t position_ = 0;

    sim::Card card_;
    uint64_t microseconds_ = 0;
    size_t words_read_ = 0;

    Bytes display_ = Bytes(2 << 20);
    uint8_t graphics_index_ = 0;
    uint8_t crt_index_ = 0;
    std::array<uint8_t, 256> graphics_registers_{};
    std::array<uint8_t, 256> crt_registers_{};
};
