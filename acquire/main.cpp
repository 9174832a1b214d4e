// acquire takes one frame from the camera, shows it and stores it.
#include <array>

#include "acquire/card_ports.h"
#include "acquire/ccd_types.h"
#include "acquire/download.h"
#include "acquire/frame.h"
#include "acquire/outcome.h"
#include "acquire/settings.h"
#include "acquire/setup.h"
#include "platform/platform.h"
#include "text/print.h"
#include "video/display.h"
#include "video/tables.h"

namespace {

struct AnalogCard {
    uint16_t khz;
    uint8_t serial_control_byte;
    const uint8_t* program;
    const uint8_t* program_16bit;  // only where the resolution can be chosen
};

// By speed index.
constexpr std::array<AnalogCard, 4> analog_cards{{
    {40, 0x3F, program_40khz, nullptr},
    {50, 0xFF, program_50khz, nullptr},
    {200, 0x20, program_200khz, program_200khz_16bit},
    {500, 0x05, program_500khz, nullptr},
}};

// The last line is finished after the download, so an operator can see where a dead card stops it.
[[nodiscard]] bool print_configuration_and_download(const AnalogCard& card) {
    print("Configuration:\n  %s CCD\n  ", ccd_types[settings.ccd_type].name);
    const uint8_t* program = card.program;
    if (card.program_16bit != nullptr) {
        print("%d bit ", settings.adc_bits);
        program = settings.adc_bits == 16 ? card.program_16bit : card.program;
    }
    print(card.khz);
    const bool loaded = load_stored_program(program);
    print("KHz Analog Card.\n");
    return loaded;
}

[[nodiscard]] Outcome run_camera(const AnalogCard& card) {
    if (!print_configuration_and_download(card)) {
        return Outcome::program_rejected;
    }
    // The presence check. Where no card sits, both flags read as set for ever.
    if (!wait_until_idle(UINT32_MAX)) {
        return Outcome::card_unresponsive;
    }
    build_tables(sizeof(uint16_t));
    if (!setup_camera(card.serial_control_byte)) {
        return Outcome::card_unresponsive;
    }
    set_video_mode(true);
    load_grey_palette();
    const Outcome outcome = acquire_frame();
    while (!key_is_waiting()) {
    }
    set_video_mode(false);
    return outcome;
}

// Comes last, because a mode switch would wipe the message.
[[noreturn]] void report_and_exit(Outcome outcome) {
    switch (outcome) {
        case Outcome::success: break;
        case Outcome::program_rejected: print("Error loading program.\n"); break;
        case Outcome::card_unresponsive:
            print("The KW310 is unresponsive or missing.  Unable to proceed.\n");
            break;
        case Outcome::frame_lost: print("The frame was lost during readout.\n"); break;
        case Outcome::write_failed: print("Error writing %s.\n", settings.output_file_name); break;
    }
    exit_program(static_cast<int>(outcome));
}

}  // namespace

int main(int argc, char** argv) {
    if (!parse_options(argc, argv)) {
        print_usage();
    }
    report_and_exit(run_camera(analog_cards[settings.speed_index]));
}
