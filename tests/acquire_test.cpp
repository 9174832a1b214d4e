// acquire, run as a program on the simulated PC.
#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>

#include "tests/support/pictures.h"
#include "tests/support/shell.h"

namespace {

using Acquire = ShellTest;
using testing::EndsWith;

TEST_F(Acquire, View8ShowsTheStoredFrameAsAcquireDid) {
    // acquire and cat share one standard input, so cat prints whatever acquire has not consumed.
    const Result result = run("printf k | (KW310_SCREEN=taken.bmp acquire -f frame.img && cat)");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_THAT(result.output, EndsWith("Analog Card.\nk"));  // the key was left unread
    const Bytes image = load("frame.img");
    // 512 rows of 512 pixels, one byte each.
    EXPECT_EQ(image.size(), 262144);
    EXPECT_EQ(std::filesystem::status("frame.img").permissions(), std::filesystem::perms{0600});

    run("KW310_SCREEN=viewed.bmp view8 -f frame.img");
    const Picture taken = load_bmp("taken.bmp");
    EXPECT_TRUE(same_picture(taken, expected_view8(image)));
    EXPECT_TRUE(same_picture(taken, load_bmp("viewed.bmp")));
}

TEST_F(Acquire, EverySensorWorksWithEveryCardProgram) {
    // Indexed by the -c number. Each sensor's count shifts the stored image left: for sensor 0 the
    // core is expected at byte 98 * 512 + 178 - 20 = 50334.
    const int leading_pixels[] = {20, 22, 7, 7, 20, 17, 4, 26, 25, 50, 50, 48};
    for (int ccd = 0; ccd < 12; ++ccd) {
        for (const std::string card : {"-s 0", "-s 1", "-r 14", "-r 16", "-s 3"}) {
            const std::string command =
                "acquire -f frame.img " + card + " -c " + std::to_string(ccd);
            SCOPED_TRACE(command);
            // Without this, a run that wrote nothing could pass on the previous run's file.
            std::filesystem::remove("frame.img");
            ASSERT_EQ(run(command).exit_code, 0);
            // The galaxy's core lies on the sensor's row 98 and column 178.
            const Bytes image = load("frame.img");
            EXPECT_GT(image.at(98 * 512 + 178 - leading_pixels[ccd]), 55);
            EXPECT_LT(std::ranges::count_if(image, [](int level) { return level > 31; }), 2000);
        }
    }
}

TEST_F(Acquire, ALongerFileKeepsItsRestAndEveryRunGivesTheSameFrame) {
    // The frame replaces the first 262144 bytes, and the remaining 37856 must still be EEh. As the
    // two files come from separate runs, equality also shows that the frame is repeatable.
    save("long.img", Bytes(300000, 0xEE));
    run("acquire -f new.img; acquire -f long.img");
    Bytes expected = load("new.img");
    ASSERT_EQ(expected.size(), 262144);
    expected.resize(300000, 0xEE);
    EXPECT_TRUE(load("long.img") == expected);
}

TEST_F(Acquire, AFileThatCannotBeWrittenEndsTheRunWith4) {
    // The first name fails because its folder does not exist; the second can be opened but refuses
    // the data for lack of space.
    for (const std::string name : {"missing/frame.img", "/dev/full"}) {
        const Result result = run("acquire -f " + name);
        EXPECT_EQ(result.exit_code, 4);
        EXPECT_THAT(result.output, EndsWith("Error writing " + name + ".\n"));
    }
}

TEST_F(Acquire, AMissingCardEndsTheRunWith2) {
    const Result result = run("acquire -a 3");
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_THAT(result.output, EndsWith("unresponsive or missing.  Unable to proceed.\n"));
}

TEST_F(Acquire, TheWindowAnswersDuringALongExposure) {
    const Desktop desktop(640, 480);
    // exec puts acquire in the shell's place, so the signal's effect is seen directly. The long
    // exposure keeps it busy while the key arrives.
    Process acquire("exec acquire -t -e 32767 >/dev/null");
    // A key sent before the window is visible would be lost.
    ASSERT_TRUE(
        eventually([] { return run("xdotool search --onlyvisible --name KW310").exit_code == 0; }));
    press_in_window("ctrl+c");
    EXPECT_EQ(acquire.wait(), 128 + SIGINT);
}

}  // namespace
