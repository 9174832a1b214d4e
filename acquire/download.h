// The stored card programs and their way into the card's signal processor.
#pragma once

#include <cstdint>

// Assembled from card_programs/ by the build. Each is a 16-bit byte count, low byte first, and then
// that many bytes: 24-bit words, high byte first.
extern const uint8_t program_40khz[];
extern const uint8_t program_50khz[];
extern const uint8_t program_200khz[];
extern const uint8_t program_200khz_16bit[];
extern const uint8_t program_500khz[];

// Restarts the processor with these words. Returns the count; or 0, with the card untouched, if
// the bytes are not 1 to 512 whole words.
[[nodiscard]] int16_t load_card_program(const uint8_t* bytes, int16_t count);

[[nodiscard]] bool load_stored_program(const uint8_t* program);
