// An interpreter for the instructions that the card programs use; any other stops the run.
// Time is counted in instruction cycles: one for each word fetched, and some more as noted.
#include "platform/sim/card/processor.h"

#include "platform/sim/stop.h"

namespace sim {
namespace {

constexpr uint64_t cycles_per_microsecond = 10;
constexpr uint32_t word_mask = 0xFFFFFF;
// The most that the bootstrap takes in. A shorter program ends its loading with HF0 instead.
constexpr size_t program_words = 512;
// A call takes one level and a DO two, so seven nested DOs and one call fill the stack exactly.
constexpr int stack_levels = 15;

constexpr uint32_t nop = 0x000000;
constexpr uint32_t long_jsr = 0x0BF080;

// Register codes
constexpr uint32_t x0 = 0x04, x1 = 0x05, y1 = 0x07, a1 = 0x0C, a = 0x0E, r0 = 0x10, n0 = 0x18;

// The chip's own peripherals, in X memory
constexpr uint32_t first_peripheral = 0xFFC0;
constexpr uint32_t hcr = 0xFFE8, hsr = 0xFFE9, hrx = 0xFFEB, bcr = 0xFFFE, ipr = 0xFFFF;

// An instruction's encoding, highest bit first: 0 and 1 must match, and letters are operands.
struct Encoding {
    // Letters leave a 0 in both mask and value, and spaces only help the reader. "0000110s
    // 0000aaaa aaaaaaaa" gives the mask 0xFEF000 and the value 0x0C0000, so both 0x0C and 0x0D
    // match as the top byte.
    consteval Encoding(const char* bits) {
        for (; *bits != 0; ++bits) {
            if (*bits != ' ') {
                mask = mask << 1 | (*bits == '0' || *bits == '1');
                value = value << 1 | (*bits == '1');
            }
        }
    }
    uint32_t mask = 0;
    uint32_t value = 0;
};

// Moves bit 23 up to the sign bit, which also drops anything above the 24 bits, and shifts back
// arithmetically: 0x800000 becomes -8,388,608.
int32_t sign_extend(uint32_t word) {
    return static_cast<int32_t>(word << 8) >> 8;
}

}  // namespace

Processor::Processor(HostPort& host, Peripherals peripherals, uint64_t microsecond)
    : host_(host),
      peripherals_(std::move(peripherals)),
      cycle_(microsecond * cycles_per_microsecond) {}

double Processor::milliseconds() const {
    return static_cast<double>(cycle_) / (1000 * cycles_per_microsecond);
}

// An instruction, or a whole REP, may end later than asked. The excess stays in cycle_ and
// shortens the next run. While the bootstrap waits, time passes with nothing to execute; once it
// ends, the program starts from the time of the previous call.
void Processor::run_until(uint64_t microsecond) {
    const uint64_t cycle = microsecond * cycles_per_microsecond;
    if (booting_) {
        bootstrap();
    }
    if (booting_) {
        cycle_ = cycle;
    }
    while (cycle_ < cycle) {
        take_command();
        step();
    }
}

// Takes at most one word per call, so the PC's accesses must keep calling run_until for a program
// to load. The word is taken before HF0 is tested, so one that still waits when HF0 goes up is
// loaded too.
void Processor::bootstrap() {
    if (host_.received) {
        program_.push_back(host_.receive());
    }
    booting_ = program_.size() < program_words && (host_.host_control & HostPort::hf0) == 0;
}

void Processor::take_command() {
    // A command must beat the mask, not just equal it. The mask starts at 3, which no priority
    // exceeds, so nothing gets in until the program lowers it with ANDI.
    const uint32_t priority = priorities_ >> 10 & 3;  // 0 is off; otherwise the level plus 1
    if ((host_.command & HostPort::command_pending) == 0 ||
        (host_.processor_control & HostPort::command_enable) == 0 ||
        priority <= status_.interrupt_mask) {
        return;
    }
    host_.command &= ~HostPort::command_pending;
    // Each vector is two words long: command 0x93 is pending with number 0x13, and so goes to
    // P:0026.
    const uint32_t interrupted = std::exchange(pc_, 2 * (host_.command & 0x1F));
    // Only a JSR in the vector saves the way back.
    if (pc_ < program_.size() && program_[pc_] == long_jsr) {
        step();
        // The JSR has just saved the address behind the vector, which is not where the program
        // was. The saved status still has the old mask and loop flag, so an RTI brings both back.
        stack_.back().pc = interrupted;
        status_.in_loop = false;
    }
    // The manual leaves open whether a JMP masks further commands too. This is the harsher reading.
    status_.interrupt_mask = priority;
}

void Processor::step() {
    // Stays at the instruction's first word while pc_ moves over any further ones. The loop's end,
    // the check in jump and the message in fail all depend on it.
    address_ = pc_;
    word_ = fetch();
    execute();
    if (status_.in_loop && address_ == loop_.last) {
        end_pass();
    }
}

void Processor::execute() {
    const auto is = [this](Encoding encoding) { return (word_ & encoding.mask) == encoding.value; };
    if (word_ == nop) {
    } else if (is("0000100s 11dddddd 00pppppp")) {  // MOVEP register,peripheral
        ++cycle_;
        write_peripheral(read_register(field(8, 6)));
    } else if (is("0000100s 11110100 10pppppp")) {  // MOVEP #data,peripheral
        ++cycle_;
        write_peripheral(fetch());
    } else if (is("00001000 01dddddd 00pppppp")) {  // MOVEP X:peripheral,register
        ++cycle_;
        write_register(field(8, 6), read_x(first_peripheral + field(0, 6)));
    } else if (is("00000110 iiiiiiii 1010hhhh")) {  // REP #count
        // The count's upper four bits sit in the lowest bits of the word: 0x0620A1 repeats 0x120,
        // or 288, times.
        repeat(field(0, 4) << 8 | field(8, 8));
    } else if (is("00000110 11dddddd 00100000")) {  // REP register
        repeat(read_register(field(8, 6)));
    } else if (is("00000110 11dddddd 00000000")) {  // DO register,end
        begin_loop(read_register(field(8, 6)));
    } else if (is("00001110 ccccaaaa aaaaaaaa")) {  // Jcc <address
        // A condition that fails jumps to the next instruction, so it costs the same cycle and
        // obeys the same rule about the end of a loop.
        jump(condition() ? field(0, 12) : pc_, false);
    } else if (is("0000110s 0000aaaa aaaaaaaa")) {  // JMP, JSR <address
        jump(field(0, 12), field(16, 1));
    } else if (is("0000101s 11mmmrrr 10000000")) {  // JMP, JSR effective address
        // The address is worked out before jump saves pc_. If it is absolute, fetching it has
        // moved pc_ past the second word, where a JSR must return.
        jump(effective_address(), field(16, 1));
    } else if (is("00001010 p0aaaaaa 100bbbbb")) {  // JCLR #bit,X:<address or peripheral,target
        // With p set, address 0x29 is 0xFFE9, the HSR, so a program can wait here for a word from
        // the PC.
        const uint32_t bits = read_x((field(15, 1) ? first_peripheral : 0) + field(8, 6));
        // Fetched even if the bit is set, or pc_ would be left on the target word and execute it
        // as an instruction.
        const uint32_t target = fetch();
        jump((bits >> field(0, 5) & 1) == 0 ? target : pc_, false);
    } else if (is("00001010 00aaaaaa 00sbbbbb")) {  // BCLR, BSET #bit,X:<address
        ++cycle_;
        uint32_t& word = x_memory(field(8, 6));
        word = (word & ~(1U << field(0, 5))) | field(5, 1) << field(0, 5);
    } else if (is("00000000 00000000 0000s100")) {  // RTI, RTS
        const Frame frame = pop();
        status_ = field(3, 1) ? status_ : frame.status;
        jump(frame.pc, false);
    } else if (is("00100000 00000000 oooooooo")) {  // arithmetic with no parallel move
        calculate();
    } else if (is("001000ee eeeddddd 00000000")) {  // MOVE register,register
        write_register(field(8, 5), read_register(field(13, 5)));
    } else if (is("0011dddd iiiiiiii 00000000")) {  // MOVE #short,address register
        // Five bits are taken, and the highest is the fixed 1 before dddd. That puts the code at
        // r0 or above: 0x300500 loads 5 into R0.
        write_register(field(16, 5), field(8, 8));
    } else if (is("01dd0ddd 11110100 00000000")) {  // MOVE #data,register
        // This case must come before the next, whose pattern also fits these words but whose
        // addressing mode would stop the run. The register's code is split around bit 19: in
        // 0x56F400 the parts 1 and 6 make 0x0E, which is A.
        write_register(field(20, 2) << 3 | field(16, 3), fetch());
    } else if (is("01dd0ddd wsaaaaaa 00000000")) {  // MOVE to or from X memory
        move(field(20, 2) << 3 | field(16, 3), field(14, 1) ? effective_address() : field(8, 6));
    } else if (is("00000111 11mmmrrr 10dddddd")) {  // MOVEM P:effective address,register
        cycle_ += 2;
        write_register(field(0, 6), read_p(effective_address()));
    } else if (is("00000101 00000000 10111011")) {  // MOVEC #0,SP
        stack_.clear();
    } else if (is("00000000 iiiiiiii 10111000")) {  // ANDI #data,MR
        // MR holds the mask in its lowest two bits and the loop flag in bit 7. Data of 0xFC thus
        // lets in every priority but 0 and leaves a loop running.
        status_.interrupt_mask &= field(8, 2);
        status_.in_loop = status_.in_loop && field(15, 1);
    } else {
        fail("unknown instruction");
    }
}

void Processor::calculate() {
    // Without A2, so that LSR brings a 0 into bit 23 even when A is negative.
    const uint32_t high_word = a_ & word_mask;
    int32_t result = 0;
    // The logical operations see and change A1 alone.
    const auto logical = [&](uint32_t word) {
        a_ = static_cast<int32_t>((a_ & ~word_mask) | word);
        return sign_extend(word);
    };
    switch (field(0, 8)) {
        case 0x03: result = a_; break;                                   // TST A
        case 0x44: result = a_ -= sign_extend(registers_[x0]); break;    // SUB X0,A
        case 0x23: result = logical(high_word >> 1); break;              // LSR A
        case 0x66: result = logical(high_word & registers_[x1]); break;  // AND X1,A
        default: fail("unknown instruction");
    }
    status_.zero = result == 0;
    status_.negative = result < 0;
}

// No interrupt is taken meanwhile, and so a pause made of NOPs can pass in one go.
void Processor::repeat(uint16_t count) {
    const uint32_t times = count != 0 ? count : 0x10000;
    // Now names the repeated instruction, so a REP just before a loop's last word still ends the
    // pass, after all its repetitions. The word is fetched once, and execute finds it in word_
    // each time.
    address_ = pc_;
    word_ = fetch();
    cycle_ += times;
    for (uint32_t i = 0; word_ != nop && i < times; ++i) {
        execute();
    }
}

void Processor::begin_loop(uint16_t count) {
    ++cycle_;
    const uint32_t last = fetch();
    // Must come before loop_ and in_loop change, since the frame keeps the outer loop for end_pass
    // to restore. The end address is already fetched, so pc_ is the first word of the body.
    push(2);
    loop_ = {pc_, last, count};
    status_.in_loop = true;
}

// A count of 0 wraps here, and so gives 65,536 passes.
void Processor::end_pass() {
    if (--loop_.count != 0) {
        pc_ = loop_.first;
        return;
    }
    // pc_ already points behind the loop. Only the loop and its flag come back from the frame; the
    // condition flags and the mask stay as the body left them.
    const Frame outer = pop();
    loop_ = outer.loop;
    status_.in_loop = outer.status.in_loop;
}

uint32_t Processor::fetch() {
    // word_ is left alone, so an instruction can fetch its second word and still read its own
    // fields.
    ++cycle_;
    return read_p(pc_++);
}

uint32_t Processor::field(int lowest_bit, int bits) const {
    return word_ >> lowest_bit & ((1U << bits) - 1);
}

bool Processor::condition() const {
    switch (field(12, 4)) {
        case 0x1: return !status_.negative;  // GE
        case 0x2: return !status_.zero;      // NE
        case 0xA: return status_.zero;       // EQ
        default: fail("unknown condition");
    }
}

// Call this once per instruction, because it may change the address register or fetch a word.
uint32_t Processor::effective_address() {
    const uint32_t n = field(8, 3);
    const uint32_t address = registers_[r0 + n];
    switch (field(11, 3)) {
        case 3:  // (Rn)+
            write_register(r0 + n, address + 1);
            return address;
        case 4:  // (Rn)
            return address;
        case 5:  // (Rn+Nn)
            ++cycle_;
            return (address + registers_[n0 + n]) & 0xFFFF;
        case 7:  // -(Rn)
            ++cycle_;
            write_register(r0 + n, address - 1);
            // Read back because the register wraps at 16 bits: from 0 it goes to 0xFFFF, while
            // address - 1 would be 0xFFFFFFFF.
            return registers_[r0 + n];
        default:
            if (field(8, 6) != 0b110000) {
                fail("unknown addressing mode");
            }
            return fetch();  // an absolute address
    }
}

void Processor::move(uint32_t code, uint32_t address) {
    if (field(15, 1)) {
        write_register(code, read_x(address));
    } else {
        // Goes straight to the 256 words of memory, so a MOVE can read HSR and HRX but a write to
        // a peripheral's address stops the run.
        x_memory(address) = read_register(code);
    }
}

void Processor::jump(uint32_t target, bool call) {
    // pc_ is already behind the jump. With the last word at 0x50, a one-word jump at 0x4D passes
    // and one at 0x4E stops the run, taken or not. Code behind the loop, such as a subroutine, is
    // exempt.
    if (status_.in_loop && address_ <= loop_.last && pc_ + 1 >= loop_.last) {
        fail("change of flow in the last three words of a DO loop");
    }
    ++cycle_;
    if (call) {
        push(1);
    }
    pc_ = target;
}

void Processor::push(int levels) {
    // Each frame carries the total up to itself, so pop has nothing to count down. A DO inside a
    // first call has depth 3.
    const int depth = levels + (stack_.empty() ? 0 : stack_.back().depth);
    if (depth > stack_levels) {
        fail("stack overflow");
    }
    stack_.push_back({pc_, status_, loop_, depth});
}

Processor::Frame Processor::pop() {
    if (stack_.empty()) {
        fail("stack underflow");
    }
    const Frame frame = stack_.back();
    stack_.pop_back();
    return frame;
}

uint32_t& Processor::plain_register(uint32_t code) {
    if (code < x0 || (code > y1 && code < r0) || code >= registers_.size()) {
        fail("unknown register");
    }
    return registers_[code];
}

uint32_t Processor::read_register(uint32_t code) {
    return code == a1 ? a_ & word_mask : plain_register(code);
}

void Processor::write_register(uint32_t code, uint32_t value) {
    if (code == a) {
        // Loading A fills A2 with the sign, as later comparisons with 0 need.
        a_ = sign_extend(value);
    } else {
        plain_register(code) = code >= r0 ? value & 0xFFFF : value;
    }
}

uint32_t Processor::read_p(uint32_t address) const {
    if (address >= program_.size()) {
        fail("address beyond the loaded program");
    }
    return program_[address];
}

uint32_t& Processor::x_memory(uint32_t address) {
    if (address >= x_memory_.size()) {
        fail("no such address in X memory");
    }
    return x_memory_[address];
}

uint32_t Processor::read_x(uint32_t address) {
    switch (address) {
        case hsr: return host_.received ? 1 : 0;
        // Reading takes the word away and lets the PC's next one move up, so it must happen just
        // once per instruction.
        case hrx: return host_.receive();
        default: return x_memory(address);
    }
}

void Processor::write_peripheral(uint32_t value) {
    const uint32_t address = first_peripheral + field(0, 6);
    const bool in_y_memory = field(16, 1);
    if (!in_y_memory && address == hcr) {
        host_.processor_control = value;
    } else if (!in_y_memory && address == ipr) {
        priorities_ = value;
    } else if (!in_y_memory && address == bcr) {
        wait_states_ = value & 0xF;
    } else if (in_y_memory && wait_states_ != 0) {
        // The wait states start at 15, so a program has to clear this field of BCR before its
        // first write to Y memory.
        fail("BCR asks for wait states, which are not simulated");
    } else if (!in_y_memory || !peripherals_(address, value)) {
        // For Y memory this condition performs the write itself; the call's result only tells
        // whether anything was there.
        fail("no such peripheral");
    }
}

void Processor::fail(const char* why) const {
    stop("the card's processor stopped at P:%04X, word %06X: %s", address_, word_, why);
}

}  // namespace sim
