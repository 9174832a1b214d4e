// acquire's own code against a scripted card: every port access, in order.
#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "acquire/download.h"
#include "acquire/settings.h"
#include "platform/platform.h"
#include "tests/support/scripted_pc.h"

// Runs the acquisition program's main function inside the test process and compares the calls it
// makes with expected lists. A test first calls plug_in_card, which resets the globals pc and
// settings, then adjusts the answers in pc.script (text mode) and pc.script_in_graphics_mode, and
// then calls acquire. The run leaves its trace in pc.log, where "223?" is a read of port 223 and
// "223=04" a write, and its text in pc.output. The helpers times and words build the expected
// traces, and logged searches for them.
int acquire_main(int argc, char** argv);

// Stand-ins that are short and easy to tell apart. The 16-bit one has a count to be rejected.
const uint8_t program_40khz[] = {3, 0, 0, 0, 0x40};
const uint8_t program_50khz[] = {3, 0, 0, 0, 0x50};
// The count 6 comes first, low byte first, followed by two words of three bytes, high byte first:
// 0x0AF080 and 0x00000C. The last byte differs between the four accepted programs, so port 22F
// reveals which one was loaded.
const uint8_t program_200khz[] = {6, 0, 0x0A, 0xF0, 0x80, 0, 0, 0x0C};
const uint8_t program_200khz_16bit[] = {4, 0, 0, 0, 0, 0};
const uint8_t program_500khz[] = {3, 0, 0, 0, 0x55};

namespace {

using testing::EndsWith;

constexpr uint16_t fifo_status = 0x221, control = 0x223, host_command = 0x229, host_status = 0x22A;
// Bit 1 is clear in not_ready alone, and that is what holds back a data word. Bits 3 and 4 tell
// the other four apart, so a busy card still accepts words.
constexpr uint8_t not_ready = 0x00, idle = 0x02, running = 0x0A, busy = 0x12, waiting = 0x1A;
// Bit 7 is clear after an overflow, bit 6 is set while there is a word to read, and bit 5 is clear
// once a whole block is ready. So 0x40 reports an overflow and a block together.
constexpr uint8_t empty = 0xA0, some = 0xE0, block = 0xC0, overflowed = 0x40;

constexpr auto unresponsive = "The KW310 is unresponsive or missing.  Unable to proceed.\n";

Log split(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

std::string times(int count, const std::string& calls) {
    std::string all;
    for (int i = 0; i < count; ++i) {
        all += calls;
    }
    return all;
}

// Runs of equal answers, each given as {count, answer}.
std::deque<uint8_t> answers(std::initializer_list<std::pair<int, uint8_t>> runs) {
    std::deque<uint8_t> all;
    for (const auto& [count, answer] : runs) {
        // A count of zero adds nothing. When a script runs out, its last answer is repeated, so a
        // final run of one lasts for the rest.
        all.insert(all.end(), count, answer);
    }
    return all;
}

// The accesses that hand these 24-bit words to a card that is ready.
std::string words(std::initializer_list<unsigned> values) {
    std::string calls;
    for (const unsigned value : values) {
        // The status is polled once per word, not per byte, and the high byte goes first: 0x02000A
        // becomes 22A? 22D=02 22E=00 22F=0A.
        calls += " 22A? 22D=" + hex(value >> 16, 2) + " 22E=" + hex(value >> 8 & 0xFF, 2) +
                 " 22F=" + hex(value & 0xFF, 2) + " ";
    }
    return calls;
}

// Whether the log holds these calls, with none between them.
testing::AssertionResult logged(const std::string& calls) {
    const Log wanted = split(calls);
    size_t most = 0;
    std::string instead = "missing";
    for (auto start = pc.log.begin(); start != pc.log.end(); ++start) {
        const auto [got, missed] = std::mismatch(start, pc.log.end(), wanted.begin(), wanted.end());
        if (missed == wanted.end()) {
            return testing::AssertionSuccess();
        }
        // The number of matches is also the zero-based index of the first wrong call. If 223?
        // 223=F7 is wanted and 223? 223=FB logged, the message says that call 1 should be 223=F7
        // but is 223=FB.
        if (const size_t matched = got - start; matched > most) {
            most = matched;
            instead = got != pc.log.end() ? *got : "missing";
        }
    }
    return testing::AssertionFailure()
           << "call " << most << " should be " << wanted[most] << " but is " << instead;
}

// A card that takes everything at once and then delivers a frame of no words.
void plug_in_card() {
    // Options and log live in globals, so without this reset a case in a loop would inherit those
    // of the case before.
    pc = {};
    settings = {};
    pc.script = {{host_status, {idle}}};
    pc.script_in_graphics_mode = {{host_status, {waiting}}, {fifo_status, {some, empty}}};
}

int acquire(const std::string& arguments) {
    Log texts = split("acquire " + arguments);
    std::vector<char*> argv;
    std::ranges::transform(texts, std::back_inserter(argv), [](auto& text) { return text.data(); });
    argv.push_back(nullptr);
    try {
        return acquire_main(static_cast<int>(texts.size()), argv.data());
    } catch (const Exit& exit) {
        pc.log.emplace_back("exit");
        return exit.code;
    }
}

TEST(Protocol, ADefaultRunMakesExactlyTheseAccesses) {
    plug_in_card();
    // Running and then waiting let the program through its wait before command 85. The next
    // running sends it back to look for blocks, and the final idle ends that search.
    pc.script_in_graphics_mode = {
        {host_status, {running, waiting, running, idle}},
        {fifo_status, answers({{1, empty}, {2, some}, {128, block}, {1, empty}})}};
    pc.polls_before_key = 2;
    std::string palette;
    for (int level = 0; level < 64; ++level) {
        palette += " 3C8=" + hex(level, 2) + times(3, " 3C9=" + hex(level, 2));
    }
    EXPECT_EQ(acquire(""), 0);
    EXPECT_EQ(pc.output, "Configuration:\n  TH 7895B CCD\n  14 bit 200KHz Analog Card.\n");
    // Some words follow from the default sensor, number 4: 0x36 is its pause of 54, and 0x0AC80C
    // holds 5 * (20 + 512 + 20) = 2760 = 0xAC8 above the low byte 0x0C.
    const std::string calls =
        "print 223? 223=00 223? 223=04" + words({0x0AF080, 0x00000C}) + "228? 228=08 print 22A? " +
        "223? 223=00 226=20 223? 223=00 229? 229=9A" + words({0x36}) + "229? 229=9B" + words({8}) +
        "229? 229=94" + words({0x1F}) + "229? 229=93" + words({0x1F}) + "229? 229=9C" +
        words({0x00010F, 0x00010D, 0x000204, 0x02000A, 0x000003, 0x000006, 0x000105, 0x000007,
               0x0AC80C, 0x020001, 0x00010B, 0x00140C, 0x02000E, 0x00140C, 0x000002, 0x000000}) +
        "22A? 229? 229=9E mode13" + palette + " 22A? 22A? 223? 223=00 223=01 229? 229=85 " +
        "221? 221? 221? 22A? " + times(128, "221? 220?2048 ") + "221? 22A? 22A? 221? 221? " +
        "key? key? key? mode03 exit";
    EXPECT_TRUE(logged(calls));
    // logged would accept further accesses before or after the sequence; equal lengths rule them
    // out.
    EXPECT_EQ(pc.log.size(), split(calls).size());
}

TEST(Protocol, ABadArgumentGetsTheUsageTextAndLeavesTheCardAlone) {
    // A value is taken from the next argument, so -e100 -s 1 reads -s as the exposure time. A bad
    // value is not rescued by a good one after it, as in -e 0 -e 5, and 40000 does not fit a
    // signed 16-bit number.
    for (const char* arguments :
         {"-", "-x 1", "pic.img", "-t 5", "-e100 -s 1", "-e 0 -e 5", "-e 40000", "-o 0", "-c 12",
          "-c -1", "-s 4", "-s -1", "-r 15", "-b 0", "-f", "-t -a"}) {
        plug_in_card();
        EXPECT_EQ(acquire(arguments), 0);
        EXPECT_EQ(pc.log, split("print exit")) << arguments;
    }
    EXPECT_EQ(pc.output,
              R"(USAGE: display [-a #] [-b #] [-c #] [-e #] [-f ' '][-o #] [-s #][-t]
  Where:
    -a #  # is the base address descriptor (2 by default)
    -b    indicates bin where # is #x# bin, ie) 4x4
    -t    indicates you want to specify exposure in seconds
    -c #  # selects the CCD type from the following list:
            0=RL 512 1=EEV CCD05-10 2=TH 7863 3=TH 7883 4=TH 7895B 5=TH 7896A
            6=KAF 1300L 7=KAF 1400 8=KAF 4200 9=TK 512 10=TK 1K 11=TI 1K
    -e #  # is the exposure time in milliseconds (>0)
    -f `filename' is the name of the stored output image
    -o #  # is the open/close time for the shutter in milliseconds (>0)
    -r #  # is the resolution of the A/D converter in bits (12,14,16)
    -s #  # selects the Serial Control Byte where:
            0=40KHz, 1=50KHz, 2=200KHz, 3=500KHz
)");
}

TEST(Protocol, SpeedAndResolutionChooseTheProgramAndTheSerialControlByte) {
    const std::array<std::string, 4> cases[] = {
        {"-s x -r 16", "  40KHz", "22F=40 228?", "226=3F"},
        {"-S 1", "  50KHz", "22F=50 228?", "226=FF"},
        {"-s 0 -s 2 -r 12", "  12 bit 200KHz", "22F=0C 228?", "226=20"},
        {"-s 3", "  500KHz", "22F=55 228?", "226=05"},
    };
    for (const auto& [arguments, speed, last_word, control_byte] : cases) {
        SCOPED_TRACE(arguments);
        plug_in_card();
        acquire(arguments);
        EXPECT_THAT(pc.output, EndsWith("CCD\n" + speed + " Analog Card.\n"));
        EXPECT_TRUE(logged(last_word));
        EXPECT_TRUE(logged(control_byte));
    }
}

TEST(Protocol, TheOptionsReachTheCard) {
    // Where a word ending in 0A stands just before the final 0, it carries (rows - 512 * bin) / 2,
    // with the subtraction done in 16 bits: (2048 - 512) / 2 = 0x300 for -c 8. With -b 128 the
    // product 65536 wraps to 0, which leaves 512 / 2 = 0x100. A result of zero sends no such word,
    // as in -b 2 -c 5.
    const std::pair<std::string, std::string> cases[] = {
        {"-c 0", words({0x02000E, 0x00000C, 0x000002, 0x00020A, 0})},
        {"-c 8",
         words({0x283C0C, 0x020001, 0x00010B, 0x00190C, 0x02000E, 0x00020C, 2, 0x03000A, 0})},
        {"-c 11", "229=9A" + words({54}) + "229? 229=9B" + words({2})},
        {"-b 2", words({0x00020B, 0x00140C, 0x02000E, 0x00140C, 0x000002, 0x7F000A, 0})},
        {"-b 2 -c 5", words({0x00110C, 0x000002, 0})},
        {"-b 2 -c 6", words({0x000002, 0x00010A, 0})},
        {"-b 128", words({0x000002, 0x01000A, 0})},
        {"-b -1", words({0x00010F, 0xFFFF0D})},
        {"-o 32767", words({0x007FFF}) + "229? 229=93" + words({0x007FFF})},
        {"-T5 -e100 65541", words({0x000504, 0x02000A, 0x000003, 0x000006, 0x03E805})},
    };
    // In the last case 65541 arrives as 5, its value modulo 65536, and -t turns the count of 1 in
    // the default run's 0x000105 into 1000, or 0x3E8.
    for (const auto& [arguments, calls] : cases) {
        plug_in_card();
        acquire(arguments);
        EXPECT_TRUE(logged(calls)) << arguments;
    }
}

TEST(Protocol, EverySensorsFiguresReachTheCard) {
    const std::array<unsigned, 6> sensors[] = {
        {516, 516, 20, 0, 219, 8},   {296, 1152, 22, 22, 4, 6},   {384, 576, 7, 14, 9, 6},
        {384, 576, 7, 14, 9, 6},     {512, 512, 20, 20, 54, 8},   {1024, 1024, 17, 17, 219, 8},
        {1280, 1027, 4, 20, 219, 6}, {1317, 1035, 26, 5, 42, 6},  {2033, 2048, 25, 2, 219, 6},
        {512, 512, 50, 0, 219, 6},   {1024, 1024, 50, 50, 94, 6}, {1000, 1024, 48, 0, 54, 2},
    };
    for (int ccd = 0; ccd < 12; ++ccd) {
        SCOPED_TRACE(ccd);
        const auto [columns, rows, leading, trailing, pause, steps] = sensors[ccd];
        plug_in_card();
        acquire("-c " + std::to_string(ccd));
        EXPECT_TRUE(logged("229=9A" + words({pause}) + "229? 229=9B" + words({steps})));
        EXPECT_TRUE(logged(words({0x000204, rows << 8 | 10, 0x000003})));
        EXPECT_TRUE(logged(words({5 * (leading + columns + trailing) << 8 | 12, 0x020001, 0x00010B,
                                  leading << 8 | 12, 0x02000E, trailing << 8 | 12})));
    }
}

TEST(Protocol, TheDescriptorMovesEveryPort) {
    // The low five bits of the descriptor count, in steps of 0x10 from 0x200: 34 & 31 = 2 gives
    // 0x220, and -1 & 31 = 31 gives 0x3F0.
    for (const auto& [descriptor, base] : {std::pair("34", 0x220), {"-1", 0x3F0}, {"32", 0x200}}) {
        plug_in_card();
        pc.script = {{base + 10, {idle}}};
        pc.script_in_graphics_mode = {{base + 10, {waiting}},
                                      {base + 1, {some, block, some, some, empty}}};
        EXPECT_EQ(acquire(std::string("-a ") + descriptor), 0);
        EXPECT_TRUE(logged(hex(base, 3) + "?2048"));
        EXPECT_TRUE(logged(hex(base, 3) + "?w"));
    }
}

TEST(Protocol, ControlBitsChangeOneAtATime) {
    plug_in_card();
    // A register that reads as zeros would hide a cleared bit, because 00 is written either way.
    // With ones, 223=FB shows that bit 2 alone was cleared.
    pc.script[control] = pc.script_in_graphics_mode[control] = {0xFF};
    pc.script[0x228] = {0x81};
    acquire("");
    EXPECT_TRUE(logged("223? 223=FB 223? 223=FF"));
    EXPECT_TRUE(logged("228? 228=89 print 22A? 223? 223=F7 226=20 223? 223=DF"));
    EXPECT_TRUE(logged("223? 223=FE 223=FF"));
}

TEST(Protocol, ASlowCardIsWaitedFor) {
    plug_in_card();
    // The download's first word, the presence check, and the idle wait that gives up.
    pc.script[host_status] =
        answers({{2, not_ready}, {2, idle}, {70000, running}, {1, idle}, {1, busy}});
    EXPECT_EQ(acquire(""), 0);
    EXPECT_TRUE(logged("223=04 22A? 22A? 22A? 22D=0A"));
    EXPECT_TRUE(logged("print " + times(70001, "22A? ") + "223?"));
    // Busy is repeated from here on, so the wait ends by its own count after 65,535 polls, and the
    // run still carries on with 9E.
    EXPECT_TRUE(logged("22F=00 " + times(65535, "22A? ") + "229? 229=9E"));
}

TEST(Protocol, OnlyOneTo512WholeWordsAreDownloaded) {
    // 1539 bytes are 513 words, one too many. Of the other refused counts, -3 and 0 are multiples
    // of three, while 1 and 1537 end within a word.
    const Bytes bytes(1539);
    for (const int16_t count : {-3, 0, 1, 1537, 1539}) {
        plug_in_card();
        EXPECT_EQ(load_card_program(bytes.data(), count), 0) << count;
        EXPECT_EQ(pc.log, Log{}) << count;
    }
    EXPECT_EQ(load_card_program(bytes.data(), 1536), 1536);
}

TEST(Protocol, ARejectedProgramEndsTheRunWith1) {
    plug_in_card();
    EXPECT_EQ(acquire("-r 16 -c 11"), 1);
    EXPECT_EQ(
        pc.output,
        "Configuration:\n  TI 1K CCD\n  16 bit 200KHz Analog Card.\nError loading program.\n");
    EXPECT_EQ(pc.log, split("print exit"));
}

TEST(Protocol, NothingFollowsADroppedCommand) {
    // Six commands come before the graphics mode: 9A, 9B, 94, 93, 9C and 9E. A pass lets some of
    // them through and then answers 0x80, at which the program gives up without a second read.
    for (int taken = 0; taken < 6; ++taken) {
        plug_in_card();
        pc.script[host_command] = answers({{taken, 0x00}, {1, 0x80}});
        EXPECT_EQ(acquire(""), 2);
        EXPECT_EQ(std::ranges::count(pc.log, "229?"), taken + 1);
        EXPECT_TRUE(logged("229? print exit"));
        EXPECT_THAT(pc.output, EndsWith(unresponsive));
    }
    plug_in_card();
    pc.script_in_graphics_mode[host_command] = {0x80};
    EXPECT_EQ(acquire("-f pic.img"), 2);
    EXPECT_TRUE(logged("223=01 229? key? mode03 print exit"));
    EXPECT_THAT(pc.output, EndsWith(unresponsive));
}

TEST(Readout, WordsAreStoredInOrderAndOnlyInsideTheFrame) {
    // The wait for data uses up the first answer, and one more some shows that no further block is
    // ready; hence 2 + 5 answers for five words and 11 blocks for ten. The tail stops at 2048
    // words and the frame at 128 blocks, or 512 * 512 words.
    const struct {
        const char* name;
        std::deque<uint8_t> fifo;
        int words;
    } cases[] = {
        {"a tail alone", answers({{2 + 5, some}, {1, empty}}), 5},
        {"blocks and a tail", answers({{11, block}, {1 + 5, some}, {1, empty}}), 10 * 2048 + 5},
        {"an endless tail", answers({{1, some}}), 2048},
        {"a tail that fills the frame", answers({{128, block}, {1, some}}), 128 * 2048},
        {"a tail too many", answers({{129, block}, {1, some}}), 128 * 2048},
        {"a block too many", answers({{1, block}}), 128 * 2048},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        plug_in_card();
        pc.script_in_graphics_mode[fifo_status] = test.fifo;
        EXPECT_EQ(acquire(""), 0);
        EXPECT_EQ(pc.words_read, test.words % 65536);
        const int start = large_buffer().segment * 16;
        for (int n = 0; n < 129 * 2048; ++n) {
            const int word = pc.memory[start + 2 * n] | pc.memory[start + 2 * n + 1] << 8;
            // The scripted card numbers its words from 1, so a word that was not stored shows up
            // as a wrong 0, except where the number is a multiple of 65,536.
            ASSERT_EQ(word, n < test.words ? (n + 1) % 65536 : 0) << "word " << n;
        }
    }
}

TEST(Readout, TheTailWaitsAgainIfTheSequenceSeemsToRunAgain) {
    plug_in_card();
    // Waiting is used up before command 85. Idle then ends the search for blocks, two running
    // answers hold up the tail, and the next idle releases it for one word.
    pc.script_in_graphics_mode = {{host_status, {waiting, idle, running, running, idle}},
                                  {fifo_status, {some, some, some, empty}}};
    acquire("");
    EXPECT_TRUE(logged("229=85 221? 221? 22A? 22A? 22A? 22A? 221? 220?w 221? 221? key?"));
}

TEST(Readout, ALostFrameIsNeitherShownNorStored) {
    const std::pair<std::deque<uint8_t>, std::string> cases[] = {
        {{some, overflowed}, "229=85 221? 221? 221?"},  // even though a block is ready
        {{some, block, overflowed}, "220?2048 221? 221?"},
        {{some, some, overflowed, overflowed, 0x20}, "221? 220?w 221? 220?w 221? 221?"},
    };
    // The status is read once more after the last word. In the third case 0x40 still announces
    // words, so two are read; 0x20 ends the tail, and the extra read finds bit 7 clear.
    for (const auto& [fifo, calls] : cases) {
        plug_in_card();
        pc.script_in_graphics_mode[fifo_status] = fifo;
        EXPECT_EQ(acquire("-f pic.img"), 3);
        EXPECT_TRUE(logged(calls + " key? mode03 print exit"));
        EXPECT_THAT(pc.output, EndsWith("Card.\nThe frame was lost during readout.\n"));
        EXPECT_EQ(*std::max_element(pc.memory.begin() + 0xA0000, pc.memory.end()), 0);
    }
}

TEST(ImageFile, AFailureStopsTheWritingAndIsReportedWithThePictureShown) {
    const std::pair<std::string, std::string> cases[] = {
        {"open", "221? open"},
        {"write", "221? open write close"},
        {"close", "221? open " + times(512, "write ") + "close"},
    };
    for (const auto& [failing_call, calls] : cases) {
        plug_in_card();
        pc.script_in_graphics_mode[fifo_status] = {some, block, empty};
        pc.failing_call = failing_call;
        EXPECT_EQ(acquire("-f other -f -s"), 4);
        EXPECT_EQ(pc.file_name, "-s");
        EXPECT_TRUE(logged(calls + " key? mode03 print exit"));
        EXPECT_THAT(pc.output, EndsWith("Card.\nError writing -s.\n"));
        // Word 320 over 33 gives 9. A divisor of 32 would turn the largest word, 2,048, into 64,
        // one above the highest grey level of 63.
        EXPECT_EQ(pc.memory[0xA0000 + 319], 320 / 33);  // pixel 320 of a range of 2,048
    }
}

}  // namespace
