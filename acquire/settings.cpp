// acquire's options and its usage text.
#include "acquire/settings.h"

#include "acquire/ccd_types.h"
#include "platform/platform.h"
#include "text/arguments.h"
#include "text/print.h"

// Holds the options of the run, fills them from the command line and prints the usage text.
// Arguments are taken from left to right, and each value is stored before it is judged, so a
// failed parse leaves changed settings behind. Options that are not given keep the defaults of the
// struct. These are constant-initialised, as the DOS start-up code runs no constructors before
// main.
constinit Settings settings;

namespace {

[[nodiscard]] bool set_option(char letter, const char* value) {
    const int16_t number = parse_decimal(value);
    switch (letter) {
        // The mask keeps five bits, which gives bases from 0x200 to 0x3F0: 2 becomes 0x220, and so
        // does 34.
        case 'a': settings.card_base_port = 0x200 + 0x10 * (number & 0x1F); return true;
        case 'b': settings.binning_x = settings.binning_y = number; return number != 0;
        case 'c': settings.ccd_type = number; return number >= 0 && number < std::ssize(ccd_types);
        case 'e': settings.exposure_time = number; return number > 0;
        case 'f':
            settings.save_image = true;
            // Only the pointer is kept, so the argument text must outlive the settings.
            settings.output_file_name = value;
            return true;
        case 'o': settings.shutter_time = number; return number > 0;
        case 'r': settings.adc_bits = number; return number == 12 || number == 14 || number == 16;
        case 's': settings.speed_index = number; return number >= 0 && number <= 3;
        default: return false;
    }
}

void print_ccd_list() {
    constexpr std::string_view indent = "           ";
    constexpr size_t screen_columns = 80;
    print(indent);
    size_t column = indent.size();
    for (unsigned row = 0; row < ccd_types.size(); ++row) {
        const std::string_view name = ccd_types[row].name;
        // The 3 or 4 counts the space, the number's one or two digits and the equals sign. " 0=RL
        // 512" is 3 + 6 = 9 long and moves the column from 11 to 20.
        const size_t length = (row < 10 ? 3 : 4) + name.size();
        // An entry that would just fill the 80 columns moves down too, so a line has at most 79
        // characters.
        if (column + length >= screen_columns) {
            print("\n%s", indent);
            column = indent.size();
        }
        print(" %d=%s", row, name);
        column += length;
    }
    print("\n");
}

}  // namespace

bool parse_options(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char letter = option_letter(argv[i]);
        // This is the one option without a value. For the others, i moves on to the value first,
        // and a letter that ends the command line fails.
        if (letter == 't') {
            settings.exposure_unit = 1000;
        } else if (++i == argc || !set_option(letter, argv[i])) {
            return false;
        }
    }
    return true;
}

void print_usage() {
    print(
        "USAGE: display [-a #] [-b #] [-c #] [-e #] [-f ' '][-o #] [-s #][-t]\n"
        "  Where:\n"
        "    -a #  # is the base address descriptor (2 by default)\n"
        "    -b    indicates bin where # is #x# bin, ie) 4x4\n"
        "    -t    indicates you want to specify exposure in seconds\n"
        "    -c #  # selects the CCD type from the following list:\n");
    print_ccd_list();
    print(
        "    -e #  # is the exposure time in milliseconds (>0)\n"
        "    -f `filename' is the name of the stored output image\n"
        "    -o #  # is the open/close time for the shutter in milliseconds (>0)\n"
        "    -r #  # is the resolution of the A/D converter in bits (12,14,16)\n"
        "    -s #  # selects the Serial Control Byte where:\n"
        "            0=40KHz, 1=50KHz, 2=200KHz, 3=500KHz\n");
    exit_program(0);
}
