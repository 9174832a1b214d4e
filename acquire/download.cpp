// The PC's side of the signal processor's host bootstrap.
#include "acquire/download.h"

#include "acquire/card_ports.h"

int16_t load_card_program(const uint8_t* bytes, int16_t count) {
    constexpr int program_memory_words = 512;
    if (count <= 0 || count % 3 != 0 || count / 3 > program_memory_words) {
        return 0;
    }
    clear_card_bit(Port::control, processor_runs);
    set_card_bit(Port::control, processor_runs);
    for (int i = 0; i < count; i += 3) {
        write_data_word(bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]);
    }
    set_card_bit(Port::host_control, hf0);  // ends the bootstrap and starts the program
    return count;
}

bool load_stored_program(const uint8_t* program) {
    return load_card_program(program + 2, static_cast<int16_t>(program[0] | program[1] << 8)) != 0;
}
