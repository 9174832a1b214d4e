// The five assembled card programs, and the simulated card that runs them.
#include "platform/sim/card/card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "acquire/download.h"

namespace {

using Words = std::vector<uint32_t>;

// Two status bits, 08h and 10h, give four states. The last has both set, so it also serves as the
// mask in flags().
constexpr uint8_t idle = 0x00, running = 0x08, busy = 0x10, waiting = 0x18;

// The opcode is the low byte and the value sits above it: op(4, 200) is C804h.
constexpr uint32_t op(uint32_t opcode, uint32_t value = 0) {
    return value << 8 | opcode;
}

// The first two bytes hold the length of the rest, low byte first, but each word after them has
// its high byte first. A length of 1506 is stored as E2h, 05h and gives 502 words.
Words words_of(const uint8_t* stored) {
    Words words;
    for (int i = 0; i < stored[0] + 256 * stored[1]; i += 3) {
        words.push_back(stored[i + 2] << 16 | stored[i + 3] << 8 | stored[i + 4]);
    }
    return words;
}

// A card on a test bench. Accesses take no time, so events can be timed to the microsecond.
class Bench {
public:
    // now stays 0 while the program is loaded, so its run time can be read straight from now.
    explicit Bench(const Words& program) {
        card_.write(3, 0x05, now);
        std::ranges::for_each(program, [&](uint32_t word) { send(word); });
        card_.write(8, 0x08, now);
    }

    uint8_t flags() { return card_.read(10, now) & waiting; }
    uint8_t fifo_status() { return card_.read(1, now); }

    // Lets time pass while taking each pixel as it comes.
    void wait_for(uint8_t wanted) {
        // Twenty simulated seconds. A failed assertion leaves only wait_for itself, and the caller
        // goes on.
        const uint64_t deadline = now + 20'000'000;
        // Time moves on at least a microsecond before the flags are looked at. The FIFO is emptied
        // at each step, so it cannot fill up during a wait, even at a pixel every 2 microseconds.
        do {
            ASSERT_LT(++now, deadline) << "the flags never became " << int{wanted};
            while ((fifo_status() & 0x40) != 0) {
                pixels.push_back(card_.read(0, now));
                arrivals.push_back(now);
            }
        } while (flags() != wanted);
    }

    // Writes a command, and its words at the pace of a PC.
    void command(uint8_t number, const Words& words = {}) {
        // The card must show busy before each word, which proves that it still expects one. A
        // command without words leaves now as it was, so a caller can take now as the moment of
        // the command.
        card_.write(9, 0x80 | number, now);
        for (const uint32_t word : words) {
            now += 4;
            EXPECT_EQ(flags(), busy);
            send(word);
        }
        now += words.empty() ? 0 : 4;
    }

    // Command 28 stores the sequence and command 30 starts it. This returns at the moment of
    // starting, before the flags have changed.
    void start(const Words& sequence) {
        wait_for(idle);
        command(28, sequence);
        wait_for(idle);
        command(30);
    }

    // Runs a sequence that has no wait for command 5, and tells how long it took.
    uint64_t run(const Words& sequence) {
        start(sequence);
        const uint64_t began = now;
        // Right after the start the flags still say idle, so waiting for idle alone would end at
        // once and measure nothing.
        wait_for(running);
        wait_for(idle);
        return now - began;
    }

    uint64_t now = 0;
    std::vector<uint16_t> pixels;
    std::vector<uint64_t> arrivals;

private:
    void send(uint32_t word) {
        card_.write(13, word >> 16, now);
        card_.write(14, word >> 8, now);
        card_.write(15, word, now);
    }

    sim::Card card_;
};

struct Program {
    const char* name;
    const uint8_t* stored;
    size_t byte_count;
    // The period that belongs to the rate in the name: 40 kHz gives 25 and 500 kHz gives 2.
    int microseconds_per_pixel;
};

void PrintTo(const Program& program, std::ostream* stream) {  // NOLINT: GoogleTest names it
    *stream << program.name;
}

class EachProgram : public testing::TestWithParam<Program> {
protected:
    const Words words = words_of(GetParam().stored);
};

INSTANTIATE_TEST_SUITE_P(Card, EachProgram,
                         testing::Values(Program{"40kHz", program_40khz, 1506, 25},
                                         Program{"50kHz", program_50khz, 1491, 20},
                                         Program{"200kHz", program_200khz, 1458, 5},
                                         Program{"200kHz16bit", program_200khz_16bit, 1449, 5},
                                         Program{"500kHz", program_500khz, 1509, 2}));

TEST_P(EachProgram, HasItsLengthItsVectorsAndTheCommonBody) {
    // The two length bytes are not counted. This is an assertion because the checks below index
    // into words.
    ASSERT_EQ(3 * words.size(), GetParam().byte_count);
    EXPECT_EQ(words.back(), 0x00000C);
    // The 32 vectors take two words each, an instruction and its target, and so fill words 0 to
    // 3Fh. The first target, 40h, is the word right after them. Targets 79h and 157h are reached
    // by a subroutine call, the others by a jump.
    const Words targets = {0x40, 0x6F, 0x6F, 0x6F, 0x157, 0x157, 0x79, 0x79, 0x79, 0x79, 0x79,
                           0x79, 0x79, 0x79, 0x79, 0x6F,  0x79,  0x79, 0x7E, 0x82, 0x86, 0x8A,
                           0x8D, 0x8F, 0x91, 0x93, 0x95,  0x99,  0x9D, 0xA6, 0xB2, 0x79};
    for (size_t n = 0; n < targets.size(); ++n) {
        const bool call = targets[n] == 0x79 || targets[n] == 0x157;
        EXPECT_EQ(words[2 * n], call ? 0x0BF080 : 0x0AF080) << "vector " << n;
        EXPECT_EQ(words[2 * n + 1], targets[n]) << "vector " << n;
    }
    EXPECT_TRUE(std::equal(words.begin(), words.begin() + 0x190, words_of(program_40khz).begin()));
}

TEST_P(EachProgram, TakesAWholeFrameAtItsPixelRateAfterTheExposureTime) {
    Bench bench(words);
    // The card needs some time to get going, and must show busy until it is ready for commands.
    ++bench.now;
    EXPECT_EQ(bench.flags(), busy);
    bench.wait_for(idle);
    bench.command(26, {54});
    bench.command(27, {8});
    bench.command(20, {10});
    bench.command(19, {30});
    bench.start({op(15, 1), op(13, 1), op(4, 200), op(10, 512), op(3), op(6), op(5, 1), op(7),
                 op(1, 512), op(11, 1), op(12, 20), op(14, 512), op(12, 20), op(2), op(0)});
    bench.wait_for(running);
    bench.wait_for(waiting);
    // The card has to hold at op(3) for as long as the PC likes, so another 100 ms must change
    // nothing.
    bench.now += 100'000;
    EXPECT_EQ(bench.flags(), waiting);
    bench.command(5);
    const uint64_t started = bench.now;
    bench.wait_for(running);
    bench.wait_for(idle);

    ASSERT_EQ(bench.pixels.size(), 512 * 512);
    // Command 19's 30 ms, the exposure of 200 ms and command 20's 10 ms add up to 240. Dividing by
    // 1000 first forgives less than a millisecond of overhead.
    EXPECT_EQ((bench.arrivals[0] - started) / 1000, 30 + 200 + 10);
    // 512 pixels have 511 gaps. Only the first row is timed, since the operations between rows
    // take time of their own.
    EXPECT_EQ(bench.arrivals[511] - bench.arrivals[0], 511 * GetParam().microseconds_per_pixel);
}

class CardProgram : public testing::Test {
protected:
    CardProgram() {
        bench.wait_for(idle);
        bench.command(27, {1});
    }

    // The mean of the top left 256 x 256 pixels of the sensor, after an exposure in milliseconds.
    double mean_after(uint32_t exposure, uint32_t binning = 1) {
        // The bench appends to pixels, so those of an earlier exposure would spoil the mean.
        bench.pixels.clear();
        bench.run({op(13, binning), op(4, exposure), op(6), op(5, 1), op(7), op(1, 256 / binning),
                   op(11, binning), op(14, 256 / binning), op(2), op(0)});
        return std::accumulate(bench.pixels.begin(), bench.pixels.end(), 0.0) / bench.pixels.size();
    }

    Bench bench{words_of(program_200khz_16bit)};
};

TEST_F(CardProgram, LoopsNestAndACountOf0MeansNever) {
    // The first case gives 3 * (1 + 4 * 10) + 1000 = 1123 pixels. In the second, the count of 0
    // skips the outer loop with the inner one inside it, leaving 7. The third needs a count above
    // 32767, which a signed 16-bit number could not hold.
    const std::pair<Words, size_t> cases[] = {
        {{op(1, 3), op(14, 1), op(1, 4), op(14, 10), op(2), op(2), op(14, 1000), op(0)}, 1123},
        {{op(1, 0), op(14, 1), op(1, 4), op(14, 10), op(2), op(14, 100), op(2), op(14, 7), op(0)},
         7},
        {{op(1, 40000), op(14, 1), op(2), op(0)}, 40000},
    };
    for (const auto& [sequence, pixels] : cases) {
        bench.pixels.clear();
        bench.run(sequence);
        EXPECT_EQ(bench.pixels.size(), pixels);
    }
    // The processor's own loops run 65536 times for a count of 0, so a zero passed on to one
    // unchecked would far exceed these 100 microseconds.
    bench.command(27, {0});
    EXPECT_LT(bench.run({op(4, 0), op(5, 1), op(4, 1), op(5, 0), op(6), op(7), op(10, 0), op(11, 0),
                         op(11, 1), op(12, 0), op(14, 0), op(13, 0), op(14, 1), op(0)}),
              100);
}

TEST_F(CardProgram, WaitsAreTrueAndEachHasItsOwnParameter) {
    bench.command(19, {7});
    bench.command(20, {3});
    EXPECT_NEAR(bench.run({op(6), op(0)}), 7000, 20);
    EXPECT_NEAR(bench.run({op(7), op(0)}), 3000, 20);
    EXPECT_NEAR(bench.run({op(4, 3), op(5, 1000), op(0)}), 3'000'000, 1000);

    bench.command(27, {6});
    bench.command(26, {10});
    // The difference of two runs cancels the fixed overhead. Raising command 26's value by 200
    // must add 100 * 6 * 200 / 10 = 12000 microseconds.
    const uint64_t quick = bench.run({op(10, 100), op(0)});
    bench.command(26, {210});
    EXPECT_NEAR(bench.run({op(10, 100), op(0)}) - quick, 100 * 6 * 200 / 10.0, 1);
}

TEST_F(CardProgram, WhatItDoesNotExpectRaisesBothFlagsUntilTheNextCommand) {
    // The word after command 26 is only accepted while the card shows busy, which command()
    // checks, so this also shows that commands work again.
    const auto expect_error_and_recovery = [&] {
        bench.now += 100;
        EXPECT_EQ(bench.flags(), waiting);
        bench.command(26, {0});
        EXPECT_EQ(bench.flags(), idle);
    };
    for (const uint8_t number : {6, 14, 16, 17, 18, 21, 22, 23, 24, 25, 29, 31}) {
        SCOPED_TRACE(int{number});
        // The exposure lasts a second, so the command arrives in the middle of it.
        bench.start({op(4, 1000), op(5, 1), op(0)});
        bench.now += 100;
        bench.command(number);
        bench.now += 1000;
        expect_error_and_recovery();
    }
    // Values outside the opcodes these sequences use, 0 to 7 and 10 to 15: the gap between them,
    // and some from 16 up.
    for (const uint32_t opcode : {8, 9, 16, 23, 24, 255}) {
        SCOPED_TRACE(opcode);
        bench.start({op(opcode), op(0)});
        expect_error_and_recovery();
    }
}

TEST_F(CardProgram, TheSensorsSignalGrowsWithTimeAndBinningUpToACeiling) {
    // An unexposed frame still has an offset, which must be taken off before signals can be
    // compared as ratios. Three times the exposure gives 3, and adding up 2 x 2 pixels gives 4.
    const double bias = mean_after(0);
    const double signal = mean_after(10) - bias;
    EXPECT_GT(bias, 0);
    EXPECT_GT(signal, 10);
    EXPECT_NEAR((mean_after(30) - bias) / signal, 3, 0.05);
    EXPECT_NEAR((mean_after(10, 2) - bias) / signal, 4, 0.05);
    // The mean can equal the largest 16-bit value only if no pixel falls below it.
    EXPECT_EQ(mean_after(15000, 2), 65535);
}

TEST_F(CardProgram, TheFifoOverflowsWhenThePcFallsBehind) {
    // Nothing is read here, so the FIFO keeps what it can. Bit 40h appears with the first pixel,
    // bit 20h goes at 2048, and bit 80h goes once the FIFO is full.
    const std::pair<uint32_t, uint8_t> cases[] = {
        {0, 0xA0}, {2047, 0xE0}, {2048, 0xC0}, {9000, 0x40}};
    for (const auto& [count, status] : cases) {
        bench.start({op(14, count), op(0)});
        bench.now += 100'000;
        EXPECT_EQ(bench.fifo_status(), status) << count;
    }
}

TEST(Processor, ADoOrRepOf0Runs65536Times) {
    // Both are three words long, so the ending starts at word 3 and its last instruction, a jump
    // to 5, lands on itself.
    const Words do_x0 = {0x06C400, 0x000002, 0x000000}, rep_0 = {0x0600A0, 0x000000, 0x000000};
    for (Words program : {do_x0, rep_0}) {
        program.insert(program.end(), {0x08F4A8, 0x000008, 0x0C0005});  // raise HF2 and rest
        Bench bench(program);
        bench.wait_for(running);
        // 65536 passes at a tenth of a microsecond each take 6553.6 microseconds; skipping the
        // loop would take next to none.
        EXPECT_NEAR(bench.now, 6554, 1);
    }
}

TEST(Processor, WhatItCannotVouchForStopsTheRun) {
    const std::pair<Words, std::string> cases[] = {
        {{0x000000, 0x2000D0}, "P:0001, word 2000D0: unknown instruction"},
        {{0x09F480, 0x000000}, "wait states"},  // close the shutter, with BCR as a reset left it
        {{0x06C400, 0x000004, 0x0C0003, 0, 0}, "last three words"},  // DO over JMP, NOP, NOP
    };
    for (const auto& [program, message] : cases) {
        Bench bench(program);
        // The call runs in a child process, so the exit with sim::stop's code 70 does not end the
        // tests.
        EXPECT_EXIT(bench.wait_for(running), testing::ExitedWithCode(70), message);
    }
}

}  // namespace
