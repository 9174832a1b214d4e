// The card's DSP56001, as far as the card programs use it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sim/card/host_port.h"

namespace sim {

class Processor {
public:
    // Takes a write to one of the card's peripherals in Y memory; false if there is none.
    using Peripherals = std::function<bool(uint16_t address, uint32_t value)>;

    // A processor that has just left reset, and so is in its host bootstrap.
    Processor(HostPort& host, Peripherals peripherals, uint64_t microsecond);

    void run_until(uint64_t microsecond);
    double milliseconds() const;

private:
    // The bits of the status register that the known instructions use.
    struct Status {
        bool zero = false;
        bool negative = false;
        bool in_loop = false;
        uint32_t interrupt_mask = 3;
    };

    struct Loop {
        uint32_t first = 0;
        uint32_t last = 0;
        uint16_t count = 0;
    };

    // What a call or a DO saves. The chip spreads a DO's over two levels of its stack.
    struct Frame {
        uint32_t pc;
        Status status;
        Loop loop;
        int depth;
    };

    void bootstrap();
    void take_command();
    void step();
    void execute();
    void calculate();
    void repeat(uint16_t count);
    void begin_loop(uint16_t count);
    void end_pass();

    uint32_t fetch();
    uint32_t field(int lowest_bit, int bits) const;
    bool condition() const;
    uint32_t effective_address();
    void move(uint32_t code, uint32_t address);
    void jump(uint32_t target, bool call);
    void push(int levels);
    Frame pop();

    uint32_t& plain_register(uint32_t code);
    uint32_t read_register(uint32_t code);
    void write_register(uint32_t code, uint32_t value);
    uint32_t read_p(uint32_t address) const;
    uint32_t& x_memory(uint32_t address);
    uint32_t read_x(uint32_t address);
    void write_peripheral(uint32_t value);
    [[noreturn]] void fail(const char* why) const;

    HostPort& host_;
    Peripherals peripherals_;
    uint64_t cycle_;
    bool booting_ = true;

    std::vector<uint32_t> program_;  // as far as it has been loaded
    std::array<uint32_t, 256> x_memory_{};
    uint32_t priorities_ = 0;    // IPR
    uint32_t wait_states_ = 15;  // BCR's field for the card's peripherals, as a reset leaves it

    std::array<uint32_t, 32> registers_{};  // by their codes in an instruction
    int32_t a_ = 0;                         // A2:A1; no known instruction makes A0 other than 0
    uint32_t pc_ = 0;
    Status status_;
    Loop loop_;
    std::vector<Frame> stack_;

    // The instruction being executed.
    uint32_t address_ = 0;
    uint32_t word_ = 0;
};

}  // namespace sim
