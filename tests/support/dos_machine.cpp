// The loader, the interrupts and the bus of the emulated DOS machine.
#include "tests/support/dos_machine.h"

#include <algorithm>

namespace {

constexpr uint16_t prefix_segment = 0x0C00;  // which leaves 592 KB free
// The program segment prefix takes 256 bytes, or 0x10 paragraphs, and the program's image follows
// it directly.
constexpr uint16_t load_segment = prefix_segment + 0x10;
// DOS gives 0 to 4 to the standard devices, so 5 is the first handle a program gets for a file.
constexpr uint16_t file_handle = 5;
constexpr uint16_t file_not_found = 2, access_denied = 5;
constexpr uint32_t card_base_port = 0x220;
constexpr uint32_t fifo_data_port = card_base_port, fifo_status_port = card_base_port + 1;
constexpr uint8_t fifo_below_block = 1 << 5;

// The display adapter's registers
constexpr uint8_t start_high = 0x0C, start_low = 0x0D;
constexpr uint8_t window = 0x09, layout = 0x0B, units_of_16kb = 1 << 5;

DosMachine& machine(void* pointer) {
    return *static_cast<DosMachine*>(pointer);
}

}  // namespace

// Maps the memory and the display, loads the program and installs the hooks before the emulation
// starts. From then on the hooks play DOS, the BIOS and the card, until call_dos meets function
// 4Ch and stops the processor. The memory outside the program's block must then still hold the
// fill value 0xCC.
int DosMachine::run(const Bytes& executable, const std::string& command_tail) {
    uc_open(UC_ARCH_X86, UC_MODE_16, &processor_);
    uc_mem_map_ptr(processor_, 0, memory_.size(), UC_PROT_ALL, memory_.data());
    uc_mmio_map(
        processor_, 0xA0000, 0x10000, nullptr, nullptr,
        [](uc_engine*, uint64_t offset, unsigned size, uint64_t value, void* self) {
            machine(self).write_display(offset, size, value);
        },
        this);
    load_program(executable, command_tail);

    const auto hook = [this](int type, auto* function, int instruction = 0) {
        uc_hook handle = 0;
        // A range that begins above its end, here 1 to 0, makes the hook apply to every address.
        uc_hook_add(processor_, &handle, type, reinterpret_cast<void*>(function), this, 1, 0,
                    instruction);
    };
    hook(
        UC_HOOK_INSN,
        +[](uc_engine*, uint32_t port, int, void* self) { return machine(self).read_port(port); },
        UC_X86_INS_IN);
    hook(
        UC_HOOK_INSN,
        +[](uc_engine*, uint32_t port, int, uint32_t value, void* self) {
            machine(self).write_port(port, value);
        },
        UC_X86_INS_OUT);
    hook(
        UC_HOOK_INTR, +[](uc_engine*, uint32_t number, void* self) {
            if (number == 0x21) {
                machine(self).call_dos();
            } else {
                EXPECT_EQ(number, 0x10);
                machine(self).call_video_bios();
            }
        });

    const uint64_t entry = get(UC_X86_REG_CS) * 16 + get(UC_X86_REG_IP);
    EXPECT_EQ(uc_emu_start(processor_, entry, 0, 0, 0), UC_ERR_OK);
    uc_ctl(processor_, UC_CTL_WRITE(UC_CTL_TB_FLUSH, 0));  // closing alone leaks
    uc_close(processor_);

    const auto untouched = [&](size_t from, size_t to) {
        return std::all_of(memory_.begin() + from, memory_.begin() + to,
                           [](int byte) { return byte == 0xCC; });
    };
    const size_t start = prefix_segment * 16;
    EXPECT_TRUE(untouched(0, start) && untouched(start + memory_asked_for_, memory_.size()));
    return exit_code_;
}

Picture DosMachine::screen(int width, int height) const {
    // The start address counts in units of four bytes. BIOS page 1 sets both halves to 1, so the
    // picture then begins at 4 * 0x0101 = 1028.
    const size_t start = 4 * (crt_registers_[start_high] << 8 | crt_registers_[start_low]);
    return {width, height, [&](int x, int y) { return grey(display_[start + width * y + x]); }};
}

void DosMachine::load_program(const Bytes& executable, const std::string& command_tail) {
    const auto header = [&](size_t word) {
        return executable.at(2 * word) | executable.at(2 * word + 1) << 8;
    };
    const size_t header_size = header(4) * 16;
    // The header counts 512-byte pages and the bytes used in the last one, with 0 for a full page:
    // 3 pages and 100 bytes give 1536 - 412 = 1124, but 3 and 0 give 1536.
    const size_t file_size = header(2) * 512 - (512 - header(1)) % 512;
    ASSERT_EQ(header(0), 0x5A4D);
    ASSERT_EQ(file_size, executable.size());
    // Prefix, image without its header, and the minimum of extra memory in paragraphs of 16 bytes.
    // The check at the end of run relies on this sum.
    memory_asked_for_ = 256 + file_size - header_size + header(5) * 16;
    ASSERT_LE(prefix_segment * 16 + memory_asked_for_, memory_.size());

    std::copy(executable.begin() + header_size, executable.end(), &memory_[load_segment * 16]);
    // The length byte does not count the carriage return that ends the tail.
    memory_[prefix_segment * 16 + 0x80] = command_tail.size();
    std::ranges::copy(command_tail + '\r', &memory_[prefix_segment * 16 + 0x81]);

    set(UC_X86_REG_DS, prefix_segment);
    set(UC_X86_REG_ES, prefix_segment);
    set(UC_X86_REG_SS, load_segment + header(7));
    set(UC_X86_REG_ESP, 0xCCCC0000 | header(8));
    set(UC_X86_REG_IP, header(10));
    set(UC_X86_REG_CS, load_segment + header(11));
}

void DosMachine::call_dos() {
    const uint16_t ax = get(UC_X86_REG_AX);
    switch (ax >> 8) {
        case 0x08: events += " key"; break;
        case 0x0B:
            events += " key?";
            // The count keeps rising, so the tests after the third find a key as well.
            reply(++key_tests_ < 3 ? 0x0B00 : 0x0BFF);  // the key comes at the third test
            break;
        case 0x3C: open_file(true, true); break;
        case 0x3D: open_file(false, (ax & 3) != 0); break;
        case 0x3E: reply(0); break;
        case 0x3F: read_file(); break;
        case 0x40: write_file(); break;
        default:
            // A function not listed above fails the test and also stops the processor, so the
            // program does not go on after a call that did nothing.
            EXPECT_EQ(ax >> 8, 0x4C);
            exit_code_ = ax & 0xFF;
            uc_emu_stop(processor_);
    }
}

void DosMachine::call_video_bios() {
    const uint16_t ax = get(UC_X86_REG_AX);
    const uint8_t al = ax;
    if (ax >> 8 == 0x00) {
        events += " mode" + hex(al, 2);
        // A mode switch brings back the 16 KB units, so a program that wants 4 KB has to clear the
        // bit after it.
        graphics_registers_[layout] = units_of_16kb;
    } else {
        EXPECT_EQ(ax >> 8, 0x05);
        crt_registers_[start_high] = crt_registers_[start_low] = al;  // a page of no special size
    }
}

void DosMachine::open_file(bool create, bool writable) {
    const std::string name = ds_dx();
    if (!create && !files.contains(name)) {
        return reply(file_not_found, true);
    }
    if (writable && files_are_read_only) {
        return reply(access_denied, true);
    }
    writable_ = writable;
    // Adds an entry if the name is new. A std::map does not move its elements, so the pointer
    // outlasts later additions.
    open_file_ = &files[name];
    if (create) {
        open_file_->clear();
    }
    reply(file_handle);
}

void DosMachine::read_file() {
    ASSERT_EQ(get(UC_X86_REG_BX), file_handle);
    if (reads_fail) {
        return reply(access_denied, true);
    }
    // At the end of the file this is 0, which DOS reports as a successful read.
    const size_t count = std::min<size_t>(get(UC_X86_REG_CX), open_file_->size() - position_);
    std::copy_n(open_file_->data() + position_, count, ds_dx());
    position_ += count;
    reply(count);
}

void DosMachine::write_file() {
    size_t count = get(UC_X86_REG_CX);
    if (get(UC_X86_REG_BX) == 1) {
        output.append(ds_dx(), count);
    } else if (!writable_) {
        return reply(access_denied, true);
    } else {
        ASSERT_EQ(get(UC_X86_REG_BX), file_handle);
        // DOS does not treat a full disk as an error but returns a short count with carry clear.
        // With longest_file at 1000 and position_ at 900, a request for 512 bytes stores and
        // reports 100.
        count = std::min(count, longest_file - position_);
        open_file_->resize(std::max(open_file_->size(), position_ + count));
        std::copy_n(ds_dx(), count, open_file_->data() + position_);
        position_ += count;
    }
    reply(count);
}

// A set carry flag, bit 0, tells the program that AX holds an error code and not a result.
void DosMachine::reply(uint16_t ax, bool carry) {
    set(UC_X86_REG_AX, ax);
    set(UC_X86_REG_EFLAGS, (get(UC_X86_REG_EFLAGS) & ~1) | carry);
}

uint32_t DosMachine::read_port(uint32_t port) {
    if (port == 0x3CF) {
        return graphics_registers_[graphics_index_];
    }
    words_read_ += port == fifo_data_port;
    // Setting bit 5 hides a block that is ready, so the program has to fetch the remaining words
    // singly.
    const bool block_hidden = port == fifo_status_port && words_read_ >= words_in_blocks;
    // The clock moves only with card accesses, one microsecond each, so polling is what brings the
    // card forward.
    return card_.read(port - card_base_port, ++microseconds_) |
           (block_hidden ? fifo_below_block : 0);
}

void DosMachine::write_port(uint32_t port, uint32_t value) {
    // The subtraction is unsigned: a port below the base becomes a huge number, and one comparison
    // checks both ends.
    if (port - card_base_port < sim::Card::port_count) {
        card_.write(port - card_base_port, value, ++microseconds_);
    }
    switch (port) {
        case 0x3CE: graphics_index_ = value; break;
        case 0x3CF: graphics_registers_[graphics_index_] = value; break;
        case 0x3D4: crt_index_ = value; break;
        case 0x3D5: crt_registers_[crt_index_] = value; break;
        default: break;
    }
}

void DosMachine::write_display(size_t offset, int size, uint64_t value) {
    // Window 5 begins at 81,920 in units of 16 KB and at 20,480 in units of 4 KB.
    const size_t unit = (graphics_registers_[layout] & units_of_16kb) != 0 ? 16 << 10 : 4 << 10;
    for (int i = 0; i < size; ++i) {
        // The low byte goes to the lowest address, and at() throws if the window points beyond the
        // 2 MB of display memory.
        display_.at(graphics_registers_[window] * unit + offset + i) = value >> 8 * i;
    }
}

uint16_t DosMachine::get(uc_x86_reg name) {
    uint32_t value = 0;
    uc_reg_read(processor_, name, &value);
    return value;
}

void DosMachine::set(uc_x86_reg name, uint32_t value) {
    uc_reg_write(processor_, name, &value);
}

char* DosMachine::ds_dx() {
    return reinterpret_cast<char*>(&memory_.at(get(UC_X86_REG_DS) * 16 + get(UC_X86_REG_DX)));
}
