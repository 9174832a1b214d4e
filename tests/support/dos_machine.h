// Runs a DOS executable on an emulated processor, with the simulated card behind its ports.
#pragma once

#include <unicorn/unicorn.h>

#include <map>
#include <string>

#include "platform/sim/card/card.h"
#include "tests/support/shell.h"

// Has just enough of DOS and the BIOS for ACQUIRE.EXE, and fails the test at any other call.
class DosMachine {
public:
    // Returns the exit code. The program starts in dirty memory, and may touch only what its
    // header asks for.
    int run(const Bytes& executable, const std::string& command_tail);

    std::map<std::string, Bytes> files;
    size_t longest_file = SIZE_MAX;  // beyond this the disk is full
    bool files_are_read_only = false;

    std::string output;
    Bytes memory = Bytes(1 << 20, 0xCC);

private:
    void load_program(const Bytes& executable, const std::string& command_tail);
    void call_dos();
    void open_file(bool create);
    void write_file();
    void reply(uint16_t ax, bool carry = false);

    uint32_t read_port(uint32_t port);
    void write_port(uint32_t port, uint32_t value);

    uint16_t get(uc_x86_reg name);
    void set(uc_x86_reg name, uint32_t value);
    char* ds_dx();

    uc_engine* processor_ = nullptr;
    size_t memory_asked_for_ = 0;
    int exit_code_ = -1;
    Bytes* open_file_ = nullptr;
    size_t position_ = 0;
    sim::Card card_;
    uint64_t microseconds_ = 0;
};
